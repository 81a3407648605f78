/*
 * The service register screen. FormCreate loads every table through TCulto, describes the main
 * record, its two companions and its cascade to RecordScreen, then builds the tabs and buttons.
 * montaAbas turns the membros table into three sub-record editors and adds the photo, video and
 * money tabs. Linking a service to another kind's event goes Vincular → escolheEvento or
 * primeiroEvento → copia. copia runs the insert inside one unit of work. The screen keeps a
 * non-owning m_culto, and it shares the global ids that the lookup grid and the close step read.
 */
#include "services/Unt_Cultos.h"
#include "core/AbreTela.h"
#include "core/Cls_Dialogo.h"
#include "core/Funcoes.h"
#include "core/PhotoTab.h"
#include "core/VideoTab.h"
#include "core/UnitOfWork.h"
#include "core/Unt_BuscaTabela.h"
#include "events/ListasEvento.h"
#include "events/VinculoServico.h"
#include "core/PostalCodeLookup.h"
#include "core/SubRecordEditor.h"
#include "finance/MoneyTabs.h"
#include "services/DinheiroCulto.h"
#include "core/Unt_Relatorios.h"
#include "members/Unt_SelecaoMembros.h"
#include "platform/os/Clock.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/Dialogs.h"
#include "services/Unt_CultosGrades.h"
#include "services/Unt_DtmCulto.h"

#include <QCursor>
#include <QMenu>
#include <QPushButton>

namespace {

const QString Atencao = QStringLiteral(" Atenção");

// A default-copy entry for one column. The optional target aims it at a companion dataset, as
// FormCreate does for info and local.
DefaultCopy padrao(const char *column, Dataset *target = nullptr) { return DefaultCopy{QString::fromLatin1(column), {}, false, target}; }

// What tells the three sub-record editors apart.
struct Membro
{
    const char *suffix, *tabName, *tabCaption, *gridName, *table, *key, *noun;
    const char *navigatorName, *statusName, *closeName;
    const char *msgNoRowToChange, *msgNoRowToDelete, *msgDeleteQuestion;
    QList<const char *> defaults;
    // Null for sermon and testimony; u turns it into a null QString.
    const char *firstRow;
    QList<const char *> readAloudFields, readAloudCaptions;
    QList<ListColumn> (*columns)();
    RecordEditorPage (*page)();
};

// The order (opportunity, sermon, testimony) must match the dataset list in montaAbas and the
// indices 0 to 2 given to m_oportu, m_prega and m_teste.
const QList<Membro> &membros()
{
    static const QList<Membro> m{
        {"Oportu", "Tab_Oportu", "Oportunidades", "OPORTU", "OPORCULTO", "CDOPORCULTO", "Oportunidade", "Nvg_Oportu", nullptr, nullptr,
         "Não há Oportunidade selecionada para alteração !!!", "Não há Oportunidade selecionada para Apagar !!!",
         "Deseja realmente apagar essa Oportunidade selecionada ???", {"MEMBRO"}, "Edr_ORADOR",
         {"ORADOR", "MEMBRO", "PLVOPOR", "TEMPO"},
         {"Orador", "Faz Parte dos Membros", "Palavra da Oportunidade", "Tempo Usado"}, GradesCulto::Monta_Oportunidade,
         GradesCulto::PaginaOportunidade},
        {"Preg", "Tab_Preg", "Pregação", "PREG", "PREGCULTO", "CDPREGCULTO", "Pregação", "Nvg_Prega", nullptr, "Btn_FchPreg",
         "Não há Pregação selecionada para alteração !!!", "Não há Pregação selecionada para Apagar !!!",
         "Deseja realmente apagar essa Pregação selecionada ???", {}, nullptr,
         {"IDENTIFICACAO", "TEMA_PREG", "PREGADORES", "PLV_PREGADAS"},
         {"Pregação", "Tema da Pregação", "Pregador", "Palavra Pregada"}, GradesCulto::Monta_Pregacao, GradesCulto::PaginaPregacao},
        {"Test", "Tab_Teste", "Testemunho", "TEST", "TESTCULTO", "CDTESTCULTO", "Testemunho", "Nvg_Teste", "LBL_STSTeste",
         "Btn_FechaTest", "Não há Testemunho selecionado para alteração !!!", "Não há Testemunho selecionado para Apagar !!!",
         "Deseja realmente apagar esse Testemunho selecionado ???", {}, nullptr,
         {"IDENTIFICACAO", "TESTEMUNHANTES", "MEMBRO", "PRIMVEZ", "TEMPO"},
         {"Testemunho", "Testemunhante", "É Membro", "Primeira vez que Testemunha", "Tempo do Testemunho"},
         GradesCulto::Monta_Testemunho, GradesCulto::PaginaTestemunho},
    };
    return m;
}

// A null pointer becomes a null QString, so widget names that are absent stay empty instead of
// being read.
QString u(const char *text) { return text ? QString::fromUtf8(text) : QString(); }
// No null check here: every entry in these lists is a string literal.
QStringList us(const QList<const char *> &texts)
{
    QStringList out;
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out;
}

} // namespace

// FormCreate adds this list to keptInReadOnly, except three of its buttons.
const QStringList TFrm_Cultos::BotoesSomenteLeitura{
    "Btn_Sair",      "Btn_FechaEdicao", "Btn_FchEdcDespe", "Btn_FchEdcOfeDiz", "Btn_Reproducao", "Btn_FechaTest", "Btn_FchPreg",
    "Btn_FchEdcOportu", "Btn_Ouvir",    "Btn_OuvDesp",     "Btn_OuvOfeDiz",    "Btn_OuvTest",    "Btn_OuvPreg",   "Btn_OuvOportu"};

const MediaSection &TFrm_Cultos::Midia()
{
    // An immediately invoked lambda lets the constant be built field by field once, on first use.
    static const MediaSection m = [] {
        MediaSection m;
        m.photos = {QStringLiteral("FOTOSCULTO"), QStringLiteral("CDFTCULTO")};
        m.videos = {QStringLiteral("VIDEOSCULTO"), QStringLiteral("CDVDCULTO")};
        m.owner = QStringLiteral("CDCULTO");
        m.photoPrefix = QStringLiteral("FtCul");
        m.videoPrefix = QStringLiteral("VdCul");
        m.photoTab = AbaFotos;
        m.videoTab = AbaVideos;
        m.guardTable = QStringLiteral("PARAMCULTOS");
        m.slideEmptyMessage = QStringLiteral("Não há fotos de Cultos para exibir slide !!!");
        m.slideCategory = QStringLiteral("Slide de Cultos");
        m.slideKey = QStringLiteral("Cultos");
        m.playerKey = QStringLiteral("Cultos");
        m.photoTitleCancelled = MediaSection::TitleCancelled::PostUntitled;
        m.photoAddCaption = QStringLiteral(" Incluir");
        m.photoDeleteThirdLine = QStringLiteral("ao Retiro 1, ou ao encontro de casal 5, etc... Ele também irá apagar");
        m.photoDeleteFourthLine = QStringLiteral("a Foto desses movimentos, Apagar a Foto asimm mesmo ???");
        // Videos reuse the photo warning's third line.
        m.videoDeleteThirdLine = m.photoDeleteThirdLine;
        return m;
    }();
    return m;
}

// Img_Combo holds as many mark images as GradesCulto::QuantidadeImagens. The specs, editors and
// dialogs below all point at it, so it must outlive them.
TFrm_Cultos::TFrm_Cultos(QWidget *parent) : RecordScreen(parent), Img_Combo(ImageList::marks(GradesCulto::QuantidadeImagens))
{
    setObjectName(QStringLiteral("Frm_Cultos"));
}

// m_culto does not own the data object; FormCreate hands it to RecordScreen.
TFrm_Cultos::~TFrm_Cultos() { m_culto = nullptr; }

// Empty until montaBotoes has created the lookup.
QString TFrm_Cultos::NumeroCep() const { return m_cep ? m_cep->NumeroCep : QString(); }

QWidget *TFrm_Cultos::abaVazia(Aba aba) const
{
    // Worked example: AbaLucro gives 0, the income page added first in montaAbas, and the next
    // value gives 1, the expense page. Any tab before AbaLucro, or past the list, gives nullptr.
    const int i = int(aba) - int(AbaLucro);
    return i >= 0 && i < m_abasVazias.size() ? m_abasVazias[i] : nullptr;
}

void TFrm_Cultos::FormCreate()
{
    auto culto = std::make_unique<TCulto>(RecordScreen::login().Conexao);
    // The raw pointer is taken before the unique_ptr moves into RecordScreen below.
    m_culto = culto.get();
    // Every dataset is opened before the spec refers to it.
    m_culto->CarregaCulto();
    m_culto->CarregaInfo();
    m_culto->CarregaLocal();
    m_culto->CarregaOportu();
    m_culto->CarregaPrega();
    m_culto->CarregaTeste();
    m_culto->CarregaLucro();
    m_culto->CarregaDespe();
    m_culto->CarregaFotos();
    Dataset *info = m_culto->InfoCulto(), *local = m_culto->LocCulto();

    RecordScreenSpec s;
    s.caption = QStringLiteral("Cultos");
    s.table = QStringLiteral("CULTOS");
    s.key = QStringLiteral("CDCULTO");
    s.noun = QStringLiteral("Culto");
    s.gridName = QStringLiteral("CULTO");
    s.firstTabName = QStringLiteral("Tab_Culto");
    s.main = m_culto->Cultos();
    // Each companion is tied to the service by CDCULTO.
    s.companions = {{info, QStringLiteral("INFOCULTO"), QStringLiteral("CDINFOCULTO"), QStringLiteral("CDCULTO")},
                    {local, QStringLiteral("LOCCULTO"), QStringLiteral("CDLOCCULTO"), QStringLiteral("CDCULTO")}};
    s.editableDatasets = {m_culto->PregCulto(), m_culto->OporCulto(), m_culto->LucroCulto(), m_culto->DespCulto(),
                          m_culto->FotosCulto(), m_culto->TestCulto(), m_culto->VideosCulto()};
    s.msgNoRowToChange = QStringLiteral("Não há Culto selecionado para alteração !!!");
    s.msgNoRowToDelete = QStringLiteral("Não há Culto selecionado para apagar !!!");
    s.msgDeleteQuestion = QStringLiteral("Deseja realmente apagar o Culto selecionado ???\rIsso irá apgar o Culto junto com todas as suas informações!");
    s.msgDeleteCaption = QStringLiteral(" Atenção Apagar o Culto selecionado");
    s.msgRecordCheck = QStringLiteral("Não há Culto cadastrado para esta operação !!!");
    s.images = &Img_Combo;
    s.columns = GradesCulto::Monta_Culto();
    s.editorPages = {GradesCulto::PaginaCulto(), GradesCulto::Monta_Informacao(info), GradesCulto::Monta_Local(local)};
    // The same :CDUSUARIO is bound to both tables.
    s.defaultsSql = QStringLiteral("SELECT C.*, P.VOZUSAR, P.VELOCVOZ, P.PHATFOTVID FROM PARAMCULTOS C, CADPARAMETRO P "
                                   "WHERE C.CDUSUARIO = :CDUSUARIO AND P.CDUSUARIO = :CDUSUARIO");
    // Tabs without a grid of their own (photos, videos) copy from the service list, both cell and rows.
    s.copyLineFallsBackToList = true;
    // The defaults go to three places: these to the service row, the next loop's to INFOCULTO and
    // the last loop's to LOCCULTO.
    for (const char *c : {"STA_CEIA", "CAMPANHA", "AGENDADO", "ANUNCIADO"})
        s.defaults.append(padrao(c));
    for (const char *c : {"BENIFICIENTE", "COMEMORATIVO", "DECORADO", "BRIN_PREM", "COMES_BEBES", "USO_VIDREC", "RECEPTIVO", "PORTARIA",
                          "SEGURANCA", "UNIFORME", "EQP_TEC", "TRADUTOR", "PART_IMPR"})
        s.defaults.append(padrao(c, info));
    for (const char *c : {"LOC_ACESSI", "RAMP_DEFIC", "RAMP_CADEI", "SANI_ADPTO", "ESTADO", "LUGAR", "INFRA_ESTR"})
        s.defaults.append(padrao(c, local));
    // Lambdas, so the date is read when the value is applied, not when the screen opens.
    s.fixedValues = {{QStringLiteral("DTA_CULTO"), [] { return QVariant(Clock::today()); }},
                     {QStringLiteral("OUTROMOVIMENTO"), [] { return QVariant(QStringLiteral("N")); }}};
    // Every read-only button except the exit, the editor close and the reading button stays usable
    // in read-only mode.
    for (const QString &b : BotoesSomenteLeitura)
        if (b != QLatin1String("Btn_Sair") && b != QLatin1String("Btn_FechaEdicao") && b != QLatin1String("Btn_Ouvir"))
            s.keptInReadOnly.append(b);
    s.readAloudFields = {QStringLiteral("IDENTIFICACAO"), QStringLiteral("STA_CEIA"), QStringLiteral("PLVABINT"), QStringLiteral("DTA_CULTO"),
                         QStringLiteral("QTD_GERAL")};
    s.readAloudCaptions = {QStringLiteral("Culto"), QStringLiteral("É Santa Ceia"), QStringLiteral("Palavra Introdutória"), QStringLiteral("Data"),
                           QStringLiteral("Quantidade de Pessoas")};
    s.exportTitle = QStringLiteral("Exportar Grade de Cultos");
    s.exportBaseName = QStringLiteral("GradeCultos ");
    s.exportLinkCaption = QStringLiteral("Grade de Cultos");
    s.exportPdfTitle = QStringLiteral("Grade de Cultos");
    s.printCheck = RecordScreenSpec::PrintCheck::SilentWhenEmpty;
    // Captures this; the spec lives in RecordScreen, which belongs to this screen.
    s.print = [this](RecordScreen &) { imprimir(); };
    // The child rows of a service; its event copies, CULTOMOV rows, register rows, payable title and files stay.
    for (const char *t : {"INFOCULTO", "LOCCULTO", "OPORCULTO", "PREGCULTO", "TESTCULTO", "LUCROCULTO", "DESPCULTO", "FOTOSCULTO",
                          "VIDEOSCULTO"})
        s.cascade.append({QString::fromLatin1(t), QStringLiteral("CDCULTO"), {}});
    s.wrapDeleteError = false; // the database's own text
    s.idsClearedOnClose = {&IdCampanha, &IdEvangelismo, &IdEncJovem, &IdEnCasal, &IdRetiro, &IdAcampa, &IdEvento, &IdCulto, &IdCampo, &SqlTexto};

    // After this call only m_culto reaches the data object, and the tabs and buttons are built on
    // it.
    RecordScreen::FormCreate(std::move(culto), std::move(s));
    montaAbas();
    montaBotoes();
}

void TFrm_Cultos::montaAbas()
{
    QList<SubRecordEditor *> editores;
    // Indexed in parallel with membros().
    const QList<Dataset *> datasets{m_culto->OporCulto(), m_culto->PregCulto(), m_culto->TestCulto()};
    for (int i = 0; i < membros().size(); ++i) {
        const Membro &m = membros()[i];
        SubRecordSpec e;
        e.suffix = u(m.suffix);
        e.tabName = u(m.tabName);
        e.tabCaption = u(m.tabCaption);
        e.gridName = u(m.gridName);
        e.navigatorName = u(m.navigatorName);
        e.statusName = u(m.statusName);
        e.closeName = u(m.closeName);
        e.dataset = datasets[i];
        e.table = u(m.table);
        e.key = u(m.key);
        e.link = QStringLiteral("CDCULTO");
        e.nounOpen = u(m.noun);
        e.msgNoRowToChange = u(m.msgNoRowToChange);
        e.msgNoRowToDelete = u(m.msgNoRowToDelete);
        e.msgDeleteQuestion = u(m.msgDeleteQuestion);
        for (const char *d : m.defaults)
            e.defaults.append(padrao(d));
        e.firstRow = u(m.firstRow);
        e.readAloudFields = us(m.readAloudFields);
        e.readAloudCaptions = us(m.readAloudCaptions);
        e.columns = m.columns();
        e.pages = {m.page()};
        e.images = &Img_Combo;
        // Each editor is parented to the screen.
        editores.append(new SubRecordEditor(this, e));
    }
    m_oportu = editores[0];
    m_prega = editores[1];
    m_teste = editores[2];

    PhotoTabSpec f = PhotoTabSpec::of(Midia());
    f.dataset = m_culto->FotosCulto();
    f.slideQuery = m_culto->Trabalho();
    m_fotos = new PhotoTab(this, f);
    VideoTabSpec v = VideoTabSpec::of(Midia());
    v.dataset = m_culto->VideosCulto();
    m_videos = new VideoTab(this, v);

    m_dinheiro = new MoneyTabs(this, SecaoDinheiroCulto(), m_culto->LucroCulto(), m_culto->DespCulto(), &Img_Combo);
    // Income first, then expense: abaVazia depends on this order.
    m_abasVazias.append(m_dinheiro->addIncomeTab()->page());
    m_abasVazias.append(m_dinheiro->addExpenseTab()->page());
}

void TFrm_Cultos::montaBotoes()
{
    addEditorButton(0, QStringLiteral("Btn_SelMembros"), QStringLiteral("Membros"), QStringLiteral("Selecionar Membros Participantes"),
                    ButtonTag::VisibleEditing, [this] { Btn_SelMembrosClick(); });
    // Created before the Cep button, whose lambda uses m_cep.
    m_cep = new PostalCodeLookup(this, PostalCodeTarget{[this] { return m_culto->LocCulto(); }});
    addEditorButton(2, QStringLiteral("Btn_Cep"), QStringLiteral("Cep"), QStringLiteral("Buscar pelo cep"), ButtonTag::VisibleEditing,
                    [this] { m_cep->Btn_CepClick(); });
    addButton(QStringLiteral("Btn_IncCampanha"), QStringLiteral("Campanha"),
              QStringLiteral("Incluir o Culto e todas demais informações em uma Campanha"), ButtonTag::EnabledBrowsing,
              [this] { Btn_IncCampanhaClick(); });
    addButton(QStringLiteral("Btn_IncCultoOut"), QStringLiteral("Outro Movimento"),
              QStringLiteral("Incluir o Culto e todas demais informações em outro movimento"), ButtonTag::EnabledBrowsing,
              [this] { Btn_IncCultoOutClick(); });
    // No link leads to an evangelism outing, so the menu offers none.
    Pmn_IncCulto = new QMenu(this);
    Pmn_IncCulto->setObjectName(QStringLiteral("Pmn_IncCulto"));
    // Links that have their own button are left out of the menu. Each action captures the kind by
    // value and runs inside ErrorReport::guarded.
    for (const ServiceLink &v : VinculosServico()) {
        if (v.ownButton)
            continue;
        QAction *a = Pmn_IncCulto->addAction(v.entry);
        const ServiceLinkKind tipo = v.kind;
        connect(a, &QAction::triggered, this, [this, tipo] { ErrorReport::guarded([this, tipo] { Vincular(VinculoServico(tipo)); }); });
    }
    // The buttons start in the state that matches whether a record is being changed.
    fControlButtons(this, !Alterando());
}

void TFrm_Cultos::Btn_SelMembrosClick()
{
    Dataset *cultos = mainDataset();
    if (!cultos || !cultos->isEditing())
        return; // the button only shows while the service is being edited
    SelecionarMembros(this, m_culto->Trabalho(), cultos, QStringLiteral("MEMBROS_PART"));
}

void TFrm_Cultos::Btn_IncCampanhaClick() { Vincular(VinculoServico(ServiceLinkKind::Campaign)); }

void TFrm_Cultos::Btn_IncCultoOutClick()
{
    if (Pmn_IncCulto)
        Pmn_IncCulto->popup(QCursor::pos());
}

// True when the service is marked as already sent to another movement, after telling the user
// where. onde is the CULTOMOV row's MOVIMENTO and CDMOVIMENTO joined by a space, or a single space
// when no row exists. The shared work query is closed again before returning.
bool TFrm_Cultos::VerificarCultoOutroMov()
{
    Dataset *cultos = mainDataset();
    if (cultos->value(QStringLiteral("OUTROMOVIMENTO")).toString() != QLatin1String("S"))
        return false;
    Dataset *q = m_culto->Trabalho();
    q->close();
    q->clearParams();
    q->setSql(QStringLiteral("SELECT * FROM CULTOMOV WHERE CDCULTO = :CDCULTO"));
    q->setParam(QStringLiteral("CDCULTO"), currentKey());
    q->open();
    const QString onde = q->isEmpty() ? QStringLiteral(" ")
                                      : q->fieldByName(QStringLiteral("MOVIMENTO")).asString() + ' '
                                            + q->fieldByName(QStringLiteral("CDMOVIMENTO")).asString();
    q->close();
    Dialogs::information(QStringLiteral(" Culto e Informações Já Cadastradas"),
                         QStringLiteral("Esse Culto e todas as suas informações já estão cadastrados em, \r") + onde);
    return true;
}

namespace {
// The kind's id answers only the lookup grid within one link: empty before it and after it, however it ends.
struct IdDoVinculo
{
    QString *id;
    explicit IdDoVinculo(QString *i) : id(i) { id->clear(); }
    ~IdDoVinculo() { id->clear(); }
};
} // namespace

// The checks run in order and any one of them can stop the link. VerificaCultoVinculado reads
// Codigo, so Codigo is set first. BuscaDadosCulto loads the lists the copy needs before either
// path runs. SqlTexto feeds the lookup grid, and id stays alive until the copy has finished.
void TFrm_Cultos::Vincular(const ServiceLink &v)
{
    if (VerificaCulto())
        return;
    m_culto->Codigo = currentKey();
    if (m_culto->VerificaCultoVinculado(v) || VerificarCultoOutroMov())
        return;
    // Only a user who may change the kind's events may write them.
    if (!AbreTela::acessoTotal(v.accessCode))
        return;
    m_culto->BuscaDadosCulto();
    SqlTexto = v.lookupSql();
    IdDoVinculo id(v.navigationId);
    if (m_culto->VerificaSemEvento(v))
        primeiroEvento(v);
    else
        escolheEvento(v);
}

void TFrm_Cultos::escolheEvento(const ServiceLink &v)
{
    {
        // The block closes the lookup before its result is read.
        TFrm_BuscaTabela busca(this);
        busca.IncluirEm = v.includeIn;
        busca.TituloTela = v.lookupTitle;
        busca.MontaGrade({QStringLiteral("Código"), v.nameCaption, v.dateCaption}, {v.event.key, v.nameColumn, v.dateColumn},
                         {QStringLiteral("String"), QStringLiteral("String"), QStringLiteral("DateTime")});
        DialogLayer::instance().exec(&busca);
    }
    // The lookup leaves the chosen code in the kind's id; an empty id means the user picked
    // nothing.
    const QString evento = *v.navigationId;
    if (evento.isEmpty())
        return;
    copia(v, [evento] { return evento; });
}

// Asks whether to create the kind's first event. It then fills a dialog with one line per prompt
// row, and on confirmation creates the event and copies the service into it.
void TFrm_Cultos::primeiroEvento(const ServiceLink &v)
{
    const FirstEventPrompt &f = v.first;
    if (!Dialogs::confirm(f.questionCaption, f.question))
        return;
    TDialogo dia;
    dia.titulo = f.title;
    dia.conexao = mainDataset()->connection();
    dia.image_combo = &Img_Combo;
    dia.categorias[0] = f.category;
    QList<LinhaDialogo> linhas;
    for (const FirstEventRow &r : f.rows) {
        // Text rows stay String. The switch sets the editor type, the date starts at today and the
        // integer starts at the row's initial value.
        LinhaDialogo l{r.caption, QStringLiteral("String"), r.hint};
        switch (r.editor) {
        case FirstEventEditor::Place:
        case FirstEventEditor::YesNo:
            l.tipo = QStringLiteral("imgcombo");
            break;
        case FirstEventEditor::Date:
            l.tipo = QStringLiteral("DateTime");
            l.valor = Clock::today();
            break;
        case FirstEventEditor::Integer:
            l.tipo = QStringLiteral("Integer");
            l.valor = r.initial;
            break;
        case FirstEventEditor::Memo:
            l.tipo = QStringLiteral("memo");
            break;
        case FirstEventEditor::Text:
            break;
        }
        linhas.append(l);
    }
    // The observation names the service the event came from.
    linhas.last().valor = f.noteBefore + '\r' + currentKey() + f.noteAfter;
    dia.preencherLinhas(f.category, linhas);
    // The image lists are attached by row index after the lines exist, so Place and YesNo rows get
    // their choices.
    for (int i = 0; i < f.rows.size(); ++i) {
        if (f.rows[i].editor == FirstEventEditor::Place)
            dia.itensImagem(i, ListasEvento::Loc_Realiz);
        else if (f.rows[i].editor == FirstEventEditor::YesNo)
            dia.itensImagem(i, ListasEvento::LogicoSN);
    }
    dia.executar();
    // A rejected dialog, or a first value equal to the cancel marker, ends the link without
    // writing.
    if (!dia.confirmado() || dia.valor_linhas.value(0).toString() == TDialogo::cancelado())
        return;
    const QVariantList valores = dia.valor_linhas;
    // The insert is deferred into copia's unit of work, so the new event and the copy are stored
    // together. v is captured by reference, which works only because copia runs the lambda before
    // returning.
    copia(v, [this, &v, valores] { return m_culto->InserirPrimeiroEvento(v, valores); }, true);
}

void TFrm_Cultos::copia(const ServiceLink &v, const std::function<QString()> &evento, bool criado)
{
    Dataset *cultos = mainDataset();
    // evento() runs inside the unit of work, which also covers the service dataset.
    UnitOfWork::run(*cultos->connection(), {cultos}, [&] { m_culto->Inserir(v, evento()); });
    // Said once the event and its copy are stored, so no question waits inside the transaction.
    if (criado)
        Dialogs::information(v.first.createdCaption, v.first.created);
    Dialogs::information(QStringLiteral(" informações do Culto Cadastrada com sucesso"),
                         QStringLiteral("Todas as informações foram cadastradas com Sucesso !!!"));
}

// Previews the summary report, bound to the main dataset so it prints the rows the filter leaves,
// in their current order.
void TFrm_Cultos::imprimir()
{
    TFrm_Relatorios preview(RecordScreen::login(), this);
    TDtmRCultos modulo(m_culto->conexao()->Conexao);
    // The live list: the rows its filter leaves, in its order.
    modulo.setMaster(mainDataset());
    preview.ShowReport(modulo.Rel_CultoSint);
}
