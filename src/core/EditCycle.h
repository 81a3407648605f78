#pragma once
// The record edit cycle that every editing part of a screen runs (the record screen's main row, each
// sub-record tab, the payable instalments and documents): a dataset with the datasets edited beside it,
// the sliding edit panel with its status strip and editors, the screen's buttons by their tags, the checks
// and their messages, the fixed values and defaults of a new row, and the work stored in the same
// transaction as the row.
#include "platform/db/Dataset.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class EditPanel;
class QLabel;
class QPushButton;
class QTabWidget;
class RecordEditor;
class RecordScreen;

// A per-user default copied into a new row: a text only when it is not blank after trimming, a number always.
struct DefaultCopy
{
    QString column;
    QString defaultColumn; // the column of the defaults query; the same name when empty
    bool numeric = false;
    Dataset *target = nullptr; // the cycle's dataset when null
};

// A value every new row gets (today's date, the church code, the first item of a list).
struct FixedValue
{
    QString column;
    std::function<QVariant()> value;
    Dataset *target = nullptr;
};

// A field that Gravar requires, with the warning shown when it is empty.
struct RequiredField
{
    QString field;
    QString message;
    Dataset *dataset = nullptr;
};

// The names of an edit panel's widgets.
struct EditPanelNames
{
    QString panel;       // Pnl_Edicao
    QString statusStrip; // the strip holding the status label and further labels; none when empty
    QString status;      // LBL_STATUS
    QString bar;         // PNL_STATUS, with the read-aloud and close buttons
    QString readAloud;   // Btn_Ouvir
    QString close;       // Btn_FechaEdicao
    QString pages;       // Pgc_Edicao
};

struct EditCycleSpec
{
    Dataset *dataset = nullptr;
    QList<Dataset *> companions; // edited, stored and dropped together with the row
    QString noun;                // after the state word when the panel opens: "Inserindo Parcela"
    QString stateNoun;           // after the state word on a state change; the noun when empty
    QList<RequiredField> required;
    std::function<QString()> validate; // empty text: valid; else the warning to show
    std::function<bool()> checks;      // replaces the two above when set (a screen's own checks)
    QList<FixedValue> fixedValues;
    QList<DefaultCopy> defaults;       // from the screen's defaults query
    QString firstRow;                  // Edr_ row focused by the edit step; the first writable row when empty
    QString firstButton;               // focused when editing ends (Btn_Incluir)
    // Stored in the row's transaction after the row and its companions (inserted: the row was new), and
    // the further datasets it posts, put back as they were when the save fails.
    std::function<void(bool inserted)> saveWithRow;
    QList<Dataset *> savedWithRow;
};

class EditCycle : public QObject
{
    Q_OBJECT
public:
    EditCycle(RecordScreen *screen, EditCycleSpec spec, QObject *parent = nullptr);

    struct Panel
    {
        EditPanel *panel = nullptr;
        QWidget *statusStrip = nullptr;
        QLabel *status = nullptr;
        QPushButton *readAloud = nullptr, *close = nullptr;
        QTabWidget *pages = nullptr;
    };
    // The sliding edit panel: the status label (in its strip when named), the bar with the read-aloud and
    // close buttons, and the page control for the editors.
    static Panel buildPanel(QWidget *parent, const EditPanelNames &names);
    // The widgets the cycle drives: the panel (none for a cycle edited in place), its editors, the list that is
    // shut while editing, and the screen's tab the panel lives on.
    void setWidgets(const Panel &panel, const QList<RecordEditor *> &editors, QWidget *list, int tab);

    EditCycleSpec &spec() { return m_spec; }
    const EditCycleSpec &spec() const { return m_spec; }
    Dataset *dataset() const { return m_spec.dataset; }
    EditPanel *panel() const { return m_panel.panel; }
    QLabel *statusLabel() const { return m_panel.status; }
    QWidget *statusStrip() const { return m_panel.statusStrip; }
    QTabWidget *pages() const { return m_panel.pages; }
    QList<RecordEditor *> editors() const { return m_editors; }
    Dataset::State oldState() const { return m_oldState; }
    bool isSaving() const { return m_saving; }
    bool anyEditing() const;

    // The panel slides open on its tab with the first editor focused and the state shown; shut slides it away.
    void openPanel();
    void shutPanel();
    void setStatus(Dataset::State state, const QString &noun);
    // The status text on each change of the dataset's state.
    void stateChanged();

    // Into editing; step readies the rows. A failure leaves nothing half-made: the rows are dropped and the
    // screen browses again.
    void begin(const std::function<void()> &step);
    // The fixed values and the user's non-blank defaults into the new row.
    void newRowValues(Dataset *defaults);
    void copyDefaults(Dataset *defaults);
    // Editors committed, checks passed, then the row, its companions and the work saved with it as one unit
    // of work. False when refused: still editing, to be saved again or cancelled.
    bool save();
    void cancel();
    // Browsing again: buttons, editors, list and the screen's editing flag.
    void end();
    // The required fields and the validation; a failure warns and focuses the row.
    static bool passesChecks(const QList<RequiredField> &required, Dataset *fallback,
                             const std::function<QString()> &validate, const QList<RecordEditor *> &editors);

private:
    void focusFirstRow();

    QPointer<RecordScreen> m_screen;
    EditCycleSpec m_spec;
    Panel m_panel;
    QList<RecordEditor *> m_editors;
    QPointer<QWidget> m_list;
    int m_tab = 0;
    Dataset::State m_oldState = Dataset::State::Inactive;
    bool m_saving = false;
};
