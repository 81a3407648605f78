/*
 * The payable-titles screen (CTSPAG), built over a TTitulo data object. Instalments (PARCPAGAR)
 * appear both in a sub-record tab and as a tree level under each title, documents (DOCSCTSPAG) in
 * a tab, plus two pivot pages and a sheet. The constructor loads the data, hooks the title rules
 * before each post, then builds the spec, buttons, pages and bank choice, in an order that each
 * later part depends on. Settlement, status change and splitting act on a title or an instalment
 * through a NivelTitulo, with the rules kept in RegrasTitulo. Each title move reloads its
 * instalments and documents.
 */
#include "finance/Unt_CtsPagar.h"
#include "core/Cls_Conexao.h"
#include "core/Cls_Dialogo.h"
#include "core/Cls_Voz.h"
#include "core/Funcoes.h"
#include "core/PaginaCubo.h"
#include "core/PaginaPlanilha.h"
#include "finance/Cls_DocTitulo.h"
#include "finance/Dtm_Titulos.h"
#include "finance/EscolhaBanco.h"
#include "platform/ui/MasterDetailTree.h"
#include "finance/Unt_Pdf.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Callout.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditPanel.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/PageGuard.h"
#include "platform/ui/PivotGrid.h"
#include "platform/ui/RecordEditor.h"
#include "platform/ui/Spreadsheet.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString Atencao = QStringLiteral(" Atenção");
const QString SemTitulo = QStringLiteral("Não há Título selecionado para esta operação !!!");
const QString SemParcela = QStringLiteral("Não há Parcela selecionada para esta operação !!!");
const QString Nao = QStringLiteral("Não");
// Character 13, used to break the line in the success message of a split.
const QChar CR(13);

namespace L = ListasTitulo;

// Builds one editor row. name is the Edr_ control name, the caption is read as UTF-8 and the field
// as Latin-1; a readOnly row is shown but cannot be typed in.
EditorRow linha(const char *name, const char *caption, const char *field, EditorKind kind = EditorKind::Text,
                const FixedList &list = {}, bool readOnly = false)
{
    EditorRow r(QString::fromUtf8(caption), QString::fromLatin1(field), kind, list);
    r.name = QString::fromLatin1(name);
    r.readOnly = readOnly;
    return r;
}

// A fixed list made of plain texts only; its second member is left empty.
FixedList lista(const QStringList &items) { return FixedList{items, {}}; }

ListColumn coluna(const char *name, const char *caption, const char *field, ValueType type, int width,
                  const FixedList &list = {})
{
    // The editor depends on the column. Any non-empty list makes an image combo whatever the type;
    // otherwise Currency gets the currency editor and every other type the default one. So
    // STS_TITULO with L::StsTitulo becomes an ImageCombo, while VL_PAGAR becomes a Currency
    // editor.
    ListColumn c(QString::fromUtf8(caption), QString::fromLatin1(field), type, width,
                 !list.isEmpty() ? ColumnEditor::ImageCombo : type == ValueType::Currency ? ColumnEditor::Currency
                                                                                          : ColumnEditor::Default,
                 list);
    c.name = QString::fromLatin1(name);
    return c;
}

Decimal valor(Dataset *ds, const QString &campo)
{
    Field f = ds->fieldByName(campo);
    // A null field yields a default-constructed Decimal instead of being converted.
    return f.isNull() ? Decimal() : f.asDecimal();
}

QString dsTexto(Dataset *ds, const QString &campo)
{
    // Returns an empty text when the dataset is missing, closed, has no current row or lacks the
    // field. Reads through it never fail on an empty instalment list.
    return ds && ds->isActive() && ds->recNo() >= 0 && ds->hasField(campo) ? ds->fieldByName(campo).asString() : QString();
}

// The rows of the title list and of its instalment level, and of the instalment list (the "Parcelas" tab).
QList<ListColumn> colunasTitulo()
{
    // The same columns serve both the main titles grid and the master level of the instalments
    // tree.
    return {coluna("Col_CDCONTA", "Código", "CDCONTA", ValueType::String, 60),
            coluna("Col_IDENTTITULO", "Título", "IDENTTITULO", ValueType::String, 220),
            coluna("Col_TPTITULO", "Tipo do Título", "TPTITULO", ValueType::String, 150),
            coluna("Col_IPTITULO", "Importância", "IPTITULO", ValueType::String, 120, L::ImporTitulo),
            coluna("Col_STS_TITULO", "Status", "STS_TITULO", ValueType::String, 120, L::StsTitulo),
            coluna("Col_TIPO_DOC", "Tipo Documento", "TIPO_DOC", ValueType::String, 100, L::TipoDoc),
            coluna("Col_FREQTITULO", "Frequência", "FREQTITULO", ValueType::String, 100, L::FreqTitulo),
            coluna("Col_TPDESPESA", "Tipo Despesa", "TPDESPESA", ValueType::String, 120, L::TipoDespesa),
            coluna("Col_VL_ORIGINAL", "Valor Original", "VL_ORIGINAL", ValueType::Currency, 110),
            coluna("Col_VL_PAGAR", "Valor a Pagar", "VL_PAGAR", ValueType::Currency, 110),
            coluna("Col_VALOR_PAGO", "Valor Pago", "VALOR_PAGO", ValueType::Currency, 110),
            coluna("Col_DT_GERACAO", "Data Geração", "DT_GERACAO", ValueType::DateTime, 90),
            coluna("Col_DT_VENC", "Vencimento", "DT_VENC", ValueType::DateTime, 90),
            coluna("Col_PARCELADO", "Parcelado", "PARCELADO", ValueType::String, 70, L::LogicoSN)};
}

QList<ListColumn> colunasNivelParcelas()
{
    // Column names end in TIT so they stay distinct from colunasParcela's, which cover many of the
    // same fields in the Parcelas tab.
    return {coluna("Col_NM_PARCELATIT", "Parcela Nº", "NM_PARCELA", ValueType::Integer, 80),
            coluna("Col_IDENTPARCTIT", "Parcela", "IDENTPARC", ValueType::String, 200),
            coluna("Col_STS_PARCTIT", "Status", "STS_PARC", ValueType::String, 100, L::StsParcela),
            coluna("Col_DT_GERPARCTIT", "Data Geração", "DT_GERACAO", ValueType::DateTime, 90),
            coluna("Col_DT_VENCPARCTIT", "Vencimento", "DT_VENC", ValueType::DateTime, 90),
            coluna("Col_VL_PARCELATIT", "Valor da Parcela", "VL_PARCELA", ValueType::Currency, 120),
            coluna("Col_VALOR_PAGPARCTIT", "Valor Pago", "VALOR_PAGO", ValueType::Currency, 120),
            coluna("Col_TP_PGTOPARCTIT", "Tipo de Pagamento", "TP_PGTO", ValueType::String, 120, L::TpPagto),
            coluna("Col_DT_PAGTOPARCTIT", "Data Pagamento", "DT_PAGTO", ValueType::DateTime, 90)};
}

QList<ListColumn> colunasParcela()
{
    return {coluna("Col_CDCONTAPARC", "Cód. Título", "CDCONTA", ValueType::String, 70),
            coluna("Col_NM_PARCELA", "Nº Parcela", "NM_PARCELA", ValueType::Integer, 60),
            coluna("Col_IDENTPARC", "Identificação", "IDENTPARC", ValueType::String, 200),
            coluna("Col_STS_PARC", "Status", "STS_PARC", ValueType::String, 120, L::StsParcela),
            coluna("Col_DT_GERACAOPARC", "Data Geração", "DT_GERACAO", ValueType::DateTime, 90),
            coluna("Col_DT_VENCPARC", "Vencimento", "DT_VENC", ValueType::DateTime, 90),
            coluna("Col_VL_TITULOPARC", "Valor do Título", "VL_TITULO", ValueType::Currency, 120),
            coluna("Col_VL_PARCELA", "Valor da Parcela", "VL_PARCELA", ValueType::Currency, 120),
            coluna("Col_VL_PAGARPARC", "Valor a Pagar", "VL_PAGAR", ValueType::Currency, 120),
            coluna("Col_VALOR_PAGOPARC", "Valor Pago", "VALOR_PAGO", ValueType::Currency, 120),
            coluna("Col_TP_PGTOPARC", "Tipo de Pagamento", "TP_PGTO", ValueType::String, 100, L::TpPagto),
            coluna("Col_DT_PAGTOPARC", "Data Pagamento", "DT_PAGTO", ValueType::DateTime, 90)};
}

QList<EditorItem> linhasParcela()
{
    using K = EditorKind;
    // The page opens with one category, and every row below belongs to it.
    QList<EditorItem> items{EditorItem::category(QStringLiteral("Ctr_Parcela"), QStringLiteral("Parcela"))};
    const QList<EditorRow> rows = {
        linha("Edr_CDCONTAPARC", "Código do Título", "CDCONTA", K::Text, {}, true),
        linha("Edr_NM_PARCELA", "Nº da Parcela", "NM_PARCELA", K::Integer),
        linha("Edr_IDENTPARC", "Identificação", "IDENTPARC"),
        linha("Edr_STS_PARC", "Status", "STS_PARC", K::ImageCombo, L::StsParcela),
        linha("Edr_DT_GERACAOPARC", "Data de Geração", "DT_GERACAO", K::Date),
        linha("Edr_DT_VENCPARC", "Vencimento", "DT_VENC", K::Date),
        linha("Edr_DT_PREVPGTOPARC", "Previsão de Pagamento", "DT_PREVPGTO", K::Date),
        linha("Edr_VL_TITULOPARC", "Valor do Título", "VL_TITULO", K::Currency),
        linha("Edr_VL_PARCELAPARC", "Valor da Parcela", "VL_PARCELA", K::Currency),
        linha("Edr_VL_DESPARC", "Valor de Desconto", "VL_DESPARC", K::Currency),
        linha("Edr_VL_ABATPARC", "Valor Abatimento", "VL_ABATPARC", K::Currency),
        linha("Edr_VL_JUROPARC", "Valor de Juros", "VL_JUROPARC", K::Currency),
        linha("Edr_VL_PAGARPARC", "Valor a Pagar", "VL_PAGAR", K::Currency),
        linha("Edr_VALOR_PAGOPARC", "Valor Pago", "VALOR_PAGO", K::Currency),
        linha("Edr_TP_PGTOPARC", "Tipo de Pagamento", "TP_PGTO", K::ImageCombo, L::TpPagto),
        linha("Edr_CODBARRAPARC", "Código de Barra", "CODBARRA"),
        linha("Edr_NUMCHEQUEPARC", "Nº do Cheque", "NUMCHEQUE"),
        linha("Edr_DT_PAGTOPARC", "Data Pagamento", "DT_PAGTO", K::Date),
        linha("Edr_OBS_PGTOPARC", "Obs. de Pagamento", "OBS_PGTO", K::Memo),
        linha("Edr_DT_DEPOSITOPARC", "Data de Depósito", "DT_DEPOSITO", K::Date),
        linha("Edr_DT_CAIXAPARC", "Data do Caixa", "DT_CAIXA", K::Date),
        linha("Edr_DT_BAIXAPARC", "Data da Baixa", "DT_BAIXA", K::Date),
        linha("Edr_DT_CANCEPARC", "Data Cancelamento", "DT_CANCE", K::Date),
        linha("Edr_DT_ADIAMPARC", "Data Adiamento", "DT_ADIAM", K::Date),
        linha("Edr_MOTIVO_DESCONTOPARC", "Motivo Desconto", "MOTIVO_DESCONTO"),
        linha("Edr_MOTIVO_ABATIMENTOPARC", "Motivo Abatimento", "MOTIVO_ABATIMENTO"),
        linha("Edr_MOTIVO_JUROSPARC", "Motivo Juros", "MOTIVO_JUROS"),
        linha("Edr_MOTIVO_CANCELAMENTOPARC", "Motivo Cancelamento", "MOTIVO_CANCELAMENTO"),
        linha("Edr_MOTIVO_ADIAMENTOPARC", "Mot. de Adiação", "MOTIVO_ADIAMENTO"),
        linha("Edr_OBS_PARCELA", "Obs. da Parcela", "OBS_PARCELA", K::Memo)};
    for (const EditorRow &r : rows)
        items.append(r);
    return items;
}

} // namespace

// ---- create ----------------------------------------------------------------------------------------------

TFrm_CtsPagar::TFrm_CtsPagar(QWidget *parent) : RecordScreen(parent), Img_Combos(ImageList::marks(L::QuantidadeImagens))
{
    setObjectName(QStringLiteral("Frm_CtsPagar"));
    const ScreenLogin &l = login();
    // The church database connection is the inner Conexao of the login's connection object.
    // Without it nothing can be loaded, so construction throws.
    Connection *igreja = l.Conexao ? l.Conexao->Conexao : nullptr;
    if (!igreja)
        throw Error(QStringLiteral("Contas a Pagar sem conexão com o banco da igreja"));
    // Titles, instalments, documents and details are all loaded before FormCreate, so the spec and
    // the pages built afterwards find their datasets filled.
    auto titulo = std::make_unique<TTitulo>(l.Conexao);
    titulo->CarregaTitulo();
    titulo->CarregaParcela();
    titulo->CarregaDocs();
    titulo->CarregaDetalhes();
    // Parented to the screen. Its bank and account rows go into the documentation page through
    // especificacao, and it is bound to that page's editor at the end of the constructor.
    EscolhaBanco = new TEscolhaBanco(igreja, this);
    EscolhaBanco->CarregaBancos();
    // Both folder settings are read from the church database here because montaDocumentos passes
    // them to the documents tab.
    PastaDocs = DocsTitulo::pastaDocs(igreja->database());
    CriaPastaDocs = DocsTitulo::criaPastaDocs(igreja->database());

    // GravarTitulo: every post of a title recomputes its totals and appends the note in words.
    titulo->Qry_Geral()->beforePost = [](Dataset &ds) { RegrasTitulo::aplicar(ds); };
    TTitulo *t = titulo.get();
    // especificacao must run after EscolhaBanco exists, because the documentation page takes its
    // bank and account rows from it.
    RecordScreenSpec spec = especificacao(t);
    FormCreate(std::move(titulo), std::move(spec));
    // FormCreate builds the first tab (Tab_Titulos); only after that can its caption be renamed.
    pages()->setTabText(0, QStringLiteral("Títulos"));
    editPanel()->setObjectName(QStringLiteral("Pnl_EdicaoTit"));

    addButton(QStringLiteral("Btn_BaixaTit"), {}, QStringLiteral("Baixar Titulo"), ButtonTag::EnabledBrowsing, [this] { Btn_BaixaTitClick(); });
    addButton(QStringLiteral("Btn_Parcelar"), {}, QStringLiteral("Parcelar Titulo"), ButtonTag::EnabledBrowsing, [this] { Btn_ParcelarClick(); });
    addButton(QStringLiteral("Btn_AltStsTit"), {}, QStringLiteral("Alterar Status do Titulo"), ButtonTag::EnabledBrowsing, [this] { Btn_AltStsTitClick(); });
    addButton(QStringLiteral("Btn_VerParc"), {}, QStringLiteral("Visualização de Parcelas"), ButtonTag::EnabledBrowsing, [this] { Btn_VerParcClick(); });
    // All four title buttons share the right-arrow icon.
    for (const char *name : {"Btn_BaixaTit", "Btn_Parcelar", "Btn_AltStsTit", "Btn_VerParc"})
        button(QString::fromLatin1(name))->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));

    Lbl_InfoTitulo = addStatusLabel(QStringLiteral("Lbl_InfoTitulo"));
    // Each of these builders reads its datasets through Titulo() or mainDataset(), so they can
    // only run after FormCreate has taken the data object.
    montaNivelParcelas();
    montaParcelas();
    montaCubos();
    montaDocumentos();
    DataPageSpec planilha;
    planilha.kind = DataPageSpec::Kind::Sheet;
    planilha.name = QStringLiteral("Tab_Planilha");
    planilha.caption = QStringLiteral("Planilha");
    planilha.control = QStringLiteral("Planilha_Titulo");
    planilha.sheetCaption = QStringLiteral("Títulos");
    planilha.sheetFile = QStringLiteral("GradeTituloPlanilha.xlsx");
    planilha.exportTitle = QStringLiteral("Exportar Planilha de Títulos");
    planilha.exportBaseName = QStringLiteral("PlanilhaTitulo ");
    planilha.link.documentCaption = QStringLiteral("Planilha de Titulo");
    planilha.link.pdfTitle = QStringLiteral("Planilha de Título");
    planilha.link.pdfFileName = QStringLiteral("PlanilhaTitulo");
    planilha.link.creator = QStringLiteral("Sistema");
    // addDataPage returns the built page, and .sheet is its spreadsheet part. That page's info
    // label is kept so clearRowLabels can empty it.
    Tab_Planilha = addDataPage(planilha).sheet;
    Lbl_InfoPlanilha = Tab_Planilha->Lbl_InfoPlanilha;

    // Bound last, once the VGR_DOCS editor exists and the main dataset is set.
    EscolhaBanco->ligar(VGR_DOCS(), mainDataset());
    clearRowLabels();
    // The screen opens on the titles tab whatever page the build left current.
    pageGuard()->forcePage(AbaTitulos);
}

TFrm_CtsPagar::~TFrm_CtsPagar() = default;

// Looked up by the page name VGR_DOCS given in especificacao.
RecordEditor *TFrm_CtsPagar::VGR_DOCS() const { return editor(QStringLiteral("VGR_DOCS")); }

RecordScreenSpec TFrm_CtsPagar::especificacao(TTitulo *t)
{
    using K = EditorKind;
    RecordScreenSpec s;
    s.caption = QStringLiteral("Contas a Pagar");
    s.table = QStringLiteral("CTSPAG");
    s.key = QStringLiteral("CDCONTA");
    s.noun = QStringLiteral("Título");
    s.gridName = QStringLiteral("TITULOS");
    s.navigatorName = QStringLiteral("Titulos");
    s.firstTabName = QStringLiteral("Tab_Titulos");
    s.editPagesName = QStringLiteral("Pgc_EdicaoTitulo");
    s.main = t->Qry_Geral();
    // The instalments (Qry_Geral1) and the documents (Qry_Geral2) are edited alongside the titles.
    s.editableDatasets = {t->Qry_Geral1(), t->Qry_Geral2()};
    s.msgNoRowToChange = QStringLiteral("Não há Conta selecionado para alteração !!!");
    s.msgNoRowToDelete = QStringLiteral("Não há Titulo selecionado para apagar !!!");
    s.msgDeleteQuestion = QStringLiteral("Deseja realmente apagar o Titulo selecionado ???");
    s.msgRecordCheck = QStringLiteral("Não há Título cadastrado para esta operação !!!");
    // Points at the screen's own Img_Combos, which the member initialiser has already filled when
    // this runs.
    s.images = &Img_Combos;
    s.columns = colunasTitulo();

    RecordEditorPage titulo;
    titulo.caption = QStringLiteral("Título");
    titulo.name = QStringLiteral("VGR_TITULOS");
    titulo.headerWidth = 180;
    EditorRow identificacao = linha("Edr_IDENTTITULO", "Identificação", "IDENTTITULO");
    // The full identification text is shown in the row's hint.
    identificacao.hintFromValue = true;
    titulo.items = {EditorItem::category(QStringLiteral("Ctr_Principal"), QStringLiteral("Principal")),
                    linha("Edr_CDCONTA", "Código", "CDCONTA", K::Text, {}, true),
                    identificacao,
                    linha("Edr_DESCRICAO", "Descrição", "DESCRICAO", K::Memo),
                    linha("Edr_TPTITULO", "Tipo de Título", "TPTITULO", K::Combo, lista(L::TipoTitulo)),
                    linha("Edr_IPTITULO", "Importância", "IPTITULO", K::ImageCombo, L::ImporTitulo),
                    linha("Edr_STS_TITULO", "Status", "STS_TITULO", K::ImageCombo, L::StsTitulo),
                    linha("Edr_TPDESPESA", "Tipo de Despesa", "TPDESPESA", K::ImageCombo, L::TipoDespesa),
                    linha("Edr_TP_PGTO", "Tipo de Pagamento", "TP_PGTO", K::ImageCombo, L::TpPagto),
                    linha("Edr_FREQTITULO", "Frequência que Ocorre", "FREQTITULO", K::ImageCombo, L::FreqTitulo),
                    linha("Edr_HOUVE_PATROC", "Houve Patrocinio", "HOUVE_PATROC", K::ImageCombo, L::LogicoSN),
                    linha("Edr_HOUVE_DOAC", "Houve Doação", "HOUVE_DOAC", K::ImageCombo, L::LogicoSN),
                    linha("Edr_HOUVE_ARRECA", "Houve Arrecadação", "HOUVE_ARRECA", K::ImageCombo, L::LogicoSN),
                    linha("Edr_PARCELADO", "Foi Parcelado", "PARCELADO", K::ImageCombo, L::LogicoSN, true),
                    linha("Edr_NM_PARCELAS", "Numero de Parcelas", "NM_PARCELAS", K::Integer, {}, true),
                    linha("Edr_PARC_ATUAL", "Parcela Atual", "PARC_ATUAL", K::Integer),
                    linha("Edr_QUITADO", "Quitado", "QUITADO", K::ImageCombo, L::LogicoSN),
                    EditorItem::category(QStringLiteral("Ctr_MotivoObs"), QStringLiteral("Observações e Motivos"), true),
                    linha("Edr_OBS_PATROC", "Obs. Patrocinio", "OBS_PATROC", K::Memo),
                    linha("Edr_OBS_DOACAO", "Obs. Doação", "OBS_DOACAO", K::Memo),
                    linha("Edr_OBS_ARRECADA", "Obs. Arrecadação", "OBS_ARRECADA", K::Memo),
                    linha("Edr_OBS_OUTRA_DESP", "Obs. de Outras Despesas", "OBS_OUTRA_DESP", K::Memo),
                    linha("Edr_OBS_PGTO", "Obs. de Pagamento", "OBS_PGTO", K::Memo),
                    linha("Edr_OBS_GERAL", "Observações Gerais", "OBS_GERAL", K::Memo)};
    for (const auto &[name, caption, field] :
         {std::tuple{"Edr_MOTIVO_DESCONTO", "Motivo Desconto", "MOTIVO_DESCONTO"},
          std::tuple{"Edr_MOTIVO_ABATIMENTO", "Motivo Abatimento", "MOTIVO_ABATIMENTO"},
          std::tuple{"Edr_MOTIVO_JUROS", "Motivo Juros", "MOTIVO_JUROS"},
          std::tuple{"Edr_MOTIVO_CANCELAMENTO", "Motivo Cancelamento", "MOTIVO_CANCELAMENTO"},
          std::tuple{"Edr_MOTIVO_ADIAMENTO", "Mot. de Adiação", "MOTIVO_ADIAMENTO"},
          std::tuple{"Edr_MOTIVO_ESTORNO", "Mot. de Estorno", "MOTIVO_ESTORNO"},
          std::tuple{"Edr_MOTIVO_CONCILIACAO", "Mot. de Conciliação", "MOTIVO_CONCILIACAO"},
          std::tuple{"Edr_MOTIVO_RETENCAO", "Mot. de Retenção", "MOTIVO_RETENCAO"}}) {
        EditorRow r = linha(name, caption, field);
        r.hintFromValue = true; // the long reasons are read in full in the hint
        titulo.items.append(r);
    }

    RecordEditorPage valores;
    valores.caption = QStringLiteral("Valores e Datas");
    valores.name = QStringLiteral("VGR_VALDATAS");
    valores.headerWidth = 180;
    valores.items = {EditorItem::category(QStringLiteral("Ctr_Valalores"), QStringLiteral("Valores"))};
    // Each control name is Edr_ followed by the field, so VL_PAGAR's row becomes Edr_VL_PAGAR. The
    // three rows flagged true are read-only.
    for (const auto &[caption, field, ro] :
         {std::tuple{"Valor Original", "VL_ORIGINAL", false}, std::tuple{"Valor de Desconto", "VL_DESCONTO", false},
          std::tuple{"Valor Abatimento", "VL_ABATIMENTO", false}, std::tuple{"Valor Patrocínio", "VLR_PATROC", false},
          std::tuple{"Valor Doação", "VLR_DOAC", false}, std::tuple{"Valor Arrecadação", "VLR_ARRECA", false},
          std::tuple{"Valor de Juros", "VL_JUROS", false}, std::tuple{"Vlr. Outras Desp.", "VLR_OUTDESP", false},
          std::tuple{"Valores Negativos", "VL_NEGATIVOS", true}, std::tuple{"Valores Positivos", "VL_POSITIVOS", true},
          std::tuple{"Valor a Pagar", "VL_PAGAR", true}, std::tuple{"Valor Pago", "VALOR_PAGO", false}})
        valores.items.append(linha(("Edr_" + std::string(field)).c_str(), caption, field, K::Currency, {}, ro));
    valores.items.append(EditorItem::category(QStringLiteral("Ctr_Datas"), QStringLiteral("Datas"), true));
    for (const auto &[caption, field] :
         {std::pair{"Data de Geração", "DT_GERACAO"}, std::pair{"Data de Vencimento", "DT_VENC"},
          std::pair{"Data de Parcelamento", "DT_PARCE"}, std::pair{"Data Prevista P. Baixa", "DT_PREVBAIXA"},
          std::pair{"Data de Pagamento", "DT_PAGTO"}, std::pair{"Data de Deposito", "DT_DEPOSITO"},
          std::pair{"Data do Caixa", "DT_CAIXA"}, std::pair{"Data da Baixa", "DT_BAIXA"},
          std::pair{"Data Cancelamento", "DT_CANCE"}, std::pair{"Data de Adiamento", "DT_ADIAM"},
          std::pair{"Data de Retenção", "DT_RETEN"}, std::pair{"Data de Estorno", "DT_ESTOR"}})
        valores.items.append(linha(("Edr_" + std::string(field)).c_str(), caption, field, K::Date));

    RecordEditorPage docs;
    docs.caption = QStringLiteral("Documentação");
    docs.name = QStringLiteral("VGR_DOCS");
    docs.headerWidth = 180;
    EditorRow documento = linha("Edr_DOCUMENTO", "Documento", "DOCUMENTO");
    documento.hintFromValue = true;
    EditorRow complemento = linha("Edr_DOC_COMPLE", "Complemento do Doc.", "DOC_COMPLE");
    complemento.hintFromValue = true;
    EditorRow banco = EscolhaBanco->linhaBanco();
    banco.name = QStringLiteral("Edr_BANCO");
    EditorRow conta = EscolhaBanco->linhaConta();
    conta.name = QStringLiteral("Edr_CONTA_COR");
    // The original button action is copied out first because the assignment below replaces it. The
    // wrapper runs that copy inside ErrorReport::guarded, like the screen's other clicks.
    const auto contas = conta.onButton;
    conta.onButton = [contas] { ErrorReport::guarded(contas); };
    docs.items = {EditorItem::category(QStringLiteral("Ctr_Documentos"), QStringLiteral("Documentação")),
                  linha("Edr_CONTRATO", "Contrato", "CONTRATO"),
                  linha("Edr_EMISSOR", "Emissor", "EMISSOR"),
                  linha("Edr_NFFATURA", "Fatura", "NFFATURA"),
                  linha("Edr_CODBARRA", "Código de Barra", "CODBARRA"),
                  banco,
                  conta,
                  linha("Edr_NUMCHEQUE", "Cheque", "NUMCHEQUE"),
                  documento,
                  linha("Edr_NUM_DOC", "Numero do Documento", "NUM_DOC", K::Integer),
                  linha("Edr_DT_DOC", "Data do Documento", "DT_DOC", K::Date),
                  linha("Edr_TIPO_DOC", "Tipo do Documento", "TIPO_DOC", K::ImageCombo, L::TipoDoc),
                  linha("Edr_DOC_DIG_COBRA", "Dig. Cobra. Doc.", "DOC_DIG_COBRA"),
                  complemento,
                  linha("Edr_DOC_ELETRONICO", "É um Doc. Eletrônico", "DOC_ELETRONICO", K::ImageCombo, L::LogicoSN),
                  linha("Edr_DOC_REM_BANCO", "Doc. Remetido para Banco", "DOC_REM_BANCO", K::ImageCombo, L::LogicoSN),
                  linha("Edr_DOC_RETENCAO", "Houve Retenção do Doc.", "DOC_RETENCAO", K::ImageCombo, L::LogicoSN)};
    s.editorPages = {titulo, valores, docs};
    s.firstEditRow = QStringLiteral("Edr_IDENTTITULO");

    // These eleven columns take their defaults from PARAMCTSPAGA, and PHATFOTVID is read there as
    // well.
    s.defaultsTable = QStringLiteral("PARAMCTSPAGA");
    s.defaultsExtraColumns = {QStringLiteral("PHATFOTVID")};
    for (const char *c : {"IPTITULO", "TPTITULO", "STS_TITULO", "FREQTITULO", "TPDESPESA", "TP_PGTO", "QUITADO", "PARCELADO",
                          "HOUVE_PATROC", "HOUVE_DOAC", "HOUVE_ARRECA"})
        s.defaults.append({QString::fromLatin1(c)});
    // Each value is produced when its lambda is called, not when the spec is built. The date is
    // therefore read at call time, and CDIGREJA always comes from the current login.
    s.fixedValues = {{QStringLiteral("DT_GERACAO"), [] { return QVariant(Clock::today()); }},
                     {QStringLiteral("DOC_ELETRONICO"), [] { return QVariant(Nao); }},
                     {QStringLiteral("DOC_REM_BANCO"), [] { return QVariant(Nao); }},
                     {QStringLiteral("DOC_CONCILIADO"), [] { return QVariant(Nao); }},
                     {QStringLiteral("DOC_RETENCAO"), [] { return QVariant(Nao); }},
                     {QStringLiteral("CDIGREJA"), [] { return QVariant(RecordScreen::login().CDIGREJA); }}};
    s.applyRate = false;
    s.keyFilter = KeyFilter::Variant::A;
    // These three stay usable in read-only mode: closing the instalment editor, reading an
    // instalment aloud, and the instalment view.
    s.keptInReadOnly = {QStringLiteral("Btn_FchEdcParc"), QStringLiteral("Btn_OuvParcela"), QStringLiteral("Btn_VerParc")};
    s.readAloudFields = {QStringLiteral("IDENTTITULO"), QStringLiteral("TPTITULO"),    QStringLiteral("IPTITULO"),
                         QStringLiteral("STS_TITULO"),  QStringLiteral("PARCELADO"),   QStringLiteral("VL_ORIGINAL"),
                         QStringLiteral("VL_PAGAR"),    QStringLiteral("DT_GERACAO"),  QStringLiteral("DT_VENC"),
                         QStringLiteral("VALOR_PAGO")};
    // Paired by index with readAloudFields, ten of each; "Estatus" is the caption read for
    // STS_TITULO.
    s.readAloudCaptions = {QStringLiteral("Título"),     QStringLiteral("Tipo"),          QStringLiteral("Importância"),
                           QStringLiteral("Estatus"),    QStringLiteral("Parcelado"),     QStringLiteral("Valor Original"),
                           QStringLiteral("Valor a Pagar"), QStringLiteral("Data de Geração"), QStringLiteral("Vencimento"),
                           QStringLiteral("Valor Pago")};
    s.exportTitle = QStringLiteral("Exportar Grade de Títulos");
    s.exportBaseName = QStringLiteral("GradeTitulo ");
    s.exportLinkCaption = QStringLiteral("Grade de Títulos");
    // Printing from the screen's print button goes to TitulosImprimir, which adds the instalments
    // when their level is shown.
    s.print = [this](RecordScreen &) { TitulosImprimir(); };
    // PARCPAGAR and DOCSCTSPAG are listed as cascading from the title through CDCONTA.
    s.cascade = {{QStringLiteral("PARCPAGAR"), QStringLiteral("CDCONTA")}, {QStringLiteral("DOCSCTSPAG"), QStringLiteral("CDCONTA")}};
    s.idsClearedOnClose = {&IdTitulo};
    return s;
}

// Each returns null while its pivot page pointer is null, which is the case until montaCubos has
// built the pages.
PivotGrid *TFrm_CtsPagar::PVT_DATAS() const { return Tab_CuboDatas ? Tab_CuboDatas->PVG : nullptr; }
PivotGrid *TFrm_CtsPagar::PVT_DTVLR() const { return Tab_CuboDtVlr ? Tab_CuboDtVlr->PVG : nullptr; }

void TFrm_CtsPagar::montaCubos()
{
    // Two passes build the two pivot pages. false builds the dates page and true builds the
    // dates-and-values page.
    for (const bool valores : {false, true}) {
        const QString link = valores ? QStringLiteral("Cubo de Datas e Valores") : QStringLiteral("Cubo de Datas");
        DataPageSpec cubo;
        cubo.name = valores ? QStringLiteral("Tab_CuboDtVlr") : QStringLiteral("Tab_CuboDatas");
        cubo.caption = valores ? QStringLiteral("Cubo de Datas/Valores") : QStringLiteral("Cubo de Datas");
        cubo.control = valores ? QStringLiteral("PVT_DTVLR") : QStringLiteral("PVT_DATAS");
        // valores is captured by value, so each page's field callback keeps its own flag after the
        // loop ends.
        cubo.fields = [valores](PivotGrid &pvt) { camposCubo(pvt, valores); };
        cubo.exportTitle = valores ? QStringLiteral("Exportar Cubo de Datas/Valores") : QStringLiteral("Exportar Cubo de Datas");
        cubo.exportBaseName = valores ? QStringLiteral("CuboDatasValores ") : QStringLiteral("CuboDatas ");
        cubo.exportLinkCaption = link;
        // The report link keeps the captions and file names the payable pages always had.
        cubo.link.documentCaption = QStringLiteral("Exportar ") + link;
        cubo.link.pdfFileName = link;
        cubo.link.creator = QStringLiteral("Sistema");
        (valores ? Tab_CuboDtVlr : Tab_CuboDatas) = addDataPage(cubo).pivot;
    }
    // The first page's bar carries its own names; the help picture sits only there.
    Tab_CuboDatas->Pnl_BtsDtVlrs->setObjectName(QStringLiteral("Pnl_BtsData"));
    Tab_CuboDatas->Cbx_FundoDtVlr->setObjectName(QStringLiteral("Cbx_Fundo"));
    Tab_CuboDatas->Cbx_CorTextoDtVlr->setObjectName(QStringLiteral("Cbx_CorTexto"));
    Tab_CuboDatas->Btn_ExpGrdDtVl->setObjectName(QStringLiteral("Btn_ExpGrdData"));
    Tab_CuboDtVlr->Img_Ajuda->hide();
    // Both grids always share one text colour: a colour chosen in either combo is chosen in the other.
    QComboBox *a = Tab_CuboDatas->Cbx_CorTextoDtVlr, *b = Tab_CuboDtVlr->Cbx_CorTextoDtVlr;
    // QComboBox emits currentIndexChanged only when the index actually changes. Setting the
    // mirrored index therefore stops after one hop instead of looping between the two combos.
    connect(a, &QComboBox::currentIndexChanged, b, [b](int i) { b->setCurrentIndex(i); });
    connect(b, &QComboBox::currentIndexChanged, a, [a](int i) { a->setCurrentIndex(i); });
}

void TFrm_CtsPagar::camposCubo(PivotGrid &pvt, bool dv)
{
    // The suffix keeps the two grids' field names apart. IPTITULO becomes IPTITULOPVT_DT on the
    // dates grid and IPTITULOPVT_DV on the other.
    const QString sufixo = dv ? QStringLiteral("PVT_DV") : QStringLiteral("PVT_DT");
    auto campo = [&](const char *caption, const char *field, const QString &nome, ValueType type, PivotArea area, int width) {
        PivotField f;
        f.caption = QString::fromUtf8(caption);
        f.field = QString::fromLatin1(field);
        f.name = nome;
        f.type = type;
        f.area = area;
        f.width = width;
        return f;
    };
    // Filter fields first, in the order of the table; the currency filters only on the second grid.
    const struct { const char *caption, *field; ValueType type; bool fixo; } filtros[] = {
        {"Importância", "IPTITULO", ValueType::String, false},  {"Status", "STS_TITULO", ValueType::String, false},
        {"Frequência", "FREQTITULO", ValueType::String, true},   {"Tipo Doc.", "TIPO_DOC", ValueType::String, true},
        {"Tipo Desp.", "TPDESPESA", ValueType::String, false},   {"Dt. Geração", "DT_GERACAO", ValueType::Date, false},
        {"Vencimento", "DT_VENC", ValueType::Date, false},       {"Dt. Pagamento", "DT_PAGTO", ValueType::Date, true},
        {"Dt. Deposito", "DT_DEPOSITO", ValueType::Date, false}, {"Dt. Baixa", "DT_BAIXA", ValueType::Date, false}};
    for (const auto &f : filtros)
        pvt.addField(campo(f.caption, f.field, QString::fromLatin1(f.field) + sufixo, f.type, PivotArea::Filter, 120));
    if (dv)
        for (const auto &[caption, field] : {std::pair{"Vlr. Original", "VL_ORIGINAL"}, std::pair{"Valor Pagar", "VL_PAGAR"},
                                              std::pair{"Valor Pago", "VALOR_PAGO"}, std::pair{"Vlr. Desconto", "VL_DESCONTO"},
                                              std::pair{"Abatimento", "VL_ABATIMENTO"}, std::pair{"Valor Juros", "VL_JUROS"}})
            pvt.addField(campo(caption, field, QString::fromLatin1(field) + QStringLiteral("FPVT_DV"), ValueType::Currency,
                                PivotArea::Filter, 110));
    // Code and title are row fields that are always expanded. The title is left unsorted, so its
    // rows keep the dataset's order.
    PivotField codigo = campo("Código", "CDCONTA", QStringLiteral("CDCONTA") + sufixo, ValueType::String, PivotArea::Row, 90);
    codigo.alwaysExpanded = true;
    pvt.addField(codigo);
    PivotField titulo = campo("Título", "IDENTTITULO", QStringLiteral("IDENTTITULO") + sufixo, ValueType::String, PivotArea::Row, 160);
    titulo.alwaysExpanded = true;
    titulo.sorting = false;
    pvt.addField(titulo);
    // Five row fields with pictures that may move to the column area and show the four totals.
    const struct { const char *caption, *field; const FixedList *lista; int width; bool filtra; } agrupa[] = {
        {"Status", "STS_TITULO", &L::StsTitulo, 110, false},   {"Frequência", "FREQTITULO", &L::FreqTitulo, 120, false},
        {"Despesa", "TPDESPESA", &L::TipoDespesa, 140, false}, {"Pagamento", "TP_PGTO", &L::TpPagto, 120, true},
        {"Parcelado", "PARCELADO", &L::LogicoSN, 90, true}};
    for (const auto &g : agrupa) {
        // Grouping names insert R, for example STS_TITULORPVT_DT, so they differ from the
        // STS_TITULO filter field. Only Pagamento and Parcelado allow filtering.
        PivotField f = campo(g.caption, g.field, QString::fromLatin1(g.field) + QStringLiteral("R") + sufixo, ValueType::String,
                             PivotArea::Row, g.width);
        f.editor = ColumnEditor::ImageCombo;
        f.list = *g.lista;
        f.filtering = g.filtra;
        f.allowedAreas = {PivotArea::Row, PivotArea::Column};
        f.customTotals = {PivotSummary::Min, PivotSummary::Max, PivotSummary::Average, PivotSummary::Sum};
        pvt.addField(f);
    }
    // DT_GERACAO appears twice: as the filter DT_GERACAOPVT_DT and as this last row field,
    // DT_GERACAORPVT_DT, which is neither filtered nor sorted.
    PivotField geracao = campo("Dt. Geração", "DT_GERACAO", QStringLiteral("DT_GERACAOR") + sufixo, ValueType::Date, PivotArea::Row, 90);
    geracao.alwaysExpanded = true;
    geracao.filtering = false;
    geracao.sorting = false;
    pvt.addField(geracao);
    const struct { const char *caption, *field; bool visivel; } dados[] = {
        {"Vlr. Original", "VL_ORIGINAL", true},      {"Valor Pagar", "VL_PAGAR", true},
        {"Valor Pago", "VALOR_PAGO", true},          {"Valor Desconto", "VL_DESCONTO", false},
        {"Valor Abatimento", "VL_ABATIMENTO", false}, {"Valor Doação", "VLR_DOAC", false},
        {"Valor Patrocinio", "VLR_PATROC", false},   {"Valor Juros", "VL_JUROS", false},
        {"Valor Outra Desp.", "VLR_OUTDESP", false}};
    for (const auto &d : dados) {
        // Fields hidden at start wait in the filter area, from where the user drags them into the data.
        PivotField f = campo(d.caption, d.field, QString::fromLatin1(d.field) + QStringLiteral("D") + sufixo, ValueType::Currency,
                             d.visivel ? PivotArea::Data : PivotArea::Filter, 110);
        if (!d.visivel)
            f.allowedAreas = {PivotArea::Filter, PivotArea::Data};
        pvt.addField(f);
    }
}

void TFrm_CtsPagar::montaNivelParcelas()
{
    GRV_PARCELAS = new MasterDetailTree(this);
    GRV_PARCELAS->setObjectName(QStringLiteral("GRV_PARCELAS"));
    GRV_PARCELAS->setImages(&Img_Combos);
    // The master level uses the titles dataset with the main grid's columns. The detail level is
    // Qry_Geral3, whose CDCONTA is matched to the title's CDCONTA.
    GRV_PARCELAS->setMaster(mainDataset(), colunasTitulo());
    GRV_PARCELAS->setDetail(Titulo()->Qry_Geral3(), colunasNivelParcelas(), QStringLiteral("CDCONTA"), QStringLiteral("CDCONTA"));
    addListView(GRV_PARCELAS);
    // Parented to the tree, so it goes with it.
    new KeyFilter(KeyFilter::Variant::A, GRV_PARCELAS);
    connect(GRV_PARCELAS, &QTreeView::doubleClicked, this, [this] { GRVDblClick(); });

    // The popup is attached to both the tree and the main grid's view, and its four choices govern
    // the tree. Its group and choice box are kept under the names the rest of the screen uses.
    PopVerParc = new DetailLevelPopup(GRV_PARCELAS, grid()->view(), QStringLiteral("Grade de Parcelas"),
                                      {QStringLiteral("Mostrar Grade"), QStringLiteral("Expandir a Grade"),
                                       QStringLiteral("Recolher a Grade"), QStringLiteral("Enconder Grade")},
                                      this);
    PopVerParc->setObjectName(QStringLiteral("PopVerParc"));
    GrpBx_Parcela = PopVerParc->group();
    GrpBx_Parcela->setObjectName(QStringLiteral("GrpBx_Parcela"));
    RdGr_Parcelas = PopVerParc->choices();
    RdGr_Parcelas->setObjectName(QStringLiteral("RdGr_Parcelas"));
}

// False before the popup exists. Printing reads this to decide whether instalments go into the
// report.
bool TFrm_CtsPagar::parcelasVisiveis() const { return PopVerParc && PopVerParc->treeShown(); }

// The chosen item's index is passed straight to the popup.
void TFrm_CtsPagar::RdGr_ParcelasClick(int item) { PopVerParc->choose(item); }

void TFrm_CtsPagar::Btn_VerParcClick()
{
    // Nothing happens when the button is not found.
    if (QPushButton *b = button(QStringLiteral("Btn_VerParc")))
        PopVerParc->popupAt(b);
}

void TFrm_CtsPagar::montaParcelas()
{
    // Qry_Geral1 is the instalments dataset. The same one is edited here, extended by a split, and
    // used as the instalment level by linhaDo.
    Dataset *parcelas = Titulo()->Qry_Geral1();
    SubRecordSpec p;
    p.suffix = QStringLiteral("Parcela");
    p.tabName = QStringLiteral("Tab_Parcelas");
    p.tabCaption = QStringLiteral("Parcelas");
    p.gridName = QStringLiteral("PARCELA");
    p.barName = QStringLiteral("Pnl_BtsParcela");
    p.navigatorName = QStringLiteral("Nvg_Parcelas");
    p.statusName = QStringLiteral("LBL_STSParc");
    p.statusBarName = QStringLiteral("PNL_STSParc");
    p.closeName = QStringLiteral("Btn_FchEdcParc");
    p.dataset = parcelas;
    p.table = QStringLiteral("PARCPAGAR");
    p.key = QStringLiteral("CDPARCELA");
    p.link = QStringLiteral("CDCONTA");
    p.nounOpen = QStringLiteral("Parcela");
    p.msgNoRowToChange = QStringLiteral("Não há Parcela selecionada para alteração !!!");
    p.msgNoRowToDelete = QStringLiteral("Não há Parcela selecionada para apagar !!!");
    p.msgDeleteQuestion = QStringLiteral("Deseja realmente apagar esse Parcela selecionada ???");
    p.checkBeforeChange = p.checkBeforeDelete = true;
    p.readAloudNeedsRow = true;
    p.firstRow = QStringLiteral("Edr_IDENTPARC");
    // A new instalment is filled from several sources. Its CDPARCELA is read as it stands, empty
    // with no current row. The rest come from the title code, the next number proximoNumero gives,
    // the title's VL_PAGAR (a default Decimal when null) and today's date.
    p.onNewRow = [this, parcelas] {
        RegrasTitulo::novaParcela(*parcelas, dsTexto(parcelas, QStringLiteral("CDPARCELA")), Codigo(),
                                  RegrasTitulo::proximoNumero(*parcelas), valor(mainDataset(), QStringLiteral("VL_PAGAR")),
                                  Clock::today());
    };
    // The title's instalment count goes with the row, in its transaction.
    p.saveWithRow = [this](bool nova) {
        // Only a new row adds one; saving an edit leaves the title's count as it is.
        if (nova)
            RegrasTitulo::contarParcela(*mainDataset(), 1);
    };
    // Deleting an instalment takes one from the title's count.
    p.deleteWithRow = [this] { RegrasTitulo::contarParcela(*mainDataset(), -1); };
    // The titles dataset is listed as saved together with the instalment row, which carries the
    // count change.
    p.savedWithRow = {mainDataset()};
    p.readAloudFields = {QStringLiteral("IDENTPARC"), QStringLiteral("NM_PARCELA"), QStringLiteral("STS_PARC"),
                         QStringLiteral("DT_VENC"), QStringLiteral("VL_PARCELA")};
    p.readAloudCaptions = {QStringLiteral("Parcela"), QStringLiteral("Parcela de Número"), QStringLiteral("Estatus"),
                           QStringLiteral("Vencimento"), QStringLiteral("Valor")};
    p.columns = colunasParcela();
    RecordEditorPage pagina;
    pagina.caption = QStringLiteral("Parcelas");
    pagina.name = QStringLiteral("VGR_PARCELAS");
    pagina.headerWidth = 140;
    pagina.items = linhasParcela();
    p.pages = {pagina};
    p.images = &Img_Combos;
    // SubRecordEditor builds the Parcelas tab from p. Its grid, navigator, panel, status label and
    // first editor are then stored in the members the rest of the screen uses.
    Parcelas = new SubRecordEditor(this, std::move(p));
    Parcelas->addButton(QStringLiteral("Btn_BaixaParc"), {}, QStringLiteral("Baixar Parcela"), ButtonTag::EnabledBrowsing,
                        QStyle::SP_DialogApplyButton, [this] { Btn_BaixaParcClick(); });
    Parcelas->addButton(QStringLiteral("Btn_AltStsParc"), {}, QStringLiteral("Alterar Status da Parcela"),
                        ButtonTag::EnabledBrowsing, QStyle::SP_BrowserReload, [this] { Btn_AltStsParcClick(); });
    Parcelas->addButton(QStringLiteral("Btn_ImpParcela"), {}, QStringLiteral("Imprimir"), ButtonTag::EnabledBrowsing,
                        QStyle::SP_FileDialogContentsView, [this] { Btn_ImpParcelaClick(); });
    GRD_PARCELA = Parcelas->grid();
    Nvg_Parcelas = Parcelas->navigator();
    Pnl_EdcParcela = Parcelas->panel();
    LBL_STSParc = Parcelas->statusLabel();
    VGR_PARCELAS = Parcelas->editor(0);
}

void TFrm_CtsPagar::montaDocumentos()
{
    // The documents tab works on Qry_Geral2 and table DOCSCTSPAG, using the folder settings read
    // in the constructor.
    Docs = new TAbaDocumentos(this, Titulo()->Qry_Geral2(), QStringLiteral("DOCSCTSPAG"), PastaDocs, CriaPastaDocs);
    Tab_Documentos = Docs;
    DbEdt_Doc = Docs->DbEdt_Doc;
    DbEdt_TpDoc = Docs->DbEdt_TpDoc;
    Mmo_DescDoc = Docs->Mmo_DescDoc;
    Nvg_Documentos = Docs->Nvg_Documentos;
    addPage(Tab_Documentos, QStringLiteral("Tab_Documentos"), QStringLiteral("Documentos / Anexos"));
}

// ---- row and tab changes ---------------------------------------------------------------------------------

void TFrm_CtsPagar::carregaParcelas() { Parcelas->reload(); }

void TFrm_CtsPagar::carregaDocumentos()
{
    Dataset *d = Titulo()->Qry_Geral2();
    // A documents dataset in edit is not reloaded, so nothing typed is lost; the shown document is
    // refreshed either way.
    if (!d->isEditing())
        Titulo()->CarregaDocsDoTitulo(Codigo());
    Docs->mostraDocumento();
}

void TFrm_CtsPagar::onRowChanged()
{
    if (!GRD_PARCELA)
        return; // still being built
    // Both lists follow every title move, whichever tab is shown.
    carregaParcelas();
    carregaDocumentos();
    if (Lbl_InfoTitulo)
        Lbl_InfoTitulo->setText(RegrasTitulo::pertencimento(*mainDataset()));
}

void TFrm_CtsPagar::onTabChanged(int index)
{
    // Called first on every tab change, before any reload. Only the tab being opened reloads its
    // list.
    ApagarArqvAberto();
    if (index == AbaParcelas)
        carregaParcelas();
    else if (index == AbaDocumentos)
        carregaDocumentos();
}

void TFrm_CtsPagar::clearRowLabels()
{
    if (Lbl_InfoTitulo)
        Lbl_InfoTitulo->clear();
    if (Lbl_InfoPlanilha)
        Lbl_InfoPlanilha->clear();
}

void TFrm_CtsPagar::onClose()
{
    // The bank choice is closed first. Then the tree, grid, editor and navigators are detached
    // from their datasets.
    ApagarArqvAberto();
    if (EscolhaBanco)
        EscolhaBanco->fechar();
    GRV_PARCELAS->setMaster(nullptr, {});
    GRV_PARCELAS->setDetail(nullptr, {}, {}, {});
    GRD_PARCELA->setDataset(nullptr);
    VGR_PARCELAS->setDataset(nullptr);
    Nvg_Parcelas->setDataset(nullptr);
    Nvg_Documentos->setDataset(nullptr);
}

// ---- helpers ---------------------------------------------------------------------------------------------

Dataset *TFrm_CtsPagar::linhaDo(const NivelTitulo &nivel) const
{
    // Compared by address, so only the RegrasTitulo::Titulo object itself selects the titles.
    // Every other level gets the instalments dataset.
    return &nivel == &RegrasTitulo::Titulo ? mainDataset() : Titulo()->Qry_Geral1();
}

bool TFrm_CtsPagar::comecar(const NivelTitulo &nivel)
{
    // In read-only mode the action ends quietly.
    if (isReadOnlyMode())
        return false;
    if (&nivel == &RegrasTitulo::Titulo) {
        // The title level needs a current title key.
        if (currentKey().isEmpty()) {
            Dialogs::warning(Atencao, SemTitulo);
            return false;
        }
    } else {
        // A true Verifica() ends instalment work with no message from this method.
        if (Verifica())
            return false;
        Dataset *p = linhaDo(nivel);
        // An instalment needs an open dataset, a current row and a non-empty CDPARCELA.
        if (!p->isActive() || p->recNo() < 0 || p->fieldByName(QStringLiteral("CDPARCELA")).asString().isEmpty()) {
            Dialogs::warning(Atencao, SemParcela);
            return false;
        }
    }
    if (Voz())
        Voz()->PararFala();
    const QString incluir = &nivel == &RegrasTitulo::Titulo ? QStringLiteral("Btn_Incluir") : QStringLiteral("Btn_IncParcela");
    // Focus moves to the level's add button, but only when that button exists and is enabled.
    if (QPushButton *inc = button(incluir); inc && inc->isEnabled())
        inc->setFocus();
    return true;
}

void TFrm_CtsPagar::voltarParcela(const NivelTitulo &nivel, const QString &codigo)
{
    // After a rule has changed an instalment, the instalments dataset is positioned back on it by
    // CDPARCELA. Titles are left where they are.
    if (&nivel == &RegrasTitulo::Parcela && !codigo.isEmpty())
        Titulo()->Qry_Geral1()->locate(QStringLiteral("CDPARCELA"), codigo);
}

// ---- settlement, split, status ---------------------------------------------------------------------------

void TFrm_CtsPagar::baixar(const NivelTitulo &nivel)
{
    if (!comecar(nivel))
        return;
    Dataset *linha = linhaDo(nivel);
    // The key is read before the rule runs so that voltarParcela can find the same row afterwards.
    const QString codigo = linha->fieldByName(QString::fromLatin1(nivel.chave)).asString();
    // jaPago returns a message when the row is already settled; an empty text lets the settlement
    // go on.
    if (const QString pago = RegrasTitulo::jaPago(nivel, *linha); !pago.isEmpty()) {
        Dialogs::warning(Atencao, pago);
        return;
    }
    if (!Dialogs::confirm(Atencao, RegrasTitulo::perguntaBaixa(nivel, *linha)))
        return;
    // Settling an instalment also passes the titles dataset, while settling a title passes null.
    // The settlement is dated today.
    RegrasTitulo::baixar(nivel, *linha, &nivel == &RegrasTitulo::Titulo ? nullptr : mainDataset(), Clock::today());
    voltarParcela(nivel, codigo);
}

void TFrm_CtsPagar::alterarStatus(const NivelTitulo &nivel)
{
    if (!comecar(nivel))
        return;
    Dataset *linha = linhaDo(nivel);
    const QString codigo = linha->fieldByName(QString::fromLatin1(nivel.chave)).asString();
    if (!Dialogs::confirm(Atencao, RegrasTitulo::perguntaStatus(nivel, *linha)))
        return;
    const QString nome = QString::fromUtf8(nivel.nome), doNome = QString::fromUtf8(nivel.doNome);
    TDialogo dia;
    dia.conexao = mainDataset()->connection();
    dia.titulo = QStringLiteral("Alterar Status ") + nome + QLatin1Char('.');
    dia.categorias[0] = QStringLiteral("Status");
    dia.image_combo = &Img_Combos;
    // Rows 0 and 1 are read-only and show the identification and the current status. Row 2 is an
    // image combo whose answer is the new status.
    dia.preencherLinhas(QStringLiteral("Status"),
                        {{nome + QLatin1Char(':'), QStringLiteral("roString"), QString(),
                          linha->fieldByName(QString::fromLatin1(nivel.identificacao)).asString()},
                         {QStringLiteral("Status Atual:"), QStringLiteral("roString"), QStringLiteral("Status Atual ") + doNome,
                          linha->fieldByName(QString::fromLatin1(nivel.status)).asString()},
                         {QStringLiteral("Novo Status:"), QStringLiteral("imgcombo"),
                          QStringLiteral("Informe o Novo Status ") + doNome + QLatin1Char('.')}});
    // Row 2's pictures and items come from the level's status list.
    dia.itensImagem(2, *nivel.lista);
    dia.executar();
    // The row is sought back only when mudarStatus returns true.
    if (dia.confirmado() && RegrasTitulo::mudarStatus(nivel, *linha, dia.valor_linhas.value(2).toString()))
        voltarParcela(nivel, codigo);
}

void TFrm_CtsPagar::Btn_ParcelarClick()
{
    if (!comecar(RegrasTitulo::Titulo))
        return;
    Dataset *t = mainDataset();
    // recusaParcelar receives the title row and the count of instalments already entered; a
    // non-empty text refuses the split with that message.
    if (const QString recusa = RegrasTitulo::recusaParcelar(*t, Titulo()->ParcelasLancadas(Codigo())); !recusa.isEmpty()) {
        Dialogs::warning(Atencao, recusa);
        return;
    }
    if (!Dialogs::confirm(Atencao, QStringLiteral("Deseja realmente Parcelar o Título selecionado ???")))
        return;

    TDialogo dia;
    dia.conexao = t->connection();
    dia.titulo = QStringLiteral("Parcelar Título.");
    dia.categorias[0] = QStringLiteral("Parcelamento");
    // Three read-only rows (identification, original value, value to pay), then the number of
    // instalments, whose answer is at index 3.
    dia.preencherLinhas(QStringLiteral("Parcelamento"),
                        {{QStringLiteral("Título:"), QStringLiteral("roString"), QString(), t->fieldByName(QStringLiteral("IDENTTITULO")).asString()},
                         {QStringLiteral("Valor Original:"), QStringLiteral("roCurrency"), QStringLiteral("Valor Original do Título"),
                          QVariant::fromValue(valor(t, QStringLiteral("VL_ORIGINAL")))},
                         {QStringLiteral("Valor a Pagar:"), QStringLiteral("roCurrency"), QStringLiteral("O Valor da Parcela é com base nesse Valor."),
                          QVariant::fromValue(valor(t, QStringLiteral("VL_PAGAR")))},
                         {QStringLiteral("Número de Parcelas:"), QStringLiteral("Integer"), QStringLiteral("Informe o Nº de Parcelas.")}});
    dia.executar();
    if (!dia.confirmado())
        return;
    const QString resposta = dia.valor_linhas.value(3).toString().trimmed();
    bool ok = false;
    const int n = resposta.toInt(&ok);
    // A blank answer or 0 cancels quietly. "abc", "-2" and "1000" reach the warning, while "12"
    // splits the title into twelve.
    if (resposta.isEmpty() || (ok && n == 0))
        return;
    if (!ok || n < 0 || n > 999) {
        Dialogs::warning(Atencao, QStringLiteral("Informe um Número de Parcelas de 1 a 999 !!!"));
        return;
    }

    // The instalment list is reloaded for this title before parcelar adds to it.
    carregaParcelas();
    {
        // The busy cursor covers only the split and is gone before the message box opens.
        BusyCursor espera;
        // Each new code comes from the callback, which asks nextCode for CDPARCELA over PARCPAGAR.
        // The split is dated today.
        RegrasTitulo::parcelar(*t, *Titulo()->Qry_Geral1(), n,
                               [this] { return nextCode(QStringLiteral("CDPARCELA"), QStringLiteral("PARCPAGAR")); }, Clock::today());
    }
    Titulo()->CarregaDetalhes();
    Dialogs::information(QStringLiteral(" Título Parcelado com Sucesso."),
                         QStringLiteral("Título Parcelado com Sucesso!!!") + CR + QStringLiteral("Agora é só Alterar os Dados das Parcelas."));
}

// ---- prints ----------------------------------------------------------------------------------------------

void TFrm_CtsPagar::lerParcelas(Dataset &parcelas)
{
    // Every instalment read once, each title's found by its code: walking the list instead would reload
    // the instalments and documents of every title printed.
    parcelas.close();
    // Uses the titles' connection. Closing first lets a second call reopen with the same query.
    parcelas.setConnection(mainDataset()->connection());
    parcelas.setSql(QStringLiteral("SELECT * FROM PARCPAGAR"));
    parcelas.open();
}

BandReport &TFrm_CtsPagar::relatorioTitulos(TDtm_Titulos &modulo, Dataset &parcelas)
{
    // Without the instalment level shown, the summary report gets the titles alone. With it shown,
    // the titles-and-instalments report gets every instalment as its detail.
    if (!parcelasVisiveis()) {
        modulo.Rel_TituloSint.setDataset(QStringLiteral("Db_Master"), mainDataset());
        return modulo.Rel_TituloSint;
    }
    lerParcelas(parcelas);
    BandReport &rel = modulo.Rel_TitParcSint;
    rel.setDataset(QStringLiteral("Db_Master"), mainDataset());
    rel.setDataset(QStringLiteral("Db_Detail"), &parcelas);
    return rel;
}

void TFrm_CtsPagar::TitulosImprimir()
{
    // The local dataset lives until ImprimirTitulos returns. It is read and passed only when the
    // instalment level is shown; otherwise null is passed.
    Dataset parcelas;
    if (parcelasVisiveis())
        lerParcelas(parcelas);
    ImprimirTitulos(this, mainDataset(), parcelasVisiveis() ? &parcelas : nullptr);
}

void TFrm_CtsPagar::Btn_ImpParcelaClick()
{
    // A true Verifica() ends the print.
    if (Verifica())
        return;
    Dataset *p = Titulo()->Qry_Geral1();
    // Prints only when an instalment is current; otherwise nothing happens.
    if (p->isActive() && p->recNo() >= 0)
        ImprimirParcelas(this, p);
}
