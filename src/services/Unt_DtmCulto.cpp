/*
 * Lays out two banded service reports in code, a one-line-per-service summary and a framed block
 * per service, both reading fields from a master dataset named Db_Master. The constructor builds
 * both layouts once. setMaster binds one dataset to both under that name. ImprimirRelCultos opens
 * the report query, binds it and previews only the detailed report, closing the query when it
 * returns.
 */
#include "services/Unt_DtmCulto.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "core/RelatorioBlocos.h"
#include "core/Unt_Relatorios.h"

namespace {

using namespace RelatorioBlocos;

// The reports' sizes are given in screen pixels at 96 per inch.
constexpr double pontos(double pixels) { return pixels * 0.75; }

// The title spans the page's whole content width with a height of 7, inside a title band of 9.
TextObject *tituloCulto(BandReport &rel, const QString &text)
{
    TextObject *t = titulo(rel, QStringLiteral("Memo1"), text, pontos(21));
    t->rect = QRectF(0, 0, rel.page.contentWidth(), 7);
    rel.reportTitle().height = 9;
    return t;
}

void rodapeCulto(BandReport &rel)
{
    ReportBand &f = rel.pageFooter();
    f.height = 6;
    TextObject *pagina = texto(f, QStringLiteral("Pagina"), {156.2, 1, 20, 5}, QStringLiteral("[Page#]"), pontos(13));
    pagina->align = Qt::AlignRight | Qt::AlignTop;
    texto(f, QStringLiteral("De"), {176.5, 1, 5, 5}, QStringLiteral("de"), pontos(13));
    texto(f, QStringLiteral("Total"), {181.8, 1, 8, 5}, QStringLiteral("[TotalPages#]"), pontos(13));
}

} // namespace

// Newest services come first. The ten fields cover every field either layout binds, so any new
// field placed in a band must be added here too.
const QString TDtmRCultos::SqlRelCulto = QStringLiteral(
    "SELECT CDCULTO, IDENTIFICACAO, CAMPANHA, STA_CEIA, PLVABINT, PLVDIZOFE, PLVCHAVE, DTA_CULTO, HBAT_ESPRITO, QTD_GERAL "
    "FROM CULTOS ORDER BY DTA_CULTO DESC");

// The connection may be null when the login has none. Both layouts are built here so either report
// is ready once a dataset is bound.
TDtmRCultos::TDtmRCultos(Connection *church) : Qry_RelCulto(church)
{
    montaCultoSint();
    montaCulto();
}

void TDtmRCultos::montaCultoSint()
{
    BandReport &rel = Rel_CultoSint;
    tituloCulto(rel, QStringLiteral("Relatório de Cultos Sintético"));
    const double w = rel.page.contentWidth();

    ReportBand &cab = rel.pageHeader();
    cab.height = 7;
    struct Rotulo { const char *nome, *texto; double x, largura; bool direita; };
    // Each header label starts at the same x as the value below it, except Campanha: its label
    // spans 146.8–168.8 while the value is a centered 151.8–163.8 box inside it. Data is
    // right-aligned to match its right-aligned date values.
    for (const Rotulo &r : {Rotulo{"Rot_Culto", "Culto", 0.4, 77, false}, Rotulo{"Rot_Palavra", "Palavra Introdutória", 77.4, 43, false},
                            Rotulo{"Rot_Pessoas", "Qt. Pessoas", 120.8, 24, false}, Rotulo{"Rot_Campanha", "Campanha", 146.8, 22, false},
                            Rotulo{"Rot_Data", "Data", 167.2, 22, true}}) {
        TextObject *t = texto(cab, QString::fromLatin1(r.nome), {r.x, 0.5, r.largura, 5}, QString::fromUtf8(r.texto), pontos(16));
        t->wordWrap = false;
        if (r.direita)
            t->align = Qt::AlignRight | Qt::AlignTop;
    }
    // The gradient and the line both sit at y 6, just below the labels, which run from 0.5 to 5.5.
    cab.addGradient(QStringLiteral("Gradiente"), {0, 6, w, 1}, QColor(0, 0, 255), QColor(135, 206, 250));
    cab.addLine(QStringLiteral("Linha"), {0, 6}, {w, 6});

    ReportBand &band = rel.master();
    band.dataset = QStringLiteral("Db_Master");
    band.height = 6;
    struct Valor { const char *field; double x, largura; int align; bool data; };
    for (const Valor &v : {Valor{"IDENTIFICACAO", 0.4, 77, Qt::AlignLeft, false}, Valor{"PLVABINT", 77.4, 43, Qt::AlignLeft, false},
                           Valor{"QTD_GERAL", 120.8, 24, Qt::AlignRight, false}, Valor{"CAMPANHA", 151.8, 12, Qt::AlignHCenter, false},
                           Valor{"DTA_CULTO", 167.2, 22, Qt::AlignRight, true}}) {
        // Value objects are named "Val_" plus their field, so each name in the band is unique as
        // long as no field repeats.
        TextObject *t = texto(band, QStringLiteral("Val_") + QLatin1String(v.field), {v.x, 0.5, v.largura, 5},
                              campo("Db_Master", v.field), pontos(13));
        t->wordWrap = false;
        t->align = v.align | Qt::AlignTop;
        if (v.data)
            t->format = ReportFormat::date();
    }
    rodapeCulto(rel);
}

void TDtmRCultos::montaCulto()
{
    BandReport &rel = Rel_Culto;
    tituloCulto(rel, QStringLiteral("Relatório de Cultos"));
    ReportBand &band = rel.master();
    band.dataset = QStringLiteral("Db_Master");
    // The band is 45 high around a 41-high frame, leaving 4 between blocks, and keepTogether stops
    // a service's block from being split across two pages.
    band.height = 45;
    band.keepTogether = true;
    band.addBox(QStringLiteral("Moldura"), {0, 0, 190, 41})->frame = FrameAll;

    struct Bloco { const char *rotulo; double rx, ry; const char *field; double vx, vy, largura; };
    // Label rows sit at y 1 and 16 with their values 6 lower; on the last row labels and values
    // share y 31.6. IDENTIFICACAO has no label of its own and appears beside the code under
    // "Culto:".
    const Bloco blocos[] = {
        {"Culto:", 2, 1, "CDCULTO", 2, 7, 21},
        {nullptr, 0, 0, "IDENTIFICACAO", 16.1, 7, 127},
        {"Campanha:", 144.3, 1, "CAMPANHA", 144.3, 7, 22},
        {"Sta. Ceia:", 167.4, 1, "STA_CEIA", 167.4, 7, 20},
        {"Palavra Introdutória:", 2, 16, "PLVABINT", 2, 22, 60},
        {"Palavra Dizimo/Oferta:", 64.7, 16, "PLVDIZOFE", 64.7, 22, 60},
        {"Palavra Chave:", 127.1, 16, "PLVCHAVE", 127.1, 22, 60},
        {"Houve Bat. Espirito:", 2, 31.6, "HBAT_ESPRITO", 38.6, 31.6, 23},
        {"Qtd. Pessoas:", 64.7, 31.6, "QTD_GERAL", 91.2, 31.6, 18},
        {"Data do Culto:", 127.1, 31.6, "DTA_CULTO", 153.8, 31.6, 34},
    };
    for (const Bloco &b : blocos) {
        const QString field = QLatin1String(b.field);
        // Labels are drawn only where one is given, underlined in navy and unwrapped.
        if (b.rotulo) {
            TextObject *r = texto(band, QStringLiteral("Rot_") + field, {b.rx, b.ry, 60, 5}, QString::fromUtf8(b.rotulo), pontos(15),
                                  false, Navy);
            r->font.underline = true;
            r->wordWrap = false;
        }
        TextObject *v = texto(band, QStringLiteral("Val_") + field, {b.vx, b.vy, b.largura, 5}, campo("Db_Master", b.field));
        v->wordWrap = false;
        // Only the service date gets a date format; every other value prints as the dataset gives
        // it.
        if (field == QLatin1String("DTA_CULTO"))
            v->format = ReportFormat::date();
    }
    rodapeCulto(rel);
}

// Both reports share the name Db_Master, so one call binds the same rows to the summary and to the
// detailed layout.
void TDtmRCultos::setMaster(Dataset *dataset)
{
    Rel_CultoSint.setDataset(QStringLiteral("Db_Master"), dataset);
    Rel_Culto.setDataset(QStringLiteral("Db_Master"), dataset);
}

void ImprimirRelCultos(QWidget *parent)
{
    const ScreenLogin &login = RecordScreen::login();
    TFrm_Relatorios preview(login, parent);
    TDtmRCultos modulo(login.Conexao ? login.Conexao->Conexao : nullptr);
    // Fechar is declared after modulo, so its destructor runs first and closes the query while the
    // module still exists, on a normal return and during exception unwinding alike.
    struct Fechar
    {
        Dataset &q;
        ~Fechar() { q.close(); }
    } fechar{modulo.Qry_RelCulto};
    modulo.Qry_RelCulto.close();
    modulo.Qry_RelCulto.setSql(TDtmRCultos::SqlRelCulto);
    modulo.Qry_RelCulto.open();
    // Bound only after the query is open. Only Rel_Culto is previewed here, even though setMaster
    // binds the summary too.
    modulo.setMaster(&modulo.Qry_RelCulto);
    preview.ShowReport(modulo.Rel_Culto);
}
