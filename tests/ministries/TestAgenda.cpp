// The calendar driven through its real screen: events made in the scheduler get their code, status,
// defaults and the date-only copies the start-up reminder reads; edits in the panel keep them right; views,
// grid toggle, delete, read-only mode and print; an open calendar raises the reminders of its events on the
// program's clock.
#include "ScreenTest.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "core/Unt_Relatorios.h"
#include "ministries/Unt_Agenda.h"
#include "platform/db/Dataset.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/RecordEditor.h"
#include "platform/ui/SchedulerReminderWindow.h"

#include <QLabel>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QEventLoop>
#include <QTimer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QLabel>
#include <QTest>

namespace {

// This user code logs in and also keys the CADPARAMETRO and PARAMAGENDA rows, so the defaults the
// screen looks up are this user's.
const QString Usuario = QStringLiteral("00003");
// Every reminder time is measured from this fixed clock. An event at 09:30 is 30 minutes late, and
// one at 10:30 with a 15-minute reminder falls due at 10:15.
const QDateTime Agora(QDate(2025, 3, 12), QTime(10, 0)); // a Wednesday
// One minute in milliseconds, the unit Clock::advanceMsecs takes.
constexpr qint64 Minuto = 60 * 1000;

// Answers the scheduler's event dialog: title, start and end; a null title cancels.
void responderEvento(ScriptedDialogs &d, const QString &titulo, const QDateTime &inicio = {}, const QDateTime &fim = {})
{
    // Any other dialog is rejected as well. Start and end are set only when they are given, so
    // newEvent otherwise keeps the times the dialog opened with, taken from the clicked slot.
    d.onExec = [=](QDialog *dlg) {
        auto *e = qobject_cast<SchedulerEventDialog *>(dlg);
        if (!e || titulo.isNull())
            return int(QDialog::Rejected);
        e->Edt_Assunto->setText(titulo);
        if (inicio.isValid())
            e->Dte_Inicio->setDateTime(inicio);
        if (fim.isValid())
            e->Dte_Fim->setDateTime(fim);
        return int(QDialog::Accepted);
    };
}

} // namespace

// The ministry screen tests' base class supplies install, abrir, texto, contar and the collected
// errors. init resets the clock and empties the calendar tables before each test, and cleanup
// fails the test on any reported error.
class TestAgenda : public ScreenTest
{
    Q_OBJECT

    void inserir(const char *codigo, const char *titulo, const char *inicio, const char *fim, const char *status = "Pendente")
    {
        // Writes the same date-only copies (DTINICIO, DTFIM) the screen writes, so rows inserted
        // here look like rows made in the scheduler. LUGAR is always 'Templo', which
        // readAloudSpeaksTheAppointment checks for.
        const QDateTime i = QDateTime::fromString(QString::fromLatin1(inicio), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QDateTime f = QDateTime::fromString(QString::fromLatin1(fim), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        church->execute(QStringLiteral("INSERT INTO AGENDA (CDAGENDA, AGENDAMENTO, AGENINICIO, AGENFIM, DTINICIO, DTFIM, STATUS, LUGAR) "
                                       "VALUES (:C, :T, :I, :F, :DI, :DF, :S, 'Templo')"),
                        {{"C", QString::fromLatin1(codigo)}, {"T", QString::fromUtf8(titulo)}, {"I", i}, {"F", f},
                         {"DI", i.date()}, {"DF", f.date()}, {"S", QString::fromUtf8(status)}});
    }

    // The scheduler's reminder on, so many minutes before the start.
    void lembrete(const char *codigo, int minutos)
    {
        // Turns the reminder on with the scheduler's code and sets its lead time in minutes.
        church->execute(QStringLiteral("UPDATE AGENDA SET OPCAO = :O, MINULEMBRET = :M WHERE CDAGENDA = :C"),
                        {{"O", SchedulerCodes::ReminderOn}, {"M", minutos}, {"C", QString::fromLatin1(codigo)}});
    }
    int opcao(const char *codigo)
    {
        // Reads OPCAO back. After a dismissal the tests expect 0 there, and otherwise
        // SchedulerCodes::ReminderOn.
        return church->scalar(QStringLiteral("SELECT OPCAO FROM AGENDA WHERE CDAGENDA = :C"), {{"C", QString::fromLatin1(codigo)}}).toInt();
    }
    static void selecionar(SchedulerReminderWindow *w, int linha)
    {
        // Clears the selection first, so Adiar or Descartar act on this one row only.
        w->Lst_Lembretes->clearSelection();
        w->Lst_Lembretes->item(linha)->setSelected(true);
    }

private Q_SLOTS:
    void initTestCase()
    {
        install(Usuario, Agora);
        church->execute(QStringLiteral("INSERT INTO CADPARAMETRO (CDUSUARIO) VALUES (:U)"), {{"U", Usuario}});
    }
    void cleanupTestCase() { uninstall(); }
    void init()
    {
        // Earlier tests advance the clock, so it is set back to Agora here. Both tables are
        // emptied so that event codes and defaults start fresh.
        Clock::setFixed(Agora);
        church->execute(QStringLiteral("DELETE FROM AGENDA"));
        church->execute(QStringLiteral("DELETE FROM PARAMAGENDA"));
        errors.clear();
    }
    void cleanup() { QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n'))); }

    void newEventGetsCodeStatusDefaultsAndDates()
    {
        // Defaults for this user. The blank REFMEMBRO is expected back as NULL, shown as '-' at
        // 385.
        church->execute(QStringLiteral("INSERT INTO PARAMAGENDA (CDUSUARIO, PRIORIDADE, ESTADO, REFMEMBRO, REFIGREJA) "
                                       "VALUES (:U, 'Alta', 'MG', '  ', 'Sim')"), {{"U", Usuario}});
        // With 000007 already present, the new event is expected to get 000008: the highest code
        // plus one.
        inserir("000007", "Ensaio", "2025-03-01 19:00:00", "2025-03-01 21:00:00");
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Agenda>();

        // A retreat that starts on one day and ends on the next.
        responderEvento(dialogs, QStringLiteral("Retiro"), QDateTime(QDate(2025, 3, 20), QTime(9, 0)),
                        QDateTime(QDate(2025, 3, 21), QTime(17, 30)));
        QVERIFY(t->Calendario->newEvent(QDateTime(QDate(2025, 3, 20), QTime(9, 0))));
        // The new row is expected to read 000008/Retiro/Pendente/1/Alta/MG/Sim/-. Status Pendente
        // goes with picture 1, and the user's defaults are copied in.
        QCOMPARE(texto(QStringLiteral("SELECT CDAGENDA || '/' || AGENDAMENTO || '/' || STATUS || '/' || STATIMG || '/' || "
                                      "PRIORIDADE || '/' || ESTADO || '/' || REFIGREJA || '/' || COALESCE(REFMEMBRO, '-') "
                                      "FROM AGENDA WHERE CDAGENDA <> '000007'")),
                 QStringLiteral("000008/Retiro/Pendente/1/Alta/MG/Sim/-"));
        // The date-only copies come from the start and end the dialog answered, 20 and 21 March,
        // while AGENFIM keeps the full time.
        QCOMPARE(church->scalar(QStringLiteral("SELECT DTINICIO FROM AGENDA WHERE CDAGENDA = '000008'")).toDate(), QDate(2025, 3, 20));
        QCOMPARE(church->scalar(QStringLiteral("SELECT DTFIM FROM AGENDA WHERE CDAGENDA = '000008'")).toDate(), QDate(2025, 3, 21));
        QCOMPARE(church->scalar(QStringLiteral("SELECT AGENFIM FROM AGENDA WHERE CDAGENDA = '000008'")).toDateTime(),
                 QDateTime(QDate(2025, 3, 21), QTime(17, 30)));

        // A cancelled dialog writes nothing and leaves the list browsing.
        responderEvento(dialogs, QString());
        // A cancelled dialog makes newEvent return false. The table still holds 2 rows (000007 and
        // 000008), and the main dataset is not left in edit mode.
        QVERIFY(!t->Calendario->newEvent(QDateTime(QDate(2025, 3, 20), QTime(9, 0))));
        QCOMPARE(church->scalar(QStringLiteral("SELECT COUNT(*) FROM AGENDA")).toInt(), 2);
        QVERIFY(!t->mainDataset()->isEditing());

        // The scheduler shows it on both days with the "Pendente" picture, and the list follows it.
        QCOMPARE(t->Calendario->eventsOn(QDate(2025, 3, 20)), QStringList{QStringLiteral("000008")});
        QCOMPARE(t->Calendario->eventsOn(QDate(2025, 3, 21)), QStringList{QStringLiteral("000008")});
        QVERIFY(t->Calendario->eventsOn(QDate(2025, 3, 22)).isEmpty());
        QCOMPARE(t->Calendario->eventImage(QStringLiteral("000008")), 1);
        // Selecting an event in the scheduler moves the list to its row and the calendar to its
        // day, 1 March.
        t->Calendario->selectEvent(QStringLiteral("000007"));
        QCOMPARE(t->currentKey(), QStringLiteral("000007"));
        QCOMPARE(t->Calendario->date(), QDate(2025, 3, 1));
    }

    void firstEventOfAnEmptyCalendar()
    {
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Agenda>();
        responderEvento(dialogs, QStringLiteral("Culto de Ação de Graças"));
        // Only the title is answered, so both dates come from the 2 April 19:30 slot that was
        // clicked.
        QVERIFY(t->Calendario->newEvent(QDateTime(QDate(2025, 4, 2), QTime(19, 30))));
        // Without defaults the priority stays empty; the code is zero-padded to the key's width.
        QCOMPARE(texto(QStringLiteral("SELECT DTINICIO || '/' || DTFIM || '/' || COALESCE(PRIORIDADE, '-') FROM AGENDA")),
                 QStringLiteral("2025-04-02/2025-04-02/-"));
        // The expected code is exactly six digits.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{6}$")).match(texto(QStringLiteral("SELECT CDAGENDA FROM AGENDA"))).hasMatch());
    }

    void editPanelStatusAndTimeKeepDatesAndPicture()
    {
        inserir("000001", "Visita ao hospital", "2025-03-12 14:00:00", "2025-03-12 15:00:00");
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Agenda>();
        // While editing, the calendar and the grid are disabled so the current row cannot change
        // under the edit.
        t->button(QStringLiteral("Btn_Alterar"))->click();
        QVERIFY(t->Alterando());
        QVERIFY(!t->Calendario->isEnabled());
        QVERIFY(!t->grid()->isEnabled());
        // The close is refused while an edit is open, so the screen stays visible.
        t->close(); // refused while editing
        QVERIFY(t->isVisible());
        // Saving the status Cancelado must set picture 5 and keep DTINICIO. The scheduler is
        // checked at 436 to show the same picture.
        t->editor(0)->setCellText(QStringLiteral("Edr_STATUS"), QStringLiteral("Cancelado"));
        t->button(QStringLiteral("Btn_Gravar"))->click();
        QVERIFY(!t->Alterando());
        QVERIFY(t->Calendario->isEnabled());
        QCOMPARE(texto(QStringLiteral("SELECT STATUS || '/' || STATIMG || '/' || DTINICIO FROM AGENDA")),
                 QStringLiteral("Cancelado/5/2025-03-12"));
        QCOMPARE(t->Calendario->eventImage(QStringLiteral("000001")), 5);

        // Moving it to the evening of the same day in the scheduler's dialog keeps both dates.
        responderEvento(dialogs, QStringLiteral("Visita ao hospital"), QDateTime(QDate(2025, 3, 12), QTime(19, 0)),
                        QDateTime(QDate(2025, 3, 12), QTime(20, 0)));
        // Opening an existing event and answering new times on the same day rewrites AGENINICIO
        // and leaves both dates on 12 March.
        QVERIFY(t->Calendario->openEvent(QStringLiteral("000001")));
        QCOMPARE(texto(QStringLiteral("SELECT DTINICIO || '/' || DTFIM || '/' || AGENINICIO FROM AGENDA")),
                 QStringLiteral("2025-03-12/2025-03-12/2025-03-12 19:00:00.0000"));
        // With no edit open, the close goes through.
        t->close();
        QVERIFY(!t->isVisible());
    }

    // A double-click on an event, or on a free part of a day, opens the dialog as a user meets it: its modal loop
    // runs the timers and deferred deletes of the scheduler, which rebuilds the view that was double-clicked.
    void doubleClickOpensTheDialogSafely_data()
    {
        QTest::addColumn<bool>("noEvento");
        QTest::newRow("on an event") << true;
        QTest::newRow("on free time") << false;
    }
    void doubleClickOpensTheDialogSafely()
    {
        QFETCH(bool, noEvento);
        inserir("000001", "Visita ao hospital", "2025-03-12 14:00:00", "2025-03-12 15:00:00");
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Agenda>();
        int abertos = 0;
        // A nested event loop of 50 ms lets the scheduler's timers and deferred deletions run
        // while the dialog is open, as a modal dialog would. Only then is the title changed and
        // the dialog accepted.
        dialogs.onExec = [&](QDialog *dlg) {
            auto *e = qobject_cast<SchedulerEventDialog *>(dlg);
            if (!e)
                return int(QDialog::Rejected);
            ++abertos;
            QEventLoop modal;
            QTimer::singleShot(50, &modal, &QEventLoop::quit);
            modal.exec();
            e->Edt_Assunto->setText(QStringLiteral("Visita ao hospital Santa Casa"));
            return int(QDialog::Accepted);
        };
        // The day as the scheduler shows it now (an earlier layout may still await its deletion, hidden).
        const auto dia = [&t]() -> QListWidget * {
            // A replaced day list can still exist, hidden, until it is deleted, so only the
            // visible list named after the day counts.
            for (QListWidget *l : t->findChildren<QListWidget *>(QStringLiteral("Lst_2025-03-12")))
                if (l->isVisible())
                    return l;
            return nullptr;
        };
        QTRY_VERIFY(dia());
        QCOMPARE(dia()->count(), 1);
        const QRect item = dia()->visualItemRect(dia()->item(0));
        const QPoint ponto = noEvento ? item.center() : QPoint(item.center().x(), dia()->viewport()->height() - 3);
        QVERIFY(!dia()->itemAt(ponto) == !noEvento);
        // A double-click as the window system delivers it: a click (which selects the event and may rebuild the
        // view), then a press and the double-click on what is there by then.
        QTest::mouseClick(dia()->viewport(), Qt::LeftButton, {}, ponto);
        // Gives the click time to select the event and possibly rebuild the view, before the press
        // and double click go to whatever list is there now.
        QTest::qWait(20);
        QTRY_VERIFY(dia());
        QListWidget *lista = dia();
        QTest::mousePress(lista->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, ponto);
        // The release is sent only if the list under the pointer is still the one that got the
        // press.
        if (lista == dia())
            QTest::mouseRelease(lista->viewport(), Qt::LeftButton, {}, ponto);
        // Exactly one event dialog must open for the double click.
        QTRY_COMPARE(abertos, 1);
        QTRY_VERIFY(!t->mainDataset()->isEditing());
        if (noEvento) {
            // On an event, the accepted dialog renames it. On free time it creates a second event
            // on 12 March.
            QCOMPARE(texto(QStringLiteral("SELECT AGENDAMENTO FROM AGENDA")), QStringLiteral("Visita ao hospital Santa Casa"));
        } else {
            QCOMPARE(contar(QStringLiteral("AGENDA")), 2);
            QCOMPARE(texto(QStringLiteral("SELECT DTINICIO FROM AGENDA WHERE CDAGENDA <> '000001'")), QStringLiteral("2025-03-12"));
        }
        // The rebuilt view shows the result.
        QTRY_VERIFY(dia() && dia()->count() == (noEvento ? 1 : 2));
        t->close();
    }

    // An overdue reminder is raised as the calendar opens, a coming one at its time whatever is in front; one put
    // off comes back after the time chosen, one dismissed never again (its reminder is switched off in its row).
    void remindersComeAtTheirTime_data()
    {
        QTest::addColumn<QString>("frente"); // what is in front when the second reminder comes due
        QTest::newRow("the calendar") << QString();
        QTest::newRow("another window") << QStringLiteral("janela");
        QTest::newRow("the event dialog") << QStringLiteral("dialogo");
    }
    void remindersComeAtTheirTime()
    {
        QFETCH(QString, frente);
        // At 10:00, 000001 (09:30) is 30 minutes overdue and 000002 (10:30, 15-minute reminder)
        // falls due at 10:15. 000003 has a lead time, but its OPCAO of 0 means it is never raised.
        inserir("000001", "Reunião de obreiros", "2025-03-12 09:30:00", "2025-03-12 10:30:00");
        inserir("000002", "Ensaio do coral", "2025-03-12 10:30:00", "2025-03-12 11:30:00");
        inserir("000003", "Visita sem lembrete", "2025-03-12 10:05:00", "2025-03-12 11:00:00");
        lembrete("000001", 15);
        lembrete("000002", 15);
        church->execute(QStringLiteral("UPDATE AGENDA SET OPCAO = 0, MINULEMBRET = 15 WHERE CDAGENDA = '000003'"));
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Agenda>();
        // Lets the reminder window appear. It must be non-modal, so the calendar stays usable
        // behind it.
        QCoreApplication::processEvents();
        auto *w = t->findChild<SchedulerReminderWindow *>();
        QVERIFY(w && w->isVisible() && !w->isModal());
        QCOMPARE(w->shownIds(), QStringList{QStringLiteral("000001")});
        QCOMPARE(w->windowTitle(), QStringLiteral("Lembrete"));
        QCOMPARE(w->Lst_Lembretes->item(0)->text(),
                 QStringLiteral("Reunião de obreiros\nInício: quarta-feira, 12/03/2025 às 09:30 (atrasado, começou há 30 minutos)"));

        // At 10:14, 000002 is one minute short of due, so the list is unchanged.
        Clock::advanceMsecs(14 * Minuto);
        QCOMPARE(w->shownIds(), QStringList{QStringLiteral("000001")});
        QWidget outra;
        if (frente == QLatin1String("janela"))
            showActive(&outra, QSize(300, 200));
        if (frente == QLatin1String("dialogo")) {
            // The last minute passes while the event dialog is executing. The reminder must still
            // be raised, and the cancelled dialog leaves no edit open.
            dialogs.onExec = [](QDialog *) {
                Clock::advanceMsecs(Minuto);
                return int(QDialog::Rejected);
            };
            QVERIFY(!t->Calendario->openEvent(QStringLiteral("000003")));
            QVERIFY(!t->mainDataset()->isEditing());
        } else {
            // Brings the clock to 10:15, exactly when 000002 falls due.
            Clock::advanceMsecs(Minuto);
        }
        QVERIFY(w->isVisible());
        // The title counts the reminders shown, and 000002 starts in 15 minutes (10:30 minus
        // 10:15).
        QCOMPARE(w->shownIds(), (QStringList{QStringLiteral("000001"), QStringLiteral("000002")}));
        QCOMPARE(w->windowTitle(), QStringLiteral("2 Lembretes"));
        QCOMPARE(w->Lst_Lembretes->item(1)->text(),
                 QStringLiteral("Ensaio do coral\nInício: quarta-feira, 12/03/2025 às 10:30 (começa em 15 minutos)"));
        if (frente == QLatin1String("janela")) {
            // When it comes due, the reminder window takes activation from the other window.
            QCoreApplication::processEvents();
            QCOMPARE(QApplication::activeWindow(), w);
        }

        // Put off for ten minutes.
        selecionar(w, 1);
        // Index 1 is the 10-minute delay. Postponing at 10:15 brings 000002 back at 10:25: it is
        // still hidden at 10:24 (569) and shown again at 10:25 (571).
        w->Cbx_Adiar->setCurrentIndex(1);
        QCOMPARE(w->Cbx_Adiar->currentText(), QStringLiteral("10 minutos"));
        QTest::mouseClick(w->Btn_Adiar, Qt::LeftButton);
        QCOMPARE(w->shownIds(), QStringList{QStringLiteral("000001")});
        Clock::advanceMsecs(9 * Minuto);
        QCOMPARE(w->shownIds(), QStringList{QStringLiteral("000001")});
        Clock::advanceMsecs(Minuto);
        QCOMPARE(w->shownIds(), (QStringList{QStringLiteral("000001"), QStringLiteral("000002")}));

        // Dismissed.
        selecionar(w, 0);
        // Dismissing row 0 (000001) switches its reminder off in the table. 000002 stays on, and
        // no edit is left open.
        QTest::mouseClick(w->Btn_Descartar, Qt::LeftButton);
        QCOMPARE(w->shownIds(), QStringList{QStringLiteral("000002")});
        QCOMPARE(opcao("000001"), 0);
        QCOMPARE(opcao("000002"), SchedulerCodes::ReminderOn);
        QVERIFY(!t->mainDataset()->isEditing());

        // Closing the window puts off what it shows, by the time chosen.
        w->close();
        QVERIFY(!w->isVisible());
        Clock::advanceMsecs(9 * Minuto);
        QVERIFY(!w->isVisible());
        Clock::advanceMsecs(Minuto);
        QVERIFY(w->isVisible());
        QCOMPARE(w->shownIds(), QStringList{QStringLiteral("000002")});
        // Closing the calendar also hides its reminder window.
        t->close();
        QVERIFY(!w->isVisible());

        // A calendar opened again raises only what was not dismissed; "Descartar Todos" ends them all.
        t = abrir<TFrm_Agenda>();
        QCoreApplication::processEvents();
        w = t->findChild<SchedulerReminderWindow *>();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->shownIds(), QStringList{QStringLiteral("000002")});
        QTest::mouseClick(w->Btn_DescartarTodos, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QCOMPARE(opcao("000002"), 0);
        Clock::advanceMsecs(Scheduler::ReminderCheckInterval);
        QVERIFY(!w->isVisible());
    }

    // A dismissal waits for an edit in progress to end before it changes the row; in read-only mode it changes none.
    void dismissedDuringAnEditOrReadOnly()
    {
        inserir("000001", "Reunião de obreiros", "2025-03-12 09:30:00", "2025-03-12 10:30:00");
        lembrete("000001", 15);
        ScriptedDialogs dialogs;
        {
            // Opened with access level 1, the read-only mode. The dismissal hides the window, but
            // after a check the row's OPCAO is still on.
            auto t = abrir<TFrm_Agenda>(1);
            QCoreApplication::processEvents();
            auto *w = t->findChild<SchedulerReminderWindow *>();
            QVERIFY(w && w->isVisible());
            QTest::mouseClick(w->Btn_Descartar, Qt::LeftButton);
            QVERIFY(!w->isVisible());
            Clock::advanceMsecs(Scheduler::ReminderCheckInterval);
            QVERIFY(!w->isVisible());
            QCOMPARE(opcao("000001"), SchedulerCodes::ReminderOn);
        }
        auto t = abrir<TFrm_Agenda>();
        QCoreApplication::processEvents();
        auto *w = t->findChild<SchedulerReminderWindow *>();
        QVERIFY(w && w->isVisible());
        // A dismissal during an edit is held back. The row keeps its reminder on and the edit
        // stays open until Gravar.
        t->button(QStringLiteral("Btn_Alterar"))->click();
        QVERIFY(t->Alterando());
        t->editor(0)->setCellText(QStringLiteral("Edr_LUGAR"), QStringLiteral("Salão"));
        QTest::mouseClick(w->Btn_Descartar, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        Clock::advanceMsecs(Scheduler::ReminderCheckInterval);
        QCOMPARE(opcao("000001"), SchedulerCodes::ReminderOn);
        QVERIFY(t->Alterando());
        // After saving and one check interval, the row holds both the edited LUGAR and OPCAO 0.
        // The current row stays on 000001, and no edit is left open.
        t->button(QStringLiteral("Btn_Gravar"))->click();
        Clock::advanceMsecs(Scheduler::ReminderCheckInterval);
        QCOMPARE(texto(QStringLiteral("SELECT OPCAO || '/' || LUGAR FROM AGENDA")), QStringLiteral("0/Salão"));
        QVERIFY(!w->isVisible());
        QCOMPARE(t->currentKey(), QStringLiteral("000001"));
        QVERIFY(!t->mainDataset()->isEditing());
    }

    void noRowMessagesAndDeleteQuestion()
    {
        ScriptedDialogs dialogs;
        {
            // On an empty calendar, Incluir and Exportar are not offered. Alterar, Apagar and
            // Ouvir each raise one message and start no edit.
            auto t = abrir<TFrm_Agenda>();
            QVERIFY(!t->button(QStringLiteral("Btn_Incluir")));
            QVERIFY(!t->button(QStringLiteral("Btn_Exportar")));
            t->button(QStringLiteral("Btn_Alterar"))->click();
            t->button(QStringLiteral("Btn_Apagar"))->click();
            t->button(QStringLiteral("Btn_Ouvir"))->click();
            QCOMPARE(dialogs.requests.size(), 3);
            QCOMPARE(dialogs.requests[0].text, QStringLiteral("Não há Agendamento selecionado para alteração !!!"));
            QCOMPARE(dialogs.requests[1].text, QStringLiteral("Não há Agendamento selecionado para apagar !!!"));
            QCOMPARE(dialogs.requests[2].text, QStringLiteral("Não há Agendamento selecionado para esta operação !!!"));
            QCOMPARE(dialogs.requests[2].icon, DialogLayer::Icon::Information);
            QVERIFY(!t->Alterando());
        }
        inserir("000001", "Reunião de obreiros", "2025-03-12 20:00:00", "2025-03-12 21:00:00");
        dialogs.requests.clear();
        auto t = abrir<TFrm_Agenda>();
        // No is answered first, so the question appears with the code and title and the row stays.
        // Yes then deletes it, and the scheduler drops it from the day.
        dialogs.answers = {DialogLayer::No};
        t->button(QStringLiteral("Btn_Apagar"))->click();
        QCOMPARE(dialogs.requests.last().text, QStringLiteral("Deseja realmente apagar o Agendamento selecionado ???\n000001 Reunião de obreiros"));
        QCOMPARE(church->scalar(QStringLiteral("SELECT COUNT(*) FROM AGENDA")).toInt(), 1);
        dialogs.answers = {DialogLayer::Yes};
        t->button(QStringLiteral("Btn_Apagar"))->click();
        QCOMPARE(church->scalar(QStringLiteral("SELECT COUNT(*) FROM AGENDA")).toInt(), 0);
        QVERIFY(t->Calendario->eventsOn(QDate(2025, 3, 12)).isEmpty());
    }

    void readAloudSpeaksTheAppointment()
    {
        inserir("000001", "Batismo", "2025-03-16 10:00:00", "2025-03-16 12:00:00");
        // The recording engine captures everything spoken, so the test can read the spoken text.
        RecordingSpeechEngine speech;
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Agenda>();
        t->button(QStringLiteral("Btn_Ouvir"))->click();
        const QString falado = speech.texts().join(' ');
        QVERIFY2(falado.contains(QStringLiteral("Agendamento")) && falado.contains(QStringLiteral("Batismo")), qPrintable(falado));
        QVERIFY(falado.contains(QStringLiteral("Templo")));
        QVERIFY(falado.contains(QStringLiteral("Estatus")) && falado.contains(QStringLiteral("Pendente")));
        // inserir leaves PRIORIDADE empty, so its label must not be spoken.
        QVERIFY(!falado.contains(QStringLiteral("Prioridade"))); // empty values are skipped
    }

    void readOnlyModeKeepsViewButtonsAndRefusesEvents()
    {
        inserir("000001", "Ceia", "2025-03-30 19:00:00", "2025-03-30 21:00:00");
        ScriptedDialogs dialogs;
        // In read-only mode only the five view buttons stay visible, in sorted name order.
        // newEvent and openEvent are refused, and the single title is unchanged.
        auto t = abrir<TFrm_Agenda>(1);
        QCOMPARE(botoesVisiveis(*t), (QStringList{"Btn_FechaEdicao", "Btn_Ouvir", "Btn_Sair", "Btn_VerGrade", "Btn_Visual"}));
        responderEvento(dialogs, QStringLiteral("Tentativa"));
        QVERIFY(!t->Calendario->newEvent(QDateTime(QDate(2025, 3, 20), QTime(9, 0))));
        QVERIFY(!t->Calendario->openEvent(QStringLiteral("000001")));
        QCOMPARE(texto(QStringLiteral("SELECT LIST(AGENDAMENTO) FROM AGENDA")), QStringLiteral("Ceia"));
    }

    void viewsAndGridToggle()
    {
        inserir("000001", "Conferência", "2025-05-14 19:00:00", "2025-05-14 22:00:00");
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Agenda>();
        // The screen opens on the day view, at the current row's date of 14 May.
        QCOMPARE(t->Calendario->view(), Scheduler::View::Day);
        QCOMPARE(t->Calendario->date(), QDate(2025, 5, 14)); // follows the current row

        // The week shown is the clock's (12 March falls in Sunday 9 to Saturday 15 March), not the
        // current row's, and it covers seven days.
        t->RdGr_VisualClick(1); // the days of this week
        QCOMPARE(t->Calendario->view(), Scheduler::View::WorkWeek);
        QCOMPARE(t->Calendario->selectionStart(), QDate(2025, 3, 9));
        QCOMPARE(t->Calendario->selectionEnd(), QDate(2025, 3, 15));
        QCOMPARE(t->Calendario->shownDays().size(), 7);

        t->RdGr_VisualClick(0);
        t->Calendario->goToDate(QDate(2025, 6, 18));
        // Month view keeps 18 June as both the date and the whole selection, and shows every day
        // from 1 to 30 June.
        t->RdGr_VisualClick(3); // the month of the first selected day, that day alone selected
        QCOMPARE(t->Calendario->view(), Scheduler::View::Month);
        QCOMPARE(t->Calendario->date(), QDate(2025, 6, 18));
        QCOMPARE(t->Calendario->selectionStart(), QDate(2025, 6, 18));
        QCOMPARE(t->Calendario->selectionEnd(), QDate(2025, 6, 18));
        QVERIFY(t->Calendario->shownDays().contains(QDate(2025, 6, 1)));
        QVERIFY(t->Calendario->shownDays().contains(QDate(2025, 6, 30)));
        QCOMPARE(t->RdGr_Visual->checkedId(), 3);
        // Weekday names head the columns, from Sunday, as the first shown week runs.
        QStringList semana;
        for (int i = 0; i < 7; ++i) {
            auto *l = t->Calendario->findChild<QLabel *>(QStringLiteral("Lbl_DiaSemana%1").arg(i));
            QVERIFY(l);
            semana << l->text();
        }
        QCOMPARE(semana, (QStringList{"domingo", "segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                      "sexta-feira", "sábado"}));
        // Qt numbers Sunday as 7, so the first day shown in the month is a Sunday.
        QCOMPARE(t->Calendario->shownDays().first().dayOfWeek(), 7);

        // Hiding the grid shrinks the list to 48. The button bar must still work, as the Alterar
        // click proves, and showing the grid again at 740 restores 250.
        t->Btn_VerGradeClick();
        QVERIFY(!t->grid()->isVisible());
        QCOMPARE(t->listHeight(), 48);
        QVERIFY(t->buttonBar()->isVisible());
        t->button(QStringLiteral("Btn_Alterar"))->click(); // the bar still works
        QVERIFY(t->Alterando());
        t->button(QStringLiteral("Btn_Cancelar"))->click();
        t->Btn_VerGradeClick();
        QVERIFY(t->grid()->isVisible());
        QCOMPARE(t->listHeight(), 250);
    }

    void gridKeysDoNothing()
    {
        inserir("000001", "Ensaio", "2025-03-01 19:00:00", "2025-03-01 21:00:00");
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Agenda>();
        QTableView *view = t->grid()->view();
        view->setFocus();
        // Nine key and modifier combinations, then Alt+F4. None may close the screen, start an
        // edit, ask a question or delete the row.
        for (auto mods : {Qt::NoModifier, Qt::ControlModifier, Qt::ShiftModifier})
            for (int key : {Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Escape})
                QTest::keyClick(view, Qt::Key(key), mods);
        QTest::keyClick(view, Qt::Key_F4, Qt::AltModifier);
        QVERIFY(t->isVisible());
        QVERIFY(!t->mainDataset()->isEditing());
        QVERIFY(dialogs.requests.isEmpty());
        QCOMPARE(church->scalar(QStringLiteral("SELECT COUNT(*) FROM AGENDA")).toInt(), 1);
    }

    void printFollowsTheListFilter()
    {
        ScriptedDialogs dialogs;
        int shown = 0;
        QStringList texts;
        // Counts the report previews and gathers their texts. Every dialog is rejected so that
        // nothing stays open.
        dialogs.onExec = [&](QDialog *d) {
            if (auto *r = qobject_cast<TFrm_Relatorios *>(d)) {
                ++shown;
                texts += allTexts(r->Visao->document());
            }
            return int(QDialog::Rejected);
        };
        {
            auto t = abrir<TFrm_Agenda>();
            // With no rows, Imprimir opens no preview and shows no message.
            t->button(QStringLiteral("Btn_Imprimir"))->click();
            QCOMPARE(shown, 0);
            QVERIFY(dialogs.requests.isEmpty());
        }
        inserir("000001", "Ensaio do coral", "2025-03-01 19:00:00", "2025-03-01 21:00:00");
        inserir("000002", "Culto jovem", "2025-03-08 19:00:00", "2025-03-08 21:00:00", "Concluido");
        auto t = abrir<TFrm_Agenda>();
        // Filtering column 1 to one title must limit the report to that row. The test checks the
        // date, status and single-page footer.
        t->grid()->setColumnFilter(1, QStringLiteral("Culto jovem"));
        t->button(QStringLiteral("Btn_Imprimir"))->click();
        QCOMPARE(shown, 1);
        QCOMPARE(texts.first(), QStringLiteral("Relatório de Agendamentos Sintético"));
        QVERIFY(texts.contains(QStringLiteral("Culto jovem")));
        QVERIFY(!texts.contains(QStringLiteral("Ensaio do coral")));
        QVERIFY2(texts.contains(QStringLiteral("08/mar/2025 19:00"), Qt::CaseInsensitive), qPrintable(texts.join('|')));
        QVERIFY(texts.contains(QStringLiteral("Concluido")));
        QCOMPARE(texts.last(), QStringLiteral("1 de 1"));
    }
};

QTEST_MAIN(TestAgenda)
#include "TestAgenda.moc"
