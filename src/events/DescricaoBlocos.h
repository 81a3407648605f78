#pragma once
// Short builders for the rows, defaults and report items of an event kind's description, so that each
// description reads as the table it is.
#include "events/DescricaoEvento.h"
#include "events/ListasEvento.h"
#include "events/VinculoServico.h"

#include <QHash>

namespace DescricaoBlocos {

inline EditorItem linha(const QString &field, const char *caption, EditorKind kind = EditorKind::Text, FixedList list = {})
{
    return EditorItem(EditorRow(QString::fromUtf8(caption), field, kind, std::move(list)));
}
inline EditorItem linha(const char *field, const char *caption, EditorKind kind = EditorKind::Text, FixedList list = {})
{
    return linha(QString::fromLatin1(field), caption, kind, std::move(list));
}
// The row is named after its field unless told otherwise (Edr_IDENTIACAMP over IDENTIFICACAO).
inline EditorItem nomeada(EditorItem i, const char *name)
{
    i.row.name = QString::fromLatin1(name);
    return i;
}
// Rows of a shared run that a kind captions its own way, by their fields.
inline void legendas(QList<EditorItem> &items, const QHash<QString, QString> &porCampo)
{
    for (EditorItem &i : items)
        if (!i.isCategory && porCampo.contains(i.row.field))
            i.row.caption = porCampo.value(i.row.field);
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

inline EditorItem codigo(const QString &field)
{
    EditorItem i = linha(field, "Código");
    i.row.readOnly = true;
    return i;
}
inline EditorItem categoria(const char *name, const char *caption, bool collapsed = false)
{
    return EditorItem::category(QString::fromLatin1(name), QString::fromUtf8(caption), collapsed);
}

inline ListColumn coluna(const char *caption, const QString &field, ValueType type, int width, const char *name = nullptr)
{
    ListColumn c(QString::fromUtf8(caption), field, type, width);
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

inline ListColumn coluna(const char *caption, const char *field, ValueType type, int width, const char *name = nullptr)
{
    return coluna(caption, QString::fromLatin1(field), type, width, name);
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

// The family's tabs after the list, in this order, each reloading the kind's own table (set before).
inline QList<EventTabPage> abas(const EventKind &k, std::initializer_list<EventTab> quais)
{
    QList<EventTabPage> l;
    for (EventTab t : quais)
        switch (t) {
        case EventTab::Services:
            l.append({t, QStringLiteral("Tab_Cultos"), QStringLiteral("Cultos"), k.services.table});
            break;
        case EventTab::Participants:
            l.append({t, QStringLiteral("Tbs_Partici"), QStringLiteral("Participantes"), {}});
            break;
        case EventTab::Photos:
            l.append({t, QStringLiteral("Tab_Fotos"), QStringLiteral("Fotos"), k.media.photos.table});
            break;
        case EventTab::Videos:
            l.append({t, QStringLiteral("Tab_Videos"), QStringLiteral("Videos"), k.media.videos.table});
            break;
        case EventTab::Income:
            l.append({t, QStringLiteral("Tab_Lucros"), QStringLiteral("Lucro / Ofertas / Dizimos"), k.income.table});
            break;
        case EventTab::Expense:
            l.append({t, QStringLiteral("Tab_Despesas"), QStringLiteral("Despesa"), k.expense.table});
            break;
        }
    return l;
}

// The six texts of the participants tab: the family's four, then the kind's objective and observation with
// their headings and read-aloud buttons.
inline QList<ParticipantText> participantes(const char *objetivo, const char *botaoObjetivo, const char *observacao,
                                            const char *botaoObservacao)
{
    const auto t = [](const char *titulo, const char *memo, const char *campo, const char *botao) {
        return ParticipantText{QString::fromUtf8(titulo), QString::fromLatin1(memo), QString::fromLatin1(campo),
                               QString::fromLatin1(botao)};
    };
    return {t("Membros Participantes", "DBM_PARTICI", "MEMBROS_PART", "Btn_OuvMemParti"),
            t("Outros Participantes", "DBM_OUTPARTI", "OUTROS_PART", "Btn_OuvOutPart"),
            t("Musicos, Bandas, Corais Participantes", "DBM_MUSCORA", "MUS_COR", "Btn_Ouvmuscora"),
            t("Musicas e Hinos Tocados", "DBM_MUSHINOS", "MUS_HINOS", "Btn_OuvMusHin"),
            t(objetivo, "DBM_OBJETIVO", "OBJETIVO", botaoObjetivo),
            t(observacao, "DBM_OBS", "OBSERVACAO", botaoObservacao)};
}

// A report card: the code on the first line, the kind's own items, and the observation closing it, growing
// with its text (and the band with it).
inline QList<EventReportItem> cartao(const char *campoCodigo, std::initializer_list<EventReportItem> meio)
{
    QList<EventReportItem> l{rotulo("Memo2", {1.2, 0.3, 16, 5}, "Código:"), valor("Memo3", {17.1, 1.1, 21, 5}, campoCodigo)};
    l += QList<EventReportItem>(meio);
    l.append(rotulo("Memo18", {1.2, 27.7, 187, 5}, "Observação:", Qt::AlignHCenter | Qt::AlignTop));
    l.append(valor("Memo19", {1.2, 34.4, 187, 5}, "OBSERVACAO"));
    l.last().grows = true;
    return l;
}

// An editor page's rows from the kind's own runs and the shared ones, in order.
inline QList<EditorItem> juntos(std::initializer_list<QList<EditorItem>> partes)
{
    QList<EditorItem> l;
    for (const QList<EditorItem> &p : partes)
        l += p;
    return l;
}

// The event record's rows from "Qtd. Crianças Participantes" to "Outros Participantes".
inline QList<EditorItem> participacao()
{
    return {inteiro("QTD_CRI", "Qtd. Crianças Participantes"),
            inteiro("QTD_JOVEM", "Qtd. Jovens Participantes"),
            inteiro("QTD_ADULTO", "Qtd. Adultos Participantes"),
            inteiro("QTD_MEMBRO", "Qtd. Membros Participantes"),
            nomeada(inteiro("QTD_TOTAL", "Qtd. Total Participantes"), "Edr_QTD_PARTIC"),
            memo("MEMBROS_PART", "Membros Participantes"),
            memo("OUTROS_PART", "Outros Participantes")};
}

// The talks and special participations of the event record.
inline QList<EditorItem> palestras()
{
    return {sn("PALESTRAS", "Houve Palestras"), memo("PALESTRANTES", "Palestrantes"),
            sn("PAT_ESPECIAL", "Participações Especiais"), memo("PARTICIPANTES", "Participantes")};
}

// The event record's music and announcement rows, from "Músicos, Bandas e Corais Partici." to "Locais Anunciados".
inline QList<EditorItem> musicaEAnuncio()
{
    return {memo("MUS_COR", "Músicos, Bandas e Corais Partici."), memo("MUS_HINOS", "Músicas e Hinos Tocados."),
            sn("AGENDADO", "Foi Agendado"), sn("ANUNCIADO", "Foi Anunciado"), memo("LOC_ANUNCIO", "Locais Anunciados")};
}

// Whether there was a seminar, and who gave it.
inline QList<EditorItem> seminario() { return {sn("SEMINARIO", "Houve Seminário"), memo("SEMINARISTA", "Seminaristas")}; }

// The baptisms of the event record, as most kinds caption them.
inline QList<EditorItem> batismos()
{
    return {sn("HBAT_AGUA", "Houve Batismo nas Aguas"), sn("HBAT_ESPRITO", "Houve Batismo no Espírito")};
}

// The edit panel's read-aloud and close buttons and the place page's postal-code button under the family's
// names (the encounters name theirs otherwise).
inline void botoesDaFamilia(EventKind &k)
{
    k.readAloudButton = QStringLiteral("Btn_Ouvir");
    k.closeEditButton = QStringLiteral("Btn_FechaEdicao");
    k.postalCodeButton = QStringLiteral("Btn_Cep");
}

// The place record's first rows, from "Local" to "Desc. Local / Infra.".
inline QList<EditorItem> inicioDoLocal()
{
    return {linha("LUGAR", "Local", EditorKind::ImageCombo, ListasEvento::Loc_Realiz),
            linha("RESP_LOC", "Responsável do Local"),
            linha("TEL_RES", "Telefone do Resp."),
            linha("INFRA_ESTR", "Infra Estrutura", EditorKind::ImageCombo, ListasEvento::Infra_Estr),
            memo("OBS_INFRA", "Desc. Local / Infra.")};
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

// The other-information record that opens with the leisure and other activities (retreats, camps).
inline QList<EditorItem> informacoesComAtividades(const char *categoria)
{
    return juntos({{EditorItem::category(QString::fromLatin1(categoria), QStringLiteral("Outras Informações")), memo("ATIV_LAZER", "Atividades de Lazer"), memo("OUTRAS_ATIV", "Outras Atividades")},
                   informacoesComuns()});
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

// The place record of the kinds that lodge their people (retreats, camps): chalets, nursery and washroom, the
// accessibility and the address, the lodging and the general notes.
inline QList<EditorItem> localComAlojamento()
{
    return juntos({{EditorItem::category(QStringLiteral("Ctr_Local"), QStringLiteral("Informação do Local"))},
                   inicioDoLocal(),
                   {sn("POS_CHALE", "Possui Chale"), inteiro("QTD_CHALE", "Quantidade de Chales"), sn("LOC_BERC", "Possui Berçário"),
                    sn("LOC_LAVA", "Possui Lavatório")},
                   acessibilidade(),
                   enderecoDoLocal(),
                   {memo("DESC_ALOJAMENTO", "Desc. Alojamentos"), nomeada(memo("OBS_GERAL", "Observações"), "Edr_OBS_GERAL_LOC")}});
}

} // namespace DescricaoBlocos
