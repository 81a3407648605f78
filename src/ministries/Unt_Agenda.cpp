/*
 * Builds the appointment screen on the generic record screen. The constructor loads the agenda
 * data object and describes in a RecordScreenSpec the list columns, editor rows, defaults and
 * read-aloud fields. It lays out the extra widgets in montaTela before FormCreate, then binds the
 * scheduler to the same dataset through a field map. Because scheduler and list share one dataset,
 * a scheduler selection locates the row and a row change moves the scheduler to that row's start
 * date. Dataset hooks give new rows their code and status and fill derived columns on every post,
 * and the edit overrides disable the scheduler while a row is being changed.
 */
#include "ministries/Unt_Agenda.h"
#include "core/Funcoes.h"
#include "core/SharedLists.h"
#include "core/Cls_Voz.h"
#include "core/PostalCodeLookup.h"
#include "ministries/Cls_Agenda.h"
#include "ministries/Dtm_Agenda.h"
#include "platform/os/Clock.h"
#include "platform/ui/Callout.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditPanel.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ListGrid.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace ListasAgenda {
// Each caption is paired with the picture index at the same position; the same order is used in
// the list column and in the editor combo.
const FixedList Prioridade{{"Urgente", "Alta", "Média", "Normal", "Baixa"}, {0, 1, 2, 3, 4}};
const FixedList Status{{"Concluido", "Pendente", "Em Andamento", "Transferido", "Adiado", "Cancelado", "Outros"},
                       {0, 1, 2, 3, 4, 5, 6}};
// The shared yes/no captions take pictures 5 and 6, the ones after the five priority pictures in
// Img_Combo.
const FixedList LogicoSN{SharedLists::LogicoSN, {5, 6}};
// No pictures: it feeds a plain combo.
const FixedList Estados{SharedLists::Estados, {}};
} // namespace ListasAgenda

namespace {
namespace L = ListasAgenda;
const QString Atencao = QStringLiteral(" Atenção");
// List heights with the grid shown and with it hidden; Btn_VerGradeClick switches between them.
constexpr int AlturaGrade = 250, AlturaSemGrade = 48;

EditorRow linha(const QString &caption, const QString &field, EditorKind kind = EditorKind::Text, FixedList list = {})
{
    return EditorRow(caption, field, kind, std::move(list));
}

// filtra false keeps the column out of the grid's filtering. The code and both date-time columns
// pass it.
ListColumn coluna(const QString &caption, const QString &field, ValueType type, int width,
                  ColumnEditor editor = ColumnEditor::Default, FixedList list = {}, bool filtra = true)
{
    ListColumn c(caption, field, type, width, editor, std::move(list));
    c.filterable = filtra;
    return c;
}
} // namespace

TFrm_Agenda::TFrm_Agenda(QWidget *parent)
    : RecordScreen(parent), Img_Combo(ImageList::marks(7)), Img_Status(ImageList::marks(7))
{
    setObjectName(QStringLiteral("Frm_Agenda"));
    // The query is loaded before the spec is built because the spec, the delete question and the
    // dataset hooks all capture this dataset; the data object itself is moved into FormCreate.
    auto agenda = std::make_unique<TAgenda>(login().Conexao);
    agenda->CarregaAgenda();
    Dataset *ds = agenda->Qry_Geral();

    RecordScreenSpec s;
    s.caption = QStringLiteral("Agenda");
    s.table = QStringLiteral("AGENDA");
    s.key = QStringLiteral("CDAGENDA");
    s.noun = QStringLiteral("Agendamento");
    s.navigatorName = QStringLiteral("Agenda");
    s.main = ds;
    s.msgNoRowToChange = QStringLiteral("Não há Agendamento selecionado para alteração !!!");
    s.msgNoRowToDelete = QStringLiteral("Não há Agendamento selecionado para apagar !!!");
    s.msgRecordCheck = QStringLiteral("Não há Agendamento selecionado para esta operação !!!");
    // The lambda holds the dataset pointer, so the question shows the code and title of the row
    // current when it is asked, not when it was built.
    s.deleteQuestion = [ds] {
        return QStringLiteral("Deseja realmente apagar o Agendamento selecionado ???\n")
            + ds->fieldByName(QStringLiteral("CDAGENDA")).asString() + QLatin1Char(' ')
            + ds->fieldByName(QStringLiteral("AGENDAMENTO")).asString();
    };
    s.images = &Img_Combo;

    // Only the code and the two date-time columns are left out of filtering; the three image-combo
    // columns show the pictures of their lists.
    s.columns = {coluna(QStringLiteral("Código"), QStringLiteral("CDAGENDA"), ValueType::String, 70, ColumnEditor::Text, {}, false),
                 coluna(QStringLiteral("Agendamento"), QStringLiteral("AGENDAMENTO"), ValueType::String, 280, ColumnEditor::Text),
                 coluna(QStringLiteral("Data de início"), QStringLiteral("DTINICIO"), ValueType::Date, 120),
                 coluna(QStringLiteral("Data Hora de início"), QStringLiteral("AGENINICIO"), ValueType::DateTime, 150,
                        ColumnEditor::Default, {}, false),
                 coluna(QStringLiteral("Data Hora de fim"), QStringLiteral("AGENFIM"), ValueType::DateTime, 150,
                        ColumnEditor::Default, {}, false),
                 coluna(QStringLiteral("Prioridade"), QStringLiteral("PRIORIDADE"), ValueType::String, 120,
                        ColumnEditor::ImageCombo, L::Prioridade),
                 coluna(QStringLiteral("Status"), QStringLiteral("STATUS"), ValueType::String, 120, ColumnEditor::ImageCombo, L::Status),
                 coluna(QStringLiteral("É Ref. a uma igreja"), QStringLiteral("REFIGREJA"), ValueType::String, 120,
                        ColumnEditor::ImageCombo, L::LogicoSN)};

    RecordEditorPage page;
    page.caption = QStringLiteral("Agendamento");
    page.headerWidth = 140;
    page.items = {EditorItem::category(QStringLiteral("Ctr_Principal"), QStringLiteral("Principal")),
                  linha(QStringLiteral("Titulo do Agendamento"), QStringLiteral("AGENDAMENTO")),
                  linha(QStringLiteral("Descrição do Agendamento"), QStringLiteral("DESC_AGENDA"), EditorKind::Memo),
                  linha(QStringLiteral("Prioridade"), QStringLiteral("PRIORIDADE"), EditorKind::ImageCombo, L::Prioridade),
                  linha(QStringLiteral("Status"), QStringLiteral("STATUS"), EditorKind::ImageCombo, L::Status),
                  linha(QStringLiteral("É Referente a um Membro"), QStringLiteral("REFMEMBRO"), EditorKind::ImageCombo, L::LogicoSN),
                  linha(QStringLiteral("É Referente a um Contato"), QStringLiteral("REFCONTAT"), EditorKind::ImageCombo, L::LogicoSN),
                  linha(QStringLiteral("É Referente a uma Igreja"), QStringLiteral("REFIGREJA"), EditorKind::ImageCombo, L::LogicoSN),
                  linha(QStringLiteral("Houve agendamentos anteriores"), QStringLiteral("AGE_ANT"), EditorKind::ImageCombo, L::LogicoSN),
                  linha(QStringLiteral("Data do ultimo Agendamento"), QStringLiteral("DTULT_AGE"), EditorKind::Date),
                  linha(QStringLiteral("Agendamento saiu conforme esperado"), QStringLiteral("AGE_CONFESP"),
                        EditorKind::ImageCombo, L::LogicoSN),
                  linha(QStringLiteral("Informações adicionais do Agendamento"), QStringLiteral("AGE_INFOADI"), EditorKind::Memo),
                  EditorItem::category(QStringLiteral("Ctr_Local"), QStringLiteral("Local do Agendamento"), true),
                  linha(QStringLiteral("Local do Agendamento"), QStringLiteral("LUGAR")),
                  linha(QStringLiteral("Telefone"), QStringLiteral("TELEFONE")),
                  linha(QStringLiteral("Endereço"), QStringLiteral("ENDERECO")),
                  linha(QStringLiteral("Número"), QStringLiteral("NUMERO")),
                  linha(QStringLiteral("Bairro"), QStringLiteral("BAIRRO")),
                  linha(QStringLiteral("Cidade"), QStringLiteral("CIDADE")),
                  linha(QStringLiteral("UF"), QStringLiteral("ESTADO"), EditorKind::Combo, L::Estados),
                  linha(QStringLiteral("Cep"), QStringLiteral("CEP")),
                  linha(QStringLiteral("Complemento"), QStringLiteral("COMPLEMENTO"))};
    s.editorPages = {page};
    s.firstEditRow = QStringLiteral("Edr_AGENDAMENTO");

    s.defaultsTable = QStringLiteral("PARAMAGENDA");
    // Columns that copyDefaults takes from PARAMAGENDA when InserirAgenda prepares a new row; each
    // DefaultCopy sets only its column name.
    for (const char *c : {"PRIORIDADE", "REFMEMBRO", "REFCONTAT", "REFIGREJA", "AGE_ANT", "AGE_CONFESP", "ESTADO"}) {
        DefaultCopy d;
        d.column = QString::fromLatin1(c);
        s.defaults.append(d);
    }
    s.applyRate = false;
    s.keyFilter = KeyFilter::Variant::C;
    // Both buttons only change the view, so they stay usable in read-only mode; montaTela creates
    // them before FormCreate receives this spec.
    s.keptInReadOnly = {QStringLiteral("Btn_Visual"), QStringLiteral("Btn_VerGrade")};
    // Fields and captions match by position, five each, so AGENINICIO is read as "Início em".
    s.readAloudFields = {QStringLiteral("AGENDAMENTO"), QStringLiteral("AGENINICIO"), QStringLiteral("LUGAR"),
                         QStringLiteral("PRIORIDADE"), QStringLiteral("STATUS")};
    s.readAloudCaptions = {QStringLiteral("Agendamento"), QStringLiteral("Início em"), QStringLiteral("Local"),
                           QStringLiteral("Prioridade"), QStringLiteral("Estatus")};
    s.printCheck = RecordScreenSpec::PrintCheck::SilentWhenEmpty;
    // Printing goes through ImprimirAgenda, and with SilentWhenEmpty an empty list does not raise
    // the record check message.
    s.print = [](RecordScreen &tela) { ImprimirAgenda(tela); };

    // The scheduler appends the rows of new events; every post, from its dialog or from Gravar, dates them.
    ds->onNewRecord = [this](Dataset &d) { InserirAgenda(d); };
    // Both hooks receive the dataset, so they act on the row being posted or inserted, whoever
    // started it.
    ds->beforePost = [this](Dataset &d) { GravarAgenda(d); };

    // The widgets are built before FormCreate; the scheduler binding comes after it, once the spec
    // and data object are in place.
    montaTela();
    FormCreate(std::move(agenda), std::move(s));

    SchedulerFields f;
    // Maps the scheduler's event properties to AGENDA columns, through which it reads and writes
    // its events on the shared dataset.
    f.id = QStringLiteral("CDAGENDA");
    f.caption = QStringLiteral("AGENDAMENTO");
    f.message = QStringLiteral("DESC_AGENDA");
    f.start = QStringLiteral("AGENINICIO");
    f.finish = QStringLiteral("AGENFIM");
    f.type = QStringLiteral("TIPO");
    f.label = QStringLiteral("CORLABEL");
    f.location = QStringLiteral("LOCAL");
    f.options = QStringLiteral("OPCAO");
    f.reminder = QStringLiteral("MINULEMBRET");
    f.state = QStringLiteral("STATE");
    f.image = QStringLiteral("STATIMG");
    // The scheduler gets Img_Status, not Img_Combo, and GravarAgenda stores the status's picture
    // index in STATIMG, the column f.image names.
    Calendario->setImages(&Img_Status);
    Calendario->setDataset(ds, f);
    // Locating is skipped while a row is being edited, so clicking an event cannot move away from
    // unsaved changes. A closed or empty dataset is left alone too, and errors go to ErrorReport
    // instead of escaping the slot.
    connect(Calendario, &Scheduler::selectionChanged, this, [this](const QString &id) {
        Dataset *d = mainDataset();
        if (d && d->isActive() && !d->isEmpty() && !d->isEditing())
            ErrorReport::guarded([&] { d->locate(QStringLiteral("CDAGENDA"), id); });
    });
    // The lookup writes into whatever dataset is current when it runs, read through the lambda
    // each time.
    Cep = new PostalCodeLookup(this, PostalCodeTarget{[this] { return mainDataset(); }});
    // Added to editor page 0 and shown only while editing.
    Btn_Cep = addEditorButton(0, QStringLiteral("Btn_Cep"), {}, QStringLiteral("Buscar pelo cep"), ButtonTag::VisibleEditing,
                              [this] { Cep->Btn_CepClick(); });
    // Moves the scheduler to the current row's start date once everything is bound.
    onRowChanged();
}

TFrm_Agenda::~TFrm_Agenda() = default;

// The data object passed to FormCreate, cast back to its type, so it is available only after the
// constructor's FormCreate call.
TAgenda *TFrm_Agenda::Agenda() const { return static_cast<TAgenda *>(dataObject()); }

void TFrm_Agenda::montaTela()
{
    // The scheduler fills the space above the list, which keeps a fixed height.
    Calendario = new Scheduler(this);
    Calendario->setObjectName(QStringLiteral("Calendario"));
    addListView(Calendario, ListViewPlace::AboveList);
    setListHeight(AlturaGrade);
    // The single editor page needs no tab bar.
    pages()->tabBar()->hide();
    statusLabel()->hide(); // the calendar shows no status label
    editPanel()->setStep(30);

    // New appointments come only from the scheduler, and the list has no export.
    delete button(QStringLiteral("Btn_Incluir"));
    // The buttons are deleted, not hidden, so any later lookup of them by name finds nothing.
    delete button(QStringLiteral("Btn_Exportar"));

    Btn_Visual = makeButton(buttonBar(), QStringLiteral("Btn_Visual"), {}, QStringLiteral("Visualização"),
                            ButtonTag::EnabledBrowsing, QStyle::SP_FileDialogListView);
    placeOnButtonBar(Btn_Visual, BarPlace::AfterNavigator);
    Btn_VerGrade = makeButton(buttonBar(), QStringLiteral("Btn_VerGrade"), {}, QStringLiteral("Mostrar / Esconder Grade"),
                              ButtonTag::EnabledBrowsing, QStyle::SP_TitleBarShadeButton);
    placeOnButtonBar(Btn_VerGrade, BarPlace::End);
    // Each click runs through ErrorReport::guarded, so an exception is reported rather than thrown
    // into the event loop.
    connect(Btn_Visual, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_VisualClick(); }); });
    connect(Btn_VerGrade, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_VerGradeClick(); }); });

    // "Ouvir Dados" without a row is an information here.
    QPushButton *ouvir = button(QStringLiteral("Btn_Ouvir"));
    // The base handler is disconnected first; otherwise both handlers would run on one click.
    disconnect(ouvir, &QPushButton::clicked, this, &RecordScreen::Btn_OuvirClick);
    connect(ouvir, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_OuvirAgendaClick(); }); });

    // The view chooser.
    PopVisual = new Callout(this);
    PopVisual->setObjectName(QStringLiteral("PopVisual"));
    GrpBx_Visual = new QGroupBox(QStringLiteral("Visualizar calendário como"));
    GrpBx_Visual->setObjectName(QStringLiteral("GrpBx_Visual"));
    auto *lay = new QVBoxLayout(GrpBx_Visual);
    RdGr_Visual = new QButtonGroup(GrpBx_Visual);
    RdGr_Visual->setObjectName(QStringLiteral("RdGr_Visual"));
    const QStringList itens{QStringLiteral("Dia"), QStringLiteral("Dias da semana"), QStringLiteral("Semana"),
                            QStringLiteral("Mês"), QStringLiteral("Agenda Calendário")};
    // Each radio button's id is its position, so the ids match the Visual enum from Dia 0 to
    // AgendaCalendario 4.
    for (int i = 0; i < itens.size(); ++i) {
        auto *r = new QRadioButton(itens[i], GrpBx_Visual);
        r->setObjectName(QStringLiteral("Rdb_Visual%1").arg(i));
        RdGr_Visual->addButton(r, i);
        lay->addWidget(r);
    }
    // The day layout is checked at start.
    RdGr_Visual->button(Dia)->setChecked(true);
    auto *fechar = new QToolButton(GrpBx_Visual);
    fechar->setObjectName(QStringLiteral("Tbt_FechaVisual"));
    fechar->setText(QStringLiteral("Fechar"));
    lay->addWidget(fechar, 0, Qt::AlignRight);
    PopVisual->setContent(GrpBx_Visual);
    connect(RdGr_Visual, &QButtonGroup::idClicked, this, [this](int id) { ErrorReport::guarded([&] { RdGr_VisualClick(id); }); });
    // Fechar only closes the popup; the chosen layout stays.
    connect(fechar, &QToolButton::clicked, PopVisual, &Callout::closeUp);
}

void TFrm_Agenda::showEvent(QShowEvent *event)
{
    // The read-only state is applied to the scheduler again on every show, after the base handler
    // has run.
    RecordScreen::showEvent(event);
    // Read-only mode: the scheduler neither makes nor changes events.
    Calendario->setReadOnly(isReadOnlyMode());
}

// Runs for every new row, including rows the scheduler appends. Any speech is stopped, the row
// gets the next CDAGENDA of AGENDA and the status Pendente, and then copyDefaults fills the
// PARAMAGENDA columns.
void TFrm_Agenda::InserirAgenda(Dataset &ds)
{
    // Voz() can be null, hence the check before stopping speech.
    if (Voz())
        Voz()->PararFala();
    ds.setValue(QStringLiteral("CDAGENDA"), nextCode(QStringLiteral("CDAGENDA"), QStringLiteral("AGENDA")));
    ds.setValue(QStringLiteral("STATUS"), QStringLiteral("Pendente"));
    copyDefaults();
}

// An invalid or empty date-time clears its copy instead of storing a bad date; a start at 14:30 on
// some day stores only that day in DTINICIO.
void TFrm_Agenda::GravarAgenda(Dataset &ds)
{
    // The start-up reminder reads the date-only copies.
    const QDateTime inicio = ds.fieldByName(QStringLiteral("AGENINICIO")).asDateTime();
    const QDateTime fim = ds.fieldByName(QStringLiteral("AGENFIM")).asDateTime();
    ds.setValue(QStringLiteral("DTINICIO"), inicio.isValid() ? QVariant(inicio.date()) : QVariant());
    ds.setValue(QStringLiteral("DTFIM"), fim.isValid() ? QVariant(fim.date()) : QVariant());
    // STATIMG gets the picture paired with the status caption, so Transferido, at index 3, stores
    // picture 3. A status not in the list leaves STATIMG as it was.
    const int i = L::Status.indexOf(ds.fieldByName(QStringLiteral("STATUS")).asString());
    if (i >= 0)
        ds.setValue(QStringLiteral("STATIMG"), L::Status.images[i]);
}

void TFrm_Agenda::onRowChanged()
{
    Dataset *ds = mainDataset();
    // Nothing happens while editing, so changing a row's start does not move the calendar
    // mid-edit. A row without a valid start leaves the view where it is.
    if (!ds || !ds->isActive() || ds->recNo() < 0 || ds->isEditing())
        return;
    const QDateTime inicio = ds->fieldByName(QStringLiteral("AGENINICIO")).asDateTime();
    if (inicio.isValid())
        Calendario->goToDate(inicio.date());
}

void TFrm_Agenda::Btn_AlterarClick()
{
    RecordScreen::Btn_AlterarClick();
    // The scheduler is disabled only if the base call actually entered change mode, so a refused
    // change leaves it usable.
    if (Alterando())
        Calendario->setEnabled(false);
}

// Runs after Gravar and Cancelar. If the base call left the row in change mode, nothing is
// restored. Otherwise the scheduler is enabled again and focus returns to Alterar when that button
// can take it.
void TFrm_Agenda::fimDaEdicao()
{
    if (Alterando())
        return;
    Calendario->setEnabled(true);
    QPushButton *alterar = button(QStringLiteral("Btn_Alterar"));
    if (alterar && alterar->isEnabled() && alterar->isVisible())
        alterar->setFocus();
}

void TFrm_Agenda::Btn_GravarClick()
{
    RecordScreen::Btn_GravarClick();
    fimDaEdicao();
}

void TFrm_Agenda::Btn_CancelarClick()
{
    RecordScreen::Btn_CancelarClick();
    fimDaEdicao();
}

void TFrm_Agenda::Btn_ApagarClick()
{
    // With no " Incluir" on this screen the focus goes to " Alterar" before the question.
    QPushButton *alterar = button(QStringLiteral("Btn_Alterar"));
    // Only with a selected row and an enabled Alterar button.
    if (alterar && alterar->isEnabled() && !currentKey().isEmpty())
        alterar->setFocus();
    RecordScreen::Btn_ApagarClick();
}

void TFrm_Agenda::Btn_OuvirAgendaClick()
{
    // No selected row gives an information dialog with msgRecordCheck; otherwise the base handler
    // speaks the readAloud fields.
    if (currentKey().isEmpty()) {
        Dialogs::information(Atencao, spec().msgRecordCheck);
        return;
    }
    Btn_OuvirClick();
}

// The chooser pops up anchored on the button's rectangle in the button bar.
void TFrm_Agenda::Btn_VisualClick() { PopVisual->popup(buttonBar(), Btn_Visual->geometry()); }

void TFrm_Agenda::Btn_VerGradeClick()
{
    // Hiding the grid shrinks the list area to AlturaSemGrade, leaving the space to the scheduler;
    // the full height is restored before the grid reappears.
    if (grid()->isVisible()) {
        grid()->hide();
        setListHeight(AlturaSemGrade);
    } else {
        setListHeight(AlturaGrade);
        grid()->show();
    }
}

void TFrm_Agenda::RdGr_VisualClick(int index)
{
    // When the group calls this, the button is already checked. The check keeps the group in step
    // when another index is passed directly.
    if (RdGr_Visual->checkedId() != index)
        RdGr_Visual->button(index)->setChecked(true);
    switch (index) {
    case Dia: Calendario->setView(Scheduler::View::Day); break;
    case DiasDaSemana: {
        // The seven days from this week's start are shown as a work week, and the scheduler then
        // moves to today.
        const QDate inicio = Scheduler::weekStart(Clock::today());
        Calendario->selectDays(inicio, inicio.addDays(6));
        Calendario->setView(Scheduler::View::WorkWeek);
        Calendario->goToDate(Clock::today());
        break;
    }
    case Semana: Calendario->setView(Scheduler::View::Week); break;
    case Mes: {
        // The selection narrows to its first day and the month around that day is shown.
        const QDate dia = Calendario->selectionStart();
        Calendario->selectDays(dia, dia);
        Calendario->setView(Scheduler::View::Month);
        Calendario->goToDate(dia);
        break;
    }
    case AgendaCalendario: Calendario->setView(Scheduler::View::Agenda); break;
    // Any other index changes nothing but the checked button.
    default: break;
    }
}
