#pragma once
// The money-tab module of the event screens and of the service screen: the income tab and the expense tab,
// each a single-row sub-record editor built from the screen's MoneySection. Saving the income computes its
// total and note and syncs the event's rows of the four registers in the same transaction as the record;
// saving the expense computes its totals and note; "Cts. Pagar" turns the stored expense into the event's one
// payable title and opens accounts payable on it. The writes of one event's money are serialised by a lock
// on the event, so two PCs never both insert the event's register rows or its title.
#include "core/MoneySection.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class Connection;
class Dataset;
class ImageList;
class QPushButton;
class RecordScreen;
class SubRecordEditor;
class TEscolhaBanco;

class MoneyTabs : public QObject
{
    Q_OBJECT
public:
    // The tables, link and record check of `section` must be filled; the tabs are added by addIncomeTab and
    // addExpenseTab at their places among the screen's tabs.
    MoneyTabs(RecordScreen *screen, MoneySection section, Dataset *income, Dataset *expense, const ImageList *images);
    ~MoneyTabs() override;

    const MoneySection &section() const { return m_section; }
    // The tab's name and caption from the section, or these when given.
    SubRecordEditor *addIncomeTab(const QString &tabName = {}, const QString &caption = {});
    SubRecordEditor *addExpenseTab(const QString &tabName = {}, const QString &caption = {});
    SubRecordEditor *income() const { return m_income; }
    SubRecordEditor *expense() const { return m_expense; }
    TEscolhaBanco *incomeBanks() const { return m_incomeBanks.get(); }
    TEscolhaBanco *expenseBanks() const { return m_expenseBanks.get(); }
    QPushButton *titleButton() const { return m_titleButton; }

    // "Cts. Pagar".
    void Btn_GeraTitPagarClick();

    // What the sync and the title read of the current event.
    struct Event
    {
        QString code;
        std::function<QVariant(const QString &column)> value;
    };

    // The sum of the row's amounts (an empty one counts as zero), exact to four places.
    static Decimal sum(const Dataset &ds, const QStringList &fields);
    // Before each post of the income record: VL_TOTAL and the note "Valor Total: " in words.
    static void GravarLucro(const MoneySection &s, Dataset &ds);
    // Before each post of the expense record: VL_NEGATIVOS, VL_POSITIVOS, VL_PAGAR and their note.
    static void GravarDespesa(const MoneySection &s, Dataset &ds);
    // The event's rows of the four registers from the stored income record: updated when they exist,
    // inserted otherwise. Runs in the caller's transaction, after lockEvent.
    static void UpdateLucros(const MoneySection &s, Connection &c, const Dataset &income, const Event &e);
    // The code of the event's title in CTSPAG, empty when it has none.
    static QString existingTitle(const MoneySection &s, Connection &c, const QString &eventCode);
    // The event's payable title from its stored expense record, in one transaction: the new title's code, or
    // an empty text (nothing written) when the event has a title already.
    static QString GerarTituloPag(const MoneySection &s, Connection &c, const Dataset &expense, const Event &e);
    // Holds the event against another PC writing its money until the caller's transaction ends.
    static void lockEvent(Connection &c, const QString &eventTable, const QString &eventCode);

    // Accounts payable opened on a title, modally, through the shared opener: the user's level on "404"
    // (2 refused, 1 read-only), never above the calling screen's.
    static void openPayable(RecordScreen *owner, const QString &titleCode);

private:
    bool eventCheck();
    Event currentEvent() const;
    void beforeIncomePost(Dataset &ds);
    void beforeExpensePost(Dataset &ds);
    QList<RecordEditorPage> editorPages(const QList<MoneyEditorPage> &pages, TEscolhaBanco *banks, Dataset *ds);

    QPointer<RecordScreen> m_screen;
    MoneySection m_section;
    // The screen's data object frees these before its child objects go.
    QPointer<Dataset> m_incomeDs;
    QPointer<Dataset> m_expenseDs;
    const ImageList *m_images = nullptr;
    std::unique_ptr<TEscolhaBanco> m_incomeBanks, m_expenseBanks;
    SubRecordEditor *m_income = nullptr;
    SubRecordEditor *m_expense = nullptr;
    QPushButton *m_titleButton = nullptr;
};
