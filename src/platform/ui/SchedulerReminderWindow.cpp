/*
 * Keeps a list of reminders that are due and turns the user's choices into signals. Each list item
 * shows a caption, the start and how far off the start is, and holds its event id under IdRole. A
 * caller refreshes the list through setReminders with the current time. The buttons and closing
 * the window never change any event themselves: they only emit dismissed or postponed with ids
 * read back from the items. Closing the window postpones every shown reminder by the minutes
 * chosen in Cbx_Adiar.
 */
#include "platform/ui/SchedulerReminderWindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A fixed locale, so weekday names in the start line do not follow the system locale.
const QLocale Brasil(QLocale::Portuguese, QLocale::Brazil);
// The item role that keeps each reminder's event id apart from its display text.
constexpr int IdRole = Qt::UserRole + 1;

// Rounds down to the largest whole unit that fits: 90 gives 1 hour and 1500 gives 1 day (1500 /
// 1440). Only a count of exactly 1 takes the singular, so 0 reads as 0 minutes.
QString duracao(qint64 minutos)
{
    const auto plural = [](qint64 n, const char *um, const char *varios) {
        return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? um : varios);
    };
    if (minutos < 60)
        return plural(minutos, "minuto", "minutos");
    if (minutos < 24 * 60)
        return plural(minutos / 60, "hora", "horas");
    return plural(minutos / (24 * 60), "dia", "dias");
}

QString situacao(const QDateTime &inicio, const QDateTime &agora)
{
    // Positive while the start is still ahead of now.
    const qint64 segundos = agora.secsTo(inicio);
    // Time ahead is rounded up: 61 s gives (61 + 59) / 60 = 2 minutes. Within a minute on either
    // side the event reads as starting now. A late start is rounded down: 150 s late gives 2
    // minutes.
    if (segundos >= 60)
        return QStringLiteral("começa em ") + duracao((segundos + 59) / 60);
    if (segundos > -60)
        return QStringLiteral("começa agora");
    return QStringLiteral("atrasado, começou há ") + duracao(-segundos / 60);
}

} // namespace

// The last choice is a whole day, shown by duracao as 1 day.
QList<int> SchedulerReminderWindow::postponeChoices() { return {5, 10, 15, 30, 60, 120, 240, 24 * 60}; }

SchedulerReminderWindow::SchedulerReminderWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Lembrete"));
    setModal(false);
    setWindowTitle(QStringLiteral("Lembrete"));
    auto *root = new QVBoxLayout(this);
    auto *aviso = new QLabel(QStringLiteral("Agendamentos com lembrete:"), this);
    aviso->setObjectName(QStringLiteral("Lbl_Lembretes"));
    root->addWidget(aviso);
    Lst_Lembretes = new QListWidget(this);
    Lst_Lembretes->setObjectName(QStringLiteral("Lst_Lembretes"));
    // Extended selection lets several reminders be dismissed or postponed together.
    Lst_Lembretes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Lst_Lembretes->setWordWrap(true);
    root->addWidget(Lst_Lembretes, 1);

    auto *descartar = new QHBoxLayout;
    Btn_DescartarTodos = new QPushButton(QStringLiteral("Descartar Todos"), this);
    Btn_DescartarTodos->setObjectName(QStringLiteral("Btn_DescartarTodos"));
    Btn_Descartar = new QPushButton(QStringLiteral("Descartar"), this);
    Btn_Descartar->setObjectName(QStringLiteral("Btn_Descartar"));
    descartar->addWidget(Btn_DescartarTodos);
    descartar->addStretch();
    descartar->addWidget(Btn_Descartar);
    root->addLayout(descartar);

    root->addWidget(new QLabel(QStringLiteral("Clique em Adiar para ser lembrado novamente em:"), this));
    auto *adiar = new QHBoxLayout;
    Cbx_Adiar = new QComboBox(this);
    Cbx_Adiar->setObjectName(QStringLiteral("Cbx_Adiar"));
    // Each entry keeps its minutes as item data, and postponeMinutes reads them back.
    for (int minutos : postponeChoices())
        Cbx_Adiar->addItem(duracao(minutos), minutos);
    Btn_Adiar = new QPushButton(QStringLiteral("Adiar"), this);
    Btn_Adiar->setObjectName(QStringLiteral("Btn_Adiar"));
    adiar->addWidget(Cbx_Adiar, 1);
    adiar->addWidget(Btn_Adiar);
    root->addLayout(adiar);
    // Keeps these buttons from becoming the dialog's default, so Enter does not press one of them.
    for (QPushButton *b : {Btn_DescartarTodos, Btn_Descartar, Btn_Adiar})
        b->setAutoDefault(false);

    connect(Btn_DescartarTodos, &QPushButton::clicked, this, [this] { Q_EMIT dismissed(shownIds()); });
    connect(Btn_Descartar, &QPushButton::clicked, this, [this] { Q_EMIT dismissed(selectedIds()); });
    connect(Btn_Adiar, &QPushButton::clicked, this, [this] { Q_EMIT postponed(selectedIds(), postponeMinutes()); });
    resize(460, 300);
}

int SchedulerReminderWindow::postponeMinutes() const { return Cbx_Adiar->currentData().toInt(); }

QStringList SchedulerReminderWindow::shownIds() const
{
    QStringList ids;
    for (int i = 0; i < Lst_Lembretes->count(); ++i)
        ids << Lst_Lembretes->item(i)->data(IdRole).toString();
    return ids;
}

QStringList SchedulerReminderWindow::selectedIds() const
{
    QStringList ids;
    for (int i = 0; i < Lst_Lembretes->count(); ++i)
        if (Lst_Lembretes->item(i)->isSelected())
            ids << Lst_Lembretes->item(i)->data(IdRole).toString();
    return ids;
}

void SchedulerReminderWindow::setReminders(const QList<Reminder> &reminders, const QDateTime &now)
{
    // While the window is hidden, nothing counts as shown, so any reminder passed in is new and
    // brings the window back.
    const QStringList antes = isVisible() ? shownIds() : QStringList();
    // Taken before the clear, so the selection survives the refill by id.
    const QStringList selecionados = selectedIds();
    Lst_Lembretes->clear();
    bool novo = false;
    for (const Reminder &r : reminders) {
        const QString titulo = r.caption.trimmed().isEmpty() ? QStringLiteral("(sem título)") : r.caption;
        auto *item = new QListWidgetItem(titulo + QLatin1Char('\n') + QStringLiteral("Início: ")
                                             + Brasil.toString(r.start, QStringLiteral("dddd, dd/MM/yyyy 'às' HH:mm"))
                                             + QStringLiteral(" (") + situacao(r.start, now) + QLatin1Char(')'),
                                         Lst_Lembretes);
        item->setData(IdRole, r.id);
        item->setSelected(selecionados.contains(r.id));
        novo = novo || !antes.contains(r.id);
    }
    // hide() does not go through reject, so an emptied list postpones nothing.
    if (reminders.isEmpty()) {
        hide();
        return;
    }
    // Keeps one item selected so that Descartar and Adiar act on something after a refill.
    if (Lst_Lembretes->selectedItems().isEmpty())
        Lst_Lembretes->item(0)->setSelected(true);
    setWindowTitle(reminders.size() == 1 ? QStringLiteral("Lembrete") : QStringLiteral("%1 Lembretes").arg(reminders.size()));
    // Only raised when an id is new. A refresh with the same reminders does not pull the window
    // forward or take the focus.
    if (novo) {
        show();
        raise();
        activateWindow();
    }
}

void SchedulerReminderWindow::reject()
{
    // Read before QDialog::reject hides the window. All shown reminders are then postponed by the
    // current choice, and an empty list emits nothing.
    const QStringList ids = shownIds();
    QDialog::reject();
    if (!ids.isEmpty())
        Q_EMIT postponed(ids, postponeMinutes());
}
