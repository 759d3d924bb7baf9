#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// A reply of the server, freed with it.
template <typename T>
std::unique_ptr<T, decltype(&std::free)> Own(T* reply) {
  return {reply, &std::free};
}

// A connection of the test's own to the X server, as another program has.
struct XConnection {
  XConnection();
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;
  bool Ok() const;
  xcb_window_t Root() const;
  xcb_atom_t Atom(const char* name) const;
  std::string AtomName(xcb_atom_t atom) const;
  // The raw bytes of a property, and its element size in bits.
  std::string Property(xcb_window_t w, const char* name, int* format = nullptr) const;
  std::vector<std::uint32_t> Words(xcb_window_t w, const char* name) const;
  void SetWords(xcb_window_t w, const char* name, xcb_atom_t type,
                const std::vector<std::uint32_t>& words) const;
  // A request to the window manager, from a pager or a task bar: the user's
  // own.
  void Ask(xcb_window_t window, const char* type, const std::vector<std::uint32_t>& data) const;
  // Every request so far has reached the server.
  void Sync() const;
  xcb_connection_t* c;
};

// A desktop of the test's own: an X server (Xvfb, 1024 x 768) with the window
// manager that TARVEL_DESKTOP_WM names (openbox, the default, fluxbox, xfwm4,
// "test:<modes>" for the tests' own with those habits), or none at all
// ("none"), so nothing else on the machine can disturb it.
class Desktop {
 public:
  Desktop();
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // The desktop of this test process.
  static Desktop* Current() { return current_; }

  const std::string& Display() const { return display_; }
  bool Ready() const { return ready_; }
  const std::string& Failure() const { return failure_; }
  const std::string& Manager() const { return manager_; }
  // Starts the window manager `manager` names on a desktop that has none yet;
  // false, saying why in Failure(), where it does not come.
  bool Use(const std::string& manager);

 private:
  static Desktop* current_;
  std::string display_;
  std::string manager_;
  pid_t server_ = 0;
  pid_t managerPid_ = 0;
  std::unique_ptr<XConnection> probe_;
  std::filesystem::path managerHome_;  // the window manager's own, where it needs one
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

// The window manager the desktop runs: "openbox", "fluxbox", "xfwm4",
// "test:<modes>" or "none".
std::string Manager();

// The frame: the window's place on the screen widened by _NET_FRAME_EXTENTS.
QRect Frame(Window window);
// The work area of the desktop in view; the screen where nobody says one.
QRect WorkArea();
std::set<std::string> AtomList(Window window, const char* property);
std::vector<std::uint32_t> Cardinals(Window window, const char* property);
std::vector<std::uint32_t> MotifHints(Window window);
std::string Name(Window window);
pid_t Pid(Window window);
// The windows the window manager manages, oldest first.
std::vector<Window> ClientList();
// Bottom to top.
std::vector<Window> StackingOrder();
// Sets the desktop's font resolution, as a desktop's settings do (Xft.dpi).
void SetFontDpi(int dpi);

// WM_STATE: 1 normal, 3 iconic; 0 where there is none.
std::uint32_t WmState(Window window);
bool Viewable(Window window);
// Shown whole, as the program wants its windows: mapped, neither minimized
// nor shaded, on the desktop in view, its frame exactly on the work area, and
// not held maximized where the window manager no longer allows maximizing.
bool Settled(Window window);
// Why not, for a failure message.
std::string Described(Window window);

// Requests to the window manager, as a task bar or a pager sends them.
void Minimize(Window window);  // WM_CHANGE_STATE, iconic
void Shade(Window window);     // _NET_WM_STATE, add _NET_WM_STATE_SHADED
void SendToDesktop(Window window, std::uint32_t desktop);
void SwitchToDesktop(std::uint32_t desktop);
void Activate(Window window);
// Activates the window as a pager does and waits until it has the keyboard.
void Focus(Window window);
// Whether `above`, or the window manager's frame around it, lies above
// `below` and overlaps it on the screen.
bool Covers(Window above, Window below);
std::uint32_t CurrentDesktop();
std::uint32_t DesktopOf(Window window);
bool OnCurrentDesktop(Window window);
Window ActiveWindow();
Window InputFocus();
// Returns once the window manager has handled every request sent before;
// at once where none runs. The desktop keeps a window of its own for this, on
// a desktop out of view, which nothing else counts among the program's.
void SyncWithWindowManager();

// A window of another program, on a connection of its own: it takes the
// keyboard when the window manager gives it.
class OtherProgram {
 public:
  OtherProgram();
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;
  Window Id() const { return window_; }
  // Mapped and managed by the window manager.
  bool Shown() const;

 private:
  XConnection connection_;
  Window window_ = 0;
};

// The screen's pixels under a rectangle of the window, in its own pixels.
QImage Grab(Window window, const QRect& area);

// Real pointer and keys, through the X server, so the window manager sees them.
// Points are in the screen's pixels.
void MovePointer(QPoint at);
void Click(QPoint at);
// The window manager's own mouse bindings: a drag of the title bar, and Alt
// with the right button dragged from inside the window (a resize on openbox
// and fluxbox). Each returns once the window manager has handled the
// release, and says whether the window moved or changed its size meanwhile;
// where `awaited`, the window manager is known to do it, and the drag holds
// the button until it has, however long that takes.
bool DragTitleBar(Window window, int dx, int dy, bool awaited);
bool DragToResize(Window window, int dx, int dy, bool awaited);
void PressReturn(Window window);

}  // namespace x11
