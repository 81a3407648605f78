#pragma once
// The sub-record editor: the record edit cycle applied to one child table of a record screen's main row,
// on a tab of its own with its list grid, button bar, navigator and sliding edit panel (status label,
// read-aloud and close buttons, record editors). A register describes each child table (SubRecordSpec:
// suffix, table, key, link, nouns, messages, checks, defaults, first row, validations, read-aloud fields,
// columns and editor rows) and the editor does the rest; the single-row variant keeps at most one child row
// (the income and expense tabs of the event and service screens).
#include "core/RecordScreen.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStyle>

class Connection;
class EditPanel;
class ListGrid;
class Navigator;
class QLabel;
class QPushButton;
class QTabWidget;

struct SubRecordSpec
{
    QString suffix;     // ending of the component names: Btn_Inc + "Oportu", Nvg_ + "Oportu"
    QString tabName;    // Tab_Oportu
    QString tabCaption; // "Oportunidades"
    QString gridName;   // ending of GRD_ and GRV_; the suffix when empty
    QString pagesName;  // the edit panel's page control; Pgc_ + suffix when empty
    // Names that do not follow the suffix; the suffix's when empty.
    QString barName, navigatorName, statusName, statusBarName, closeName, panelName;
    // Buttons named otherwise than prefix + suffix, by prefix: {"Btn_Grv", "Btn_GrvDesp"}.
    QHash<QString, QString> buttonNames;

    Dataset *dataset = nullptr; // the inherited query holding the child rows
    QString table;              // OPORCULTO
    QString key;                // CDOPORCULTO, from fCodDefault on insert
    QString link;               // CDCULTO; empty when the rows do not hang from the main row
    // The parent's key written into the link column; the screen's current main row when empty.
    std::function<QString()> parentKey;
    // What the tab loads when it becomes active: the parent's rows ("SELECT * FROM table WHERE link =
    // :link") unless onShow is given; reloadOnShow false loads nothing (a list for the whole church).
    bool reloadOnShow = true;
    std::function<void()> onShow;

    QString nounOpen;  // written after the state word when the panel opens
    QString nounState; // written by a state change; nounOpen when empty
    QString msgNoRowToChange, msgNoRowToDelete, msgDeleteQuestion;

    // The owner's record check (true, after its warning, stops): the screen's Verifica when empty.
    std::function<bool()> recordCheck;
    bool checkBeforeInsert = true;
    bool checkBeforeChange = false;
    bool checkBeforeDelete = false;
    bool checkBeforeReadAloud = true;
    bool readAloudNeedsRow = false; // read aloud only when the current child row has a key
    bool focusBeforeChange = true;  // Alterar first takes the focus on its button

    QList<FixedValue> fixedValues; // targets are the child dataset
    QList<DefaultCopy> defaults;   // from the screen's defaults query
    QString firstRow;              // Edr_ row focused by Incluir and Alterar
    QList<RequiredField> required;
    std::function<QString()> validate; // empty text: valid
    // After the keys, link, fixed values and defaults of a new row.
    std::function<void()> onNewRow;
    // Stored in the row's transaction: after its post (inserted: the row was new) and after its delete;
    // savedWithRow are the further datasets they post, put back when the unit fails.
    std::function<void(bool inserted)> saveWithRow;
    std::function<void()> deleteWithRow;
    // The rows that hang from the child row (its photos), deleted first in the same unit of work, by its key.
    std::function<void(Connection &, const QString &key)> cascade;
    QList<Dataset *> savedWithRow;

    QStringList readAloudFields, readAloudCaptions;
    bool singleRow = false;

    QList<ListColumn> columns;
    QList<RecordEditorPage> pages; // datasets default to the child dataset
    int headerWidth = 0;           // the editors' header width when set (else the page's)
    const ImageList *images = nullptr;

    // The buttons an editor keeps in the screen's read-only mode (close panel, read aloud).
    static QStringList keptInReadOnly(const QString &suffix);
};

class SubRecordEditor : public QObject
{
    Q_OBJECT
public:
    // Builds the tab and adds it to the screen (after its create handler ran).
    SubRecordEditor(RecordScreen *screen, SubRecordSpec spec);

    const SubRecordSpec &spec() const { return m_spec; }
    Dataset *dataset() const { return m_spec.dataset; }
    int tabIndex() const { return m_tab; }
    QWidget *page() const { return m_page; }
    ListGrid *grid() const { return m_grid; }
    Navigator *navigator() const { return m_navigator; }
    EditPanel *panel() const { return m_panel; }
    QLabel *statusLabel() const { return m_status; }
    QTabWidget *editPages() const { return m_editPages; }
    RecordEditor *editor(int page = 0) const { return m_editors.value(page); }
    QList<RecordEditor *> editors() const { return m_editors; }
    QPushButton *button(const QString &prefix) const; // "Btn_Inc" gives Btn_Inc + suffix
    Dataset::State OldState() const { return m_cycle->oldState(); }
    EditCycle *editCycle() const { return m_cycle; }
    QString currentKey() const;
    // A further button on the tab's bar (after the cycle's, or just before the bar button named `before`),
    // wired to onClick with the failure reported.
    QPushButton *addButton(const QString &name, const QString &text, const QString &hint, int tag, QStyle::StandardPixmap icon,
                           std::function<void()> onClick, const QString &before = {});

    // Handlers, named after the suffix in every member.
    void GRVDblClick();
    void Btn_IncClick();
    void Btn_AltClick();
    void Btn_ApgClick();
    void Btn_GrvClick();
    void Btn_CancClick();
    void Btn_FchEdcClick();
    void Btn_OuvClick();
    void DsStateChange();
    void reload();

private:
    QPushButton *makeButton(QWidget *parent, const QString &prefix, const QString &text, const QString &hint, int tag,
                            QStyle::StandardPixmap icon);
    bool recordCheck();
    // A new row with its keys, link, fixed values and defaults.
    void appendRow();

    QPointer<RecordScreen> m_screen;
    SubRecordSpec m_spec;
    int m_tab = -1;
    QWidget *m_page = nullptr;
    ListGrid *m_grid = nullptr;
    Navigator *m_navigator = nullptr;
    QWidget *m_bar = nullptr;
    EditPanel *m_panel = nullptr;
    QLabel *m_status = nullptr;
    QTabWidget *m_editPages = nullptr;
    QList<RecordEditor *> m_editors;
    EditCycle *m_cycle = nullptr;
};
