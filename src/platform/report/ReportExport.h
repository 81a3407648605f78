#pragma once
// Writing a rendered report out: PDF, HTML, JPEG pictures (one per page), CSV, and the printer.
// Every writer throws Error with a message for the user when the file cannot be written; nothing is left
// half-written under the chosen name.
#include "platform/report/ReportDocument.h"

#include <QString>
#include <QStringList>

class QPrinter;

namespace ReportExport {

struct PdfOptions
{
    QString title;   // document title in the PDF; the report's title when empty
    QString creator = QStringLiteral("Zambrelinora");
};

void toPdf(const ReportDocument &doc, const QString &fileName, const PdfOptions &options = {});
// One page after another, each a block of fixed width with its texts and lines placed as on paper;
// pictures are embedded PNG.
void toHtml(const ReportDocument &doc, const QString &fileName);
// One picture per page: the first under the chosen name, the next ones with ".2", ".3", ... before the
// extension. Returns the files written.
QStringList toJpeg(const ReportDocument &doc, const QString &fileName, int dotsPerInch = 150, int quality = 90);
// The texts of each page in rows and columns as they lie on the page, separated by ";", in the Windows
// code page the spreadsheets of the users read (1252).
void toCsv(const ReportDocument &doc, const QString &fileName);
QByteArray csvBytes(const ReportDocument &doc);

// Prints pages `from` to `to` (1-based, inclusive; 0 means all) on a printer already set up.
void print(const ReportDocument &doc, QPrinter &printer, int from = 0, int to = 0);

} // namespace ReportExport
