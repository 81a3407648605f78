/*
 * Appends an incremental update to a finished PDF: a new information dictionary object, a
 * one-entry cross-reference section for it and a new trailer that points back to the previous
 * cross-reference through /Prev. The earlier bytes are copied unchanged, so every offset already
 * in the file stays valid.
 */
#include "platform/report/PdfInfo.h"
#include "platform/Error.h"

#include <QRegularExpression>

namespace {

// A text string of the document information: UTF-16BE with its byte-order mark, in hexadecimal, so that
// accents and parentheses need no escaping.
QByteArray pdfText(const QString &text)
{
    // Each UTF-16 unit becomes four uppercase hex digits, e.g. "é" gives 00E9; a character beyond
    // the basic plane comes out as its two surrogate units, which is what UTF-16BE expects.
    QByteArray out("<FEFF");
    for (const QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

} // namespace

QByteArray addPdfDocumentInfo(const QByteArray &pdf, const PdfDocumentInfo &info)
{
    // The last startxref and the last trailer before it describe the newest revision, so a file
    // that already has an update gets this one chained onto it.
    const qsizetype start = pdf.lastIndexOf("startxref");
    const qsizetype trailer = start < 0 ? -1 : pdf.lastIndexOf("trailer", start);
    if (trailer < 0)
        throw Error(QStringLiteral("O PDF gerado não tem o trailer esperado."));
    const QString dictionary = QString::fromLatin1(pdf.mid(trailer, start - trailer));
    // The nine bytes skipped are the keyword "startxref" itself; the 32 after it hold the offset
    // of the previous cross-reference, which becomes /Prev.
    const QString tail = QString::fromLatin1(pdf.mid(start + 9, 32));
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(dictionary);
    const QRegularExpressionMatch root = QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(dictionary);
    const QRegularExpressionMatch id = QRegularExpression(QStringLiteral("/ID\\s*\\[[^\\]]*\\]")).match(dictionary);
    const QRegularExpressionMatch previous = QRegularExpression(QStringLiteral("^\\s*(\\d+)")).match(tail);
    if (!size.hasMatch() || !root.hasMatch() || !previous.hasMatch())
        throw Error(QStringLiteral("O PDF gerado não tem o trailer esperado."));

    QByteArray out = pdf;
    if (!out.endsWith('\n'))
        out += '\n';
    // The new object takes the number of the old /Size, the first unused one, and /Size grows by
    // one: with /Size 12 the information is object 12 and the new trailer says /Size 13.
    const QByteArray object = size.captured(1).toLatin1();
    const qsizetype at = out.size();
    out += object + " 0 obj\n<<\n";
    const std::pair<const char *, const QString *> entries[] = {
        {"/Title ", &info.title}, {"/Author ", &info.author}, {"/Subject ", &info.subject}, {"/Creator ", &info.creator}};
    for (const auto &[key, value] : entries)
        if (!value->isEmpty())
            out += key + pdfText(*value) + '\n';
    out += "/Producer " + pdfText(QStringLiteral("Qt " QT_VERSION_STR)) + "\n>>\nendobj\n";
    // Offset of the new section, written after the final startxref.
    const qsizetype xref = out.size();
    // Each entry of a cross-reference table is exactly 20 bytes.
    out += "xref\n" + object + " 1\n" + QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<<\n/Size " + QByteArray::number(object.toLongLong() + 1) + "\n/Root " + root.captured(1).toLatin1()
           + "\n/Info " + object + " 0 R\n";
    // The file identifier is carried over unchanged when present, since the update belongs to the
    // same document.
    if (id.hasMatch())
        out += id.captured(0).toLatin1() + '\n';
    out += "/Prev " + previous.captured(1).toLatin1() + "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}
