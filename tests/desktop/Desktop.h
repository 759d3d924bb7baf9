#pragma once

#include <sys/types.h>

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// A desktop of the test's own: an X server (Xvfb, 1024 x 768) with the
// openbox window manager, so nothing else on the machine can disturb it.
class Desktop {
 public:
  Desktop();
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  const std::string& Display() const { return display_; }
  bool Ready() const { return ready_; }
  const std::string& Failure() const { return failure_; }

 private:
  std::string display_;
  pid_t server_ = 0;
  pid_t manager_ = 0;
  bool ready_ = false;
  std::string failure_;
};

// Readable rectangles in test failures.
inline std::ostream& operator<<(std::ostream& os, const QRect& r) {
  return os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

// What the X server and the window manager say about a top-level window.
namespace x11 {

using Window = std::uint32_t;

// The frame: the window's place on the screen widened by _NET_FRAME_EXTENTS.
QRect Frame(Window window);
QRect WorkArea();
std::set<std::string> AtomList(Window window, const char* property);
std::vector<std::uint32_t> Cardinals(Window window, const char* property);
std::vector<std::uint32_t> MotifHints(Window window);
std::string Name(Window window);
pid_t Pid(Window window);
// The windows the window manager manages, oldest first.
std::vector<Window> ClientList();
// Sets the desktop's font resolution, as a desktop's settings do (Xft.dpi).
void SetFontDpi(int dpi);

// WM_STATE: 1 normal, 3 iconic; 0 where there is none.
std::uint32_t WmState(Window window);
bool Viewable(Window window);
// Shown whole, as the program wants its windows once openbox has taken in its
// hints: mapped, neither minimized nor shaded nor maximized, neither movable
// nor resizable, and the frame exactly on the work area.
bool Settled(Window window);

// Requests to the window manager, as a task bar or xdotool sends them.
void Minimize(Window window);  // WM_CHANGE_STATE, iconic
void Shade(Window window);     // _NET_WM_STATE, add _NET_WM_STATE_SHADED
// _NET_WM_DESKTOP, a desktop other than the one in view, as a pager asks.
void SendToOtherDesktop(Window window);
bool OnCurrentDesktop(Window window);

// Real pointer and keys, through the X server, so the window manager sees them.
// Points are in the screen's pixels. The drag gives the frame seen with the
// button still held.
void MovePointer(QPoint at);
void Click(QPoint at);
QRect DragTitleBar(Window window, int dx, int dy);
void PressReturn(Window window);

}  // namespace x11
