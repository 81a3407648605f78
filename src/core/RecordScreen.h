#pragma once
// The record screen that every register is: a modal window over one main table, its rows in the list
// grid, the edit panel with the record editors, and the buttons of the record edit cycle (Incluir, Alterar,
// Gravar, Cancelar, Apagar). A register hands it a description (RecordScreenSpec: data object's datasets,
// table, key, noun, messages, columns and editor rows, defaults, tabs, key filter, read-only buttons,
// read-aloud fields, export and print, ids cleared on close) and overrides the virtual steps where it
// differs.
#include "core/EditCycle.h"
#include "platform/db/Dataset.h"
#include "platform/report/GridExport.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/RecordEditor.h"

#include <QDialog>
#include <QTabWidget>
#include <QList>
#include <QPointer>
#include <QStyle>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <utility>

class Callout;
class Connection;
class EditPanel;
class ImageList;
class ListGrid;
class Navigator;
class PageGuard;
class PivotGrid;
class QAction;
class QGroupBox;
class QVBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class RecordScreen;
class TBd;
class TConexao;
class TPaginaCubo;
class TPaginaPlanilha;
class TVoz;

// The login values a screen reads (the login window holds them for the whole run).
struct ScreenLogin
{
    TConexao *Conexao = nullptr;
    QString CodUsuario;
    QString CDIGREJA;
    QString Skin_Uso;
    QString UsaSkin;
};

// What the grid export popup needs from the screen's export button.
struct ExportRequest
{
    RecordScreen *screen = nullptr;
    ListGrid *grid = nullptr;
    QString title;         // ExpTituloDlg, "Exportar Grade de Retiros"
    QString baseName;      // ExpFileNameDlg, "GradeRetiro "
    QString folder;        // ExpDiretorioDlg: the program's folder
    QString linkCaption;   // the grid's report link caption, "Grade de Retiros"
    QString pdfTitle;      // the link's PDF title; "Relatório" when empty
    QString pdfFileName;   // the link's default PDF name
    Callout *callout = nullptr;
    QPushButton *button = nullptr;
};

// A companion record: one row of another table edited together with the main row (RETIRO with INFORETI).
struct RecordCompanion
{
    Dataset *dataset = nullptr;
    QString table;  // INFORETI
    QString key;    // CDINFORETI, from fCodDefault on insert
    QString link;   // CDRETIRO, the main row's key
    // Reopened with the current main row's rows ("SELECT * FROM table WHERE link = :link") on each row change.
    bool followsMainRow = true;
};

// One editor page of the edit panel: a record editor with its categories and rows.
struct EditorItem
{
    EditorItem(EditorRow row) : row(std::move(row)) {}
    static EditorItem category(const QString &name, const QString &caption, bool collapsed = false)
    {
        EditorItem i{EditorRow()};
        i.isCategory = true;
        i.name = name;
        i.caption = caption;
        i.collapsed = collapsed;
        return i;
    }
    bool isCategory = false;
    QString name, caption;
    bool collapsed = false;
    EditorRow row;
};

struct RecordEditorPage
{
    QString caption;            // the page's tab in Pgc_Edicao
    QString name;               // VGR_ plus the grid name when empty
    Dataset *dataset = nullptr; // the main dataset when null
    int headerWidth = 160;
    QList<EditorItem> items;
    QString pageName;           // the tab page holding the editor (Tab_EdcDespe); the editor is the page when empty
};

// One statement of the delete cascade: DELETE FROM table WHERE column = the main key, or a step of code.
struct CascadeStep
{
    QString table;
    QString column;
    std::function<void(Connection &, const QString &codigo)> run;
};

// A pivot page ("Cubo") or a spreadsheet page ("Planilha") of a register: a further tab over the main
// dataset with its export button. The pivot follows the list's rows and filter; the sheet is the list grid
// written again each time its tab is shown.
struct DataPageSpec
{
    enum class Kind { Pivot, Sheet };
    Kind kind = Kind::Pivot;
    QString name;         // the tab, Tab_PvtDtVlr
    QString caption;      // "Cubo"
    QString control;      // the pivot's or the sheet's name, PVG_DIZIMO, Planilha_Dizimo
    QString sheetCaption; // the sheet's inner tab, "Dizimos"
    QString sheetFile;    // the worksheet's file, "GradeDizimoPlanilha.xlsx"
    std::function<void(PivotGrid &)> fields; // the pivot's fields, in their order
    // The export popup of the page's button: its title and file base name, and the report link of the PDF,
    // whose caption and title are the link caption when left empty.
    QString exportTitle, exportBaseName, exportLinkCaption;
    GridPrintLink link;
};

// What RecordScreen::addDataPage made.
struct DataPage
{
    int index = -1; // of the tab
    TPaginaCubo *pivot = nullptr;
    TPaginaPlanilha *sheet = nullptr;
};

struct RecordScreenSpec
{
    QString caption;       // window title and first tab, "Retiros"
    QString table;         // RETIRO
    QString key;           // CDRETIRO
    QString noun;          // "Retiro", in the status label and the messages
    QString stateNoun;     // after the state word on a state change ("Casal"); the noun when empty
    QString gridName;      // ending of GRD_, GRV_, VGR_; the table when empty
    QString navigatorName; // ending of Nvg_; the noun when empty
    QString firstTabName;  // Tab_ plus the noun when empty
    QString firstTabCaption; // the window's caption when empty
    QString editPagesName; // the edit panel's page control, Pgc_Edicao when empty
    QString readAloudButton;  // the edit panel's "Ouvir Dados", Btn_Ouvir when empty
    QString closeEditButton;  // the edit panel's "Fechar Aba de Edição", Btn_FechaEdicao when empty
    // The status label reads the browsing text from the start; off, it stays empty until the first change
    // of state or the first opening of the edit panel.
    bool statusFromStart = true;
    // "Copiar Linha" on a tab without a grid of its own copies the list grid's rows (else it does nothing).
    bool copyLineFallsBackToList = false;

    Dataset *main = nullptr;
    QList<RecordCompanion> companions;
    QList<Dataset *> editableDatasets; // further datasets whose editing refuses the close
    bool keyFromCode = true; // Incluir takes the key from fCodDefault; false: the user types it

    // Messages (caption " Atenção").
    QString msgNoRowToChange;  // "Não há Retiro selecionada para alteração !!!"
    QString msgNoRowToDelete;  // "Não há Retiro selecionado para apagar !!!"
    QString msgDeleteQuestion; // "Deseja realmente apagar o Retiro selecionado ???"
    std::function<QString()> deleteQuestion; // replaces msgDeleteQuestion when set (a question naming the row)
    QString msgDeleteCaption;  // the question's caption; " Atenção" when empty
    QString msgRecordCheck;    // "Não há Retiro cadastrado para esta operação !!!"
    QList<RequiredField> required;
    std::function<QString()> validate; // empty text: valid; else the warning to show

    // Grid builder.
    QList<ListColumn> columns;
    QList<RecordEditorPage> editorPages;
    const ImageList *images = nullptr;
    QString firstEditRow; // Edr_ row focused by Incluir and Alterar; the first writable row when empty

    // Defaults query: the per-user table (PARARETIROS) joined with CADPARAMETRO for the user, or only
    // CADPARAMETRO when empty; defaultsSql replaces the statement (":CDUSUARIO" is bound).
    QString defaultsTable;
    QStringList defaultsExtraColumns; // further CADPARAMETRO columns, "PHATFOTVID"
    QString defaultsSql;
    QList<DefaultCopy> defaults;
    QList<FixedValue> fixedValues;
    bool applyRate = true; // the speech takes VELOCVOZ (else it keeps the speech object's own rate)

    KeyFilter::Variant keyFilter = KeyFilter::Variant::A;
    QStringList keptInReadOnly; // besides Btn_Sair and the edit panel's close and read-aloud buttons

    QStringList readAloudFields, readAloudCaptions;

    QString exportTitle, exportBaseName, exportLinkCaption;
    QString exportPdfTitle, exportPdfFileName; // of the list grid's report link
    std::function<QString()> exportFolder; // where the save dialog starts; the program's folder when unset
    enum class PrintCheck { RecordCheck, SilentWhenEmpty };
    PrintCheck printCheck = PrintCheck::RecordCheck;
    std::function<void(RecordScreen &)> print; // the print protocol with the register's report module

    QList<CascadeStep> cascade;
    bool wrapDeleteError = true; // "Erro ao Apagar " + noun + ":" + line break + cause
    QString msgDeleteError;      // replaces "Erro ao Apagar " + noun + ":" when set

    QList<QString *> idsClearedOnClose; // navigation ids (IdRetiro, IdCampo, SqlTexto)

    // Work that Gravar stores in the main row's transaction (after the row and its companions), and the
    // further datasets it posts, put back as they were when the save fails.
    std::function<void()> saveWithMainRow;
    QList<Dataset *> savedWithMainRow;
};

class RecordScreen : public QDialog
{
    Q_OBJECT
public:
    explicit RecordScreen(QWidget *parent = nullptr);
    ~RecordScreen() override;

    // Process-wide plug points: the login values and the grid export frame.
    static void setLogin(const ScreenLogin &login);
    static const ScreenLogin &login();
    // Makes the frame shown in the callout (the grid export popup TFrma_Exporta unless one is set; nullptr
    // returns to it); the screen owns the frame and replaces it on the next export.
    using ExportFactory = std::function<QWidget *(const ExportRequest &)>;
    static void setExportFactory(ExportFactory factory);
    static QWidget *gridExportFrame(const ExportRequest &request);
    // The frame for a further grid's export button (the factory's when one is set).
    static QWidget *exportFrame(const ExportRequest &request);

    static const std::array<QString, 3> dsEditModesStr; // browse, edit, insert

    // The create handler: takes the data object (its loaders already run) and the register's description.
    void FormCreate(std::unique_ptr<TBd> dataObject, RecordScreenSpec spec);

    // Public fields.
    int Acesso = 0;
    TBd *dataObject() const { return m_bd.get(); }
    TVoz *Voz() const { return m_voz.get(); }
    Dataset *v_Qry_Parametro() const { return m_parametro.get(); }
    QWidget *Frma_Exportacao() const { return m_exportFrame; }
    bool Alterando() const { return m_alterando; }
    // The further edit cycles of a screen (income and expense tabs, sub-record editors) share the flag.
    void setAlterando(bool on) { m_alterando = on; }
    QString Codigo() const { return m_codigo; }
    Dataset::State OldState() const { return m_cycle ? m_cycle->oldState() : Dataset::State::Inactive; }
    EditCycle *editCycle() const { return m_cycle; }
    const RecordScreenSpec &spec() const { return m_spec; }
    int voiceNumber() const { return m_voiceNumber; }

    // Components.
    Dataset *mainDataset() const { return m_spec.main; }
    ListGrid *grid() const { return m_grid; }
    RecordEditor *editor(int page = 0) const { return m_editors.value(page); }
    RecordEditor *editor(const QString &name) const;
    QList<RecordEditor *> editors() const { return m_editors; }
    Navigator *navigator() const { return m_navigator; }
    EditPanel *editPanel() const { return m_panel.panel; }
    QTabWidget *pages() const { return m_pages; }
    QTabWidget *editPages() const { return m_panel.pages; }
    PageGuard *pageGuard() const { return m_guard; }
    QLabel *statusLabel() const { return m_panel.status; }
    QMenu *copyMenu() const { return m_copyMenu; }
    Callout *exportCallout() const { return m_callout; }
    QPushButton *button(const QString &name) const;
    QWidget *buttonBar() const { return m_buttonBar; }

    // A member's button on the list's button bar (before the export button), with its state tag.
    QPushButton *addButton(const QString &name, const QString &text, const QString &hint, int tag,
                           std::function<void()> onClick);
    // A button under an editor page of the edit panel (Btn_SelMembros, Btn_Cep), with its state tag.
    QPushButton *addEditorButton(int page, const QString &name, const QString &text, const QString &hint, int tag,
                                 std::function<void()> onClick);
    QWidget *editorPage(int page) const { return m_panel.pages ? m_panel.pages->widget(page) : nullptr; }
    // Extension points, for what a register adds to the screen's own layout.
    // A bold label at the right of the edit panel's status strip (the row's origin, the title's owner).
    QLabel *addStatusLabel(const QString &name);
    // A further view of the list: after the grid or before it in the list panel, or above the whole list
    // panel (a calendar over the list). The view takes the room the grid leaves.
    enum class ListViewPlace { BeforeGrid, AfterGrid, AboveList };
    void addListView(QWidget *view, ListViewPlace place = ListViewPlace::AfterGrid);
    // A fixed height for the list panel (grid and button bar); 0 lets it grow again.
    void setListHeight(int height);
    int listHeight() const;
    // The grid moves into group, and beside it stands a side group (banks beside their accounts). Returns
    // the group's layout, the grid in it, for what goes above or below the grid.
    QVBoxLayout *groupGrid(QGroupBox *group, int stretch, QWidget *side, int sideStretch);
    // A widget (a further button, or one of the screen's own) moved or put on the list's button bar, just
    // after the navigator or at the end.
    enum class BarPlace { AfterNavigator, End };
    void placeOnButtonBar(QWidget *widget, BarPlace place);
    // The grid export popup for a further grid of the screen, under its button, with its own names.
    void exportGrid(ListGrid *grid, QPushButton *button, const QString &title, const QString &baseName,
                    const QString &linkCaption);

    // A member's tab: shown after the first; onShow runs each time it becomes the active tab; copyGrid is the
    // grid the copy menu acts on there.
    int addPage(QWidget *page, const QString &name, const QString &caption, std::function<void()> onShow = {},
                ListGrid *copyGrid = nullptr);
    // A tab of Pgc_Geral holding a page control of its own (a child table's list beside its photos). The pages
    // added until endInnerPages go into it; their numbers, from addPage, stand for the outer tab and the
    // inner page together. Inner changes are refused while editing, as the outer ones; onShow runs when the
    // outer tab becomes active, each page's own onShow when its inner page does.
    QTabWidget *beginInnerPages(const QString &name, const QString &caption, const QString &pagesName,
                                std::function<void()> onShow = {});
    void endInnerPages();
    // Makes a page from addPage the active one, on both levels for an inner page, even while editing.
    void showPage(int page);
    static constexpr int InnerPages = 1000; // inner page numbers: InnerPages * (host + 1) + inner index

    // A pivot or spreadsheet page after the tabs added so far; the screen fills, exports, regenerates and
    // releases it.
    DataPage addDataPage(const DataPageSpec &page);
    // The page's export popup under its button: nothing in read-only mode, a warning without a row.
    void exportDataPage(int index);

    // The current main row's key, empty when there is none.
    QString currentKey() const;
    // The next code of a table's key column, zero-filled to its width.
    QString nextCode(const QString &key, const QString &table);
    // Table and column names come from a register's description; refusing anything else keeps them from
    // ever carrying more than a name into a statement.
    static void requireIdentifier(const QString &name);
    // The checks before a post: each required field filled (else its warning, and the focus on its row in
    // whichever of editors shows it), then the register's own validation. False stays in editing.
    static bool passesChecks(const QList<RequiredField> &required, Dataset *fallback,
                             const std::function<QString()> &validate, const QList<RecordEditor *> &editors)
    {
        return EditCycle::passesChecks(required, fallback, validate, editors);
    }
    // Puts the focus on b; false when an active window could not give it (a handler then stops).
    bool takeFocus(QPushButton *b);
    // A bar button with its name, hint and state tag; the icon from parent's style unless SP_CustomBase.
    static QPushButton *makeButton(QWidget *parent, const QString &name, const QString &text, const QString &hint, int tag,
                                   QStyle::StandardPixmap icon = QStyle::SP_CustomBase);
    // An editor's rows and categories in their order, its header width, and reading mode until an edit.
    static void fillEditor(RecordEditor *ed, const QList<EditorItem> &items, int headerWidth);
    // Both hooks are the screen's; the cascade runs inside the delete's transaction.
    void postCompanions();
    void runCascade(const QString &codigo);

    // Handlers, by their names in every register; a register that does more in a step overrides it and
    // calls this one.
    void GRVDblClick();
    virtual void Btn_IncluirClick();
    virtual void Btn_AlterarClick();
    virtual void Btn_GravarClick();
    virtual void Btn_CancelarClick();
    virtual void Btn_ApagarClick();
    void Btn_FechaEdicaoClick();
    void Btn_OuvirClick();
    void Btn_ExportarClick();
    void Btn_ImprimirClick();
    void Btn_SairClick();
    void DsStateChange();
    void DsDataChange();
    void Pgc_GeralChange(int index);
    bool Pgc_GeralPageChanging() const { return !m_alterando; }
    void Mni_CopiarCelulaClick();
    void Mni_CopiarLinhaClick();
    // The record check: true, after the warning, when there is no current row.
    bool Verifica();
    bool isReadOnlyMode() const { return Acesso == 1; }

protected:
    // Where a register differs. Each runs inside the cycle step named.
    virtual bool checkRow();          // Gravar, before posting; false stays in editing
    virtual void onInsert() {}        // Incluir, after keys, fixed values and defaults
    virtual void onEdit() {}          // Alterar, after the datasets went into edit
    virtual void onRowChanged() {}    // row change while browsing
    virtual void onTabChanged(int index) { Q_UNUSED(index); }
    virtual void onClose() {}         // close, before the datasets and the data object go
    virtual void clearRowLabels() {}  // record-dependent labels cleared (create, Incluir)
    // The user's non-blank defaults into the new row (Incluir runs it; screens that make rows elsewhere too).
    void copyDefaults();

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override; // Escape does not close a register
    bool event(QEvent *event) override;

private:
    void buildWindow();
    void Monta();
    void openDefaults();
    void FormActivate(bool first);
    void controlButtons(bool browsing);
    void readOnlyButtons();
    bool anyEditing() const;
    void reloadCompanions();
    void apagar();
    void release();
    // The register's datasets that its close closes: the main one, its companions and the further editable ones.
    QList<Dataset *> closedDatasets() const;
    ListGrid *copyGridOfActiveTab(bool forCell) const;
    Connection *churchConnection() const;

    RecordScreenSpec m_spec;
    std::unique_ptr<TBd> m_bd;
    std::unique_ptr<TVoz> m_voz;
    std::unique_ptr<Dataset> m_parametro;
    std::unique_ptr<Dataset> m_atualizar; // scratch query for new codes
    QPointer<QWidget> m_exportFrame;
    bool m_alterando = false;
    QString m_codigo;
    int m_voiceNumber = 0;
    bool m_shown = false;
    bool m_inDelete = false;
    bool m_released = false;

    QTabWidget *m_pages = nullptr;
    QWidget *m_firstTab = nullptr;
    QWidget *m_listPanel = nullptr;
    ListGrid *m_grid = nullptr;
    QWidget *m_buttonBar = nullptr;
    Navigator *m_navigator = nullptr;
    EditCycle::Panel m_panel;
    EditCycle *m_cycle = nullptr;
    QList<RecordEditor *> m_editors;
    PageGuard *m_guard = nullptr;
    QMenu *m_copyMenu = nullptr;
    Callout *m_callout = nullptr;
    QList<std::function<void()>> m_pageShow;
    QList<std::pair<DataPageSpec, DataPage>> m_dataPages;
    QList<QPointer<ListGrid>> m_pageGrids;
    struct InnerHost
    {
        QTabWidget *pages = nullptr;
        PageGuard *guard = nullptr;
        int outer = -1;
        QList<std::function<void()>> onShow;
        QList<QPointer<ListGrid>> grids;
    };
    QList<InnerHost> m_inner;
    int m_openHost = -1; // the host that addPage fills, between beginInnerPages and endInnerPages
    int m_memberButtonsAt = 0;
};
