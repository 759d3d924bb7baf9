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

// General number to text: at most 15 significant digits, no trailing zeros,
// no separator for whole numbers ("46.5384615384615", "47").
std::string NumberToText(double value);

// Decimal digits of a whole number, "-" when negative.
std::string IntToText(long long value);

}  // namespace ui
