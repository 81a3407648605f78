#include "finance/Unt_GrafFinancas.h"
#include "finance/Cls_Grafico.h"
#include "finance/Dtm_Receita.h"
#include "finance/Dtm_Titulos.h"
#include "finance/Unt_Arrecadacao.h"
#include "finance/Unt_Dizimo.h"
#include "finance/Unt_Doacao.h"
#include "finance/Unt_Oferta.h"
#include "platform/report/BandReport.h"

namespace {

// One money kind: its table and columns and the texts of its screen and reports.
struct Tipo
{
    const char *objeto, *grade, *caption, *aba, *titulo;
    const char *tabela, *chave, *identificacao, *valor, *data;
    const char *captionIdent, *captionValor, *captionData, *falaIdent, *falaData;
    const char *tituloRelatorio;
};

QString t(const char *s) { return QString::fromUtf8(s); }

DescricaoGrafico descricaoMoeda(const Tipo &k, std::function<std::unique_ptr<RelatorioGrafico>(Connection *)> relatorios)
{
    DescricaoGrafico d;
    d.objeto = t(k.objeto);
    d.caption = t(k.caption);
    d.grade = t(k.grade);
    d.navegador = QStringLiteral("Nvg_Dados");
    d.aba = t(k.aba);
    d.tituloGrafico = t(k.titulo);
    d.colunas = {{QStringLiteral("Código"), t(k.chave), ValueType::String, 90},
                 {t(k.captionIdent), t(k.identificacao), ValueType::String, 230},
                 {t(k.captionValor), t(k.valor), ValueType::Currency, 120, ColumnEditor::Currency},
                 {t(k.captionData), t(k.data), ValueType::DateTime, 100}};
    d.moeda = true;
    d.dica = QStringLiteral("%1 = R$ %2");
    d.falaCampos = {t(k.identificacao), t(k.valor), t(k.data)};
    d.falaCaptions = {t(k.falaIdent), QStringLiteral("Valor"), t(k.falaData)};
    d.sqlTotais = TGrafico::sqlTotaisMensais(t(k.tabela), t(k.data), QStringLiteral("SUM(%1)").arg(t(k.valor)));
    d.sqlDados = TGrafico::sqlLancamentos(t(k.tabela), t(k.data), {t(k.chave), t(k.identificacao), t(k.valor), t(k.data)});
    d.tituloRelatorio = t(k.tituloRelatorio);
    d.relatorios = std::move(relatorios);
    return d;
}

// The chart pages of an income report module; its queries take the year on its own statements.
class RelatorioReceita : public RelatorioGrafico
{
public:
    RelatorioReceita(const DescricaoReceita &descricao, Connection *igreja) : m_modulo(descricao), m_igreja(igreja) {}
    BandReport &abre(int ano, bool lista) override
    {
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
    static const DescricaoReceita d = [] {
        DescricaoReceita d;
        d.tabela = QStringLiteral("GASTOS");
        d.chave = QStringLiteral("CDGASTO");
        d.identificacao = QStringLiteral("IDENTGASTO");
        d.valor = QStringLiteral("VALOR_GASTO");
        d.data = QStringLiteral("DT_GERACAO");
        d.plural = QStringLiteral("Gastos");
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

// The payable chart's pages of the accounts-payable module, given the chart's statements with the sum
// named VALOR.
class RelatorioTitulos : public RelatorioGrafico
{
public:
    explicit RelatorioTitulos(Connection *igreja) : m_modulo(igreja) {}
    ~RelatorioTitulos() override
    {
        m_modulo.Qry_GrafTitulo.close();
        m_modulo.Qry_GrafTitDados.close();
    }
    BandReport &abre(int ano, bool lista) override
    {
        static const QString totais = TGrafico::sqlTotaisMensais(QStringLiteral("CTSPAG"), QStringLiteral("DT_GERACAO"),
                                                                 QStringLiteral("SUM(VL_ORIGINAL)"), QStringLiteral("VALOR"));
        static const QString dados = TGrafico::sqlLancamentos(
            QStringLiteral("CTSPAG"), QStringLiteral("DT_GERACAO"),
            {QStringLiteral("CDCONTA"), QStringLiteral("IDENTTITULO"), QStringLiteral("VL_ORIGINAL"), QStringLiteral("DT_GERACAO"),
             QStringLiteral("TPTITULO"), QStringLiteral("PARCELADO"), QStringLiteral("VALOR_PAGO"), QStringLiteral("NM_PARCELAS")});
        Dataset &q = lista ? m_modulo.Qry_GrafTitDados : m_modulo.Qry_GrafTitulo;
        BandReport &rel = lista ? m_modulo.Rel_GrafTitDados : m_modulo.Rel_GrafTitulo;
        q.close();
        q.clearSql();
        q.setSql(lista ? dados : totais);
        q.setParam(QStringLiteral("ANO"), ano);
        q.open();
        rel.setDataset(QStringLiteral("Db_Master"), &q);
        return rel;
    }

private:
    TDtm_Titulos m_modulo;
};

} // namespace

const DescricaoGrafico &TFrm_GrafDizimo::Descricao()
{
    static const DescricaoGrafico d = descricaoMoeda({"Frm_GrafDizimo", "DIZIMO", "Gráfico de Dizimos", "Dizimos", "Dizimos por mês (Data de Entrada)",
                                                    "DIZIMO", "CDDIZIMO", "IDENTDIZIMO", "VL_DIZIMO", "DT_ENTRADA", "Dizimo", "Valor do Dizimo",
                                                    "Dt. Entrada", "Dizimo", "Cadastrado Em", "Gráfico de Dizimos Ano de "},
                                                receita(&TFrm_Dizimo::DescricaoDizimo));
    return d;
}

const DescricaoGrafico &TFrm_GrafOferta::Descricao()
{
    static const DescricaoGrafico d = descricaoMoeda({"Frm_GrafOferta", "OFERTA", "Gráfico de Ofertas", "Ofertas", "Ofertas por mês (Data de Entrada)",
                                                    "OFERTA", "CDOFERTA", "IDENTOFERTA", "VL_OFERTA", "DT_ENTRADA", "Oferta", "Valor da Oferta",
                                                    "Dt. Entrada", "Oferta", "Cadastrado Em", "Gráfico de Ofertas Ano de "},
                                                receita(&TFrm_Oferta::DescricaoOferta));
    return d;
}

const DescricaoGrafico &TFrm_GrafDoacao::Descricao()
{
    static const DescricaoGrafico d = descricaoMoeda({"Frm_GrafDoacao", "DOACAO", "Gráfico de Doações", "Doações", "Doações por mês (Data de Entrada)",
                                                    "DOACAO", "CDDOACAO", "IDENTDOACAO", "VL_DOACAO", "DT_ENTRADA", "Doação", "Valor da Doação",
                                                    "Dt. Entrada", "Doação", "Cadastrado Em", "Gráfico de Doações Ano de "},
                                                receita(&TFrm_Doacao::DescricaoDoacao));
    return d;
}

const DescricaoGrafico &TFrm_GrafArrecadacao::Descricao()
{
    static const DescricaoGrafico d = descricaoMoeda({"Frm_GrafArrecadacao", "ARRECADACAO", "Gráfico de Arrecadações", "Arrecadações",
                                                    "Arrecadações por mês (Data de Entrada)", "ARRECADACAO", "CDARRECADA", "IDENTARRECADA",
                                                    "VL_ARRECADA", "DT_ENTRADA", "Arrecadação", "Valor da Arrecadação", "Dt. Entrada",
                                                    "Arrecadação", "Cadastrado Em", "Gráfico de Arrecadações Ano de "},
                                                receita(&TFrm_Arrecadacao::DescricaoArrecadacao));
    return d;
}

const DescricaoGrafico &TFrm_GrafGasto::Descricao()
{
    static const DescricaoGrafico d = descricaoMoeda({"Frm_GrafGasto", "GASTO", "Gráfico de Gastos", "Gastos", "Gastos por mês (Data de Geração)",
                                                    "GASTOS", "CDGASTO", "IDENTGASTO", "VALOR_GASTO", "DT_GERACAO", "Gasto", "Valor do Gasto",
                                                    "Dt. Geração", "Gasto", "Gerado Em", "Gráfico de Gastos Ano de "},
                                                receita(&PaginasGasto));
    return d;
}

const DescricaoGrafico &TFrm_GrafTitulo::Descricao()
{
    static const DescricaoGrafico d = [] {
        DescricaoGrafico d = descricaoMoeda({"Frm_GrafTitulo", "TITULO", "Gráfico de Títulos a Pagar", "Títulos", "Títulos por mês (Data de Geração)",
                                        "CTSPAG", "CDCONTA", "IDENTTITULO", "VL_ORIGINAL", "DT_GERACAO", "Titulo", "Valor Original",
                                        "Dt. Geração", "Título", "Data de Geração", "Gráfico de Títulos Ano de "},
                                       [](Connection *igreja) -> std::unique_ptr<RelatorioGrafico> {
                                           return std::make_unique<RelatorioTitulos>(igreja);
                                       });
        // The title chart shows and reads more of each title than the other kinds.
        d.colunas = {{QStringLiteral("Código"), QStringLiteral("CDCONTA"), ValueType::String, 90},
                     {QStringLiteral("Titulo"), QStringLiteral("IDENTTITULO"), ValueType::String, 200},
                     {QStringLiteral("Tipo do Título"), QStringLiteral("TPTITULO"), ValueType::String, 120},
                     {QStringLiteral("Dt. Geração"), QStringLiteral("DT_GERACAO"), ValueType::DateTime, 100},
                     {QStringLiteral("Valor Original"), QStringLiteral("VL_ORIGINAL"), ValueType::Currency, 110, ColumnEditor::Currency},
                     {QStringLiteral("Valor Pago"), QStringLiteral("VALOR_PAGO"), ValueType::Currency, 110, ColumnEditor::Currency},
                     {QStringLiteral("Parcelado"), QStringLiteral("PARCELADO"), ValueType::String, 60},
                     {QStringLiteral("Nº Parcelas"), QStringLiteral("NM_PARCELAS"), ValueType::Integer, 60}};
        d.falaCampos = {QStringLiteral("IDENTTITULO"), QStringLiteral("DT_GERACAO"), QStringLiteral("VL_ORIGINAL"),
                        QStringLiteral("VALOR_PAGO"), QStringLiteral("PARCELADO"), QStringLiteral("NM_PARCELAS")};
        d.falaCaptions = {QStringLiteral("Título"), QStringLiteral("Data de Geração"), QStringLiteral("Valor Original"),
                          QStringLiteral("Valor Pago"), QStringLiteral("Parcelado"), QStringLiteral("Numero de Parcelas")};
        d.sqlDados = TGrafico::sqlLancamentos(
            QStringLiteral("CTSPAG"), QStringLiteral("DT_GERACAO"),
            {QStringLiteral("CDCONTA"), QStringLiteral("IDENTTITULO"), QStringLiteral("TPTITULO"), QStringLiteral("VALOR_PAGO"),
             QStringLiteral("VL_ORIGINAL"), QStringLiteral("DT_GERACAO"), QStringLiteral("PARCELADO"), QStringLiteral("NM_PARCELAS")});
        return d;
    }();
    return d;
}
