/*
 * Builds the summary prayer-request report in code: a 16-point title, a page header with five bold
 * column captions over a blue gradient bar, a master band bound to Db_Master with one field per
 * column, and a footer. Header and data share one set of column edges, so captions line up with
 * their values. ImprimirPedidosOracao builds a fresh module on each call and passes its report to
 * ImprimirLista along with the screen.
 */
#include "ministries/Unt_DtmPedOracao.h"
#include "core/RelatorioBlocos.h"
#include "ministries/RelatorioLista.h"

namespace {

// Wraps RelatorioBlocos::texto with a fixed 9-point size and then sets the alignment, which
// defaults to left and vertically centred.
TextObject *texto(ReportBand &band, const QString &name, const QRectF &rect, const QString &text, bool bold = false,
                  int align = Qt::AlignLeft | Qt::AlignVCenter)
{
    TextObject *t = RelatorioBlocos::texto(band, name, rect, text, 9, bold);
    t->align = align;
    return t;
}

} // namespace

TDtmRPedOracao::TDtmRPedOracao()
{
    BandReport &rel = Rel_PedOraSint;
    const double w = rel.page.contentWidth();
    RelatorioBlocos::titulo(rel, QStringLiteral("Memo1"), QStringLiteral("Relatório de Pedidos de Orações Sintético"), 16);

    // Columns: request, requester, member, date, status.
    const double x[] = {0, 62, 122, 142, 167, w};
    ReportBand &cabecalho = rel.pageHeader();
    cabecalho.height = 8;
    const QString rotulos[] = {QStringLiteral("Pedido"), QStringLiteral("Solicitante"), QStringLiteral("É Membro"),
                               QStringLiteral("Data do Pedido"), QStringLiteral("Status")};
    // Captions are named Memo2 to Memo6, and each spans x[i] to x[i+1]; for example "É Membro"
    // runs from 122 to 142, 20 units wide. Columns 2 (member) and 4 (status) are centred.
    for (int i = 0; i < 5; ++i)
        texto(cabecalho, QStringLiteral("Memo%1").arg(i + 2), {x[i], 0, x[i + 1] - x[i], 5}, rotulos[i], true,
              i == 2 || i == 4 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    cabecalho.addGradient(QStringLiteral("Barra"), {0, 6, w, 1}, QColor(0, 0, 200), QColor(170, 200, 255));

    ReportBand &master = rel.master();
    master.dataset = QStringLiteral("Db_Master");
    master.height = 6;
    const char *campos[] = {"IDENTIFICACAO", "SOLICITANTE", "MEMBRO", "DT_SOLICI", "STATUS"};
    // Field objects are named Memo7 to Memo11 and use the header's edges with a 0.5 top offset.
    // Only column 3, DT_SOLICI, gets a date format.
    for (int i = 0; i < 5; ++i) {
        TextObject *c = texto(master, QStringLiteral("Memo%1").arg(i + 7), {x[i], 0.5, x[i + 1] - x[i], 5},
                              RelatorioBlocos::campo("Db_Master", campos[i]), false,
                              i == 2 || i == 4 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        if (i == 3)
            c->format = ReportFormat::date();
    }

    RelatorioBlocos::rodape(rel, QStringLiteral("Memo12"));
}

void ImprimirPedidosOracao(RecordScreen &tela)
{
    // The module is a local, so its report exists only for the duration of ImprimirLista.
    TDtmRPedOracao modulo;
    ImprimirLista(tela, modulo.Rel_PedOraSint);
}
