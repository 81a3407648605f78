#pragma once
// The scheduler control: the rows of a Dataset shown as appointments in a day, work-week, week, month or
// agenda layout, with a modal event dialog over the mapped columns. New events and edits go through the
// dataset (append or edit, the dialog, then post or cancel), so its hooks fill keys and derived columns.
// While it shows, the events whose reminder is on are reminded at their time (on the program's clock).
#include "platform/db/Dataset.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <QPair>
#include <QPointer>
#include <QWidget>
#include <functional>

class ClockTimer;
class ImageList;
class SchedulerReminderWindow;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QVBoxLayout;

// The columns the scheduler reads and writes; an empty name is not mapped.
struct SchedulerFields
{
    QString id, caption, message, start, finish, type, label, location, options, reminder, state;
    QString image; // picture index (into the scheduler's images) drawn on the event
};

// How the scheduler encodes its own columns.
namespace SchedulerCodes {
constexpr int AllDay = 0x1;     // options: an all-day event
constexpr int ReminderOn = 0x2; // options: remind before the start
// show-time-as states and label colours, by their index
QStringList states();
QStringList labels();
} // namespace SchedulerCodes

// The modal event dialog, named after its editors so that a caller can fill it.
class SchedulerEventDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SchedulerEventDialog(QWidget *parent = nullptr);

    QLineEdit *Edt_Assunto, *Edt_Local;
    QDateTimeEdit *Dte_Inicio, *Dte_Fim;
    QCheckBox *Chk_DiaInteiro, *Chk_Lembrete;
    QComboBox *Cbx_Rotulo, *Cbx_MostrarComo;
    QSpinBox *Spn_Lembrete;
    QPlainTextEdit *Mmo_Mensagem;

    void setReadOnly(bool on);
    void accept() override; // refuses an end before the start
};

class Scheduler : public QWidget
{
    Q_OBJECT
public:
    enum class View { Day, WorkWeek, Week, Month, Agenda };

    explicit Scheduler(QWidget *parent = nullptr);
    ~Scheduler() override;

    void setDataset(Dataset *dataset, const SchedulerFields &fields);
    Dataset *dataset() const { return m_ds; }
    void setImages(const ImageList *images);
    // No new events and a dialog that only shows (read-only mode).
    void setReadOnly(bool on) { m_readOnly = on; }
    bool isReadOnly() const { return m_readOnly; }

    void setView(View view);
    View view() const { return m_view; }
    void goToDate(const QDate &date);
    QDate date() const { return m_date; }
    // The selected days, first to last; a view shows the range that holds its date.
    void selectDays(const QDate &first, const QDate &last);
    QDate selectionStart() const { return m_selFirst; }
    QDate selectionEnd() const { return m_selLast; }
    QList<QDate> shownDays() const;
    static QDate weekStart(const QDate &day); // Sunday

    // The ids of the events on a day, by start; what an event draws.
    QStringList eventsOn(const QDate &day) const;
    QString eventText(const QString &id) const;
    int eventImage(const QString &id) const; // -1: no picture
    QString selectedEvent() const { return m_selected; }
    // As a click on the event: selects it and tells the listeners.
    void selectEvent(const QString &id);

    // A new event starting then (the dialog; OK posts the row, cancel drops it). False when nothing was written.
    bool newEvent(const QDateTime &start);
    // The dialog over an existing event; false when nothing was written.
    bool openEvent(const QString &id);

    // How often, in ms of the program's clock, a showing scheduler looks for reminders that came due.
    static constexpr int ReminderCheckInterval = 10000;
    // The reminders window; null until a reminder first comes due.
    SchedulerReminderWindow *reminderWindow() const;
    // Reminders dismissed are not raised again: the event's reminder is switched off in its row (kept in memory
    // alone in read-only mode). Reminders put off come again after the minutes given.
    void dismissReminders(const QStringList &ids);
    void postponeReminders(const QStringList &ids, int minutes);

Q_SIGNALS:
    void selectionChanged(const QString &id);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void checkReminders();
    QDateTime reminderTime(int row) const; // invalid when the event has no reminder on
    void writeDismissals();
    void scheduleRebuild();
    void afterClick(std::function<void()> action);
    void rebuild();
    QWidget *dayCell(const QDate &day, bool inMonth);
    QWidget *agendaList();
    int rowOf(const QString &id) const;
    QVariant at(int row, const QString &field) const;
    bool runDialog(bool inserting);
    void fillDialog(SchedulerEventDialog &dlg) const;
    void storeDialog(const SchedulerEventDialog &dlg);
    QString title() const;

    QPointer<Dataset> m_ds;
    SchedulerFields m_f;
    const ImageList *m_images = nullptr;
    View m_view = View::Day;
    QDate m_date, m_selFirst, m_selLast;
    QString m_selected;
    bool m_readOnly = false;
    bool m_pending = false;
    QLabel *m_title;
    QVBoxLayout *m_body;
    QPointer<QWidget> m_content;

    ClockTimer *m_reminderTimer;
    QPointer<SchedulerReminderWindow> m_reminders;
    QHash<QString, QDateTime> m_dismissed;                    // event -> the reminder time dismissed
    QHash<QString, QPair<QDateTime, QDateTime>> m_postponed; // event -> (reminder time, put off until)
    QStringList m_unwritten;                                 // dismissed, their rows not yet changed
};
