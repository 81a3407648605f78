/*
 * Swallows a small set of keys, chosen by the variant, on the widgets it is attached to. Delete
 * and Insert still reach writable text boxes marked as text-editing. It watches both key presses
 * and shortcut overrides, so window shortcuts do not see the swallowed keys either.
 */
#include "platform/ui/KeyFilter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

KeyFilter::KeyFilter(Variant variant, QObject *parent) : QObject(parent), m_variant(variant) {}

// None swallows nothing. Every other variant takes Delete, Insert and Escape; all but B take Tab
// and Backtab; only C takes F4, and only with Alt as the sole modifier, so Alt+Shift+F4 passes.
bool KeyFilter::swallows(Variant variant, int key, Qt::KeyboardModifiers modifiers)
{
    if (variant == Variant::None)
        return false;
    switch (key) {
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Escape: return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return variant != Variant::B;
    case Qt::Key_F4:
        return variant == Variant::C
            && (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == Qt::AltModifier;
    default: return false;
    }
}

void KeyFilter::attach(QWidget *widget)
{
    if (!widget)
        return;
    widget->installEventFilter(this);
    // A destroyed widget is dropped from the text-editing set so that a later object at the same
    // address is not taken for it.
    connect(widget, &QObject::destroyed, this, [this](QObject *o) { m_textEditors.remove(o); });
}

void KeyFilter::detach(QWidget *widget)
{
    if (!widget)
        return;
    widget->removeEventFilter(this);
    m_textEditors.remove(widget);
}

void KeyFilter::setTextEditing(QWidget *widget, bool textEditing)
{
    if (textEditing)
        m_textEditors.insert(widget);
    else
        m_textEditors.remove(widget);
}

namespace {
bool isWritableText(QObject *o)
{
    if (auto *line = qobject_cast<QLineEdit *>(o))
        return !line->isReadOnly();
    if (auto *text = qobject_cast<QPlainTextEdit *>(o))
        return !text->isReadOnly();
    return false;
}
} // namespace

bool KeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    // ShortcutOverride is delivered as a QKeyEvent, so the cast holds for both event types.
    auto *key = static_cast<QKeyEvent *>(event);
    if (!swallows(m_variant, key->key(), key->modifiers()))
        return false;
    // Inside a cell being typed into, Delete removes characters and Insert toggles nothing harmful: neither
    // can reach a row, which is what the filter is for.
    if ((key->key() == Qt::Key_Delete || key->key() == Qt::Key_Insert) && m_textEditors.contains(watched)
        && isWritableText(watched))
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Taking the override keeps a window shortcut (Escape closing a dialog) from seeing the key.
        event->accept();
        // Returning false lets the key come back as a KeyPress, which the test above then
        // swallows.
        return false;
    }
    return true;
}
