/*
 * Routes every change of the box through setText, which keeps the trimmed text and signals it;
 * setOpen shows or hides the row, and clear empties it without signalling.
 */
#include "platform/ui/FindPanel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

FindPanel::FindPanel(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(new QLabel(QStringLiteral("Procurar:"), this));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("Edt_Procurar"));
    m_edit->setClearButtonEnabled(true);
    layout->addWidget(m_edit, 1);
    auto *close = new QToolButton(this);
    close->setText(QStringLiteral("✕"));
    close->setToolTip(QStringLiteral("Fechar Busca"));
    close->setAutoRaise(true);
    layout->addWidget(close);
    hide();
    // Every edit of the box, typed or set in code, comes through setText, so changed() is emitted
    // from one place.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &t) { setText(t); });
    connect(close, &QToolButton::clicked, this, [this] { setOpen(false); });
}

void FindPanel::setOpen(bool open)
{
    setVisible(open);
    // Clearing the box fires textChanged, so setText emits changed() with an empty text; a text
    // that is already empty needs no clearing.
    if (open)
        m_edit->setFocus();
    else if (!m_text.isEmpty())
        m_edit->clear();
}

void FindPanel::setText(const QString &text)
{
    if (m_edit->text() != text)
        m_edit->setText(text); // comes back here through textChanged
    // Comparing trimmed forms means typing "abc " after "abc" signals nothing.
    if (m_text == text.trimmed())
        return;
    m_text = text.trimmed();
    Q_EMIT changed(m_text);
}

void FindPanel::clear()
{
    {
        // The blocker keeps textChanged from reaching setText, so no changed() is sent and m_text
        // has to be reset by hand below.
        QSignalBlocker block(m_edit);
        m_edit->clear();
    }
    m_text.clear();
}

bool FindPanel::openOnKey(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // The modifiers must be Control alone: Ctrl+Shift+F is not taken.
    if (key->key() != Qt::Key_F || key->modifiers() != Qt::ControlModifier)
        return false;
    setOpen(true);
    return true;
}
