#pragma once

#include <string>

namespace ui {

// The regional decimal separator used for every number shown, in UTF-8: some
// locales use a character of more than one byte (U+066B in Arabic).
void SetDecimalSeparator(std::string separator);
const std::string& DecimalSeparator();

// Display formats "0", "0.0", "0.00": half away from zero on the value's
// 15-significant-digit decimal form, so 0.05 -> "0.1" and 2.5 -> "3".
std::string FormatNumber(double value, const std::string& format);

// General number to text: at most `significant` (1 to 15) significant
// digits, no trailing zeros, no separator for whole numbers, never in
// exponent form ("46.5384615384615", "47"; 46.538 to 3 digits is "46.5",
// 305 to 2 is "310"). Fewer digits round half away from zero on the
// 15-digit decimal form.
std::string NumberToText(double value, int significant = 15);

// Decimal digits of a whole number, "-" when negative.
std::string IntToText(long long value);

}  // namespace ui
