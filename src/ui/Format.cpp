/*
 * Turns doubles into text with a settable decimal separator. FormatNumber and NumberToText both
 * take the value's 15-significant-digit decimal form from DecimalForm and round it as a digit
 * string with RoundedDigits, so rounding acts on the printed decimal digits and not on the binary
 * value. Each then places the separator itself, so the C locale's point never reaches the result.
 */
#include "ui/Format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace ui {
namespace {
std::string gSeparator = ".";

// Counts the characters after the first dot: "0.00" gives 2 and "0" gives 0.
int DecimalsOf(const std::string& format) {
  const auto dot = format.find('.');
  return dot == std::string::npos ? 0 : static_cast<int>(format.size() - dot - 1);
}

// A magnitude as its 15 significant digits, the first standing at
// 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// "%.14e" prints one digit, a point, 14 digits and the exponent: 46.5 gives digits
// "465000000000000" and exponent 1.
Decimal DecimalForm(double magnitude) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", magnitude);
  Decimal form;
  const char* p = buf;
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') form.digits += *p;
  }
  form.exponent = std::atoi(p + 1);
  return form;
}

// The first `keep` digits, half away from zero, padded with zeros: one digit
// more when the rounding carries (999 to 2 digits gives 100), "" or "1" for
// none.
std::string RoundedDigits(const std::string& digits, int keep) {
  // keep 0 means only the first digit's rounding matters. 0.05 with "0.0" has exponent -2, so keep
  // is -2+1+1 = 0, and digit '5' gives "1", read as 0.1.
  if (keep <= 0) return keep == 0 && digits[0] >= '5' ? "1" : "";
  const auto size = static_cast<int>(digits.size());
  if (keep >= size) return digits + std::string(keep - size, '0');
  std::string kept = digits.substr(0, keep);
  // Only the first dropped digit decides the rounding, so the rounding is half away from zero.
  if (digits[keep] < '5') return kept;
  int i = keep - 1;
  while (i >= 0 && kept[i] == '9') kept[i--] = '0';
  // The carry ran past the first digit: "999" kept to 2 becomes "00", then "100".
  if (i < 0) return '1' + kept;
  ++kept[i];
  return kept;
}
}  // namespace

void SetDecimalSeparator(std::string separator) { gSeparator = std::move(separator); }
const std::string& DecimalSeparator() { return gSeparator; }

std::string FormatNumber(double value, const std::string& format) {
  const int decimals = DecimalsOf(format);
  std::string digits;  // the magnitude as a whole number of 10^-decimals
  // Zero, NaN and infinities leave digits empty and print as zero.
  if (value != 0 && std::isfinite(value)) {
    const Decimal form = DecimalForm(std::fabs(value));
    // keep counts the digits from the first significant one down to the last decimal place. For
    // 2.5 with "0", that is 0+0+1 = 1, and "25…" rounds to "3".
    digits = RoundedDigits(form.digits, form.exponent + decimals + 1);
  }
  // Padded so at least one whole digit exists: "1" with 1 decimal becomes "01", then "0.1".
  if (digits.size() < static_cast<size_t>(decimals) + 1) {
    digits.insert(0, decimals + 1 - digits.size(), '0');
  }
  std::string whole = digits.substr(0, digits.size() - decimals);
  const auto firstNonZero = whole.find_first_not_of('0');
  whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
  std::string text;
  // A negative value that rounds to zero prints without a sign: -0.04 with "0.0" gives "0.0".
  const bool isZero = digits.find_first_not_of('0') == std::string::npos;
  if (value < 0 && !isZero) text += '-';
  text += whole;
  if (decimals > 0) {
    text += gSeparator;
    text += digits.substr(digits.size() - decimals);
  }
  return text;
}

std::string NumberToText(double value, int significant) {
  if (value == 0) return "0";
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
  // Bounded by the 15 digits that DecimalForm supplies.
  const int keep = std::clamp(significant, 1, 15);
  const Decimal form = DecimalForm(std::fabs(value));
  std::string digits = RoundedDigits(form.digits, keep);
  // Raised by one when rounding carried: 999 to 2 digits gives "100" with exponent 2+3-2 = 3, so
  // the result is "1000".
  const int exponent = form.exponent + static_cast<int>(digits.size()) - keep;
  digits.erase(digits.find_last_not_of('0') + 1);
  std::string text = value < 0 ? "-" : "";
  if (exponent < 0) {
    // 0.0123 has exponent -2, giving "0", the separator, one zero, then "123".
    return text + "0" + gSeparator + std::string(-exponent - 1, '0') + digits;
  }
  const auto whole = static_cast<size_t>(exponent) + 1;
  // 305 to 2 digits gives "31" with whole 3, padded to "310".
  if (digits.size() <= whole) return text + digits + std::string(whole - digits.size(), '0');
  // 46.538 to 3 digits gives "465" with whole 2, so the result is "46", the separator, then "5".
  return text + digits.substr(0, whole) + gSeparator + digits.substr(whole);
}

std::string IntToText(long long value) { return std::to_string(value); }

}  // namespace ui
