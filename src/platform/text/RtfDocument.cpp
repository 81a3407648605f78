/*
 * Converts a QTextDocument to RTF bytes and back, keeping paragraph alignment and, per run of
 * text, font, size, bold, italic, underline, strike-out and colour. write walks blocks and
 * fragments, wraps each fragment in its own group and collects fonts and colours into Tables, so
 * the header holding both tables is built after the body and placed before it. read hands the
 * bytes to Reader, one pass that keeps the group's formatting in State, saves it at '{' and
 * restores it at '}', and sends each character to the text, the font table, the colour table or
 * nowhere. Text is buffered until a format change, paragraph or group edge, where flush inserts it
 * through a cursor.
 */
#include "platform/text/RtfDocument.h"

#include <QColor>
#include <cctype>
#include <QFont>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include "platform/text/Windows1252.h"

namespace {

// Every \'hh escape goes through this, whatever code page the file declares.
QChar fromCp1252(uchar c) { return Windows1252::toChar(c); }

// ---- writing ----

qreal pointSize(const QFont &f)
{
    // Point size for \fs: a pixel-sized font is converted at 96 pixels per inch, so 16 px gives 12
    // pt, and a font with neither size counts as 12 pt.
    if (f.pointSizeF() > 0)
        return f.pointSizeF();
    return f.pixelSize() > 0 ? f.pixelSize() * 72.0 / 96.0 : 12.0;
}

void escape(QByteArray &out, const QString &text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator || u == '\n') {
            out += "\\line ";
        } else if (u == QChar::Nbsp) {
            out += "\\~";
        } else if (u == QChar::ObjectReplacementCharacter) {
            // A pasted picture: RTF pictures are not written, and its placeholder is no text.
            continue;
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u >= 0x20) {
            // Signed 16-bit as RTF wants it, with a Latin-1 fallback for readers without Unicode.
            out += "\\u" + QByteArray::number(int(qint16(u)));
            out += u < 0x100 ? "\\'" + QByteArray::number(u, 16).rightJustified(2, '0') : QByteArray("?");
        }
    }
}

// Tables built while the body is written: each new value gets the next number, and a repeated one
// returns the number it already has.
struct Tables
{
    QStringList fonts;
    QList<QColor> colours; // index 0 is the automatic colour
    int font(const QString &family)
    {
        int i = fonts.indexOf(family);
        if (i < 0) {
            fonts << family;
            i = int(fonts.size()) - 1;
        }
        return i;
    }
    int colour(const QColor &c)
    {
        int i = int(colours.indexOf(c));
        if (i < 0) {
            colours << c;
            i = int(colours.size()) - 1;
        }
        // One more than the list position, because the written colour table starts with an empty
        // entry for the automatic colour: the first colour added is \cf1.
        return i + 1;
    }
};

// ---- reading ----

enum class Destination { Text, FontTable, ColourTable, Skip };

struct State
{
    Destination destination = Destination::Text;
    int font = -1;
    int halfPoints = 0;
    bool bold = false, italic = false, underline = false, strike = false;
    int colour = 0;
    int uc = 1;
    Qt::Alignment alignment = Qt::AlignLeft;
};

class Reader
{
public:
    Reader(const QByteArray &rtf, QTextDocument &doc) : m_in(rtf), m_cursor(&doc) {}

    void run()
    {
        State state;
        while (m_pos < m_in.size()) {
            const char c = m_in.at(m_pos++);
            // Text before a group is inserted in the outer format; then that format is saved so
            // the group's changes end at its '}'.
            if (c == '{') {
                flush(state);
                m_stack.push_back(state);
            } else if (c == '}') {
                flush(state);
                // The end of the file's own group: its last paragraph keeps the state it was written in.
                if (m_stack.size() <= 1)
                    break;
                // Restoring the saved state also returns a table or ignored destination to plain
                // text.
                state = m_stack.takeLast();
            } else if (c == '\\') {
                controlWord(state);
            } else if (c == '\r' || c == '\n') {
                continue;
            } else {
                // A byte above 0x7F outside an escape becomes the code point of the same value.
                character(state, QChar(uchar(c)));
            }
        }
        // Inserts the text still buffered when the input ends or the outer group closes.
        flush(state);
        setAlignment(state);
    }

private:
    void character(State &state, QChar c)
    {
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        switch (state.destination) {
        case Destination::Text:
            m_text += c;
            break;
        case Destination::FontTable:
            // Each font entry ends with ';': the collected name is stored under the number of its
            // \f word, and a name with no number is dropped.
            if (c == ';') {
                if (m_fontId >= 0)
                    m_fonts.insert(m_fontId, m_fontName.trimmed());
                m_fontName.clear();
                m_fontId = -1;
            } else {
                m_fontName += c;
            }
            break;
        case Destination::ColourTable:
            if (c == ';') {
                // An entry with no colour words, like the leading ';', is stored as an invalid
                // colour, which flush treats as automatic.
                m_colours << (m_colourSet ? QColor(m_red, m_green, m_blue) : QColor());
                m_red = m_green = m_blue = 0;
                m_colourSet = false;
            }
            break;
        case Destination::Skip:
            break;
        }
    }

    void controlWord(State &state)
    {
        if (m_pos >= m_in.size())
            return;
        const char first = m_in.at(m_pos);
        if (!std::isalpha(uchar(first))) {
            ++m_pos;
            switch (first) {
            case '\'': {
                // With fewer than two hex digits left the byte is '?' and the position moves past
                // the end, which ends the reading loop.
                const bool ok = m_pos + 2 <= m_in.size();
                const int v = ok ? m_in.mid(m_pos, 2).toInt(nullptr, 16) : '?';
                m_pos += 2;
                character(state, fromCp1252(uchar(v)));
                break;
            }
            case '*':
                // An optional destination: the rest of its group is ignored, and the group's '}'
                // restores the earlier destination.
                state.destination = Destination::Skip;
                break;
            case '~':
                character(state, QChar(QChar::Nbsp));
                break;
            case '_':
                character(state, QChar(0x2011));
                break;
            // An optional hyphen shows nothing.
            case '-':
                break;
            case '\r':
            case '\n':
                word(state, "par", false, 0);
                break;
            default:
                // An escaped literal such as \\, \{ or \}.
                character(state, QChar(uchar(first)));
            }
            return;
        }
        QByteArray name;
        while (m_pos < m_in.size() && std::isalpha(uchar(m_in.at(m_pos))))
            name += m_in.at(m_pos++);
        bool hasNumber = false;
        int number = 0;
        // The parameter is an optional '-' and digits; a '-' alone is no parameter and the
        // position goes back to it.
        int start = m_pos;
        if (m_pos < m_in.size() && m_in.at(m_pos) == '-')
            ++m_pos;
        while (m_pos < m_in.size() && std::isdigit(uchar(m_in.at(m_pos))))
            ++m_pos;
        if (m_pos > start && !(m_pos == start + 1 && m_in.at(start) == '-')) {
            hasNumber = true;
            number = m_in.mid(start, m_pos - start).toInt();
        } else {
            m_pos = start;
        }
        // One space after a word is its delimiter, not text: in "\fs24 Hello" the word is fs with
        // 24 and the text starts at H.
        if (m_pos < m_in.size() && m_in.at(m_pos) == ' ')
            ++m_pos;
        word(state, name, hasNumber, number);
    }

    void word(State &state, const QByteArray &w, bool hasNumber, int n)
    {
        // A toggle word without a number or with a nonzero one turns on; \b0 turns bold off.
        const bool on = !hasNumber || n != 0;
        static const QList<QByteArray> skipped = {"info", "stylesheet", "pict", "object", "header", "footer", "headerl",
                                                  "headerr", "headerf", "footerl", "footerr", "footerf", "footnote",
                                                  "listtable", "listoverridetable", "revtbl", "rsidtbl", "xmlnstbl",
                                                  "themedata", "colorschememapping", "latentstyles", "datastore",
                                                  "filetbl", "fldinst", "pgdsctbl", "annotation"};
        if (w == "u") {
            character(state, QChar(char16_t(n < 0 ? n + 65536 : n)));
            m_skip = state.uc;
        } else if (w == "uc") {
            // Held in the group state, so a changed count ends with its group.
            state.uc = qMax(0, n);
        } else if (w == "fonttbl") {
            // Text buffered before the table is inserted first, so none of it is taken as a font
            // name or colour.
            flush(state);
            state.destination = Destination::FontTable;
        } else if (w == "colortbl") {
            flush(state);
            state.destination = Destination::ColourTable;
        } else if (skipped.contains(w)) {
            flush(state);
            state.destination = Destination::Skip;
        } else if (state.destination == Destination::FontTable) {
            if (w == "f")
                m_fontId = n;
        } else if (state.destination == Destination::ColourTable) {
            // Any word marks the entry as set, so \red0\green0\blue0 is black rather than
            // automatic.
            m_colourSet = true;
            if (w == "red")
                m_red = n;
            else if (w == "green")
                m_green = n;
            else if (w == "blue")
                m_blue = n;
        } else if (state.destination == Destination::Skip) {
            // Words inside an ignored group have no effect.
            return;
        } else if (w == "par") {
            // The paragraph being closed takes the current alignment before the new block starts.
            flush(state);
            setAlignment(state);
            m_cursor.insertBlock();
        } else if (w == "line") {
            character(state, QChar(QChar::LineSeparator));
        } else if (w == "tab") {
            character(state, QLatin1Char('\t'));
        } else if (w == "emdash" || w == "endash" || w == "bullet" || w == "lquote" || w == "rquote" || w == "ldblquote"
                   || w == "rdblquote") {
            static const QHash<QByteArray, char16_t> symbols = {{"emdash", 0x2014}, {"endash", 0x2013}, {"bullet", 0x2022},
                                                                {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201C},
                                                                {"rdblquote", 0x201D}};
            character(state, QChar(symbols.value(w)));
        } else {
            // A format change ends the run of text written in the previous format.
            flush(state);
            if (w == "deff")
                m_defaultFont = n;
            else if (w == "ansicpg" || w == "ansi" || w == "rtf")
                ;
            else if (w == "plain") {
                // \plain resets character formatting but leaves the alignment.
                state.font = -1;
                state.halfPoints = 0;
                state.bold = state.italic = state.underline = state.strike = false;
                state.colour = 0;
            } else if (w == "pard")
                state.alignment = Qt::AlignLeft;
            else if (w == "ql")
                state.alignment = Qt::AlignLeft;
            else if (w == "qc")
                state.alignment = Qt::AlignHCenter;
            else if (w == "qr")
                state.alignment = Qt::AlignRight;
            else if (w == "qj")
                state.alignment = Qt::AlignJustify;
            else if (w == "b")
                state.bold = on;
            else if (w == "i")
                state.italic = on;
            else if (w == "ul")
                state.underline = on;
            else if (w == "ulnone")
                state.underline = false;
            else if (w == "strike")
                state.strike = on;
            else if (w == "f")
                state.font = n;
            else if (w == "fs")
                state.halfPoints = n;
            else if (w == "cf")
                state.colour = n;
        }
    }

    void setAlignment(const State &state)
    {
        // The block format is changed only when the alignment differs.
        QTextBlockFormat f = m_cursor.blockFormat();
        if (f.alignment() != state.alignment) {
            f.setAlignment(state.alignment);
            m_cursor.setBlockFormat(f);
        }
    }

    void flush(const State &state)
    {
        if (m_text.isEmpty())
            return;
        QTextCharFormat f;
        // A run with no \f uses the \deff font; a number missing from the font table sets no
        // family.
        const int font = state.font >= 0 ? state.font : m_defaultFont;
        if (m_fonts.contains(font))
            f.setFontFamilies({m_fonts.value(font)});
        // \fs counts half-points: \fs21 gives 10.5 pt.
        if (state.halfPoints > 0)
            f.setFontPointSize(state.halfPoints / 2.0);
        f.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(state.italic);
        f.setFontUnderline(state.underline);
        f.setFontStrikeOut(state.strike);
        // Only an index inside the table with a valid colour sets a foreground; 0 and unknown
        // indices leave the default.
        if (state.colour > 0 && state.colour < m_colours.size() && m_colours.at(state.colour).isValid())
            f.setForeground(m_colours.at(state.colour));
        // Applied at each insertion, so a block ends with the alignment in force at its last run.
        setAlignment(state);
        m_cursor.insertText(m_text, f);
        m_text.clear();
    }

    // A reference: the bytes must outlive the Reader, as they do in read, which runs it within one
    // statement.
    const QByteArray &m_in;
    int m_pos = 0;
    QTextCursor m_cursor;
    QList<State> m_stack;
    QString m_text;
    int m_skip = 0;
    QHash<int, QString> m_fonts;
    // m_fontId stays -1 until a \f word names the font entry being read.
    int m_fontId = -1, m_defaultFont = 0;
    QString m_fontName;
    // Indexed by \cf numbers: position 0 is the table's leading empty entry.
    QList<QColor> m_colours;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colourSet = false;
};

} // namespace

namespace Rtf {

// Leading whitespace is ignored; anything else is read as plain text.
bool isRtf(const QByteArray &bytes) { return bytes.trimmed().startsWith("{\\rtf"); }

QByteArray write(const QTextDocument &document)
{
    Tables tables;
    // Registered first so it is \f0, the font \deff0 in the header names.
    tables.font(document.defaultFont().family());
    QByteArray body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // \par goes between paragraphs, not after the last, so reading back gives the same number
        // of blocks.
        if (block != document.begin())
            body += "\\par\n";
        body += "\\pard";
        const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        // Flags are tested centre, right, justify; any other horizontal alignment is written as
        // \ql.
        body += a & Qt::AlignHCenter ? "\\qc" : a & Qt::AlignRight ? "\\qr" : a & Qt::AlignJustify ? "\\qj" : "\\ql";
        body += ' ';
        // Each fragment is its own group, so its formatting ends at its '}' and the next fragment
        // starts from the paragraph's state.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat fmt = fragment.charFormat();
            // Unset properties come from the document's default font, so every fragment states its
            // font and size.
            const QFont font = fmt.font().resolve(document.defaultFont());
            body += "{\\f" + QByteArray::number(tables.font(font.family()));
            body += "\\fs" + QByteArray::number(qRound(pointSize(font) * 2));
            if (font.bold())
                body += "\\b";
            if (font.italic())
                body += "\\i";
            if (font.underline())
                body += "\\ul";
            if (font.strikeOut())
                body += "\\strike";
            // Without a foreground brush no \cf is written and the text stays in the automatic
            // colour.
            if (fmt.foreground().style() != Qt::NoBrush)
                body += "\\cf" + QByteArray::number(tables.colour(fmt.foreground().color()));
            body += ' ';
            escape(body, fragment.text());
            body += '}';
        }
    }
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < tables.fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil ";
        escape(out, tables.fonts.at(i));
        out += ";}";
    }
    // The leading ';' is entry 0, the automatic colour, which is why Tables::colour counts from 1.
    out += "}\n{\\colortbl ;";
    for (const QColor &c : std::as_const(tables.colours))
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
               + QByteArray::number(c.blue()) + ';';
    out += "}\n";
    out += body;
    out += "\n}\n";
    return out;
}

void read(const QByteArray &rtf, QTextDocument &document)
{
    // Cleared first, so earlier content never mixes with what is read.
    document.clear();
    if (!isRtf(rtf)) {
        // Bytes that do not start with {\rtf are taken as UTF-8 plain text.
        document.setPlainText(QString::fromUtf8(rtf));
        return;
    }
    Reader(rtf, document).run();
}

} // namespace Rtf
