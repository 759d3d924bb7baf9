#pragma once

class QWidget;

// What the program writes on its own windows for the window manager. Qt has
// no words for "cannot be moved" or "not in the task bar", so on X11 the
// standard hints are written directly; elsewhere these do nothing.
namespace ui::qt {

// Before the window is mapped: the window manager may maximize it, and it is
// left out of the task bar when asked.
void HintsBeforeMap(QWidget& window, bool inTaskbar);

// Once the map has been asked for: the window may no longer be moved or
// resized, and offers neither minimize nor maximize.
void LockAfterMap(QWidget& window);

// Qt asks for sizes in steps of its scale rounded to whole pixels (2 at 1.5),
// which keeps a window from fitting an odd work area; the steps are dropped
// again whenever Qt writes them.
void KeepWholePixelSizes(QWidget& window);

}  // namespace ui::qt
