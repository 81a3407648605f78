/*
 * Builds the description of the service's money tabs that the shared money module reads: tables,
 * keys, widget names, messages and pages. SecaoDinheiroCulto builds it once and hands out the same
 * instance.
 */
#include "services/DinheiroCulto.h"

namespace {

// The standard helpers fill the income, register and expense parts. The fields set by hand
// afterwards override what they filled, so the order of the calls matters.
MoneySection montaDinheiro()
{
    MoneySection m;
    m.eventTable = QStringLiteral("CULTOS");
    m.eventKey = QStringLiteral("CDCULTO");
    m.incomeTable = QStringLiteral("LUCROCULTO");
    m.incomeKey = QStringLiteral("CDLUCROCULTO");
    m.expenseTable = QStringLiteral("DESPCULTO");
    m.expenseKey = QStringLiteral("CDDESPCULTO");
    m.link = QStringLiteral("CDCULTO");
    m.financeLink = QStringLiteral("CDCULTO");
    m.recordCheck = QStringLiteral("Não há Culto cadastrado para esta operação !!!");

    m.incomeNames.suffix = QStringLiteral("OfeDiz");
    m.incomeNames.tabName = QStringLiteral("Tab_OferDiz");
    m.incomeNames.caption = QStringLiteral("Lucro / Ofertas / Dizimos");
    m.incomeNames.gridName = QStringLiteral("LUCRO");
    m.incomeNames.panel = QStringLiteral("Pnl_EdcOferDiz");
    m.incomeNames.status = QStringLiteral("LBL_STSOfeDiz");
    m.incomeNames.pages = QStringLiteral("Pgc_EdcOferDiz");
    // The double click writes the noun without its accent, the state change with it.
    m.incomeNounOpen = QStringLiteral("Lucro / Oferta / Dizimo");
    m.incomeNounState = QStringLiteral("Lucro / Oferta / Dízimo");
    // "Outros Valores" is VL_ENTRADA here, and it counts.
    m.standardIncome(false);
    // The register texts get the suffix "ao Culto: ".
    m.registers = MoneySection::standardRegisters(QStringLiteral("ao Culto: "));

    // The expense names are set to their defaults first, and then the tab name and caption are
    // overridden.
    m.standardExpenseNames();
    m.expenseNames.tabName = QStringLiteral("Tab_Despesa");
    m.expenseNames.caption = QStringLiteral("Despesa");
    m.standardExpense();
    // Only the first expense page is searched, and its general-observation editor row is renamed.
    // Rows with other names are not touched.
    for (EditorItem &i : m.expensePages[0].items)
        if (i.row.name == QLatin1String("Edr_OBS_GERAL_DESP"))
            i.row.name = QStringLiteral("Edr_OBS_GERAL");
    m.title = MoneySection::standardTitle(m.financeLink);
    return m;
}

} // namespace

// A function-local static, built on the first call; later calls return the same object.
const MoneySection &SecaoDinheiroCulto()
{
    static const MoneySection m = montaDinheiro();
    return m;
}
