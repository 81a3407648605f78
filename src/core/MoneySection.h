#pragma once
// The description of the money tabs of an event screen or of the service screen: the income record (one row
// per event) with its total, its amount-in-words note and its sync into the tithe, offering, fund-raising and
// donation registers, and the expense record (one row per event) with its totals, its note and its payable
// title in CTSPAG. The money-tab module (finance/MoneyTabs) builds the tabs from it; every kind of event and
// the service differ only in this data.
#include "core/RecordScreen.h"
#include "platform/db/Decimal.h"

#include <QString>
#include <QStringList>
#include <functional>

// Where a value written into a register row or into a payable title comes from.
enum class MoneySource {
    Record,    // the income or expense record's column `from` (the written column's name when empty)
    Event,     // the current event row's column `from` (IDENTIFICACAO, ENCONTRO)
    Text,      // the fixed text `from` ("Dinheiro"; an empty text for EMISSOR)
    Reference, // the text `from` followed by the event's code ("Dizimo Referente a Retiro: ")
    EventCode, // the event's code (the link column)
    NewKey,    // the new key of the row inserted
    Today,     // today's date
    Joined,    // the record's columns listed in `from`, comma-separated, joined without separator
};

// How an empty value is written: a text as it is, an amount as 0, a date as NULL.
enum class MoneyType { Text, Amount, Date };

struct MoneyColumn
{
    QString column; // of the register or of CTSPAG
    MoneySource source = MoneySource::Record;
    QString from;
    MoneyType type = MoneyType::Text;
    bool onInsert = true; // written by the insert of a new row
    bool onUpdate = true; // written by the update of an existing row (the sync; a title is never updated)
};

// One register of the income sync: the event's row is updated when it exists, inserted otherwise.
struct IncomeRegister
{
    QString table; // DIZIMO
    QString key;   // CDDIZIMO, the new row's code from fCodDefault
    QList<MoneyColumn> columns; // besides the key and the link column, which the module writes
};

// The names of one money tab's widgets (the retreat's income tab: suffix "Lucro", Pnl_EdcLucro,
// LBL_STSLucro; the service's: "OfeDiz", Pnl_EdcOferDiz, LBL_STSOfeDiz).
struct MoneyTabNames
{
    QString suffix;   // Btn_Alt + suffix, Btn_Grv + suffix, Btn_Canc + suffix, Btn_Ouv + suffix, Btn_FchEdc + suffix
    QString tabName;  // Tab_Lucros; the tab's page in the screen's page control
    QString caption;  // "Lucro / Ofertas / Dizimos"
    QString gridName; // LUCRO: GRD_LUCRO, GRV_LUCRO
    QString panel;    // Pnl_EdcLucro
    QString status;   // LBL_STSLucro
    QString pages;    // Pgc_EdcLucro
    // The buttons whose names do not follow the suffix; the suffix's when empty.
    QString changeButton, saveButton, cancelButton, readAloudButton, closeButton;
};

struct MoneyEditorPage
{
    QString caption; // "Lucro", "Despesa", "Valores"
    QString name;    // VGR_LUCRO
    int headerWidth = 140;
    QList<EditorItem> items; // the category rows and the editor rows under them
    QString pageName; // the tab page holding the editor, where the screen names it (Tab_EdcDespe)
};

struct MoneySection
{
    // Tables: the income and expense records, the column linking them to the event (the event's key), and
    // the event's link column in the four registers and in CTSPAG. The event frame takes the tables from the
    // kind when they are left empty here.
    QString eventTable, eventKey;     // RETIRO, CDRETIRO; CULTOS, CDCULTO
    QString incomeTable, incomeKey;   // LUCRORETIRO, CDLUCRORETIRO
    QString expenseTable, expenseKey; // DESPRETIRO, CDDESPRETIRO
    QString link;                     // CDRETIRO in the income and expense records
    QString financeLink;              // CDRETIRO in DIZIMO, OFERTA, ARRECADACAO, DOACAO and CTSPAG
    // "Não há Retiro cadastrado para esta operação !!!": Alterar, Ouvir Dados and Cts. Pagar without an event.
    QString recordCheck;

    // The income tab; a kind without one leaves hasIncome false.
    bool hasIncome = true;
    MoneyTabNames incomeNames;
    QString incomeNounOpen;  // written after the state word when the panel opens: "Lucro"
    QString incomeNounState; // written by a state change; incomeNounOpen when empty ("Lucro / Oferta / Dízimo")
    QList<ListColumn> incomeColumns;
    MoneyEditorPage incomePage;
    QStringList incomeSummed;                  // the amounts VL_TOTAL adds (VL_PREVENT never)
    QString incomeTotal = QStringLiteral("VL_TOTAL");
    QString incomeNotes = QStringLiteral("OBS_GERAIS"); // receives the note on each save
    QString incomeDate = QStringLiteral("DT_ENTRADA");  // today in a new row
    QStringList incomeReadAloudFields, incomeReadAloudCaptions;
    QList<IncomeRegister> registers; // the sync, in its order: DIZIMO, OFERTA, ARRECADACAO, DOACAO

    // The expense tab; a kind without one leaves hasExpense false.
    bool hasExpense = true;
    MoneyTabNames expenseNames;
    QString expenseNoun = QStringLiteral("Despesa");
    QList<ListColumn> expenseColumns;
    QList<MoneyEditorPage> expensePages; // "Despesa" and "Valores"
    // VL_NEGATIVOS = the sum of negatives, VL_POSITIVOS = the sum of positives, VL_PAGAR = their difference
    // (below zero when the reductions exceed the costs: saved all the same).
    QStringList negatives, positives;
    QString expenseNotes = QStringLiteral("OBS_GERAL");
    QString expenseDate = QStringLiteral("DT_GERACAO"); // today in a new row
    // Fixed values of a new expense row ("Aberto", "Dinheiro", "Não"), then the user's non-blank defaults.
    QList<std::pair<QString, QString>> expenseFixed;
    QStringList expenseDefaults; // PARCELADO, HOUVE_PATROC, HOUVE_DOAC, HOUVE_ARRECA of the defaults row
    QStringList expenseReadAloudFields, expenseReadAloudCaptions;

    // The payable title: one CTSPAG row per event, whatever its status.
    bool hasTitle = true;
    QList<MoneyColumn> title; // CDCONTA (NewKey) and the link column (EventCode) included
    QString titleButton = QStringLiteral("Btn_GeraTitPagar");
    QString msgNoExpense = QStringLiteral("Sem Despesa para Gerar Titulo a Pagar !!!");
    QString msgTitleExists = QStringLiteral("Já existe um Titulo em Contas a Pagar para essa Despesa !!!");
    bool titleExistsNamesCode = false; // the encounters add CR, "Titulo de Código: " and the existing code
    QString titleAsk = QStringLiteral("Deseja realmente Incluir essa Despesa em Contas a Pagar ???");
    bool titleDoneNamesCode = true; // CR, "Titulo de Código: " and the new code after the success text
    QString titleOpenAsk = QStringLiteral("Deseja Abrir Contas a Pagar para Alterar ?");

    // The standard maps, for the kinds to start from and change.
    // The retreat's register map: identification from the event's `identification`, the inserted OBS_GERAL
    // "Dizimo Referente " + `referring` + code ("a Retiro: ", "ao Culto: ").
    static QList<IncomeRegister> standardRegisters(const QString &referring,
                                                   const QString &identification = QStringLiteral("IDENTIFICACAO"));
    // The retreat's title map over the expense record, with the link column.
    static QList<MoneyColumn> standardTitle(const QString &financeLink);
    // The income columns, editor rows and summed amounts: with `otherAmounts` the kind keeps VL_OUTROS out of
    // the total beside an entrance VL_ENTRADA (the retreat); without, VL_ENTRADA is "Outros Valores" and counts.
    void standardIncome(bool otherAmounts);
    // The expense list, its two editors, the formula, the fixed values and defaults of a new row.
    void standardExpense();
    // The expense tab's widget names shared by the services and the events ("Despe", "DESPESA", Pnl_EdcDespe...).
    void standardExpenseNames();
};

namespace MoneyLists {
const FixedList &Status();   // payable statuses, pictures 31 to 39
const FixedList &TpPgto();   // payment types, pictures 23 to 30
const FixedList &LogicoSN(); // "Sim", "Não", pictures 21 and 22
} // namespace MoneyLists
