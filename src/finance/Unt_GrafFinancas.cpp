/*
 * Builds, once each and on first request, the chart descriptions of the six money chart screens,
 * and supplies the report pages their print buttons open. Tithes, offerings, donations and
 * fund-raising pass their income description through descricaoReceitaGrafico into descricaoMoeda,
 * which maps the kind's table, columns and texts onto the chart's grid columns, spoken fields and
 * monthly statements. Expenses reuse descricaoMoeda with the fixed description from PaginasGasto
 * and generation-date wording, while payable titles fill in their own description. Every
 * description holds a `relatorios` factory that makes, per connection, a RelatorioGrafico whose
 * abre(ano, lista) opens either the monthly-totals page or the list page for that year.
 */
#include "finance/Unt_GrafFinancas.h"
#include "core/SharedLists.h"
#include "finance/Cls_Grafico.h"
#include "finance/Dtm_Receita.h"
#include "finance/Dtm_Titulos.h"
#include "finance/Unt_Arrecadacao.h"
#include "finance/Unt_Dizimo.h"
#include "finance/Unt_Doacao.h"
#include "finance/Unt_Oferta.h"
#include "platform/report/BandReport.h"

namespace {

// A money chart over a kind's description: its table, columns, nouns and captions; `grade` names the
// chart's components, and the date the rows are grouped by is worded for the title and for reading aloud.
DescricaoGrafico descricaoMoeda(const DescricaoReceita &r, const QString &grade, const QString &dataTitulo, const QString &falaData,
                                std::function<std::unique_ptr<RelatorioGrafico>(Connection *)> relatorios)
{
    DescricaoGrafico d;
    d.objeto = QStringLiteral("Frm_Graf") + r.sufixo;
    d.caption = QStringLiteral("Gráfico de ") + r.plural;
    d.grade = grade;
    d.navegador = QStringLiteral("Nvg_Dados");
    d.aba = r.plural;
    // For the expense chart, plural "Gastos" and dataTitulo "Data de Geração" give "Gastos por mês
    // (Data de Geração)".
    d.tituloGrafico = QStringLiteral("%1 por mês (%2)").arg(r.plural, dataTitulo);
    // Four grid columns in a fixed order (code, identification, value, date), each bound by field
    // name and given a pixel width; only the value column gets the currency editor.
    d.colunas = {{QStringLiteral("Código"), r.chave, ValueType::String, 90},
                 {r.nome, r.identificacao, ValueType::String, 230},
                 {r.captionValor, r.valor, ValueType::Currency, 120, ColumnEditor::Currency},
                 {r.colunaDataDados, r.data, ValueType::DateTime, 100}};
    d.colunas[0].filterable = false; // the code is looked up, not filtered
    d.moeda = true;
    d.dica = QStringLiteral("%1 = R$ %2");
    // falaCampos and falaCaptions are parallel lists: the field at each index is read aloud under
    // the caption at the same index, so both must keep three entries in matching order.
    d.falaCampos = {r.identificacao, r.valor, r.data};
    d.falaCaptions = {r.falaIdent, QStringLiteral("Valor"), falaData};
    // The totals statement groups the kind's table by month of its date column, with SUM of the
    // value column as the aggregate; the entries statement lists key, identification, value and
    // date for the same months.
    d.sqlTotais = MonthlyQuery::totals(r.tabela, r.data, QStringLiteral("SUM(%1)").arg(r.valor));
    d.sqlDados = MonthlyQuery::entries(r.tabela, r.data, {r.chave, r.identificacao, r.valor, r.data});
    // Ends in "Ano de " because the screen's imprimir appends the year number before printing.
    d.tituloRelatorio = QStringLiteral("Gráfico de %1 Ano de ").arg(r.plural);
    d.relatorios = std::move(relatorios);
    return d;
}

// The income charts group their rows by the entry date.
DescricaoGrafico descricaoReceitaGrafico(const DescricaoReceita &r,
                                         std::function<std::unique_ptr<RelatorioGrafico>(Connection *)> relatorios)
{
    // Income charts pass their table name as `grade`, so the grid's object names become "GRD_" and
    // "GRV_" followed by that table name.
    return descricaoMoeda(r, r.tabela, QStringLiteral("Data de Entrada"), QStringLiteral("Cadastrado Em"), std::move(relatorios));
}

// The chart pages of an income report module; its queries take the year on its own statements.
class RelatorioReceita : public RelatorioGrafico
{
public:
    // Each instance owns its own report module, built from the description, and keeps the
    // connection that abre passes to it.
    RelatorioReceita(const DescricaoReceita &descricao, Connection *igreja) : m_modulo(descricao), m_igreja(igreja) {}
    BandReport &abre(int ano, bool lista) override
    {
        // The returned page is a member of m_modulo, so the caller must keep this object alive for
        // as long as it uses the page.
        if (lista) {
            m_modulo.abreGraficoDados(m_igreja, ano);
            return m_modulo.RelGraficoDados;
        }
        m_modulo.abreGrafico(m_igreja, ano);
        return m_modulo.RelGrafico;
    }

private:
    TDtm_Receita m_modulo;
    Connection *m_igreja;
};

// Takes the description function rather than a description, so every factory call fetches it again
// and builds a new, separately owned RelatorioReceita.
std::function<std::unique_ptr<RelatorioGrafico>(Connection *)> receita(const DescricaoReceita &(*descricao)())
{
    return [descricao](Connection *igreja) -> std::unique_ptr<RelatorioGrafico> {
        return std::make_unique<RelatorioReceita>(descricao(), igreja);
    };
}

// The expense chart's pages until the expense register's report module carries its own: the income
// module's pages over the expenses' table, generation date and texts.
const DescricaoReceita &PaginasGasto()
{
    // A function-local static built by an immediately invoked lambda, so it is set up once on
    // first call and the same object is returned after that, including through
    // receita(&PaginasGasto).
    static const DescricaoReceita d = [] {
        DescricaoReceita d;
        d.tabela = QStringLiteral("GASTOS");
        d.chave = QStringLiteral("CDGASTO");
        d.identificacao = QStringLiteral("IDENTGASTO");
        d.valor = QStringLiteral("VALOR_GASTO");
        d.data = QStringLiteral("DT_GERACAO");
        d.nome = QStringLiteral("Gasto");
        d.plural = QStringLiteral("Gastos");
        d.sufixo = QStringLiteral("Gasto");
        d.captionValor = QStringLiteral("Valor do Gasto");
        // The spoken caption of the identification reuses the singular noun "Gasto".
        d.falaIdent = d.nome;
        d.relGrafico = QStringLiteral("Rel_GrafGasto");
        d.relGraficoDados = QStringLiteral("Rel_GrafGasDados");
        d.colunaIdentDados = QStringLiteral("Gasto");
        d.colunaValorDados = QStringLiteral("Valor do Gasto");
        d.colunaDataDados = QStringLiteral("Dt. Geração");
        d.totalDados = QStringLiteral("Total de Gastos:");
        return d;
    }();
    return d;
}

// The titles' original values summed per month of their generation date.
QString totaisTitulos(const QString &nome)
{
    // `nome` names the sum's column: the title chart's screen statement uses "TOTAL", the column
    // TFrm_Grafico reads its chart values from, while the report page statement uses "VALOR".
    return MonthlyQuery::totals(QStringLiteral("CTSPAG"), QStringLiteral("DT_GERACAO"), QStringLiteral("SUM(VL_ORIGINAL)"), nome);
}

// The payable chart's pages of the accounts-payable module, given the chart's statements with the sum
// named VALOR.
class RelatorioTitulos : public RelatorioGrafico
{
public:
    explicit RelatorioTitulos(Connection *igreja) : m_modulo(igreja) {}
    // abre leaves the chosen dataset open for the preview, so both are closed when these pages are
    // dropped.
    ~RelatorioTitulos() override
    {
        m_modulo.Qry_GrafTitulo.close();
        m_modulo.Qry_GrafTitDados.close();
    }
    BandReport &abre(int ano, bool lista) override
    {
        // Both statements are local statics, built on the first abre and shared by every later
        // instance.
        static const QString totais = totaisTitulos(QStringLiteral("VALOR"));
        static const QString dados = MonthlyQuery::entries(
            QStringLiteral("CTSPAG"), QStringLiteral("DT_GERACAO"),
            {QStringLiteral("CDCONTA"), QStringLiteral("IDENTTITULO"), QStringLiteral("VL_ORIGINAL"), QStringLiteral("DT_GERACAO"),
             QStringLiteral("TPTITULO"), QStringLiteral("PARCELADO"), QStringLiteral("VALOR_PAGO"), QStringLiteral("NM_PARCELAS")});
        // The list page reads the per-title entries and the chart page reads the monthly totals;
        // the dataset and the page are picked by the same flag so that they stay paired.
        Dataset &q = lista ? m_modulo.Qry_GrafTitDados : m_modulo.Qry_GrafTitulo;
        BandReport &rel = lista ? m_modulo.Rel_GrafTitDados : m_modulo.Rel_GrafTitulo;
        // The dataset is closed and its statement replaced on every call, then reopened with ANO
        // set to the requested year, so it always reflects the year asked for.
        q.close();
        q.clearSql();
        q.setSql(lista ? dados : totais);
        q.setParam(QStringLiteral("ANO"), ano);
        q.open();
        // Both pages take their dataset under the name "Db_Master", unlike the member chart's
        // chart page.
        rel.setDataset(QStringLiteral("Db_Master"), &q);
        return rel;
    }

private:
    TDtm_Titulos m_modulo;
};

} // namespace

const DescricaoGrafico &TFrm_GrafDizimo::Descricao()
{
    // The description and the report factory both come from the same description function.
    static const DescricaoGrafico d = descricaoReceitaGrafico(TFrm_Dizimo::DescricaoDizimo(), receita(&TFrm_Dizimo::DescricaoDizimo));
    return d;
}

const DescricaoGrafico &TFrm_GrafOferta::Descricao()
{
    static const DescricaoGrafico d = descricaoReceitaGrafico(TFrm_Oferta::DescricaoOferta(), receita(&TFrm_Oferta::DescricaoOferta));
    return d;
}

const DescricaoGrafico &TFrm_GrafDoacao::Descricao()
{
    static const DescricaoGrafico d = descricaoReceitaGrafico(TFrm_Doacao::DescricaoDoacao(), receita(&TFrm_Doacao::DescricaoDoacao));
    return d;
}

const DescricaoGrafico &TFrm_GrafArrecadacao::Descricao()
{
    static const DescricaoGrafico d =
        descricaoReceitaGrafico(TFrm_Arrecadacao::DescricaoArrecadacao(), receita(&TFrm_Arrecadacao::DescricaoArrecadacao));
    return d;
}

const DescricaoGrafico &TFrm_GrafGasto::Descricao()
{
    // Expenses reuse the money layout with the fixed grade "GASTO" and generation-date wording,
    // rather than the table name and entry-date wording of descricaoReceitaGrafico.
    static const DescricaoGrafico d = descricaoMoeda(PaginasGasto(), QStringLiteral("GASTO"), QStringLiteral("Data de Geração"),
                                                     QStringLiteral("Gerado Em"), receita(&PaginasGasto));
    return d;
}

const DescricaoGrafico &TFrm_GrafTitulo::Descricao()
{
    // Titles carry eight columns and six spoken fields, so their description is filled in here
    // rather than by descricaoMoeda.
    static const DescricaoGrafico d = [] {
        DescricaoGrafico d;
        d.objeto = QStringLiteral("Frm_GrafTitulo");
        d.caption = QStringLiteral("Gráfico de Títulos a Pagar");
        d.grade = QStringLiteral("TITULO");
        d.navegador = QStringLiteral("Nvg_Dados");
        d.aba = QStringLiteral("Títulos");
        d.tituloGrafico = QStringLiteral("Títulos por mês (Data de Geração)");
        d.moeda = true;
        d.dica = QStringLiteral("%1 = R$ %2");
        // Named "TOTAL" because that is the column the chart screen reads its monthly values from.
        d.sqlTotais = totaisTitulos(QStringLiteral("TOTAL"));
        d.tituloRelatorio = QStringLiteral("Gráfico de Títulos Ano de ");
        d.relatorios = [](Connection *igreja) -> std::unique_ptr<RelatorioGrafico> { return std::make_unique<RelatorioTitulos>(igreja); };
        // The title chart shows and reads more of each title than the other kinds.
        d.colunas = {{QStringLiteral("Código"), QStringLiteral("CDCONTA"), ValueType::String, 90},
                     {QStringLiteral("Titulo"), QStringLiteral("IDENTTITULO"), ValueType::String, 200},
                     {QStringLiteral("Tipo do Título"), QStringLiteral("TPTITULO"), ValueType::String, 120},
                     {QStringLiteral("Dt. Geração"), QStringLiteral("DT_GERACAO"), ValueType::DateTime, 100},
                     {QStringLiteral("Valor Original"), QStringLiteral("VL_ORIGINAL"), ValueType::Currency, 110, ColumnEditor::Currency},
                     {QStringLiteral("Valor Pago"), QStringLiteral("VALOR_PAGO"), ValueType::Currency, 110, ColumnEditor::Currency},
                     {QStringLiteral("Parcelado"), QStringLiteral("PARCELADO"), ValueType::String, 60},
                     {QStringLiteral("Nº Parcelas"), QStringLiteral("NM_PARCELAS"), ValueType::Integer, 60}};
        // The code column cannot be filtered, as in descricaoMoeda.
        d.colunas[0].filterable = false;
        d.falaCampos = {QStringLiteral("IDENTTITULO"), QStringLiteral("DT_GERACAO"), QStringLiteral("VL_ORIGINAL"),
                        QStringLiteral("VALOR_PAGO"), QStringLiteral("PARCELADO"), QStringLiteral("NM_PARCELAS")};
        d.falaCaptions = {QStringLiteral("Título"), QStringLiteral("Data de Geração"), QStringLiteral("Valor Original"),
                          QStringLiteral("Valor Pago"), QStringLiteral("Parcelado"), QStringLiteral("Numero de Parcelas")};
        // The screen's list statement is built here, apart from the one RelatorioTitulos::abre
        // runs for the printed list.
        d.sqlDados = MonthlyQuery::entries(
            QStringLiteral("CTSPAG"), QStringLiteral("DT_GERACAO"),
            {QStringLiteral("CDCONTA"), QStringLiteral("IDENTTITULO"), QStringLiteral("TPTITULO"), QStringLiteral("VALOR_PAGO"),
             QStringLiteral("VL_ORIGINAL"), QStringLiteral("DT_GERACAO"), QStringLiteral("PARCELADO"), QStringLiteral("NM_PARCELAS")});
        return d;
    }();
    return d;
}
