/*
 * Holds the one income register that serves tithes, offerings, donations and fund-raising, each
 * configured by a DescricaoReceita. The constructor makes the kind's data object on the login
 * connection and runs FormCreate. FormCreate loads the bank choice and the table, hands the record
 * screen a spec built by descricaoTela, and then adds the origin status label, the bank bindings,
 * and the pivot and spreadsheet pages. After that, row changes refresh the editor hints and the
 * origin label, and imprimir previews the kind's report bound to the main query.
 */
#include "finance/Unt_Receita.h"
#include "core/Cls_Conexao.h"
#include "core/PaginaCubo.h"
#include "core/PaginaPlanilha.h"
#include "core/SharedLists.h"
#include "core/Unt_Exporta.h"
#include "core/Unt_Relatorios.h"
#include "finance/Dtm_Receita.h"
#include "finance/EscolhaBanco.h"
#include "platform/Error.h"
#include "platform/os/Clock.h"
#include "platform/ui/Callout.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Spreadsheet.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

const QString Atencao = QStringLiteral(" Atenção");

// The payment list with the first pictures of the screen's combo image list.
FixedList listaPagamento() { return SharedLists::comImagens(SharedLists::TpPagto, 0); }

} // namespace

// Order matters: textoOrigem stops at the first filled column, so a row with both CDMEMBRO and
// CDCULTO filled is labelled with the member.
const QList<TFrm_Receita::Origem> &TFrm_Receita::Origens()
{
    static const QList<Origem> origens = {
        {"CDMEMBRO", " ao Membro "},
        {"CDCULTO", " ao Culto "},
        {"CDCAMPANHA", " a Campanha "},
        {"CDENCCASAL", " ao Encontro de Casal "},
        {"CDENCJOVEM", " ao Encontro de Jovem "},
        {"CDENCEVANG", " ao Encontro de Evangelista "},
        {"CDVIGILIA", " a Vigilia "},
        {"CDRETIRO", " ao Retiro "},
        {"CDACAMP", " ao Acampamento "},
        {"CDEVANGELISMO", " ao Evangelismo "},
        {"CDVISITA", " a Visita "},
        {"CDEVENTO", " ao Evento "},
    };
    return origens;
}

// Img_Combos gets one mark per payment type before FormCreate runs, because the spec points at it.
// The factory's object is moved straight into FormCreate.
TFrm_Receita::TFrm_Receita(const DescricaoReceita &descricao, const QString &nome, FabricaReceita dados, QWidget *parent)
    : RecordScreen(parent), Descricao(descricao), Img_Combos(ImageList::marks(int(SharedLists::TpPagto.size())))
{
    setObjectName(nome);
    FormCreate(dados(login().Conexao));
}

TFrm_Receita::~TFrm_Receita() = default;

// Reads the editor's bank and account rows from m_bancos, so FormCreate must create the bank
// chooser before calling this.
RecordScreenSpec TFrm_Receita::descricaoTela()
{
    const DescricaoReceita &d = Descricao;
    RecordScreenSpec s;
    s.caption = d.plural;
    s.table = d.tabela;
    s.key = d.chave;
    s.noun = d.nome;
    s.gridName = d.grade;
    s.navigatorName = d.navegador;
    s.firstTabName = d.abaPrincipal;
    s.main = m_receita->Qry_Geral();
    s.msgNoRowToChange = d.msgSemAlterar;
    s.msgNoRowToDelete = d.msgSemApagar;
    s.msgDeleteQuestion = d.msgApagar;
    s.msgRecordCheck = d.msgVerifica;
    // Runs when a record is checked. It returns the kind's value message for a null, zero or
    // negative amount and an empty text otherwise: 0.00 and −5 are refused, 0.01 passes.
    s.validate = [this] {
        Dataset *ds = m_receita->Qry_Geral();
        const Field valor = ds->fieldByName(Descricao.valor);
        // An empty value counts as zero; only an amount above zero is kept.
        if (valor.isNull() || valor.asDecimal() <= Decimal())
            return Descricao.msgValor;
        return QString();
    };
    // Points at the screen's own member, which lives as long as the screen.
    s.images = &Img_Combos;

    // Monta_ plus the noun: the list's columns and the editor's rows.
    s.columns = {{QStringLiteral("Código"), d.chave, ValueType::String, 80, ColumnEditor::Text},
                 {d.captionIdent, d.identificacao, ValueType::String, 420, ColumnEditor::Text},
                 {QStringLiteral("Data de Entrada"), QStringLiteral("DT_ENTRADA"), ValueType::DateTime, 120},
                 {QStringLiteral("Data de Depósito"), QStringLiteral("DT_DEPOSITO"), ValueType::DateTime, 120},
                 {QStringLiteral("Data do Caixa"), QStringLiteral("DT_CAIXA"), ValueType::DateTime, 120},
                 {d.captionValor, d.valor, ValueType::Currency, 130, ColumnEditor::Currency},
                 {QStringLiteral("Tipo de Pagamento"), QStringLiteral("TP_PGTO"), ValueType::String, 140, ColumnEditor::ImageCombo,
                  listaPagamento()}};

    // The key is shown but cannot be edited.
    EditorRow codigo(QStringLiteral("Código"), d.chave);
    codigo.readOnly = true;
    EditorRow ident(QStringLiteral("Identificação"), d.identificacao);
    EditorRow valor(d.captionValor, d.valor, EditorKind::Currency);
    valor.alignment = Qt::AlignLeft;
    EditorRow pessoas(d.captionPessoas, d.pessoas, EditorKind::Memo);
    EditorRow cheque(QStringLiteral("Nº do Cheque"), QStringLiteral("NUMCHEQUE"));
    EditorRow observacao(d.captionObservacao, d.observacao, EditorKind::Memo);
    EditorRow outras(QStringLiteral("Outras Observações"), QStringLiteral("OBS_GERAL"), EditorKind::Memo);
    RecordEditorPage pagina;
    pagina.caption = d.captionCategoria;
    pagina.headerWidth = 160;
    // Editor order: category header, key, identification, the three dates, value, people, payment
    // type, then the bank and account rows from the chooser, cheque and the two notes.
    pagina.items = {EditorItem::category(d.categoria, d.captionCategoria),
                    codigo,
                    ident,
                    EditorRow(QStringLiteral("Data de Entrada"), QStringLiteral("DT_ENTRADA"), EditorKind::Date),
                    EditorRow(QStringLiteral("Data de Depósito"), QStringLiteral("DT_DEPOSITO"), EditorKind::Date),
                    EditorRow(QStringLiteral("Data do Caixa"), QStringLiteral("DT_CAIXA"), EditorKind::Date),
                    valor,
                    pessoas,
                    EditorRow(QStringLiteral("Tipo de Pagamento"), QStringLiteral("TP_PGTO"), EditorKind::ImageCombo, listaPagamento()),
                    m_bancos->linhaBanco(),
                    m_bancos->linhaConta(),
                    cheque,
                    observacao,
                    outras};
    s.editorPages = {pagina};
    // Edit rows are named "Edr_" plus the field, the same naming onRowChanged uses for its hints.
    s.firstEditRow = QStringLiteral("Edr_") + d.identificacao;

    // Each value is a function, so today's date and the login's church are read when the value is
    // asked for, not when the spec is built.
    s.fixedValues = {{QStringLiteral("TP_PGTO"), [] { return QVariant(SharedLists::TpPagto.first()); }},
                     {QStringLiteral("DT_ENTRADA"), [] { return QVariant(Clock::today()); }},
                     {QStringLiteral("CDIGREJA"), [] { return QVariant(RecordScreen::login().CDIGREJA); }}};
    s.keyFilter = KeyFilter::Variant::A;
    // Fields and captions pair up by position and must keep the same length and order.
    s.readAloudFields = {d.identificacao, QStringLiteral("DT_ENTRADA"), QStringLiteral("TP_PGTO"), d.valor};
    s.readAloudCaptions = {d.falaIdent, QStringLiteral("Data de Entrada"), QStringLiteral("Tipo de Pagamento"), d.falaValor};
    s.exportTitle = d.exportaGrade;
    s.exportBaseName = d.baseGrade;
    s.exportLinkCaption = d.linkGrade;
    s.print = [this](RecordScreen &) { imprimir(); };
    return s;
}

void TFrm_Receita::FormCreate(std::unique_ptr<TReceita> receita)
{
    // A raw pointer kept before ownership of the data object passes to the record screen at
    // RecordScreen::FormCreate.
    m_receita = receita.get();
    // Uses the church connection of the data object's TConexao when there is one, else the main
    // query's own connection.
    Connection *igreja = m_receita->conexao() ? m_receita->conexao()->Conexao : m_receita->Qry_Geral()->connection();
    m_bancos = new TEscolhaBanco(igreja, this);
    m_bancos->CarregaBancos();
    // A table that fails to load throws out of the constructor, so no screen is made.
    if (!m_receita->Carrega())
        throw Error(QStringLiteral("Não foi possível abrir a tabela ") + Descricao.tabela);

    // Builds the spec now, after m_bancos exists and the table is loaded.
    RecordScreen::FormCreate(std::move(receita), descricaoTela());

    // The origin label sits at the right of the edit panel's status strip.
    m_origem = addStatusLabel(Descricao.rotuloOrigem);

    // Needs the editor and the main dataset that the base FormCreate has just set up.
    m_bancos->ligar(editor(0), mainDataset());

    DataPageSpec cubo;
    cubo.name = QStringLiteral("Tab_PvtDtVlr");
    cubo.caption = QStringLiteral("Cubo");
    cubo.control = Descricao.pivot;
    // Supplies the pivot page's fields through camposCubo.
    cubo.fields = [this](PivotGrid &pvg) { camposCubo(&pvg); };
    cubo.exportTitle = Descricao.exportaCubo;
    cubo.exportBaseName = Descricao.baseCubo;
    cubo.exportLinkCaption = Descricao.linkCubo;
    cubo.link.pdfTitle = QStringLiteral("Relatório");
    cubo.link.orientation = Descricao.paginaCubo;
    // The page returns its control and its tab index; both are kept for abaCubo and Cubo.
    const DataPage pivot = addDataPage(cubo);
    m_cubo = pivot.pivot;
    m_abaCubo = pivot.index;

    DataPageSpec planilha;
    planilha.kind = DataPageSpec::Kind::Sheet;
    planilha.name = QStringLiteral("Tab_Planilhas");
    planilha.caption = QStringLiteral("Planilha");
    planilha.control = Descricao.planilha;
    // With no spreadsheet tab name given, the kind's plural is used.
    planilha.sheetCaption = Descricao.abaPlanilha.isEmpty() ? Descricao.plural : Descricao.abaPlanilha;
    planilha.sheetFile = Descricao.arquivoPlanilha;
    planilha.exportTitle = Descricao.exportaPlanilha;
    planilha.exportBaseName = Descricao.basePlanilha;
    planilha.exportLinkCaption = Descricao.linkPlanilha;
    planilha.link.pdfTitle = QStringLiteral("Relatório");
    planilha.link.orientation = Descricao.paginaPlanilha;
    const DataPage sheet = addDataPage(planilha);
    m_planilha = sheet.sheet;
    m_abaPlanilha = sheet.index;

    // Leaves the origin label empty until the first row change fills it.
    clearRowLabels();
}

// Each date appears twice: once in the filter area (suffix PVT_DV) and once as a row field
// (RPVT_DV) with filtering off. The value is the only data-area field (DPVT_DV), so it is the one
// summed.
void TFrm_Receita::camposCubo(PivotGrid *pvg)
{
    const DescricaoReceita &d = Descricao;
    const auto campo = &TPaginaCubo::campo;
    pvg->addField(campo(QStringLiteral("Data de Entrada"), QStringLiteral("DT_ENTRADAPVT_DV"), QStringLiteral("DT_ENTRADA"), ValueType::Date, PivotArea::Filter, 120));
    pvg->addField(campo(QStringLiteral("Data de Depósito"), QStringLiteral("DT_DEPOSITOPVT_DV"), QStringLiteral("DT_DEPOSITO"), ValueType::Date, PivotArea::Filter, 120));
    pvg->addField(campo(QStringLiteral("Data do Caixa"), QStringLiteral("DT_CAIXAPVT_DV"), QStringLiteral("DT_CAIXA"), ValueType::Date, PivotArea::Filter, 120));
    pvg->addField(campo(QStringLiteral("Código"), d.chave + QStringLiteral("PVT_DV"), d.chave, ValueType::String, PivotArea::Row, 90));
    PivotField ident = campo(d.captionIdent, d.identificacao + QStringLiteral("PVT_DV"), d.identificacao, ValueType::String, PivotArea::Row, 160);
    // The identification rows keep their source order instead of being sorted.
    ident.sorting = false;
    pvg->addField(ident);
    for (const auto &[caption, name, field] : {std::tuple{"Dt. Entrada", "DT_ENTRADARPVT_DV", "DT_ENTRADA"},
                                               std::tuple{"Dt. Depósito", "DT_DEPOSITORPVT_DV", "DT_DEPOSITO"},
                                               std::tuple{"Dt. Caixa", "DT_CAIXARPVT_DV", "DT_CAIXA"}}) {
        PivotField f = campo(QString::fromUtf8(caption), QString::fromLatin1(name), QString::fromLatin1(field), ValueType::Date, PivotArea::Row, 90);
        // Filtering on dates is left to the filter-area copies above.
        f.filtering = false;
        pvg->addField(f);
    }
    PivotField pagamento = TPaginaCubo::campoPagamento(QStringLiteral("Pagamento"), QStringLiteral("TP_PGTORPVT_DV"), listaPagamento());
    pvg->addField(pagamento);
    pvg->addField(campo(QStringLiteral("Valor"), d.valor + QStringLiteral("DPVT_DV"), d.valor, ValueType::Currency, PivotArea::Data, 110));
}

// ---- record-dependent labels --------------------------------------------------------------------------------

QString TFrm_Receita::textoOrigem() const
{
    Dataset *ds = mainDataset();
    // With no open query or no current row, the label text is empty.
    if (!ds || !ds->isActive() || ds->recNo() < 0)
        return {};
    for (const Origem &o : Origens()) {
        const QString coluna = QString::fromLatin1(o.coluna);
        // Link columns that this kind's table lacks are skipped, so each kind uses only the ones
        // it has.
        if (!ds->hasField(coluna))
            continue;
        const QString codigo = ds->fieldByName(coluna).asString();
        // A code of blanks counts as empty. A filled CDCULTO of 12 gives prefix + " ao Culto " +
        // "12".
        if (!codigo.trimmed().isEmpty())
            return Descricao.prefixoOrigem + QString::fromLatin1(o.texto) + codigo;
    }
    return {};
}

void TFrm_Receita::onRowChanged()
{
    Dataset *ds = mainDataset();
    RecordEditor *ed = editor(0);
    if (ed && ds) {
        // Without a current row, every hint is cleared.
        const bool row = ds->isActive() && ds->recNo() >= 0;
        // The notes, identification and people fields show their full text as a hint on their
        // editor rows.
        for (const QString &field : {QStringLiteral("OBS_GERAL"), Descricao.observacao, Descricao.identificacao, Descricao.pessoas})
            ed->setRowHint(QStringLiteral("Edr_") + field, row && ds->hasField(field) ? ds->fieldByName(field).asString() : QString());
    }
    // The label is null until FormCreate adds it.
    if (m_origem)
        m_origem->setText(textoOrigem());
}

void TFrm_Receita::clearRowLabels()
{
    if (m_origem)
        m_origem->clear();
}

void TFrm_Receita::onClose()
{
    // Closing the screen also closes the bank chooser.
    if (m_bancos)
        m_bancos->fechar();
}

// ---- print --------------------------------------------------------------------------------------------------

void TFrm_Receita::imprimir()
{
    // The preview and the report module live only for this call; the module is bound to the main
    // dataset, so the report reads the screen's rows.
    TFrm_Relatorios preview(login(), this);
    TDtm_Receita modulo(Descricao);
    modulo.setMaster(mainDataset());
    preview.ShowReport(modulo.RelSint);
}
