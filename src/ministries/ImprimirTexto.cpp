/*
 * Shows the print dialog, then prints a clone of the text document on the chosen printer in
 * portrait with one-inch margins. It returns false on cancel, true after printing, and throws with
 * the caller's message when the printer ends in an error state.
 */
#include "ministries/ImprimirTexto.h"
#include "platform/Error.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractTextDocumentLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <memory>

bool ImprimirTexto(const QTextDocument &documento, const QString &nome, const QString &falha, QWidget *parent)
{
    QPrinter impressora(QPrinter::HighResolution);
    QPrintDialog dialogo(&impressora, parent);
    // Cancelling returns before any printer setup, so nothing is printed.
    if (DialogLayer::instance().exec(&dialogo) != QDialog::Accepted)
        return false;
    impressora.setPageOrientation(QPageLayout::Portrait);
    impressora.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
    impressora.setDocName(nome);
    // A paginated copy prints inside the printer's margins alone, without the text document's own.
    std::unique_ptr<QTextDocument> copia(documento.clone());
    // The clone is laid out against the printer, and its page size is the printer's paintable
    // rectangle in device pixels, so pages break where the printer's do.
    copia->documentLayout()->setPaintDevice(&impressora);
    copia->setDocumentMargin(0);
    copia->setPageSize(impressora.pageLayout().paintRectPixels(impressora.resolution()).size());
    copia->print(&impressora);
    // The printer state is checked only after print() finishes.
    if (impressora.printerState() == QPrinter::Error)
        throw Error(falha);
    return true;
}
