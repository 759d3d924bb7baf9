#pragma once

#include <xcb/xcb.h>

#include <vector>

class QWidget;

// Where the keyboard is on an X11 desktop, as the X server and the window
// manager's client list tell it. Nothing off X11.
namespace ui::qt {

// Whose window has the keyboard: the program's, another program's (a client
// the window manager lists), or nobody's (the root, or a window of the
// window manager's own, such as one it keeps to hold the keyboard).
struct KeyboardHolder {
  enum class Kind { Nobody, Program, Other };
  Kind kind = Kind::Nobody;
  xcb_window_t client = XCB_WINDOW_NONE;  // the top-level window that has it
  bool operator==(const KeyboardHolder&) const = default;
};
KeyboardHolder KeyboardNow();

// Where the keyboard stood before the latest burst of changes. A window
// manager that minimizes a window, or sends it away, moves the keyboard in
// the same breath, before or after it says so; a move of the keyboard
// counts only once it has held a while.
KeyboardHolder KeyboardBefore();
// The keyboard may have moved: it is looked at again.
void KeyboardMoved();
// A move of the keyboard has yet to hold.
bool KeyboardSettling();

// The program's windows that lie above `client`, a top-level window of this
// program or another, and overlap it.
std::vector<QWidget*> ProgramWindowsOver(xcb_window_t client);
// Mapped and shown by the window manager.
bool ShownClient(xcb_window_t client);

// One of the program's own top-level windows: not its menus, lists or tips,
// which no window manager manages.
bool IsProgramWindow(const QWidget& widget);

}  // namespace ui::qt
