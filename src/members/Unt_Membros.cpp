/*
 * Builds the members screen on top of RecordScreen. FormCreate makes the TMembro data object,
 * loads its queries and hands RecordScreen a spec for the member table, its address companion,
 * grid columns, editor pages, defaults and cascade deletes. It then runs montaAbas, montaBotoes,
 * montaVisoes and montaRosto in that order, because later steps use objects built earlier:
 * montaBotoes adds a button to m_faleci, and montaRosto works on m_fotos. Grid and card faces come
 * from rostoDaLinha, which reads each row's CDMEMBRO and asks TMembro for the stored picture;
 * ImagemParaGradeClick writes that picture from a frame dragged over a photo. Death notes copy a
 * member's current data when their CDMEMBRO is stored, and each print builds its own report module
 * for the call.
 */
#include "members/Unt_Membros.h"
#include "core/Cls_Voz.h"
#include "core/Funcoes.h"
#include "core/PhotoTab.h"
#include "core/PostalCodeLookup.h"
#include "core/SubRecordEditor.h"
#include "core/Unt_Relatorios.h"
#include "members/Dtm_Relatorios.h"
#include "members/Unt_MembrosGrades.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/os/Clock.h"
#include "platform/ui/EditPanel.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Callout.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ListGrid.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Caption and messages shared by the warnings below; the leading space in the caption is part of
// the shown text.
const QString Atencao = QStringLiteral(" Atenção");
const QString SemRegistros = QStringLiteral("Não há Registros para esta operação !!!");
const QString SemMembro = QStringLiteral("Não há membro cadastrado para esta operação !!!");

// What a typed tax number becomes: refused when it is neither a valid CPF nor CNPJ, else grouped in its form.
QVariant cnpjCnpf(const QVariant &typed)
{
    const QString text = typed.toString();
    fValidCNPF(text);
    const QString formatted = FormataCGCCPF(text);
    // Whether the value is refused rests on what FormataCGCCPF returns: an empty result becomes a
    // null QVariant, anything else the grouped text.
    return formatted.isEmpty() ? QVariant() : QVariant(formatted);
}

// Shorthand for a DefaultCopy entry: the source column and target dataset stay empty and null
// unless given, and the third member is false for every entry built here.
DefaultCopy texto(const QString &column, const QString &from = {}, Dataset *target = nullptr)
{
    return DefaultCopy{column, from, false, target};
}

} // namespace

// Img_Combos is a member, and the main grid and all four sub-record editors take its address, so
// it lives as long as the screen. The real setup waits for FormCreate.
TFrm_Membros::TFrm_Membros(QWidget *parent) : RecordScreen(parent), Img_Combos(ImageList::marks(GradesMembro::QuantidadeImagens))
{
    setObjectName(QStringLiteral("Frm_Membros"));
}

TFrm_Membros::~TFrm_Membros()
{
    // The base releases the data object after this part is gone: nothing here may be asked for a picture.
    if (GRV_MEMBROCARD)
        GRV_MEMBROCARD->setDataset(nullptr);
    // rostoDaLinha returns an empty pixmap once m_membro is null, so a late picture request draws
    // nothing instead of reaching the released TMembro.
    m_membro = nullptr;
}

// Both accessors return an empty string until montaAbas and montaBotoes have built the photo tab
// and the postal lookup.
QString TFrm_Membros::PastaFoto() const { return m_fotos ? m_fotos->PastaFoto() : QString(); }
QString TFrm_Membros::NumeroCep() const { return m_cep ? m_cep->NumeroCep : QString(); }

void TFrm_Membros::FormCreate()
{
    // The unique_ptr keeps ownership until RecordScreen::FormCreate takes it further down;
    // m_membro is a plain pointer that stays valid while the base holds the object. Every Carrega
    // call runs before any dataset is handed to a spec.
    auto membro = std::make_unique<TMembro>(RecordScreen::login().Conexao);
    m_membro = membro.get();
    m_membro->CarregaMembro();
    m_membro->CarregaEndereco();
    m_membro->CarregaFotos();
    m_membro->CarregaPatribem();
    m_membro->CarregaCurso();
    m_membro->CarregaContat();
    m_membro->CarregaNtFaleci();
    // Qry_Geral1 holds the member's address. It is the companion keyed by CDENDMEMBRO and linked
    // by CDMEMBRO, and the address page, the state defaults, the postal lookup and Replicar all
    // use it.
    Dataset *endereco = m_membro->Qry_Geral1();
    Connection *igreja = m_membro->conexao()->Conexao;
    // The code-and-name list of every member, ordered by name, feeds the death-note page through
    // m_dsListaMembros. It is only opened by that tab's onShow. m_busca is reused by each
    // Edr_CDMEMBROFChange lookup.
    m_listaMembros = std::make_unique<Dataset>(igreja);
    m_listaMembros->setSql(QStringLiteral("SELECT CDMEMBRO, FSMEMBRO FROM CADMEMBRO ORDER BY FSMEMBRO"));
    m_dsListaMembros = std::make_unique<DataSource>(m_listaMembros.get());
    m_busca = std::make_unique<Dataset>(igreja);

    RecordScreenSpec s;
    s.caption = QStringLiteral("Membros");
    s.table = QStringLiteral("CADMEMBRO");
    s.key = QStringLiteral("CDMEMBRO");
    s.noun = QStringLiteral("Membro");
    s.gridName = QStringLiteral("MEMBRO");
    s.firstTabName = QStringLiteral("Tab_Membros");
    s.editPagesName = QStringLiteral("Pgc_EdicaoMembro");
    s.main = m_membro->Qry_Geral();
    s.companions = {{endereco, QStringLiteral("ENDMEMBRO"), QStringLiteral("CDENDMEMBRO"), QStringLiteral("CDMEMBRO")}};
    // These are the sub-record queries montaAbas gives out: Qry_Geral2 to photos, Qry_Pesquisa to
    // patrimony, Qry_Consulta to courses, Qry_Inclusao to contacts and Qry_Geral3 to death notes.
    s.editableDatasets = {m_membro->Qry_Geral2(), m_membro->Qry_Pesquisa(), m_membro->Qry_Consulta(), m_membro->Qry_Inclusao(),
                          m_membro->Qry_Geral3()};
    s.msgNoRowToChange = QStringLiteral("Não há membro selecionado para alteração !!!");
    s.msgNoRowToDelete = QStringLiteral("Não há membro selecionado para apagar !!!");
    s.msgDeleteQuestion = QStringLiteral("Deseja realmente apagar o Membro selecionado ???");
    s.msgRecordCheck = SemMembro;
    s.images = &Img_Combos;
    // The grid columns get the same face callback as the card list, so both show the picture
    // stored for each row's member.
    s.columns = GradesMembro::Monta_Membro([this](int row) { return rostoDaLinha(row); });
    // cnpjCnpf goes to the documents page as the converter for the typed tax number.
    s.editorPages = {GradesMembro::PaginaMembro(), GradesMembro::Monta_FamiliaSocial(), GradesMembro::Monta_DocsSaude(cnpjCnpf),
                     GradesMembro::Monta_Endereco(endereco)};
    s.firstEditRow = QStringLiteral("Edr_FSMEMBRO");
    s.defaultsTable = QStringLiteral("PARAMMEMBRO");
    s.defaultsExtraColumns = {QStringLiteral("PHATFOTVID")};
    s.applyRate = false;
    // Each listed column gets a DefaultCopy with no source column and no target dataset.
    for (const char *c : {"ESTADOIVIL", "FILHOS", "RACA", "SEXO", "BATIZADO", "FREQREUN", "MORA_PROP", "VEIC_PROP", "EMPREGADO",
                          "FLTIPO", "CNH", "TIPO_SANGUE", "DOADOR", "ALERGIA", "DEFICIENCIA", "MEDICAMENTO", "FORCARMADA",
                          "TBR_MISSI", "TBR_VOLUNT", "TBR_ASSISOC"})
        s.defaults.append(texto(QString::fromLatin1(c)));
    // The three state columns name UFMEMBRO as their source and the address dataset as their
    // target, rather than the main dataset.
    for (const char *c : {"F_ESTADO", "C_ESTADO", "E_ESTADO"})
        s.defaults.append(texto(QString::fromLatin1(c), QStringLiteral("UFMEMBRO"), endereco));
    // Being lambdas, these values are computed each time they are applied, so DT_CADASTRO takes
    // the date of that moment, not the date the screen was built.
    s.fixedValues = {{QStringLiteral("STS_MEM"), [] { return QVariant(QStringLiteral("Ativo")); }},
                     {QStringLiteral("DT_CADASTRO"), [] { return QVariant(Clock::today()); }}};
    // The view-switch button and every button of the four sub-record tabs stay usable while the
    // screen is read-only.
    s.keptInReadOnly = {QStringLiteral("Btn_MudarGrade")};
    for (const char *sfx : {"PBem", "Curso", "ContFto", "Faleci"})
        s.keptInReadOnly += SubRecordSpec::keptInReadOnly(QString::fromLatin1(sfx));
    // Fields and captions pair by position, so both lists must keep the same length and order.
    s.readAloudFields = {QStringLiteral("FSMEMBRO"), QStringLiteral("RZMEMBRO"), QStringLiteral("STS_MEM"), QStringLiteral("FREQREUN"),
                         QStringLiteral("TELEFONE")};
    s.readAloudCaptions = {QStringLiteral("Membro"), QStringLiteral("Razão Social"), QStringLiteral("Estatus"),
                           QStringLiteral("Frequência nas Reuniões"), QStringLiteral("Telefone")};
    s.exportTitle = QStringLiteral("Exportar Grade de Membros");
    s.exportBaseName = QStringLiteral("GradeMembro ");
    s.exportLinkCaption = QStringLiteral("Grade de Membros");
    s.printCheck = RecordScreenSpec::PrintCheck::SilentWhenEmpty;
    // The member list report prints the main dataset as it stands, with no church detail.
    s.print = [this](RecordScreen &) { imprimir(Relatorio::Lista, mainDataset()); };
    // Each member deletion also deletes the rows of these five tables that share its CDMEMBRO;
    // NFMEMBRO, the death-note table, is not in the list.
    for (const char *t : {"ENDMEMBRO", "FOTOSMEMBRO", "PATRIMEMBRO", "CURSOMEMBRO", "CONTATMEMBRO"})
        s.cascade.append({QString::fromLatin1(t), QStringLiteral("CDMEMBRO"), {}});
    // The cascade's errors reach the application handler as they are.
    s.wrapDeleteError = false;
    // IdMembro is cleared when the screen closes.
    s.idsClearedOnClose = {&IdMembro};

    RecordScreen::FormCreate(std::move(membro), std::move(s));
    // A member has some sixty rows on four pages: half the window is theirs while one is edited, so that the
    // editor shows more than a handful of rows under a list the edit row leaves idle.
    editPanel()->setShare(2);
    // The builders must run after the base FormCreate, since they add tabs, buttons and views to
    // what it created, and in this order.
    montaAbas();
    montaBotoes();
    montaVisoes();
    montaRosto();
    // The death-note member list is marked stale whenever the main dataset returns to Browse or
    // loses a row, so a rename, an insert or a deletion shows up the next time that tab opens.
    connect(mainDataset(), &Dataset::stateChanged, this, [this](Dataset::State st) {
        if (st == Dataset::State::Browse)
            m_listaDesatualizada = true;
    });
    connect(mainDataset(), &Dataset::rowRemoved, this, [this] { m_listaDesatualizada = true; });
}

void TFrm_Membros::montaAbas()
{
    PhotoTabSpec f;
    f.dataset = m_membro->Qry_Geral2();
    f.table = QStringLiteral("FOTOSMEMBRO");
    f.key = QStringLiteral("CDFTMEMBRO");
    f.owner = QStringLiteral("CDMEMBRO");
    f.prefix = QStringLiteral("FtMem");
    f.titleCancelled = PhotoTabSpec::TitleCancelled::PostUntitled;
    f.deleteFile = false;
    f.addCaption = QStringLiteral(" Incluir");
    f.slideKind = QStringLiteral("Membros");
    f.slideNoun = QStringLiteral("membros");
    f.slideCategory = QStringLiteral("Slide de Membros");
    f.slideQuery = m_membro->Qry_Slide();
    // The photo tab is parented to this screen and is deleted with it; montaRosto later adds to
    // its button bar and photo area.
    m_fotos = new PhotoTab(this, f);

    // Fills the fields all four sub-record tabs share, each linked to the member by CDMEMBRO; the
    // death-note tab clears that link afterwards.
    auto editor = [this](const QString &suffix, const QString &tabName, const QString &caption, const QString &grid, Dataset *ds,
                         const QString &table, const QString &key) {
        SubRecordSpec e;
        e.suffix = suffix;
        e.tabName = tabName;
        e.tabCaption = caption;
        e.gridName = grid;
        e.dataset = ds;
        e.table = table;
        e.key = key;
        e.link = QStringLiteral("CDMEMBRO");
        e.images = &Img_Combos;
        return e;
    };

    SubRecordSpec p = editor(QStringLiteral("PBem"), QStringLiteral("Tab_PatriBem"), QStringLiteral("Patrimônios e Bens"),
                             QStringLiteral("PATBEM"), m_membro->Qry_Pesquisa(), QStringLiteral("PATRIMEMBRO"),
                             QStringLiteral("CDPATRIMEMBRO"));
    p.nounOpen = QStringLiteral("Patrimônio, Bem");
    p.nounState = QStringLiteral("Patrimônio e bens");
    p.msgNoRowToChange = QStringLiteral("Não há Patrimônio, Bem selecionado para alteração !!!");
    p.msgNoRowToDelete = QStringLiteral("Não há Patrimônio, Bem selecionado para apagar !!!");
    p.msgDeleteQuestion = QStringLiteral("Deseja realmente apagar esse Patrimônio, Bem selecionado ???");
    // QUITADO takes its default from the QUITPATRI column; the other three use a DefaultCopy with
    // no source column.
    p.defaults = {texto(QStringLiteral("QUITADO"), QStringLiteral("QUITPATRI")), texto(QStringLiteral("POSSUI_DOC")),
                  texto(QStringLiteral("REC_HER")), texto(QStringLiteral("REC_DOA"))};
    p.firstRow = QStringLiteral("Edr_PATRI_BEM");
    p.readAloudFields = {QStringLiteral("PATRI_BEM"), QStringLiteral("PROPRIETARIO"), QStringLiteral("ESTADO"), QStringLiteral("POSSUI_DOC")};
    p.readAloudCaptions = {QStringLiteral("Patrimônio, Bem"), QStringLiteral("Proprietário"), QStringLiteral("Estado"),
                           QStringLiteral("Possui Documentação")};
    p.columns = GradesMembro::Monta_Patrimonio();
    p.pages = {GradesMembro::PaginaPatrimonio()};
    // Each editor is parented to the screen; its suffix matches one named in FormCreate's
    // keptInReadOnly loop.
    m_pbem = new SubRecordEditor(this, p);

    SubRecordSpec c = editor(QStringLiteral("Curso"), QStringLiteral("Tab_Cursos"), QStringLiteral("Cursos"), QStringLiteral("CURSO"),
                             m_membro->Qry_Consulta(), QStringLiteral("CURSOMEMBRO"), QStringLiteral("CDCURSOMEMBRO"));
    c.nounOpen = QStringLiteral("Curso");
    c.nounState = QStringLiteral("Cursos Feito");
    c.msgNoRowToChange = QStringLiteral("Não há Curso selecionado para alteração !!!");
    c.msgNoRowToDelete = QStringLiteral("Não há Curso selecionado para apagar !!!");
    c.msgDeleteQuestion = QStringLiteral("Deseja realmente apagar o Curso selecionado ???");
    // The course table's QUITADO takes its default from QUITCURSO, not QUITPATRI, though the
    // target column name is the same as in patrimony.
    c.defaults = {texto(QStringLiteral("ESTAGIO")), texto(QStringLiteral("CERT_COMP")), texto(QStringLiteral("QUITADO"), QStringLiteral("QUITCURSO"))};
    c.firstRow = QStringLiteral("Edr_NOMECURSO");
    c.readAloudFields = {QStringLiteral("NOMECURSO"), QStringLiteral("INST_ESCOLA"), QStringLiteral("ESTAGIO"), QStringLiteral("CERT_COMP")};
    c.readAloudCaptions = {QStringLiteral("Curso"), QStringLiteral("Instituição, Escola"), QStringLiteral("Estágio"), QStringLiteral("Certificação")};
    c.columns = GradesMembro::Monta_Curso();
    c.pages = {GradesMembro::PaginaCurso()};
    m_curso = new SubRecordEditor(this, c);

    // Contacts have no defaults or fixed values; each new row starts empty.
    SubRecordSpec t = editor(QStringLiteral("ContFto"), QStringLiteral("Tab_Contatos"), QStringLiteral("Contatos Feitos"),
                             QStringLiteral("CONTFTO"), m_membro->Qry_Inclusao(), QStringLiteral("CONTATMEMBRO"), QStringLiteral("CDCONTATMEM"));
    t.nounOpen = QStringLiteral("Contato com o Membro");
    t.nounState = QStringLiteral("Contatos Feito");
    t.msgNoRowToChange = QStringLiteral("Não há Contato selecionado para alteração !!!");
    t.msgNoRowToDelete = QStringLiteral("Não há Contato selecionado para apagar !!!");
    t.msgDeleteQuestion = QStringLiteral("Deseja realmente apagar o Contato selecionado ???");
    t.firstRow = QStringLiteral("Edr_ASSUNTO");
    t.readAloudFields = {QStringLiteral("DT_CONTATO"), QStringLiteral("ASSUNTO"), QStringLiteral("FORMACONTATO"), QStringLiteral("PESOACONT")};
    t.readAloudCaptions = {QStringLiteral("Data do Contato"), QStringLiteral("Assunto"), QStringLiteral("Forma de Contato"),
                           QStringLiteral("Contato Feito Por")};
    t.columns = GradesMembro::Monta_Contato();
    t.pages = {GradesMembro::PaginaContato()};
    m_contfto = new SubRecordEditor(this, t);

    SubRecordSpec n = editor(QStringLiteral("Faleci"), QStringLiteral("Tab_Falecimento"), QStringLiteral("Notas de Falecimento"),
                             QStringLiteral("FALECI"), m_membro->Qry_Geral3(), QStringLiteral("NFMEMBRO"), QStringLiteral("CDNFMEMBRO"));
    // One list of notes for the whole church: no owner row, the member is chosen in the note.
    n.link.clear();
    // The notes are not reloaded on show. onShow only reopens the member picker, and only when the
    // main dataset marked it stale or it was never opened.
    n.reloadOnShow = false;
    n.onShow = [this] {
        if (m_listaDesatualizada || !m_listaMembros->isActive()) {
            m_listaMembros->close();
            m_listaMembros->open();
            m_listaDesatualizada = false;
        }
    };
    // No owner member is needed to insert or to read aloud; a note row is required for reading
    // aloud instead.
    n.checkBeforeInsert = false;
    n.checkBeforeReadAloud = false;
    n.readAloudNeedsRow = true;
    n.nounOpen = QStringLiteral("Falecimento");
    n.msgNoRowToChange = QStringLiteral("Não há Notas de Falecimento selecionado para alteração !!!");
    n.msgNoRowToDelete = QStringLiteral("Não há Notas de Falecimento para apagar !!!");
    n.msgDeleteQuestion = QStringLiteral("Deseja realmente apagar essa Nota de Faleci. selecionada ???");
    n.fixedValues = {{QStringLiteral("FDT_FALESC"), [] { return QVariant(Clock::today()); }}};
    n.firstRow = QStringLiteral("Edr_CDMEMBROF");
    // MEMBROF is the name Edr_CDMEMBROFChange copies in, so a note cannot be posted until a member
    // has been chosen.
    n.required = {{QStringLiteral("MEMBROF"), QStringLiteral("É obrigatório informar o Membro !!!")}};
    n.readAloudFields = {QStringLiteral("MEMBROF"), QStringLiteral("FTMP_CRIST"), QStringLiteral("FTMP_MEM"), QStringLiteral("FFRE_QREUN"),
                         QStringLiteral("FDT_FALESC"), QStringLiteral("FIDADE")};
    n.readAloudCaptions = {QStringLiteral("Membro"), QStringLiteral("Tempo de Cristão"), QStringLiteral("Tempo de Membro"),
                           QStringLiteral("Frequência nas Reuniões"), QStringLiteral("Data de Falecimento"), QStringLiteral("Idade")};
    n.columns = GradesMembro::Monta_Faleci();
    // The note's page takes the member list's data source for its member picker.
    n.pages = {GradesMembro::PaginaFaleci(m_dsListaMembros.get())};
    m_faleci = new SubRecordEditor(this, n);
    // Only a stored CDMEMBRO, matched case-insensitively, triggers the copy of member data.
    // ErrorReport::guarded reports any failure instead of letting it leave the slot.
    connect(m_faleci->editor(0), &RecordEditor::valueStored, this, [this](const QString &field) {
        if (field.compare(QLatin1String("CDMEMBRO"), Qt::CaseInsensitive) == 0)
            ErrorReport::guarded([this] { Edr_CDMEMBROFChange(); });
    });
}

void TFrm_Membros::montaBotoes()
{
    // The view-switch button sits on the screen's own bar; the next three sit on the first editor
    // page.
    addButton(QStringLiteral("Btn_MudarGrade"), {}, QStringLiteral("Visualização da Grade"), ButtonTag::EnabledBrowsing,
              [this] { Btn_MudarGradeClick(); });
    addEditorButton(0, QStringLiteral("Btn_Contato"), {}, QStringLiteral("Inserir em Cadastro de Contatos"), ButtonTag::EnabledBrowsing,
                    [this] { Btn_ContatoClick(); });
    addEditorButton(0, QStringLiteral("Btn_Carteira"), {}, QStringLiteral("Imprimir Carteirinha de Membro"), ButtonTag::EnabledBrowsing,
                    [this] { Btn_CarteiraClick(); });
    addEditorButton(0, QStringLiteral("Btn_CertBatismo"), {}, QStringLiteral("Imprimir Certificado de Batismo"),
                    ButtonTag::EnabledBrowsing, [this] { Btn_CertBatismoClick(); });
    // These buttons were added with an empty caption, so their tooltip becomes their text; a
    // button missing from the screen is skipped.
    for (const char *n : {"Btn_Contato", "Btn_Carteira", "Btn_CertBatismo", "Btn_MudarGrade"})
        if (QPushButton *b = button(QString::fromLatin1(n)))
            b->setText(b->toolTip());

    // The lookup writes into the F_-prefixed fields of the address dataset, fetched through the
    // lambda each time a lookup runs.
    m_cep = new PostalCodeLookup(this, PostalCodeTarget::prefixed([this] { return m_membro->Qry_Geral1(); }, QStringLiteral("F_")));
    // Editor page 3 is the address page, the fourth entry of editorPages.
    addEditorButton(3, QStringLiteral("Btn_Cep"), QStringLiteral("Cep"), QStringLiteral("Buscar pelo cep"), ButtonTag::VisibleEditing,
                    [this] { m_cep->Btn_CepClick(); });
    // Delivery calls Replicar(1) and billing Replicar(2); the number goes straight to
    // TMembro::ReplicaEndereco.
    Pmn_Replica = new QMenu(this);
    Pmn_Replica->setObjectName(QStringLiteral("Pmn_Replica"));
    QAction *entrega = Pmn_Replica->addAction(QStringLiteral("Replicar P./ Entrega"));
    entrega->setObjectName(QStringLiteral("PmnI_Entrega"));
    QAction *cobranca = Pmn_Replica->addAction(QStringLiteral("Replicar P./ Cobrança"));
    cobranca->setObjectName(QStringLiteral("PmnI_Cobranca"));
    connect(entrega, &QAction::triggered, this, [this] { ErrorReport::guarded([this] { Replicar(1); }); });
    connect(cobranca, &QAction::triggered, this, [this] { ErrorReport::guarded([this] { Replicar(2); }); });
    addEditorButton(3, QStringLiteral("Btn_Replica"), QStringLiteral("Replicar"), QStringLiteral("Replicar Endereço"),
                    ButtonTag::VisibleEditing, [this] { Btn_ReplicaClick(); });

    // Tooltips are shown inside this menu so the user can tell the single-member print from the
    // whole-list print.
    Pmn_Cartmembro = new QMenu(this);
    Pmn_Cartmembro->setObjectName(QStringLiteral("Pmn_Cartmembro"));
    Pmn_Cartmembro->setToolTipsVisible(true);
    QAction *ativo = Pmn_Cartmembro->addAction(QStringLiteral("Membro Ativo"));
    ativo->setObjectName(QStringLiteral("PmnI_MembroAtivo"));
    ativo->setToolTip(QStringLiteral("Imprime só o Membro que está em Foco"));
    QAction *grade = Pmn_Cartmembro->addAction(QStringLiteral("Membros Ativos da Grade"));
    grade->setObjectName(QStringLiteral("PmnI_MembrosGrade"));
    grade->setToolTip(QStringLiteral("Imprime os Membros que estão Ativos na Grade"));
    connect(ativo, &QAction::triggered, this, [this] { ErrorReport::guarded([this] { MembroAtivoClick(); }); });
    connect(grade, &QAction::triggered, this, [this] { ErrorReport::guarded([this] { MembrosAtivosGradeClick(); }); });

    // The death notes' export, on their tab's button bar.
    m_faleci->addButton(QStringLiteral("Btn_ExpNotFaleci"), QStringLiteral("Exportar Grade"), QStringLiteral("Exportar Grade"),
                        ButtonTag::EnabledBrowsing, QStyle::SP_CustomBase, [this] { Btn_ExpNotFaleciClick(); });
    // Sets the buttons for the current mode right after they all exist.
    fControlButtons(this, !Alterando());
}

void TFrm_Membros::montaVisoes()
{
    // A second view over the main dataset, using the same face callback as the grid. It stays
    // hidden until setVisao picks any view other than Normal.
    GRV_MEMBROCARD = new CardList(this);
    GRV_MEMBROCARD->setObjectName(QStringLiteral("GRV_MEMBROCARD"));
    GRV_MEMBROCARD->setTitleField(QStringLiteral("FSMEMBRO"));
    GRV_MEMBROCARD->setDescriptionField(QStringLiteral("STS_MEM"));
    GRV_MEMBROCARD->setFields(GradesMembro::CamposCartao());
    GRV_MEMBROCARD->setPicture([this](int row) { return rostoDaLinha(row); });
    GRV_MEMBROCARD->setDataset(mainDataset());
    addListView(GRV_MEMBROCARD);
    GRV_MEMBROCARD->hide();
    // Activating a card does the same as double-clicking a grid row.
    connect(GRV_MEMBROCARD, &CardList::activatedRow, this, [this] { GRVDblClick(); });

    PopVerGrade = new Callout(this);
    PopVerGrade->setObjectName(QStringLiteral("PopVerGrade"));
    GrpBx_VerGrade = new QGroupBox(QStringLiteral("Visualizar Grade como"));
    GrpBx_VerGrade->setObjectName(QStringLiteral("GrpBx_VerGrade"));
    auto *box = new QVBoxLayout(GrpBx_VerGrade);
    Rdg_VerGrade = new QButtonGroup(GrpBx_VerGrade);
    // Radio ids are the list positions 0 to 3, and setVisao and Btn_MudarGradeClick convert
    // between id and VisaoGrade with a plain cast. The order must therefore match VisaoGrade:
    // Normal, Cartao, FotoStatus, Foto.
    const QStringList itens{QStringLiteral("Grade Normal"), QStringLiteral("Cartão"), QStringLiteral("Foto Status"), QStringLiteral("Foto")};
    for (int i = 0; i < itens.size(); ++i) {
        auto *r = new QRadioButton(itens[i], GrpBx_VerGrade);
        r->setObjectName(QStringLiteral("Rdg_VerGrade_%1").arg(i));
        box->addWidget(r);
        Rdg_VerGrade->addButton(r, i);
    }
    Rdg_VerGrade->button(0)->setChecked(true);
    // Picking a view applies it at once and closes the callout.
    connect(Rdg_VerGrade, &QButtonGroup::idClicked, this, [this](int id) {
        setVisao(VisaoGrade(id));
        PopVerGrade->closeUp();
    });
    PopVerGrade->setContent(GrpBx_VerGrade);
}

void TFrm_Membros::montaRosto()
{
    auto *bar = m_fotos->buttonBar();
    // The button goes in before the last item of the photo tab's bar, whose layout is taken to be
    // a QHBoxLayout.
    auto *b = new QPushButton(QStringLiteral("Foto Para Grade"), bar);
    b->setObjectName(QStringLiteral("Btn_FtGrade"));
    b->setToolTip(QStringLiteral("Foto Para Grade de Membro"));
    b->setAutoDefault(false);
    static_cast<QHBoxLayout *>(bar->layout())->insertWidget(bar->layout()->count() - 1, b);
    connect(b, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_FtGradeClick(); }); });

    QWidget *area = m_fotos->photoArea->viewport();
    // The frame is a child of the photo viewport. Its 86 x 98 size is the 82 x 94 crop plus a
    // 2-pixel border on each side: 82 + 4 = 86, 94 + 4 = 98.
    Img_Rosto = new QFrame(area);
    Img_Rosto->setObjectName(QStringLiteral("Img_Rosto"));
    Img_Rosto->setFixedSize(86, 98);
    Img_Rosto->setStyleSheet(QStringLiteral("QFrame#Img_Rosto { border: 2px solid blue; background: transparent; }"));
    // Clicks and moves go through to the photo area, which moves the frame and opens its menu.
    Img_Rosto->setAttribute(Qt::WA_TransparentForMouseEvents);
    Img_Rosto->hide();
    // Mouse tracking sends MouseMove to the filter with no button held, so the frame follows the
    // cursor; the filter watches both the viewport and the image widget on it.
    area->setMouseTracking(true);
    m_fotos->Img_Fotos->setMouseTracking(true);
    area->installEventFilter(this);
    m_fotos->Img_Fotos->installEventFilter(this);

    Pmn_FtRosto = new QMenu(this);
    Pmn_FtRosto->setObjectName(QStringLiteral("Pmn_FtRosto"));
    QAction *usar = Pmn_FtRosto->addAction(QStringLiteral("Imagem para Grade de Membros"));
    usar->setObjectName(QStringLiteral("PmnI_ImagemGrade"));
    QAction *cancelar = Pmn_FtRosto->addAction(QStringLiteral("Cancelar"));
    cancelar->setObjectName(QStringLiteral("PmnI_CancelarRosto"));
    connect(usar, &QAction::triggered, this, [this] { ErrorReport::guarded([this] { ImagemParaGradeClick(); }); });
    // Cancel is connected directly, without ErrorReport::guarded, since it only hides the frame
    // and clears a flag.
    connect(cancelar, &QAction::triggered, this, &TFrm_Membros::CancelarRostoClick);
}

// Gives an empty pixmap when there is no data object, the dataset is closed, or the row is outside
// the rows fetched so far. It reads the given buffer row, not the current record, so the grid can
// paint any row.
QPixmap TFrm_Membros::rostoDaLinha(int row)
{
    Dataset *ds = mainDataset();
    if (!m_membro || !ds || !ds->isActive() || row < 0 || row >= ds->fetchedCount())
        return {};
    return m_membro->FotoRosto(ds->valueAt(row, ds->fieldIndex(QStringLiteral("CDMEMBRO"))).toString());
}

// ---- the edit cycle's differences ------------------------------------------------------------------------

void TFrm_Membros::Btn_IncluirClick()
{
    // An insert always starts from the table view, whatever view was chosen.
    if (m_visao != VisaoGrade::Normal)
        setVisao(VisaoGrade::Normal);
    RecordScreen::Btn_IncluirClick();
}

void TFrm_Membros::Btn_AlterarClick()
{
    // The view only changes when a member is selected; with no key the base handles the missing
    // row while the card view stays.
    if (m_visao != VisaoGrade::Normal && !currentKey().isEmpty())
        setVisao(VisaoGrade::Normal);
    RecordScreen::Btn_AlterarClick();
}

void TFrm_Membros::onTabChanged(int index)
{
    // Any pending face frame is dropped when the photo tab is selected.
    if (index == m_fotos->tabIndex())
        CancelarRostoClick();
}

void TFrm_Membros::onClose()
{
    // Leaves crop mode, detaches the card list from the main dataset and closes the member list
    // before the screen goes.
    CancelarRostoClick();
    if (GRV_MEMBROCARD)
        GRV_MEMBROCARD->setDataset(nullptr);
    if (m_listaMembros)
        m_listaMembros->close();
}

// ---- death notes -----------------------------------------------------------------------------------------

void TFrm_Membros::Edr_CDMEMBROFChange()
{
    // The copy only runs while the note is being edited, and an empty code leaves the note as it
    // is.
    Dataset *nota = m_membro->Qry_Geral3();
    if (!nota->isEditing())
        return;
    const QString codigo = nota->fieldByName(QStringLiteral("CDMEMBRO")).asString();
    if (codigo.isEmpty())
        return;
    // The member's data as they are now; the note keeps its copy.
    m_busca->close();
    m_busca->setSql(QStringLiteral("SELECT FSMEMBRO, DT_CADASTRO, DT_NASCIMENTO, FREQREUN, TBR_MISSI, TBR_VOLUNT, TBR_ASSISOC "
                                   "FROM CADMEMBRO WHERE CDMEMBRO = :CDMEMBRO"));
    m_busca->setParam(QStringLiteral("CDMEMBRO"), codigo);
    m_busca->open();
    // With no member for the code, recNo is negative and no field of the note is touched.
    if (m_busca->recNo() < 0)
        return;
    const QDate hoje = Clock::today();
    const QDate cadastro = m_busca->fieldByName(QStringLiteral("DT_CADASTRO")).asDate();
    const QDate nascimento = m_busca->fieldByName(QStringLiteral("DT_NASCIMENTO")).asDate();
    nota->setValue(QStringLiteral("MEMBROF"), m_busca->fieldByName(QStringLiteral("FSMEMBRO")).value());
    // Time as a member runs from the registration date to today, both at midnight, through
    // CalculaIdade; an unset date leaves the field null.
    nota->setValue(QStringLiteral("FTMP_MEM"), cadastro.isValid() ? QVariant(CalculaIdade(QDateTime(cadastro, QTime()), QDateTime(hoje, QTime())))
                                                                  : QVariant());
    nota->setValue(QStringLiteral("FDT_NASC"), nascimento.isValid() ? QVariant(nascimento) : QVariant());
    if (nascimento.isValid()) {
        // The age drops by one when this year's birthday is still ahead. For a birthday one day
        // after today's date in the same month, 24 years back, 24 - 1 = 23.
        int anos = hoje.year() - nascimento.year();
        if (hoje.month() < nascimento.month() || (hoje.month() == nascimento.month() && hoje.day() < nascimento.day()))
            --anos;
        nota->setValue(QStringLiteral("FIDADE"), anos);
    } else {
        nota->setValue(QStringLiteral("FIDADE"), QVariant());
    }
    nota->setValue(QStringLiteral("FFRE_QREUN"), m_busca->fieldByName(QStringLiteral("FREQREUN")).value());
    nota->setValue(QStringLiteral("FTBR_MISSI"), m_busca->fieldByName(QStringLiteral("TBR_MISSI")).value());
    nota->setValue(QStringLiteral("FTBR_VOLUNT"), m_busca->fieldByName(QStringLiteral("TBR_VOLUNT")).value());
    nota->setValue(QStringLiteral("FTBR_ASSISOC"), m_busca->fieldByName(QStringLiteral("TBR_ASSISOC")).value());
    // CDMEMBRO is written back with the code already read, after all the copied fields.
    nota->setValue(QStringLiteral("CDMEMBRO"), codigo);
    m_busca->close();
}

// ---- addresses -------------------------------------------------------------------------------------------

void TFrm_Membros::Btn_ReplicaClick() { Pmn_Replica->popup(QCursor::pos()); }

void TFrm_Membros::Replicar(int Tipo)
{
    Dataset *endereco = m_membro->Qry_Geral1();
    if (!endereco->isEditing())
        return; // the button only shows while the member is being edited
    // Replication needs the main CEP; with F_CEP empty only a warning is shown.
    if (endereco->fieldByName(QStringLiteral("F_CEP")).asString().isEmpty()) {
        Dialogs::warning(Atencao, QStringLiteral("O CEP/Endereço principal tem que estarem preenchidos !!!"));
        return;
    }
    // Tipo 1 replicates to delivery and 2 to billing, as set by the menu in montaBotoes.
    m_membro->ReplicaEndereco(Tipo);
}

// ---- contacts register -----------------------------------------------------------------------------------

void TFrm_Membros::Btn_ContatoClick()
{
    // A member must be selected; nothing is written otherwise.
    if (currentKey().isEmpty()) {
        Dialogs::warning(Atencao, QStringLiteral("Não há membro selecionado para a operação !!!"));
        return;
    }
    Dataset *m = mainDataset();
    Dataset *e = m_membro->Qry_Geral1();
    // Reads an F_-prefixed address field. It gives an empty string when the address dataset is
    // closed or has no row, so a member with no address still gets a contact.
    auto endereco = [e](const char *c) {
        return e->isActive() && e->recNo() >= 0 ? e->fieldByName(QStringLiteral("F_") + QLatin1String(c)).asString() : QString();
    };
    {
        BusyCursor busy;
        // Any speech in progress is stopped before the work starts.
        if (Voz())
            Voz()->PararFala();
        // The contact and its kinds are stored together or not at all.
        Transaction t(*m_membro->conexao()->Conexao);
        // Each code is taken through fCodDefault inside the transaction, one for the contact and
        // one for each kind.
        const QString contato = fCodDefault(m_membro->Qry_Update(), QStringLiteral("CDCONTATO"), QStringLiteral("CONTATO"));
        m_membro->InserirContato(contato, m->fieldByName(QStringLiteral("FSMEMBRO")).asString(), QStringLiteral("Sim"),
                                 QStringLiteral("Incluido através do cadastro de membros"), endereco("ENDERECO"), endereco("NUMERO"),
                                 endereco("BAIRRO"), endereco("CIDADE"), endereco("ESTADO"), endereco("CEP"), endereco("COMPLEMENTO"));
        // One contact-kind row is written for each member column in TiposContato that holds text;
        // blank or whitespace-only values are skipped.
        for (const ListasMembro::TipoContatoMembro &tipo : ListasMembro::TiposContato) {
            const QString valor = m->fieldByName(QString::fromLatin1(tipo.coluna)).asString();
            if (valor.trimmed().isEmpty())
                continue;
            const QString codigo = fCodDefault(m_membro->Qry_Update(), QStringLiteral("CDTPCONTATO"), QStringLiteral("TIPOCONTATO"));
            m_membro->InserirTpContato(codigo, contato, QString::fromUtf8(tipo.tipo), QString::fromUtf8(tipo.preferencial), valor);
        }
        // The busy cursor and the transaction end at the closing brace, so the success message
        // appears only after the commit.
        t.commit();
    }
    Dialogs::information(QStringLiteral(" Zambrelinora"), QStringLiteral("Contatos do Membro inserido com sucesso !!!"));
}

// ---- prints ----------------------------------------------------------------------------------------------

void TFrm_Membros::imprimir(Relatorio relatorio, Dataset *membros)
{
    const ScreenLogin &l = RecordScreen::login();
    // The preview and report module are local and die when this returns. Every dataset handed to
    // the report must outlive ShowReport, which is the last call.
    TFrm_Relatorios preview(l, this);
    TDtm_Relatorios modulo(m_membro->conexao()->Conexao);
    // Lista prints Rel_MembroSint, Carteirinha prints the card, and any other value prints the
    // baptism certificate.
    BandReport &rel = relatorio == Relatorio::Lista         ? modulo.Rel_MembroSint
                      : relatorio == Relatorio::Carteirinha ? modulo.Carteirinha
                                                            : modulo.Batismo;
    rel.setDataset(QStringLiteral("Db_Master"), membros);
    // The card and the certificate print the logged-in church's name, logo and address.
    Dataset igreja(m_membro->conexao()->ConexaoCFG);
    if (relatorio != Relatorio::Lista) {
        igreja.setSql(QStringLiteral("SELECT * FROM CADIGREJA WHERE CDIGREJA = :CDIGREJA"));
        igreja.setParam(QStringLiteral("CDIGREJA"), l.CDIGREJA);
        igreja.open();
        rel.setDataset(QStringLiteral("Db_Detail"), &igreja);
    }
    preview.ShowReport(rel);
}

// Gives the members to print, owned by the caller, who must keep them alive for the whole print.
// With soAtual only the current row is selected; otherwise the rows the list shows now.
std::unique_ptr<Dataset> TFrm_Membros::membrosComRosto(bool soAtual)
{
    auto ds = std::make_unique<Dataset>(m_membro->conexao()->Conexao);
    if (soAtual) {
        ds->setSql(QStringLiteral("SELECT * FROM CADMEMBRO WHERE CDMEMBRO = :CDMEMBRO"));
        // The single-member case selects every column of the current member by its key.
        ds->setParam(QStringLiteral("CDMEMBRO"), currentKey());
        ds->open();
        return ds;
    }
    // The rows the list holds now (the one member it was opened on, its filter too), with only the columns
    // the card prints: the card reads each face as its page is drawn.
    Dataset *lista = mainDataset();
    QString sql = TDtm_Relatorios::SqlCarteirinhaTodos;
    // When the list was opened for one member, the print keeps the same CDMEMBRO restriction.
    if (lista->paramNames().contains(QStringLiteral("CDMEMBRO"))) {
        sql += QStringLiteral(" WHERE CDMEMBRO = :CDMEMBRO");
        ds->setParam(QStringLiteral("CDMEMBRO"), lista->param(QStringLiteral("CDMEMBRO")));
    }
    ds->setSql(sql);
    if (lista->isFiltered()) {
        // Only the list knows which rows its filter leaves.
        const int at = lista->recNo();
        lista->fetchAll();
        QSet<QString> codigos;
        const int f = lista->fieldIndex(QStringLiteral("CDMEMBRO"));
        for (int r = 0; r < lista->fetchedCount(); ++r)
            codigos.insert(lista->valueAt(r, f).toString());
        if (at >= 0)
            lista->setRecNo(at);
        ds->open();
        const int key = ds->fieldIndex(QStringLiteral("CDMEMBRO"));
        // The filter keeps only print rows whose CDMEMBRO the list's filter left visible; it
        // captures the code set and column index by value.
        ds->setFilter([codigos, key](const Dataset &d, int bufferRow) { return codigos.contains(d.bufferValue(bufferRow, key).toString()); });
    } else {
        ds->open();
    }
    return ds;
}

void TFrm_Membros::Btn_CarteiraClick()
{
    // With no member selected the menu does not open and no message is shown.
    if (currentKey().isEmpty())
        return;
    Pmn_Cartmembro->popup(QCursor::pos());
}

void TFrm_Membros::MembroAtivoClick()
{
    if (currentKey().isEmpty())
        return;
    // The dataset stays alive until the end of this method, which covers the whole print.
    auto membros = membrosComRosto(true);
    imprimir(Relatorio::Carteirinha, membros.get());
    // As after every single-member print, the list shows every member again.
    grid()->clearFilter();
}

void TFrm_Membros::MembrosAtivosGradeClick()
{
    // The card for every member the list holds, unlike MembroAtivoClick; the list's filter is left
    // as it is afterwards.
    if (currentKey().isEmpty())
        return;
    auto membros = membrosComRosto(false);
    imprimir(Relatorio::Carteirinha, membros.get());
}

void TFrm_Membros::Btn_CertBatismoClick()
{
    if (currentKey().isEmpty())
        return;
    auto membros = membrosComRosto(true);
    imprimir(Relatorio::Batismo, membros.get());
    // Clears the list's filter, as after the single-member card.
    grid()->clearFilter();
}

// ---- exports and views -----------------------------------------------------------------------------------

void TFrm_Membros::Btn_ExpNotFaleciClick()
{
    // The export needs a selected death note; the notes grid goes out under its own title and file
    // name.
    if (m_faleci->currentKey().isEmpty()) {
        Dialogs::warning(Atencao, SemRegistros);
        return;
    }
    exportGrid(m_faleci->grid(), button(QStringLiteral("Btn_ExpNotFaleci")), QStringLiteral("Exportar Grade de Falecimentos"),
               QStringLiteral("GradeFalecimento "), QStringLiteral("Grade de Falecimentos"));
}

void TFrm_Membros::Btn_MudarGradeClick()
{
    Dataset *ds = mainDataset();
    // The view menu only opens when the main dataset is active and has a current row.
    if (!ds || !ds->isActive() || ds->recNo() < 0)
        return;
    // The radio shows the view in use before the callout opens.
    Rdg_VerGrade->button(int(m_visao))->setChecked(true);
    PopVerGrade->popupAt(button(QStringLiteral("Btn_MudarGrade")));
}

void TFrm_Membros::setVisao(VisaoGrade visao)
{
    m_visao = visao;
    // Keeps the radio in step when the view is changed from code, as Btn_IncluirClick does.
    if (Rdg_VerGrade && Rdg_VerGrade->button(int(visao)))
        Rdg_VerGrade->button(int(visao))->setChecked(true);
    const bool tabela = visao == VisaoGrade::Normal;
    grid()->setVisible(tabela);
    GRV_MEMBROCARD->setVisible(!tabela);
    // Normal leaves the card list's mode as it was; the list is only hidden.
    if (visao == VisaoGrade::Cartao)
        GRV_MEMBROCARD->setMode(CardList::Mode::Cards);
    else if (visao == VisaoGrade::FotoStatus)
        GRV_MEMBROCARD->setMode(CardList::Mode::PhotoList);
    else if (visao == VisaoGrade::Foto)
        GRV_MEMBROCARD->setMode(CardList::Mode::PhotoLarge);
}

// ---- face picture ----------------------------------------------------------------------------------------

void TFrm_Membros::Btn_FtGradeClick()
{
    // Crop mode needs a photo on screen.
    if (m_fotos->picture().isNull())
        return;
    QWidget *area = m_fotos->photoArea->viewport();
    // The frame's top-left is placed at the viewport's centre and the cursor at the frame's
    // centre; from then on each mouse move puts the frame's top-left corner under the cursor.
    Img_Rosto->move(area->width() / 2, area->height() / 2);
    Img_Rosto->show();
    Img_Rosto->raise();
    m_ftGrade = true;
    QCursor::setPos(area->mapToGlobal(Img_Rosto->geometry().center()));
}

bool TFrm_Membros::eventFilter(QObject *watched, QEvent *event)
{
    // Acts only in crop mode and only for the viewport or the image widget. A move is passed on
    // after moving the frame, while a context menu is consumed and shows the crop menu.
    if (m_ftGrade && m_fotos && (watched == m_fotos->photoArea->viewport() || watched == m_fotos->Img_Fotos)) {
        QWidget *area = m_fotos->photoArea->viewport();
        if (event->type() == QEvent::MouseMove) {
            const auto *me = static_cast<QMouseEvent *>(event);
            Img_Rosto->move(area->mapFromGlobal(me->globalPosition().toPoint()));
        } else if (event->type() == QEvent::ContextMenu) {
            Pmn_FtRosto->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
    }
    return RecordScreen::eventFilter(watched, event);
}

void TFrm_Membros::ImagemParaGradeClick()
{
    if (m_fotos->picture().isNull() || !m_ftGrade)
        return;
    const QString codigo = currentKey();
    if (codigo.isEmpty()) {
        Dialogs::warning(Atencao, SemMembro);
        return;
    }
    // The 82 x 94 pixels inside the frame, as the photo is shown on screen.
    QWidget *area = m_fotos->photoArea->viewport();
    // The +2, +2 offset skips the frame's border, and the point is mapped from viewport to image
    // widget coordinates, so the grab matches what shows inside the frame.
    const QPoint inside = m_fotos->Img_Fotos->mapFrom(area, Img_Rosto->pos() + QPoint(2, 2));
    // The face is a 16-bit RGB555 image that starts white, with the grabbed 82 x 94 area painted
    // over it.
    QImage rosto(82, 94, QImage::Format_RGB555);
    rosto.fill(Qt::white);
    {
        QPainter p(&rosto);
        p.drawPixmap(0, 0, m_fotos->Img_Fotos->grab(QRect(inside, QSize(82, 94))));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The face is stored as BMP bytes for the current member and also placed on the clipboard.
    rosto.save(&buffer, "BMP");
    QGuiApplication::clipboard()->setImage(rosto);
    m_membro->GravarFotoRosto(codigo, bytes);
    // Both views repaint so rostoDaLinha picks up the new face, and crop mode then ends.
    grid()->view()->viewport()->update();
    GRV_MEMBROCARD->viewport()->update();
    CancelarRostoClick();
}

void TFrm_Membros::CancelarRostoClick()
{
    // Img_Rosto is checked because onClose and onTabChanged call this too; clearing m_ftGrade
    // stops the event filter from moving the frame.
    if (Img_Rosto)
        Img_Rosto->hide();
    m_ftGrade = false;
}
