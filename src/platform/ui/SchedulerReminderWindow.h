#pragma once
// The scheduler's reminders window: the events whose reminder time has come, each dismissed (not reminded again)
// or put off for a chosen time. It is no modal window: the calendar stays usable behind it. Closing it puts
// every reminder it shows off for the chosen time.
#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QStringList>

class QComboBox;
class QListWidget;
class QPushButton;

class SchedulerReminderWindow : public QDialog
{
    Q_OBJECT
public:
    struct Reminder
    {
        QString id, caption;
        QDateTime start;
    };

    explicit SchedulerReminderWindow(QWidget *parent = nullptr);

    // Shows these reminders, keeping the selection; brought to the front when one of them was not shown before.
    void setReminders(const QList<Reminder> &reminders, const QDateTime &now);
    QStringList shownIds() const;
    QStringList selectedIds() const;
    // The put-off times offered, in minutes, in the order of Cbx_Adiar.
    static QList<int> postponeChoices();

    QListWidget *Lst_Lembretes;
    QPushButton *Btn_DescartarTodos, *Btn_Descartar, *Btn_Adiar;
    QComboBox *Cbx_Adiar;

    void reject() override;

Q_SIGNALS:
    void dismissed(const QStringList &ids);
    void postponed(const QStringList &ids, int minutes);

private:
    int postponeMinutes() const;
};
