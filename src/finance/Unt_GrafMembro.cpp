/*
 * Describes the member growth chart and its printed pages. The static description counts members
 * instead of summing money, and its fabrica makes a TGraficoMembro that takes the place of the
 * generic chart object. Its report factory makes a RelatorioMembros, which loads the member report
 * module's chart or list statement for the year and binds it to the matching page. The screen
 * hands this description to TFrm_Grafico and adds typed access to the chart object and to
 * whole-number monthly counts.
 */
#include "finance/Unt_GrafMembro.h"
#include "finance/Cls_GrafMembro.h"
#include "members/Dtm_Relatorios.h"

namespace {

// The member report module's two chart pages, filled with the chart's own statements.
class RelatorioMembros : public RelatorioGrafico
{
public:
    explicit RelatorioMembros(Connection *igreja) : m_modulo(igreja) {}
    // The datasets stay open after abre for the preview, so they are closed when the pages are
    // dropped.
    ~RelatorioMembros() override
    {
        m_modulo.Qry_GrafMembro.close();
        m_modulo.Qry_GrafMemDados.close();
    }
    BandReport &abre(int ano, bool lista) override
    {
        // The year travels as the ANO parameter in a map that carregar applies to the chosen
        // statement.
        const QVariantMap ano_{{QStringLiteral("ANO"), ano}};
        if (lista) {
            TDtm_Relatorios::carregar(m_modulo.Qry_GrafMemDados, TDtm_Relatorios::SqlGrafMemDados, ano_);
            m_modulo.Rel_GrafMemDados.setDataset(QStringLiteral("Db_Master"), &m_modulo.Qry_GrafMemDados);
            return m_modulo.Rel_GrafMemDados;
        }
        TDtm_Relatorios::carregar(m_modulo.Qry_GrafMembro, TDtm_Relatorios::SqlGrafMembro, ano_);
        // The chart page binds its dataset under "Db_Grafico", while the list page above uses
        // "Db_Master".
        m_modulo.Rel_GrafMembro.setDataset(QStringLiteral("Db_Grafico"), &m_modulo.Qry_GrafMembro);
        return m_modulo.Rel_GrafMembro;
    }

private:
    TDtm_Relatorios m_modulo;
};

} // namespace

const DescricaoGrafico &TFrm_GrafMembro::DescricaoMembro()
{
    static const DescricaoGrafico d = [] {
        DescricaoGrafico d;
        d.objeto = QStringLiteral("Frm_GrafMembro");
        d.caption = QStringLiteral("Gráfico de Crescimento de Membros");
        d.grade = QStringLiteral("MEMBRO");
        d.navegador = QStringLiteral("Nvg_Membro");
        d.aba = QStringLiteral("Membros");
        d.tituloGrafico = QStringLiteral("Crescimento de Membros por mês (Data de Cadastro)");
        d.colunas = {{QStringLiteral("Código"), QStringLiteral("CDMEMBRO"), ValueType::String, 90},
                     {QStringLiteral("Membro"), QStringLiteral("FSMEMBRO"), ValueType::String, 230},
                     {QStringLiteral("Status"), QStringLiteral("STS_MEM"), ValueType::String, 80},
                     {QStringLiteral("Freq. nas Reuniões"), QStringLiteral("FREQREUN"), ValueType::String, 120},
                     {QStringLiteral("Cadastrado"), QStringLiteral("DT_CADASTRO"), ValueType::DateTime, 100}};
        // Non-money: the chart's values are shown with "%d", hints and spoken values as whole
        // numbers, and the pie hint reads "%1 = %2 Membros".
        d.moeda = false;
        d.dica = QStringLiteral("%1 = %2 Membros");
        d.falaCampos = {QStringLiteral("FSMEMBRO"), QStringLiteral("STS_MEM"), QStringLiteral("FREQREUN"), QStringLiteral("DT_CADASTRO")};
        d.falaCaptions = {QStringLiteral("Membro"), QStringLiteral("Status"), QStringLiteral("Frequência nas Reuniões"),
                          QStringLiteral("Cadastrado Em")};
        // With fabrica set, TFrm_Grafico builds this TGraficoMembro instead of a TGrafico over
        // sqlTotais and sqlDados, which this description leaves empty.
        d.fabrica = [](TConexao *c) -> std::unique_ptr<TGrafico> { return std::make_unique<TGraficoMembro>(c); };
        d.tituloRelatorio = QStringLiteral("Crescimento de Membros Ano de ");
        d.relatorios = [](Connection *igreja) -> std::unique_ptr<RelatorioGrafico> { return std::make_unique<RelatorioMembros>(igreja); };
        return d;
    }();
    return d;
}

TFrm_GrafMembro::TFrm_GrafMembro(QWidget *parent) : TFrm_Grafico(DescricaoMembro(), parent) {}

// The cast holds because the description's fabrica is the only source of this screen's chart
// object.
TGraficoMembro *TFrm_GrafMembro::GraficoMembro() const { return static_cast<TGraficoMembro *>(Grafico()); }

QList<int> TFrm_GrafMembro::totais() const
{
    QList<int> t;
    for (const Decimal &v : valores())
        t << int(v.toDouble());
    return t;
}
