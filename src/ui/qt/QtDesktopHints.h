#pragma once

#include <QEvent>
#include <QMargins>
#include <QRect>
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

// Where a top-level window lies, in the screen's own pixels: at a fractional
// scale Qt's logical pixels cannot say on which pixel a frame's edge falls.
struct NativePlace {
  bool framed = false;  // false while a window manager has yet to frame it
  QRect client;         // the window inside its frame
  QMargins frame;       // what the window manager draws around it
  QRect workArea;       // the desktop's work area on the window's screen
};
// Nothing off X11.
std::optional<NativePlace> PlaceOf(QWidget& window);
// Asks for the window inside its frame to lie at `client`, in the screen's
// own pixels; the window manager has the last word.
void RequestPlace(QWidget& window, const QRect& client, const QMargins& frame);

// The program has no minimized and no shaded window, and none on another
// desktop than the one in view. One that the window manager has minimized,
// shaded or sent away all the same asks to be shown whole, here, again;
// WatchFrames does this for every window of the program as soon as it happens.
void KeepInSight(QWidget& window);

// A window manager that keeps the window maximized once it may no longer
// maximize it (openbox) may put it back at its maximized place, with the
// borders that place leaves out, whenever it looks at it again: the window
// asks to be no longer maximized, and then fits itself to the work area.
void LeaveMaximizedWhereNotAllowed(QWidget& window);

// Qt asks for sizes in steps of its scale rounded to whole pixels (2 at 1.5),
// which keeps a window from fitting an odd work area; the steps are dropped
// again whenever Qt writes them.
void KeepWholePixelSizes(QWidget& window);

// Posted to a top-level window whose frame, state or size hints have changed;
// Qt itself sends no event when only the frame changes.
inline const QEvent::Type kFrameChanged = static_cast<QEvent::Type>(QEvent::registerEventType());
void WatchFrames();

}  // namespace ui::qt
