#pragma once

#include <QEvent>
#include <QMargins>
#include <optional>

class QWidget;

namespace ui::qt {

// What the program asks of the desktop's window manager for its windows. Qt
// has no words for "cannot be moved" or "not in the task bar", so on X11 the
// standard hints are written directly; elsewhere these do nothing.

// Before the window is mapped: the window manager may maximize it, and it is
// left out of the task bar when asked.
void HintsBeforeMap(QWidget& window, bool inTaskbar);

// Once the map has been asked for: the window may no longer be moved or
// resized, and offers neither minimize nor maximize. Window managers that
// cannot keep such a window maximized drop that state; the window then fits
// itself to the work area.
void LockAfterMap(QWidget& window);

// The frame the window manager has put around the window, as it says now;
// nothing where the desktop does not say.
std::optional<QMargins> FrameExtents(QWidget& window);

// Posted to a top-level window whose frame or state the window manager has
// changed; Qt itself sends no event when only the frame changes.
inline const QEvent::Type kFrameChanged = static_cast<QEvent::Type>(QEvent::registerEventType());
void WatchFrames();

}  // namespace ui::qt
