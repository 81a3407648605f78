/*
 * Converts between Windows-1252 bytes and Unicode one UTF-16 unit at a time. Decoding maps each
 * byte through toChar. Encoding keeps ASCII and 0xA0..0xFF as they are and looks every other unit
 * up in the 32-entry table.
 */
#include "platform/text/Windows1252.h"

namespace {
// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned bytes keep their Latin-1 value.
const char16_t Extra[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                            0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

namespace Windows1252 {

QChar toChar(uchar byte) { return byte >= 0x80 && byte < 0xA0 ? QChar(Extra[byte - 0x80]) : QChar(byte); }

QString decode(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes)
        out.append(toChar(uchar(c)));
    return out;
}

QByteArray encode(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        char b = '?';
        // Linear search: a hit at index i gives byte 0x80 + i. Each UTF-16 unit is encoded on its
        // own, so a character outside the BMP yields one byte per surrogate unit.
        for (int i = 0; i < 32; ++i)
            if (Extra[i] == u) {
                b = char(0x80 + i);
                break;
            }
        out.append(b);
    }
    return out;
}

} // namespace Windows1252
