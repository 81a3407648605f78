#pragma once
// Rich text files (RTF) for the text editors: the paragraphs, alignment, fonts, sizes, colours and styles of
// a text document, written as plain 7-bit RTF that word processors open, and read back from the RTF they
// write (unknown groups such as pictures, styles and document information are skipped).
#include <QByteArray>

class QTextDocument;

namespace Rtf {

QByteArray write(const QTextDocument &document);
// Replaces the document's content. Bytes that do not start an RTF file are taken as plain text.
void read(const QByteArray &rtf, QTextDocument &document);
bool isRtf(const QByteArray &bytes);

} // namespace Rtf
