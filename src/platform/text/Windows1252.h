#pragma once
// The code page of the text files that come from Windows computers (Bible text, notes, RTF escapes).
#include <QByteArray>
#include <QChar>
#include <QString>

namespace Windows1252 {
QChar toChar(uchar byte);
QString decode(const QByteArray &bytes);
// Characters the code page lacks become '?'.
QByteArray encode(const QString &text);
} // namespace Windows1252
