#pragma once

class QWidget;

// What the program writes on its own windows for the window manager. Qt has
// no words for "cannot be moved" or "not in the task bar", so on X11 the
// standard hints are written directly; elsewhere these do nothing.
namespace ui::qt {

// Before the window is mapped: the window manager may maximize it, and it is
// left out of the task bar when asked.
void HintsBeforeMap(QWidget& window, bool inTaskbar);

// Once the window manager has mapped the window: it may no longer be moved
// or resized, and offers neither minimize nor maximize. A window manager
// that reads these hints only when it handles the map would otherwise keep
// a window maximized at the size it had before, its frame off the screen.
void LockAfterMap(QWidget& window);

// The same hints written again: a window manager that holds a window
// maximized, and may no longer leave that state, lays it out anew when they
// change.
void RenewLock(QWidget& window);

// A modal window names the window it belongs to, so that the window manager
// keeps it in front of its owner and gives the keyboard back to the two of
// them together. Qt clears the property whenever it shows a plain window, so
// this goes after the show.
void NameOwner(QWidget& window, QWidget* owner);

// Qt asks for sizes in steps of its scale rounded to whole pixels (2 at 1.5),
// which keeps a window from fitting an odd work area; the steps are dropped
// again whenever Qt writes them.
void KeepWholePixelSizes(QWidget& window);

}  // namespace ui::qt
