/*
 * Parses a filter text once into an operator, its operands typed for the column and, for
 * wildcards, a regular expression, then tests each row's value or shown text against it. Text is
 * folded so that case and accents do not matter; numbers go through Decimal and dates through a
 * few day-first formats. An operand the column cannot read leaves the condition invalid, and
 * description() renders the condition back for the filter box.
 */
#include "platform/ui/GridFilter.h"
#include "platform/db/Decimal.h"

#include <QDate>
#include <QDateTime>

namespace {

QDate readDate(const QString &s)
{
    // The first format giving a valid date wins; "05032024" is read by "ddMMyyyy".
    for (const char *fmt : {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "d/M/yy", "ddMMyyyy", "yyyy-MM-dd"}) {
        QDate d = QDate::fromString(s, QLatin1String(fmt));
        if (d.isValid()) {
            // Two-digit years parse into the 1900s; those before 50 are moved a century on, so
            // "01/02/45" is 2045 and "01/02/85" stays 1985.
            if (QByteArray(fmt).endsWith("yy") && !QByteArray(fmt).endsWith("yyyy") && d.year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

QDateTime readDateTime(const QString &s)
{
    // Only day-first forms with a time; a plain date fails here and the caller falls back to
    // readDate.
    for (const char *fmt : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "d/M/yyyy h:mm"}) {
        const QDateTime dt = QDateTime::fromString(s, QLatin1String(fmt));
        if (dt.isValid())
            return dt;
    }
    return {};
}

// Null or invalid values give no number, which matches() treats as an empty cell.
std::optional<Decimal> asDecimal(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt: return Decimal::fromInt(v.toLongLong());
    // A double is rounded through its text with Decimal::Places decimals before parsing.
    case QMetaType::Double: return Decimal::parse(QString::number(v.toDouble(), 'f', Decimal::Places));
    // Anything else, text included, is parsed; unreadable text gives no number.
    default: return Decimal::parse(v.toString());
    }
}

bool isNumeric(ValueType t) { return t == ValueType::Integer || t == ValueType::Currency; }
bool isTemporal(ValueType t) { return t == ValueType::Date || t == ValueType::DateTime; }

} // namespace

QString GridCondition::folded(const QString &text)
{
    // Decomposing first splits "é" into "e" plus a combining accent, which the loop drops as a
    // non-spacing mark.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    return out.toCaseFolded();
}

GridCondition::Operand GridCondition::operand(const QString &raw) const
{
    Operand o;
    o.text = raw.trimmed();
    return o;
}

GridCondition GridCondition::parse(const QString &text, ValueType type)
{
    GridCondition c;
    c.m_type = type;
    c.m_text = text.trimmed();
    // An empty text or a picture column yields an inactive condition that lets every row through.
    if (c.m_text.isEmpty() || type == ValueType::Picture)
        return c;
    const QString t = c.m_text;
    auto add = [&c](const QString &s) { c.m_operands.append(c.operand(s)); };
    const int dots = t.indexOf(QLatin1String(".."));
    // A range needs text before the pair and a character after it: "..5" and "5.." are not ranges,
    // while "10..20" gives the operands "10" and "20".
    if (dots > 0 && dots + 2 < t.size()) {
        c.m_op = Op::Between;
        add(t.left(dots));
        // Extra dots are stripped from the upper bound, so "10...20" still reads 20.
        add(t.mid(dots + 2).remove(QRegularExpression(QStringLiteral("^\\.+"))));
    } else if (t.contains(';')) {
        c.m_op = Op::In;
        for (const QString &part : t.split(';', Qt::SkipEmptyParts))
            if (!part.trimmed().isEmpty())
                add(part);
    } else {
        struct Prefix { const char *text; Op op; };
        // Two-character prefixes come first so that ">=5" is not read as ">" with the operand
        // "=5".
        const Prefix prefixes[] = {{"<>", Op::NotEqual}, {">=", Op::GreaterEqual}, {"<=", Op::LessEqual},
                                   {">", Op::Greater},   {"<", Op::Less},          {"=", Op::Equal}};
        for (const Prefix &p : prefixes)
            if (t.startsWith(QLatin1String(p.text))) {
                c.m_op = p.op;
                add(t.mid(int(qstrlen(p.text))));
                break;
            }
        if (c.m_op == Op::None) {
            // Wildcards are translated on the folded text: "*" and "%" match any run, "?" one
            // character, and the rest literally. Anchoring means "jo*" matches "José Silva" but
            // not "Ana José".
            if (t.contains('*') || t.contains('%') || t.contains('?')) {
                c.m_op = Op::Like;
                QString pattern;
                for (const QChar ch : folded(t)) {
                    if (ch == '*' || ch == '%')
                        pattern += QLatin1String(".*");
                    else if (ch == '?')
                        pattern += '.';
                    else
                        pattern += QRegularExpression::escape(QString(ch));
                }
                c.m_like = QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                              QRegularExpression::DotMatchesEverythingOption);
                add(t);
            } else {
                // Without an operator, text columns search for a substring and other columns for
                // an equal value.
                c.m_op = type == ValueType::String ? Op::Contains : Op::Equal;
                add(t);
            }
        }
    }
    // A text such as ";" leaves no operands and so no condition.
    if (c.m_operands.isEmpty()) {
        c.m_op = Op::None;
        return c;
    }
    // Like and Contains work on the display text only. Every other operator gets its operands read
    // in the column's type, and one unreadable operand invalidates the whole condition.
    if (c.m_op != Op::Like && c.m_op != Op::Contains) {
        for (Operand &o : c.m_operands) {
            if (isNumeric(type)) {
                if (auto d = Decimal::parse(o.text))
                    o.typed = QVariant::fromValue(*d);
                else
                    c.m_valid = false;
            } else if (isTemporal(type)) {
                // On a DateTime column an operand with a time is tried first; a bare date becomes
                // a QDate, and compare() then ignores the row's time of day.
                const QDateTime dt = type == ValueType::DateTime ? readDateTime(o.text) : QDateTime();
                if (dt.isValid())
                    o.typed = dt;
                else if (const QDate d = readDate(o.text); d.isValid())
                    o.typed = d;
                else
                    c.m_valid = false;
            } else {
                // Text operands are stored folded to match the folded display in compare().
                o.typed = folded(o.text);
            }
        }
    }
    return c;
}

// Callers must have ruled out empty values first: the numeric branch dereferences asDecimal's
// result.
int GridCondition::compare(const QVariant &value, const QString &display, const Operand &with) const
{
    if (isNumeric(m_type)) {
        const auto have = asDecimal(value);
        const Decimal want = with.typed.value<Decimal>();
        return *have < want ? -1 : *have > want ? 1 : 0;
    }
    if (isTemporal(m_type)) {
        // An operand with a time compares at full precision, a date value counting as its
        // midnight; a date operand compares dates only, so "=05/03/2024" matches any time on that
        // day.
        if (with.typed.typeId() == QMetaType::QDateTime) {
            const QDateTime have = value.typeId() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
            const QDateTime want = with.typed.toDateTime();
            return have < want ? -1 : have > want ? 1 : 0;
        }
        const QDate have = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
        const QDate want = with.typed.toDate();
        return have < want ? -1 : have > want ? 1 : 0;
    }
    // Text is compared by code unit on folded forms, so ">m" takes "Óscar", folded to "oscar".
    return folded(display).compare(with.typed.toString());
}

bool GridCondition::matches(const QVariant &value, const QString &display) const
{
    if (m_op == Op::None)
        return true;
    if (!m_valid)
        return false;
    switch (m_op) {
    // Contains and Like test only the text the grid shows, not the stored value.
    case Op::Contains: return folded(display).contains(folded(m_operands.first().text));
    case Op::Like: return m_like.match(folded(display)).hasMatch();
    default: break;
    }
    // Null values, numbers that do not parse and non-date values in date columns count as empty
    // and pass only <>.
    const bool empty = value.isNull() || !value.isValid() || (isNumeric(m_type) && !asDecimal(value))
        || (isTemporal(m_type) && !(value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime));
    if (empty)
        return m_op == Op::NotEqual;
    switch (m_op) {
    case Op::Equal: return compare(value, display, m_operands[0]) == 0;
    case Op::NotEqual: return compare(value, display, m_operands[0]) != 0;
    case Op::Less: return compare(value, display, m_operands[0]) < 0;
    case Op::LessEqual: return compare(value, display, m_operands[0]) <= 0;
    case Op::Greater: return compare(value, display, m_operands[0]) > 0;
    case Op::GreaterEqual: return compare(value, display, m_operands[0]) >= 0;
    case Op::Between:
        // Between includes both bounds.
        return compare(value, display, m_operands[0]) >= 0 && compare(value, display, m_operands[1]) <= 0;
    case Op::In:
        for (const Operand &o : m_operands)
            if (compare(value, display, o) == 0)
                return true;
        return false;
    default: return true;
    }
}

QString GridCondition::description(const QString &caption) const
{
    // Operands are quoted as typed, not folded, so the box shows what the user wrote.
    const QString c = '[' + caption + ']';
    auto q = [](const QString &s) { return '\'' + s + '\''; };
    switch (m_op) {
    case Op::None: return {};
    case Op::Contains: return c + QStringLiteral(" contém ") + q(m_operands[0].text);
    case Op::Like: return c + QStringLiteral(" como ") + q(m_operands[0].text);
    case Op::Equal: return c + QStringLiteral(" = ") + q(m_operands[0].text);
    case Op::NotEqual: return c + QStringLiteral(" <> ") + q(m_operands[0].text);
    case Op::Less: return c + QStringLiteral(" < ") + q(m_operands[0].text);
    case Op::LessEqual: return c + QStringLiteral(" <= ") + q(m_operands[0].text);
    case Op::Greater: return c + QStringLiteral(" > ") + q(m_operands[0].text);
    case Op::GreaterEqual: return c + QStringLiteral(" >= ") + q(m_operands[0].text);
    case Op::Between: return c + QStringLiteral(" entre ") + q(m_operands[0].text) + QStringLiteral(" e ") + q(m_operands[1].text);
    case Op::In: {
        QStringList parts;
        for (const Operand &o : m_operands)
            parts.append(q(o.text));
        return c + QStringLiteral(" em (") + parts.join(QStringLiteral(", ")) + ')';
    }
    }
    return {};
}
