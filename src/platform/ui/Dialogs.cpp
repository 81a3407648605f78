/*
 * Implements the real dialog layer over Qt widgets, plus the Dialogs shortcuts. instance gives the
 * installed layer or, when none is installed, a static real one. Each real method checks the
 * process-wide ending flag first and, once it is set, returns the unanswered result without
 * showing anything. Boxes and dialogs are parented to the active window.
 */
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {
DialogLayer realLayer;
DialogLayer *current = nullptr;
// Set by setEnding and never cleared.
bool runEnding = false;

QWidget *activeParent() { return QApplication::activeWindow(); }

// The answer of a box closed with no button pressed.
int unanswered(int buttons)
{
    using L = DialogLayer;
    // A box closed without a button counts as Cancel when offered, else No, else Ok: closing a
    // Yes|No box gives No, which confirm reads as false.
    return (buttons & L::Cancel) ? L::Cancel : (buttons & L::No) ? L::No : L::Ok;
}
} // namespace

void DialogLayer::setEnding() { runEnding = true; }
bool DialogLayer::ending() { return runEnding; }

DialogLayer &DialogLayer::instance() { return current ? *current : realLayer; }
void DialogLayer::install(DialogLayer *layer) { current = layer; }

int DialogLayer::message(const QString &caption, const QString &text, Icon icon, int buttons, int defaultButton)
{
    if (runEnding)
        return unanswered(buttons);
    QMessageBox box(activeParent());
    box.setWindowTitle(caption);
    // Message texts separate lines with a carriage return.
    box.setText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n'));
    switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Error: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::None: break;
    }
    struct Map { int ours; QMessageBox::StandardButton qt; const char *label; };
    // Buttons are added in this table's order with the labels replaced; after exec the same table
    // maps the pressed Qt button back to ours.
    const Map map[] = {{Yes, QMessageBox::Yes, "Sim"}, {No, QMessageBox::No, "Não"}, {Ok, QMessageBox::Ok, "OK"},
                       {Cancel, QMessageBox::Cancel, "Cancelar"}};
    for (const Map &m : map)
        if (buttons & m.ours) {
            QAbstractButton *b = box.addButton(m.qt);
            b->setText(QString::fromUtf8(m.label));
            if (defaultButton == m.ours)
                box.setDefaultButton(m.qt);
        }
    box.exec();
    // When no button from the table was pressed, the answer falls to unanswered(buttons).
    const auto pressed = box.standardButton(box.clickedButton());
    for (const Map &m : map)
        if (pressed == m.qt)
            return m.ours;
    return unanswered(buttons);
}

QString DialogLayer::openFileName(const QString &caption, const QString &folder, const QString &filter)
{
    if (runEnding)
        return {};
    return QFileDialog::getOpenFileName(activeParent(), caption, folder, filter);
}

QString DialogLayer::saveFileName(const QString &caption, const QString &suggested, const QString &filter)
{
    if (runEnding)
        return {};
    return QFileDialog::getSaveFileName(activeParent(), caption, suggested, filter);
}

QString DialogLayer::folderName(const QString &caption, const QString &folder)
{
    if (runEnding)
        return {};
    return QFileDialog::getExistingDirectory(activeParent(), caption, folder);
}

// While ending, the dialog is rejected without exec being called.
int DialogLayer::exec(QDialog *dialog) { return runEnding ? int(QDialog::Rejected) : dialog->exec(); }

namespace Dialogs {
void information(const QString &caption, const QString &text)
{
    DialogLayer::instance().message(caption, text, DialogLayer::Icon::Information, DialogLayer::Ok, DialogLayer::Ok);
}
void warning(const QString &caption, const QString &text)
{
    DialogLayer::instance().message(caption, text, DialogLayer::Icon::Warning, DialogLayer::Ok, DialogLayer::Ok);
}
void error(const QString &caption, const QString &text)
{
    DialogLayer::instance().message(caption, text, DialogLayer::Icon::Error, DialogLayer::Ok, DialogLayer::Ok);
}
bool confirm(const QString &caption, const QString &text, bool defaultYes)
{
    // defaultYes only picks the default button; a box closed without an answer gives No and so
    // false.
    return DialogLayer::instance().message(caption, text, DialogLayer::Icon::Question, DialogLayer::Yes | DialogLayer::No,
                                           defaultYes ? DialogLayer::Yes : DialogLayer::No) == DialogLayer::Yes;
}
} // namespace Dialogs
