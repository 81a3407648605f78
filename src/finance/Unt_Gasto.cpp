#include "finance/Unt_Gasto.h"
#include "core/Unt_Exporta.h"
#include "core/Unt_Relatorios.h"
#include "finance/Cls_Titulo.h"
#include "finance/Dtm_Gasto.h"
#include "finance/ExportaPagina.h"
#include "finance/PaginaCubo.h"
#include "finance/PaginaPlanilha.h"
#include "platform/Error.h"
#include "platform/os/Clock.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/PivotGrid.h"

#include <QPushButton>

TFrm_Gastos *Frm_Gastos = nullptr;

namespace ListasGasto {
const FixedList StsTitulo{{"Aberto", "Pago"}, {29, 30}};
const FixedList FreqTitulo{{"Mensalmente", "Quinzenalmente", "Semanalmente", "Esporádico", "Diário", "Outros"},
                           {38, 39, 40, 41, 42, 43}};
} // namespace ListasGasto

namespace {
namespace T = ListasTitulo;
namespace G = ListasGasto;
} // namespace

TFrm_Gastos::TFrm_Gastos(QWidget *parent) : RecordScreen(parent), Img_Combos(ImageList::marks(T::QuantidadeImagens))
{
    setObjectName(QStringLiteral("Frm_Gastos"));
    auto gasto = std::make_unique<TGasto>(login().Conexao);
    if (!gasto->CarregaGasto())
        throw Error(QStringLiteral("Não foi possível abrir a tabela GASTOS"));
    RecordScreenSpec s = descricaoTela(gasto.get());
    FormCreate(std::move(gasto), std::move(s));

    m_cubo = new TPaginaCubo(QStringLiteral("PVG_GASTOS"));
    Monta_PivotDtVlr();
    m_abaCubo = addPage(m_cubo, QStringLiteral("Tab_PvtDtVlr"), QStringLiteral("Cubo"));
    connect(m_cubo->Btn_ExpGrdDtVl, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_ExpGrdDtVlClick(); }); });

    m_planilha = new TPaginaPlanilha(QStringLiteral("Gastos"), QStringLiteral("Planilha_Gasto"), QStringLiteral("GradeGastoPlanilha.xlsx"));
    m_abaPlanilha = addPage(m_planilha, QStringLiteral("Tab_Planilhas"), QStringLiteral("Planilha"));
    connect(m_planilha->Btn_ExporPlan, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_ExporPlanClick(); }); });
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
    s.validate = [ds = gasto->Qry_Geral()] {
        const Field valor = ds->fieldByName(QStringLiteral("VALOR_GASTO"));
        // An empty amount counts as zero; only an amount above zero is kept.
        if (valor.isNull() || valor.asDecimal() <= Decimal())
            return QStringLiteral("É necessário informar o Valor do Gasto.");
        return QString();
    };
    s.images = &Img_Combos;

    s.columns = {{QStringLiteral("Código"), QStringLiteral("CDGASTO"), ValueType::String, 80, ColumnEditor::Text},
                 {QStringLiteral("Gasto"), QStringLiteral("IDENTGASTO"), ValueType::String, 300, ColumnEditor::Text},
                 {QStringLiteral("Tipo do Gasto"), QStringLiteral("TPTITULO"), ValueType::String, 300, ColumnEditor::Text},
                 {QStringLiteral("Importância"), QStringLiteral("IPTITULO"), ValueType::String, 140, ColumnEditor::ImageCombo, T::ImporTitulo},
                 {QStringLiteral("Frequência"), QStringLiteral("FREQTITULO"), ValueType::String, 140, ColumnEditor::ImageCombo, G::FreqTitulo},
                 {QStringLiteral("Data do Gasto"), QStringLiteral("DT_GERACAO"), ValueType::Date, 120},
                 {QStringLiteral("Valor do Gasto"), QStringLiteral("VALOR_GASTO"), ValueType::Currency, 120, ColumnEditor::Currency}};

    EditorRow codigo(QStringLiteral("Código"), QStringLiteral("CDGASTO"));
    codigo.readOnly = true;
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
    s.firstEditRow = QStringLiteral("Edr_IDENTGASTO");

    s.defaultsTable = QStringLiteral("PARAGASTO");
    s.defaultsExtraColumns = {QStringLiteral("PHATFOTVID")};
    for (const char *coluna : {"IPTITULO", "STS_TITULO", "FREQTITULO", "TPDESPESA", "TP_PGTO"})
        s.defaults.append({QString::fromLatin1(coluna)});
    s.fixedValues = {{QStringLiteral("DT_GERACAO"), [] { return QVariant(Clock::today()); }},
                     {QStringLiteral("CDIGREJA"), [] { return QVariant(RecordScreen::login().CDIGREJA); }}};
    s.keyFilter = KeyFilter::Variant::A;
    s.readAloudFields = {QStringLiteral("IDENTGASTO"), QStringLiteral("DT_GERACAO"), QStringLiteral("TPTITULO"),
                         QStringLiteral("IPTITULO"), QStringLiteral("FREQTITULO"), QStringLiteral("VALOR_GASTO")};
    s.readAloudCaptions = {QStringLiteral("Gasto"), QStringLiteral("Data do Gasto"), QStringLiteral("Tipo do Gasto"),
                           QStringLiteral("Importância"), QStringLiteral("Frequência"), QStringLiteral("Valor do Gasto")};
    s.exportTitle = QStringLiteral("Exportar Grade de Gastos");
    s.exportBaseName = QStringLiteral("GradeGasto ");
    s.exportPdfTitle = QStringLiteral("Exportar Grade de Gastos");
    s.exportLinkCaption = QStringLiteral("Exportar Grade de Gastos");
    s.print = [this](RecordScreen &) { imprimir(); };
    return s;
}

void TFrm_Gastos::Monta_PivotDtVlr()
{
    PivotGrid *pvg = m_cubo->PVG;
    pvg->setDataset(mainDataset());
    pvg->setImages(&Img_Combos);
    pvg->beginUpdate();
    pvg->clearFields();
    const auto campo = &TPaginaCubo::campo;
    pvg->addField(campo(QStringLiteral("Data do Gasto"), QStringLiteral("DT_GERACAOPVT_DV"), QStringLiteral("DT_GERACAO"), ValueType::Date, PivotArea::Filter, 120));
    pvg->addField(campo(QStringLiteral("Data do Pagamento"), QStringLiteral("DT_PAGTOPVT_DV"), QStringLiteral("DT_PAGTO"), ValueType::Date, PivotArea::Filter, 120));
    pvg->addField(campo(QStringLiteral("Código"), QStringLiteral("CDGASTOPVT_DV"), QStringLiteral("CDGASTO"), ValueType::String, PivotArea::Row, 90));
    PivotField ident = campo(QStringLiteral("Gasto"), QStringLiteral("IDENTGASTOPVT_DV"), QStringLiteral("IDENTGASTO"), ValueType::String, PivotArea::Row, 160);
    ident.sorting = false;
    pvg->addField(ident);
    for (const auto &[caption, name, field] : {std::tuple{"Dt. Gasto", "DT_GERACAORPVT_DV", "DT_GERACAO"},
                                               std::tuple{"Dt. Pagamento", "DT_PAGTORPVT_DV", "DT_PAGTO"}}) {
        PivotField f = campo(QString::fromUtf8(caption), QString::fromLatin1(name), QString::fromLatin1(field), ValueType::Date, PivotArea::Row, 90);
        f.filtering = false;
        pvg->addField(f);
    }
    pvg->addField(TPaginaCubo::campoPagamento(QStringLiteral("Tp. Pagamento"), QStringLiteral("TP_PGTORPVT_DV"), T::TpPagto));
    pvg->addField(campo(QStringLiteral("Valor"), QStringLiteral("VALOR_GASTODPVT_DV"), QStringLiteral("VALOR_GASTO"), ValueType::Currency, PivotArea::Data, 110));
    pvg->endUpdate();
}

void TFrm_Gastos::onTabChanged(int index)
{
    if (m_planilha)
        m_planilha->Regenera(index == m_abaPlanilha, grid(), mainDataset(), Codigo());
}

void TFrm_Gastos::onClose()
{
    delete m_exportFrame;
    if (m_cubo)
        m_cubo->PVG->setDataset(nullptr);
}

void TFrm_Gastos::imprimir()
{
    TFrm_Relatorios preview(login(), this);
    TDtm_Gasto modulo;
    modulo.setMaster(mainDataset());
    preview.ShowReport(modulo.Rel_GastoSint);
}

void TFrm_Gastos::exportarPagina(int tipo)
{
    const bool cubo = tipo == 1;
    ::exportarPagina(*this, m_exportFrame,
                     {tipo, cubo ? QStringLiteral("Exportar Cubo de Gastos") : QStringLiteral("Exportar Planilha de Gastos"),
                      cubo ? QStringLiteral("CuboGastos ") : QStringLiteral("PlanilhaGasto "),
                      cubo ? QStringLiteral("Cubo de Datas e Valores") : QStringLiteral("Exportar Planilha de Gastos"), m_cubo->PVG,
                      m_planilha->Planilha, cubo ? m_cubo->Btn_ExpGrdDtVl : m_planilha->Btn_ExporPlan});
}
