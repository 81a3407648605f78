#pragma once
// An amount as the user typed it: its value and how many decimals were typed, so an editor can refuse
// more decimals than it shows instead of rounding them away.
#include "platform/db/Decimal.h"

struct TypedDecimal
{
    Decimal value;
    int places = 0; // digits after the decimal separator, trailing zeros included

    // The forms Decimal::parse accepts.
    static std::optional<TypedDecimal> parse(const QString &text);
};
