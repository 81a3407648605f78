/*
 * Lays out an income register's three reports from its DescricaoReceita (the list, the monthly pie
 * chart and the chart's rows grouped by month) and opens the module's own queries for them. The
 * constructor builds all three layouts once. setMaster binds Db_Master of all three to one
 * dataset, so each abre* call points every report at the query it just opened and the latest call
 * wins. fecha closes whichever owned queries exist; the destructor and ImprimirRelReceita call it.
 * The four subclasses differ only in the description their form supplies.
 */
#include "finance/Dtm_Receita.h"
#include "finance/Unt_Dizimo.h"
#include "finance/Unt_Doacao.h"
#include "finance/Unt_Oferta.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "core/RelatorioBlocos.h"
#include "core/SharedLists.h"
#include "core/Unt_Relatorios.h"
#include "platform/db/Connection.h"

namespace {

using RelatorioBlocos::Navy;
using RelatorioBlocos::rodape;
using RelatorioBlocos::texto;

// Example: campo("VL_DIZIMO") gives [Db_Master."VL_DIZIMO"], the report expression of that field.
QString campo(const QString &field) { return QStringLiteral("[Db_Master.\"%1\"]").arg(field); }

// The tithes' list: bold navy captions over 5 mm lines.
const LayoutSint Familia{.colunas = {{0, 18}, {18, 76}, {94, 22}, {116, 22}, {138, 28}, {166, 24}},
                         .captionPagamento = QStringLiteral("TP. Pagamento"),
                         .altTitulo = 12,
                         .fonteTitulo = 18,
                         .altCabecalho = 8,
                         .yGradiente = 5.5,
                         .espGradiente = 1.5,
                         .fonteCabecalho = 9,
                         .altLinha = 5,
                         .fonteLinha = 9,
                         .fonteRodape = 9,
                         .captionsDestacados = true};

} // namespace

// The description is kept by reference, so it must outlive the module; all three layouts are built
// here from it.
TDtm_Receita::TDtm_Receita(const DescricaoReceita &descricao) : m_descricao(descricao)
{
    montaSint();
    montaGrafico();
    montaGraficoDados();
}

TDtm_Receita::~TDtm_Receita() { fecha(); }

void TDtm_Receita::montaSint()
{
    const DescricaoReceita &d = m_descricao;
    // A member's own layout when it has one, else the family's tithe layout above.
    const LayoutSint &l = d.layoutSint ? *d.layoutSint : Familia;
    BandReport &rel = RelSint;
    rel.name = d.relSint;
    rel.title = d.tituloSint;
    const double w = rel.page.contentWidth();
    ReportBand &title = rel.reportTitle();
    title.height = l.altTitulo;
    // The title memo is never taller than 10 mm: with altTitulo 12 the band is 12 mm and the memo
    // 10 mm.
    tituloRelatorio(title, QStringLiteral("Memo1"), w, d.tituloSint, l.fonteTitulo)->rect.setHeight(qMin(l.altTitulo, 10.0));

    ReportBand &header = cabecalho(rel, l.altCabecalho, l.yGradiente, l.espGradiente);
    ReportBand &master = rel.master();
    master.dataset = QStringLiteral("Db_Master");
    master.height = l.altLinha;
    // Index i of captions, campos and l.colunas names the same column, in the layout's order:
    // code, identification, entry, cash, payment, value.
    const QStringList captions{QStringLiteral("Código"), d.colunaIdentSint, QStringLiteral("Entrada"), QStringLiteral("Caixa"),
                               l.captionPagamento, d.colunaValorSint};
    const QStringList campos{d.chave, d.identificacao, QStringLiteral("DT_ENTRADA"), QStringLiteral("DT_CAIXA"), QStringLiteral("TP_PGTO"),
                             d.valor};
    QList<Coluna> lista;
    for (int i = 0; i < l.colunas.size(); ++i) {
        const LayoutSint::Coluna &c = l.colunas[i];
        // Columns 2 and 3 (Entrada, Caixa) print as dates; column 5, the value, prints
        // right-aligned with two decimals.
        const bool data = i == 2 || i == 3, valor = i == 5;
        lista.append({captions[i], campos[i], c.x, c.largura, data ? ReportFormat::date() : valor ? ReportFormat::number(2) : ReportFormat(),
                      valor ? int(Qt::AlignRight) : int(Qt::AlignLeft), c.xCaption, c.larguraCaption});
    }
    colunas(header, master, lista, {l.fonteCabecalho, l.fonteLinha, l.altLinha, l.captionsDestacados});
    rodape(rel, QStringLiteral("Paginas"), l.fonteRodape);
}

void TDtm_Receita::montaGrafico()
{
    BandReport &rel = RelGrafico;
    rel.name = m_descricao.relGrafico;
    const double w = rel.page.contentWidth();
    ReportBand &title = rel.reportTitle();
    // 150 mm: the 10 mm title memo, then the 130 mm chart from y 14.
    title.height = 150;
    tituloRelatorio(title, QStringLiteral("Memo2"), w, QString(), 16);
    ChartObject *c = title.addChart(QStringLiteral("Grafico"), {0, 14, w, 130}, ChartObject::Kind::Pie);
    c->dataset = QStringLiteral("Db_Master");
    // One slice per MESEX with its VALOR, the names abreGrafico's query gives its columns.
    c->labelField = QStringLiteral("MESEX");
    c->valueFields = {QStringLiteral("VALOR")};
    c->seriesNames = {m_descricao.plural};
    c->legendTitle = m_descricao.plural;
    rodape(rel);
}

void TDtm_Receita::montaGraficoDados()
{
    const DescricaoReceita &d = m_descricao;
    BandReport &rel = RelGraficoDados;
    rel.name = d.relGraficoDados;
    const double w = rel.page.contentWidth();
    ReportBand &title = rel.reportTitle();
    title.height = 12;
    tituloRelatorio(title, QStringLiteral("Memo6"), w, QStringLiteral("Grafico"), 18);

    ReportBand &header = cabecalho(rel);
    ReportGroup &g = rel.addGroup(QStringLiteral("MESEX"));
    g.drillDown = true; // each month folded until the user opens it in the preview
    g.header.height = 6;
    TextObject *mes = texto(g.header, QStringLiteral("Mes"), {0, 0, w, 6}, campo(QStringLiteral("MESEX")), 10);
    mes->font.bold = true;
    mes->color = Qt::white;
    mes->fill = QColor(128, 0, 0);
    ReportBand &master = rel.master();
    // Named Band6 because the group footer's COUNT(Band6) counts this band's rows.
    master.name = QStringLiteral("Band6");
    master.dataset = QStringLiteral("Db_Master");
    master.height = 5;
    colunas(header, master,
            {{QStringLiteral("Código"), d.chave, 0, 22, {}, Qt::AlignLeft},
             {d.colunaIdentDados, d.identificacao, 22, 100, {}, Qt::AlignLeft},
             {d.colunaValorDados, d.valor, 122, 35, ReportFormat::number(2), Qt::AlignRight},
             {d.colunaDataDados, d.data, 160, w - 160, ReportFormat::date(), Qt::AlignLeft}});
    g.footer.height = 6;
    // Example for a kind whose totalDados is "Total de Dizimos:": "Total de Dizimos:
    // [COUNT(Band6)]", the rows of that month.
    texto(g.footer, QStringLiteral("Total"), {0, 0, 90, 6}, d.totalDados + QStringLiteral(" [COUNT(Band6)]"))->color = Qt::red;
    TextObject *soma = texto(g.footer, QStringLiteral("Soma"), {90, 0, w - 90, 6},
                             QStringLiteral("Valor Total [SUM(Db_Master.\"%1\")]").arg(d.valor));
    soma->format = ReportFormat::number(2);
    soma->color = Qt::red;
    soma->align = Qt::AlignRight | Qt::AlignVCenter;
    rodape(rel);
}

TextObject *TDtm_Receita::tituloRelatorio(ReportBand &title, const QString &name, double width, const QString &text, double size)
{
    TextObject *t = texto(title, name, {0, 0, width, 10}, text, size);
    t->font.bold = true;
    t->color = Qt::white;
    t->fill = Navy;
    t->align = Qt::AlignCenter;
    return t;
}

// The defaults (8 mm band, 1.5 mm line at 5.5 mm) serve the chart's rows report; the list passes
// its layout's values.
ReportBand &TDtm_Receita::cabecalho(BandReport &rel, double altura, double yLinha, double linha)
{
    ReportBand &header = rel.pageHeader();
    header.height = altura;
    header.addGradient(QStringLiteral("Gradiente"), {0, yLinha, rel.page.contentWidth(), linha}, QColor(0, 0, 255), QColor(135, 206, 250));
    return header;
}

void TDtm_Receita::colunas(ReportBand &header, ReportBand &master, const QList<Coluna> &lista, const Aparencia &a)
{
    for (const Coluna &c : lista) {
        // With no caption position of its own, the caption takes the value's x and width and
        // stands straight over it.
        const bool proprio = c.xCaption >= 0;
        TextObject *h = texto(header, QStringLiteral("Cab_") + c.field,
                              {proprio ? c.xCaption : c.x, 0, proprio ? c.widthCaption : c.width, 5}, c.caption, a.fonteCabecalho);
        h->font.bold = a.destacado;
        h->color = a.destacado ? Navy : QColor(Qt::black);
        h->align = c.align | Qt::AlignVCenter;
        // Values never wrap, so each row stays one altLinha high.
        TextObject *v = texto(master, QStringLiteral("Mem_") + c.field, {c.x, 0, c.width, a.altLinha}, campo(c.field), a.fonteLinha);
        v->format = c.format;
        v->align = c.align | Qt::AlignVCenter;
        v->wordWrap = false;
    }
}

void TDtm_Receita::setMaster(Dataset *dataset)
{
    RelSint.setDataset(QStringLiteral("Db_Master"), dataset);
    RelGrafico.setDataset(QStringLiteral("Db_Master"), dataset);
    RelGraficoDados.setDataset(QStringLiteral("Db_Master"), dataset);
}

void TDtm_Receita::abreRelatorioSint(Connection *igreja)
{
    const DescricaoReceita &d = m_descricao;
    // Replacing the pointer destroys any earlier query of this kind; setMaster below rebinds all
    // three reports to the new one.
    m_relSint = std::make_unique<Dataset>(igreja);
    // Example for tithes: SELECT CDDIZIMO, IDENTDIZIMO, DT_ENTRADA, DT_DEPOSITO, DT_CAIXA,
    // VL_DIZIMO, TP_PGTO FROM DIZIMO ORDER BY DT_ENTRADA DESC.
    m_relSint->setSql(QStringLiteral("SELECT %1, %2, DT_ENTRADA, DT_DEPOSITO, DT_CAIXA, %3, TP_PGTO FROM %4 ORDER BY DT_ENTRADA DESC")
                          .arg(d.chave, d.identificacao, d.valor, d.tabela));
    m_relSint->open();
    setMaster(m_relSint.get());
}

void TDtm_Receita::abreGrafico(Connection *igreja, int ano)
{
    const DescricaoReceita &d = m_descricao;
    m_grafico = std::make_unique<Dataset>(igreja);
    // SUM of the kind's value per month of its date column, under the name VALOR that the chart
    // reads.
    m_grafico->setSql(MonthlyQuery::totals(d.tabela, d.data, QStringLiteral("SUM(%1)").arg(d.valor), QStringLiteral("VALOR")));
    // The year is bound as the parameter ANO, which the monthly query filters on.
    m_grafico->setParam(QStringLiteral("ANO"), ano);
    m_grafico->open();
    setMaster(m_grafico.get());
}

void TDtm_Receita::abreGraficoDados(Connection *igreja, int ano)
{
    const DescricaoReceita &d = m_descricao;
    m_graficoDados = std::make_unique<Dataset>(igreja);
    m_graficoDados->setSql(MonthlyQuery::entries(d.tabela, d.data, {d.chave, d.identificacao, d.valor, d.data}));
    m_graficoDados->setParam(QStringLiteral("ANO"), ano);
    m_graficoDados->open();
    setMaster(m_graficoDados.get());
}

void TDtm_Receita::fecha()
{
    // Kinds never opened are null and skipped; opened ones are only closed, not freed.
    for (auto *q : {m_relSint.get(), m_grafico.get(), m_graficoDados.get()})
        if (q)
            q->close();
}

TDtm_Dizimos::TDtm_Dizimos() : TDtm_Receita(TFrm_Dizimo::DescricaoDizimo()) {}

TDtm_Ofertas::TDtm_Ofertas() : TDtm_Receita(TFrm_Oferta::DescricaoOferta()) {}

TDtm_Arrecadacao::TDtm_Arrecadacao() : TDtm_Receita(TFrm_Arrecadacao::DescricaoArrecadacao()) {}

TDtm_Doacao::TDtm_Doacao() : TDtm_Receita(TFrm_Doacao::DescricaoDoacao()) {}

void ImprimirRelReceita(TDtm_Receita &modulo, QWidget *parent)
{
    const ScreenLogin &login = RecordScreen::login();
    // The guard is declared before the preview, so it is destroyed after it and closes the
    // module's queries also when showing throws.
    struct Fechar
    {
        TDtm_Receita &m;
        ~Fechar() { m.fecha(); }
    } fechar{modulo};
    TFrm_Relatorios preview(login, parent);
    // With no login connection the query gets a null connection.
    modulo.abreRelatorioSint(login.Conexao ? login.Conexao->Conexao : nullptr);
    preview.ShowReport(modulo.RelSint);
}
