#include "ui/Format.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace ui {
namespace {
std::string gSeparator = ".";

int DecimalsOf(const std::string& format) {
  const auto dot = format.find('.');
  return dot == std::string::npos ? 0 : static_cast<int>(format.size() - dot - 1);
}
}  // namespace

void SetDecimalSeparator(std::string separator) { gSeparator = std::move(separator); }
const std::string& DecimalSeparator() { return gSeparator; }

std::string FormatNumber(double value, const std::string& format) {
  const int decimals = DecimalsOf(format);
  std::string digits;  // the magnitude as a whole number of 10^-decimals
  if (value != 0 && std::isfinite(value)) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string mantissa;
    const char* p = buf;
    for (; *p != 'e'; ++p) {
      if (*p >= '0' && *p <= '9') mantissa += *p;
    }
    const int exponent = std::atoi(p + 1);
    const int keep = exponent + decimals + 1;  // digits down to 10^-decimals
    if (keep > 0) {
      if (keep >= static_cast<int>(mantissa.size())) {
        digits = mantissa + std::string(keep - mantissa.size(), '0');
      } else {
        const bool up = mantissa[keep] >= '5';
        digits = mantissa.substr(0, keep);
        if (up) {
          int i = static_cast<int>(digits.size()) - 1;
          while (i >= 0 && digits[i] == '9') digits[i--] = '0';
          if (i < 0) {
            digits.insert(digits.begin(), '1');
          } else {
            ++digits[i];
          }
        }
      }
    } else if (keep == 0 && mantissa[0] >= '5') {
      digits = "1";
    }
  }
  if (digits.size() < static_cast<size_t>(decimals) + 1) {
    digits.insert(0, decimals + 1 - digits.size(), '0');
  }
  std::string whole = digits.substr(0, digits.size() - decimals);
  const auto firstNonZero = whole.find_first_not_of('0');
  whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
  std::string text;
  const bool isZero = digits.find_first_not_of('0') == std::string::npos;
  if (value < 0 && !isZero) text += '-';
  text += whole;
  if (decimals > 0) {
    text += gSeparator;
    text += digits.substr(digits.size() - decimals);
  }
  return text;
}

std::string NumberToText(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  std::string text = buf;
  const auto point = text.find_first_of(".,");
  if (point != std::string::npos) text.replace(point, 1, gSeparator);
  return text;
}

std::string IntToText(long long value) { return std::to_string(value); }

}  // namespace ui
