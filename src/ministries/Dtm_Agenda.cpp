/*
 * Builds the synthetic appointments report in code: a title block, one master band per row of
 * Db_Master laid out as captioned fields, and a page footer. ImprimirAgenda makes the module on
 * its own stack and hands its report and the calling screen to ImprimirLista, so the report is
 * used only within that call.
 */
#include "ministries/Dtm_Agenda.h"
#include "core/RelatorioBlocos.h"
#include "ministries/RelatorioLista.h"

using RelatorioBlocos::campo;
using RelatorioBlocos::Navy;
using RelatorioBlocos::texto;

namespace {

// A field caption: the shared texto block at size 9 in Navy, then underlined; the pointer is
// returned so a caller could change it further.
TextObject *rotulo(ReportBand &band, const QString &name, const QRectF &rect, const QString &text)
{
    TextObject *t = texto(band, name, rect, text, 9, true, Navy);
    t->font.underline = true;
    return t;
}

} // namespace

TDtm_Agenda::TDtm_Agenda()
{
    BandReport &rel = Rel_AgendaSint;
    const double w = rel.page.contentWidth();
    RelatorioBlocos::titulo(rel, QStringLiteral("Memo1"), QStringLiteral("Relatório de Agendamentos Sintético"));

    ReportBand &master = rel.master();
    master.dataset = QStringLiteral("Db_Master");
    master.height = 42;
    // Each row holds up to two caption/value pairs, captions at 0 and c3, values at c2 and c4;
    // with w = 190, c3 = 100 and c4 = 130, so the left value spans 30 to 100 and the right one 130
    // to 190.
    const double c2 = 30, c3 = w / 2 + 5, c4 = c3 + 30;
    rotulo(master, QStringLiteral("Memo2"), {0, 2, c2, 5}, QStringLiteral("Código:"));
    texto(master, QStringLiteral("Memo3"), {c2, 2, c3 - c2, 5}, campo("Db_Master", "CDAGENDA"));
    rotulo(master, QStringLiteral("Memo4"), {c3, 2, 30, 5}, QStringLiteral("Prioridade:"));
    texto(master, QStringLiteral("Memo5"), {c4, 2, w - c4, 5}, campo("Db_Master", "PRIORIDADE"));
    rotulo(master, QStringLiteral("Memo6"), {0, 8, c2, 5}, QStringLiteral("Agendamento:"));
    texto(master, QStringLiteral("Memo7"), {c2, 8, w - c2, 5}, campo("Db_Master", "AGENDAMENTO"));
    rotulo(master, QStringLiteral("Memo8"), {0, 14, c2, 5}, QStringLiteral("Data de Início:"));
    TextObject *inicio = texto(master, QStringLiteral("Memo9"), {c2, 14, c3 - c2, 5}, campo("Db_Master", "AGENINICIO"));
    // The start is a date and time, so it gets an explicit day/month/year hours:minutes format
    // instead of the field's raw text.
    inicio->format = ReportFormat::dateTime(QStringLiteral("dd/MMM/yyyy hh:mm"));
    rotulo(master, QStringLiteral("Memo10"), {c3, 14, 30, 5}, QStringLiteral("Status:"));
    texto(master, QStringLiteral("Memo11"), {c4, 14, w - c4, 5}, campo("Db_Master", "STATUS"));
    rotulo(master, QStringLiteral("Memo12"), {0, 20, c2, 5}, QStringLiteral("Local:"));
    texto(master, QStringLiteral("Memo13"), {c2, 20, w - c2, 5}, campo("Db_Master", "LUGAR"));
    rotulo(master, QStringLiteral("Memo14"), {0, 26, 60, 5}, QStringLiteral("Descrição do Agendamento:"));
    TextObject *desc = texto(master, QStringLiteral("Memo15"), {0, 32, w, 5}, campo("Db_Master", "DESC_AGENDA"));
    // canGrow lets a long description take more than its 5 units of height.
    desc->canGrow = true;
    // A rule under each appointment at y 40, inside the band's height of 42.
    master.addLine(QStringLiteral("Line1"), {0, 40}, {w, 40});

    RelatorioBlocos::rodape(rel, QStringLiteral("Memo16"));
}

void ImprimirAgenda(RecordScreen &tela)
{
    // The module is destroyed when this function returns, so the report must not be kept past
    // ImprimirLista.
    TDtm_Agenda modulo;
    ImprimirLista(tela, modulo.Rel_AgendaSint);
}
