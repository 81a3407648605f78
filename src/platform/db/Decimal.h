#pragma once
// Exact decimal with four places, kept as a scaled 64-bit integer (like the currency type the data was
// designed around). Money never travels through double.
#include <QMetaType>
#include <QString>
#include <cstdint>
#include <optional>

class Decimal
{
public:
    static constexpr int Places = 4;
    static constexpr int64_t Scale = 10000;

    constexpr Decimal() = default;
    static constexpr Decimal fromRaw(int64_t raw) { Decimal d; d.m_raw = raw; return d; }
    static Decimal fromInt(int64_t units);
    // Value stored with another number of places (engine NUMERIC scale is negative: -2 means cents).
    static Decimal fromScaled(int64_t value, int engineScale);
    // Accepts "1234.5", "-0,0001", "1.234,56" (Brazilian grouping) and "R$ 10,00".
    static std::optional<Decimal> parse(const QString &text);

    constexpr int64_t raw() const { return m_raw; }
    // The value with the given number of places, rounded half away from zero.
    int64_t toScaled(int engineScale) const;
    double toDouble() const { return double(m_raw) / double(Scale); }

    Decimal roundedToCents() const;
    // Plain form with a dot and the trailing zeros removed: "12.5", "-0.0001".
    QString toString() const;
    // "1.234,56": Brazilian grouping with the given places (default two).
    QString toLocaleString(int places = 2) const;
    // "R$ 1.234,56"
    QString toCurrencyString() const;

    Decimal operator+(Decimal o) const;
    Decimal operator-(Decimal o) const;
    Decimal operator-() const { return fromRaw(-m_raw); }
    Decimal &operator+=(Decimal o) { *this = *this + o; return *this; }
    Decimal &operator-=(Decimal o) { *this = *this - o; return *this; }
    Decimal operator*(int64_t n) const;
    // Product of two decimals, rounded half away from zero to four places.
    Decimal operator*(Decimal o) const;
    auto operator<=>(const Decimal &) const = default;
    bool isZero() const { return m_raw == 0; }

private:
    int64_t m_raw = 0;
};

Q_DECLARE_METATYPE(Decimal)
