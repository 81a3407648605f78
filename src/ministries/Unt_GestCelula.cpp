/*
 * Builds the cell group register on the RecordScreen framework. The constructor loads the
 * TGestCelula datasets and fills a RecordScreenSpec with the grid columns, the editor page,
 * defaults, reading aloud, export, printing and the delete cascade, then hands both to FormCreate.
 * montaAtividades adds the inner "Atividades" tabs: a SubRecordEditor over Qry_Geral1 and a
 * PhotoTab over Qry_Foto, whose rows belong to the activity currently selected. The activity list
 * is loaded only when its tab opens, for the cell group current at that moment (m_celulaAberta),
 * and is closed again when a cell group is deleted. Every print path first checks through
 * semCelula that a cell group is current.
 */
#include "ministries/Unt_GestCelula.h"
#include "core/Funcoes.h"
#include "core/PhotoTab.h"
#include "core/SharedLists.h"
#include "core/SubRecordEditor.h"
#include "ministries/Cls_GestCelula.h"
#include "ministries/Dtm_GestCelula.h"
#include "ministries/RelatorioSintetico.h"
#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorReport.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace ListasGestCelula {
// Choices offered by the "Publico alvo" and "Status" combo rows of the cell group page.
const FixedList PublicoAlvo{{"Todos", "Adultos", "Jovens", "Adolescentes", "Pré Adolescentes", "Crianças"}, {}};
const FixedList StsCelula{{"Ativa", "Encerrada", "Interrompida", "Pausada"}, {}};
// Yes/no choices shared with SharedLists, used by the sn() rows of the activity page.
const FixedList LogicoSN{SharedLists::LogicoSN, {}};
} // namespace ListasGestCelula

namespace {
namespace L = ListasGestCelula;

const QString SemCelula = QStringLiteral("Não há Célula cadastrada para esta operação !!!");

// Builds an editor row; with no kind given it is a plain text row with no fixed list.
EditorRow linha(const QString &caption, const QString &field, EditorKind kind = EditorKind::Text, FixedList list = {})
{
    return EditorRow(caption, field, kind, std::move(list));
}
EditorRow memo(const QString &caption, const QString &field) { return linha(caption, field, EditorKind::Memo); }
// A yes/no combo row over the LogicoSN choices.
EditorRow sn(const QString &caption, const QString &field) { return linha(caption, field, EditorKind::Combo, L::LogicoSN); }
// Grid column helper; the field name is turned into a QLatin1String, and the column editor
// defaults to Text.
ListColumn coluna(const QString &caption, const char *field, ValueType type, int width, ColumnEditor editor = ColumnEditor::Text)
{
    return ListColumn(caption, QLatin1String(field), type, width, editor);
}

} // namespace

TFrm_GestCelula::TFrm_GestCelula(QWidget *parent) : RecordScreen(parent)
{
    setObjectName(QStringLiteral("Frm_GestCelula"));
    // g keeps a plain pointer for reaching the datasets while the spec is filled; ownership of the
    // object passes to FormCreate below.
    auto gestao = std::make_unique<TGestCelula>(login().Conexao);
    gestao->CarregaGestao();
    gestao->CarregaAtividades();
    gestao->CarregaFotos();
    TGestCelula *g = gestao.get();

    RecordScreenSpec s;
    s.caption = QStringLiteral("Gestão de Células");
    s.table = QStringLiteral("GESTAOCELULA");
    s.key = QStringLiteral("CDGESTCELULA");
    s.noun = QStringLiteral("Célula");
    s.gridName = QStringLiteral("GESTAO");
    s.navigatorName = QStringLiteral("Celula");
    s.firstTabName = QStringLiteral("Tab_Celulas");
    s.firstTabCaption = QStringLiteral("Células");
    s.editPagesName = QStringLiteral("Pgc_EdicaoGestao");
    s.main = g->Qry_Geral();
    // The activities and photos datasets are declared editable alongside the main dataset.
    s.editableDatasets = {g->Qry_Geral1(), g->Qry_Foto()};
    s.msgNoRowToChange = QStringLiteral("Não há Célula selecionada para alteração !!!");
    s.msgNoRowToDelete = QStringLiteral("Não há Célula selecionada para apagar !!!");
    s.msgDeleteQuestion = QStringLiteral("Deseja realmente apagar a Célula selecionada ???");
    // The same message that semCelula shows when no cell group is current.
    s.msgRecordCheck = SemCelula;
    // The numeric and date columns use ColumnEditor::Default; the text columns use the Text
    // editor.
    s.columns = {coluna(QStringLiteral("Código"), "CDGESTCELULA", ValueType::String, 70),
                 coluna(QStringLiteral("Identificação"), "IDENTGESTAO", ValueType::String, 260),
                 coluna(QStringLiteral("Responsável"), "RESPONSAVEL", ValueType::String, 210),
                 coluna(QStringLiteral("Sub Responsável"), "SUBRESPONSAVEL", ValueType::String, 210),
                 coluna(QStringLiteral("Publico Alvo"), "PUBLALVO", ValueType::String, 100),
                 coluna(QStringLiteral("Status"), "STATUS", ValueType::String, 110),
                 coluna(QStringLiteral("Nº de Membros"), "QTDMEMBRO", ValueType::Integer, 100, ColumnEditor::Default),
                 coluna(QStringLiteral("Data de Criação"), "DATACRIACAO", ValueType::Date, 110, ColumnEditor::Default),
                 coluna(QStringLiteral("Última Atividade"), "DATAULTATVI", ValueType::Date, 120, ColumnEditor::Default)};

    EditorRow codigo = linha(QStringLiteral("Código"), QStringLiteral("CDGESTCELULA"));
    // The key is shown on the page but cannot be typed into.
    codigo.readOnly = true;
    RecordEditorPage celula;
    celula.caption = QStringLiteral("Célula");
    celula.name = QStringLiteral("VGR_GESTAO");
    celula.headerWidth = 180;
    celula.items = {EditorItem::category(QStringLiteral("Ctr_Celula"), QStringLiteral("Célula")),
                    codigo,
                    linha(QStringLiteral("Identificação"), QStringLiteral("IDENTGESTAO")),
                    linha(QStringLiteral("Responsável"), QStringLiteral("RESPONSAVEL")),
                    linha(QStringLiteral("Sub Responsável"), QStringLiteral("SUBRESPONSAVEL")),
                    memo(QStringLiteral("Coordenadores"), QStringLiteral("COORDENADORES")),
                    memo(QStringLiteral("Missão"), QStringLiteral("MISSAO")),
                    memo(QStringLiteral("Slogan"), QStringLiteral("SLOGAN")),
                    linha(QStringLiteral("Publico alvo"), QStringLiteral("PUBLALVO"), EditorKind::Combo, L::PublicoAlvo),
                    linha(QStringLiteral("Status"), QStringLiteral("STATUS"), EditorKind::Combo, L::StsCelula),
                    memo(QStringLiteral("Principais atividades"), QStringLiteral("ATIVPRINC")),
                    memo(QStringLiteral("Atividades Secundarias"), QStringLiteral("ATIVSECUN")),
                    linha(QStringLiteral("Qtd. atividades semanais"), QStringLiteral("QTDATVSEM"), EditorKind::Integer),
                    linha(QStringLiteral("Quantidade de Membros"), QStringLiteral("QTDMEMBRO"), EditorKind::Integer),
                    linha(QStringLiteral("Data de Criação"), QStringLiteral("DATACRIACAO"), EditorKind::Date),
                    linha(QStringLiteral("Data de Encerramento"), QStringLiteral("DATAENCERRA"), EditorKind::Date),
                    memo(QStringLiteral("Observações"), QStringLiteral("OBSERVACOES"))};
    s.editorPages = {celula};
    // Names the identification row as the first row of the editor page.
    s.firstEditRow = QStringLiteral("Edr_IDENTGESTAO");

    // The :CDUSUARIO parameter selects the parameter row of the logged-in user.
    s.defaultsSql = QStringLiteral("SELECT P.VOZUSAR, P.PHATFOTVID FROM CADPARAMETRO P WHERE P.CDUSUARIO = :CDUSUARIO");
    s.applyRate = false;
    // The church code is read once here and captured by value, so every new row gets the code that
    // was current when the screen opened.
    const QString igreja = login().CDIGREJA;
    // New cell groups start with today's date as creation date, status "Ativa" and the login's
    // church code.
    s.fixedValues = {{QStringLiteral("DATACRIACAO"), [] { return QVariant(Clock::today()); }},
                     {QStringLiteral("STATUS"), [] { return QVariant(QStringLiteral("Ativa")); }},
                     {QStringLiteral("CDIGREJA"), [igreja] { return QVariant(igreja); }}};
    s.keyFilter = KeyFilter::Variant::A;
    // Uses the same "Ativ" suffix that the activities' SubRecordSpec is given below.
    s.keptInReadOnly = SubRecordSpec::keptInReadOnly(QStringLiteral("Ativ"));
    // Paired by position with readAloudCaptions: five fields and five captions.
    s.readAloudFields = {QStringLiteral("IDENTGESTAO"), QStringLiteral("RESPONSAVEL"), QStringLiteral("SUBRESPONSAVEL"),
                         QStringLiteral("STATUS"), QStringLiteral("QTDMEMBRO")};
    s.readAloudCaptions = {QStringLiteral("Célula"), QStringLiteral("Responsável"), QStringLiteral("Sub Responsável"),
                           QStringLiteral("Status"), QStringLiteral("Quantidade de membros")};
    s.exportTitle = QStringLiteral("Exportar Grade de Células");
    s.exportBaseName = QStringLiteral("GradeCelula");
    s.exportLinkCaption = QStringLiteral("Grade de Células");
    // The lambda dereferences Pmn_Imprimir only when printing is asked for, by which time the menu
    // below has been created.
    s.print = [this](RecordScreen &) { Pmn_Imprimir->popup(QCursor::pos()); };
    // The activities' photo rows go in one statement over the cell group's activities (none when it has no
    // activity), then the activities; the picture files stay in Fotos.
    s.cascade = {{{}, {}, [](Connection &c, const QString &codigo) {
                      const QVariantMap p{{QStringLiteral("CODIGO"), codigo}};
                      // The photo rows must be removed before the ATIVICELULA entry runs, because
                      // the subquery finds them through those activity rows; after the activities
                      // are gone it would match nothing.
                      if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM ATIVICELULA WHERE CDGESTCELULA = :CODIGO"), p).toLongLong() > 0)
                          c.execute(QStringLiteral("DELETE FROM FOTOSATVCEL WHERE CDATIVICEL IN "
                                                   "(SELECT A.CDATIVICEL FROM ATIVICELULA A WHERE A.CDGESTCELULA = :CODIGO)"),
                                    p);
                  }},
                 {QStringLiteral("ATIVICELULA"), QStringLiteral("CDGESTCELULA"), {}}};

    // montaAtividades below reaches the datasets through GestCelula(), which casts dataObject(),
    // so it has to run after FormCreate.
    FormCreate(std::move(gestao), std::move(s));

    Pmn_Imprimir = new QMenu(this);
    Pmn_Imprimir->setObjectName(QStringLiteral("Pmn_Imprimir"));
    Pmni_Celulas = Pmn_Imprimir->addAction(QStringLiteral("Somente Células"));
    Pmni_Celulas->setObjectName(QStringLiteral("Pmni_Celulas"));
    Pmni_Atividades = Pmn_Imprimir->addAction(QStringLiteral("Células + Atividades"));
    Pmni_Atividades->setObjectName(QStringLiteral("Pmni_Atividades"));
    connect(Pmni_Celulas, &QAction::triggered, this, [this] { ErrorReport::guarded([this] { Pmni_CelulasClick(); }); });
    connect(Pmni_Atividades, &QAction::triggered, this, [this] { ErrorReport::guarded([this] { Pmni_AtividadesClick(); }); });

    montaAtividades();
    // After a cell group is deleted its activities and photos stay closed until their tabs are opened again.
    connect(mainDataset(), &Dataset::rowRemoved, this, [this] {
        // Closing both datasets keeps the deleted group's activities and photos from staying on
        // screen; abrirAtividades reopens the list.
        GestCelula()->Qry_Geral1()->close();
        GestCelula()->Qry_Foto()->close();
    });
}

TFrm_GestCelula::~TFrm_GestCelula() = default;

// The cast holds because dataObject() is the TGestCelula passed to FormCreate in the constructor.
TGestCelula *TFrm_GestCelula::GestCelula() const { return static_cast<TGestCelula *>(dataObject()); }

// Returns true after warning when no cell group is current, and callers stop on true; false means
// a key is present.
bool TFrm_GestCelula::semCelula()
{
    if (currentKey().isEmpty()) {
        Dialogs::warning(QStringLiteral(" Atenção"), SemCelula);
        return true;
    }
    return false;
}

// Empty until montaAtividades has created m_ativ, and empty while no activity row is current.
QString TFrm_GestCelula::atividadeAtual() const { return m_ativ ? m_ativ->currentKey() : QString(); }

void TFrm_GestCelula::montaAtividades()
{
    TGestCelula *g = GestCelula();
    // The lambda makes every opening of the Atividades tab reload the list through
    // abrirAtividades.
    Pgc_Atividades = beginInnerPages(QStringLiteral("Tab_Atividades"), QStringLiteral("Atividades"), QStringLiteral("Pgc_Atividades"),
                                     [this] { abrirAtividades(); });

    SubRecordSpec p;
    p.suffix = QStringLiteral("Ativ");
    p.tabName = QStringLiteral("Tab_Atividade");
    p.tabCaption = QStringLiteral("Atividade");
    p.gridName = QStringLiteral("ATIVIDADE");
    p.navigatorName = QStringLiteral("Nvg_Atividade");
    p.statusName = QStringLiteral("LBL_STSAtiv");
    p.dataset = g->Qry_Geral1();
    p.table = QStringLiteral("ATIVICELULA");
    p.key = QStringLiteral("CDATIVICEL");
    p.link = QStringLiteral("CDGESTCELULA");
    p.nounOpen = QStringLiteral("Atividade");
    p.msgNoRowToChange = QStringLiteral("Não há Atividade selecionada para alteração !!!");
    p.msgNoRowToDelete = QStringLiteral("Não há Atividade selecionada para apagar !!!");
    p.msgDeleteQuestion = QStringLiteral("Deseja realmente apagar essa Atividade selecionada ???");
    // Changing or deleting an activity is refused, with the same warning, when no cell group is
    // current.
    p.recordCheck = [this] { return semCelula(); };
    p.checkBeforeChange = true;
    p.checkBeforeDelete = true;
    p.readAloudNeedsRow = true;
    // The list shows the activities of the cell group whose tab was opened, not of the row now current.
    p.onShow = [] {};
    // New activities take their CDGESTCELULA from the cell group whose tab was opened, matching
    // the list being shown.
    p.parentKey = [this] { return m_celulaAberta; };
    p.firstRow = QStringLiteral("Edr_IDENTATIVI");
    // A newly added activity dates the cell group's last activity, in the same unit of work.
    p.saveWithRow = [this](bool inserida) {
        // Only an insert dates the cell group; editing an existing activity leaves DATAULTATVI
        // unchanged.
        if (!inserida)
            return;
        Dataset *celula = mainDataset();
        celula->edit();
        celula->setValue(QStringLiteral("DATAULTATVI"), Clock::today());
        celula->post();
    };
    p.savedWithRow = {g->Qry_Geral()};
    // Deleting one activity first removes its photo rows by CDATIVICEL.
    p.cascade = [](Connection &c, const QString &atividade) {
        c.execute(QStringLiteral("DELETE FROM FOTOSATVCEL WHERE CDATIVICEL = :CDATIVICEL"), {{QStringLiteral("CDATIVICEL"), atividade}});
    };
    p.readAloudFields = {QStringLiteral("IDENTATIVI"), QStringLiteral("TIPOATIVI"), QStringLiteral("LOCALATIVI"), QStringLiteral("DATA"),
                         QStringLiteral("TOTALPARTC")};
    p.readAloudCaptions = {QStringLiteral("Atividade"), QStringLiteral("Tipo da Atividade"), QStringLiteral("Local da Atividade"),
                           QStringLiteral("Data"), QStringLiteral("Quantidade de Participantes")};
    p.columns = {coluna(QStringLiteral("Identificação"), "IDENTATIVI", ValueType::String, 160),
                 coluna(QStringLiteral("Tipo da atividade"), "TIPOATIVI", ValueType::String, 140),
                 coluna(QStringLiteral("Local da Atividade"), "LOCALATIVI", ValueType::String, 120),
                 coluna(QStringLiteral("Data da Atividade"), "DATA", ValueType::Date, 80, ColumnEditor::Default),
                 coluna(QStringLiteral("Tot. de Participantes"), "TOTALPARTC", ValueType::Integer, 80, ColumnEditor::Default)};
    EditorRow observacoes = memo(QStringLiteral("Observações"), QStringLiteral("OBSERVACOES"));
    // Given its own name, distinct from the cell group page's row on the same field OBSERVACOES.
    observacoes.name = QStringLiteral("Edr_ATVOBSERVACOES");
    RecordEditorPage ativ;
    ativ.caption = QStringLiteral("Atividade");
    ativ.name = QStringLiteral("VGR_ATIVIDADES");
    ativ.headerWidth = 160;
    ativ.items = {EditorItem::category(QStringLiteral("Ctr_Atividade"), QStringLiteral("Atividade")),
                  linha(QStringLiteral("Identificação"), QStringLiteral("IDENTATIVI")),
                  linha(QStringLiteral("Tipo da atividade"), QStringLiteral("TIPOATIVI")),
                  linha(QStringLiteral("Local da Atividade"), QStringLiteral("LOCALATIVI")),
                  sn(QStringLiteral("Responsável Presente"), QStringLiteral("RESPPRESEN")),
                  sn(QStringLiteral("Sub Responsável Presente"), QStringLiteral("SUBRESPPRE")),
                  sn(QStringLiteral("Coordenadores Presente"), QStringLiteral("COORDPRESE")),
                  memo(QStringLiteral("Objetivo"), QStringLiteral("OBJETIVO")),
                  sn(QStringLiteral("Objetivo Alcançado"), QStringLiteral("OBJALCANCA")),
                  linha(QStringLiteral("Tot. de membros Participantes"), QStringLiteral("QTDMEMBPARTC"), EditorKind::Integer),
                  linha(QStringLiteral("Quantidade de Participantes"), QStringLiteral("TOTALPARTC"), EditorKind::Integer),
                  linha(QStringLiteral("Data da Atividade"), QStringLiteral("DATA"), EditorKind::Date),
                  linha(QStringLiteral("Hora de início"), QStringLiteral("HORA_INICIO"), EditorKind::Time),
                  linha(QStringLiteral("Hora do fim"), QStringLiteral("HORA_FIM"), EditorKind::Time),
                  observacoes};
    p.pages = {ativ};
    // From here on atividadeAtual returns the activity editor's current key.
    m_ativ = new SubRecordEditor(this, p);
    // The activity print button is enabled while browsing and runs Btn_ImpAtivClick.
    m_ativ->addButton(QStringLiteral("Btn_ImpAtiv"), {}, QStringLiteral("Imprimir"), ButtonTag::EnabledBrowsing,
                      QStyle::SP_FileDialogContentsView, [this] { Btn_ImpAtivClick(); });

    PhotoTabSpec f;
    f.dataset = g->Qry_Foto();
    f.table = QStringLiteral("FOTOSATVCEL");
    f.key = QStringLiteral("CDFTATVCEL");
    f.owner = QStringLiteral("CDATIVICEL");
    f.prefix = QStringLiteral("FtAtivCelula");
    // Each photo row is attached to the activity current when it is added.
    f.ownerKey = [this] { return atividadeAtual(); };
    // A cell group is needed; without an activity the addition does nothing.
    f.recordCheck = [this] { return semCelula() || atividadeAtual().isEmpty(); };
    f.titleCancelled = PhotoTabSpec::TitleCancelled::PostUntitled;
    f.alwaysStore = true;
    f.keepRowWithoutFile = true;
    f.askOnceForFile = true;
    m_fotos = new PhotoTab(this, f);
    // Closes the group of inner tabs opened by beginInnerPages above.
    endInnerPages();
}

void TFrm_GestCelula::abrirAtividades()
{
    // The tab change has taken the current cell group's key into Codigo.
    showPage(m_ativ->tabIndex());
    Dataset *ds = GestCelula()->Qry_Geral1();
    // While an activity is being edited, the list is not reloaded and m_celulaAberta keeps its
    // earlier value. For example, with an activity of group 5 open for editing, moving to group 7
    // and reopening the tab still shows group 5 and captions it "(5)".
    if (!ds->isEditing()) {
        m_celulaAberta = Codigo();
        ds->close();
        // Activities come in key order, oldest first.
        ds->setSql(QStringLiteral("SELECT * FROM ATIVICELULA WHERE CDGESTCELULA = :CDGESTCELULA ORDER BY CDATIVICEL"));
        ds->setParam(QStringLiteral("CDGESTCELULA"), m_celulaAberta);
        ds->open();
    }
    // For cell group key 12 the caption reads "Atividades da Célula (12)".
    Pgc_Atividades->setTabText(0, QStringLiteral("Atividades da Célula (") + m_celulaAberta + QStringLiteral(")"));
}

void TFrm_GestCelula::Pmni_CelulasClick()
{
    if (semCelula())
        return;
    TDtm_GestCelula modulo;
    // The summary cell report runs over the main dataset of cell groups.
    RelatorioSintetico::mostrar(*this, modulo.Rel_GestaoSint, mainDataset());
}

void TFrm_GestCelula::Pmni_AtividadesClick()
{
    if (semCelula())
        return;
    // The detail holds every activity of every cell group, ordered by group then activity, so the
    // report can pair them with the main dataset's rows; it stays a member only while the report
    // is shown.
    m_todasAtividades = std::make_unique<Dataset>(mainDataset()->connection());
    m_todasAtividades->setSql(QStringLiteral("SELECT * FROM ATIVICELULA ORDER BY CDGESTCELULA, CDATIVICEL"));
    m_todasAtividades->open();
    TDtm_GestCelula modulo;
    RelatorioSintetico::mostrar(*this, modulo.Rel_GestaoAtivSint, mainDataset(), m_todasAtividades.get());
    // Released once the report returns; onClose also releases it if it is still held.
    m_todasAtividades.reset();
}

void TFrm_GestCelula::Btn_ImpAtivClick()
{
    // Activity printing needs edit mode off, a current cell group and a current activity; in
    // read-only mode the button does nothing.
    if (isReadOnlyMode() || semCelula() || atividadeAtual().isEmpty())
        return;
    TDtm_GestCelula modulo;
    RelatorioSintetico::mostrar(*this, modulo.Rel_AtivSint, m_ativ->dataset());
}

// Releases the all-activities dataset if one is still held when the screen closes.
void TFrm_GestCelula::onClose() { m_todasAtividades.reset(); }
