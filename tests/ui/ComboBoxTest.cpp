/*
 * Tests the pick-only list. Fill computes each entry from its index and a display format, and
 * Select takes the nearest entry. Select raises Click, which the fixture records in clicks, while
 * Fill and Clear raise nothing.
 */
#include <gtest/gtest.h>

#include "ui/Application.h"
#include "ui/Format.h"
#include "ui/headless/HeadlessBackend.h"

namespace {
struct Controls {
  explicit Controls(ui::Form& form) : f(form) {}
  ui::Form& f;
  ui::ComboBox Combo{f, "Combo1", {0, 0, 1095, 315}};
};
struct Janela : ui::FormOf<Controls> {
  Janela() : FormOf("Janela", {0, 0, 11910, 8340}) {}
};
}  // namespace

class PickOnlyList : public ::testing::Test {
 protected:
  void SetUp() override {
    janela.c().Combo.Click = [this] { clicks.push_back(janela.c().Combo.ListIndex()); };
  }
  void TearDown() override { ui::SetDecimalSeparator("."); }
  ui::ComboBox& combo() { return janela.c().Combo; }
  ui::headless::HeadlessBackend backend;
  Janela janela;
  std::vector<int> clicks;
};

// The count is the whole number of steps plus one. From 600 by 60, 600 + 56·60 = 3960 is the last
// entry not past 4000, so there are 57 entries.
TEST_F(PickOnlyList, EntriesRunFromStartToEndComputedFromTheirIndex) {
  const struct {
    double start, end, step;
    const char* format;
    int count;
    const char* first;
    const char* last;
  } cases[] = {
      {0, 1, 0.01, "0.00", 101, "0.00", "1.00"}, {600, 4000, 60, "0", 57, "600", "3960"},
      {1, 40, 0.1, "0.0", 391, "1.0", "40.0"},   {0.05, 0.6, 0.01, "0.00", 56, "0.05", "0.60"},
      {3, 10, 0.1, "0.0", 71, "3.0", "10.0"},
  };
  for (const auto& c : cases) {
    combo().Clear();
    combo().Fill(c.start, c.end, c.step, c.format);
    EXPECT_EQ(combo().ListCount(), c.count) << c.start << ".." << c.end;
    EXPECT_EQ(combo().List(0), c.first);
    EXPECT_EQ(combo().List(combo().ListCount() - 1), c.last);
  }
  EXPECT_TRUE(clicks.empty()) << "filling raises no Click";
}

// Ties go to the even index: 15.5 goes to 16, 132.5 to 132 and 16.5 to 16.
TEST_F(PickOnlyList, SelectTakesTheNearestIndexWithHalvesToEven) {
  combo().Fill(0, 200, 1, "0");
  const struct {
    double value;
    int index;
  } cases[] = {{15.5, 16}, {132.5, 132}, {16.5, 16}, {0.4, 0}, {7.6, 8}};
  for (const auto& c : cases) {
    combo().Select(c.value);
    EXPECT_EQ(combo().ListIndex(), c.index) << c.value;
  }
  EXPECT_EQ(clicks, (std::vector<int>{16, 132, 16, 0, 8})) << "every Select raises Click";
}

// (0.2 − 0.05) / 0.01 gives index 15, whose text is 0.20.
TEST_F(PickOnlyList, DefaultBetweenEntriesLandsOnTheComputedEntry) {
  combo().Fill(0.05, 0.6, 0.01, "0.00");
  combo().Select(0.2);
  EXPECT_EQ(combo().ListIndex(), 15);
  EXPECT_EQ(combo().Text(), "0.20");
}

// 0.05 to 0.1 by 0.01 gives six entries, written with the separator set.
TEST_F(PickOnlyList, EntryTextsUseTheRegionalSeparator) {
  ui::SetDecimalSeparator(",");
  combo().Fill(0.05, 0.1, 0.01, "0.00");
  EXPECT_EQ(combo().List(0), "0,05");
  EXPECT_EQ(combo().ListCount(), 6);
}

TEST_F(PickOnlyList, ClearLeavesNoSelectionAndRaisesNothing) {
  combo().Fill(0, 1, 0.5, "0.0");
  combo().Select(0.5);
  clicks.clear();
  combo().Clear();
  EXPECT_EQ(combo().ListIndex(), -1);
  EXPECT_EQ(combo().ListCount(), 0);
  EXPECT_TRUE(clicks.empty());
}
