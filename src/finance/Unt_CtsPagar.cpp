#include "finance/Unt_CtsPagar.h"
#include "core/Cls_Conexao.h"
#include "core/Cls_Dialogo.h"
#include "core/Cls_Voz.h"
#include "core/Funcoes.h"
#include "core/Unt_Exporta.h"
#include "core/Unt_Relatorios.h"
#include "finance/Cls_DocTitulo.h"
#include "finance/Dtm_Titulos.h"
#include "finance/EscolhaBanco.h"
#include "finance/MasterDetailTree.h"
#include "finance/PaginaCubo.h"
#include "finance/PaginaPlanilha.h"
#include "finance/Unt_Pdf.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/os/Clock.h"
#include "platform/os/ShellOpen.h"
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
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString Atencao = QStringLiteral(" Atenção");
const QString SemTitulo = QStringLiteral("Não há Título selecionado para esta operação !!!");
const QString SemParcela = QStringLiteral("Não há Parcela selecionada para esta operação !!!");
const QString Sim = QStringLiteral("Sim");
const QString Nao = QStringLiteral("Não");
const QChar CR(13);

namespace L = ListasTitulo;

EditorRow linha(const char *name, const char *caption, const char *field, EditorKind kind = EditorKind::Text,
                const FixedList &list = {}, bool readOnly = false)
{
    EditorRow r(QString::fromUtf8(caption), QString::fromLatin1(field), kind, list);
    r.name = QString::fromLatin1(name);
    r.readOnly = readOnly;
    return r;
}

FixedList lista(const QStringList &items) { return FixedList{items, {}}; }

ListColumn coluna(const char *name, const char *caption, const char *field, ValueType type, int width,
                  const FixedList &list = {})
{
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
    return f.isNull() ? Decimal() : f.asDecimal();
}

int inteiro(Dataset *ds, const QString &campo)
{
    return ds->fieldByName(campo).asString().trimmed().toInt();
}

QString dsTexto(Dataset *ds, const QString &campo)
{
    return ds && ds->isActive() && ds->recNo() >= 0 && ds->hasField(campo) ? ds->fieldByName(campo).asString() : QString();
}

// The rows of the title list and of its instalment level, and of the instalment list (the "Parcelas" tab).
QList<ListColumn> colunasTitulo()
{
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

std::function<void(const QString &)> &TFrm_CtsPagar::abrirPdf()
{
    static std::function<void(const QString &)> abrir = [](const QString &arquivo) {
        TFrm_Pdf pdf;
        if (pdf.carregar(arquivo))
            DialogLayer::instance().exec(&pdf);
        else
            Dialogs::warning(Atencao, QStringLiteral("O arquivo não é um documento PDF: ") + arquivo);
    };
    return abrir;
}

// ---- create ----------------------------------------------------------------------------------------------

TFrm_CtsPagar::TFrm_CtsPagar(QWidget *parent) : RecordScreen(parent), Img_Combos(ImageList::marks(L::QuantidadeImagens))
{
    setObjectName(QStringLiteral("Frm_CtsPagar"));
    const ScreenLogin &l = login();
    Connection *igreja = l.Conexao ? l.Conexao->Conexao : nullptr;
    if (!igreja)
        throw Error(QStringLiteral("Contas a Pagar sem conexão com o banco da igreja"));
    auto titulo = std::make_unique<TTitulo>(l.Conexao);
    titulo->CarregaTitulo();
    titulo->CarregaParcela();
    titulo->CarregaDocs();
    titulo->CarregaDetalhes();
    EscolhaBanco = new TEscolhaBanco(igreja, this);
    EscolhaBanco->CarregaBancos();
    PastaDocs = DocsTitulo::pastaDocs(igreja->database());

    // GravarTitulo: every post of a title recomputes its totals and appends the note in words.
    titulo->Qry_Geral()->beforePost = [](Dataset &ds) { RegrasTitulo::aplicar(ds); };
    TTitulo *t = titulo.get();
    RecordScreenSpec spec = especificacao(t);
    FormCreate(std::move(titulo), std::move(spec));
    pages()->setTabText(0, QStringLiteral("Títulos"));
    editPanel()->setObjectName(QStringLiteral("Pnl_EdicaoTit"));

    addButton(QStringLiteral("Btn_BaixaTit"), {}, QStringLiteral("Baixar Titulo"), 10, [this] { Btn_BaixaTitClick(); });
    addButton(QStringLiteral("Btn_Parcelar"), {}, QStringLiteral("Parcelar Titulo"), 10, [this] { Btn_ParcelarClick(); });
    addButton(QStringLiteral("Btn_AltStsTit"), {}, QStringLiteral("Alterar Status do Titulo"), 10, [this] { Btn_AltStsTitClick(); });
    addButton(QStringLiteral("Btn_VerParc"), {}, QStringLiteral("Visualização de Parcelas"), 10, [this] { Btn_VerParcClick(); });
    for (const char *name : {"Btn_BaixaTit", "Btn_Parcelar", "Btn_AltStsTit", "Btn_VerParc"})
        button(QString::fromLatin1(name))->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));

    if (auto *strip = findChild<QWidget *>(QStringLiteral("Pnl_LblStatusInfo"))) {
        Lbl_InfoTitulo = new QLabel(strip);
        Lbl_InfoTitulo->setObjectName(QStringLiteral("Lbl_InfoTitulo"));
        Lbl_InfoTitulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont bold = Lbl_InfoTitulo->font();
        bold.setBold(true);
        Lbl_InfoTitulo->setFont(bold);
        strip->layout()->addWidget(Lbl_InfoTitulo);
    }
    montaNivelParcelas();
    montaParcelas();
    Monta_PivotData();
    Monta_PivotDtVlr();
    addPage(Tab_CuboDatas, QStringLiteral("Tab_CuboDatas"), QStringLiteral("Cubo de Datas"));
    addPage(Tab_CuboDtVlr, QStringLiteral("Tab_CuboDtVlr"), QStringLiteral("Cubo de Datas/Valores"));
    montaDocumentos();
    Tab_Planilha = new TPaginaPlanilha(QStringLiteral("Títulos"), QStringLiteral("Planilha_Titulo"),
                                       QStringLiteral("GradeTituloPlanilha.xlsx"));
    Lbl_InfoPlanilha = Tab_Planilha->Lbl_InfoPlanilha;
    addPage(Tab_Planilha, QStringLiteral("Tab_Planilha"), QStringLiteral("Planilha"));
    connect(Tab_Planilha->Btn_ExporPlan, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_ExporPlanClick(); }); });

    EscolhaBanco->ligar(VGR_DOCS(), mainDataset());
    limparRotulos();
    pageGuard()->forcePage(AbaTitulos);
}

TFrm_CtsPagar::~TFrm_CtsPagar() = default;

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
    s.editableDatasets = {t->Qry_Geral1(), t->Qry_Geral2()};
    s.msgNoRowToChange = QStringLiteral("Não há Conta selecionado para alteração !!!");
    s.msgNoRowToDelete = QStringLiteral("Não há Titulo selecionado para apagar !!!");
    s.msgDeleteQuestion = QStringLiteral("Deseja realmente apagar o Titulo selecionado ???");
    s.msgRecordCheck = QStringLiteral("Não há Título cadastrado para esta operação !!!");
    s.images = &Img_Combos;
    s.columns = colunasTitulo();

    RecordEditorPage titulo;
    titulo.caption = QStringLiteral("Título");
    titulo.name = QStringLiteral("VGR_TITULOS");
    titulo.headerWidth = 180;
    EditorRow identificacao = linha("Edr_IDENTTITULO", "Identificação", "IDENTTITULO");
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

    s.defaultsTable = QStringLiteral("PARAMCTSPAGA");
    s.defaultsExtraColumns = {QStringLiteral("PHATFOTVID")};
    for (const char *c : {"IPTITULO", "TPTITULO", "STS_TITULO", "FREQTITULO", "TPDESPESA", "TP_PGTO", "QUITADO", "PARCELADO",
                          "HOUVE_PATROC", "HOUVE_DOAC", "HOUVE_ARRECA"})
        s.defaults.append({QString::fromLatin1(c)});
    s.fixedValues = {{QStringLiteral("DT_GERACAO"), [] { return QVariant(Clock::today()); }},
                     {QStringLiteral("DOC_ELETRONICO"), [] { return QVariant(Nao); }},
                     {QStringLiteral("DOC_REM_BANCO"), [] { return QVariant(Nao); }},
                     {QStringLiteral("DOC_CONCILIADO"), [] { return QVariant(Nao); }},
                     {QStringLiteral("DOC_RETENCAO"), [] { return QVariant(Nao); }},
                     {QStringLiteral("CDIGREJA"), [] { return QVariant(RecordScreen::login().CDIGREJA); }}};
    s.applyRate = false;
    s.keyFilter = KeyFilter::Variant::A;
    s.keptInReadOnly = {QStringLiteral("Btn_FchEdcParc"), QStringLiteral("Btn_OuvParcela"), QStringLiteral("Btn_VerParc")};
    s.readAloudFields = {QStringLiteral("IDENTTITULO"), QStringLiteral("TPTITULO"),    QStringLiteral("IPTITULO"),
                         QStringLiteral("STS_TITULO"),  QStringLiteral("PARCELADO"),   QStringLiteral("VL_ORIGINAL"),
                         QStringLiteral("VL_PAGAR"),    QStringLiteral("DT_GERACAO"),  QStringLiteral("DT_VENC"),
                         QStringLiteral("VALOR_PAGO")};
    s.readAloudCaptions = {QStringLiteral("Título"),     QStringLiteral("Tipo"),          QStringLiteral("Importância"),
                           QStringLiteral("Estatus"),    QStringLiteral("Parcelado"),     QStringLiteral("Valor Original"),
                           QStringLiteral("Valor a Pagar"), QStringLiteral("Data de Geração"), QStringLiteral("Vencimento"),
                           QStringLiteral("Valor Pago")};
    s.exportTitle = QStringLiteral("Exportar Grade de Títulos");
    s.exportBaseName = QStringLiteral("GradeTitulo ");
    s.exportLinkCaption = QStringLiteral("Grade de Títulos");
    s.print = [this](RecordScreen &) { TitulosImprimir(); };
    s.cascade = {{QStringLiteral("PARCPAGAR"), QStringLiteral("CDCONTA")}, {QStringLiteral("DOCSCTSPAG"), QStringLiteral("CDCONTA")}};
    s.idsClearedOnClose = {&IdTitulo};
    return s;
}

PivotGrid *TFrm_CtsPagar::PVT_DATAS() const { return Tab_CuboDatas ? Tab_CuboDatas->PVG : nullptr; }
PivotGrid *TFrm_CtsPagar::PVT_DTVLR() const { return Tab_CuboDtVlr ? Tab_CuboDtVlr->PVG : nullptr; }

void TFrm_CtsPagar::Monta_PivotData()
{
    Tab_CuboDatas = new TPaginaCubo(QStringLiteral("PVT_DATAS"));
    // The first page's bar carries its own names; the help picture sits only there.
    Tab_CuboDatas->Pnl_BtsDtVlrs->setObjectName(QStringLiteral("Pnl_BtsData"));
    Tab_CuboDatas->Cbx_FundoDtVlr->setObjectName(QStringLiteral("Cbx_Fundo"));
    Tab_CuboDatas->Cbx_CorTextoDtVlr->setObjectName(QStringLiteral("Cbx_CorTexto"));
    Tab_CuboDatas->Btn_ExpGrdDtVl->setObjectName(QStringLiteral("Btn_ExpGrdData"));
    montaPivot(Tab_CuboDatas->PVG, false);
    connect(Tab_CuboDatas->Btn_ExpGrdDtVl, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_ExpGrdDataClick(); }); });
}

void TFrm_CtsPagar::Monta_PivotDtVlr()
{
    Tab_CuboDtVlr = new TPaginaCubo(QStringLiteral("PVT_DTVLR"));
    Tab_CuboDtVlr->Img_Ajuda->hide();
    montaPivot(Tab_CuboDtVlr->PVG, true);
    connect(Tab_CuboDtVlr->Btn_ExpGrdDtVl, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_ExpGrdDtVlClick(); }); });
    // Both grids always share one text colour: a colour chosen in either combo is chosen in the other.
    QComboBox *a = Tab_CuboDatas->Cbx_CorTextoDtVlr, *b = Tab_CuboDtVlr->Cbx_CorTextoDtVlr;
    connect(a, &QComboBox::currentIndexChanged, b, [b](int i) { b->setCurrentIndex(i); });
    connect(b, &QComboBox::currentIndexChanged, a, [a](int i) { a->setCurrentIndex(i); });
}

void TFrm_CtsPagar::montaPivot(PivotGrid *pvt, bool dv)
{
    const QString sufixo = dv ? QStringLiteral("PVT_DV") : QStringLiteral("PVT_DT");
    pvt->setDataset(mainDataset());
    pvt->setImages(&Img_Combos);
    pvt->beginUpdate();
    pvt->clearFields();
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
        pvt->addField(campo(f.caption, f.field, QString::fromLatin1(f.field) + sufixo, f.type, PivotArea::Filter, 120));
    if (dv)
        for (const auto &[caption, field] : {std::pair{"Vlr. Original", "VL_ORIGINAL"}, std::pair{"Valor Pagar", "VL_PAGAR"},
                                              std::pair{"Valor Pago", "VALOR_PAGO"}, std::pair{"Vlr. Desconto", "VL_DESCONTO"},
                                              std::pair{"Abatimento", "VL_ABATIMENTO"}, std::pair{"Valor Juros", "VL_JUROS"}})
            pvt->addField(campo(caption, field, QString::fromLatin1(field) + QStringLiteral("FPVT_DV"), ValueType::Currency,
                                PivotArea::Filter, 110));
    PivotField codigo = campo("Código", "CDCONTA", QStringLiteral("CDCONTA") + sufixo, ValueType::String, PivotArea::Row, 90);
    codigo.alwaysExpanded = true;
    pvt->addField(codigo);
    PivotField titulo = campo("Título", "IDENTTITULO", QStringLiteral("IDENTTITULO") + sufixo, ValueType::String, PivotArea::Row, 160);
    titulo.alwaysExpanded = true;
    titulo.sorting = false;
    pvt->addField(titulo);
    // Five row fields with pictures that may move to the column area and show the four totals.
    const struct { const char *caption, *field; const FixedList *lista; int width; bool filtra; } agrupa[] = {
        {"Status", "STS_TITULO", &L::StsTitulo, 110, false},   {"Frequência", "FREQTITULO", &L::FreqTitulo, 120, false},
        {"Despesa", "TPDESPESA", &L::TipoDespesa, 140, false}, {"Pagamento", "TP_PGTO", &L::TpPagto, 120, true},
        {"Parcelado", "PARCELADO", &L::LogicoSN, 90, true}};
    for (const auto &g : agrupa) {
        PivotField f = campo(g.caption, g.field, QString::fromLatin1(g.field) + QStringLiteral("R") + sufixo, ValueType::String,
                             PivotArea::Row, g.width);
        f.editor = ColumnEditor::ImageCombo;
        f.list = *g.lista;
        f.filtering = g.filtra;
        f.allowedAreas = {PivotArea::Row, PivotArea::Column};
        f.customTotals = {PivotSummary::Min, PivotSummary::Max, PivotSummary::Average, PivotSummary::Sum};
        pvt->addField(f);
    }
    PivotField geracao = campo("Dt. Geração", "DT_GERACAO", QStringLiteral("DT_GERACAOR") + sufixo, ValueType::Date, PivotArea::Row, 90);
    geracao.alwaysExpanded = true;
    geracao.filtering = false;
    geracao.sorting = false;
    pvt->addField(geracao);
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
        pvt->addField(f);
    }
    pvt->endUpdate();
}

void TFrm_CtsPagar::exportarPagina(int pagina)
{
    if (isReadOnlyMode())
        return;
    if (currentKey().isEmpty()) {
        Dialogs::warning(Atencao, QStringLiteral("Não há Registros para esta operação !!!"));
        return;
    }
    // One export frame at a time: the list's or a page's, whichever was made last.
    delete Frma_Exportacao();
    delete m_exportFrame;
    auto *frame = new TFrma_Exporta(this);
    frame->ExpDiretorioDlg = QCoreApplication::applicationDirPath();
    frame->ExpPopUP = exportCallout();
    frame->LinkPDF.orientation = QPageLayout::Landscape;
    frame->LinkPDF.creator = QStringLiteral("Sistema");
    QPushButton *botao = nullptr;
    if (pagina == 1 || pagina == 2) {
        TPaginaCubo *cubo = pagina == 1 ? Tab_CuboDatas : Tab_CuboDtVlr;
        frame->ExpTipo = 1;
        frame->ExpTituloDlg = pagina == 1 ? QStringLiteral("Exportar Cubo de Datas") : QStringLiteral("Exportar Cubo de Datas/Valores");
        frame->ExpFileNameDlg = pagina == 1 ? QStringLiteral("CuboDatas ") : QStringLiteral("CuboDatasValores ");
        frame->LinkPDF.documentCaption = pagina == 1 ? QStringLiteral("Exportar Cubo de Datas") : QStringLiteral("Exportar Cubo de Datas e Valores");
        frame->LinkPDF.pdfTitle = pagina == 1 ? QStringLiteral("Cubo de Datas") : QStringLiteral("Cubo de Datas e Valores");
        frame->LinkPDF.pdfFileName = frame->LinkPDF.pdfTitle;
        cubo->PVG->refresh();
        frame->ExpPVT_Exportar = GridSource(cubo->PVG->exportModel());
        botao = cubo->Btn_ExpGrdDtVl;
    } else {
        frame->ExpTipo = 2;
        frame->ExpTituloDlg = QStringLiteral("Exportar Planilha de Títulos");
        frame->ExpFileNameDlg = QStringLiteral("PlanilhaTitulo ");
        frame->LinkPDF.documentCaption = QStringLiteral("Planilha de Titulo");
        frame->LinkPDF.pdfTitle = QStringLiteral("Planilha de Título");
        frame->LinkPDF.pdfFileName = QStringLiteral("PlanilhaTitulo");
        frame->ExpPLAN_Exportar = Tab_Planilha->Planilha;
        botao = Tab_Planilha->Btn_ExporPlan;
    }
    m_exportFrame = frame;
    exportCallout()->setContent(frame);
    exportCallout()->popupAt(botao);
}

void TFrm_CtsPagar::montaNivelParcelas()
{
    QWidget *panel = grid()->parentWidget();
    GRV_PARCELAS = new MasterDetailTree(panel);
    GRV_PARCELAS->setObjectName(QStringLiteral("GRV_PARCELAS"));
    GRV_PARCELAS->setImages(&Img_Combos);
    GRV_PARCELAS->setMaster(mainDataset(), colunasTitulo());
    GRV_PARCELAS->setDetail(Titulo()->Qry_Geral3(), colunasNivelParcelas(), QStringLiteral("CDCONTA"), QStringLiteral("CDCONTA"));
    auto *layout = static_cast<QVBoxLayout *>(panel->layout());
    layout->insertWidget(layout->indexOf(grid()) + 1, GRV_PARCELAS, 1);
    GRV_PARCELAS->hide();
    new KeyFilter(KeyFilter::Variant::A, GRV_PARCELAS);
    connect(GRV_PARCELAS, &QTreeView::doubleClicked, this, [this] { GRVDblClick(); });

    PopVerParc = new Callout(this);
    PopVerParc->setObjectName(QStringLiteral("PopVerParc"));
    GrpBx_Parcela = new QGroupBox(QStringLiteral("Grade de Parcelas"));
    GrpBx_Parcela->setObjectName(QStringLiteral("GrpBx_Parcela"));
    auto *box = new QVBoxLayout(GrpBx_Parcela);
    RdGr_Parcelas = new QButtonGroup(GrpBx_Parcela);
    RdGr_Parcelas->setObjectName(QStringLiteral("RdGr_Parcelas"));
    const QStringList itens{QStringLiteral("Mostrar Grade"), QStringLiteral("Expandir a Grade"),
                            QStringLiteral("Recolher a Grade"), QStringLiteral("Enconder Grade")};
    for (int i = 0; i < itens.size(); ++i) {
        auto *r = new QRadioButton(itens[i], GrpBx_Parcela);
        RdGr_Parcelas->addButton(r, i);
        box->addWidget(r);
    }
    auto *ok = new QPushButton(QStringLiteral("Ok"), GrpBx_Parcela);
    ok->setObjectName(QStringLiteral("Btn_Ok"));
    ok->setToolTip(QStringLiteral("Exportar"));
    ok->setAutoDefault(false);
    box->addWidget(ok);
    connect(RdGr_Parcelas, &QButtonGroup::idClicked, this, &TFrm_CtsPagar::RdGr_ParcelasClick);
    connect(ok, &QPushButton::clicked, PopVerParc, &Callout::closeUp);
    PopVerParc->setContent(GrpBx_Parcela);
}

bool TFrm_CtsPagar::parcelasVisiveis() const { return GRV_PARCELAS && !GRV_PARCELAS->isHidden(); }

void TFrm_CtsPagar::RdGr_ParcelasClick(int item)
{
    switch (item) {
    case 0:
        GRV_PARCELAS->show();
        grid()->view()->hide();
        break;
    case 1:
        if (parcelasVisiveis())
            GRV_PARCELAS->expandMasters();
        break;
    case 2: GRV_PARCELAS->collapseMasters(); break;
    case 3:
        GRV_PARCELAS->collapseMasters();
        GRV_PARCELAS->hide();
        grid()->view()->show();
        break;
    default: break;
    }
}

void TFrm_CtsPagar::Btn_VerParcClick()
{
    if (QPushButton *b = button(QStringLiteral("Btn_VerParc")))
        PopVerParc->popupAt(b);
}

void TFrm_CtsPagar::montaParcelas()
{
    m_paginaParcelas = new QWidget;
    auto *layout = new QVBoxLayout(m_paginaParcelas);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Dataset *parcelas = Titulo()->Qry_Geral1();

    GRD_PARCELA = new ListGrid(m_paginaParcelas);
    GRD_PARCELA->setObjectName(QStringLiteral("GRD_PARCELA"));
    GRD_PARCELA->setViewName(QStringLiteral("GRV_PARCELA"));
    GRD_PARCELA->setImages(&Img_Combos);
    GRD_PARCELA->setDataset(parcelas);
    GRD_PARCELA->beginUpdate();
    GRD_PARCELA->clearColumns();
    for (const ListColumn &c : colunasParcela())
        GRD_PARCELA->addColumn(c);
    GRD_PARCELA->endUpdate();
    GRD_PARCELA->setEmptyText(QString());
    GRD_PARCELA->setFilterTranslation(true);
    layout->addWidget(GRD_PARCELA, 1);

    QWidget *bar = barraBotoes(
        m_paginaParcelas, QStringLiteral("Pnl_BtsParcela"), Nvg_Parcelas, QStringLiteral("Nvg_Parcelas"), parcelas,
        {{"Btn_IncParcela", " Incluir", "", 10, QStyle::SP_FileIcon, &TFrm_CtsPagar::Btn_IncParcelaClick},
         {"Btn_AltParcela", " Alterar", "", 10, QStyle::SP_FileDialogDetailedView, &TFrm_CtsPagar::Btn_AltParcelaClick},
         {"Btn_ApgParcela", "Apagar", "", 10, QStyle::SP_TrashIcon, &TFrm_CtsPagar::Btn_ApgParcelaClick},
         {"Btn_GrvParcela", "Gravar", "", 20, QStyle::SP_DialogSaveButton, &TFrm_CtsPagar::Btn_GrvParcelaClick},
         {"Btn_CancParcela", "Cancelar", "", 20, QStyle::SP_DialogCancelButton, &TFrm_CtsPagar::Btn_CancParcelaClick},
         {"Btn_BaixaParc", "", "Baixar Parcela", 10, QStyle::SP_DialogApplyButton, &TFrm_CtsPagar::Btn_BaixaParcClick},
         {"Btn_AltStsParc", "", "Alterar Status da Parcela", 10, QStyle::SP_BrowserReload, &TFrm_CtsPagar::Btn_AltStsParcClick},
         {"Btn_ImpParcela", "", "Imprimir", 10, QStyle::SP_FileDialogContentsView, &TFrm_CtsPagar::Btn_ImpParcelaClick}},
        "Btn_GrvParcela");
    bar->setFixedHeight(40);
    layout->addWidget(bar);

    Pnl_EdcParcela = new EditPanel(m_paginaParcelas);
    Pnl_EdcParcela->setObjectName(QStringLiteral("Pnl_EdcParcela"));
    auto *panel = new QVBoxLayout(Pnl_EdcParcela);
    panel->setContentsMargins(0, 0, 0, 0);
    LBL_STSParc = new QLabel(Pnl_EdcParcela);
    LBL_STSParc->setObjectName(QStringLiteral("LBL_STSParc"));
    QFont bold = LBL_STSParc->font();
    bold.setBold(true);
    LBL_STSParc->setFont(bold);
    panel->addWidget(LBL_STSParc);
    auto *strip = new QWidget(Pnl_EdcParcela);
    strip->setObjectName(QStringLiteral("PNL_STSParc"));
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(4, 0, 4, 0);
    QPushButton *ouvir = makeButton(strip, QStringLiteral("Btn_OuvParcela"), {}, QStringLiteral("Ouvir Dados"), 10, QStyle::SP_MediaVolume);
    QPushButton *fecha = makeButton(strip, QStringLiteral("Btn_FchEdcParc"), {}, QStringLiteral("Fechar Aba de Edição"), 10,
                               QStyle::SP_TitleBarCloseButton);
    stripLayout->addWidget(ouvir);
    stripLayout->addStretch();
    stripLayout->addWidget(fecha);
    panel->addWidget(strip);
    auto *paginas = new QTabWidget(Pnl_EdcParcela);
    VGR_PARCELAS = new RecordEditor;
    VGR_PARCELAS->setObjectName(QStringLiteral("VGR_PARCELAS"));
    VGR_PARCELAS->setImages(&Img_Combos);
    VGR_PARCELAS->setDataset(parcelas);
    VGR_PARCELAS->setKeyFilter(KeyFilter::Variant::A);
    fillEditor(VGR_PARCELAS, linhasParcela(), 140);
    paginas->addTab(VGR_PARCELAS, QStringLiteral("Parcelas"));
    panel->addWidget(paginas, 1);
    Pnl_EdcParcela->hide();
    layout->addWidget(Pnl_EdcParcela);

    connect(ouvir, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_OuvParcelaClick(); }); });
    connect(fecha, &QPushButton::clicked, this, &TFrm_CtsPagar::Btn_FchEdcParcClick);
    connect(GRD_PARCELA, &ListGrid::doubleClicked, this, &TFrm_CtsPagar::GRV_PARCELADblClick);
    connect(parcelas, &Dataset::stateChanged, this, &TFrm_CtsPagar::ParcStateChange);
    addPage(m_paginaParcelas, QStringLiteral("Tab_Parcelas"), QStringLiteral("Parcelas"), {}, GRD_PARCELA);
}

QWidget *TFrm_CtsPagar::barraBotoes(QWidget *page, const QString &name, Navigator *&nav, const QString &navName, Dataset *ds,
                                     std::initializer_list<BotaoBarra> botoes, const char *stretchAfter)
{
    auto *bar = new QWidget(page);
    bar->setObjectName(name);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 4, 4, 4);
    nav = new Navigator(bar);
    nav->setObjectName(navName);
    nav->setDataset(ds);
    barLayout->addWidget(nav);
    for (const BotaoBarra &b : botoes) {
        QPushButton *p = makeButton(bar, QString::fromLatin1(b.name), QString::fromUtf8(b.text), QString::fromUtf8(b.hint), b.tag, b.icon);
        barLayout->addWidget(p);
        if (stretchAfter && QByteArrayView(b.name) == stretchAfter)
            barLayout->addStretch();
        const auto slot = b.slot;
        connect(p, &QPushButton::clicked, this, [this, slot] { ErrorReport::guarded([this, slot] { (this->*slot)(); }); });
    }
    if (!stretchAfter)
        barLayout->addStretch();
    return bar;
}

void TFrm_CtsPagar::montaDocumentos()
{
    Tab_Documentos = new QWidget;
    auto *layout = new QVBoxLayout(Tab_Documentos);
    Dataset *docs = Titulo()->Qry_Geral2();
    auto *topo = new QHBoxLayout;
    auto *lblIdent = new QLabel(QStringLiteral("Identificação:"), Tab_Documentos);
    lblIdent->setObjectName(QStringLiteral("Lbl_IdentDoc"));
    DbEdt_Doc = new QLineEdit(Tab_Documentos);
    DbEdt_Doc->setObjectName(QStringLiteral("DbEdt_Doc"));
    DbEdt_Doc->setReadOnly(true);
    auto *lblTipo = new QLabel(QStringLiteral("Documento:"), Tab_Documentos);
    lblTipo->setObjectName(QStringLiteral("Lbl_TpDoc"));
    DbEdt_TpDoc = new QLineEdit(Tab_Documentos);
    DbEdt_TpDoc->setObjectName(QStringLiteral("DbEdt_TpDoc"));
    DbEdt_TpDoc->setReadOnly(true);
    topo->addWidget(lblIdent);
    topo->addWidget(DbEdt_Doc, 2);
    topo->addWidget(lblTipo);
    topo->addWidget(DbEdt_TpDoc, 1);
    layout->addLayout(topo);
    auto *lblDesc = new QLabel(QStringLiteral("Descrição"), Tab_Documentos);
    lblDesc->setObjectName(QStringLiteral("Lbl_DescDoc"));
    layout->addWidget(lblDesc);
    Mmo_DescDoc = new QPlainTextEdit(Tab_Documentos);
    Mmo_DescDoc->setObjectName(QStringLiteral("Mmo_DescDoc"));
    Mmo_DescDoc->setReadOnly(true);
    Mmo_DescDoc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(Mmo_DescDoc, 1);

    layout->addWidget(barraBotoes(
        Tab_Documentos, QStringLiteral("Pnl_BtsDoc"), Nvg_Documentos, QStringLiteral("Nvg_Documentos"), docs,
        {{"Btn_IncDoc", " Incluir", "", 10, QStyle::SP_FileIcon, &TFrm_CtsPagar::Btn_IncDocClick},
         {"Btn_AltDoc", " Alterar", "", 10, QStyle::SP_FileDialogDetailedView, &TFrm_CtsPagar::Btn_AltDocClick},
         {"Btn_ApagDoc", "Apagar", "", 10, QStyle::SP_TrashIcon, &TFrm_CtsPagar::Btn_ApagDocClick},
         {"Btn_GrvDoc", "Gravar", "", 20, QStyle::SP_DialogSaveButton, &TFrm_CtsPagar::Btn_GrvDocClick},
         {"Btn_CancDoc", "Cancelar", "", 20, QStyle::SP_DialogCancelButton, &TFrm_CtsPagar::Btn_CancDocClick},
         {"Btn_VerDocs", "", "Ver Documento", 10, QStyle::SP_DialogOpenButton, &TFrm_CtsPagar::Btn_VerDocsClick}}));
    connect(docs, &Dataset::currentChanged, this, &TFrm_CtsPagar::mostraDocumento);
    connect(docs, &Dataset::reset, this, &TFrm_CtsPagar::mostraDocumento);
    connect(docs, &Dataset::dataChanged, this, [this] {
        if (!Titulo()->Qry_Geral2()->isEditing())
            mostraDocumento();
    });
    addPage(Tab_Documentos, QStringLiteral("Tab_Documentos"), QStringLiteral("Documentos / Anexos"));
}

// ---- row and tab changes ---------------------------------------------------------------------------------

void TFrm_CtsPagar::carregaParcelas()
{
    Dataset *p = Titulo()->Qry_Geral1();
    if (!p->isEditing())
        Titulo()->CarregaParcelasDoTitulo(Codigo());
}

void TFrm_CtsPagar::carregaDocumentos()
{
    Dataset *d = Titulo()->Qry_Geral2();
    if (!d->isEditing())
        Titulo()->CarregaDocsDoTitulo(Codigo());
    mostraDocumento();
}

void TFrm_CtsPagar::mostraDocumento()
{
    if (!DbEdt_Doc)
        return;
    Dataset *d = Titulo()->Qry_Geral2();
    DbEdt_Doc->setText(dsTexto(d, QStringLiteral("IDENTDOC")));
    DbEdt_TpDoc->setText(dsTexto(d, QStringLiteral("TIPODOC")));
    Mmo_DescDoc->setPlainText(dsTexto(d, QStringLiteral("DESCRICAO")));
}

void TFrm_CtsPagar::aoMudarRegistro()
{
    if (!GRD_PARCELA)
        return; // still being built
    carregaParcelas();
    carregaDocumentos();
    if (Lbl_InfoTitulo)
        Lbl_InfoTitulo->setText(RegrasTitulo::pertencimento(*mainDataset()));
}

void TFrm_CtsPagar::aoMudarAba(int index)
{
    ApagarArqvAberto();
    if (Tab_Planilha)
        Tab_Planilha->Regenera(index == AbaPlanilha, grid(), mainDataset(), Codigo());
    if (index == AbaParcelas)
        carregaParcelas();
    else if (index == AbaDocumentos)
        carregaDocumentos();
}

void TFrm_CtsPagar::limparRotulos()
{
    if (Lbl_InfoTitulo)
        Lbl_InfoTitulo->clear();
    if (Lbl_InfoPlanilha)
        Lbl_InfoPlanilha->clear();
}

void TFrm_CtsPagar::aoFechar()
{
    ApagarArqvAberto();
    delete m_exportFrame;
    if (EscolhaBanco)
        EscolhaBanco->fechar();
    for (TPaginaCubo *cubo : {Tab_CuboDatas, Tab_CuboDtVlr})
        if (cubo)
            cubo->PVG->setDataset(nullptr);
    GRV_PARCELAS->setMaster(nullptr, {});
    GRV_PARCELAS->setDetail(nullptr, {}, {}, {});
    GRD_PARCELA->setDataset(nullptr);
    VGR_PARCELAS->setDataset(nullptr);
    Nvg_Parcelas->setDataset(nullptr);
    Nvg_Documentos->setDataset(nullptr);
}

// ---- helpers ---------------------------------------------------------------------------------------------

bool TFrm_CtsPagar::semTitulo(const QString &mensagem)
{
    if (!currentKey().isEmpty())
        return false;
    Dialogs::warning(Atencao, mensagem);
    return true;
}

bool TFrm_CtsPagar::verificaParcela(const QString &mensagem)
{
    Dataset *p = Titulo()->Qry_Geral1();
    if (p->isActive() && p->recNo() >= 0 && !p->fieldByName(QStringLiteral("CDPARCELA")).asString().isEmpty())
        return false;
    Dialogs::warning(Atencao, mensagem);
    return true;
}

void TFrm_CtsPagar::editarParcelas(bool on)
{
    fControlButtons(this, !on);
    setAlterando(on);
    GRD_PARCELA->setEnabled(!on);
    VGR_PARCELAS->setEditing(on);
}

void TFrm_CtsPagar::fimEdicaoParcela()
{
    editarParcelas(false);
    QPushButton *inc = button(QStringLiteral("Btn_IncParcela"));
    if (inc && inc->isEnabled() && inc->isVisible())
        inc->setFocus();
}

void TFrm_CtsPagar::voltarParcela(const QString &cdParcela)
{
    if (!cdParcela.isEmpty())
        Titulo()->Qry_Geral1()->locate(QStringLiteral("CDPARCELA"), cdParcela);
}

// Posts an instalment or document row and what it changes in its title as one unit: both are stored, or
// neither, and the lists show what is stored.
void TFrm_CtsPagar::postarComTitulo(Dataset *primeiro, const std::function<void()> &depois)
{
    Connection *c = primeiro->connection();
    const QString codigo = dsTexto(primeiro, QStringLiteral("CDPARCELA"));
    bool gravado = false;
    try {
        Transaction t(*c);
        primeiro->post();
        gravado = true;
        if (depois)
            depois();
        t.commit();
    } catch (...) {
        if (gravado) {
            ErrorReport::guarded([this, primeiro] {
                Dataset *titulo = mainDataset();
                if (titulo->isEditing())
                    titulo->cancel();
                titulo->refresh();
                primeiro->refresh();
            });
        }
        throw;
    }
    voltarParcela(codigo);
}

// ---- instalment cycle ------------------------------------------------------------------------------------

void TFrm_CtsPagar::GRV_PARCELADblClick()
{
    if (Pnl_EdcParcela->isHidden()) {
        VGR_PARCELAS->beginUpdate();
        Pnl_EdcParcela->slideOpen(height());
        VGR_PARCELAS->endUpdate();
    }
    pageGuard()->forcePage(AbaParcelas);
    VGR_PARCELAS->setFocus();
    ParcStateChange();
}

void TFrm_CtsPagar::Btn_FchEdcParcClick()
{
    VGR_PARCELAS->beginUpdate();
    Pnl_EdcParcela->slideShut();
    VGR_PARCELAS->endUpdate();
}

void TFrm_CtsPagar::ParcStateChange()
{
    Dataset *p = Titulo() ? Titulo()->Qry_Geral1() : nullptr;
    if (!p)
        return;
    Nvg_Parcelas->setEnabled(!p->isEditing());
    const Dataset::State st = p->state();
    if (st == Dataset::State::Inactive)
        return;
    const int i = st == Dataset::State::Browse ? 0 : st == Dataset::State::Edit ? 1 : 2;
    LBL_STSParc->setText(dsEditModesStr[i] + QStringLiteral(" Parcela"));
    m_oldStateParcela = st;
}

void TFrm_CtsPagar::Btn_IncParcelaClick()
{
    if (isReadOnlyMode() || Verifica() || !takeFocus(button(QStringLiteral("Btn_IncParcela"))))
        return;
    if (Voz())
        Voz()->PararFala();
    Dataset *p = Titulo()->Qry_Geral1();
    carregaParcelas();
    // The next number follows the greatest one the title has, so no two instalments share a number.
    int ultima = 0;
    for (int r = 0; r < p->recordCount(); ++r)
        ultima = qMax(ultima, p->valueAt(r, p->fieldIndex(QStringLiteral("NM_PARCELA"))).toInt());
    editarParcelas(true);
    GRV_PARCELADblClick();
    try {
        p->append();
        p->setValue(QStringLiteral("CDPARCELA"), nextCode(QStringLiteral("CDPARCELA"), QStringLiteral("PARCPAGAR")));
        p->setValue(QStringLiteral("CDCONTA"), Codigo());
        p->setValue(QStringLiteral("NM_PARCELA"), ultima + 1);
        p->setValue(QStringLiteral("STS_PARC"), QStringLiteral("Aberta"));
        p->setValue(QStringLiteral("VL_TITULO"), QVariant::fromValue(valor(mainDataset(), QStringLiteral("VL_PAGAR"))));
        p->setValue(QStringLiteral("TP_PGTO"), QStringLiteral("Dinheiro"));
        p->setValue(QStringLiteral("DT_GERACAO"), Clock::today());
    } catch (...) {
        p->cancel();
        fimEdicaoParcela();
        throw;
    }
    VGR_PARCELAS->focusRow(QStringLiteral("Edr_IDENTPARC"));
    Operacao = 1;
}

void TFrm_CtsPagar::Btn_AltParcelaClick()
{
    if (isReadOnlyMode() || Verifica())
        return;
    if (verificaParcela(QStringLiteral("Não há Parcela selecionada para alteração !!!")))
        return;
    if (!takeFocus(button(QStringLiteral("Btn_AltParcela"))))
        return;
    if (Voz())
        Voz()->PararFala();
    editarParcelas(true);
    GRV_PARCELADblClick();
    try {
        Titulo()->Qry_Geral1()->edit();
    } catch (...) {
        fimEdicaoParcela();
        throw;
    }
    VGR_PARCELAS->focusRow(QStringLiteral("Edr_IDENTPARC"));
}

void TFrm_CtsPagar::Btn_GrvParcelaClick()
{
    Dataset *p = Titulo()->Qry_Geral1();
    if (!p->isEditing())
        return;
    if (!VGR_PARCELAS->commit())
        return;
    // The row and the title's count go together; a refused post stays in editing to be retried or dropped.
    const bool nova = Operacao == 1;
    postarComTitulo(p, [this, nova] {
        if (nova)
            AltNumParcelaTit(1);
    });
    Operacao = 0;
    fimEdicaoParcela();
}

void TFrm_CtsPagar::Btn_CancParcelaClick()
{
    fimEdicaoParcela();
    Titulo()->Qry_Geral1()->cancel();
    Operacao = 0;
}

void TFrm_CtsPagar::Btn_ApgParcelaClick()
{
    if (isReadOnlyMode() || Verifica())
        return;
    if (verificaParcela(QStringLiteral("Não há Parcela selecionada para apagar !!!")))
        return;
    if (Voz())
        Voz()->PararFala();
    if (QPushButton *inc = button(QStringLiteral("Btn_IncParcela")); inc && inc->isEnabled())
        inc->setFocus();
    if (!Dialogs::confirm(Atencao, QStringLiteral("Deseja realmente apagar esse Parcela selecionada ???")))
        return;
    Dataset *p = Titulo()->Qry_Geral1();
    Connection *c = p->connection();
    bool apagada = false;
    try {
        Transaction t(*c);
        p->remove();
        apagada = true;
        AltNumParcelaTit(2);
        t.commit();
    } catch (...) {
        if (apagada)
            ErrorReport::guarded([this, p] {
                if (mainDataset()->isEditing())
                    mainDataset()->cancel();
                mainDataset()->refresh();
                p->refresh();
            });
        throw;
    }
}

void TFrm_CtsPagar::AltNumParcelaTit(int Tipo)
{
    Dataset *t = mainDataset();
    const int n = inteiro(t, QStringLiteral("NM_PARCELAS"));
    t->edit();
    t->setValue(QStringLiteral("NM_PARCELAS"), Tipo == 1 ? n + 1 : n - 1);
    t->post();
}

void TFrm_CtsPagar::Btn_OuvParcelaClick()
{
    if (Verifica() || !Voz())
        return;
    Dataset *p = Titulo()->Qry_Geral1();
    if (!p->isActive() || p->recNo() < 0)
        return;
    Voz()->FalarDados(p,
                      {QStringLiteral("IDENTPARC"), QStringLiteral("NM_PARCELA"), QStringLiteral("STS_PARC"),
                       QStringLiteral("DT_VENC"), QStringLiteral("VL_PARCELA")},
                      {QStringLiteral("Parcela"), QStringLiteral("Parcela de Número"), QStringLiteral("Estatus"),
                       QStringLiteral("Vencimento"), QStringLiteral("Valor")},
                      {0, 0, 0, 0, 0});
}

// ---- settlement, split, status ---------------------------------------------------------------------------

void TFrm_CtsPagar::Btn_BaixaTitClick()
{
    if (isReadOnlyMode() || semTitulo(SemTitulo))
        return;
    if (Voz())
        Voz()->PararFala();
    if (QPushButton *inc = button(QStringLiteral("Btn_Incluir")); inc && inc->isEnabled())
        inc->setFocus();
    Dataset *t = mainDataset();
    const QString status = t->fieldByName(QStringLiteral("STS_TITULO")).asString();
    if (status == QLatin1String("Pago")) {
        Dialogs::warning(Atencao, QStringLiteral("O Título já está com o Status Pago !!!"));
        return;
    }
    if (!Dialogs::confirm(Atencao, QStringLiteral("O Título está com o Status ") + status + QStringLiteral(".") + CR
                                       + QStringLiteral("Deseja realmente dar Baixa no Título selecionado ???")))
        return;
    t->edit();
    try {
        t->setValue(QStringLiteral("QUITADO"), Sim);
        t->setValue(QStringLiteral("STS_TITULO"), QStringLiteral("Pago"));
        if (t->fieldByName(QStringLiteral("DT_BAIXA")).isNull())
            t->setValue(QStringLiteral("DT_BAIXA"), Clock::today());
        if (t->fieldByName(QStringLiteral("DT_PAGTO")).isNull())
            t->setValue(QStringLiteral("DT_PAGTO"), Clock::today());
        if (valor(t, QStringLiteral("VALOR_PAGO")).isZero())
            t->setValue(QStringLiteral("VALOR_PAGO"), QVariant::fromValue(valor(t, QStringLiteral("VL_PAGAR"))));
        if (valor(t, QStringLiteral("VALOR_PAGO")).isZero())
            t->setValue(QStringLiteral("VALOR_PAGO"), QVariant::fromValue(valor(t, QStringLiteral("VL_ORIGINAL"))));
        t->post();
    } catch (...) {
        t->cancel();
        throw;
    }
}

void TFrm_CtsPagar::Btn_BaixaParcClick()
{
    if (isReadOnlyMode() || Verifica() || verificaParcela(SemParcela))
        return;
    if (Voz())
        Voz()->PararFala();
    if (QPushButton *inc = button(QStringLiteral("Btn_IncParcela")); inc && inc->isEnabled())
        inc->setFocus();
    Dataset *p = Titulo()->Qry_Geral1();
    const QString codigo = p->fieldByName(QStringLiteral("CDPARCELA")).asString();
    const QString status = p->fieldByName(QStringLiteral("STS_PARC")).asString();
    if (status == QLatin1String("Paga")) {
        Dialogs::warning(Atencao, QStringLiteral("A Parcela já está com o Status Paga !!!"));
        return;
    }
    if (!Dialogs::confirm(Atencao, QStringLiteral("A Parcela está com o Status ") + status + QStringLiteral(".") + CR
                                       + QStringLiteral("Deseja realmente dar Baixa na Parcela selecionada ???")))
        return;
    p->edit();
    try {
        p->setValue(QStringLiteral("STS_PARC"), QStringLiteral("Paga"));
        if (valor(p, QStringLiteral("VALOR_PAGO")).isZero())
            p->setValue(QStringLiteral("VALOR_PAGO"), QVariant::fromValue(valor(p, QStringLiteral("VL_PAGAR"))));
        if (valor(p, QStringLiteral("VALOR_PAGO")).isZero())
            p->setValue(QStringLiteral("VALOR_PAGO"), QVariant::fromValue(valor(p, QStringLiteral("VL_PARCELA"))));
        if (p->fieldByName(QStringLiteral("DT_BAIXA")).isNull())
            p->setValue(QStringLiteral("DT_BAIXA"), Clock::today());
        if (p->fieldByName(QStringLiteral("DT_PAGTO")).isNull())
            p->setValue(QStringLiteral("DT_PAGTO"), Clock::today());
        const int numero = inteiro(p, QStringLiteral("NM_PARCELA"));
        postarComTitulo(p, [this, numero] {
            Dataset *t = mainDataset();
            // Settling an instalment before the last moves the title on to the next one.
            if (numero < inteiro(t, QStringLiteral("NM_PARCELAS"))) {
                const int atual = inteiro(t, QStringLiteral("PARC_ATUAL"));
                t->edit();
                t->setValue(QStringLiteral("PARC_ATUAL"), atual + 1);
                t->post();
            }
        });
    } catch (...) {
        if (p->isEditing())
            p->cancel();
        throw;
    }
    voltarParcela(codigo);
}

void TFrm_CtsPagar::Btn_ParcelarClick()
{
    if (isReadOnlyMode() || semTitulo(SemTitulo))
        return;
    if (Voz())
        Voz()->PararFala();
    if (QPushButton *inc = button(QStringLiteral("Btn_Incluir")); inc && inc->isEnabled())
        inc->setFocus();
    Dataset *t = mainDataset();
    if (t->fieldByName(QStringLiteral("PARCELADO")).asString() != Nao) {
        Dialogs::warning(Atencao, QStringLiteral("O Título já está Parcelado !!!"));
        return;
    }
    const QString status = t->fieldByName(QStringLiteral("STS_TITULO")).asString();
    if (status != QLatin1String("Aberto") && status != QLatin1String("Liberado")) {
        Dialogs::warning(Atencao, QStringLiteral("Para Parcelar o Título tem que estar Aberto ou Liberado. Impossivel Parcelar !!!"));
        return;
    }
    // Instalments typed in by hand would be numbered twice and no longer add up to the title.
    const qint64 existentes = t->connection()
                                  ->scalar(QStringLiteral("SELECT COUNT(*) FROM PARCPAGAR WHERE CDCONTA = :CDCONTA"),
                                           {{QStringLiteral("CDCONTA"), Codigo()}})
                                  .toLongLong();
    if (existentes > 0) {
        Dialogs::warning(Atencao, QStringLiteral("O Título já possui Parcelas lançadas. Apague as Parcelas existentes "
                                                 "para Parcelar o Título !!!"));
        return;
    }
    if (!Dialogs::confirm(Atencao, QStringLiteral("Deseja realmente Parcelar o Título selecionado ???")))
        return;

    TDialogo dia;
    dia.conexao = t->connection();
    dia.titulo = QStringLiteral("Parcelar Título.");
    dia.categorias[0] = QStringLiteral("Parcelamento");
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
    if (resposta.isEmpty() || (ok && n == 0))
        return;
    if (!ok || n < 0 || n > 999) {
        Dialogs::warning(Atencao, QStringLiteral("Informe um Número de Parcelas de 1 a 999 !!!"));
        return;
    }

    const Decimal pagar = valor(t, QStringLiteral("VL_PAGAR"));
    const QList<Decimal> partes = RegrasTitulo::dividir(pagar, n);
    Dataset *p = Titulo()->Qry_Geral1();
    carregaParcelas();
    const QString codigo = Codigo();
    {
        BusyCursor espera;
        Connection *c = t->connection();
        try {
            Transaction tra(*c);
            for (int k = 1; k <= n; ++k) {
                p->append();
                p->setValue(QStringLiteral("CDPARCELA"), nextCode(QStringLiteral("CDPARCELA"), QStringLiteral("PARCPAGAR")));
                p->setValue(QStringLiteral("CDCONTA"), codigo);
                p->setValue(QStringLiteral("NM_PARCELA"), k);
                p->setValue(QStringLiteral("IDENTPARC"), QStringLiteral("Parcela %1 do Título %2").arg(k).arg(codigo));
                p->setValue(QStringLiteral("STS_PARC"), QStringLiteral("Aberta"));
                p->setValue(QStringLiteral("VL_TITULO"), QVariant::fromValue(pagar));
                p->setValue(QStringLiteral("VL_PARCELA"), QVariant::fromValue(partes[k - 1]));
                p->setValue(QStringLiteral("VL_PAGAR"), QVariant::fromValue(partes[k - 1]));
                p->setValue(QStringLiteral("TP_PGTO"), QStringLiteral("Dinheiro"));
                p->setValue(QStringLiteral("DT_GERACAO"), Clock::today());
                p->post();
            }
            t->edit();
            t->setValue(QStringLiteral("PARCELADO"), Sim);
            t->setValue(QStringLiteral("NM_PARCELAS"), n);
            t->setValue(QStringLiteral("PARC_ATUAL"), 1);
            t->post();
            tra.commit();
        } catch (...) {
            // Nothing of the split is kept: the lists show again what is stored.
            ErrorReport::guarded([t, p] {
                if (p->isEditing())
                    p->cancel();
                if (t->isEditing())
                    t->cancel();
                t->refresh();
                p->refresh();
            });
            throw;
        }
    }
    Titulo()->CarregaDetalhes();
    Dialogs::information(QStringLiteral(" Título Parcelado com Sucesso."),
                         QStringLiteral("Título Parcelado com Sucesso!!!") + CR + QStringLiteral("Agora é só Alterar os Dados das Parcelas."));
}

QString TFrm_CtsPagar::statusPorDialogo(const QString &titulo, const QString &linha, const QString &identificacao,
                                        const QString &status, const QString &dicaAtual, const QString &dicaNovo,
                                        const FixedList &lista)
{
    TDialogo dia;
    dia.conexao = mainDataset()->connection();
    dia.titulo = titulo;
    dia.categorias[0] = QStringLiteral("Status");
    dia.image_combo = &Img_Combos;
    dia.preencherLinhas(QStringLiteral("Status"), {{linha, QStringLiteral("roString"), QString(), identificacao},
                                                   {QStringLiteral("Status Atual:"), QStringLiteral("roString"), dicaAtual, status},
                                                   {QStringLiteral("Novo Status:"), QStringLiteral("imgcombo"), dicaNovo}});
    dia.itensImagem(2, lista);
    dia.executar();
    if (!dia.confirmado())
        return {};
    const QString novo = dia.valor_linhas.value(2).toString();
    return lista.items.contains(novo) ? novo : QString();
}

void TFrm_CtsPagar::Btn_AltStsTitClick()
{
    if (isReadOnlyMode() || semTitulo(SemTitulo))
        return;
    if (Voz())
        Voz()->PararFala();
    if (QPushButton *inc = button(QStringLiteral("Btn_Incluir")); inc && inc->isEnabled())
        inc->setFocus();
    Dataset *t = mainDataset();
    const QString status = t->fieldByName(QStringLiteral("STS_TITULO")).asString();
    if (!Dialogs::confirm(Atencao, QStringLiteral("O Título está com o Status ") + status + QStringLiteral(".") + CR
                                       + QStringLiteral("Deseja realmente Alterar o Status do Título selecionado ???")))
        return;
    const QString novo = statusPorDialogo(QStringLiteral("Alterar Status Título."), QStringLiteral("Título:"),
                                          t->fieldByName(QStringLiteral("IDENTTITULO")).asString(), status,
                                          QStringLiteral("Status Atual do Título"), QStringLiteral("Informe o Novo Status do Título."),
                                          L::StsTitulo);
    if (novo.isEmpty())
        return;
    t->edit();
    try {
        t->setValue(QStringLiteral("STS_TITULO"), novo);
        t->post();
    } catch (...) {
        t->cancel();
        throw;
    }
}

void TFrm_CtsPagar::Btn_AltStsParcClick()
{
    if (isReadOnlyMode() || Verifica() || verificaParcela(SemParcela))
        return;
    if (Voz())
        Voz()->PararFala();
    if (QPushButton *inc = button(QStringLiteral("Btn_IncParcela")); inc && inc->isEnabled())
        inc->setFocus();
    Dataset *p = Titulo()->Qry_Geral1();
    const QString codigo = p->fieldByName(QStringLiteral("CDPARCELA")).asString();
    const QString status = p->fieldByName(QStringLiteral("STS_PARC")).asString();
    if (!Dialogs::confirm(Atencao, QStringLiteral("A Parcela está com o Status ") + status + QStringLiteral(".") + CR
                                       + QStringLiteral("Deseja realmente Alterar o Status da Parcela selecionada ???")))
        return;
    const QString novo = statusPorDialogo(QStringLiteral("Alterar Status Parcela."), QStringLiteral("Parcela:"),
                                          p->fieldByName(QStringLiteral("IDENTPARC")).asString(), status,
                                          QStringLiteral("Status Atual da Parcela"), QStringLiteral("Informe o Novo Status da Parcela."),
                                          L::StsParcela);
    if (novo.isEmpty())
        return;
    p->edit();
    try {
        p->setValue(QStringLiteral("STS_PARC"), novo);
        p->post();
    } catch (...) {
        p->cancel();
        throw;
    }
    voltarParcela(codigo);
}

// ---- prints ----------------------------------------------------------------------------------------------

void TFrm_CtsPagar::TitulosImprimir()
{
    Connection *igreja = mainDataset()->connection();
    TFrm_Relatorios preview(login(), this);
    TDtm_Titulos modulo(igreja);
    BandReport *rel = &modulo.Rel_TituloSint;
    modulo.Rel_TituloSint.setDataset(QStringLiteral("Db_Master"), mainDataset());
    if (parcelasVisiveis()) {
        // The instalment query follows the title the report stands on, so each title prints its own.
        rel = &modulo.Rel_TitParcSint;
        rel->setDataset(QStringLiteral("Db_Master"), mainDataset());
        rel->setDataset(QStringLiteral("Db_Detail"), Titulo()->Qry_Geral1());
    }
    preview.ShowReport(*rel);
}

void TFrm_CtsPagar::Btn_ImpParcelaClick()
{
    if (Verifica())
        return;
    Dataset *p = Titulo()->Qry_Geral1();
    if (!p->isActive() || p->recNo() < 0)
        return;
    TFrm_Relatorios preview(login(), this);
    TDtm_Titulos modulo(p->connection());
    modulo.Rel_ParcSint.setDataset(QStringLiteral("Db_Master"), p);
    preview.ShowReport(modulo.Rel_ParcSint);
}

// ---- documents -------------------------------------------------------------------------------------------

void TFrm_CtsPagar::Btn_IncDocClick()
{
    if (isReadOnlyMode() || Verifica() || !takeFocus(button(QStringLiteral("Btn_IncDoc"))))
        return;
    if (Voz())
        Voz()->PararFala();
    const bool temPasta = QDir(PastaDocs).exists();
    const QString arquivo = DialogLayer::instance().openFileName(QStringLiteral("Selecionar Documento Para Incluir"),
                                                               temPasta ? PastaDocs : QString(), QString());
    if (arquivo.isEmpty())
        return;
    if (DocsTitulo::extensaoRecusada(arquivo)) {
        Dialogs::warning(Atencao, DocsTitulo::MsgExtensao);
        return;
    }
    if (DocsTitulo::TamanArqv(arquivo) > DocsTitulo::TamanhoMaximo) {
        Dialogs::warning(Atencao, DocsTitulo::MsgTamanho);
        return;
    }
    Dataset *d = Titulo()->Qry_Geral2();
    d->append();
    try {
        d->setValue(QStringLiteral("CDDOCS"), nextCode(QStringLiteral("CDDOCS"), QStringLiteral("DOCSCTSPAG")));
        d->setValue(QStringLiteral("CDCONTA"), Codigo());
        d->setValue(QStringLiteral("CAMINHO"), arquivo);

        TDialogo dia;
        dia.conexao = d->connection();
        dia.titulo = QStringLiteral("Identificação do Doc.");
        dia.categorias[0] = QStringLiteral("Documento");
        dia.preencherLinhas(
            QStringLiteral("Documento"),
            {{QStringLiteral("Identificação:"), QStringLiteral("String"), QStringLiteral("Informe uma Identificação para o Doc. (50)Caracteres")},
             {QStringLiteral("Tipo Documento:"), QStringLiteral("combo"), QStringLiteral("Informe o Tipo de Documento")},
             {QStringLiteral("Descrição do Documento:"), QStringLiteral("Memo"),
              QStringLiteral("Informe a Descrição do Documento, Pode ser alterado na tela")},
             {QStringLiteral("Gravar no Banco:"), QStringLiteral("boolean"),
              QStringLiteral("Se Desmarcado o Documento Ficara Somente na Pasta do Sistema."), false},
             {QStringLiteral("Gravação do Documento:"), QStringLiteral("roMemo"), QString(), DocsTitulo::TextoDialogo}});
        dia.itensCombo(1, L::TipoDocAnexo);
        dia.executar();
        if (!dia.confirmado()) {
            d->cancel();
            return;
        }
        const QString ident = dia.valor_linhas.value(0).toString().left(50);
        const QString tipo = dia.valor_linhas.value(1).toString();
        const QString desc = dia.valor_linhas.value(2).toString();
        if (!ident.isEmpty())
            d->setValue(QStringLiteral("IDENTDOC"), ident);
        if (!tipo.isEmpty())
            d->setValue(QStringLiteral("TIPODOC"), tipo);
        if (!desc.isEmpty())
            d->setValue(QStringLiteral("DESCRICAO"), desc);
        const bool noBanco = dia.valor_linhas.value(3).toBool();

        if (noBanco) {
            QFile f(arquivo);
            if (!f.open(QIODevice::ReadOnly))
                throw Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
            d->setValue(QStringLiteral("DOCUMENTO"), f.readAll());
            d->setValue(QStringLiteral("CAMINHO"), QFileInfo(arquivo).fileName());
            d->setValue(QStringLiteral("NOBANCO"), QStringLiteral("S"));
            d->post();
        } else if (QDir(PastaDocs).exists()) {
            // The copy is named after the row's key, written aside first and given its name only with the row:
            // no other document's copy is ever replaced, and no copy outlives a row that was not stored.
            const QString nome = DocsTitulo::nomeGuardado(d->fieldByName(QStringLiteral("CDDOCS")).asString(), arquivo);
            DocsTitulo::CopiaPendente copia(arquivo, PastaDocs, nome);
            d->setValue(QStringLiteral("CAMINHO"), copia.destino());
            d->setValue(QStringLiteral("NOBANCO"), QStringLiteral("N"));
            Transaction t(*d->connection());
            d->post();
            try {
                copia.confirmar();
                t.commit();
            } catch (...) {
                copia.desfazer();
                ErrorReport::guarded([d] { d->refresh(); });
                throw;
            }
        } else {
            d->post();
        }
    } catch (...) {
        if (d->isEditing())
            d->cancel();
        throw;
    }
    mostraDocumento();
}

void TFrm_CtsPagar::Btn_AltDocClick()
{
    if (isReadOnlyMode() || Verifica())
        return;
    Dataset *d = Titulo()->Qry_Geral2();
    if (!d->isActive() || d->recNo() < 0) {
        Dialogs::warning(Atencao, QStringLiteral("Não há Documento selecionado para alteração !!!"));
        return;
    }
    if (!takeFocus(button(QStringLiteral("Btn_AltDoc"))))
        return;
    if (Voz())
        Voz()->PararFala();
    fControlButtons(this, false);
    d->edit();
    TDialogo dia;
    dia.conexao = d->connection();
    dia.titulo = QStringLiteral("Alteração do Doc.");
    dia.categorias[0] = QStringLiteral("Documento");
    dia.preencherLinhas(QStringLiteral("Documento"),
                        {{QStringLiteral("Identificação:"), QStringLiteral("String"),
                          QStringLiteral("Informe uma Identificação para o Doc. (50)Caracteres"), d->fieldByName(QStringLiteral("IDENTDOC")).asString()},
                         {QStringLiteral("Tipo Documento:"), QStringLiteral("combo"), QStringLiteral("Informe o Tipo de Documento"),
                          d->fieldByName(QStringLiteral("TIPODOC")).asString()},
                         {QStringLiteral("Descrição:"), QStringLiteral("roString"), QString(), QStringLiteral("Altere a Descrição do Documento na tela")}});
    dia.itensCombo(1, L::TipoDocAnexo);
    dia.executar();
    if (dia.confirmado()) {
        const QString ident = dia.valor_linhas.value(0).toString().left(50);
        const QString tipo = dia.valor_linhas.value(1).toString();
        if (!ident.isEmpty())
            d->setValue(QStringLiteral("IDENTDOC"), ident);
        if (!tipo.isEmpty())
            d->setValue(QStringLiteral("TIPODOC"), tipo);
    }
    // The row stays in editing for the description, ended by Gravar or Cancelar.
    Mmo_DescDoc->setReadOnly(false);
    Mmo_DescDoc->setFocus();
    setAlterando(true);
}

void TFrm_CtsPagar::fimEdicaoDoc()
{
    fControlButtons(this, true);
    if (QPushButton *inc = button(QStringLiteral("Btn_IncDoc")); inc && inc->isEnabled() && inc->isVisible())
        inc->setFocus();
    Mmo_DescDoc->setReadOnly(true);
    setAlterando(false);
}

void TFrm_CtsPagar::Btn_GrvDocClick()
{
    Dataset *d = Titulo()->Qry_Geral2();
    if (!d->isEditing())
        return;
    if (Mmo_DescDoc->toPlainText() != d->fieldByName(QStringLiteral("DESCRICAO")).asString())
        d->setValue(QStringLiteral("DESCRICAO"), Mmo_DescDoc->toPlainText());
    d->post();
    fimEdicaoDoc();
    mostraDocumento();
}

void TFrm_CtsPagar::Btn_CancDocClick()
{
    fimEdicaoDoc();
    Titulo()->Qry_Geral2()->cancel();
    mostraDocumento();
}

void TFrm_CtsPagar::Btn_ApagDocClick()
{
    if (isReadOnlyMode() || Verifica())
        return;
    Dataset *d = Titulo()->Qry_Geral2();
    if (!d->isActive() || d->recNo() < 0) {
        Dialogs::warning(Atencao, QStringLiteral("Não há Documento selecionado para apagar !!!"));
        return;
    }
    if (Voz())
        Voz()->PararFala();
    if (QPushButton *inc = button(QStringLiteral("Btn_IncDoc")); inc && inc->isEnabled())
        inc->setFocus();
    if (!Dialogs::confirm(Atencao, QStringLiteral("Deseja realmente apagar o Documento selecionado ???")))
        return;
    d->remove(); // a copy in the document folder stays on disk
    mostraDocumento();
}

void TFrm_CtsPagar::abrirArquivo(const QString &arquivo)
{
    if (DocsTitulo::ehPdf(arquivo)) {
        abrirPdf()(arquivo);
        return;
    }
    if (DocsTitulo::podeAbrir(arquivo)) {
        ShellOpen::open(arquivo);
        return;
    }
    // Any other kind is never handed to the desktop, which might run it: it can only be saved.
    const QString destino = DialogLayer::instance().saveFileName(QStringLiteral("Salvar Documento"),
                                                               QFileInfo(arquivo).fileName(), QString());
    if (destino.isEmpty())
        return;
    QFile::remove(destino);
    if (!QFile::copy(arquivo, destino))
        throw Error(QStringLiteral("Não foi possível salvar o documento em \"%1\".").arg(destino));
    Dialogs::information(Atencao, QStringLiteral("Este tipo de arquivo não é aberto pelo sistema.") + CR
                                      + QStringLiteral("O Documento foi salvo em: ") + destino);
}

void TFrm_CtsPagar::Btn_VerDocsClick()
{
    if (Verifica())
        return;
    Dataset *d = Titulo()->Qry_Geral2();
    if (!d->isActive() || d->recNo() < 0) {
        Dialogs::warning(Atencao, QStringLiteral("Não há Documento selecionado para Abrir !!!"));
        return;
    }
    if (!takeFocus(button(QStringLiteral("Btn_VerDocs"))))
        return;
    if (Voz())
        Voz()->PararFala();
    const QString caminho = d->fieldByName(QStringLiteral("CAMINHO")).asString();
    const bool noBanco = d->fieldByName(QStringLiteral("NOBANCO")).asString() == QLatin1String("S");
    if (!caminho.isEmpty() && !noBanco && QFileInfo::exists(caminho)) {
        abrirArquivo(caminho);
        return;
    }
    const QByteArray bytes = d->fieldByName(QStringLiteral("DOCUMENTO")).asBytes();
    if (bytes.isEmpty()) {
        Dialogs::warning(Atencao, QStringLiteral("O Documento não foi encontrado: ") + caminho);
        return;
    }
    const QString temp = DocsTitulo::gravarTemporario(
        DocsTitulo::nomeGuardado(d->fieldByName(QStringLiteral("CDDOCS")).asString(), caminho), bytes);
    if (!ArqvosAbertos.contains(temp))
        ArqvosAbertos.append(temp);
    abrirArquivo(temp);
}

void TFrm_CtsPagar::ApagarArqvAberto()
{
    for (const QString &f : std::as_const(ArqvosAbertos))
        if (QFile::exists(f))
            QFile::remove(f);
    ArqvosAbertos.clear();
}
