#pragma once

#include <QMargins>
#include <QRect>
#include <optional>

class QWidget;

// Where a top-level window lies and where it may lie, in the screen's own
// pixels: at a fractional scale Qt's logical pixels cannot say on which pixel
// a frame's edge falls. All of it is read from the X server and the window
// manager's properties, never from what Qt last heard.
namespace ui::qt {

struct NativePlace {
  bool framed = false;  // false while a window manager has yet to frame it
  QRect client;         // the window inside its frame
  QMargins frame;       // what the window manager draws around it
  QRect workArea;       // the desktop's work area on the window's screen
  // Maximized in either direction, as far as the window manager says so: a
  // state it does not support is only what Qt wrote.
  bool maximized = false;

  QRect Frame() const { return client.marginsAdded(frame); }
};
// Nothing off X11.
std::optional<NativePlace> PlaceOf(QWidget& window);

// Asks for the window inside its frame to lie at `client`; the window manager
// has the last word.
void RequestPlace(QWidget& window, const QRect& client, const QMargins& frame);

// Asks the window manager to keep the window maximized no longer.
void LeaveMaximized(QWidget& window);

// Asks for the window to go below the others.
void RequestLowered(QWidget& window);

}  // namespace ui::qt
