#pragma once
// Short builders for the rows, defaults and report items of an event kind's description, so that each
// description reads as the table it is.
#include "events/DescricaoEvento.h"
#include "events/ListasEvento.h"
#include "events/VinculoServico.h"

namespace DescricaoBlocos {

inline EditorItem linha(const char *field, const char *caption, EditorKind kind = EditorKind::Text, FixedList list = {})
{
    return EditorItem(EditorRow(QString::fromUtf8(caption), QString::fromLatin1(field), kind, std::move(list)));
}
// The row is named after its field unless told otherwise (Edr_IDENTIACAMP over IDENTIFICACAO).
inline EditorItem nomeada(EditorItem i, const char *name)
{
    i.row.name = QString::fromLatin1(name);
    return i;
}
inline EditorItem memo(const char *field, const char *caption)
{
    EditorItem i = linha(field, caption, EditorKind::Memo);
    i.row.hintFromValue = true; // pointing at the row shows the whole text
    return i;
}
inline EditorItem sn(const char *field, const char *caption)
{
    return linha(field, caption, EditorKind::ImageCombo, ListasEvento::LogicoSN);
}
inline EditorItem inteiro(const char *field, const char *caption) { return linha(field, caption, EditorKind::Integer); }
inline EditorItem data(const char *field, const char *caption) { return linha(field, caption, EditorKind::Date); }
inline EditorItem hora(const char *field, const char *caption) { return linha(field, caption, EditorKind::Time); }
inline EditorItem somenteLeitura(const char *field, const char *caption)
{
    EditorItem i = linha(field, caption);
    i.row.readOnly = true;
    return i;
}

inline EditorItem codigo(const char *field)
{
    EditorItem i = linha(field, "Código");
    i.row.readOnly = true;
    return i;
}
inline EditorItem categoria(const char *name, const char *caption, bool collapsed = false)
{
    return EditorItem::category(QString::fromLatin1(name), QString::fromUtf8(caption), collapsed);
}

inline ListColumn coluna(const char *caption, const char *field, ValueType type, int width, const char *name = nullptr)
{
    ListColumn c(QString::fromUtf8(caption), QString::fromLatin1(field), type, width);
    if (name)
        c.name = QString::fromLatin1(name);
    return c;
}
inline ListColumn colunaLista(const char *caption, const char *field, int width, const FixedList &list)
{
    return ListColumn(QString::fromUtf8(caption), QString::fromLatin1(field), ValueType::String, width,
                      ColumnEditor::ImageCombo, list);
}

inline ListColumn colunaSN(const char *caption, const char *field, int width)
{
    return colunaLista(caption, field, width, ListasEvento::LogicoSN);
}

inline EventTable tabela(const char *table, const char *key) { return {QString::fromLatin1(table), QString::fromLatin1(key)}; }

// A text default, read from `from` of the defaults row when the settings keep it under another name.
inline EventDefault texto(EventRecord r, const char *column, const char *from = nullptr)
{
    return {r, QString::fromLatin1(column), from ? QString::fromLatin1(from) : QString(), false};
}
inline EventDefault numero(EventRecord r, const char *column) { return {r, QString::fromLatin1(column), {}, true}; }

inline EventReportItem rotulo(const char *name, QRectF rect, const char *text, int align = Qt::AlignLeft | Qt::AlignTop)
{
    return {QString::fromLatin1(name), rect, QString::fromUtf8(text), false, align, false, false};
}
inline EventReportItem valor(const char *name, QRectF rect, const char *field, int align = Qt::AlignLeft | Qt::AlignTop)
{
    return {QString::fromLatin1(name), rect, QString::fromLatin1(field), true, align, false, false};
}

// The defaults of a new event of the vigil, camp and campaign kinds: where the settings keep the gifts and the
// infrastructure columns, and whether the day and service counts are copied too.
inline QList<EventDefault> padroesDoEvento(const char *brindes, const char *infra, bool contagens)
{
    using R = EventRecord;
    QList<EventDefault> l;
    for (const char *c : {"LOC_REALIZADO", "AGENDADO", "ANUNCIADO", "HBAT_AGUA", "HBAT_ESPRITO"})
        l.append(texto(R::Event, c));
    if (contagens) {
        l.append(numero(R::Event, "QTD_DIAS"));
        l.append(numero(R::Event, "QTD_CULTOS"));
    }
    for (const char *c : {"BENIFICIENTE", "COMEMORATIVO", "DECORADO"})
        l.append(texto(R::Information, c));
    l.append(texto(R::Information, "BRIN_PREM", brindes));
    for (const char *c : {"COMES_BEBES", "USO_VIDREC", "RECEPTIVO", "PORTARIA", "SEGURANCA", "UNIFORME", "EQP_TEC",
                          "TRADUTOR", "PART_IMPR"})
        l.append(texto(R::Information, c));
    l.append(texto(R::Place, "INFRA_ESTR", infra));
    for (const char *c : {"LOC_ACESSI", "RAMP_DEFIC", "RAMP_CADEI", "SANI_ADPTO", "ESTADO"})
        l.append(texto(R::Place, c));
    return l;
}

// The rows of the other-information editor from "Foi Beneficente" to "Participação da Imprensa".
inline QList<EditorItem> informacoesComuns()
{
    return {sn("BENIFICIENTE", "Foi Beneficente"),
            sn("COMEMORATIVO", "Foi Comemorativo"),
            sn("DECORADO", "Ambiente Decorado"),
            memo("OBS_DEC", "Obs. Decoração"),
            sn("BRIN_PREM", "Houve Brindes e Prêmios"),
            memo("OBS_BRIPRE", "Obs. Brindes e Prêmios"),
            sn("COMES_BEBES", "Houve Comes e Bebes"),
            memo("OBS_COMBEB", "Obs. Comes e Bebes"),
            sn("USO_VIDREC", "Uso de Vídeos e Recursos"),
            memo("OBS_VIDREC", "Obs. Vídeos e Recursos"),
            sn("RECEPTIVO", "Teve Recepção"),
            sn("PORTARIA", "Serviço de Portaria"),
            sn("SEGURANCA", "Serviço de Segurança"),
            sn("UNIFORME", "Trabalho Uniformizado"),
            sn("EQP_TEC", "Equipes Técnicas"),
            sn("TRADUTOR", "Serviço de Tradutor"),
            sn("PART_IMPR", "Participação da Imprensa")};
}

// The place's address rows, from "Endereço" to "Telefone".
inline QList<EditorItem> enderecoDoLocal()
{
    return {linha("ENDERECO", "Endereço"),
            linha("NUMERO", "Número"),
            linha("BAIRRO", "Bairro"),
            linha("CIDADE", "Cidade"),
            linha("ESTADO", "UF", EditorKind::Combo, ListasEvento::Estados),
            linha("CEP", "Cep"),
            linha("COMPLEMENTO", "Complemento"),
            linha("CONTLUGAR", "Contato do Local"),
            linha("TELEFONE", "Telefone")};
}

// The accessibility rows of the place.
inline QList<EditorItem> acessibilidade()
{
    return {sn("LOC_ACESSI", "Acessibilidade"),
            sn("RAMP_DEFIC", "Rampa P. Deficiente"),
            sn("RAMP_CADEI", "Rampa P. Cadeirante"),
            sn("SANI_ADPTO", "Sanitários Adaptado")};
}

// The money tabs' widget names of the event family (the retreat's), the income over `otherAmounts` (see
// MoneySection::standardIncome), the sync's notes "... Referente a " + the kind's noun, the expense and title.
inline void dinheiroDoEvento(MoneySection &m, bool otherAmounts, const char *referente, const QString &financeLink)
{
    m.incomeNames.suffix = QStringLiteral("Lucro");
    m.incomeNames.gridName = QStringLiteral("LUCRO");
    m.incomeNames.panel = QStringLiteral("Pnl_EdcLucro");
    m.incomeNames.status = QStringLiteral("LBL_STSLucro");
    m.incomeNames.pages = QStringLiteral("Pgc_EdcLucro");
    m.incomeNounOpen = QStringLiteral("Lucro");
    m.standardIncome(otherAmounts);
    m.registers = MoneySection::standardRegisters(QStringLiteral("a ") + QString::fromUtf8(referente) + QStringLiteral(": "));
    m.standardExpenseNames();
    m.standardExpense();
    m.expensePages[0].pageName = QStringLiteral("Tab_EdcDespe");
    m.expensePages[1].pageName = QStringLiteral("Tab_VlrDespesa");
    m.title = MoneySection::standardTitle(financeLink);
}

// Every use of a money column under another name: the income's summed amounts, list columns, editor rows
// (keeping their row names) and read-aloud fields.
inline void renomeiaReceita(MoneySection &m, const QString &de, const QString &para)
{
    for (QString &c : m.incomeSummed)
        if (c == de)
            c = para;
    for (ListColumn &c : m.incomeColumns)
        if (c.field == de) {
            if (c.name.isEmpty())
                c.name = QStringLiteral("Col_") + para;
            c.field = para;
        }
    for (EditorItem &i : m.incomePage.items)
        if (!i.isCategory && i.row.field == de) {
            if (i.row.name.isEmpty())
                i.row.name = QStringLiteral("Edr_") + de;
            i.row.field = para;
        }
    for (QString &c : m.incomeReadAloudFields)
        if (c == de)
            c = para;
}

inline QStringList nomes(std::initializer_list<const char *> l)
{
    QStringList out;
    for (const char *s : l)
        out << QString::fromUtf8(s);
    return out;
}

} // namespace DescricaoBlocos
