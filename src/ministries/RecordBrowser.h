#pragma once
// A window that browses, without changing anything, the rows of several tables of one kind (the sermons or the
// testimonies of the services and of every event kind's copies): one tab per table with its list, the whole text
// of the chosen row beside it, a navigator, reading aloud and a button that opens the record the row belongs to.
// The sermon and the testimony browsers are this window with two descriptions.
#include "core/Cls_BD.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <memory>

class ListGrid;
class Navigator;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TVoz;

// One tab: where its rows come from and what its "Ir a" button opens.
struct BrowserTab
{
    QString caption;        // "Cultos"
    QString suffix;         // component names end with it: Culto, Campa, EnJov...
    QString gridName;       // GRD_ plus it; the view is GRV_ and the level GRL_ plus its upper case
    QString table;          // PREGCULTO
    QString key;            // CDPREGCULTO
    QString owner;          // CDCULTO: the record the row belongs to
    QString column;         // Col_IDCULTO, the one list column
    int width = 380;
    Dataset *(TBd::*slot)() const = nullptr; // the data object's query
    QString goCaption;      // "Ir à este Culto"
    QString goName;         // Btn_IrCulto
    QString readName;       // Btn_OuCulto
    QString accessCode;     // the screen "Ir a" opens, "202"
    QString *navigationId = nullptr; // &IdCulto
    QString emptyText, emptyCaption; // "Ir a" on an empty list
};

// A detail control and the column it shows.
struct BrowserText
{
    QString name;    // Mmo_Pr, Txt_Hr
    QString caption; // "Pregador (es)"
    QString field;   // PREGADORES
};

struct BrowserSpec
{
    QString caption;  // "Pregações"
    QString listCaption; // the list column's caption, "Pregação"
    QString popupName;   // PopGrd_Pregacao
    QSize clientSize;
    int detailWidth = 444;
    QList<BrowserTab> tabs;
    QStringList columnsBefore; // read after the key and the owner's code (the copies' CDCULTO)
    QStringList columns;       // read after IDENTIFICACAO
    QList<BrowserText> checks; // "Sim" ticks them
    BrowserText duration;
    QList<BrowserText> memos;
    int memoColumns = 2;       // two memos a row, or one stacked over the full width
    QList<int> memoHeights;    // one per memo when stacked
    QStringList readFields, readCaptions;
    bool swallowTab = false;
};

// The nine origins of the sermons and testimonies, in page order, over the tables of `prefix` (PREG, TEST); `noun`
// ("Pregação") names the empty-list messages; the testimony browser's grids keep mixed-case names.
QList<BrowserTab> browserOrigins(const QString &prefix, const QString &noun, bool mixedCaseGrids);

class BrowserData : public TBd
{
public:
    BrowserData(TConexao *Conexao, const BrowserSpec &spec);
    // Every row of the tab's table, in the database's order.
    bool carregaAba(int tab);

private:
    const BrowserSpec &m_spec;
};

class RecordBrowser : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int Acesso MEMBER Acesso)
public:
    RecordBrowser(BrowserSpec spec, QWidget *parent = nullptr);
    ~RecordBrowser() override;

    int Acesso = 0; // 1: read-only, the "Ir a" buttons hidden

    const BrowserSpec &spec() const { return m_spec; }
    BrowserData *dados() const { return m_dados.get(); }
    TVoz *Voz() const { return m_voz.get(); }
    QTabWidget *Pgc_Geral() const { return m_pages; }
    Dataset *query(int tab) const;
    ListGrid *grid(int tab) const;
    Navigator *navigator(int tab) const;
    QPushButton *readButton(int tab) const;
    QPushButton *goButton(int tab) const;
    QPlainTextEdit *memo(int tab, int i) const;
    QCheckBox *check(int tab, int i) const;
    QLineEdit *durationText(int tab) const;

    void readAloud(int tab);
    void goTo(int tab);
    void Mni_CopiarCelulaClick();
    void Mni_CopiarLinhaClick();

protected:
    // The create handler: the data object with its loaders run in `order`, then the grids.
    void create(std::unique_ptr<BrowserData> dados, const QList<int> &order);
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Page
    {
        ListGrid *grid = nullptr;
        Navigator *nav = nullptr;
        QPushButton *read = nullptr, *go = nullptr;
        QList<QPlainTextEdit *> memos;
        QList<QCheckBox *> checks;
        QLineEdit *duration = nullptr;
    };
    void buildWindow();
    QWidget *buildTab(int i);
    void monta(int tab);
    void showRow(int tab);
    void pageChanged(int index);
    void release();

    BrowserSpec m_spec;
    std::unique_ptr<BrowserData> m_dados;
    std::unique_ptr<TVoz> m_voz;
    std::unique_ptr<Dataset> m_parametro;
    QTabWidget *m_pages = nullptr;
    QMenu *m_copyMenu = nullptr;
    QList<Page> m_tabs;
    bool m_released = false;
};
