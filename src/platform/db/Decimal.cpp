/*
 * Implements exact four-place decimal arithmetic on an int64 raw value scaled by 10000, with
 * conversions to other scales, parsing of typed text and plain or Brazilian-formatted output.
 * Scale changes, products and cent rounding go through divRound, which rounds half away from zero.
 * Widening multiplications and sums throw Error on int64 overflow. Decimal::parse delegates to
 * TypedDecimal::parse and drops the count of typed fraction digits.
 */
#include "platform/db/Decimal.h"
#include "platform/db/TypedDecimal.h"
#include "platform/Error.h"

#include <limits>

namespace {

int64_t checkedMul(int64_t a, int64_t b)
{
    int64_t r;
    if (__builtin_mul_overflow(a, b, &r))
        throw Error(QStringLiteral("Valor Invalido: número grande demais"));
    return r;
}

int64_t pow10(int n)
{
    int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Divides rounding half away from zero.
int64_t divRound(__int128 value, __int128 divisor)
{
    __int128 q = value / divisor;
    __int128 r = value % divisor;
    // Rounds away from zero when the remainder is at least half the divisor: divRound(15, 10)
    // gives 2 and divRound(-15, 10) gives -2, while 14 gives 1; the quotient stays in 128 bits
    // until the range check.
    if (r != 0 && (r < 0 ? -r : r) * 2 >= divisor)
        q += value < 0 ? -1 : 1;
    if (q > std::numeric_limits<int64_t>::max() || q < std::numeric_limits<int64_t>::min())
        throw Error(QStringLiteral("Valor Invalido: número grande demais"));
    return int64_t(q);
}

} // namespace

Decimal Decimal::fromInt(int64_t units) { return fromRaw(checkedMul(units, Scale)); }

// Engine scale -2 with value 1234 (12.34) widens to raw 123400; scale -6 with 1234567 narrows by
// 100 to 12346, the dropped 67 rounding up.
Decimal Decimal::fromScaled(int64_t value, int engineScale)
{
    const int places = -engineScale;
    if (places == Places)
        return fromRaw(value);
    if (places < Places)
        return fromRaw(checkedMul(value, pow10(Places - places)));
    return fromRaw(divRound(value, pow10(places - Places)));
}

int64_t Decimal::toScaled(int engineScale) const
{
    const int places = -engineScale;
    if (places == Places)
        return m_raw;
    if (places > Places)
        return checkedMul(m_raw, pow10(places - Places));
    return divRound(m_raw, pow10(Places - places));
}

std::optional<Decimal> Decimal::parse(const QString &input)
{
    const auto typed = TypedDecimal::parse(input);
    return typed ? std::optional<Decimal>(typed->value) : std::nullopt;
}

std::optional<TypedDecimal> TypedDecimal::parse(const QString &input)
{
    QString s = input.trimmed();
    if (s.startsWith(QLatin1String("R$")))
        s = s.mid(2).trimmed();
    s.remove(QChar(' '));
    if (s.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (s.startsWith('-') || s.startsWith('+')) {
        negative = s.startsWith('-');
        s = s.mid(1);
    }
    // The last separator is the decimal one when both appear; a lone comma is decimal (Brazilian);
    // a lone dot is decimal unless it groups exactly three digits more than once.
    int lastComma = s.lastIndexOf(','), lastDot = s.lastIndexOf('.');
    QString intPart, fracPart;
    if (lastComma >= 0 && lastDot >= 0) {
        const QChar dec = lastComma > lastDot ? ',' : '.';
        const QChar grp = dec == ',' ? '.' : ',';
        const int at = s.lastIndexOf(dec);
        intPart = s.left(at);
        fracPart = s.mid(at + 1);
        intPart.remove(grp);
    } else if (lastComma >= 0) {
        if (s.count(',') > 1)
            return std::nullopt;
        intPart = s.left(lastComma);
        fracPart = s.mid(lastComma + 1);
    } else if (lastDot >= 0) {
        // Two or more dots are all grouping: "1.234.567" reads as 1234567 units.
        if (s.count('.') > 1) {
            intPart = s;
            intPart.remove('.');
        } else {
            intPart = s.left(lastDot);
            fracPart = s.mid(lastDot + 1);
        }
    } else {
        intPart = s;
    }
    if (intPart.isEmpty() && fracPart.isEmpty())
        return std::nullopt;
    // Only 0 to 9: other scripts' digits pass isDigit() but not the conversion below.
    for (QChar c : intPart + fracPart)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    // Fifteen integer digits times Scale can exceed int64, so raw is built in 128 bits and checked
    // before it is narrowed.
    if (intPart.size() > 15)
        return std::nullopt;
    int64_t units = intPart.isEmpty() ? 0 : intPart.toLongLong();
    __int128 raw = __int128(units) * Decimal::Scale;
    if (!fracPart.isEmpty()) {
        // Round the fraction half away from zero at the fourth place.
        QString f = fracPart.left(Decimal::Places + 1);
        while (f.size() < Decimal::Places + 1)
            f += '0';
        // Five digits are kept and padded, so "56" becomes 56000 and adds 5600 raw; "00005" gives
        // frac5 5, which rounds up to raw 1.
        int64_t frac5 = f.toLongLong();
        int64_t frac = frac5 / 10;
        if (frac5 % 10 >= 5)
            ++frac;
        raw += frac;
    }
    if (raw > std::numeric_limits<int64_t>::max())
        return std::nullopt;
    // The second field is the number of fraction digits as typed, before rounding: "1.234,56"
    // yields raw 12345600 and 2.
    return TypedDecimal{Decimal::fromRaw(negative ? -int64_t(raw) : int64_t(raw)), int(fracPart.size())};
}

// Raw 12345 (1.2345) becomes 12300, since the remainder 45 is under half of 100.
Decimal Decimal::roundedToCents() const { return fromRaw(divRound(m_raw, 100) * 100); }

QString Decimal::toString() const
{
    const bool neg = m_raw < 0;
    // Negating through unsigned keeps the most negative raw value representable.
    const unsigned long long a = neg ? 0ULL - (unsigned long long)m_raw : (unsigned long long)m_raw;
    QString s = QString::number(a / Scale);
    unsigned long long frac = a % Scale;
    if (frac) {
        // Raw -125000 gives "12" and fraction 5000 trimmed to "5", then "-12.5".
        QString f = QString::number(frac).rightJustified(Places, '0');
        while (f.endsWith('0'))
            f.chop(1);
        s += '.' + f;
    }
    return neg ? '-' + s : s;
}

QString Decimal::toLocaleString(int places) const
{
    // Raw 12345600 with two places scales to 123456, split into units 1234 and cents 56, giving
    // "1.234,56".
    const int64_t scaled = toScaled(-places);
    const bool neg = scaled < 0;
    const unsigned long long a = neg ? 0ULL - (unsigned long long)scaled : (unsigned long long)scaled;
    const unsigned long long div = (unsigned long long)pow10(places);
    QString units = QString::number(a / div);
    // Dots go in every three digits from the right: "1234567" becomes "1.234.567".
    for (int i = units.size() - 3; i > 0; i -= 3)
        units.insert(i, '.');
    QString s = units;
    if (places > 0)
        s += ',' + QString::number(a % div).rightJustified(places, '0');
    return neg ? '-' + s : s;
}

QString Decimal::toCurrencyString() const { return QStringLiteral("R$ ") + toLocaleString(2); }

Decimal Decimal::operator+(Decimal o) const
{
    int64_t r;
    if (__builtin_add_overflow(m_raw, o.m_raw, &r))
        throw Error(QStringLiteral("Valor Invalido: número grande demais"));
    return fromRaw(r);
}

Decimal Decimal::operator-(Decimal o) const
{
    int64_t r;
    if (__builtin_sub_overflow(m_raw, o.m_raw, &r))
        throw Error(QStringLiteral("Valor Invalido: número grande demais"));
    return fromRaw(r);
}

Decimal Decimal::operator*(int64_t n) const { return fromRaw(checkedMul(m_raw, n)); }

// The product is taken in 128 bits and scaled back: 1.5 times 1.5 is 15000 * 15000 / 10000, raw
// 22500 or 2.25.
Decimal Decimal::operator*(Decimal o) const { return fromRaw(divRound(__int128(m_raw) * o.m_raw, Scale)); }
