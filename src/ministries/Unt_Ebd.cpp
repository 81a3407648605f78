/*
 * Lesson register for the Bible school. The constructor loads the TEbd queries, describes the
 * lesson table ESCOLABD (grid columns, one editor page, defaults, cascade deletes), and hands both
 * to FormCreate. It then adds a sub-record tab for teachers and classes (EBDPROFSALA), a photo tab
 * (FOTOSEBD), and a master-detail tree that can replace the lesson grid to show each lesson with
 * its classes. The tree's detail query, Qry_Geral2, is reloaded only when m_detalhesDesatualizados
 * is set. Removing a lesson, a class query returning to Browse, or removing a class sets that
 * flag. Printing chooses its report by whether the tree is visible.
 */
#include "ministries/Unt_Ebd.h"
#include "core/Funcoes.h"
#include "core/PhotoTab.h"
#include "core/SharedLists.h"
#include "core/SubRecordEditor.h"
#include "ministries/Cls_Ebd.h"
#include "ministries/Dtm_Ebd.h"
#include "ministries/RelatorioSintetico.h"
#include "platform/os/Clock.h"
#include "platform/ui/Callout.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/MasterDetailTree.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ListasEbd {
const FixedList NivDificuldades{{"Básico", "Médio", "Intermediário", "Alto", "Altissimo"}, {}};
const FixedList TpSalas{{"Adultos", "Jovens", "Juvenis", "Juniores", "Adolescentes", "Pré Adolescentes", "Primário",
                         "Jardim de infância", "Berçario Maternal"},
                        {}};
// Pairs the shared yes/no captions with the values 0 and 1. These lists are used by the ImageCombo
// editors and grid columns, which draw from the two marks in Img_Combos.
const FixedList LogicoSN{SharedLists::LogicoSN, {0, 1}};
} // namespace ListasEbd

namespace {
namespace L = ListasEbd;

// Shorthand for an editor row that defaults to a plain text editor with no list; sn and memo only
// fix the kind.
EditorRow linha(const QString &caption, const QString &field, EditorKind kind = EditorKind::Text, FixedList list = {})
{
    return EditorRow(caption, field, kind, std::move(list));
}
EditorRow sn(const QString &caption, const QString &field) { return linha(caption, field, EditorKind::ImageCombo, L::LogicoSN); }
EditorRow memo(const QString &caption, const QString &field) { return linha(caption, field, EditorKind::Memo); }
// The lambda returns the captured text on every call, so each new row gets the same default.
FixedValue fixo(const char *column, const QString &value)
{
    return {QLatin1String(column), [value] { return QVariant(value); }};
}
ListColumn coluna(const QString &caption, const char *field, ValueType type, int width, ColumnEditor editor = ColumnEditor::Text,
                  FixedList list = {})
{
    return ListColumn(caption, QLatin1String(field), type, width, editor, std::move(list));
}

// Used both for the main grid (s.columns) and as the master columns of GRL_SALAS, so the grid and
// the tree show the same lesson columns.
QList<ListColumn> colunasAula()
{
    return {coluna(QStringLiteral("Código"), "CDEBD", ValueType::String, 60),
            coluna(QStringLiteral("Identificação"), "IDENTAULA", ValueType::String, 220),
            coluna(QStringLiteral("Tema da aula"), "TEMAAULA", ValueType::String, 220),
            coluna(QStringLiteral("Data"), "DATA", ValueType::Date, 80, ColumnEditor::Default),
            coluna(QStringLiteral("Trimestre"), "TRIMESTRE", ValueType::String, 100),
            coluna(QStringLiteral("Ano"), "TRIANO", ValueType::String, 50),
            coluna(QStringLiteral("Tema já estudado antes"), "TEMAESTUDA", ValueType::String, 160, ColumnEditor::ImageCombo, L::LogicoSN),
            coluna(QStringLiteral("Livro Capítulo"), "LIVROCAP", ValueType::String, 140),
            coluna(QStringLiteral("Dificuldade do Tema"), "DIFICTEMA", ValueType::String, 140),
            coluna(QStringLiteral("Dificuldade Aprendizado"), "DIFICAPREND", ValueType::String, 160)};
}

} // namespace

TFrm_Ebd::TFrm_Ebd(QWidget *parent) : RecordScreen(parent), Img_Combos(ImageList::marks(2))
{
    setObjectName(QStringLiteral("Frm_Ebd"));
    // All four queries are loaded before the spec takes pointers to them.
    auto ebd = std::make_unique<TEbd>(login().Conexao);
    ebd->CarregaAula();
    ebd->CarregaSalas();
    ebd->CarregaDetalhes();
    ebd->CarregaFotos();
    // The raw pointer stays usable after FormCreate takes the unique_ptr, because moving a
    // unique_ptr transfers ownership without moving the object.
    TEbd *e = ebd.get();

    RecordScreenSpec s;
    s.caption = QStringLiteral("Escola Bíblica");
    s.table = QStringLiteral("ESCOLABD");
    s.key = QStringLiteral("CDEBD");
    s.noun = QStringLiteral("Aula");
    s.gridName = QStringLiteral("AULAS");
    s.navigatorName = QStringLiteral("Aulas");
    s.firstTabName = QStringLiteral("Tab_Aulas");
    s.firstTabCaption = QStringLiteral("Aulas");
    s.editPagesName = QStringLiteral("Pgc_EdicaoAula");
    s.main = e->Qry_Geral();
    // The class and photo queries are edited alongside the main lesson query.
    s.editableDatasets = {e->Qry_Geral1(), e->Qry_Foto()};
    s.msgNoRowToChange = QStringLiteral("Não há Aula selecionado para alteração !!!");
    s.msgNoRowToDelete = QStringLiteral("Não há Aula selecionada para apagar !!!");
    s.msgDeleteQuestion = QStringLiteral("Deseja realmente apagar a Aula selecionada ???");
    s.msgRecordCheck = QStringLiteral("Não há Aula cadastrada para esta operação !!!");
    // The spec holds a pointer to the member Img_Combos, so that member must stay alive as long as
    // the screen uses it.
    s.images = &Img_Combos;
    s.columns = colunasAula();

    EditorRow codigo = linha(QStringLiteral("Código"), QStringLiteral("CDEBD"));
    codigo.readOnly = true;
    EditorRow pessoas = linha(QStringLiteral("Total de Pessoas"), QStringLiteral("TOTPESSOAS"), EditorKind::Integer);
    RecordEditorPage aula;
    aula.caption = QStringLiteral("Aula");
    aula.name = QStringLiteral("VGR_AULAS");
    aula.headerWidth = 180;
    aula.items = {EditorItem::category(QStringLiteral("Ctr_Aula"), QStringLiteral("Aula")),
                  codigo,
                  linha(QStringLiteral("Identificação"), QStringLiteral("IDENTAULA")),
                  linha(QStringLiteral("Tema da Aula"), QStringLiteral("TEMAAULA")),
                  linha(QStringLiteral("Data"), QStringLiteral("DATA"), EditorKind::Date),
                  linha(QStringLiteral("Hora Inicial"), QStringLiteral("HORA_INICIO"), EditorKind::Time),
                  linha(QStringLiteral("Hora Final"), QStringLiteral("HORA_FIM"), EditorKind::Time),
                  linha(QStringLiteral("Trimestre"), QStringLiteral("TRIMESTRE")),
                  linha(QStringLiteral("Tri. Ano"), QStringLiteral("TRIANO")),
                  sn(QStringLiteral("Tema já estudado antes"), QStringLiteral("TEMAESTUDA")),
                  linha(QStringLiteral("Livro Capítulo"), QStringLiteral("LIVROCAP")),
                  memo(QStringLiteral("Texto Áureo"), QStringLiteral("TEXTAUREO")),
                  memo(QStringLiteral("Leitura biblica em classe"), QStringLiteral("LEITBIBLICLA")),
                  memo(QStringLiteral("Verdade Pratica"), QStringLiteral("VERDPRATICA")),
                  memo(QStringLiteral("Tópicos discutidos"), QStringLiteral("TOPICOSDIS")),
                  memo(QStringLiteral("Comentários"), QStringLiteral("COMENTARIOS")),
                  EditorItem::category(QStringLiteral("Ctr_DemaisInfo"), QStringLiteral("Demais Informações"), true),
                  linha(QStringLiteral("Dificuldade Aprendizado"), QStringLiteral("DIFICAPREND"), EditorKind::Combo, L::NivDificuldades),
                  linha(QStringLiteral("Dificuldade Tema"), QStringLiteral("DIFICTEMA"), EditorKind::Combo, L::NivDificuldades),
                  memo(QStringLiteral("Revistas Utilizadas"), QStringLiteral("REVISUTILI")),
                  memo(QStringLiteral("Livros Utilizados"), QStringLiteral("LIVROSUTILI")),
                  memo(QStringLiteral("Materiais de Apoio"), QStringLiteral("MATAPOIO")),
                  memo(QStringLiteral("Musicas, Hinos Tocados"), QStringLiteral("MUS_HINOS")),
                  sn(QStringLiteral("Houve Palestra"), QStringLiteral("HOUVPALESTRA")),
                  sn(QStringLiteral("Houve Teatro"), QStringLiteral("HOUVTEATRO")),
                  sn(QStringLiteral("Houve Intervalo"), QStringLiteral("HOUVINTERVALO")),
                  sn(QStringLiteral("Houve Lanche"), QStringLiteral("HOUVLANCHE")),
                  pessoas,
                  memo(QStringLiteral("Observações"), QStringLiteral("OBSERVACOES"))};
    s.editorPages = {aula};
    s.firstEditRow = QStringLiteral("Edr_IDENTAULA");

    s.defaultsSql = QStringLiteral("SELECT P.VOZUSAR, P.PHATFOTVID FROM CADPARAMETRO P WHERE P.CDUSUARIO = :CDUSUARIO");
    s.applyRate = false;
    const QString igreja = login().CDIGREJA;
    // The DATA default calls Clock::today() each time it is applied. CDIGREJA is copied once, when
    // the screen is built.
    s.fixedValues = {{QStringLiteral("DATA"), [] { return QVariant(Clock::today()); }},
                     fixo("HOUVPALESTRA", QStringLiteral("Não")),
                     fixo("HOUVTEATRO", QStringLiteral("Não")),
                     fixo("HOUVINTERVALO", QStringLiteral("Não")),
                     fixo("HOUVLANCHE", QStringLiteral("Não")),
                     fixo("DIFICAPREND", QStringLiteral("Básico")),
                     fixo("DIFICTEMA", QStringLiteral("Básico")),
                     fixo("CDIGREJA", igreja)};
    s.keyFilter = KeyFilter::Variant::A;
    // The "Sala" argument matches the suffix of the sub-record built in montaSalas.
    s.keptInReadOnly = SubRecordSpec::keptInReadOnly(QStringLiteral("Sala"));
    s.readAloudFields = {QStringLiteral("IDENTAULA"), QStringLiteral("TEMAAULA"), QStringLiteral("LIVROCAP"), QStringLiteral("DATA")};
    s.readAloudCaptions = {QStringLiteral("Aula"), QStringLiteral("Tema da Aula"), QStringLiteral("Capitulo Versículo"),
                           QStringLiteral("Data")};
    s.exportTitle = QStringLiteral("Exportar Grade de Aulas");
    s.exportBaseName = QStringLiteral("GradeEbd ");
    s.exportLinkCaption = QStringLiteral("Grade de Aulas");
    // The RecordScreen argument is ignored; the lesson screen prints through imprimirAulas.
    s.print = [this](RecordScreen &) { imprimirAulas(); };
    // A lesson goes with its classes and its photo rows; the picture files stay in Fotos.
    s.cascade = {{QStringLiteral("EBDPROFSALA"), QStringLiteral("CDEBD"), {}}, {QStringLiteral("FOTOSEBD"), QStringLiteral("CDEBD"), {}}};

    // FormCreate must come before montaSalas, the photo tab and montaNivelSalas, because they
    // reach the data through Ebd() and mainDataset().
    FormCreate(std::move(ebd), std::move(s));
    montaSalas();

    // Photos are stored in FOTOSEBD under their own key CDFTEBD and tied to the lesson through
    // CDEBD.
    PhotoTabSpec f;
    f.dataset = e->Qry_Foto();
    f.table = QStringLiteral("FOTOSEBD");
    f.key = QStringLiteral("CDFTEBD");
    f.owner = QStringLiteral("CDEBD");
    f.prefix = QStringLiteral("FtEbd");
    f.titleCancelled = PhotoTabSpec::TitleCancelled::PostUntitled;
    f.alwaysStore = true;
    f.keepRowWithoutFile = true;
    f.askOnceForFile = true;
    m_fotos = new PhotoTab(this, f);

    montaNivelSalas();
    // Removing a lesson changes what the tree should list, so the detail query is marked for
    // reload.
    connect(mainDataset(), &Dataset::rowRemoved, this, [this] { m_detalhesDesatualizados = true; });
}

TFrm_Ebd::~TFrm_Ebd() = default;

// The cast is valid because FormCreate received a TEbd.
TEbd *TFrm_Ebd::Ebd() const { return static_cast<TEbd *>(dataObject()); }

// Builds the class tab over Qry_Geral1, linked to the current lesson by CDEBD, with one editor
// page and an extra print button.
void TFrm_Ebd::montaSalas()
{
    TEbd *e = Ebd();
    SubRecordSpec p;
    p.suffix = QStringLiteral("Sala");
    p.tabName = QStringLiteral("Tab_Salas");
    p.tabCaption = QStringLiteral("Professores / Salas, Classes");
    p.gridName = QStringLiteral("SALA");
    p.navigatorName = QStringLiteral("Nvg_Salas");
    p.statusName = QStringLiteral("LBL_STSSala");
    p.dataset = e->Qry_Geral1();
    p.table = QStringLiteral("EBDPROFSALA");
    p.key = QStringLiteral("CDEBDPROFSALA");
    p.link = QStringLiteral("CDEBD");
    p.nounOpen = QStringLiteral("Professor / Sala, Classe");
    p.msgNoRowToChange = QStringLiteral("Não há Professor / Sala selecionado para alteração !!!");
    p.msgNoRowToDelete = QStringLiteral("Não há Professor / Sala selecionado para apagar !!!");
    p.msgDeleteQuestion = QStringLiteral("Deseja realmente apagar esse registro selecionado ???");
    // The sub-record editor runs its checks before opening a change or a delete.
    p.checkBeforeChange = true;
    p.checkBeforeDelete = true;
    p.readAloudNeedsRow = true;
    p.firstRow = QStringLiteral("Edr_PROFESSOR");
    p.readAloudFields = {QStringLiteral("PROFESSOR"), QStringLiteral("CLASESALA"), QStringLiteral("QTDALUNO")};
    p.readAloudCaptions = {QStringLiteral("Professor"), QStringLiteral("Sala Classe"), QStringLiteral("Quantidade de Alunos")};
    p.columns = {coluna(QStringLiteral("Código da Aula"), "CDEBD", ValueType::String, 90),
                 coluna(QStringLiteral("Professor"), "PROFESSOR", ValueType::String, 140),
                 coluna(QStringLiteral("Sala, Classe"), "CLASESALA", ValueType::String, 140),
                 coluna(QStringLiteral("Quantidade de Alunos"), "QTDALUNO", ValueType::Integer, 100, ColumnEditor::Default)};
    // The lesson code is shown on the class page under its own name, Edr_SALAAULA, and cannot be
    // edited there.
    EditorRow aula = linha(QStringLiteral("Código da Aula"), QStringLiteral("CDEBD"));
    aula.name = QStringLiteral("Edr_SALAAULA");
    aula.readOnly = true;
    RecordEditorPage sala;
    sala.caption = QStringLiteral("Professor / Sala, Classe");
    sala.name = QStringLiteral("VGR_SALAS");
    sala.items = {EditorItem::category(QStringLiteral("Ctr_Principal"), QStringLiteral("Professor / Sala, Classe")),
                  aula,
                  linha(QStringLiteral("Professor"), QStringLiteral("PROFESSOR")),
                  linha(QStringLiteral("Sala, Classe"), QStringLiteral("CLASESALA"), EditorKind::Combo, L::TpSalas),
                  linha(QStringLiteral("Quantidade de Aluno"), QStringLiteral("QTDALUNO"), EditorKind::Integer)};
    p.pages = {sala};
    m_salas = new SubRecordEditor(this, p);
    m_salas->addButton(QStringLiteral("Btn_ImpSala"), {}, QStringLiteral("Imprimir"), ButtonTag::EnabledBrowsing,
                       QStyle::SP_FileDialogContentsView, [this] { Btn_ImpSalaClick(); });
    // A saved or deleted class makes the detail level under the lessons out of date.
    connect(e->Qry_Geral1(), &Dataset::stateChanged, this, [this](Dataset::State st) {
        // Browse is reached after either a save or a cancel, and the flag is set in both cases.
        if (st == Dataset::State::Browse)
            m_detalhesDesatualizados = true;
    });
    // A deleted class also makes the tree's detail rows stale.
    connect(e->Qry_Geral1(), &Dataset::rowRemoved, this, [this] { m_detalhesDesatualizados = true; });
}

// Builds the lesson/class tree, with mainDataset as master and Qry_Geral2 as detail, matched on
// CDEBD. It is added next to the grid but starts hidden. Also builds the callout whose radio
// buttons show, expand, collapse or hide the tree.
void TFrm_Ebd::montaNivelSalas()
{
    GRL_SALAS = new MasterDetailTree(this);
    GRL_SALAS->setObjectName(QStringLiteral("GRL_SALAS"));
    GRL_SALAS->setImages(&Img_Combos);
    GRL_SALAS->setMaster(mainDataset(), colunasAula());
    GRL_SALAS->setDetail(Ebd()->Qry_Geral2(),
                         {coluna(QStringLiteral("Professor"), "PROFESSOR", ValueType::String, 400),
                          coluna(QStringLiteral("Sala, Classe"), "CLASESALA", ValueType::String, 200),
                          coluna(QStringLiteral("Nº de Alunos"), "QTDALUNO", ValueType::Integer, 100)},
                         QStringLiteral("CDEBD"), QStringLiteral("CDEBD"));
    addListView(GRL_SALAS);
    GRL_SALAS->hide();
    // The key filter is created with the tree as its parent, so the tree owns it.
    new KeyFilter(KeyFilter::Variant::A, GRL_SALAS);
    connect(GRL_SALAS, &QTreeView::doubleClicked, this, [this] { GRVDblClick(); });

    addButton(QStringLiteral("Btn_VerSalas"), {}, QStringLiteral("Visualização das Salas"), ButtonTag::EnabledBrowsing,
              [this] { Btn_VerSalasClick(); });
    PopVerParc = new Callout(this);
    PopVerParc->setObjectName(QStringLiteral("PopVerParc"));
    GrpBx_Parcela = new QGroupBox(QStringLiteral("Grade de Parcelas"));
    GrpBx_Parcela->setObjectName(QStringLiteral("GrpBx_Parcela"));
    auto *box = new QVBoxLayout(GrpBx_Parcela);
    RdGr_Parcelas = new QButtonGroup(GrpBx_Parcela);
    RdGr_Parcelas->setObjectName(QStringLiteral("RdGr_Parcelas"));
    const QStringList itens{QStringLiteral("Mostrar Grade"), QStringLiteral("Expandir a Grade"), QStringLiteral("Recolher a Grade"),
                            QStringLiteral("Enconder Grade")};
    // Each radio button's id is its item index, 0 to 3, which RdGr_ParcelasClick compares with its
    // case labels.
    for (int i = 0; i < itens.size(); ++i) {
        auto *r = new QRadioButton(itens[i], GrpBx_Parcela);
        RdGr_Parcelas->addButton(r, i);
        box->addWidget(r);
    }
    auto *ok = new QPushButton(QStringLiteral("Ok"), GrpBx_Parcela);
    ok->setObjectName(QStringLiteral("Btn_Ok"));
    ok->setAutoDefault(false);
    box->addWidget(ok);
    connect(RdGr_Parcelas, &QButtonGroup::idClicked, this, &TFrm_Ebd::RdGr_ParcelasClick);
    // Ok only closes the callout; the choice has already been applied when a radio button was
    // clicked.
    connect(ok, &QPushButton::clicked, PopVerParc, &Callout::closeUp);
    PopVerParc->setContent(GrpBx_Parcela);
}

// False before montaNivelSalas has created the tree, as well as while the tree is hidden.
bool TFrm_Ebd::salasVisiveis() const { return GRL_SALAS && !GRL_SALAS->isHidden(); }

// Showing the tree refreshes the detail query first and then swaps the tree in for the lesson
// grid. Expanding applies only while the tree is visible. Collapsing applies either way. Hiding
// collapses the tree, hides it and brings the grid back.
void TFrm_Ebd::RdGr_ParcelasClick(int item)
{
    switch (item) {
    case MostrarGrade:
        atualizarDetalhes();
        GRL_SALAS->show();
        grid()->view()->hide();
        break;
    case ExpandirGrade:
        if (salasVisiveis())
            GRL_SALAS->expandMasters();
        break;
    case RecolherGrade: GRL_SALAS->collapseMasters(); break;
    case EsconderGrade:
        GRL_SALAS->collapseMasters();
        GRL_SALAS->hide();
        grid()->view()->show();
        break;
    default: break;
    }
}

void TFrm_Ebd::Btn_VerSalasClick()
{
    if (QPushButton *b = button(QStringLiteral("Btn_VerSalas")))
        PopVerParc->popupAt(b);
}

// Reloads Qry_Geral2 only when the stale flag is set. The flag is cleared before the reload, so a
// second call with no change in between does nothing.
void TFrm_Ebd::atualizarDetalhes()
{
    if (!m_detalhesDesatualizados)
        return;
    m_detalhesDesatualizados = false;
    Ebd()->CarregaDetalhes();
}

void TFrm_Ebd::onRowChanged()
{
    // The class tab always shows the current lesson's classes.
    if (m_salas)
        m_salas->reload();
}

// Tab 0 holds the lesson list, so returning to it while the tree is visible brings the classes up
// to date.
void TFrm_Ebd::onTabChanged(int index)
{
    if (index == 0 && salasVisiveis())
        atualizarDetalhes();
}

// Detaches the tree from both datasets before Qry_Geral2 is closed.
void TFrm_Ebd::onClose()
{
    if (GRL_SALAS) {
        GRL_SALAS->setMaster(nullptr, {});
        GRL_SALAS->setDetail(nullptr, {}, {}, {});
    }
    if (TEbd *e = Ebd())
        e->Qry_Geral2()->close();
}

// With the tree visible, the detail query is refreshed and the report with classes
// (Rel_EbdProfSint) gets both datasets. Otherwise the lessons-only report (Rel_EbdSint) gets just
// the main dataset.
void TFrm_Ebd::imprimirAulas()
{
    TDtm_Ebd modulo;
    if (salasVisiveis()) {
        atualizarDetalhes();
        RelatorioSintetico::mostrar(*this, modulo.Rel_EbdProfSint, mainDataset(), Ebd()->Qry_Geral2());
    } else {
        RelatorioSintetico::mostrar(*this, modulo.Rel_EbdSint, mainDataset());
    }
}

void TFrm_Ebd::Btn_ImpSalaClick()
{
    // Returns without printing in read-only mode, when Verifica() returns true, or when no class
    // row is current.
    if (isReadOnlyMode() || Verifica() || m_salas->currentKey().isEmpty())
        return;
    TDtm_Ebd modulo;
    RelatorioSintetico::mostrar(*this, modulo.Rel_ProfSint, m_salas->dataset());
}
