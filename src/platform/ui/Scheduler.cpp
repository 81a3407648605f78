/*
 * Shows the events held in a dataset's rows as a calendar in day, work-week, week, month or agenda
 * form, rebuilding the whole view widget whenever the date, selection, view or data changes. Each
 * event column is read through the field names in SchedulerFields, and a day lists every fetched
 * row whose start-to-finish span covers it, ordered by start. Double-clicks queue newEvent or
 * openEvent, which put the dataset into insert or edit, fill SchedulerEventDialog from the current
 * row, then store and post it or cancel. While the widget is shown, a clock timer gathers due
 * reminders into a SchedulerReminderWindow. Dismissals and postponements are kept in memory, and
 * dismissals are later written back by clearing the row's reminder bit once the dataset is not
 * editing.
 */
#include "platform/ui/Scheduler.h"
#include "platform/os/Clock.h"
#include "platform/os/ClockTimer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/SchedulerReminderWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <functional>
#include <iterator>

namespace {

// Locale for the weekday and month names in headers and titles.
const QLocale Brasil(QLocale::Portuguese, QLocale::Brazil);
// Item data roles: every event item carries its id under IdRole, and agenda day headers carry only
// DayRole, so a null IdRole marks a header.
constexpr int IdRole = Qt::UserRole + 1;
constexpr int DayRole = Qt::UserRole + 2;

// One colour per label index, in the order of SchedulerCodes::labels(). The dialog indexes this
// array for every label, so both must keep the same length. Index 0 is never painted on a day
// cell.
const QColor LabelColours[] = {QColor(255, 255, 255), QColor(255, 120, 120), QColor(120, 160, 255), QColor(140, 220, 140),
                               QColor(200, 200, 200), QColor(255, 200, 110), QColor(140, 220, 255), QColor(200, 220, 120),
                               QColor(255, 180, 220), QColor(190, 170, 240), QColor(255, 240, 130)};

// A day cell's list: a double-click on free space makes an event on that day.
class DayList : public QListWidget
{
public:
    // The day is fixed when the cell is built and is handed back to onFreeDoubleClick.
    DayList(const QDate &day, QWidget *parent) : QListWidget(parent), m_day(day) {}
    std::function<void(const QDate &)> onFreeDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        // The handler runs only when no item lies under the pointer. Other double-clicks go to the
        // base class, so itemDoubleClicked still fires for items.
        if (!itemAt(e->pos()) && onFreeDoubleClick) {
            onFreeDoubleClick(m_day);
            return;
        }
        QListWidget::mouseDoubleClickEvent(e);
    }

private:
    QDate m_day;
};

} // namespace

// The position in this list is the number stored in the state field. fillDialog uses 2 when the
// row holds none.
QStringList SchedulerCodes::states()
{
    return {QStringLiteral("Livre"), QStringLiteral("Provisório"), QStringLiteral("Ocupado"), QStringLiteral("Ausente")};
}

// The position in this list is the number stored in the label field, and it also picks the colour
// from LabelColours.
QStringList SchedulerCodes::labels()
{
    return {QStringLiteral("Nenhum"),          QStringLiteral("Importante"),     QStringLiteral("Negócios"),
            QStringLiteral("Pessoal"),         QStringLiteral("Férias"),         QStringLiteral("Deve comparecer"),
            QStringLiteral("Viagem"),          QStringLiteral("Precisa preparar"), QStringLiteral("Aniversário"),
            QStringLiteral("Aniversário de casamento"), QStringLiteral("Telefonema")};
}

// ---- event dialog ----------------------------------------------------------------------------------------

SchedulerEventDialog::SchedulerEventDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Dlg_Evento"));
    setModal(true);
    auto *form = new QFormLayout;
    const auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    Edt_Assunto = new QLineEdit(this);
    Edt_Local = new QLineEdit(this);
    Dte_Inicio = new QDateTimeEdit(this);
    Dte_Fim = new QDateTimeEdit(this);
    // Both date-time editors share the same display format and calendar popup.
    for (QDateTimeEdit *d : {Dte_Inicio, Dte_Fim}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
        d->setCalendarPopup(true);
    }
    Chk_DiaInteiro = new QCheckBox(QStringLiteral("Dia inteiro"), this);
    Cbx_Rotulo = new QComboBox(this);
    const QStringList labels = SchedulerCodes::labels();
    for (int i = 0; i < labels.size(); ++i) {
        // A small square filled with the label's colour serves as the item's icon.
        QPixmap swatch(12, 12);
        swatch.fill(LabelColours[i]);
        Cbx_Rotulo->addItem(QIcon(swatch), labels[i]);
    }
    Cbx_MostrarComo = new QComboBox(this);
    Cbx_MostrarComo->addItems(SchedulerCodes::states());
    Chk_Lembrete = new QCheckBox(QStringLiteral("Lembrete"), this);
    Spn_Lembrete = new QSpinBox(this);
    // Up to 60 × 24 × 14 = 20160 minutes, which is fourteen days before the start.
    Spn_Lembrete->setRange(0, 60 * 24 * 14);
    Spn_Lembrete->setSuffix(QStringLiteral(" minutos antes"));
    Mmo_Mensagem = new QPlainTextEdit(this);
    form->addRow(QStringLiteral("Assunto:"), named(Edt_Assunto, "Edt_Assunto"));
    form->addRow(QStringLiteral("Local:"), named(Edt_Local, "Edt_Local"));
    form->addRow(QStringLiteral("Rótulo:"), named(Cbx_Rotulo, "Cbx_Rotulo"));
    form->addRow(QStringLiteral("Início:"), named(Dte_Inicio, "Dte_Inicio"));
    form->addRow(QStringLiteral("Término:"), named(Dte_Fim, "Dte_Fim"));
    form->addRow(QString(), named(Chk_DiaInteiro, "Chk_DiaInteiro"));
    form->addRow(QStringLiteral("Mostrar como:"), named(Cbx_MostrarComo, "Cbx_MostrarComo"));
    auto *lembrete = new QHBoxLayout;
    lembrete->addWidget(named(Chk_Lembrete, "Chk_Lembrete"));
    lembrete->addWidget(named(Spn_Lembrete, "Spn_Lembrete"), 1);
    form->addRow(QString(), lembrete);
    form->addRow(QStringLiteral("Descrição:"), named(Mmo_Mensagem, "Mmo_Mensagem"));
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("Btn_Ok"));
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    botoes->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Btn_Cancelar"));
    connect(botoes, &QDialogButtonBox::accepted, this, &SchedulerEventDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The spin box follows the check box only on changes. fillDialog sets its first enabled state
    // itself.
    connect(Chk_Lembrete, &QCheckBox::toggled, Spn_Lembrete, &QWidget::setEnabled);
    auto *root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addWidget(botoes);
    resize(480, 420);
}

// Fields are disabled, but the memo is only made read-only, so its text can still be scrolled and
// selected. Cancel stays usable, and Ok is found by the object name given in the constructor.
void SchedulerEventDialog::setReadOnly(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{Edt_Assunto, Edt_Local, Dte_Inicio, Dte_Fim, Chk_DiaInteiro, Cbx_Rotulo,
                                                       Cbx_MostrarComo, Chk_Lembrete, Spn_Lembrete})
        w->setEnabled(!on);
    Mmo_Mensagem->setReadOnly(on);
    if (auto *ok = findChild<QPushButton *>(QStringLiteral("Btn_Ok")))
        ok->setEnabled(!on);
}

void SchedulerEventDialog::accept()
{
    // An end equal to the start is accepted. Only an end before the start keeps the dialog open,
    // with the focus on the end field.
    if (Dte_Fim->dateTime() < Dte_Inicio->dateTime()) {
        Dialogs::warning(QStringLiteral(" Atenção"), QStringLiteral("O término do agendamento deve ser depois do seu início."));
        Dte_Fim->setFocus();
        return;
    }
    QDialog::accept();
}

// ---- scheduler -------------------------------------------------------------------------------------------

Scheduler::Scheduler(QWidget *parent) : QWidget(parent)
{
    // The shown date and the selected range all start at today.
    m_date = m_selFirst = m_selLast = Clock::today();
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(2);
    auto *bar = new QHBoxLayout;
    // Tool buttons: the scheduler's own navigation is no screen button, so a read-only screen keeps it.
    auto *anterior = new QToolButton(this);
    anterior->setText(QStringLiteral("<"));
    anterior->setObjectName(QStringLiteral("Tbt_Anterior"));
    auto *hoje = new QToolButton(this);
    hoje->setText(QStringLiteral("Hoje"));
    hoje->setObjectName(QStringLiteral("Tbt_Hoje"));
    auto *proximo = new QToolButton(this);
    proximo->setText(QStringLiteral(">"));
    proximo->setObjectName(QStringLiteral("Tbt_Proximo"));
    for (QToolButton *b : {anterior, hoje, proximo}) {
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
    }
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("Lbl_Periodo"));
    QFont f = m_title->font();
    f.setBold(true);
    m_title->setFont(f);
    bar->addWidget(m_title, 1);
    root->addLayout(bar);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    root->addLayout(m_body, 1);

    // Day moves one day and both week views move seven. Month and agenda move one month, and
    // addMonths clamps the day, so the 31st steps to the last day of a shorter month.
    const auto step = [this](int direction) {
        switch (m_view) {
        case View::Day: goToDate(m_date.addDays(direction)); break;
        case View::WorkWeek:
        case View::Week: goToDate(m_date.addDays(7 * direction)); break;
        case View::Month:
        case View::Agenda: goToDate(m_date.addMonths(direction)); break;
        }
    };
    connect(anterior, &QToolButton::clicked, this, [step] { step(-1); });
    connect(proximo, &QToolButton::clicked, this, [step] { step(1); });
    connect(hoje, &QToolButton::clicked, this, [this] { goToDate(Clock::today()); });
    // The timer is only started in showEvent and stopped in hideEvent.
    m_reminderTimer = new ClockTimer(this);
    m_reminderTimer->setInterval(ReminderCheckInterval);
    // Each tick runs checkReminders inside ErrorReport::guarded.
    connect(m_reminderTimer, &ClockTimer::timeout, this, [this] { ErrorReport::guarded([this] { checkReminders(); }); });
    // Built once with no dataset, so the title and an empty view exist from the start.
    rebuild();
}

Scheduler::~Scheduler() = default;

// Signals of the previous dataset to this widget are cut first. Every change signal of the new
// one, its destruction included, only schedules a rebuild, so a burst of them produces one
// rebuild.
void Scheduler::setDataset(Dataset *dataset, const SchedulerFields &fields)
{
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = dataset;
    m_f = fields;
    if (m_ds) {
        connect(m_ds, &Dataset::reset, this, &Scheduler::scheduleRebuild);
        connect(m_ds, &Dataset::dataChanged, this, &Scheduler::scheduleRebuild);
        connect(m_ds, &Dataset::rowsAppended, this, &Scheduler::scheduleRebuild);
        connect(m_ds, &Dataset::rowInserted, this, &Scheduler::scheduleRebuild);
        connect(m_ds, &Dataset::rowRemoved, this, &Scheduler::scheduleRebuild);
        connect(m_ds, &Dataset::stateChanged, this, &Scheduler::scheduleRebuild);
        connect(m_ds, &QObject::destroyed, this, &Scheduler::scheduleRebuild);
    }
    // The switch itself rebuilds at once.
    rebuild();
}

void Scheduler::setImages(const ImageList *images)
{
    m_images = images;
    // Deferred, so setting the images and then the dataset in a row builds the view only once for
    // the images.
    scheduleRebuild();
}

void Scheduler::setView(View view)
{
    m_view = view;
    // Rebuilt even when the view is unchanged.
    rebuild();
}

// dayOfWeek runs from Monday = 1 to Sunday = 7. Taking it modulo 7 makes Sunday 0, so weeks start
// on Sunday. A Wednesday (3) goes back three days, and a Sunday stays where it is.
QDate Scheduler::weekStart(const QDate &day) { return day.addDays(-(day.dayOfWeek() % 7)); }

void Scheduler::goToDate(const QDate &date)
{
    // An invalid date is ignored and leaves the view as it was.
    if (!date.isValid())
        return;
    m_date = date;
    // A date inside the selected range keeps that range. Any other date collapses the selection to
    // itself.
    if (date < m_selFirst || date > m_selLast)
        m_selFirst = m_selLast = date;
    rebuild();
}

void Scheduler::selectDays(const QDate &first, const QDate &last)
{
    if (!first.isValid())
        return;
    m_selFirst = first;
    // A missing or earlier last day selects the first day alone. The shown date does not move.
    m_selLast = last.isValid() && last >= first ? last : first;
    rebuild();
}

QList<QDate> Scheduler::shownDays() const
{
    QList<QDate> days;
    QDate from = m_date, to = m_date;
    // Day shows the single date. Both week views show the seven days from Sunday. Month shows 42
    // days, six full weeks, from the Sunday on or before the 1st. Agenda shows the 1st through the
    // month's last day.
    switch (m_view) {
    case View::Day: break;
    case View::WorkWeek:
    case View::Week:
        from = weekStart(m_date);
        to = from.addDays(6);
        break;
    case View::Month:
    case View::Agenda: {
        const QDate first(m_date.year(), m_date.month(), 1);
        from = m_view == View::Month ? weekStart(first) : first;
        to = m_view == View::Month ? from.addDays(41) : first.addMonths(1).addDays(-1);
        break;
    }
    }
    for (QDate d = from; d <= to; d = d.addDays(1))
        days.append(d);
    return days;
}

QVariant Scheduler::at(int row, const QString &field) const
{
    // An empty field name or a field unknown to the dataset reads as a null QVariant, so unmapped
    // SchedulerFields entries behave like empty columns.
    if (!m_ds || field.isEmpty())
        return {};
    const int f = m_ds->fieldIndex(field);
    return f >= 0 ? m_ds->valueAt(row, f) : QVariant();
}

// Scans only the rows already fetched and compares ids as text. The first match wins, and any miss
// gives -1.
int Scheduler::rowOf(const QString &id) const
{
    if (!m_ds || !m_ds->isActive() || id.isEmpty())
        return -1;
    const int n = m_ds->fetchedCount();
    for (int r = 0; r < n; ++r)
        if (at(r, m_f.id).toString() == id)
            return r;
    return -1;
}

QStringList Scheduler::eventsOn(const QDate &day) const
{
    if (!m_ds || !m_ds->isActive())
        return {};
    // Every row is fetched first, so later rowOf scans see all of them.
    if (!m_ds->allFetched())
        m_ds->fetchAll();
    struct E { QDateTime start; QString id; };
    QList<E> found;
    const int n = m_ds->fetchedCount();
    for (int r = 0; r < n; ++r) {
        const QDateTime start = at(r, m_f.start).toDateTime();
        QDateTime finish = at(r, m_f.finish).toDateTime();
        // A row with no valid start is never shown. A missing finish, or one before the start,
        // collapses the event to its start.
        if (!start.isValid())
            continue;
        if (!finish.isValid() || finish < start)
            finish = start;
        // An event that ends at midnight does not reach into that day.
        QDate last = finish.date();
        // Example: an event from 22:00 to 00:00 of the next day shows only on its first day. A
        // zero-length event at midnight keeps its own day, because last is moved back only when it
        // lies past the start date.
        if (finish.time() == QTime(0, 0) && last > start.date())
            last = last.addDays(-1);
        if (start.date() <= day && day <= last)
            found.append({start, at(r, m_f.id).toString()});
    }
    // The sort is stable, so events with the same start keep their row order.
    std::stable_sort(found.begin(), found.end(), [](const E &a, const E &b) { return a.start < b.start; });
    QStringList ids;
    for (const E &e : found)
        ids.append(e.id);
    return ids;
}

QString Scheduler::eventText(const QString &id) const
{
    const int r = rowOf(id);
    if (r < 0)
        return {};
    const QDateTime start = at(r, m_f.start).toDateTime();
    const bool allDay = at(r, m_f.options).toInt() & SchedulerCodes::AllDay;
    // Produces "HH:mm caption (location)". All-day events drop the time, and a blank location
    // drops the brackets.
    QString text = allDay ? QString() : start.time().toString(QStringLiteral("HH:mm")) + QLatin1Char(' ');
    text += at(r, m_f.caption).toString();
    const QString local = at(r, m_f.location).toString();
    if (!local.trimmed().isEmpty())
        text += QStringLiteral(" (") + local + QLatin1Char(')');
    return text;
}

int Scheduler::eventImage(const QString &id) const
{
    const int r = rowOf(id);
    if (r < 0)
        return -1;
    const QVariant v = at(r, m_f.image);
    // The image column is read as trimmed text. Null, blank or non-numeric values give -1, which
    // means no icon.
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return -1;
    bool ok = false;
    const int i = v.toString().trimmed().toInt(&ok);
    return ok ? i : -1;
}

void Scheduler::selectEvent(const QString &id)
{
    // No rebuild happens here. The selected item is marked again only when a cell is next built.
    m_selected = id;
    emit selectionChanged(id);
}

void Scheduler::scheduleRebuild()
{
    // m_pending keeps at most one rebuild queued. The flag is cleared before rebuild runs, so
    // signals raised during the rebuild can queue another.
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        rebuild();
    });
}

QString Scheduler::title() const
{
    const QList<QDate> days = shownDays();
    switch (m_view) {
    // Day shows the full date, month and agenda show month and year, and the week views show the
    // first and last day of shownDays.
    case View::Day: return Brasil.toString(m_date, QStringLiteral("dddd, d 'de' MMMM 'de' yyyy"));
    case View::Month:
    case View::Agenda: return Brasil.toString(m_date, QStringLiteral("MMMM 'de' yyyy"));
    default:
        return Brasil.toString(days.first(), QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
            + Brasil.toString(days.last(), QStringLiteral("dd/MM/yyyy"));
    }
}

QWidget *Scheduler::dayCell(const QDate &day, bool inMonth)
{
    auto *cell = new QFrame;
    cell->setFrameShape(QFrame::StyledPanel);
    // Cells and their lists are named after the ISO date, so each day can be found by name.
    cell->setObjectName(QStringLiteral("Dia_") + day.toString(Qt::ISODate));
    auto *layout = new QVBoxLayout(cell);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    auto *header = new QLabel(m_view == View::Month ? QString::number(day.day())
                                                    : Brasil.toString(day, QStringLiteral("ddd dd/MM")), cell);
    const bool selected = day >= m_selFirst && day <= m_selLast;
    header->setAutoFillBackground(true);
    QPalette p = header->palette();
    // The selected colour wins over today's colour, which wins over the plain one. Days outside
    // the shown month only get grey text.
    p.setColor(QPalette::Window, selected ? QColor(255, 230, 150) : day == Clock::today() ? QColor(210, 230, 255)
                                                                                               : QColor(235, 235, 235));
    if (!inMonth)
        p.setColor(QPalette::WindowText, Qt::gray);
    header->setPalette(p);
    layout->addWidget(header);
    auto *list = new DayList(day, cell);
    list->setObjectName(QStringLiteral("Lst_") + day.toString(Qt::ISODate));
    list->setFocusPolicy(Qt::ClickFocus);
    // A list asks for several rows of room by itself: six weeks of them would push the window past the screen.
    list->setMinimumHeight(list->fontMetrics().height() + 2 * list->frameWidth() + 2);
    if (m_images)
        list->setIconSize(m_images->size());
    // eventsOn fetched every row, so rowOf finds each id it returned.
    for (const QString &id : eventsOn(day)) {
        auto *item = new QListWidgetItem(eventText(id), list);
        item->setData(IdRole, id);
        const int r = rowOf(id);
        const int label = at(r, m_f.label).toInt();
        // Only labels 1 up to the array's last index are painted. 0, out-of-range and non-numeric
        // values leave the item's background alone.
        if (label > 0 && label < int(std::size(LabelColours)))
            item->setBackground(LabelColours[label]);
        const int image = eventImage(id);
        if (m_images && image >= 0)
            item->setIcon(m_images->icon(image));
        item->setToolTip(at(r, m_f.message).toString());
        // Reselects the event chosen before the rebuild, if it is on this day.
        if (id == m_selected)
            item->setSelected(true);
    }
    list->onFreeDoubleClick = [this](const QDate &d) {
        const QTime now = Clock::now().time();
        // The new event starts on the clicked day at the current time, rounded down to the half
        // hour: 14:47 gives 14:30, and 14:12 gives 14:00.
        const QDateTime start(d, QTime(now.hour(), now.minute() < 30 ? 0 : 30));
        afterClick([this, start] { newEvent(start); });
    };
    connect(list, &QListWidget::itemClicked, this, [this, day](QListWidgetItem *item) {
        // Clicking an event narrows the selection to its day without a rebuild, so the header
        // colours update only on the next rebuild.
        m_selFirst = m_selLast = day;
        selectEvent(item->data(IdRole).toString());
    });
    connect(list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        const QString id = item->data(IdRole).toString();
        afterClick([this, id] { openEvent(id); });
    });
    layout->addWidget(list, 1);
    return cell;
}

QWidget *Scheduler::agendaList()
{
    auto *list = new QListWidget;
    list->setObjectName(QStringLiteral("Lst_Agenda"));
    if (m_images)
        list->setIconSize(m_images->size());
    // Only days with events get a header. The header is enabled but not selectable, and its events
    // follow it, indented.
    for (const QDate &day : shownDays()) {
        const QStringList ids = eventsOn(day);
        if (ids.isEmpty())
            continue;
        auto *header = new QListWidgetItem(Brasil.toString(day, QStringLiteral("dddd, dd/MM/yyyy")), list);
        header->setFlags(Qt::ItemIsEnabled);
        header->setData(DayRole, day);
        QFont f = list->font();
        f.setBold(true);
        header->setFont(f);
        header->setBackground(QColor(235, 235, 235));
        for (const QString &id : ids) {
            auto *item = new QListWidgetItem(QStringLiteral("    ") + eventText(id), list);
            item->setData(IdRole, id);
            const int image = eventImage(id);
            if (m_images && image >= 0)
                item->setIcon(m_images->icon(image));
        }
    }
    connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // Clicks on day headers carry no id and are ignored.
        if (!item->data(IdRole).isNull())
            selectEvent(item->data(IdRole).toString());
    });
    connect(list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        if (item->data(IdRole).isNull())
            return;
        const QString id = item->data(IdRole).toString();
        afterClick([this, id] { openEvent(id); });
    });
    return list;
}

void Scheduler::afterClick(std::function<void()> action)
{
    // The dialog's modal loop rebuilds the layout, deleting the list that is still handling the click: the view
    // finishes with its event first, and the dialog opens from the event loop.
    QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
}

void Scheduler::rebuild()
{
    // The old layout may be the sender of the click that led here.
    if (m_content) {
        m_content->hide();
        // Hidden at once so it leaves the screen now. deleteLater removes it from m_body after the
        // current event finishes.
        m_content->deleteLater();
    }
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("Pnl_Visao"));
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    const QList<QDate> days = shownDays();
    switch (m_view) {
    // Day uses one cell. WorkWeek lays the seven days across one row, and Week stacks them down
    // one column.
    case View::Day: grid->addWidget(dayCell(m_date, true), 0, 0); break;
    case View::WorkWeek:
        for (int i = 0; i < days.size(); ++i)
            grid->addWidget(dayCell(days[i], true), 0, i);
        break;
    case View::Week:
        for (int i = 0; i < days.size(); ++i)
            grid->addWidget(dayCell(days[i], true), i, 0);
        break;
    case View::Month:
        // A row of weekday names over the weeks, starting on Sunday as the weeks do.
        for (int i = 0; i < 7 && i < days.size(); ++i) {
            auto *nome = new QLabel(Brasil.dayName(days[i].dayOfWeek(), QLocale::LongFormat), content);
            nome->setObjectName(QStringLiteral("Lbl_DiaSemana%1").arg(i));
            nome->setAlignment(Qt::AlignCenter);
            QFont f = nome->font();
            f.setBold(true);
            nome->setFont(f);
            grid->addWidget(nome, 0, i);
        }
        for (int i = 0; i < days.size(); ++i)
            grid->addWidget(dayCell(days[i], days[i].month() == m_date.month()), 1 + i / 7, i % 7);
        // (42 + 6) / 7 = 6 week rows share the height, while the row of names keeps its natural
        // size.
        for (int r = 1; r <= (int(days.size()) + 6) / 7; ++r)
            grid->setRowStretch(r, 1);
        break;
    case View::Agenda: grid->addWidget(agendaList(), 0, 0); break;
    }
    m_body->addWidget(content);
    m_content = content;
    // The title is refreshed here, so every change of date or view that rebuilds also updates it.
    m_title->setText(title());
}

// ---- the event dialog over the dataset -------------------------------------------------------------------

void Scheduler::fillDialog(SchedulerEventDialog &dlg) const
{
    // Reads the dataset's current record. Fields that are empty or absent read as null and take
    // defaults.
    Dataset *ds = m_ds;
    const auto value = [ds](const QString &f) { return f.isEmpty() || !ds->hasField(f) ? QVariant() : ds->value(f); };
    dlg.Edt_Assunto->setText(value(m_f.caption).toString());
    dlg.Edt_Local->setText(value(m_f.location).toString());
    dlg.Mmo_Mensagem->setPlainText(value(m_f.message).toString());
    QDateTime start = value(m_f.start).toDateTime();
    QDateTime finish = value(m_f.finish).toDateTime();
    // With no start, the event starts at 08:00 on the shown date and ends 30 minutes later. The
    // reminder defaults to 15 minutes.
    if (!start.isValid())
        start = QDateTime(m_date, QTime(8, 0));
    if (!finish.isValid())
        finish = start.addSecs(30 * 60);
    dlg.Dte_Inicio->setDateTime(start);
    dlg.Dte_Fim->setDateTime(finish);
    const int options = value(m_f.options).toInt();
    dlg.Chk_DiaInteiro->setChecked(options & SchedulerCodes::AllDay);
    dlg.Chk_Lembrete->setChecked(options & SchedulerCodes::ReminderOn);
    // Set by hand because setChecked emits toggled only when the state changes, and the check box
    // starts unchecked.
    dlg.Spn_Lembrete->setEnabled(dlg.Chk_Lembrete->isChecked());
    dlg.Spn_Lembrete->setValue(value(m_f.reminder).isNull() ? 15 : value(m_f.reminder).toInt());
    // The label is clamped to the list's items. The state is clamped to its four entries and
    // defaults to the third when null.
    dlg.Cbx_Rotulo->setCurrentIndex(qBound(0, value(m_f.label).toInt(), dlg.Cbx_Rotulo->count() - 1));
    dlg.Cbx_MostrarComo->setCurrentIndex(value(m_f.state).isNull() ? 2 : qBound(0, value(m_f.state).toInt(), 3));
}

void Scheduler::storeDialog(const SchedulerEventDialog &dlg)
{
    Dataset *ds = m_ds;
    const auto put = [ds](const QString &f, const QVariant &v) {
        if (!f.isEmpty() && ds->hasField(f))
            ds->setValue(f, v);
    };
    // Empty text is stored as null rather than as an empty string.
    const auto text = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    QDateTime start = dlg.Dte_Inicio->dateTime(), finish = dlg.Dte_Fim->dateTime();
    const bool allDay = dlg.Chk_DiaInteiro->isChecked();
    // An all-day event runs from 00:00 of its start date to 00:00 of the day after its end date. A
    // Monday-to-Monday event becomes Monday 00:00 to Tuesday 00:00, which eventsOn shows on Monday
    // only.
    if (allDay) {
        start = QDateTime(start.date(), QTime(0, 0));
        finish = QDateTime(finish.date().addDays(1), QTime(0, 0));
    }
    if (finish < start)
        finish = start;
    put(m_f.caption, text(dlg.Edt_Assunto->text()));
    put(m_f.location, text(dlg.Edt_Local->text()));
    put(m_f.message, text(dlg.Mmo_Mensagem->toPlainText()));
    put(m_f.start, start);
    put(m_f.finish, finish);
    // The options column is written with only the all-day and reminder bits.
    put(m_f.options, (allDay ? SchedulerCodes::AllDay : 0) | (dlg.Chk_Lembrete->isChecked() ? SchedulerCodes::ReminderOn : 0));
    put(m_f.reminder, dlg.Spn_Lembrete->value());
    put(m_f.label, dlg.Cbx_Rotulo->currentIndex());
    put(m_f.state, dlg.Cbx_MostrarComo->currentIndex());
    // The type column is set to 0 only when the row holds no type yet.
    if (!m_f.type.isEmpty() && ds->hasField(m_f.type) && ds->value(m_f.type).isNull())
        put(m_f.type, 0);
}

// The caller has already put the dataset into insert or edit. Every way out either posts or
// cancels, so no row is left half-edited.
bool Scheduler::runDialog(bool inserting)
{
    Dataset *ds = m_ds;
    SchedulerEventDialog dlg(window());
    dlg.setWindowTitle(inserting ? QStringLiteral("Novo Agendamento") : QStringLiteral("Agendamento"));
    fillDialog(dlg);
    dlg.setReadOnly(m_readOnly);
    // Accepting counts only when the scheduler is writable. A read-only dialog shows the row and
    // ends by cancelling.
    const bool ok = DialogLayer::instance().exec(&dlg) == QDialog::Accepted && !m_readOnly;
    if (!ok) {
        if (ds->isEditing())
            ds->cancel();
        return false;
    }
    try {
        storeDialog(dlg);
        ds->post();
    } catch (...) {
        // A refused row is not left half-made behind a scheduler that has no Gravar.
        if (ds->isEditing())
            ds->cancel();
        throw;
    }
    // The posted row's id becomes the selection, so the rebuild after posting highlights it.
    m_selected = ds->hasField(m_f.id) ? ds->value(m_f.id).toString() : QString();
    return true;
}

bool Scheduler::newEvent(const QDateTime &start)
{
    // Refused while read-only, disabled, inactive, or when another edit is open, so two dialogs
    // cannot edit at once.
    if (m_readOnly || !m_ds || !m_ds->isActive() || m_ds->isEditing() || !isEnabled())
        return false;
    m_ds->append(); // the dataset's new-record hook fills the key and the defaults
    try {
        if (!m_f.start.isEmpty() && m_ds->hasField(m_f.start))
            m_ds->setValue(m_f.start, start);
        if (!m_f.finish.isEmpty() && m_ds->hasField(m_f.finish))
            m_ds->setValue(m_f.finish, start.addSecs(30 * 60));
    } catch (...) {
        // If setting the times throws, the appended row is cancelled before the error goes on.
        m_ds->cancel();
        throw;
    }
    return runDialog(true);
}

bool Scheduler::openEvent(const QString &id)
{
    if (!m_ds || !m_ds->isActive() || m_ds->isEditing() || !isEnabled())
        return false;
    // locate makes the event's row current, so fillDialog and storeDialog work on it.
    if (!m_ds->locate(m_f.id, id))
        return false;
    if (m_readOnly) {
        // A read-only screen shows the dialog without starting an edit and reports false.
        runDialog(false);
        return false;
    }
    m_ds->edit();
    return runDialog(false);
}

// ---- reminders -------------------------------------------------------------------------------------------

SchedulerReminderWindow *Scheduler::reminderWindow() const { return m_reminders; }

void Scheduler::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Reminders are checked only while the scheduler is shown.
    m_reminderTimer->start();
    // Once the window that holds the scheduler is up: a reminder already due is raised over it.
    QMetaObject::invokeMethod(this, [this] { ErrorReport::guarded([this] { checkReminders(); }); }, Qt::QueuedConnection);
}

void Scheduler::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_reminderTimer->stop();
    // Hiding the scheduler also hides an open reminder window, and the next check after a show
    // brings it back.
    if (m_reminders)
        m_reminders->hide();
}

QDateTime Scheduler::reminderTime(int row) const
{
    // No time when the reminder bit is off or the start is invalid. Otherwise it is the start
    // minus the minutes: 09:00 with 15 minutes gives 08:45.
    if (!(at(row, m_f.options).toInt() & SchedulerCodes::ReminderOn))
        return {};
    const QDateTime start = at(row, m_f.start).toDateTime();
    if (!start.isValid())
        return {};
    const QVariant minutes = at(row, m_f.reminder);
    // The dialog's own default when the row holds none.
    return start.addSecs(-60 * qint64(minutes.isNull() ? 15 : minutes.toInt()));
}

void Scheduler::checkReminders()
{
    // Both the options and reminder columns must be mapped. Pending dismissals are written first,
    // while no edit is open.
    if (!isVisible() || !m_ds || !m_ds->isActive() || m_f.options.isEmpty() || m_f.reminder.isEmpty())
        return;
    writeDismissals();
    if (!m_ds->allFetched())
        m_ds->fetchAll();
    const QDateTime now = Clock::now();
    QList<SchedulerReminderWindow::Reminder> due;
    const int n = m_ds->fetchedCount();
    for (int r = 0; r < n; ++r) {
        const QDateTime when = reminderTime(r);
        if (!when.isValid() || when > now)
            continue;
        const QString id = at(r, m_f.id).toString();
        // A dismissal holds only for the reminder time it was made at, so moving the start or the
        // minutes makes the event due again.
        if (id.isEmpty() || m_dismissed.value(id) == when)
            continue;
        const auto off = m_postponed.constFind(id);
        // A postponement counts only for the same reminder time and only until its end time has
        // passed.
        if (off != m_postponed.constEnd() && off->first == when && off->second > now)
            continue;
        due.append({id, at(r, m_f.caption).toString(), at(r, m_f.start).toDateTime()});
    }
    std::stable_sort(due.begin(), due.end(), [](const auto &a, const auto &b) { return a.start < b.start; });
    // The window is created only when something is due. Once it exists, it always gets the list,
    // even an empty one, so handled reminders leave it.
    if (due.isEmpty() && !m_reminders)
        return;
    if (!m_reminders) {
        m_reminders = new SchedulerReminderWindow(window());
        connect(m_reminders, &SchedulerReminderWindow::dismissed, this,
                [this](const QStringList &ids) { ErrorReport::guarded([&] { dismissReminders(ids); }); });
        connect(m_reminders, &SchedulerReminderWindow::postponed, this,
                [this](const QStringList &ids, int minutes) { ErrorReport::guarded([&] { postponeReminders(ids, minutes); }); });
    }
    m_reminders->setReminders(due, now);
}

// Each dismissed id is remembered with its current reminder time and loses any postponement. On a
// writable screen it is queued for writeDismissals, which the closing checkReminders runs.
void Scheduler::dismissReminders(const QStringList &ids)
{
    for (const QString &id : ids) {
        const int r = rowOf(id);
        const QDateTime when = r >= 0 ? reminderTime(r) : QDateTime();
        if (!when.isValid())
            continue;
        m_dismissed.insert(id, when);
        m_postponed.remove(id);
        if (!m_readOnly && !m_unwritten.contains(id))
            m_unwritten.append(id);
    }
    checkReminders();
}

void Scheduler::postponeReminders(const QStringList &ids, int minutes)
{
    // Every id is postponed until now plus the minutes, keyed to its current reminder time.
    const QDateTime until = Clock::now().addSecs(60 * qint64(minutes));
    for (const QString &id : ids) {
        const int r = rowOf(id);
        const QDateTime when = r >= 0 ? reminderTime(r) : QDateTime();
        if (when.isValid())
            m_postponed.insert(id, {when, until});
    }
    checkReminders();
}

void Scheduler::writeDismissals()
{
    // A row in the middle of an edit is not posted from here: the switch waits for the edit to end.
    if (m_unwritten.isEmpty() || m_readOnly || !m_ds || !m_ds->isActive() || m_ds->isEditing() || m_ds->isReadOnly())
        return;
    // The current row's id and the view's dates are kept so they can be put back after locate
    // moves the dataset through other rows.
    const QString back = m_ds->recNo() >= 0 && m_ds->hasField(m_f.id) ? m_ds->value(m_f.id).toString() : QString();
    const QDate date = m_date, first = m_selFirst, last = m_selLast;
    // The queue is emptied before the loop, so ids are not queued again when a write fails.
    const QStringList ids = std::exchange(m_unwritten, {});
    const auto restore = [&] {
        if (!back.isEmpty())
            m_ds->locate(m_f.id, back);
        m_date = date;
        m_selFirst = first;
        m_selLast = last;
        rebuild();
    };
    try {
        for (const QString &id : ids) {
            // Rows that are gone, or whose reminder bit is already off, are skipped without an
            // edit.
            if (!m_ds->locate(m_f.id, id))
                continue;
            const int options = m_ds->value(m_f.options).toInt();
            if (!(options & SchedulerCodes::ReminderOn))
                continue;
            m_ds->edit();
            m_ds->setValue(m_f.options, options & ~SchedulerCodes::ReminderOn);
            m_ds->post();
        }
    } catch (...) {
        // A failing post cancels its edit. The original row and dates are then restored before the
        // error goes on.
        if (m_ds->isEditing())
            m_ds->cancel();
        restore();
        throw;
    }
    restore();
}
