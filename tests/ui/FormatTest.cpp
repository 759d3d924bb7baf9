/*
 * Tests number formatting: FormatNumber with display formats such as "0.00", and NumberToText with
 * up to fifteen significant digits or a given count. The decimal separator is set globally, and
 * TearDown puts it back to ".".
 */
#include <gtest/gtest.h>

#include "ui/Format.h"

class Format : public ::testing::Test {
 protected:
  void TearDown() override { ui::SetDecimalSeparator("."); }
};

// Halves go away from zero, so 2.5 becomes 3 and -1.25 becomes -1.3. Rounding works on the decimal
// form, so 1.005 gives 1.01. -0.01 rounds to 0.0 with no sign.
TEST_F(Format, DisplayFormatsRoundHalfAwayFromZeroOnTheDecimalForm) {
  const struct {
    double value;
    const char* format;
    const char* text;
  } cases[] = {
      {0.05, "0.0", "0.1"},          {2.5, "0", "3"},         {3.5, "0", "4"},
      {1.6415, "0.0", "1.6"},        {0.95, "0.00", "0.95"},  {1.0, "0.00", "1.00"},
      {0.0, "0.00", "0.00"},         {3960, "0", "3960"},     {87.0, "0.0", "87.0"},
      {0.29 + 0.01, "0.00", "0.30"}, {1.005, "0.00", "1.01"}, {99.95, "0.0", "100.0"},
      {0.004, "0.00", "0.00"},       {-1.25, "0.0", "-1.3"},  {-0.01, "0.0", "0.0"},
      {40.1, "0.0", "40.1"},         {2, "0.0", "2.0"},       {0.45, "0", "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ui::FormatNumber(c.value, c.format), c.text) << c.value << " " << c.format;
  }
}

// The separator is copied whole, so the two-byte one lands intact between the digits. Whole
// numbers get no separator.
TEST_F(Format, RegionalSeparatorIsUsedWholeWhateverItsLength) {
  const struct {
    const char* separator;
    const char* formatted;  // 0.05 as "0.00"
    const char* general;    // 46.5384615384615
  } cases[] = {
      {",", "0,05", "46,5384615384615"},
      {"\u066B", "0\u066B05", "46\u066B5384615384615"},  // Arabic, two bytes in UTF-8
  };
  for (const auto& c : cases) {
    ui::SetDecimalSeparator(c.separator);
    EXPECT_EQ(ui::FormatNumber(0.05, "0.00"), c.formatted);
    EXPECT_EQ(ui::FormatNumber(87.0, "0.0"), std::string("87") + c.separator + "0");
    EXPECT_EQ(ui::FormatNumber(3960, "0"), "3960");
    EXPECT_EQ(ui::NumberToText(46.5384615384615), c.general);
    EXPECT_EQ(ui::NumberToText(47), "47");
  }
}

TEST_F(Format, GeneralNumberTextHasAtMostFifteenDigits) {
  // 605 / 13 is 46.538461538461538…, and fifteen significant digits give 46.5384615384615.
  EXPECT_EQ(ui::NumberToText(605.0 / 13.0), "46.5384615384615");
  EXPECT_EQ(ui::NumberToText(47), "47");
  EXPECT_EQ(ui::NumberToText(0.1 + 0.2), "0.3");
  EXPECT_EQ(ui::NumberToText(46.5), "46.5");
}

// The count is of significant digits. Trailing zeros are dropped, zeros in whole numbers stand in
// for rounded places, and a carry can add a place. A count below one is taken as one, so 47 at 0
// digits gives 50.
TEST_F(Format, GeneralNumberTextRoundsToFewerDigitsWithoutExponent) {
  const struct {
    double value;
    int digits;
    const char* text;
  } cases[] = {
      {0.0402564102564103, 15, "0.0402564102564103"},
      {0.0402564102564103, 9, "0.0402564103"},
      {0.0402564102564103, 8, "0.04025641"},  // 0.040256410: no trailing zero
      {0.0402564102564103, 3, "0.0403"},
      {0.0402564102564103, 1, "0.04"},
      {46.5384615384615, 10, "46.53846154"},
      {46.5, 2, "47"},     // half away from zero, where printf gives 46
      {0.125, 2, "0.13"},  // likewise
      {1.005, 3, "1.01"},  // on the decimal form, not the binary one
      {-46.5, 2, "-47"},
      {305, 2, "310"},  // a whole number keeps its places
      {305, 1, "300"},
      {9.9999, 3, "10"},  // the carry adds a place
      {0.00009999, 2, "0.0001"},
      {0.00001, 15, "0.00001"},
      {123456789012345680000.0, 15, "123456789012346000000"},
      {0, 3, "0"},
      {47, 0, "50"},  // fewer than one digit is one
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ui::NumberToText(c.value, c.digits), c.text) << c.value << " to " << c.digits;
  }
  ui::SetDecimalSeparator(",");
  EXPECT_EQ(ui::NumberToText(0.0402564102564103, 8), "0,04025641");
  EXPECT_EQ(ui::NumberToText(305, 2), "310");
}
