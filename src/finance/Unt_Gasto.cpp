/*
 * Builds the screen for miscellaneous expenses over the GASTOS table. The constructor loads a
 * TGasto data object, turns it into a RecordScreenSpec and hands both to FormCreate. It then adds
 * a pivot page and a spreadsheet page, keeping each page's control and tab index in members. The
 * spec carries the grid's columns, the single editor page, the amount check, the defaults read
 * from PARAGASTO, the fields read aloud and the export captions. Printing previews the summary
 * expense report of a data module whose master is the screen's main dataset.
 */
#include "finance/Unt_Gasto.h"
#include "core/PaginaCubo.h"
#include "core/PaginaPlanilha.h"
#include "core/Unt_Exporta.h"
#include "core/Unt_Relatorios.h"
#include "finance/Cls_Titulo.h"
#include "finance/Dtm_Gasto.h"
#include "platform/Error.h"
#include "platform/os/Clock.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/PivotGrid.h"

#include <QPushButton>

TFrm_Gastos *Frm_Gastos = nullptr;

namespace ListasGasto {
// Each caption is paired by position with a number in the second list; for example, "Pago" goes
// with 30.
const FixedList StsTitulo{{"Aberto", "Pago"}, {29, 30}};
const FixedList FreqTitulo{{"Mensalmente", "Quinzenalmente", "Semanalmente", "Esporádico", "Diário", "Outros"},
                           {38, 39, 40, 41, 42, 43}};
} // namespace ListasGasto

namespace {
namespace T = ListasTitulo;
namespace G = ListasGasto;
} // namespace

// Img_Combos is built in the initializer list, before descricaoTela stores its address in the
// spec.
TFrm_Gastos::TFrm_Gastos(QWidget *parent) : RecordScreen(parent), Img_Combos(ImageList::marks(T::QuantidadeImagens))
{
    setObjectName(QStringLiteral("Frm_Gastos"));
    auto gasto = std::make_unique<TGasto>(login().Conexao);
    // If the data object cannot load, construction stops with an error before any page is built.
    if (!gasto->CarregaGasto())
        throw Error(QStringLiteral("Não foi possível abrir a tabela GASTOS"));
    // The spec is built while the object is still owned here. The raw pointers it captures stay
    // valid after the move, because moving the unique_ptr transfers ownership without moving the
    // object it points to.
    RecordScreenSpec s = descricaoTela(gasto.get());
    FormCreate(std::move(gasto), std::move(s));

    DataPageSpec cubo;
    cubo.name = QStringLiteral("Tab_PvtDtVlr");
    cubo.caption = QStringLiteral("Cubo");
    cubo.control = QStringLiteral("PVG_GASTOS");
    // The pivot page's fields come from camposCubo, the same list used for the pivot's layout.
    cubo.fields = [](PivotGrid &pvg) { camposCubo(&pvg); };
    cubo.exportTitle = QStringLiteral("Exportar Cubo de Gastos");
    cubo.exportBaseName = QStringLiteral("CuboGastos ");
    cubo.exportLinkCaption = QStringLiteral("Cubo de Datas e Valores");
    // addDataPage returns the new control and its tab index; the pivot page's pair is kept in
    // m_cubo and m_abaCubo.
    const DataPage pivot = addDataPage(cubo);
    m_cubo = pivot.pivot;
    m_abaCubo = pivot.index;

    DataPageSpec planilha;
    // A sheet page takes its grid layout from the file named in sheetFile, where a pivot page
    // takes it from a field list.
    planilha.kind = DataPageSpec::Kind::Sheet;
    planilha.name = QStringLiteral("Tab_Planilhas");
    planilha.caption = QStringLiteral("Planilha");
    planilha.control = QStringLiteral("Planilha_Gasto");
    planilha.sheetCaption = QStringLiteral("Gastos");
    planilha.sheetFile = QStringLiteral("GradeGastoPlanilha.xlsx");
    planilha.exportTitle = QStringLiteral("Exportar Planilha de Gastos");
    planilha.exportBaseName = QStringLiteral("PlanilhaGasto ");
    planilha.exportLinkCaption = QStringLiteral("Exportar Planilha de Gastos");
    const DataPage sheet = addDataPage(planilha);
    m_planilha = sheet.sheet;
    m_abaPlanilha = sheet.index;
}

TFrm_Gastos::~TFrm_Gastos() = default;

RecordScreenSpec TFrm_Gastos::descricaoTela(TGasto *gasto)
{
    RecordScreenSpec s;
    s.caption = QStringLiteral("Gastos Diversos");
    s.table = QStringLiteral("GASTOS");
    s.key = QStringLiteral("CDGASTO");
    s.noun = QStringLiteral("Gasto");
    s.firstTabName = QStringLiteral("Tab_Gastos");
    s.main = gasto->Qry_Geral();
    s.msgNoRowToChange = QStringLiteral("Não há Gasto selecionado para alteração !!!");
    s.msgNoRowToDelete = QStringLiteral("Não há Gasto selecionado para apagar !!!");
    s.msgDeleteQuestion = QStringLiteral("Deseja realmente apagar o Gasto selecionado ???");
    s.msgRecordCheck = QStringLiteral("Não há Gasto cadastrado para esta operação !!!");
    // The check captures the dataset pointer, so each run reads the row current at that moment.
    // For example, 0.00 or -5 return the message, and 0.01 returns an empty string.
    s.validate = [ds = gasto->Qry_Geral()] {
        const Field valor = ds->fieldByName(QStringLiteral("VALOR_GASTO"));
        // An empty amount counts as zero; only an amount above zero is kept.
        if (valor.isNull() || valor.asDecimal() <= Decimal())
            return QStringLiteral("É necessário informar o Valor do Gasto.");
        return QString();
    };
    // The spec points at this screen's image list, so the spec must not be used after the screen
    // is destroyed.
    s.images = &Img_Combos;

    // Each column gives its caption, field, value type, width and editor, plus the choice list for
    // image combos.
    s.columns = {{QStringLiteral("Código"), QStringLiteral("CDGASTO"), ValueType::String, 80, ColumnEditor::Text},
                 {QStringLiteral("Gasto"), QStringLiteral("IDENTGASTO"), ValueType::String, 300, ColumnEditor::Text},
                 {QStringLiteral("Tipo do Gasto"), QStringLiteral("TPTITULO"), ValueType::String, 300, ColumnEditor::Text},
                 {QStringLiteral("Importância"), QStringLiteral("IPTITULO"), ValueType::String, 140, ColumnEditor::ImageCombo, T::ImporTitulo},
                 {QStringLiteral("Frequência"), QStringLiteral("FREQTITULO"), ValueType::String, 140, ColumnEditor::ImageCombo, G::FreqTitulo},
                 {QStringLiteral("Data do Gasto"), QStringLiteral("DT_GERACAO"), ValueType::Date, 120},
                 {QStringLiteral("Valor do Gasto"), QStringLiteral("VALOR_GASTO"), ValueType::Currency, 120, ColumnEditor::Currency}};

    EditorRow codigo(QStringLiteral("Código"), QStringLiteral("CDGASTO"));
    codigo.readOnly = true;
    // The type combo offers the title types from ListasTitulo with an empty second list.
    EditorRow tipo(QStringLiteral("Tipo do Gasto"), QStringLiteral("TPTITULO"), EditorKind::Combo, FixedList{T::TipoTitulo, {}});
    tipo.hintFromValue = true; // a long type can be read over its row
    EditorRow valor(QStringLiteral("Valor do Gasto"), QStringLiteral("VALOR_GASTO"), EditorKind::Currency);
    valor.alignment = Qt::AlignLeft;
    RecordEditorPage pagina;
    pagina.caption = QStringLiteral("Gasto");
    pagina.headerWidth = 160;
    pagina.items = {EditorItem::category(QStringLiteral("Ctr_Gasto"), QStringLiteral("Gasto")),
                    codigo,
                    EditorRow(QStringLiteral("Gasto"), QStringLiteral("IDENTGASTO")),
                    EditorRow(QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), EditorKind::Memo),
                    tipo,
                    EditorRow(QStringLiteral("Importância do Gasto"), QStringLiteral("IPTITULO"), EditorKind::ImageCombo, T::ImporTitulo),
                    EditorRow(QStringLiteral("Status"), QStringLiteral("STS_TITULO"), EditorKind::ImageCombo, G::StsTitulo),
                    EditorRow(QStringLiteral("Frequência que ocorre"), QStringLiteral("FREQTITULO"), EditorKind::ImageCombo, G::FreqTitulo),
                    EditorRow(QStringLiteral("Tipo de Despesa"), QStringLiteral("TPDESPESA"), EditorKind::ImageCombo, T::TipoDespesa),
                    EditorRow(QStringLiteral("Data do Gasto"), QStringLiteral("DT_GERACAO"), EditorKind::Date),
                    valor,
                    EditorRow(QStringLiteral("Quitado"), QStringLiteral("QUITADO"), EditorKind::ImageCombo, T::LogicoSN),
                    EditorRow(QStringLiteral("Tipo de Pagamento"), QStringLiteral("TP_PGTO"), EditorKind::ImageCombo, T::TpPagto),
                    EditorRow(QStringLiteral("Data de Pagamento"), QStringLiteral("DT_PAGTO"), EditorKind::Date),
                    EditorRow(QStringLiteral("Observação Pagamento"), QStringLiteral("OBS_PGTO"), EditorKind::Memo),
                    EditorRow(QStringLiteral("Observações Gerais"), QStringLiteral("OBS_GERAL"), EditorKind::Memo)};
    s.editorPages = {pagina};
    // Editing starts on the expense name's row, which is named Edr_ followed by its field.
    s.firstEditRow = QStringLiteral("Edr_IDENTGASTO");

    // New records take the five combo fields below as defaults from PARAGASTO; PHATFOTVID is
    // listed as an extra column of that table.
    s.defaultsTable = QStringLiteral("PARAGASTO");
    s.defaultsExtraColumns = {QStringLiteral("PHATFOTVID")};
    for (const char *coluna : {"IPTITULO", "STS_TITULO", "FREQTITULO", "TPDESPESA", "TP_PGTO"})
        s.defaults.append({QString::fromLatin1(coluna)});
    // The fixed values are lambdas, so each is computed when used: today's date and the logged-in
    // church at that moment.
    s.fixedValues = {{QStringLiteral("DT_GERACAO"), [] { return QVariant(Clock::today()); }},
                     {QStringLiteral("CDIGREJA"), [] { return QVariant(RecordScreen::login().CDIGREJA); }}};
    s.keyFilter = KeyFilter::Variant::A;
    // The fields and their spoken captions are listed in the same order, six of each.
    s.readAloudFields = {QStringLiteral("IDENTGASTO"), QStringLiteral("DT_GERACAO"), QStringLiteral("TPTITULO"),
                         QStringLiteral("IPTITULO"), QStringLiteral("FREQTITULO"), QStringLiteral("VALOR_GASTO")};
    s.readAloudCaptions = {QStringLiteral("Gasto"), QStringLiteral("Data do Gasto"), QStringLiteral("Tipo do Gasto"),
                           QStringLiteral("Importância"), QStringLiteral("Frequência"), QStringLiteral("Valor do Gasto")};
    s.exportTitle = QStringLiteral("Exportar Grade de Gastos");
    s.exportBaseName = QStringLiteral("GradeGasto ");
    s.exportPdfTitle = QStringLiteral("Exportar Grade de Gastos");
    s.exportLinkCaption = QStringLiteral("Exportar Grade de Gastos");
    // The screen's print action is routed to imprimir, which captures this screen.
    s.print = [this](RecordScreen &) { imprimir(); };
    return s;
}

// Adds two date filters, then the row fields: the code, the name with sorting off, the two dates
// with filtering off, and the payment type. The amount is the only data field.
void TFrm_Gastos::camposCubo(PivotGrid *pvg)
{
    const auto campo = &TPaginaCubo::campo;
    pvg->addField(campo(QStringLiteral("Data do Gasto"), QStringLiteral("DT_GERACAOPVT_DV"), QStringLiteral("DT_GERACAO"), ValueType::Date, PivotArea::Filter, 120));
    pvg->addField(campo(QStringLiteral("Data do Pagamento"), QStringLiteral("DT_PAGTOPVT_DV"), QStringLiteral("DT_PAGTO"), ValueType::Date, PivotArea::Filter, 120));
    pvg->addField(campo(QStringLiteral("Código"), QStringLiteral("CDGASTOPVT_DV"), QStringLiteral("CDGASTO"), ValueType::String, PivotArea::Row, 90));
    PivotField ident = campo(QStringLiteral("Gasto"), QStringLiteral("IDENTGASTOPVT_DV"), QStringLiteral("IDENTGASTO"), ValueType::String, PivotArea::Row, 160);
    ident.sorting = false;
    pvg->addField(ident);
    // The short-captioned date rows repeat the two filter dates as row fields, with filtering
    // turned off.
    for (const auto &[caption, name, field] : {std::tuple{"Dt. Gasto", "DT_GERACAORPVT_DV", "DT_GERACAO"},
                                               std::tuple{"Dt. Pagamento", "DT_PAGTORPVT_DV", "DT_PAGTO"}}) {
        PivotField f = campo(QString::fromUtf8(caption), QString::fromLatin1(name), QString::fromLatin1(field), ValueType::Date, PivotArea::Row, 90);
        f.filtering = false;
        pvg->addField(f);
    }
    pvg->addField(TPaginaCubo::campoPagamento(QStringLiteral("Tp. Pagamento"), QStringLiteral("TP_PGTORPVT_DV"), T::TpPagto));
    pvg->addField(campo(QStringLiteral("Valor"), QStringLiteral("VALOR_GASTODPVT_DV"), QStringLiteral("VALOR_GASTO"), ValueType::Currency, PivotArea::Data, 110));
}

void TFrm_Gastos::imprimir()
{
    // The preview and the data module are locals that are destroyed when imprimir returns. Because
    // the module's master is the screen's main dataset, the report follows that dataset's rows.
    TFrm_Relatorios preview(login(), this);
    TDtm_Gasto modulo;
    modulo.setMaster(mainDataset());
    preview.ShowReport(modulo.Rel_GastoSint);
}
