/*
 * Lays out the members' band reports and prints them from the main window. TDtm_Relatorios builds
 * every layout in its constructor while its queries stay closed: the synthetic list, birthdays,
 * member cards, baptism certificate and two monthly growth reports. Each print function then makes
 * a module, loads one query through carregar and binds it to the report under the dataset name its
 * bands read: Db_Master, plus Db_Detail for the church's own row. It then shows the preview and
 * closes the query. Fields are addressed through campo by dataset and column, so each query must
 * return every column its layout names.
 */
#include "members/Dtm_Relatorios.h"
#include "core/Cls_Conexao.h"
#include "core/Cls_Dialogo.h"
#include "core/RecordScreen.h"
#include "core/RelatorioBlocos.h"
#include "core/SharedLists.h"
#include "core/Unt_Relatorios.h"
#include "platform/os/Clock.h"
#include "platform/ui/Dialogs.h"

namespace {

using RelatorioBlocos::campo;
using RelatorioBlocos::Maroon;
using RelatorioBlocos::Navy;
using RelatorioBlocos::texto;
using RelatorioBlocos::titulo;
// Start colour of the synthetic list's header gradient and caption colour of the growth detail's
// column heads.
const QColor Blue(0, 0, 255);
const QString Atencao = QStringLiteral(" Atenção");

// Reports that call this get the shared footer under the object name Mem_Paginas.
void rodape(BandReport &rel) { RelatorioBlocos::rodape(rel, QStringLiteral("Mem_Paginas")); }

// A label in the navy underlined style of the framed blocks.
TextObject *rotulo(ReportBand &band, const QString &name, const QRectF &rect, const QString &text)
{
    TextObject *t = texto(band, name, rect, text, 9, true, Navy);
    t->font.underline = true;
    return t;
}

// A box of the card with its small caption above the value.
TextObject *caixa(ReportBand &band, const QString &name, const QRectF &rect, const QString &caption, const QString &value,
                  int align = Qt::AlignLeft)
{
    // Three objects share the base name: name_Caixa for the frame, name_Rotulo for the 5-point
    // caption, and name for the value. The value is returned so callers can set its format.
    BoxObject *b = band.addBox(name + QStringLiteral("_Caixa"), rect);
    b->frame = FrameAll;
    b->frameColor = Navy;
    b->fill = Qt::white;
    texto(band, name + QStringLiteral("_Rotulo"), {rect.x() + 0.5, rect.y() + 0.2, rect.width() - 1, 3}, caption, 5, false, Navy);
    // The value starts 2.8 below the box top, under the caption, and stays on one line, centred
    // vertically in the rest of the box.
    TextObject *v = texto(band, name, {rect.x() + 0.5, rect.y() + 2.8, rect.width() - 1, rect.height() - 3}, value, 7);
    v->align = align | Qt::AlignVCenter;
    v->wordWrap = false;
    return v;
}

} // namespace

const QString TDtm_Relatorios::SqlRelMemSint =
    QStringLiteral("SELECT CDMEMBRO, FSMEMBRO, STS_MEM, FREQREUN, TELEFONE, TELEFONE1 FROM CADMEMBRO");
// DT_NASCIMENTO IS NOT NULL keeps undated members out before the month is compared with :PMES.
const QString TDtm_Relatorios::SqlRelAniver = QStringLiteral(
    "SELECT CDMEMBRO, FSMEMBRO, TELEFONE, TELEFONE1, EMAIL, CONTATOS, OBSERVACAO, FTROSTO, DT_NASCIMENTO FROM CADMEMBRO "
    "WHERE DT_NASCIMENTO IS NOT NULL AND EXTRACT(MONTH FROM DT_NASCIMENTO) = :PMES");
const QString TDtm_Relatorios::SqlCarteirinhaTodos = QStringLiteral(
    "SELECT CDMEMBRO, FSMEMBRO, CARGO, NATURALIDADE, DT_NASCIMENTO, DT_BATIZMO, DT_CADASTRO, ESTADOIVIL, CNPJ_CNPF, "
    "IE_RG FROM CADMEMBRO");
// The card query adds a filter to the shared column list, so a member without a name gets no card.
const QString TDtm_Relatorios::SqlCarteirinha = SqlCarteirinhaTodos + QStringLiteral(" WHERE FSMEMBRO IS NOT NULL");
const QString TDtm_Relatorios::SqlGrafMembro =
    MonthlyQuery::totals(QStringLiteral("CADMEMBRO"), QStringLiteral("DT_CADASTRO"), QStringLiteral("COUNT(*)"));
const QString TDtm_Relatorios::SqlGrafMemDados =
    MonthlyQuery::entries(QStringLiteral("CADMEMBRO"), QStringLiteral("DT_CADASTRO"),
                          {QStringLiteral("CDMEMBRO"), QStringLiteral("FSMEMBRO"), QStringLiteral("STS_MEM"),
                           QStringLiteral("FREQREUN"), QStringLiteral("DT_CADASTRO")});

// Static, so the print functions can load any of the module's queries. Clearing the SQL and
// parameters first keeps a parameter of an earlier statement from reaching the new one.
void TDtm_Relatorios::carregar(Dataset &query, const QString &sql, const QVariantMap &params)
{
    query.close();
    query.clearSql();
    query.clearParams();
    query.setSql(sql);
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        query.setParam(it.key(), it.value());
    query.open();
}

TDtm_Relatorios::TDtm_Relatorios(Connection *church)
    : Qry_RelMemSint(church), Qry_RelAniver(church), Qry_GrafMembro(church), Qry_GrafMemDados(church)
{
    for (Dataset *q : {&Qry_RelMemSint, &Qry_RelAniver, &Qry_GrafMembro, &Qry_GrafMemDados})
        q->setFetchSize(50);
    montaMembroSint();
    montaAniversario();
    // Only the card layout takes the connection, to read each face picture as its page is drawn.
    montaCarteirinha(church);
    montaBatismo();
    montaGrafMembro();
    montaGrafMemDados();
}

TDtm_Relatorios::~TDtm_Relatorios() = default;

void TDtm_Relatorios::montaMembroSint()
{
    BandReport &rel = Rel_MembroSint;
    titulo(rel, QStringLiteral("Memo1"), QStringLiteral("Relatório de Membros Sintético"));
    const double w = rel.page.contentWidth();
    ReportBand &header = rel.pageHeader();
    header.height = 8;
    header.addGradient(QStringLiteral("Gradiente"), {0, 5.5, w, 1.5}, Blue, QColor(135, 206, 250));
    // Each entry puts a caption in the header and its field in the master band at the same x and
    // width, so the columns line up; for example, Membro spans 18 to 90.
    const struct { const char *caption, *field; double x, width; } cols[] = {
        {"Código", "CDMEMBRO", 0, 18},      {"Membro", "FSMEMBRO", 18, 72},     {"Status", "STS_MEM", 90, 25},
        {"Frequência", "FREQREUN", 115, 25}, {"Telefone", "TELEFONE", 140, 25}, {"Telefone 1", "TELEFONE1", 165, 25}};
    ReportBand &master = rel.master();
    master.dataset = QStringLiteral("Db_Master");
    master.height = 5;
    for (const auto &c : cols) {
        texto(header, QStringLiteral("Cab_") + QLatin1String(c.field), {c.x, 0, c.width, 5}, QString::fromUtf8(c.caption), 9,
              true, Navy);
        TextObject *v = texto(master, QStringLiteral("Mem_") + QLatin1String(c.field), {c.x, 0, c.width, 5},
                              campo("Db_Master", c.field));
        v->wordWrap = false;
    }
    // The grey line sits at the band's full height of 5, under each row.
    master.addLine(QStringLiteral("Linha"), {0, 5}, {w, 5})->color = QColor(200, 200, 200);
    rodape(rel);
}

void TDtm_Relatorios::montaAniversario()
{
    BandReport &rel = Rel_Aniversario;
    titulo(rel, QStringLiteral("Memo1"), QStringLiteral("Relatório de Aniversáriantes"));
    const double w = rel.page.contentWidth();
    ReportBand &m = rel.master();
    m.dataset = QStringLiteral("Db_Master");
    // The height of 52 holds the 50-high frame, which starts at 1.
    m.height = 52;
    m.keepTogether = true;
    BoxObject *frame = m.addBox(QStringLiteral("Quadro"), {0, 1, w, 50});
    frame->frame = FrameAll;
    frame->frameColor = Navy;
    // The frame stretches with the band when a note grows, and stays where it is rather than
    // moving down.
    frame->stretchToBand = true;
    frame->shiftWhenAboveGrows = false;
    PictureObject *foto = m.addPicture(QStringLiteral("Foto"), {2, 3, 26, 30});
    foto->dataset = QStringLiteral("Db_Master");
    foto->field = QStringLiteral("FTROSTO");
    foto->frame = FrameAll;
    foto->frameColor = QColor(190, 190, 190);

    // Labels start at x = 31, right of the 26-wide photo at 2. Values start at vx = 65 and take
    // the rest of the width less 2.
    const double x = 31, lw = 34, vx = x + lw, vw = w - vx - 2;
    const struct { const char *rotulo, *name; QString valor; ReportFormat formato; } linhas[] = {
        {"Membro:", "Membro", campo("Db_Master", "CDMEMBRO") + QStringLiteral(" - ") + campo("Db_Master", "FSMEMBRO"), {}},
        {"Telefone:", "Telefone", campo("Db_Master", "TELEFONE"), {}},
        {"Telefone 1:", "Telefone1", campo("Db_Master", "TELEFONE1"), {}},
        {"E-Mail:", "Email", campo("Db_Master", "EMAIL"), {}},
        {"Data de Nascimento:", "Nascimento", campo("Db_Master", "DT_NASCIMENTO"), ReportFormat::date()},
    };
    // Five rows at 5.5 apart start at 3; the last sits at 25 and ends at 30, above the note labels
    // at 33.
    double y = 3;
    for (const auto &l : linhas) {
        rotulo(m, QStringLiteral("Rot_") + QLatin1String(l.name), {x, y, lw, 5}, QString::fromUtf8(l.rotulo));
        // Only the member line is bold.
        TextObject *v = texto(m, QStringLiteral("Val_") + QLatin1String(l.name), {vx, y, vw, 5}, l.valor, 9, l.name == std::string_view("Membro"));
        v->format = l.formato;
        v->wordWrap = false;
        y += 5.5;
    }
    // The two notes side by side, each growing to its text; the frame follows the longer one.
    const double half = (w - x - 4) / 2;
    rotulo(m, QStringLiteral("Rot_Contatos"), {x, 33, half, 5}, QStringLiteral("Contatos:"));
    rotulo(m, QStringLiteral("Rot_Observacao"), {x + half + 2, 33, half, 5}, QStringLiteral("Observação:"));
    for (auto [name, field, left] : {std::tuple{"Contatos", "CONTATOS", x}, std::tuple{"Observacao", "OBSERVACAO", x + half + 2}}) {
        TextObject *t = texto(m, QStringLiteral("Val_") + QLatin1String(name), {left, 38.5, half, 11}, campo("Db_Master", field), 8);
        t->canGrow = true;
        t->frame = FrameAll;
        t->frameColor = QColor(190, 190, 190);
    }
    rodape(rel);
}

void TDtm_Relatorios::montaCarteirinha(Connection *church)
{
    BandReport &rel = Carteirinha;
    rel.title = QStringLiteral("Carteirinha de Membro");
    // Every member's card runs to tens of thousands of pages, each with the same boxes and captions.
    rel.packPagesAfter = 20000;
    ReportBand &m = rel.master();
    m.dataset = QStringLiteral("Db_Master");
    // A height of 67 holds the 63-high card and leaves a gap of 4 below it.
    m.height = 67;
    m.keepTogether = true;
    // Each face is 94.5 wide and 63 high; the back starts at x = face.
    const double face = 94.5, altura = 63;

    // Front and back as the card's background draws them.
    for (auto [name, left] : {std::pair{"Frente", 0.0}, std::pair{"Verso", face}}) {
        BoxObject *b = m.addBox(QStringLiteral("Fundo_") + QLatin1String(name), {left, 0, face, altura});
        b->frame = FrameAll;
        b->frameColor = Navy;
        b->frameWidth = 0.4;
        b->fill = QColor(232, 240, 252);
    }
    // The coloured strip is inset 0.4 so it sits inside the front's 0.4 frame.
    m.addGradient(QStringLiteral("Faixa"), {0.4, 0.4, face - 0.8, 9}, Navy, QColor(70, 110, 200));
    // Church fields come from Db_Detail, which the caller binds to the church's row; member fields
    // come from Db_Master.
    TextObject *igreja = texto(m, QStringLiteral("Igreja"), {1, 1, face - 2, 8}, campo("Db_Detail", "FSIGREJA"), 10, true, Qt::white);
    igreja->align = Qt::AlignCenter;
    igreja->wordWrap = false;
    PictureObject *logo = m.addPicture(QStringLiteral("Logo"), {2, 11, 16, 14});
    logo->dataset = QStringLiteral("Db_Detail");
    logo->field = QStringLiteral("LOGOTIPO");
    texto(m, QStringLiteral("Endereco"), {19, 11, face - 21, 4.5}, campo("Db_Detail", "F_ENDERECO"), 6);
    texto(m, QStringLiteral("Bairro"), {19, 15.5, face - 21, 4.5}, campo("Db_Detail", "F_BAIRRO"), 6);
    texto(m, QStringLiteral("Cidade"), {19, 20, face - 21, 4.5}, campo("Db_Detail", "F_CIDADE"), 6);
    PictureObject *foto = m.addPicture(QStringLiteral("Foto"), {3, 27, 22, 27});
    foto->dataset = QStringLiteral("Db_Master");
    foto->field = QStringLiteral("FTROSTO");
    // Each face is read as its page is drawn: every member's card must not hold every member's picture.
    if (church) {
        // keyField names the column whose value is handed to read as codigo.
        foto->keyField = QStringLiteral("CDMEMBRO");
        // The lambda keeps the connection pointer, so the connection must outlive the drawing of
        // the report.
        foto->read = [church](const QVariant &codigo) {
            return church->scalar(QStringLiteral("SELECT FTROSTO FROM CADMEMBRO WHERE CDMEMBRO = :CDMEMBRO"),
                                  {{QStringLiteral("CDMEMBRO"), codigo}}).toByteArray();
        };
    }
    foto->frame = FrameAll;
    foto->frameColor = Navy;
    caixa(m, QStringLiteral("Nome"), {27, 27, face - 30, 8}, QStringLiteral("Nome"), campo("Db_Master", "FSMEMBRO"));
    caixa(m, QStringLiteral("Cargo"), {27, 37, face - 52, 8}, QStringLiteral("Cargo"), campo("Db_Master", "CARGO"));
    // The number box is 20 wide and ends 3 short of the face's right edge. Cargo ends 2 before it:
    // 27 + face - 52 = 69.5, and the number box starts at 71.5.
    caixa(m, QStringLiteral("Numero"), {face - 23, 37, 20, 8}, QStringLiteral("Nº"), campo("Db_Master", "CDMEMBRO"), Qt::AlignHCenter);
    texto(m, QStringLiteral("Carteira"), {27, 48, face - 30, 6}, QStringLiteral("Carteira de Membro"), 9, true, Navy)->align =
        Qt::AlignCenter;

    // The back's boxes start 3 into the back. Two boxes side by side are each bw = 43.25 wide with
    // 2 between them, which leaves 3 at the right.
    const double x = face + 3, bw = (face - 8) / 2;
    caixa(m, QStringLiteral("Congregacao"), {x, 2, face - 6, 8}, QStringLiteral("Congregação"), campo("Db_Detail", "CONGREGACAO"));
    caixa(m, QStringLiteral("Naturalidade"), {x, 11, face - 6, 8}, QStringLiteral("Naturalidade"),
          campo("Db_Master", "NATURALIDADE"), Qt::AlignHCenter);
    caixa(m, QStringLiteral("Identidade"), {x, 20, bw, 8}, QStringLiteral("Identidade (RG)"), campo("Db_Master", "IE_RG"));
    caixa(m, QStringLiteral("Cpf"), {x + bw + 2, 20, bw, 8}, QStringLiteral("CPF"), campo("Db_Master", "CNPJ_CNPF"));
    caixa(m, QStringLiteral("EstadoCivil"), {x, 29, bw, 8}, QStringLiteral("Estado Civil"), campo("Db_Master", "ESTADOIVIL"));
    caixa(m, QStringLiteral("Batismo"), {x + bw + 2, 29, bw, 8}, QStringLiteral("Data do Batismo"),
          campo("Db_Master", "DT_BATIZMO"), Qt::AlignRight)->format = ReportFormat::date();
    caixa(m, QStringLiteral("Nascimento"), {x, 38, bw, 8}, QStringLiteral("Data de Nascimento"),
          campo("Db_Master", "DT_NASCIMENTO"), Qt::AlignRight)->format = ReportFormat::date();
    caixa(m, QStringLiteral("Cadastro"), {x + bw + 2, 38, bw, 8}, QStringLiteral("Membro desde"),
          campo("Db_Master", "DT_CADASTRO"), Qt::AlignRight)->format = ReportFormat::date();
    TextObject *verso = texto(m, QStringLiteral("Versiculo"), {x, 47, face - 6, 7},
                              QStringLiteral("“Procura apresentar-te a Deus aprovado, como obreiro que não tem de que se "
                                             "envergonhar, que maneja bem a palavra da verdade.” 2 Timóteo 2:15"),
                              5.5, false, Navy);
    verso->font.italic = true;
    // Signature line above the "Pastor Presidente" caption.
    m.addLine(QStringLiteral("Assinatura"), {x + 15, 58}, {x + face - 21, 58})->color = Navy;
    texto(m, QStringLiteral("Pastor"), {x, 58.3, face - 6, 4}, QStringLiteral("Pastor Presidente"), 6, false, Navy)->align =
        Qt::AlignHCenter;
    rodape(rel);
}

void TDtm_Relatorios::montaBatismo()
{
    BandReport &rel = Batismo;
    rel.title = QStringLiteral("Certificado de Batismo");
    rel.page.orientation = QPageLayout::Landscape;
    // The band takes the page's content height less 1, and with startNewPage each certificate
    // starts on its own page.
    const double w = rel.page.contentWidth(), h = rel.page.contentMm().height() - 1;
    ReportBand &m = rel.master();
    m.dataset = QStringLiteral("Db_Master");
    m.height = h;
    m.startNewPage = true;

    BoxObject *moldura = m.addBox(QStringLiteral("Moldura"), {0, 0, w, h});
    moldura->frame = FrameAll;
    moldura->frameColor = Navy;
    moldura->frameWidth = 1.5;
    moldura->fill = QColor(250, 247, 235);
    // The inner frame is inset 5 on every side of the outer one.
    BoxObject *interna = m.addBox(QStringLiteral("MolduraInterna"), {5, 5, w - 10, h - 10});
    interna->frame = FrameAll;
    interna->frameColor = QColor(180, 150, 60);
    interna->frameWidth = 0.6;
    TextObject *t = texto(m, QStringLiteral("Titulo"), {10, 12, w - 20, 16}, QStringLiteral("Certificado de Batismo"), 34, true, Navy);
    t->align = Qt::AlignCenter;
    TextObject *v = texto(m, QStringLiteral("Versiculo"), {30, 30, w - 60, 10},
                          QStringLiteral("“Quem crer e for batizado será salvo; mas quem não crer será condenado.” Marcos 16:16"),
                          12, false, Navy);
    v->align = Qt::AlignCenter;
    v->font.italic = true;
    texto(m, QStringLiteral("Certificamos"), {25, 50, w - 50, 9}, QStringLiteral("Certificamos que"), 16)->align = Qt::AlignCenter;
    TextObject *nome = texto(m, QStringLiteral("Nome"), {25, 60, w - 50, 13}, campo("Db_Master", "FSMEMBRO"), 27, true);
    nome->align = Qt::AlignCenter;
    nome->wordWrap = false;
    m.addLine(QStringLiteral("LinhaNome"), {25, 73}, {w - 25, 73});
    texto(m, QStringLiteral("FoiBatizado"), {25, 77, w - 50, 9}, QStringLiteral("foi batizado(a) nas águas no dia"), 16)->align =
        Qt::AlignCenter;
    // The date is centred in an 80-wide box around the page's middle, and the line below it at 96
    // spans the same 80.
    TextObject *data = texto(m, QStringLiteral("Data"), {w / 2 - 40, 86, 80, 10}, campo("Db_Master", "DT_BATIZMO"), 21, true);
    data->align = Qt::AlignCenter;
    data->format = ReportFormat::date();
    m.addLine(QStringLiteral("LinhaData"), {w / 2 - 40, 96}, {w / 2 + 40, 96});
    texto(m, QStringLiteral("Formula"), {25, 100, w - 50, 9},
          QStringLiteral("em nome do Pai, do Filho e do Espírito Santo. (Mateus 28:19)"), 14)->align = Qt::AlignCenter;
    TextObject *igreja = texto(m, QStringLiteral("Igreja"), {25, 115, w - 50, 13}, campo("Db_Detail", "FSIGREJA"), 27, true, Navy);
    igreja->align = Qt::AlignCenter;
    igreja->wordWrap = false;
    // The logo and the signatures are placed from the bottom (h - 45, h - 22), so they follow the
    // page height.
    PictureObject *logo = m.addPicture(QStringLiteral("Logo"), {12, h - 45, 35, 32});
    logo->dataset = QStringLiteral("Db_Detail");
    logo->field = QStringLiteral("LOGOTIPO");
    // The pastor's line starts at 40 and the secretary's at w - 120, each 80 long, so each ends 40
    // from its own edge.
    for (auto [name, caption, left] : {std::tuple{"Pastor", "Pastor Presidente", 40.0}, std::tuple{"Secretario", "Secretário(a)", w - 120}}) {
        m.addLine(QStringLiteral("Linha") + QLatin1String(name), {left, h - 22}, {left + 80, h - 22});
        texto(m, QLatin1String(name), {left, h - 21, 80, 7}, QString::fromUtf8(caption), 12, false, Navy)->align = Qt::AlignHCenter;
    }
}

void TDtm_Relatorios::montaGrafMembro()
{
    BandReport &rel = Rel_GrafMembro;
    titulo(rel, QStringLiteral("Memo2"), QStringLiteral("Crescimento de Membros"));
    ReportBand &t = rel.reportTitle();
    const double w = rel.page.contentWidth();
    // The title band holds the 15 above the chart, the chart's 235 and 5 more below it.
    t.height = 15 + 240;
    ChartObject *c = t.addChart(QStringLiteral("Grafico"), {0, 15, w, 235}, ChartObject::Kind::Pie);
    c->dataset = QStringLiteral("Db_Grafico");
    // Slices are labelled by MESEX and sized by TOTAL, read from the Db_Grafico dataset.
    c->labelField = QStringLiteral("MESEX");
    c->valueFields = {QStringLiteral("TOTAL")};
    c->legendTitle = QStringLiteral(" Total de Membros  ");
    rodape(rel);
}

void TDtm_Relatorios::montaGrafMemDados()
{
    BandReport &rel = Rel_GrafMemDados;
    // The margins are set before contentWidth is read, so w already reflects them.
    rel.page.left = rel.page.right = rel.page.top = rel.page.bottom = 5;
    titulo(rel, QStringLiteral("Memo6"), QStringLiteral("Crescimento de Membros"));
    const double w = rel.page.contentWidth();
    // Rows are grouped by MESEX, and each group is headed by the month in white on maroon.
    ReportGroup &g = rel.addGroup(QStringLiteral("MESEX"));
    g.drillDown = true; // the months show open; a click on one folds it
    g.startsFolded = false;
    g.header.height = 14;
    // The header, with its column captions, is printed again at the top of each page a month runs
    // onto.
    g.header.reprintOnNewPage = true;
    TextObject *mes = texto(g.header, QStringLiteral("Mes"), {0, 1, w, 6}, campo("Db_Master", "MESEX"), 11, true, Qt::white);
    mes->fill = Maroon;
    const struct { const char *caption, *field; double x, width; bool data; } cols[] = {
        {"Código", "CDMEMBRO", 0, 20, false},       {"Membro", "FSMEMBRO", 20, 85, false},
        {"Status", "STS_MEM", 105, 30, false},      {"Freq. Reuniões", "FREQREUN", 135, 32, false},
        {"Dt. Cadastro", "DT_CADASTRO", 167, 33, true}};
    ReportBand &m = rel.master();
    m.dataset = QStringLiteral("Db_Master");
    m.height = 5;
    for (const auto &c : cols) {
        texto(g.header, QStringLiteral("Cab_") + QLatin1String(c.field), {c.x, 8, c.width, 5}, QString::fromUtf8(c.caption), 9,
              true, Blue);
        TextObject *v = texto(m, QStringLiteral("Mem_") + QLatin1String(c.field), {c.x, 0, c.width, 5}, campo("Db_Master", c.field));
        v->wordWrap = false;
        if (c.data)
            v->format = ReportFormat::date();
    }
    g.footer.height = 7;
    TextObject *total = texto(g.footer, QStringLiteral("TotalMes"), {w - 80, 1, 80, 5}, QStringLiteral("Total de Membros: [COUNT]"),
                              10, true, Qt::red);
    total->align = Qt::AlignRight | Qt::AlignVCenter;
    rodape(rel);
}

// ---- prompts and the main window's prints ----------------------------------------------------------------

QString validaMes(const QVariant &resposta, int &mes)
{
    const QString texto = resposta.toString().trimmed();
    if (texto.isEmpty()) {
        mes = Clock::today().month();
        return {};
    }
    bool ok = false;
    const int n = texto.toInt(&ok);
    if (!ok || n < 1 || n > 12)
        return QStringLiteral("Mês inválido: informe um Mês de 1 a 12 !!!");
    mes = n;
    return {};
}

bool PerguntaMesAniversario(int &mes)
{
    // Hands Perguntar the current month and validaMes; when this returns false the birthday print
    // stops without building a report.
    return Perguntar({QStringLiteral("Mês do Aniversário"), QStringLiteral("Mes"), QStringLiteral("Mês do Aniversário:"),
                      QStringLiteral("Informe o Mês desejado que deseja visualizar"), Clock::today().month(), validaMes},
                     mes);
}

namespace {

Connection *igrejaConexao()
{
    const ScreenLogin &login = RecordScreen::login();
    // Null when the login has no connection; the module is then built without one, and the card
    // layout skips reading pictures on demand.
    return login.Conexao ? login.Conexao->Conexao : nullptr;
}

void mostrar(BandReport &rel, QWidget *parent)
{
    // The preview object ends with this call, and each print closes its query only after mostrar
    // returns.
    TFrm_Relatorios preview(RecordScreen::login(), parent);
    preview.ShowReport(rel);
}

} // namespace

void ImprimirRelMembros(QWidget *parent)
{
    TDtm_Relatorios modulo(igrejaConexao());
    TDtm_Relatorios::carregar(modulo.Qry_RelMemSint, TDtm_Relatorios::SqlRelMemSint);
    modulo.Rel_MembroSint.setDataset(QStringLiteral("Db_Master"), &modulo.Qry_RelMemSint);
    mostrar(modulo.Rel_MembroSint, parent);
    modulo.Qry_RelMemSint.close();
}

bool ImprimirAniversariantes(QWidget *parent)
{
    int mes = 0;
    if (!PerguntaMesAniversario(mes))
        return false;
    TDtm_Relatorios modulo(igrejaConexao());
    // The month is bound to :PMES, so only members born in that month with a recorded birth date
    // are listed.
    TDtm_Relatorios::carregar(modulo.Qry_RelAniver, TDtm_Relatorios::SqlRelAniver, {{QStringLiteral("PMES"), mes}});
    modulo.Rel_Aniversario.setDataset(QStringLiteral("Db_Master"), &modulo.Qry_RelAniver);
    mostrar(modulo.Rel_Aniversario, parent);
    modulo.Qry_RelAniver.close();
    return true;
}

void ImprimirCarteirinhas(Dataset *igreja, QWidget *parent)
{
    TDtm_Relatorios modulo(igrejaConexao());
    // The card rows are loaded into Qry_RelAniver, which the card report reads as Db_Master.
    TDtm_Relatorios::carregar(modulo.Qry_RelAniver, TDtm_Relatorios::SqlCarteirinha);
    modulo.Carteirinha.setDataset(QStringLiteral("Db_Master"), &modulo.Qry_RelAniver);
    // The caller's church dataset supplies the church name, logo, address and CONGREGACAO on every
    // card; it is not closed here.
    modulo.Carteirinha.setDataset(QStringLiteral("Db_Detail"), igreja);
    mostrar(modulo.Carteirinha, parent);
    modulo.Qry_RelAniver.close();
}
