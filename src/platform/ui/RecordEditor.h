#pragma once
// The record editor (vertical grid): the current row of a Dataset shown as rows of caption and editor,
// grouped under category rows that fold. It never moves to another row of its dataset; Enter moves to the
// next cell. Cells write into the dataset while it is editing and the editor is switched to editing.
#include "platform/ui/FixedList.h"
#include "platform/ui/KeyFilter.h"
#include "platform/db/Dataset.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class DataSource;
class ImageList;
class QGridLayout;
class QLabel;
class QScrollArea;

enum class EditorKind {
    Text,
    Memo,       // long text shown in its row
    Date,
    Time,
    Integer,    // spin
    Currency,
    Combo,      // plain fixed list: only its items can be chosen
    ImageCombo, // fixed list with pictures
    Check,      // check box storing checkedValue / uncheckedValue
    CheckList,  // ticked items of a fixed list, stored as one text
    Picture,    // image bytes
    Lookup,     // rows of a list data source: shows lookupFields, stores lookupKey
    ButtonEdit, // text with a button that runs onButton
};

struct EditorRow
{
    EditorRow() = default;
    EditorRow(QString caption, QString field, EditorKind kind = EditorKind::Text, FixedList list = {})
        : caption(std::move(caption)), field(std::move(field)), kind(kind), list(std::move(list))
    {
    }

    QString name; // "Edr_" plus the field when empty
    QString caption;
    QString field;
    EditorKind kind = EditorKind::Text;
    FixedList list;
    bool readOnly = false;
    bool hintFromValue = false; // memo rows always show their text as hint, unless noHint
    bool noHint = false;        // a memo row whose register gives it no hint
    QString checkedValue = QStringLiteral("Sim");
    QString uncheckedValue = QStringLiteral("Não");
    DataSource *lookupSource = nullptr;
    QString lookupKey;
    QStringList lookupFields;
    std::function<void()> onButton;
    bool textReadOnly = false; // ButtonEdit: only the button changes the value
    bool storesIndexes = false; // CheckList: stored as the numbers of the ticked items (";1,3")
    int maxLength = 0;         // 0: the column's declared length
    Qt::Alignment alignment = Qt::AlignLeft;
    // The column's text-setting handler: turns what was typed into the value stored (a tax number grouped
    // in its form), or throws to refuse it, leaving the column as it was.
    std::function<QVariant(const QVariant &typed)> setText;
};

class RecordEditor : public QWidget
{
    Q_OBJECT
public:
    explicit RecordEditor(QWidget *parent = nullptr);
    ~RecordEditor() override;

    void setDataSource(DataSource *source);
    void setDataset(Dataset *dataset);
    Dataset *dataset() const { return m_ds; }
    void setImages(const ImageList *images) { m_images = images; }
    void setKeyFilter(KeyFilter::Variant variant);
    KeyFilter *keyFilter() const { return m_keyFilter; }

    // Rows, laid out between beginUpdate and endUpdate.
    void beginUpdate();
    void endUpdate();
    void clearRows();
    void addCategory(const QString &name, const QString &caption, bool collapsed = false);
    void addRow(EditorRow row);
    void setHeaderWidth(int pixels);
    int headerWidth() const { return m_headerWidth; }

    // Editing is off until the edit cycle switches it on; cells are writable only while the dataset edits too.
    void setEditing(bool on);
    bool isEditing() const { return m_editing; }

    QStringList rowNames() const;
    QStringList categoryNames() const;
    bool hasRow(const QString &name) const { return indexOf(name) >= 0; }
    const EditorRow *row(const QString &name) const;
    QString categoryOf(const QString &rowName) const;
    QString categoryCaption(const QString &name) const;
    bool isCategoryCollapsed(const QString &name) const;
    void setCategoryCollapsed(const QString &name, bool collapsed);
    // The cell's editor widget (a QLineEdit, QPlainTextEdit, QComboBox, QCheckBox, ...).
    QWidget *cellWidget(const QString &name) const;
    QLabel *captionLabel(const QString &name) const;
    bool isCellWritable(const QString &name) const;
    void setRowReadOnly(const QString &name, bool readOnly);
    void setRowHint(const QString &name, const QString &hint);
    // The items of a (plain or picture) list row, for lists read when the screen opens.
    void setRowList(const QString &name, const FixedList &list);
    QString rowHint(const QString &name) const;

    // What a cell shows, and typing into it as the user would (the value goes into the dataset).
    QString cellText(const QString &name) const;
    void setCellText(const QString &name, const QString &text);

    void focusRow(const QString &name);
    void focusFirstWritable();
    // Writes every cell whose shown value differs from the dataset's. A refused value is reported (also when
    // the cell reported it as it was left) and focused, and the answer is false.
    bool commit();

Q_SIGNALS:
    void valueStored(const QString &field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyHeaderWidth();
    struct Category { QString name, caption; bool collapsed; QLabel *header; };
    struct Row { EditorRow spec; int category; QLabel *caption; QWidget *editor; QString hint; QString refused; bool wasRefused = false; };

    int indexOf(const QString &name) const;
    QWidget *createEditor(Row &row);
    void load(int row);
    void loadAll();
    void loadField(int field);
    void store(int row); // throws
    bool storeGuarded(int row, bool reportAgain = false);
    QVariant shownValue(const Row &row) const;
    QString displayFor(const Row &row, const QVariant &value) const;
    void updateWritable();
    void relayout();
    void focusNext(int fromRow);
    void fillLookup(Row &row);

    QPointer<Dataset> m_ds;
    const ImageList *m_images = nullptr;
    KeyFilter *m_keyFilter;
    QScrollArea *m_scroll;
    QWidget *m_content;
    QGridLayout *m_grid;
    int m_tailRow = -1; // the empty last row of the grid, which takes the height the rows leave
    QList<Category> m_categories;
    QList<Row> m_rows;
    int m_headerWidth = 160;
    bool m_editing = false;
    int m_updating = 0;
    bool m_loading = false;
};
