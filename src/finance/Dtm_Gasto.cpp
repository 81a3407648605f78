/*
 * Lays out the expense register's two band reports, a short list and a full one, as one band per
 * expense row placed from tables of caption and field positions, and prints the full one from the
 * main window. The constructor builds both layouts once, and setMaster points Db_Master of both at
 * one dataset before either is shown. ImprimirRelGasto loads the module's own query with SqlGasto,
 * binds it and shows Rel_Gasto in the preview, closing the query when it returns.
 */
#include "finance/Dtm_Gasto.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "core/RelatorioBlocos.h"
#include "core/Unt_Relatorios.h"

namespace {

using namespace RelatorioBlocos;

// Valor prints with two decimals, Data as a date, Memo grows and wraps; Texto prints the field as
// it comes.
enum class Tipo { Texto, Valor, Data, Memo };

// A caption and its value beside it, on one line of the band.
struct Campo
{
    const char *rotulo, *field;
    // Places in mm on the band; a larguraValor of zero or less lets the value run to the content's
    // right edge (see faixa).
    double x, y, larguraRotulo, larguraValor;
    Tipo tipo = Tipo::Texto;
};

// One band per expense: a gradient bar across its top, then the captions with their values; the memo values
// stretch to their text and push what lies under them down.
void faixa(BandReport &rel, const QString &nome, const QList<Campo> &campos, double altura)
{
    titulo(rel, QStringLiteral("Memo1"), nome, 18);
    const double w = rel.page.contentWidth();
    ReportBand &band = rel.master();
    band.dataset = QStringLiteral("Db_Master");
    band.height = altura;
    // A 1.5 mm bar 0.5 mm under the band's top, across the whole content width, runs from blue to
    // light sky blue.
    band.addGradient(QStringLiteral("Gradiente"), {0, 0.5, w, 1.5}, QColor(0, 0, 255), QColor(135, 206, 250));
    for (const Campo &c : campos) {
        const QString field = QLatin1String(c.field);
        texto(band, QStringLiteral("Rot_") + field, {c.x, c.y, c.larguraRotulo, 5}, QString::fromUtf8(c.rotulo), 9, true, Navy)
            ->wordWrap = false;
        // Example: "Gasto:" at x 40 with a 14 mm caption and larguraValor 0 gets w - 40 - 14, the
        // rest of the line.
        const double largura = c.larguraValor > 0 ? c.larguraValor : w - c.x - c.larguraRotulo;
        TextObject *v = texto(band, QStringLiteral("Val_") + field, {c.x + c.larguraRotulo, c.y, largura, 5}, campo("Db_Master", c.field));
        v->wordWrap = false;
        switch (c.tipo) {
        case Tipo::Valor: v->format = ReportFormat::number(2); break;
        case Tipo::Data: v->format = ReportFormat::date(); break;
        // This turns wrapping back on after the line above switched it off, so only memo values
        // break into several lines.
        case Tipo::Memo: v->canGrow = v->wordWrap = true; break;
        case Tipo::Texto: break;
        }
    }
    rodape(rel);
}

} // namespace

// Every expense in GASTOS, newest DT_GERACAO first.
const QString TDtm_Gasto::SqlGasto = QStringLiteral(
    "SELECT CDGASTO, IDENTGASTO, DESCRICAO, TPTITULO, IPTITULO, STS_TITULO, FREQTITULO, TPDESPESA, TP_PGTO, QUITADO, "
    "VALOR_GASTO, DT_GERACAO, DT_PAGTO, OBS_GERAL FROM GASTOS ORDER BY DT_GERACAO DESC");

TDtm_Gasto::TDtm_Gasto(Connection *church) : Qry_Gasto(church)
{
    montaGastoSint();
    montaGasto();
}

TDtm_Gasto::~TDtm_Gasto() = default;

namespace {
// The lines both lists start with.
const QList<Campo> CamposGasto = {{"Código:", "CDGASTO", 0, 2.5, 16, 22},
                                  {"Gasto:", "IDENTGASTO", 40, 2.5, 14, 0},
                                  {"Tipo do Gasto:", "TPTITULO", 0, 8, 26, 58},
                                  {"Data do Gasto:", "DT_GERACAO", 86, 8, 26, 22, Tipo::Data},
                                  {"Valor do Gasto:", "VALOR_GASTO", 136, 8, 28, 26, Tipo::Valor},
                                  {"Frequência:", "FREQTITULO", 0, 13.5, 26, 58}};
} // namespace

void TDtm_Gasto::montaGastoSint()
{
    // The short list adds only the observation memo at y 19 to the shared lines, in a 25 mm band.
    faixa(Rel_GastoSint, QStringLiteral("Relatório de Gastos Sintético"),
          CamposGasto + QList<Campo>{{"Observação:", "OBS_GERAL", 0, 19, 26, 0, Tipo::Memo}}, 25);
}

void TDtm_Gasto::montaGasto()
{
    // The full report adds payment and description lines; its two memos sit at y 24.5 and 30 in a
    // 36 mm band.
    faixa(Rel_Gasto, QStringLiteral("Relatório de Gastos"),
          CamposGasto + QList<Campo>{{"Tipo de Despesa:", "TPDESPESA", 86, 13.5, 28, 0},
                                     {"Importância:", "IPTITULO", 0, 19, 26, 58},
                                     {"Quitado:", "QUITADO", 86, 19, 26, 20},
                                     {"Dt. Pagamento:", "DT_PAGTO", 136, 19, 28, 26, Tipo::Data},
                                     {"Descrição:", "DESCRICAO", 0, 24.5, 26, 0, Tipo::Memo},
                                     {"Observação:", "OBS_GERAL", 0, 30, 26, 0, Tipo::Memo}},
          36);
}

void TDtm_Gasto::setMaster(Dataset *dataset)
{
    // Both reports read the same dataset under the name Db_Master.
    Rel_GastoSint.setDataset(QStringLiteral("Db_Master"), dataset);
    Rel_Gasto.setDataset(QStringLiteral("Db_Master"), dataset);
}

void ImprimirRelGasto(QWidget *parent)
{
    const ScreenLogin &login = RecordScreen::login();
    TFrm_Relatorios preview(login, parent);
    // With no login connection the module's query gets a null connection.
    TDtm_Gasto modulo(login.Conexao ? login.Conexao->Conexao : nullptr);
    // The guard's destructor closes the query when the function leaves, also when ShowReport
    // throws; it is built after modulo, so it runs before modulo is destroyed.
    struct Fechar
    {
        Dataset &q;
        ~Fechar() { q.close(); }
    } fechar{modulo.Qry_Gasto};
    // Closed first so the new SQL text takes effect on the following open.
    modulo.Qry_Gasto.close();
    modulo.Qry_Gasto.setSql(TDtm_Gasto::SqlGasto);
    modulo.Qry_Gasto.open();
    modulo.setMaster(&modulo.Qry_Gasto);
    preview.ShowReport(modulo.Rel_Gasto);
}
