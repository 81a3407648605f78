/*
 * Describes the standard money tabs as data. Three picture lists are each built once, on first
 * use, and shared after that. Small helpers turn UTF-8 literals into MoneyColumn, EditorItem and
 * ListColumn values. The static standardRegisters and standardTitle return fresh lists for a kind
 * to keep or change. standardIncome, standardExpenseNames and standardExpense instead assign
 * fields of the section they are called on, replacing the lists they build. The texts "Aberto",
 * "Dinheiro" and "Não" written as fixed values must match entries of these picture lists for the
 * image combos to show them.
 */
#include "core/MoneySection.h"
#include "core/SharedLists.h"

namespace MoneyLists {
// Function-local static, so it is built on the first call and the same list is returned
// afterwards. Per the header, the nine statuses take pictures 31 to 39, counting up from the 31
// passed here.
const FixedList &Status()
{
    static const FixedList l = SharedLists::comImagens(
        {"Aberto", "Pago", "Cancelado", "Estornado", "Bloqueado", "Negociado", "Adiado", "Liberado", "Retido"}, 31);
    return l;
}
// Eight payment types on pictures 23 to 30. "Dinheiro" here is the text the register map and the
// expense's fixed values write into TP_PGTO.
const FixedList &TpPgto()
{
    static const FixedList l = SharedLists::comImagens(
        {"Dinheiro", "Cartão Credito", "Cartão Débito", "Boleto", "Deposito em Conta", "Transferência", "Cheque", "Outro"}, 23);
    return l;
}
// Reuses the shared Sim/Não texts with pictures starting at 21.
const FixedList &LogicoSN()
{
    static const FixedList l = SharedLists::comImagens(SharedLists::LogicoSN, 21);
    return l;
}
} // namespace MoneyLists

namespace {

// The literals in this file hold UTF-8 bytes for accented captions such as "Dízimo", so every one
// goes through fromUtf8.
QString u(const char *s) { return QString::fromUtf8(s); }

// A column copied from the record. With no `from`, the record column of the same name is read:
// de("BANCO") copies BANCO into BANCO, while de("IDENTTITULO", "IDENTDESP") copies IDENTDESP into
// IDENTTITULO.
MoneyColumn de(const char *column, const char *from = nullptr, MoneyType type = MoneyType::Text)
{
    MoneyColumn c;
    c.column = u(column);
    c.from = from ? u(from) : c.column;
    c.type = type;
    return c;
}
// Amount type, so an empty value is written as 0.
MoneyColumn valor(const char *column, const char *from = nullptr) { return de(column, from, MoneyType::Amount); }
// Date type, so an empty value is written as NULL.
MoneyColumn data(const char *column, const char *from = nullptr) { return de(column, from, MoneyType::Date); }
// For the non-Record sources. Unlike de, `from` is kept as given, even when empty, and is not
// defaulted to the column name.
MoneyColumn fixo(const char *column, MoneySource source, const QString &from = {}, MoneyType type = MoneyType::Text)
{
    MoneyColumn c;
    c.column = u(column);
    c.source = source;
    c.from = from;
    c.type = type;
    return c;
}
// Keeps the column in the insert but clears onUpdate, so re-syncing an existing register row
// leaves the value first written untouched.
MoneyColumn soNaInclusao(MoneyColumn c)
{
    c.onUpdate = false;
    return c;
}

// Takes the field before the caption, but EditorRow receives the caption first; the swap happens
// here.
EditorItem linha(const char *field, const char *caption, EditorKind kind = EditorKind::Text, FixedList list = {})
{
    return EditorItem(EditorRow(u(caption), u(field), kind, std::move(list)));
}
// readOnly marks the computed amounts, VL_TOTAL, VL_NEGATIVOS, VL_POSITIVOS and VL_PAGAR.
EditorItem moeda(const char *field, const char *caption, bool readOnly = false)
{
    EditorItem i = linha(field, caption, EditorKind::Currency);
    i.row.readOnly = readOnly;
    return i;
}
// Sets hintFromValue; `name`, when given, replaces the row's name.
EditorItem memo(const char *field, const char *caption, const char *name = nullptr)
{
    EditorItem i = linha(field, caption, EditorKind::Memo);
    i.row.hintFromValue = true;
    if (name)
        i.row.name = u(name);
    return i;
}
// Gives a row a fixed widget name. BANCO and CONTA_COR appear on both the income and the expense
// tabs, and get Edr_…LUC and Edr_…DESP names to tell them apart.
EditorItem nomeada(EditorItem i, const char *name)
{
    i.row.name = u(name);
    return i;
}
// A Sim/Não image combo over MoneyLists::LogicoSN.
EditorItem sn(const char *field, const char *caption) { return linha(field, caption, EditorKind::ImageCombo, MoneyLists::LogicoSN()); }

// Width 160 unless given; the expense list passes 180.
ListColumn moedaCol(const char *caption, const char *field, int width = 160)
{
    return ListColumn(u(caption), u(field), ValueType::Currency, width, ColumnEditor::Currency);
}

} // namespace

// Builds one IncomeRegister per row of rs, in the sync order DIZIMO, OFERTA, ARRECADACAO, DOACAO.
QList<IncomeRegister> MoneySection::standardRegisters(const QString &referring, const QString &identification)
{
    struct R
    {
        // people is the register's column and peopleFrom the record's column. They differ only for
        // ARRECADACAO, where PES_ARRECADA is filled from the record's PES_ARRECA. Notes come from
        // the record's DESC_VL… columns.
        const char *table, *key, *ident, *amount, *people, *peopleFrom, *notes, *notesFrom, *phrase;
    };
    static const R rs[] = {
        {"DIZIMO", "CDDIZIMO", "IDENTDIZIMO", "VL_DIZIMO", "PES_DIZIMO", "PES_DIZIMO", "OBS_DIZIMO", "DESC_VLDIZIMO", "Dizimo Referente "},
        {"OFERTA", "CDOFERTA", "IDENTOFERTA", "VL_OFERTA", "PES_OFERTA", "PES_OFERTA", "OBS_OFERTA", "DESC_VLOFERTA", "Oferta Referente "},
        {"ARRECADACAO", "CDARRECADA", "IDENTARRECADA", "VL_ARRECADA", "PES_ARRECADA", "PES_ARRECA", "OBS_ARRECADA",
         "DESC_VLARRECADA", "Arrecadação Referente "},
        {"DOACAO", "CDDOACAO", "IDENTDOACAO", "VL_DOACAO", "PES_DOACAO", "PES_DOACAO", "OBS_DOACAO", "DESC_VLDOACAO", "Doação Referente "},
    };
    QList<IncomeRegister> out;
    for (const R &r : rs) {
        IncomeRegister g;
        g.table = u(r.table);
        g.key = u(r.key);
        // Traced with referring "a Retiro: ": OBS_GERAL gets "Dizimo Referente a Retiro: "
        // followed by the event's code, on insert only. The ident column reads the event's
        // `identification` column, IDENTIFICACAO by default. DT_ULTMOV is today's date on both
        // insert and update. CDIGREJA, TP_PGTO ("Dinheiro") and OBS_GERAL are written only when
        // the row is created.
        g.columns = {soNaInclusao(de("CDIGREJA")),
                     fixo(r.ident, MoneySource::Event, identification),
                     data("DT_ENTRADA"),
                     data("DT_DEPOSITO"),
                     data("DT_CAIXA"),
                     valor(r.amount),
                     de(r.people, r.peopleFrom),
                     de(r.notes, r.notesFrom),
                     soNaInclusao(fixo("TP_PGTO", MoneySource::Text, QStringLiteral("Dinheiro"))),
                     fixo("DT_ULTMOV", MoneySource::Today, {}, MoneyType::Date),
                     soNaInclusao(fixo("OBS_GERAL", MoneySource::Reference, u(r.phrase) + referring)),
                     de("BANCO"),
                     de("CONTA_COR")};
        out.append(g);
    }
    return out;
}

// The columns are listed in the order they are written. The key (NewKey) and the link column
// (EventCode) are included here, unlike the register maps.
QList<MoneyColumn> MoneySection::standardTitle(const QString &financeLink)
{
    QList<MoneyColumn> t;
    t << fixo("CDCONTA", MoneySource::NewKey);
    // fixo takes a C string for the column, so an empty name is passed and then replaced by
    // financeLink, which arrives as a QString.
    MoneyColumn link = fixo("", MoneySource::EventCode);
    link.column = financeLink;
    t << link << de("CDIGREJA") << de("IDENTTITULO", "IDENTDESP") << de("STS_TITULO", "STS_DESP");
    // Written as empty text, since the expense record has no such columns.
    for (const char *c : {"EMISSOR", "CONTRATO", "CODBARRA", "NFFATURA"})
        t << fixo(c, MoneySource::Text, QString());
    for (const char *c : {"VL_ORIGINAL", "VALOR_PAGO", "VL_DESCONTO", "VL_ABATIMENTO", "VL_JUROS"})
        t << valor(c);
    for (const char *c : {"MOTIVO_DESCONTO", "MOTIVO_ABATIMENTO", "MOTIVO_JUROS", "MOTIVO_CANCELAMENTO", "TP_PGTO"})
        t << de(c);
    for (const char *c : {"DT_GERACAO", "DT_VENC", "DT_PAGTO", "DT_CAIXA", "DT_DEPOSITO", "DT_BAIXA"})
        t << data(c);
    t << de("OBS_PGTO") << data("DT_PREVBAIXA") << de("PARCELADO") << de("BANCO") << de("CONTA_COR") << valor("VL_PAGAR")
      << de("NUMCHEQUE") << de("HOUVE_PATROC") << valor("VLR_PATROC") << de("OBS_PATROC") << de("HOUVE_DOAC")
      << valor("VLR_DOAC") << de("OBS_DOACAO") << de("QUITADO");
    for (const char *c : {"DT_CANCE", "DT_ADIAM", "DT_ESTOR", "DT_RETEN"})
        t << data(c);
    // OBS_GERAL joins the record's OBS_GERAL and DESC_DESPESAS with no separator between them.
    t << de("HOUVE_ARRECA") << valor("VLR_ARRECA") << de("OBS_ARRECADA") << de("MOTIVO_ADIAMENTO") << de("MOTIVO_ESTORNO")
      << de("MOTIVO_RETENCAO") << de("OBS_OUTRA_DESP") << valor("VLR_OUTDESP")
      << fixo("OBS_GERAL", MoneySource::Joined, QStringLiteral("OBS_GERAL,DESC_DESPESAS"));
    return t;
}

// Assigns the summed amounts, list columns, editor rows and read-aloud lists. A second call
// replaces them rather than adding to them.
void MoneySection::standardIncome(bool otherAmounts)
{
    // VL_PREVENT and VL_OUTROS are absent, so the forecast and the retreat's other values never
    // count. For example, dízimo 100 + oferta 50 + entrada 20 gives VL_TOTAL 170 whatever
    // VL_OUTROS holds.
    incomeSummed = {QStringLiteral("VL_DIZIMO"), QStringLiteral("VL_OFERTA"), QStringLiteral("VL_DOACAO"),
                    QStringLiteral("VL_ARRECADA"), QStringLiteral("VL_VENDACDLVBI"), QStringLiteral("VL_OUTPRO"),
                    QStringLiteral("VL_ENTRADA")};
    incomeColumns = {moedaCol("Previsão de Entrada", "VL_PREVENT"), moedaCol("Valor dos Dízimos", "VL_DIZIMO"),
                     moedaCol("Valor das Ofertas", "VL_OFERTA"), moedaCol("Valor das Doações", "VL_DOACAO"),
                     moedaCol("Valor das Arrecadações", "VL_ARRECADA")};
    // With otherAmounts, VL_ENTRADA is the entrance and VL_OUTROS is shown apart. Without it,
    // VL_ENTRADA itself is captioned "Outros Valores".
    if (otherAmounts)
        incomeColumns << moedaCol("Valor de Entrada", "VL_ENTRADA") << moedaCol("Outros Valores", "VL_OUTROS");
    else
        incomeColumns << moedaCol("Outros Valores", "VL_ENTRADA");
    incomeColumns << moedaCol("Valor Total", "VL_TOTAL");
    // The date column is 120 wide in the filterable retreat list and 100 otherwise.
    ListColumn dataCol(u("Data de Entrada"), u("DT_ENTRADA"), ValueType::DateTime, otherAmounts ? 120 : 100, ColumnEditor::Text);
    incomeColumns << dataCol;
    for (ListColumn &c : incomeColumns)
        c.filterable = otherAmounts; // the service's and the encounters' lists filter no column

    // A reference into incomePage.items. The clear stops a repeated call from doubling the rows.
    QList<EditorItem> &r = incomePage.items;
    r.clear();
    // The category name and caption differ by kind. Only the retreat edits VL_ENTRADA up here, as
    // the entrance.
    if (otherAmounts) {
        r << EditorItem::category(QStringLiteral("Ctr_Lucro"), QStringLiteral("Lucro"));
        r << moeda("VL_PREVENT", "Valor Previsto para Entrada") << moeda("VL_ENTRADA", "Valor de Entrada");
    } else {
        r << EditorItem::category(QStringLiteral("Ctr_OferDiz"), u("Lucro / Oferta / Dízimo"));
        r << moeda("VL_PREVENT", "Valor Previsto para Entrada");
    }
    r << moeda("VL_VENDACDLVBI", "Vendas de Livro, Cd, Etc.") << moeda("VL_OUTPRO", "Venda de Outros Produtos")
      << moeda("VL_DIZIMO", "Valor do Dízimo") << moeda("VL_OFERTA", "Valor de Oferta") << moeda("VL_DOACAO", "Valor de Doação")
      << moeda("VL_ARRECADA", "Valor de Arrecadação");
    // The same caption is bound to VL_OUTROS or to VL_ENTRADA, so without otherAmounts VL_ENTRADA
    // still gets exactly one row.
    r << (otherAmounts ? moeda("VL_OUTROS", "Outros Valores") : moeda("VL_ENTRADA", "Outros Valores"));
    r << moeda("VL_TOTAL", "Valor Total", true) << linha("DT_ENTRADA", "Data de Entrada", EditorKind::Date)
      << linha("DT_DEPOSITO", "Data de Deposito", EditorKind::Date) << linha("DT_CAIXA", "Data do Caixa", EditorKind::Date)
      << nomeada(linha("BANCO", "Banco", EditorKind::Lookup), "Edr_BANCOLUC")
      << nomeada(linha("CONTA_COR", "Conta Corrente", EditorKind::ButtonEdit), "Edr_CONTA_CORLUC")
      << memo("DESC_VLCDLVBI", "Desc. Vendas Biblia, Cd, etc.") << memo("DESC_VLOUTPRO", "Vendas de outros produtos")
      << memo("PES_DIZIMO", "Pessoas que Dizimaram") << memo("PES_OFERTA", "Pessoas que Ofertaram")
      << memo("PES_DOACAO", "Pessoas que Doaram") << memo("PES_ARRECA", "Pessoas que Arrecadaram")
      << memo("DESC_VLDIZIMO", "Obs. dos Dizímos") << memo("DESC_VLOFERTA", "Obs. das Ofertas")
      << memo("DESC_VLDOACAO", "Obs. das Doações") << memo("DESC_VLARRECADA", "Obs. Arrecadações");
    // The note field follows the same choice: DESC_VL_OUTROS beside VL_OUTROS, DESC_VLENTRADA
    // beside VL_ENTRADA.
    r << (otherAmounts ? memo("DESC_VL_OUTROS", "Obs. Outros Valores") : memo("DESC_VLENTRADA", "Obs. Outros Valores"));
    r << memo("OBS_GERAIS", "Observações Gerais");
    incomePage.caption = QStringLiteral("Lucro");
    incomePage.name = QStringLiteral("VGR_LUCRO");
    incomePage.headerWidth = 140;

    // Fields and captions are matched by position, seven each, so an entry added to one list needs
    // its partner in the other.
    incomeReadAloudFields = {QStringLiteral("VL_DIZIMO"), QStringLiteral("VL_OFERTA"), QStringLiteral("VL_DOACAO"),
                             QStringLiteral("VL_ARRECADA"), QStringLiteral("VL_ENTRADA"), QStringLiteral("VL_TOTAL"),
                             QStringLiteral("DT_ENTRADA")};
    incomeReadAloudCaptions = {u("Dizímo"), u("Oferta"), u("Doação"), u("Arrecadação"), u("Entrada"), u("Valor Total"), u("Data")};
}

// Sets only eight of the names and leaves tabName, caption, changeButton and closeButton as they
// were. The save, cancel and read-aloud buttons are named outright because they use "Desp", not
// the suffix "Despe": Btn_Grv + suffix would give Btn_GrvDespe, not Btn_GrvDesp.
void MoneySection::standardExpenseNames()
{
    expenseNames.suffix = QStringLiteral("Despe");
    expenseNames.gridName = QStringLiteral("DESPESA");
    expenseNames.panel = QStringLiteral("Pnl_EdcDespe");
    expenseNames.status = QStringLiteral("LBL_STSDespe");
    expenseNames.pages = QStringLiteral("Pgc_EdcDespe");
    expenseNames.saveButton = QStringLiteral("Btn_GrvDesp");
    expenseNames.cancelButton = QStringLiteral("Btn_CancDesp");
    expenseNames.readAloudButton = QStringLiteral("Btn_OuvDesp");
}

// Assigns the expense list, its two editor pages, the amount formula lists, the fixed values and
// defaults of a new row, and the read-aloud lists.
void MoneySection::standardExpense()
{
    const FixedList &st = MoneyLists::Status();
    const FixedList &sn2 = MoneyLists::LogicoSN();
    ListColumn gera(u("Data de Geração"), u("DT_GERACAO"), ValueType::DateTime, 160, ColumnEditor::Text);
    // Status and Quitado are shown through the picture lists, so their stored texts must be list
    // entries.
    expenseColumns = {ListColumn(u("Despesa"), u("IDENTDESP"), ValueType::String, 340),
                      moedaCol("Valor Original", "VL_ORIGINAL", 180),
                      gera,
                      ListColumn(u("Status"), u("STS_DESP"), ValueType::String, 160, ColumnEditor::ImageCombo, st),
                      ListColumn(u("Vencimento"), u("DT_VENC"), ValueType::DateTime, 160),
                      moedaCol("Valor a Pagar", "VL_PAGAR", 180),
                      ListColumn(u("Quitado"), u("QUITADO"), ValueType::String, 120, ColumnEditor::ImageCombo, sn2),
                      ListColumn(u("Data Pagamento"), u("DT_PAGTO"), ValueType::DateTime, 160),
                      moedaCol("Valor Pago", "VALOR_PAGO", 180)};
    // No expense list filters any column.
    for (ListColumn &c : expenseColumns)
        c.filterable = false;

    MoneyEditorPage desp;
    desp.caption = QStringLiteral("Despesa");
    desp.name = QStringLiteral("VGR_DESPESA");
    desp.headerWidth = 160;
    QList<EditorItem> &d = desp.items;
    d << EditorItem::category(QStringLiteral("Ctr_Despesa"), QStringLiteral("Despesa"))
      << linha("IDENTDESP", "Despesa") << linha("STS_DESP", "Status", EditorKind::ImageCombo, st)
      << linha("DT_GERACAO", "Data de Geração", EditorKind::Date) << linha("DT_VENC", "Data Vencimento", EditorKind::Date)
      << sn("PARCELADO", "Parcelado") << sn("QUITADO", "Quitado") << linha("DT_PAGTO", "Data do Pagamento", EditorKind::Date)
      << linha("TP_PGTO", "Tipo Pagamento", EditorKind::ImageCombo, MoneyLists::TpPgto())
      << sn("HOUVE_PATROC", "Houve Patrocínio") << sn("HOUVE_DOAC", "Houve Doação") << sn("HOUVE_ARRECA", "Houve Arrecadação")
      << memo("OBS_PATROC", "Obs. Patrocínio") << memo("OBS_DOACAO", "Obs. Doação") << memo("OBS_ARRECADA", "Obs. Arrecadação")
      << linha("NUMCHEQUE", "Nº do Cheque") << nomeada(linha("BANCO", "Banco", EditorKind::Lookup), "Edr_BANCODESP")
      << nomeada(linha("CONTA_COR", "Conta Corrente", EditorKind::ButtonEdit), "Edr_CONTA_CORDESP")
      << linha("CONTRATO", "Contrato") << linha("EMISSOR", "Emissor") << linha("NFFATURA", "Nº da Fatura")
      << linha("DT_PREVBAIXA", "Data Prevista P. Baixa", EditorKind::Date)
      << nomeada(linha("DT_DEPOSITO", "Data do Deposito", EditorKind::Date), "Edr_DT_DEPOSITODESP")
      << nomeada(linha("DT_CAIXA", "Data do Caixa", EditorKind::Date), "Edr_DT_CAIXADESP")
      << linha("DT_BAIXA", "Data da Baixa", EditorKind::Date);
    // A second category under the first page for the reason and date rows, ending in OBS_GERAL.
    // OBS_GERAL is named Edr_OBS_GERAL_DESP, apart from any other OBS_GERAL row.
    d << EditorItem::category(QStringLiteral("Ctr_Motivos"), u("Observações, Motivos"), true)
      << linha("MOTIVO_ABATIMENTO", "Motivo Abatimento") << linha("MOTIVO_DESCONTO", "Motivo Desconto")
      << linha("MOTIVO_JUROS", "Motivo Juros") << linha("DT_CANCE", "Data Cancelamento", EditorKind::Date)
      << linha("MOTIVO_CANCELAMENTO", "Motivo Cancelamento") << linha("DT_ADIAM", "Data Adiamento", EditorKind::Date)
      << linha("MOTIVO_ADIAMENTO", "Motivo Adiamento") << linha("DT_RETEN", "Data Retenção", EditorKind::Date)
      << linha("MOTIVO_RETENCAO", "Motivo Retenção") << linha("DT_ESTOR", "Data Estorno", EditorKind::Date)
      << linha("MOTIVO_ESTORNO", "Motivo Estorno") << memo("OBS_PGTO", "Obs. Pagamento")
      << memo("OBS_OUTRA_DESP", "Desc. Outras Despesas") << memo("DESC_DESPESAS", "Desc. de todas Despesas")
      << memo("OBS_GERAL", "Obs. Geral", "Edr_OBS_GERAL_DESP");

    // The amounts page. Its three computed rows are read-only.
    MoneyEditorPage vlr;
    vlr.caption = QStringLiteral("Valores");
    vlr.name = QStringLiteral("VGR_VLRDESPESA");
    vlr.headerWidth = 160;
    vlr.items << EditorItem::category(QStringLiteral("Ctr_VlrDespesa"), QStringLiteral("Valores"))
              << moeda("VLR_PATROC", "Valor Patrocínio") << moeda("VLR_DOAC", "Valor Doação")
              << moeda("VLR_ARRECA", "Valor Arrecadação") << moeda("VL_DEC", "Valor com Decoração")
              << moeda("VL_EQUIP", "Valor com Equipamentos") << moeda("VLR_OUTDESP", "Vlr. Outras Desp.")
              << moeda("VL_ORIGINAL", "Valor Original") << moeda("VL_DESCONTO", "Valor de Desconto")
              << moeda("VL_ABATIMENTO", "Valor Abatimento") << moeda("VL_JUROS", "Valor de Juros")
              << moeda("VL_NEGATIVOS", "Valores Negativos", true) << moeda("VL_POSITIVOS", "Valores Positivos", true)
              << moeda("VL_PAGAR", "Valor a Pagar", true) << moeda("VALOR_PAGO", "Valor Pago");
    // Page order: "Despesa" first, then "Valores".
    expensePages = {desp, vlr};

    // Traced through the header's formula: VL_ORIGINAL 500 + VL_JUROS 20 gives VL_NEGATIVOS 520,
    // VL_DESCONTO 50 gives VL_POSITIVOS 50, and VL_PAGAR is their difference, 470.
    negatives = {QStringLiteral("VL_ORIGINAL"), QStringLiteral("VL_JUROS"), QStringLiteral("VL_DEC"),
                 QStringLiteral("VL_EQUIP"), QStringLiteral("VLR_OUTDESP")};
    positives = {QStringLiteral("VL_DESCONTO"), QStringLiteral("VLR_ARRECA"), QStringLiteral("VL_ABATIMENTO"),
                 QStringLiteral("VLR_PATROC"), QStringLiteral("VLR_DOAC")};
    // Each text must match an entry of its list: "Aberto" in Status, "Dinheiro" in TpPgto, "Não"
    // in LogicoSN. "Não" goes through u for its accent.
    expenseFixed = {{QStringLiteral("STS_DESP"), QStringLiteral("Aberto")},
                    {QStringLiteral("TP_PGTO"), QStringLiteral("Dinheiro")},
                    {QStringLiteral("QUITADO"), u("Não")}};
    expenseDefaults = {QStringLiteral("PARCELADO"), QStringLiteral("HOUVE_PATROC"), QStringLiteral("HOUVE_DOAC"),
                       QStringLiteral("HOUVE_ARRECA")};
    // Six fields matched by position to six captions.
    expenseReadAloudFields = {QStringLiteral("IDENTDESP"), QStringLiteral("STS_DESP"), QStringLiteral("DT_GERACAO"),
                              QStringLiteral("DT_VENC"), QStringLiteral("VL_ORIGINAL"), QStringLiteral("PARCELADO")};
    expenseReadAloudCaptions = {u("Despesa"), u("Status"), u("Data de Geração"), u("Data de Vencimento"), u("Valor Original"),
                                u("Parcelado")};
}
