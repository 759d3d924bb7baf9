/*
 * Tests the form life cycle on the headless backend. The controls object is built on the first
 * touch of a control and again after each unload, and gBuilds counts each build. Janela counts its
 * load and unload events. Other tests cover control arrays sharing one handler, option buttons
 * grouped by their container, a scripted modal show, and the backend's records of pointer changes
 * and messages.
 */
#include <gtest/gtest.h>

#include "ui/Application.h"
#include "ui/headless/HeadlessBackend.h"

namespace {
int gBuilds = 0;

struct Controls {
  explicit Controls(ui::Form& form) : f(form) {
    ++gBuilds;
    // Items run from index 1 to 3 inside Box, and option A starts chosen at every build.
    for (int i = 1; i <= 3; ++i) Items.Add(Box, "Item", i, {0, (i - 1) * 255, 1455, 255});
    A.SetValue(true);
  }
  ui::Form& f;
  ui::Label Caption{f, "Caption", {0, 0, 100, 100}};
  ui::Frame Box{f, "Box", {0, 0, 1455, 765}};
  ui::ControlArray<ui::Label> Items;
  ui::Frame Group{f, "Group", {0, 0, 2000, 2000}};
  ui::OptionButton A{Group, "A", {0, 0, 100, 100}};
  ui::OptionButton B{Group, "B", {0, 0, 100, 100}};
  ui::OptionButton Other{f, "Other", {0, 0, 100, 100}};
};

struct Janela : ui::FormOf<Controls> {
  static constexpr const char* kName = "Janela";
  Janela() : FormOf(kName, {0, 0, 11910, 8340}) {}
  void Form_Load() override { ++loads; }
  void Form_Unload() override { ++unloads; }
  int loads = 0;
  int unloads = 0;
};
}  // namespace

class Forms : public ::testing::Test {
 protected:
  // gBuilds is global, so each test starts it from zero.
  void SetUp() override { gBuilds = 0; }
  ui::headless::HeadlessBackend backend;
  Janela janela;
};

TEST_F(Forms, TouchingAControlLoadsTheFormOnce) {
  EXPECT_FALSE(janela.IsLoaded());
  janela.c().Caption.SetCaption("x");
  janela.c().Caption.SetCaption("y");
  EXPECT_TRUE(janela.IsLoaded());
  EXPECT_EQ(janela.loads, 1);
  janela.Show();
  EXPECT_EQ(janela.loads, 1) << "showing a loaded form does not load it again";
}

TEST_F(Forms, UnloadDropsControlStateAndTheNextLoadStartsFromTheDesign) {
  janela.c().Caption.SetCaption("changed");
  janela.Unload();
  EXPECT_EQ(janela.unloads, 1);
  EXPECT_FALSE(janela.IsLoaded());
  // Reading Caption after the unload loads the form again: the constructor runs a second time and
  // the caption is the design's empty one.
  EXPECT_EQ(janela.c().Caption.Caption(), "");
  EXPECT_EQ(gBuilds, 2);
  EXPECT_EQ(janela.loads, 2);
}

TEST_F(Forms, ArrayMembersShareOneHandlerWithTheirIndex) {
  std::vector<int> seen;
  janela.c().Items.OnMouseMove = [&](int i, const ui::MouseArgs&) { seen.push_back(i); };
  janela.c().Items.OnClick = [&](int i) { seen.push_back(-i); };
  janela.c().Items[3].RaiseMouseMove();
  janela.c().Items[1].RaiseMouseMove();
  janela.c().Items[2].RaiseClick();
  EXPECT_EQ(seen, (std::vector<int>{3, 1, -2}));
  EXPECT_EQ(janela.c().Items.LBound(), 1);
  EXPECT_EQ(&janela.Get<ui::Label>("Item", 2), &janela.c().Items[2]);
}

// Other sits directly in the form while A and B sit in Group, so setting B clears only A. A value
// set from code raises B's Click once.
TEST_F(Forms, OptionButtonsGroupByContainerAndRaiseClickFromCode) {
  auto& c = janela.c();
  int clicksB = 0;
  c.B.Click = [&] { ++clicksB; };
  c.Other.SetValue(true);
  EXPECT_TRUE(c.A.Value()) << "another container's option leaves this group alone";
  c.B.SetValue(true);
  EXPECT_FALSE(c.A.Value());
  EXPECT_TRUE(c.B.Value());
  EXPECT_TRUE(c.Other.Value());
  EXPECT_EQ(clicksB, 1);
}

TEST_F(Forms, ModalShowRunsTheRegisteredScriptWhileTheFormIsOpen) {
  bool wasOpen = false;
  // The backend runs the script registered under the form's name in place of a modal loop, and the
  // script's Unload lets Show return.
  backend.OnModal("Janela", [&](ui::Form& f) {
    wasOpen = f.IsLoaded() && f.IsVisible() && f.IsModal();
    f.Unload();
  });
  janela.Show(ui::ShowMode::Modal);
  EXPECT_TRUE(wasOpen);
  EXPECT_FALSE(janela.IsLoaded());
  EXPECT_EQ(&ui::FindForm<Janela>(), &janela);
}

TEST_F(Forms, PointerAndMessagesAreRecorded) {
  ui::SetPointer(ui::PointerKind::Hourglass);
  ui::MsgBox("a\rb", ui::MessageIcon::Information, "T");
  ASSERT_EQ(backend.PointerLog().size(), 1u);
  EXPECT_EQ(backend.PointerLog()[0].kind, ui::PointerKind::Hourglass);
  ASSERT_EQ(backend.Messages().size(), 1u);
  EXPECT_EQ(backend.Messages()[0].text, "a\rb");
  // End throws ProgramEnded instead of ending the process, so the test can go on.
  EXPECT_THROW(ui::End(), ui::ProgramEnded);
}
