/*
 * Implements the cell editors: a parser that refuses typed amounts instead of rounding them, line
 * edits for dates and whole numbers, a plain-text editor that cuts input at its limit, a check
 * list kept as one stored string, and a picture label. DateEdit and CheckListEdit each build a
 * Qt::Popup once in their constructor with makePopup and show it under themselves with showBelow;
 * the popup's signals write back into the line edit and emit the editor's own signals. MemoEdit
 * limits three ways in (keys, input method, paste or drop), and the last two share room and
 * fitted.
 */
#include "platform/ui/CellEditors.h"
#include "platform/Error.h"
#include "platform/db/TypedDecimal.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorReport.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QMimeData>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <QWheelEvent>

// Parsing and the places check are separate steps: with places 2, "1.234,567" parses but has three
// places and is refused. The messages separate lines with \r, which DialogLayer::message turns
// into new lines.
Decimal typedAmount(const QString &text, int places)
{
    const auto typed = TypedDecimal::parse(text);
    if (!typed)
        throw Error(QStringLiteral("\"%1\" não é um valor válido.\rDigite o valor só com os algarismos de 0 a 9, "
                                   "como em 1.234,56.").arg(text.trimmed()));
    if (typed->places > places)
        throw Error(QStringLiteral("O valor \"%1\" tem mais de %2 casas decimais.\rDigite no máximo %2 casas depois "
                                   "da vírgula, como em 1.234,56.").arg(text.trimmed()).arg(places));
    return typed->value;
}

namespace {
// The popup is a child of owner with the Qt::Popup flag, so it closes on a click outside and goes
// when owner is destroyed; content is reparented into it inside a 1-pixel margin.
QWidget *makePopup(QWidget *owner, QWidget *content)
{
    auto *popup = new QWidget(owner, Qt::Popup);
    auto *layout = new QVBoxLayout(popup);
    layout->setContentsMargins(1, 1, 1, 1);
    content->setParent(popup);
    layout->addWidget(content);
    return popup;
}

// adjustSize comes before the move so the popup has its final size; it is placed at the anchor's
// bottom-left corner in screen coordinates.
void showBelow(QWidget *popup, QWidget *anchor)
{
    popup->adjustSize();
    popup->move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    popup->show();
}
} // namespace

// ---- DateEdit ------------------------------------------------------------------------------------------

DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent)
{
    setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    setMaxLength(10);
    m_calendar = new QCalendarWidget;
    m_calendar->setGridVisible(true);
    m_popup = makePopup(this, m_calendar);
    QAction *drop = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    drop->setToolTip(QStringLiteral("Calendário"));
    connect(drop, &QAction::triggered, this, &DateEdit::showCalendar);
    // A pick closes the popup even when read-only but only writes the date while editable;
    // editingFinished is emitted by hand because setText does not emit it.
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate d) {
        m_popup->hide();
        if (isReadOnly())
            return;
        setDate(d);
        Q_EMIT datePicked();
        Q_EMIT editingFinished();
    });
}

// An invalid date clears the text, so setDate(QDate()) empties the field.
void DateEdit::setDate(const QDate &date) { setText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString()); }

QDate DateEdit::date() const
{
    // Formats are tried in turn: "5/3/2024" fails dd/MM/yyyy, which needs two-digit day and month,
    // and is read by d/M/yyyy, while "05032024" is read by ddMMyyyy. Text matching none gives an
    // invalid date.
    for (const char *fmt : {"dd/MM/yyyy", "d/M/yyyy", "ddMMyyyy"}) {
        const QDate d = QDate::fromString(text().trimmed(), QLatin1String(fmt));
        if (d.isValid())
            return d;
    }
    return {};
}

void DateEdit::showCalendar()
{
    if (isReadOnly())
        return;
    // Opens on the typed date, or on today when the text is empty or unreadable.
    m_calendar->setSelectedDate(date().isValid() ? date() : QDate::currentDate());
    showBelow(m_popup, this);
}

// ---- IntegerEdit ---------------------------------------------------------------------------------------

IntegerEdit::IntegerEdit(QWidget *parent) : QLineEdit(parent)
{
    // Up to ten digits after an optional minus; the pattern also fully matches an empty text or a
    // lone "-".
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,10}")), this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void IntegerEdit::step(int by)
{
    if (isReadOnly())
        return;
    // Text that does not parse, such as an empty field or a lone "-", counts as 0, so Up on an
    // empty field gives 1.
    bool ok = false;
    const qint64 n = text().trimmed().toLongLong(&ok);
    setText(QString::number((ok ? n : 0) + by));
    // Emitted by hand so a step counts as a finished edit, since setText alone does not signal it.
    Q_EMIT editingFinished();
}

// The selection will be replaced, so its length is given back: with a limit of 10, 8 characters
// and 3 of them selected, room is 5. It is negative when the text is already over the limit.
int MemoEdit::room() const
{
    return m_max - int(toPlainText().size()) + int(textCursor().selectedText().size());
}

QString MemoEdit::fitted(const QString &text) const
{
    // Lengths are UTF-16 code units; with no limit, or when the text fits, it comes back whole.
    const int n = std::max(0, room());
    if (m_max <= 0 || text.size() <= n)
        return text;
    // Never half a character made of two code units.
    const int cut = n > 0 && text.at(n - 1).isHighSurrogate() ? n - 1 : n;
    return text.left(cut);
}

void MemoEdit::keyPressEvent(QKeyEvent *event)
{
    // With no limit the key goes through untouched.
    if (m_max <= 0) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // The length is taken before and after the base class handles the key, so any key that grows
    // the text, such as typing or Enter, is caught after the fact.
    const int before = int(toPlainText().size());
    QPlainTextEdit::keyPressEvent(event);
    const int after = int(toPlainText().size());
    // A key that wrote past the limit writes nothing: what it added goes, in the same undo step.
    if (after > m_max && after > before) {
        // Selects the after − before characters just before the cursor and removes them;
        // joinPreviousEditBlock merges this into the key's edit so one undo reverts both. Limit 10
        // with 10 characters, typing "x" gives after 11 and before 10, so one character goes.
        QTextCursor c = textCursor();
        c.joinPreviousEditBlock();
        c.setPosition(std::max(0, c.position() - (after - before)), QTextCursor::KeepAnchor);
        c.removeSelectedText();
        c.endEditBlock();
        setTextCursor(c);
    }
}

void MemoEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // Only committed text is limited; the preedit text being composed passes as it is. When
    // fitting shortens the commit, a copy of the event carries the shorter text with the same
    // replacement range.
    if (m_max > 0 && !event->commitString().isEmpty()) {
        const QString fit = fitted(event->commitString());
        if (fit != event->commitString()) {
            QInputMethodEvent cut(event->preeditString(), event->attributes());
            cut.setCommitString(fit, event->replacementStart(), event->replacementLength());
            QPlainTextEdit::inputMethodEvent(&cut);
            return;
        }
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void MemoEdit::insertFromMimeData(const QMimeData *source)
{
    // Non-text data and the unlimited case go straight to the base class; otherwise only the text,
    // cut to fit, is passed on.
    if (m_max <= 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QMimeData plain;
    plain.setText(fitted(source->text()));
    QPlainTextEdit::insertFromMimeData(&plain);
}

void IntegerEdit::keyPressEvent(QKeyEvent *event)
{
    // Up and Down step the value instead of moving the cursor; every other key is handled
    // normally.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        step(event->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void IntegerEdit::wheelEvent(QWheelEvent *event)
{
    // The wheel steps only while the field has focus, and the sign of the vertical delta picks the
    // direction; any other wheel event goes to QLineEdit's own handling.
    if (hasFocus() && event->angleDelta().y() != 0) {
        step(event->angleDelta().y() > 0 ? 1 : -1);
        event->accept();
        return;
    }
    QLineEdit::wheelEvent(event);
}

// ---- CheckListEdit -------------------------------------------------------------------------------------

CheckListEdit::CheckListEdit(QWidget *parent) : QLineEdit(parent)
{
    // The text is display only; ticks change only through the popup list, which opens only after
    // setEditable(true).
    setReadOnly(true);
    m_list = new QListWidget;
    m_popup = makePopup(this, m_list);
    QAction *drop = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(drop, &QAction::triggered, this, &CheckListEdit::showList);
    // Rebuilds the ticked list in list order from the check states and emits changed only when it
    // differs; programmatic updates run under a signal blocker and never reach here.
    connect(m_list, &QListWidget::itemChanged, this, [this] {
        QStringList ticked;
        for (int i = 0; i < m_list->count(); ++i)
            if (m_list->item(i)->checkState() == Qt::Checked)
                ticked.append(m_list->item(i)->text());
        if (ticked == m_ticked)
            return;
        m_ticked = ticked;
        refreshText();
        Q_EMIT changed();
    });
    refreshText();
}

void CheckListEdit::setItems(const QStringList &items)
{
    m_items = items;
    // Blocked so refilling does not fire itemChanged; ticks already held are kept for items whose
    // text is still in the new list.
    QSignalBlocker block(m_list);
    m_list->clear();
    for (const QString &i : items) {
        auto *item = new QListWidgetItem(i, m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(m_ticked.contains(i) ? Qt::Checked : Qt::Unchecked);
    }
}

void CheckListEdit::setTicked(const QStringList &ticked)
{
    // Kept in list order, whatever order they were given in.
    QStringList ordered;
    for (const QString &i : std::as_const(m_items))
        if (ticked.contains(i))
            ordered.append(i);
    // Ticked texts not in the list are kept after the listed ones, each once, so a stored value
    // naming an item no longer listed is not lost.
    for (const QString &t : ticked)
        if (!m_items.contains(t) && !ordered.contains(t))
            ordered.append(t);
    m_ticked = ordered;
    QSignalBlocker block(m_list);
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setCheckState(m_ticked.contains(m_list->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    // No changed signal here: only ticks made in the list emit it.
    refreshText();
}

void CheckListEdit::setStoredValue(const QString &stored)
{
    // The form read depends on setStoresIndexes, and indexes are resolved against the current
    // items, so both must be set before a stored value is given.
    setTicked(m_indexes ? decodeIndexes(stored, m_items) : decode(stored));
}
QString CheckListEdit::storedValue() const { return m_indexes ? encodeIndexes(m_ticked, m_items) : encode(m_ticked); }
void CheckListEdit::setEditable(bool editable) { m_editable = editable; }

void CheckListEdit::showList()
{
    if (!m_editable)
        return;
    showBelow(m_popup, this);
}

void CheckListEdit::refreshText() { setText(displayText(m_ticked)); }

// Each text carries its length, so it may hold any character, ':' and digits included: {"a:b",
// "c"} gives ";3:a:b1:c". An empty list gives an empty string, not ";".
QString CheckListEdit::encode(const QStringList &ticked)
{
    if (ticked.isEmpty())
        return {};
    QString out = QStringLiteral(";");
    for (const QString &t : ticked)
        out += QString::number(t.size()) + ':' + t;
    return out;
}

QStringList CheckListEdit::decode(const QString &stored)
{
    QStringList out;
    if (!stored.startsWith(';'))
        return out;
    // Trace of ";3:a:b1:c": pos 1, colon at 2, length 3 takes "a:b" and pos becomes 6; colon at 7,
    // length 1 takes "c" and pos reaches 9, the size, so the loop ends. Text not starting with ';'
    // gives an empty list.
    int pos = 1;
    while (pos < stored.size()) {
        const int colon = stored.indexOf(':', pos);
        if (colon < 0)
            break;
        bool ok = false;
        const int len = QStringView(stored).mid(pos, colon - pos).toInt(&ok);
        if (!ok || len < 0 || colon + 1 + len > stored.size())
            break; // a damaged value keeps what could be read
        out.append(stored.mid(colon + 1, len));
        pos = colon + 1 + len;
    }
    return out;
}

QString CheckListEdit::encodeIndexes(const QStringList &ticked, const QStringList &items)
{
    QStringList numbers;
    // Indexes follow list order whatever order ticked has, and ticked texts not in items are left
    // out: ticked {"c", "a"} with items {"a", "b", "c"} gives ";0,2".
    for (int i = 0; i < items.size(); ++i)
        if (ticked.contains(items.at(i)))
            numbers.append(QString::number(i));
    return numbers.isEmpty() ? QString() : QLatin1Char(';') + numbers.join(QLatin1Char(','));
}

QStringList CheckListEdit::decodeIndexes(const QString &stored, const QStringList &items)
{
    QStringList out;
    if (!stored.startsWith(';'))
        return out;
    // Empty parts are skipped, unparsable or out-of-range numbers are ignored and a repeated index
    // adds its item once: ";2,,9,2" with three items gives only the third item.
    for (const QString &part : stored.mid(1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int i = part.trimmed().toInt(&ok);
        if (ok && i >= 0 && i < items.size() && !out.contains(items.at(i)))
            out.append(items.at(i));
    }
    return out;
}

QString CheckListEdit::displayText(const QStringList &ticked)
{
    // Joined in the order held, which setTicked and the list keep as list order.
    return ticked.isEmpty() ? QStringLiteral("Nenhum Selecionado") : ticked.join('-');
}

// ---- PictureCell ---------------------------------------------------------------------------------------

PictureCell::PictureCell(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setMinimumHeight(96);
    setFrameShape(QFrame::StyledPanel);
}

void PictureCell::setBytes(const QByteArray &bytes)
{
    m_bytes = bytes;
    refresh();
}

void PictureCell::refresh()
{
    // The bytes are decoded again on every call and scaled to the label less 4 pixels, keeping the
    // aspect ratio; bytes that do not decode show a placeholder text, and empty bytes show
    // nothing.
    QPixmap pm;
    if (!m_bytes.isEmpty() && pm.loadFromData(m_bytes))
        setPixmap(pm.scaled(size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else {
        setPixmap(QPixmap());
        setText(m_bytes.isEmpty() ? QString() : QStringLiteral("(Imagem)"));
    }
}

void PictureCell::resizeEvent(QResizeEvent *event)
{
    // Rescales on each resize, since the shown pixmap was sized for the old size.
    QLabel::resizeEvent(event);
    refresh();
}

void PictureCell::loadFile(const QString &path)
{
    // Both checks throw before m_bytes is touched, so a failed load keeps the current picture;
    // changed comes only from this path, never from setBytes.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open file ") + path);
    const QByteArray data = f.readAll();
    if (QImage::fromData(data).isNull())
        throw Error(QStringLiteral("Bitmap image is not valid: ") + path);
    m_bytes = data;
    refresh();
    Q_EMIT changed();
}

void PictureCell::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLabel::mouseDoubleClickEvent(event);
    if (!m_editable)
        return;
    // Goes through DialogLayer, so once the run is ending the name is empty and nothing loads;
    // loadFile then runs inside ErrorReport::guarded.
    const QString file = DialogLayer::instance().openFileName(
        QStringLiteral("Busque a Imagem"), QString(), QStringLiteral("Imagens (*.jpg *.jpeg *.png *.bmp)"));
    if (!file.isEmpty())
        ErrorReport::guarded([&] { loadFile(file); });
}
