/*
 * Shows one record of a Dataset as a grid of caption and editor rows, which can be grouped under
 * clickable category headers that fold their rows away. addRow builds each row's widget through
 * createEditor by its EditorKind and wires the signal that writes it back; load copies the current
 * record's value into an editor, and store reads it back through shownValue and writes it with
 * Dataset::setValue only when it differs. m_loading is set while values are pushed into editors,
 * so that their signals store nothing, and storeGuarded turns a refused value into one error
 * report. Whether a cell takes input depends on setEditing, the row's read-only flag, the
 * dataset's edit state and the field's own flag, and updateWritable reapplies this whenever any of
 * them changes. beginUpdate and endUpdate nest, so rows added between them are loaded only once at
 * the end.
 */
#include "platform/ui/RecordEditor.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/CellEditors.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ImageList.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTime>

namespace {

// Draws the text centred on a transparent 16 by 16 pixmap; it gives the trailing button of a
// ButtonEdit row its icon.
QIcon textIcon(const QString &text)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.drawText(pm.rect(), Qt::AlignCenter, text);
    return QIcon(pm);
}

// Kinds whose typed text eventFilter stores when Enter is pressed; combos and checks store through
// their own signals instead, and a memo takes Enter as a line break.
bool isLineKind(EditorKind k)
{
    switch (k) {
    case EditorKind::Text:
    case EditorKind::Date:
    case EditorKind::Time:
    case EditorKind::Integer:
    case EditorKind::Currency:
    case EditorKind::ButtonEdit: return true;
    default: return false;
    }
}

} // namespace

RecordEditor::RecordEditor(QWidget *parent) : QWidget(parent)
{
    setProperty("zambreInternal", true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The grid sits in a resizable scroll area, so a long record scrolls rather than growing the
    // editor.
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_content = new QWidget;
    m_grid = new QGridLayout(m_content);
    m_grid->setContentsMargins(2, 2, 2, 2);
    m_grid->setHorizontalSpacing(4);
    m_grid->setVerticalSpacing(1);
    // Only the editor column takes spare width; the caption column gets one fixed width from
    // applyHeaderWidth.
    m_grid->setColumnStretch(1, 1);
    m_scroll->setWidget(m_content);
    outer->addWidget(m_scroll);
    // The key filter watches the scroll area here and each editor from addRow; it has no variant
    // until setKeyFilter sets one.
    m_keyFilter = new KeyFilter(KeyFilter::Variant::None, this);
    m_keyFilter->attach(m_scroll);
}

RecordEditor::~RecordEditor()
{
    // Cells losing the focus as they go must not write into a dataset or into rows already gone.
    m_loading = true;
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    for (Row &r : m_rows) {
        r.editor->removeEventFilter(this);
        disconnect(r.editor, nullptr, this, nullptr);
    }
    for (Category &c : m_categories)
        c.header->removeEventFilter(this);
    // Deleting the scroll area also deletes m_content with every header, caption and editor, so
    // both lists are cleared only afterwards and are never used again.
    delete m_scroll;
    m_rows.clear();
    m_categories.clear();
}

// A null source, or one without a dataset, leaves the editor with no dataset and every cell empty.
void RecordEditor::setDataSource(DataSource *source) { setDataset(source ? source->dataSet() : nullptr); }

// Setting the same dataset again does nothing. Otherwise the old dataset is disconnected, and the
// new one reloads the whole record on reset or on a move to another record. A data change reloads
// only when it concerns the current row: one field if the field is given, all of them if it is
// negative. A state change recomputes writability before reloading, because load takes a row's
// hint only while the dataset is not editing.
void RecordEditor::setDataset(Dataset *dataset)
{
    if (m_ds == dataset)
        return;
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = dataset;
    if (m_ds) {
        connect(m_ds, &Dataset::reset, this, [this] { loadAll(); });
        connect(m_ds, &Dataset::currentChanged, this, [this] { loadAll(); });
        connect(m_ds, &Dataset::dataChanged, this, [this](int row, int field) {
            if (m_ds && row == m_ds->recNo())
                field < 0 ? loadAll() : loadField(field);
        });
        connect(m_ds, &Dataset::stateChanged, this, [this] {
            updateWritable();
            loadAll();
        });
    }
    loadAll();
    updateWritable();
}

void RecordEditor::setKeyFilter(KeyFilter::Variant variant) { m_keyFilter->setVariant(variant); }

void RecordEditor::beginUpdate()
{
    // Only the outermost call turns painting off; for example begin, begin, end leaves the counter
    // at 1 and painting still off.
    if (m_updating++ == 0)
        setUpdatesEnabled(false);
}

void RecordEditor::endUpdate()
{
    // An endUpdate with no open beginUpdate is ignored. The last one turns painting back on and
    // then loads and reapplies writability once, for every row added in between.
    if (m_updating > 0 && --m_updating == 0) {
        setUpdatesEnabled(true);
        loadAll();
        updateWritable();
    }
}

// Deletes the widgets itself and forgets the categories too, so the next rows added belong to no
// category until addCategory is called again.
void RecordEditor::clearRows()
{
    for (Row &r : m_rows) {
        delete r.caption;
        delete r.editor;
    }
    for (Category &c : m_categories)
        delete c.header;
    m_rows.clear();
    m_categories.clear();
}

// The header takes both columns of the next free grid line. Every row added after it belongs to
// it, because addRow takes the index of the last category. The event filter installed here turns a
// mouse press on the header into a fold or unfold.
void RecordEditor::addCategory(const QString &name, const QString &caption, bool collapsed)
{
    auto *header = new QLabel(caption, m_content);
    header->setObjectName(name);
    header->setAutoFillBackground(true);
    QPalette pal = header->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Mid));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::BrightText));
    header->setPalette(pal);
    QFont f = header->font();
    f.setBold(true);
    header->setFont(f);
    header->setContentsMargins(4, 2, 4, 2);
    header->setCursor(Qt::PointingHandCursor);
    header->installEventFilter(this);
    m_grid->addWidget(header, m_grid->rowCount(), 0, 1, 2);
    m_categories.append({name, caption, collapsed, header});
    relayout();
}

void RecordEditor::addRow(EditorRow spec)
{
    // A row without a name is named after its field, for example field Total gives Edr_Total.
    // cellWidget, focusRow and the other lookups find it by that name.
    if (spec.name.isEmpty())
        spec.name = QStringLiteral("Edr_") + spec.field;
    // The row belongs to the category added last, or to none (-1) when no category exists yet.
    Row row{spec, int(m_categories.size()) - 1, nullptr, nullptr, {}, {}, false};
    row.caption = new QLabel(spec.caption, m_content);
    row.caption->setObjectName(QStringLiteral("Cap_") + spec.name);
    row.caption->setContentsMargins(12, 0, 2, 0);
    row.editor = createEditor(row);
    row.editor->setObjectName(spec.name);
    // Caption and editor share a new grid line below everything added so far.
    const int line = m_grid->rowCount();
    m_grid->addWidget(row.caption, line, 0, Qt::AlignTop);
    m_grid->addWidget(row.editor, line, 1);
    m_rows.append(row);
    applyHeaderWidth();
    // The lambdas below keep this index. It stays valid because rows are only appended until
    // clearRows.
    const int index = int(m_rows.size()) - 1;
    QWidget *editor = row.editor;
    editor->installEventFilter(this);
    m_keyFilter->attach(editor);
    // Editors that take typed text are marked as such to the key filter.
    if (qobject_cast<QLineEdit *>(editor) || qobject_cast<QPlainTextEdit *>(editor))
        m_keyFilter->setTextEditing(editor, true);

    // Each kind stores through the signal that marks a finished change. Activated and clicked come
    // only from the user, so load's setCurrentIndex and setChecked store nothing. A line edit
    // stores when its editing finishes, unless a load is under way.
    switch (spec.kind) {
    case EditorKind::Memo: break; // stored on focus-out, see eventFilter
    case EditorKind::Combo:
    case EditorKind::ImageCombo:
    case EditorKind::Lookup:
        connect(static_cast<QComboBox *>(editor), &QComboBox::activated, this, [this, index] { storeGuarded(index); });
        break;
    case EditorKind::Check:
        connect(static_cast<QCheckBox *>(editor), &QCheckBox::clicked, this, [this, index] { storeGuarded(index); });
        break;
    case EditorKind::CheckList:
        connect(static_cast<CheckListEdit *>(editor), &CheckListEdit::changed, this, [this, index] { storeGuarded(index); });
        break;
    case EditorKind::Picture:
        connect(static_cast<PictureCell *>(editor), &PictureCell::changed, this, [this, index] { storeGuarded(index); });
        break;
    default:
        connect(static_cast<QLineEdit *>(editor), &QLineEdit::editingFinished, this, [this, index] {
            if (!m_loading)
                storeGuarded(index);
        });
    }
    // A lookup combo is filled from its source dataset now. It is refilled, and its value chosen
    // again, whenever that list is reset or grows.
    if (spec.kind == EditorKind::Lookup && spec.lookupSource && spec.lookupSource->dataSet()) {
        Dataset *list = spec.lookupSource->dataSet();
        auto refill = [this, index] {
            // The list dataset can outlive this row after clearRows, so a refill first checks that
            // the index still names a row.
            if (index < m_rows.size()) {
                fillLookup(m_rows[index]);
                load(index);
            }
        };
        connect(list, &Dataset::reset, this, refill);
        connect(list, &Dataset::rowsAppended, this, refill);
        fillLookup(m_rows[index]);
    }
    relayout();
    // Inside beginUpdate the loading and writability wait for endUpdate.
    if (!m_updating) {
        load(index);
        updateWritable();
    }
}

// Every editor is parented to m_content. Kinds that are not listed below get a plain line edit.
QWidget *RecordEditor::createEditor(Row &row)
{
    const EditorRow &s = row.spec;
    switch (s.kind) {
    case EditorKind::Text: {
        auto *e = new QLineEdit(m_content);
        e->setAlignment(s.alignment | Qt::AlignVCenter);
        if (s.maxLength > 0)
            e->setMaxLength(s.maxLength);
        return e;
    }
    case EditorKind::Memo: {
        auto *e = new MemoEdit(m_content);
        // This is the row's own limit; load narrows it further to the column's width.
        e->setMaxLength(s.maxLength);
        e->setTabChangesFocus(true);
        e->setFixedHeight(e->fontMetrics().lineSpacing() * 3 + 12);
        return e;
    }
    case EditorKind::Date: return new DateEdit(m_content);
    case EditorKind::Time: {
        auto *e = new QLineEdit(m_content);
        e->setPlaceholderText(QStringLiteral("hh:mm"));
        // Eight characters leave room for hh:mm:ss, although the placeholder asks for hh:mm.
        e->setMaxLength(8);
        return e;
    }
    case EditorKind::Integer: return new IntegerEdit(m_content);
    case EditorKind::Currency: {
        auto *e = new QLineEdit(m_content);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return e;
    }
    case EditorKind::Combo:
    case EditorKind::ImageCombo: {
        auto *e = new QComboBox(m_content);
        for (int i = 0; i < s.list.items.size(); ++i) {
            // Images run parallel to items. An item without an image asks the image list for index
            // -1, and without an image list the items get no icons at all.
            const int image = i < s.list.images.size() ? s.list.images[i] : -1;
            if (s.kind == EditorKind::ImageCombo && m_images)
                e->addItem(m_images->icon(image), s.list.items[i]);
            else
                e->addItem(s.list.items[i]);
        }
        // No item is chosen until load sets the stored value.
        e->setCurrentIndex(-1);
        return e;
    }
    case EditorKind::Lookup: {
        auto *e = new QComboBox(m_content);
        e->setCurrentIndex(-1);
        return e;
    }
    case EditorKind::Check: return new QCheckBox(m_content);
    case EditorKind::CheckList: {
        auto *e = new CheckListEdit(m_content);
        e->setStoresIndexes(s.storesIndexes);
        e->setItems(s.list.items);
        return e;
    }
    case EditorKind::Picture: return new PictureCell(m_content);
    case EditorKind::ButtonEdit: {
        auto *e = new QLineEdit(m_content);
        QAction *button = e->addAction(textIcon(QStringLiteral("…")), QLineEdit::TrailingPosition);
        button->setObjectName(QStringLiteral("Btn_") + s.name);
        // The row is found again by its name when the button is pressed. The handler runs only
        // while the cell is writable and a handler is set, and it runs through
        // ErrorReport::guarded.
        connect(button, &QAction::triggered, this, [this, name = s.name] {
            const int i = indexOf(name);
            if (i < 0 || !isCellWritable(name) || !m_rows[i].spec.onButton)
                return;
            ErrorReport::guarded(m_rows[i].spec.onButton);
        });
        return e;
    }
    }
    return new QLineEdit(m_content);
}

void RecordEditor::setHeaderWidth(int pixels)
{
    m_headerWidth = pixels;
    applyHeaderWidth();
}

// Example: header width 80 and a caption whose text is 100 pixels wide with margins 12 and 2 give
// 100 + 12 + 2 + 2 = 116, so every caption becomes 116 wide.
void RecordEditor::applyHeaderWidth()
{
    // The asked width is a minimum: a caption is never cut.
    int width = m_headerWidth;
    for (const Row &r : std::as_const(m_rows)) {
        const QMargins m = r.caption->contentsMargins();
        width = std::max(width, r.caption->fontMetrics().horizontalAdvance(r.caption->text()) + m.left() + m.right() + 2);
    }
    for (Row &r : m_rows)
        r.caption->setFixedWidth(width);
}

void RecordEditor::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new font or style changes how wide the caption texts are, so the shared width is worked
    // out again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        applyHeaderWidth();
}

void RecordEditor::setEditing(bool on)
{
    m_editing = on;
    updateWritable();
}

// Row names match without regard to case, and when two rows share a name the first one wins.
// Category names in the methods below must match exactly.
int RecordEditor::indexOf(const QString &name) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].spec.name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList RecordEditor::rowNames() const
{
    QStringList names;
    for (const Row &r : m_rows)
        names.append(r.spec.name);
    return names;
}

QStringList RecordEditor::categoryNames() const
{
    QStringList names;
    for (const Category &c : m_categories)
        names.append(c.name);
    return names;
}

const EditorRow *RecordEditor::row(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : &m_rows[i].spec;
}

QString RecordEditor::categoryOf(const QString &rowName) const
{
    const int i = indexOf(rowName);
    // Rows added before any category report an empty category name.
    return i < 0 || m_rows[i].category < 0 ? QString() : m_categories[m_rows[i].category].name;
}

QString RecordEditor::categoryCaption(const QString &name) const
{
    for (const Category &c : m_categories)
        if (c.name == name)
            return c.caption;
    return {};
}

bool RecordEditor::isCategoryCollapsed(const QString &name) const
{
    for (const Category &c : m_categories)
        if (c.name == name)
            return c.collapsed;
    return false;
}

// Every category with that name changes. An unknown name changes nothing but still relayouts.
void RecordEditor::setCategoryCollapsed(const QString &name, bool collapsed)
{
    for (Category &c : m_categories)
        if (c.name == name)
            c.collapsed = collapsed;
    relayout();
}

void RecordEditor::relayout()
{
    // The arrow in front of each caption shows whether its category is folded.
    for (int i = 0; i < m_categories.size(); ++i)
        m_categories[i].header->setText((m_categories[i].collapsed ? QStringLiteral("▸ ") : QStringLiteral("▾ "))
                                        + m_categories[i].caption);
    for (Row &r : m_rows) {
        const bool hidden = r.category >= 0 && m_categories[r.category].collapsed;
        r.caption->setVisible(!hidden);
        r.editor->setVisible(!hidden);
    }
    // Height the rows do not need stays below them, rather than stretching the headers and captions.
    if (m_tailRow != m_grid->rowCount() - 1) {
        if (m_tailRow >= 0)
            m_grid->setRowStretch(m_tailRow, 0);
        m_tailRow = m_grid->rowCount();
        m_grid->setRowStretch(m_tailRow, 1);
    }
}

QWidget *RecordEditor::cellWidget(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : m_rows[i].editor;
}

QLabel *RecordEditor::captionLabel(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : m_rows[i].caption;
}

// A cell takes input only when all of these hold: the editor is in editing mode, the row is not
// read-only, a dataset is set and editing, and the row's field exists there and is not read-only.
// An unknown row name gives false.
bool RecordEditor::isCellWritable(const QString &name) const
{
    const int i = indexOf(name);
    if (i < 0 || !m_editing || m_rows[i].spec.readOnly || !m_ds || !m_ds->isEditing())
        return false;
    const int f = m_ds->fieldIndex(m_rows[i].spec.field);
    return f >= 0 && !m_ds->isFieldReadOnly(f);
}

void RecordEditor::setRowReadOnly(const QString &name, bool readOnly)
{
    const int i = indexOf(name);
    if (i < 0)
        return;
    m_rows[i].spec.readOnly = readOnly;
    updateWritable();
}

// The hint becomes the tooltip of both the caption and the editor.
void RecordEditor::setRowHint(const QString &name, const QString &hint)
{
    const int i = indexOf(name);
    if (i < 0)
        return;
    m_rows[i].hint = hint;
    m_rows[i].caption->setToolTip(hint);
    m_rows[i].editor->setToolTip(hint);
}

QString RecordEditor::rowHint(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? QString() : m_rows[i].hint;
}

// Combos and checks are disabled when not writable, while line edits and memos only become
// read-only and stay enabled. Because of this, focusNext still stops on read-only text cells. A
// ButtonEdit can keep its text read-only through textReadOnly while its button still follows
// writability.
void RecordEditor::updateWritable()
{
    for (const Row &r : std::as_const(m_rows)) {
        const bool w = isCellWritable(r.spec.name);
        QWidget *e = r.editor;
        switch (r.spec.kind) {
        case EditorKind::Memo: static_cast<QPlainTextEdit *>(e)->setReadOnly(!w); break;
        case EditorKind::Combo:
        case EditorKind::ImageCombo:
        case EditorKind::Lookup:
        case EditorKind::Check: e->setEnabled(w); break;
        case EditorKind::CheckList: static_cast<CheckListEdit *>(e)->setEditable(w); break;
        case EditorKind::Picture: static_cast<PictureCell *>(e)->setEditable(w); break;
        case EditorKind::ButtonEdit: {
            auto *line = static_cast<QLineEdit *>(e);
            line->setReadOnly(!w || r.spec.textReadOnly);
            for (QAction *a : line->actions())
                a->setEnabled(w);
            break;
        }
        default: static_cast<QLineEdit *>(e)->setReadOnly(!w);
        }
    }
}

// Gives the text a value is shown and compared as. Null or invalid gives an empty text, and dates
// show as dd/MM/yyyy. A Currency cell also formats a text that parses as a Decimal with two
// decimals. Other kinds show a date with time in full and read bytes as UTF-8.
QString RecordEditor::displayFor(const Row &row, const QVariant &v) const
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (row.spec.kind) {
    case EditorKind::Date:
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        return v.toString();
    case EditorKind::Time:
        if (v.typeId() == QMetaType::QTime)
            return v.toTime().toString(QStringLiteral("hh:mm"));
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().time().toString(QStringLiteral("hh:mm"));
        return v.toString();
    case EditorKind::Currency:
        if (v.userType() == qMetaTypeId<Decimal>())
            return v.value<Decimal>().toLocaleString(2);
        if (auto d = Decimal::parse(v.toString()))
            return d->toLocaleString(2);
        return v.toString();
    default: break;
    }
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().toLocaleString(2);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

void RecordEditor::fillLookup(Row &row)
{
    // The combo is rebuilt from the whole list, fetched in full first. Each item's text joins the
    // shown fields with " - ", and its data holds the key. For example fields 7 and North give "7
    // - North". Unknown shown fields are skipped, an unknown key field gives an empty list, and
    // m_loading gets back its previous value, so a refill during a load keeps it set.
    auto *combo = static_cast<QComboBox *>(row.editor);
    const bool wasLoading = m_loading;
    m_loading = true;
    combo->clear();
    Dataset *list = row.spec.lookupSource ? row.spec.lookupSource->dataSet() : nullptr;
    if (list && list->isActive()) {
        list->fetchAll();
        const int key = list->fieldIndex(row.spec.lookupKey);
        QVector<int> shown;
        for (const QString &f : row.spec.lookupFields)
            if (list->fieldIndex(f) >= 0)
                shown.append(list->fieldIndex(f));
        for (int r = 0; key >= 0 && r < list->fetchedCount(); ++r) {
            QStringList parts;
            for (int f : shown)
                parts.append(Dataset::displayText(list->valueAt(r, f), list->fieldInfo(f).type));
            combo->addItem(parts.join(QStringLiteral(" - ")), list->valueAt(r, key));
        }
    }
    combo->setCurrentIndex(-1);
    m_loading = wasLoading;
}

void RecordEditor::load(int index)
{
    Row &row = m_rows[index];
    // The value is null when there is no active dataset, the field is unknown, or there is no
    // current record (recNo below 0).
    const int f = m_ds && m_ds->isActive() ? m_ds->fieldIndex(row.spec.field) : -1;
    const QVariant v = f >= 0 && m_ds->recNo() >= 0 ? m_ds->value(f) : QVariant();
    const QString text = displayFor(row, v);
    // A reload forgets the last refused text, so the same text refused again is reported again.
    row.wasRefused = false;
    m_loading = true;
    QWidget *e = row.editor;
    switch (row.spec.kind) {
    case EditorKind::Memo: {
        auto *m = static_cast<MemoEdit *>(e);
        // Long text on a VARCHAR column stops at its width, as a line does (a text blob has none).
        const int width = f >= 0 ? m_ds->fieldInfo(f).charLength : 0;
        // Example: column width 40 with a row limit of 0 gives 40, a limit of 20 keeps 20, and a
        // limit of 60 gives 40. A width of 0 keeps the row's limit.
        m->setMaxLength(width > 0 && (row.spec.maxLength == 0 || row.spec.maxLength > width) ? width : row.spec.maxLength);
        if (m->toPlainText() != text)
            m->setPlainText(text);
        break;
    }
    case EditorKind::Combo:
    case EditorKind::ImageCombo: {
        auto *c = static_cast<QComboBox *>(e);
        // A stored value that is no longer an item is still shown, as the last entry.
        for (int i = c->count() - 1; i >= row.spec.list.items.size(); --i)
            c->removeItem(i);
        int i = text.isEmpty() ? -1 : c->findText(text);
        if (i < 0 && !text.isEmpty()) {
            c->addItem(text);
            i = c->count() - 1;
        }
        c->setCurrentIndex(i);
        break;
    }
    case EditorKind::Lookup: {
        auto *c = static_cast<QComboBox *>(e);
        // The stored key is looked for among the item data first, then among the shown texts. A
        // null key leaves nothing chosen.
        c->setCurrentIndex(v.isNull() ? -1 : c->findData(v));
        if (c->currentIndex() < 0 && !v.isNull())
            c->setCurrentIndex(c->findText(text));
        break;
    }
    // The check is set only when the shown text equals checkedValue exactly; any other value
    // leaves it clear.
    case EditorKind::Check: static_cast<QCheckBox *>(e)->setChecked(text == row.spec.checkedValue); break;
    case EditorKind::CheckList: static_cast<CheckListEdit *>(e)->setStoredValue(text); break;
    case EditorKind::Picture: static_cast<PictureCell *>(e)->setBytes(v.isNull() ? QByteArray() : v.toByteArray()); break;
    default: {
        auto *line = static_cast<QLineEdit *>(e);
        // A text stops at its column's width (a narrower limit of the row's own stays).
        const int width = f >= 0 ? m_ds->fieldInfo(f).charLength : 0;
        if ((row.spec.kind == EditorKind::Text || row.spec.kind == EditorKind::ButtonEdit) && width > 0 &&
            (row.spec.maxLength == 0 || row.spec.maxLength > width))
            line->setMaxLength(width);
        if (line->text() != text)
            line->setText(text);
        // The cursor goes to the start, so a long text shows from its beginning.
        line->setCursorPosition(0);
    }
    }
    // The flag is cleared, not restored to what it was before.
    m_loading = false;
    // Long texts show whole as the row's hint, taken while browsing so a half-typed text is not the hint.
    if (!row.spec.noHint && (row.spec.kind == EditorKind::Memo || row.spec.hintFromValue) && !(m_ds && m_ds->isEditing()))
        setRowHint(row.spec.name, text);
}

void RecordEditor::loadAll()
{
    for (int i = 0; i < m_rows.size(); ++i)
        load(i);
}

// A field index outside the dataset is ignored. Every row on that field, matched by name without
// regard to case, is reloaded, since several rows may show one field.
void RecordEditor::loadField(int field)
{
    if (!m_ds || field < 0 || field >= m_ds->fieldCount())
        return;
    const QString name = m_ds->fieldInfo(field).name;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].spec.field.compare(name, Qt::CaseInsensitive) == 0)
            load(i);
}

// Gives the value a cell would store. Empty text becomes null, a combo gives its text, a lookup
// gives its key, and a check gives checkedValue or uncheckedValue.
QVariant RecordEditor::shownValue(const Row &row) const
{
    QWidget *e = row.editor;
    auto orNull = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    switch (row.spec.kind) {
    case EditorKind::Memo: return orNull(static_cast<QPlainTextEdit *>(e)->toPlainText());
    case EditorKind::Combo:
    case EditorKind::ImageCombo: {
        auto *c = static_cast<QComboBox *>(e);
        return c->currentIndex() < 0 ? QVariant() : QVariant(c->currentText());
    }
    case EditorKind::Lookup: {
        auto *c = static_cast<QComboBox *>(e);
        return c->currentIndex() < 0 ? QVariant() : c->currentData();
    }
    case EditorKind::Check:
        return static_cast<QCheckBox *>(e)->isChecked() ? row.spec.checkedValue : row.spec.uncheckedValue;
    case EditorKind::CheckList: return orNull(static_cast<CheckListEdit *>(e)->storedValue());
    case EditorKind::Picture: {
        const QByteArray b = static_cast<PictureCell *>(e)->bytes();
        return b.isEmpty() ? QVariant() : QVariant(b);
    }
    case EditorKind::Text:
    case EditorKind::ButtonEdit: return orNull(static_cast<QLineEdit *>(e)->text());
    case EditorKind::Date: {
        // A date the cell reads in any of its forms (31122026 too); a text that is no date goes as typed, to be
        // refused by its column.
        const QDate date = static_cast<DateEdit *>(e)->date();
        return date.isValid() ? QVariant(date) : orNull(static_cast<QLineEdit *>(e)->text().trimmed());
    }
    default: return orNull(static_cast<QLineEdit *>(e)->text().trimmed());
    }
}

void RecordEditor::store(int index)
{
    const Row &row = m_rows[index];
    // A cell that is not writable is never stored; this also covers having no dataset.
    if (!isCellWritable(row.spec.name))
        return;
    const int f = m_ds->fieldIndex(row.spec.field);
    const QVariant current = m_ds->value(f);
    QVariant shown = shownValue(row);
    // A text whose lines are parted by lone carriage returns (the notes the money tabs append) keeps them:
    // the memo shows them as breaks and gives them back as line feeds.
    // Lines parted by CR LF (the members picked for an event) keep their pairs in the same way, so a memo
    // the user only passed through stores nothing and one he typed in keeps the record's line ends.
    if (row.spec.kind == EditorKind::Memo && !shown.isNull()) {
        const QString stored = current.toString();
        if (stored.contains(QChar(13)) && !stored.contains(QChar(10)))
            shown = shown.toString().replace(QChar(10), QChar(13));
        else if (stored.contains(QStringLiteral("\r\n")))
            shown = shown.toString().replace(QChar(10), QStringLiteral("\r\n"));
    }
    // Pictures compare as bytes and nullness, and lookups compare their keys. Every other kind
    // compares by shown text, so typing exactly what is shown writes nothing, and a date typed in
    // another form that reads as the stored date writes nothing either.
    bool same;
    if (row.spec.kind == EditorKind::Picture)
        same = current.toByteArray() == shown.toByteArray() && current.isNull() == shown.isNull();
    else if (row.spec.kind == EditorKind::Lookup)
        same = current == shown && current.isNull() == shown.isNull();
    else
        same = displayFor(row, current)
               == (shown.typeId() == QMetaType::QDate ? displayFor(row, shown) : shown.isNull() ? QString() : shown.toString());
    if (same)
        return;
    // An amount shows two decimals: a typed one that does not fit is refused, never rounded.
    const bool amount = row.spec.kind == EditorKind::Currency
                        || (row.spec.kind == EditorKind::Text && m_ds->fieldInfo(f).type == FieldType::Decimal);
    // The amount's text is checked by typedAmount with two decimals before the value is set.
    if (amount && !shown.isNull())
        typedAmount(shown.toString(), 2);
    // A row's setText hook, when set, turns the shown value into the value that is stored.
    m_ds->setValue(f, row.spec.setText ? row.spec.setText(shown) : shown);
    if (row.spec.setText)
        load(index); // the cell shows the stored form, also when it equals what was stored before
    // Sent only after a value was actually written.
    Q_EMIT valueStored(row.spec.field);
}

// While loading, or for an index that is not a row, there is nothing to store, and this counts as
// success. A refusal is caught here and returns false.
bool RecordEditor::storeGuarded(int index, bool reportAgain)
{
    if (m_loading || index < 0 || index >= m_rows.size())
        return true;
    Row &row = m_rows[index];
    try {
        store(index);
        row.wasRefused = false;
        return true;
    } catch (const std::exception &e) {
        // The text stays as typed so it can be corrected; the same text is not reported twice as the cell is
        // left, but a save it stops always says why.
        const QString shown = cellText(row.spec.name);
        if (reportAgain || !(row.wasRefused && row.refused == shown)) {
            row.refused = shown;
            row.wasRefused = true;
            ErrorReport::report(e);
        }
        return false;
    }
}

// Only Combo and ImageCombo rows take a new list. Signals are blocked while the items are rebuilt,
// and load then chooses the stored value again.
void RecordEditor::setRowList(const QString &name, const FixedList &list)
{
    const int i = indexOf(name);
    if (i < 0 || (m_rows[i].spec.kind != EditorKind::Combo && m_rows[i].spec.kind != EditorKind::ImageCombo))
        return;
    Row &row = m_rows[i];
    row.spec.list = list;
    auto *c = static_cast<QComboBox *>(row.editor);
    const QSignalBlocker quiet(c);
    c->clear();
    for (int n = 0; n < list.items.size(); ++n) {
        const int image = n < list.images.size() ? list.images[n] : -1;
        if (row.spec.kind == EditorKind::ImageCombo && m_images)
            c->addItem(m_images->icon(image), list.items[n]);
        else
            c->addItem(list.items[n]);
    }
    c->setCurrentIndex(-1);
    load(i);
}

// Stores the rows in order and stops at the first one refused. That row gets the focus, and since
// reportAgain is set its error is shown even when it was shown before.
bool RecordEditor::commit()
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (!storeGuarded(i, true)) {
            focusRow(m_rows[i].spec.name);
            return false;
        }
    }
    return true;
}

QString RecordEditor::cellText(const QString &name) const
{
    const int i = indexOf(name);
    if (i < 0)
        return {};
    const Row &row = m_rows[i];
    QWidget *e = row.editor;
    switch (row.spec.kind) {
    case EditorKind::Memo: return static_cast<QPlainTextEdit *>(e)->toPlainText();
    case EditorKind::Combo:
    case EditorKind::ImageCombo:
    case EditorKind::Lookup: return static_cast<QComboBox *>(e)->currentText();
    case EditorKind::Check: return static_cast<QCheckBox *>(e)->isChecked() ? row.spec.checkedValue : row.spec.uncheckedValue;
    // A picture shows as a fixed placeholder text when it holds bytes, and as empty when it holds
    // none.
    case EditorKind::Picture: return static_cast<PictureCell *>(e)->bytes().isEmpty() ? QString() : QStringLiteral("(Imagem)");
    default: return static_cast<QLineEdit *>(e)->text();
    }
}

// Acts as if the user had typed the text. Cells that are not writable are left alone, and the text
// is then stored through storeGuarded.
void RecordEditor::setCellText(const QString &name, const QString &text)
{
    const int i = indexOf(name);
    if (i < 0 || !isCellWritable(name))
        return;
    Row &row = m_rows[i];
    QWidget *e = row.editor;
    switch (row.spec.kind) {
    case EditorKind::Memo: {
        // As typed: no more than the column takes (a line edit's setText cuts the same way).
        auto *m = static_cast<MemoEdit *>(e);
        m->setPlainText(m->maxLength() > 0 ? text.left(m->maxLength()) : text);
        break;
    }
    case EditorKind::Combo:
    case EditorKind::ImageCombo:
    case EditorKind::Lookup: {
        auto *c = static_cast<QComboBox *>(e);
        const int item = c->findText(text);
        // An empty text clears the choice; any text that is not an item leaves the cell as it is.
        if (item < 0 && !text.isEmpty())
            return; // only listed values can be chosen
        c->setCurrentIndex(item);
        break;
    }
    case EditorKind::Check: static_cast<QCheckBox *>(e)->setChecked(text == row.spec.checkedValue); break;
    case EditorKind::CheckList: {
        auto *c = static_cast<CheckListEdit *>(e);
        // A text that begins with ';' is taken as the stored form. Otherwise it lists the items to
        // tick, split on '-': for example "A-B" ticks A and B.
        if (text.startsWith(';'))
            c->setStoredValue(text);
        else
            c->setTicked(text.split('-', Qt::SkipEmptyParts));
        break;
    }
    case EditorKind::Picture: return;
    default: static_cast<QLineEdit *>(e)->setText(text);
    }
    storeGuarded(i);
}

void RecordEditor::focusRow(const QString &name)
{
    const int i = indexOf(name);
    if (i < 0)
        return;
    // A folded category is unfolded first, so the editor can be seen and focused.
    if (m_rows[i].category >= 0 && m_categories[m_rows[i].category].collapsed)
        setCategoryCollapsed(m_categories[m_rows[i].category].name, false);
    // An editor on a page not shown (the second page of an edit panel) comes to the front first: a refused
    // or missing value focused there would otherwise take the keys out of sight.
    for (QWidget *page = this; page && page->parentWidget(); page = page->parentWidget())
        if (auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget()))
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget())) {
                // Climbs parent widgets to the first page held in a tab widget's stack, selects
                // that tab when it is not current, and looks no further up.
                if (const int at = tabs->indexOf(page); at >= 0 && at != tabs->currentIndex())
                    tabs->setCurrentIndex(at);
                break;
            }
    m_rows[i].editor->setFocus();
    m_scroll->ensureWidgetVisible(m_rows[i].editor);
}

// Focuses the first row, in the order rows were added, that takes input; when none does, the focus
// stays where it is.
void RecordEditor::focusFirstWritable()
{
    for (const Row &r : std::as_const(m_rows))
        if (isCellWritable(r.spec.name)) {
            focusRow(r.spec.name);
            return;
        }
}

void RecordEditor::focusNext(int fromRow)
{
    // Skips editors that are hidden by a folded category or disabled; past the last row the focus
    // stays.
    for (int i = fromRow + 1; i < m_rows.size(); ++i)
        if (m_rows[i].editor->isVisible() && m_rows[i].editor->isEnabled()) {
            m_rows[i].editor->setFocus();
            m_scroll->ensureWidgetVisible(m_rows[i].editor);
            return;
        }
}

bool RecordEditor::eventFilter(QObject *watched, QEvent *event)
{
    // A press on a category header folds or unfolds it and is consumed.
    if (event->type() == QEvent::MouseButtonPress) {
        for (Category &c : m_categories)
            if (c.header == watched) {
                setCategoryCollapsed(c.name, !c.collapsed);
                return true;
            }
    }
    int index = -1;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].editor == watched)
            index = i;
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    const Row &row = m_rows[index];
    // A memo stores when it loses the focus, and the event still goes on to the memo.
    if (event->type() == QEvent::FocusOut && row.spec.kind == EditorKind::Memo) {
        storeGuarded(index);
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter without modifiers in any cell but a memo stores line kinds and check lists, and
        // moves to the next cell only when the value was taken. The key is consumed either way, so
        // a refused text keeps the focus.
        if (enter && row.spec.kind != EditorKind::Memo && key->modifiers() == Qt::NoModifier) {
            bool stored = true;
            if (isLineKind(row.spec.kind) || row.spec.kind == EditorKind::CheckList)
                stored = storeGuarded(index);
            if (stored)
                focusNext(index);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
