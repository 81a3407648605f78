/*
 * Builds a band report from an event kind's report description and shows it in the report preview.
 * monta lays out the title band, a master band of captions and Db_Master fields in either a table
 * or a form layout, and a page-number footer; setMaster binds the dataset those bands read.
 * ImprimirEventos prints the dataset the screen already shows, while ImprimirRelEventos first runs
 * the report's statement on the module's own query.
 */
#include "events/Unt_DtmEvento.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "core/RelatorioBlocos.h"
#include "core/Unt_Relatorios.h"
#include "platform/report/ReportDocument.h"

namespace {

// The report's type sizes are given in pixels of a 96-dpi screen.
constexpr double pontos(double pixels) { return pixels * 72.0 / 96.0; }

} // namespace

// Uses the kind's screen report; the main window passes another report through the second
// constructor.
TDtmREvento::TDtmREvento(const EventKind &kind, Connection *church) : TDtmREvento(kind.report, church) {}

TDtmREvento::TDtmREvento(const EventReport &report, Connection *church) : Qry_Rel(church), Rel(report.name)
{
    monta(Rel, report);
}

// Closes the query whenever a caller opened it, which is how ImprimirRelEventos closes its query
// on return.
TDtmREvento::~TDtmREvento() { Qry_Rel.close(); }

// The name must match the master band's dataset and the [Db_Master."…"] expressions that monta
// writes.
void TDtmREvento::setMaster(Dataset *dataset) { Rel.setDataset(QStringLiteral("Db_Master"), dataset); }

void TDtmREvento::monta(BandReport &rel, const EventReport &r)
{
    // Every margin is 10, and w is the width left between them, used for full-width objects.
    rel.page.left = rel.page.top = rel.page.right = rel.page.bottom = 10;
    const double w = rel.page.contentWidth();
    rel.title = r.title;
    ReportBand &titulo = rel.reportTitle();
    titulo.height = 9;
    TextObject *t = RelatorioBlocos::texto(titulo, QStringLiteral("Memo1"), {0, 0, w, 7}, r.title, pontos(21), true, Qt::white);
    t->fill = RelatorioBlocos::Navy;
    t->align = Qt::AlignCenter;

    ReportBand &master = rel.master();
    master.dataset = QStringLiteral("Db_Master");
    master.height = r.masterHeight;
    // The table branch ends with its own footer call and return, so the box, line, fill and growth
    // settings below apply only to the form layout.
    if (r.layout == EventReportLayout::Table) {
        // One line per event under the column captions of every page.
        ReportBand &cabecalho = rel.pageHeader();
        cabecalho.height = r.headerHeight;
        for (const EventReportItem &item : r.header)
            RelatorioBlocos::texto(cabecalho, item.name, item.rect, item.text, pontos(16))->align = item.align;
        // The gradient bar is the header's last unit of height, drawn across the full width.
        GradientObject *barra = cabecalho.addGradient(QStringLiteral("Gradient1"), {0, r.headerHeight - 1, w, 1},
                                                      QColor(0, 0, 255), QColor(135, 206, 235));
        barra->frame = FrameTop;
        for (const EventReportItem &item : r.master) {
            // In this layout every master item is read as a field name whatever its field flag;
            // only its date flag and alignment are taken from it.
            TextObject *o = RelatorioBlocos::texto(master, item.name, item.rect,
                                                   QStringLiteral("[Db_Master.\"%1\"]").arg(item.text), pontos(13));
            if (item.date)
                o->format = ReportFormat::date();
            o->align = item.align;
        }
        monteRodape(rel);
        return;
    }
    // Form layout: an empty box rectangle draws no frame.
    if (!r.box.isEmpty())
        master.addBox(QStringLiteral("Shape1"), r.box)->frame = FrameAll;
    for (const EventReportItem &item : r.master) {
        TextObject *o = nullptr;
        // A field item's text is a column name wrapped as an expression; a caption's text is
        // printed as it stands.
        if (item.field) {
            o = RelatorioBlocos::texto(master, item.name, item.rect,
                                       QStringLiteral("[Db_Master.\"%1\"]").arg(item.text), pontos(r.fieldPixels), false, Qt::black);
            if (item.date)
                o->format = ReportFormat::date();
        } else {
            o = RelatorioBlocos::texto(master, item.name, item.rect, item.text, pontos(r.labelPixels), false, RelatorioBlocos::Navy);
            o->font.underline = true;
            // A caption is one line: one that would wrap and lose its end is set smaller until it fits.
            const double umaLinha = ReportText::heightFor(item.text, o->font, item.rect.width(), false);
            // umaLinha is the height of the text without wrapping; the loop takes 0.25 point off
            // while the wrapped height exceeds it by more than 0.01, and stops once the size is 6
            // or below, so a very long caption can still wrap.
            while (o->font.pointSize > 6 && ReportText::heightFor(item.text, o->font, item.rect.width(), true) > umaLinha + 0.01)
                o->font.pointSize -= 0.25;
        }
        // filled gives each item a white background; grows lets an item stretch its band to fit
        // its text.
        if (r.filled)
            o->fill = Qt::white;
        o->align = item.align;
        o->canGrow = item.grows;
    }
    // A negative lineTop means no line is drawn.
    if (r.lineTop >= 0) {
        LineObject *linha = master.addLine(QStringLiteral("Line1"), {0, r.lineTop}, {w, r.lineTop});
        linha->color = QColor(0, 128, 128);
    }
    monteRodape(rel);
}

// The footer reads "page de total" at fixed x positions: the right-aligned number ends at 176.2,
// "de" runs from 176.5 to 181.5 and the total from 181.8.
void TDtmREvento::monteRodape(BandReport &rel)
{
    ReportBand &rodape = rel.pageFooter();
    rodape.height = 6;
    TextObject *pagina = RelatorioBlocos::texto(rodape, QStringLiteral("Memo20"), {156.2, 0, 20, 5}, QStringLiteral("[Page#]"), pontos(13));
    pagina->align = Qt::AlignRight | Qt::AlignTop;
    RelatorioBlocos::texto(rodape, QStringLiteral("Memo21"), {176.5, 0, 5, 5}, QStringLiteral("de"), pontos(13));
    RelatorioBlocos::texto(rodape, QStringLiteral("Memo22"), {181.8, 0, 7, 5}, QStringLiteral("[TotalPages#]"), pontos(13));
}

void ImprimirEventos(RecordScreen &tela, const EventKind &kind)
{
    Dataset *lista = tela.mainDataset();
    // No dataset, a closed one or no current row (recNo below 0) prints nothing.
    if (!lista || !lista->isActive() || lista->recNo() < 0)
        return;
    TFrm_Relatorios preview(RecordScreen::login(), &tela);
    // The module's own query stays unused: the bands read the screen's dataset, so the print
    // follows what the grid shows.
    TDtmREvento modulo(kind);
    modulo.setMaster(lista);
    preview.ShowReport(modulo.Rel);
}

void ImprimirRelEventos(QWidget *owner, const EventKind &kind)
{
    const ScreenLogin &login = RecordScreen::login();
    TFrm_Relatorios preview(login, owner);
    const EventReport &relatorio = kind.mainWindowReport();
    // A login without a connection gives the query a null connection.
    TDtmREvento modulo(relatorio, login.Conexao ? login.Conexao->Conexao : nullptr);
    // Closing first lets setSql replace the statement before the query opens again.
    modulo.Qry_Rel.close();
    modulo.Qry_Rel.setSql(relatorio.sql);
    modulo.Qry_Rel.open();
    // The bands read the module's own query; module and preview end with this call, and the
    // destructor closes the query.
    modulo.setMaster(&modulo.Qry_Rel);
    preview.ShowReport(modulo.Rel);
}
