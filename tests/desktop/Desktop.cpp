#include "desktop/Desktop.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "support/Aguarda.h"

XConnection::XConnection() : c(xcb_connect(nullptr, nullptr)) {}
XConnection::~XConnection() { xcb_disconnect(c); }

bool XConnection::Ok() const { return xcb_connection_has_error(c) == 0; }

xcb_window_t XConnection::Root() const {
  return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_atom_t XConnection::Atom(const char* name) const {
  const auto r = Own(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
  return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string XConnection::AtomName(xcb_atom_t atom) const {
  const auto r = Own(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr));
  if (!r) return {};
  return std::string(xcb_get_atom_name_name(r.get()),
                     static_cast<std::size_t>(xcb_get_atom_name_name_length(r.get())));
}

std::string XConnection::Property(xcb_window_t w, const char* name, int* format) const {
  const auto r = Own(xcb_get_property_reply(
      c, xcb_get_property(c, 0, w, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr));
  if (!r) return {};
  if (format != nullptr) *format = r->format;
  return std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                     static_cast<std::size_t>(xcb_get_property_value_length(r.get())));
}

std::vector<std::uint32_t> XConnection::Words(xcb_window_t w, const char* name) const {
  int format = 0;
  const std::string bytes = Property(w, name, &format);
  std::vector<std::uint32_t> words(format == 32 ? bytes.size() / 4 : 0);
  if (!words.empty()) std::memcpy(words.data(), bytes.data(), words.size() * 4);
  return words;
}

void XConnection::SetWords(xcb_window_t w, const char* name, xcb_atom_t type,
                           const std::vector<std::uint32_t>& words) const {
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, Atom(name), type, 32,
                      static_cast<std::uint32_t>(words.size()), words.data());
}

void XConnection::Ask(xcb_window_t window, const char* type,
                      const std::vector<std::uint32_t>& data) const {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = Atom(type);
  std::copy(data.begin(), data.end(), message.data.data32);
  xcb_send_event(c, 0, Root(),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  Sync();
}

void XConnection::Sync() const {
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

namespace {

// Standard streams go to /dev/null; other descriptors are inherited as they
// are. The child dies with the test, even when the test is killed.
pid_t Spawn(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid != 0) return pid > 0 ? pid : 0;
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != parent) ::_exit(1);
  const int null = ::open("/dev/null", O_RDWR);
  for (int fd = 0; fd < 3; ++fd) ::dup2(null, fd);
  ::execvp(argv[0], argv.data());
  ::_exit(127);
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 100; ++i) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
}

constexpr std::uint32_t kFromPager = 2;

// The desktop's probe window, which the window manager moves between two
// desktops out of view to show that it has caught up.
xcb_window_t probeWindow = XCB_WINDOW_NONE;

void Run(const std::string& command) { EXPECT_EQ(std::system(command.c_str()), 0) << command; }

std::string Xdotool(const std::string& actions) { return "xdotool " + actions; }
std::string At(QPoint p) { return " " + std::to_string(p.x()) + " " + std::to_string(p.y()); }

// fluxbox sets a wallpaper through a helper that shows a message box when it
// fails, and writes its settings into the home folder: it gets a home of its
// own that says to leave the background.
std::filesystem::path FluxboxHome() {
  const auto home =
      std::filesystem::temp_directory_path() / ("tarvel-fluxbox-" + std::to_string(::getpid()));
  std::filesystem::create_directories(home / ".fluxbox");
  std::ofstream(home / ".fluxbox" / "overlay") << "background: none\n";
  return home;
}

}  // namespace

Desktop::Desktop() {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    failure_ = "pipe";
    return;
  }
  server_ = Spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "1024x768x24",
                   "-nolisten", "tcp"});
  ::close(pipeFds[1]);
  // A busy machine may take its time; nothing here waits longer than needed.
  std::string number;
  pollfd wait{pipeFds[0], POLLIN, 0};
  while (server_ != 0 && ::poll(&wait, 1, kPrazoMs) > 0) {
    char ch = 0;
    if (::read(pipeFds[0], &ch, 1) != 1 || ch == '\n') break;
    number += ch;
  }
  ::close(pipeFds[0]);
  if (number.empty()) {
    failure_ = "Xvfb did not start (is it installed?)";
    return;
  }
  display_ = ":" + number;
  ::setenv("DISPLAY", display_.c_str(), 1);

  const char* named = std::getenv("TARVEL_DESKTOP_WM");
  manager_ = "none";
  ready_ = Use(named != nullptr && *named != '\0' ? named : "openbox");
}

Desktop* Desktop::current_ = nullptr;

bool Desktop::Use(const std::string& manager) {
  if (manager_ != "none") {
    failure_ = "a window manager runs already";
    return false;
  }
  current_ = this;
  if (manager == "none") return true;
  if (manager == "fluxbox") {
    managerHome_ = FluxboxHome();
    managerPid_ = Spawn({"env", "HOME=" + managerHome_.string(), "fluxbox"});
  } else if (manager == "xfwm4") {
    // It keeps its settings behind a session bus, which it gets here, and
    // which ends with the X server.
    managerPid_ = Spawn({"dbus-launch", "--exit-with-x11", "xfwm4", "--compositor=off"});
  } else if (manager.rfind("test:", 0) == 0) {
    managerPid_ = Spawn({TARVEL_TEST_WM, "--modes=" + manager.substr(5)});
  } else {
    managerPid_ = Spawn({manager, "--sm-disable"});
  }
  manager_ = manager;
  // The window manager is there once it manages a window: while it starts
  // it may let a map request go unanswered, so the probe asks again now and
  // then. The probe stays, out of sight, for SyncWithWindowManager; it never
  // takes the keyboard.
  probe_ = std::make_unique<XConnection>();
  XConnection& x = *probe_;
  probeWindow = xcb_generate_id(x.c);
  xcb_create_window(x.c, XCB_COPY_FROM_PARENT, probeWindow, x.Root(), 0, 0, 10, 10, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
  constexpr std::uint32_t kInputHint = 1;
  const std::uint32_t noInput[9] = {kInputHint, 0, 0, 0, 0, 0, 0, 0, 0};
  xcb_change_property(x.c, XCB_PROP_MODE_REPLACE, probeWindow, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS,
                      32, 9, noInput);
  int round = 0, asked = -1;
  const bool started = AguardaParado([&] {
    if (!x.Ok()) return false;
    if (!x.Words(probeWindow, "WM_STATE").empty()) return true;
    if ((asked < 0 || round - asked >= 50) &&
        !x.Words(x.Root(), "_NET_SUPPORTING_WM_CHECK").empty()) {
      xcb_map_window(x.c, probeWindow);
      xcb_flush(x.c);
      asked = round;
    }
    ++round;
    return false;
  });
  if (!started) {
    failure_ = manager + " did not start (is it installed?)";
    return false;
  }
  x11::SyncWithWindowManager();
  return true;
}

Desktop::~Desktop() {
  current_ = nullptr;
  probe_.reset();
  Stop(managerPid_);
  Stop(server_);
  std::error_code ec;
  if (!managerHome_.empty()) std::filesystem::remove_all(managerHome_, ec);
}

namespace x11 {

std::string Manager() { return Desktop::Current() != nullptr ? Desktop::Current()->Manager() : "none"; }

namespace {

// The window's child of the root: the window manager's frame, or the window.
Window TopLevel(const XConnection& x, Window window) {
  for (int depth = 0; depth < 16; ++depth) {
    const auto tree = Own(xcb_query_tree_reply(x.c, xcb_query_tree(x.c, window), nullptr));
    if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) break;
    window = tree->parent;
  }
  return window;
}

}  // namespace

QRect Frame(Window window) {
  XConnection x;
  const std::vector<std::uint32_t> e = x.Words(window, "_NET_FRAME_EXTENTS");
  // Where the window manager does not say how wide its frame is, the frame
  // is its own window around the client.
  const Window measured = e.size() == 4 ? window : TopLevel(x, window);
  const auto geometry =
      Own(xcb_get_geometry_reply(x.c, xcb_get_geometry(x.c, measured), nullptr));
  const auto at = Own(xcb_translate_coordinates_reply(
      x.c, xcb_translate_coordinates(x.c, measured, x.Root(), 0, 0), nullptr));
  if (!geometry || !at) return {};
  QRect frame(at->dst_x, at->dst_y, geometry->width, geometry->height);
  if (e.size() == 4) {
    frame.adjust(-static_cast<int>(e[0]), -static_cast<int>(e[2]), static_cast<int>(e[1]),
                 static_cast<int>(e[3]));
  } else if (measured != window) {
    const int border = geometry->border_width;
    frame.adjust(-border, -border, border, border);
  }
  return frame;
}

QRect WorkArea() {
  XConnection x;
  std::vector<std::uint32_t> area = x.Words(x.Root(), "_NET_WORKAREA");
  const std::vector<std::uint32_t> current = x.Words(x.Root(), "_NET_CURRENT_DESKTOP");
  std::size_t first = current.empty() ? 0 : 4 * std::size_t{current[0]};
  // The tests' own window manager says what it means even where it tells
  // the clients nothing.
  if (area.empty()) {
    area = x.Words(x.Root(), "_TARVEL_WM_WORKAREA");
    first = 0;
  }
  if (area.size() < first + 4) {
    const auto root = Own(xcb_get_geometry_reply(x.c, xcb_get_geometry(x.c, x.Root()), nullptr));
    return root ? QRect(0, 0, root->width, root->height) : QRect();
  }
  return QRect(static_cast<int>(area[first]), static_cast<int>(area[first + 1]),
               static_cast<int>(area[first + 2]), static_cast<int>(area[first + 3]));
}

std::set<std::string> AtomList(Window window, const char* property) {
  XConnection x;
  std::set<std::string> names;
  for (std::uint32_t atom : x.Words(window, property)) names.insert(x.AtomName(atom));
  return names;
}

std::vector<std::uint32_t> Cardinals(Window window, const char* property) {
  return XConnection().Words(window, property);
}

std::vector<std::uint32_t> MotifHints(Window window) {
  return Cardinals(window, "_MOTIF_WM_HINTS");
}

std::string Name(Window window) {
  XConnection x;
  const std::string name = x.Property(window, "_NET_WM_NAME");
  return name.empty() ? x.Property(window, "WM_NAME") : name;
}

pid_t Pid(Window window) {
  const std::vector<std::uint32_t> pid = Cardinals(window, "_NET_WM_PID");
  return pid.empty() ? 0 : static_cast<pid_t>(pid[0]);
}

std::vector<Window> ClientList() {
  XConnection x;
  return x.Words(x.Root(), "_NET_CLIENT_LIST");
}

std::vector<Window> StackingOrder() {
  XConnection x;
  return x.Words(x.Root(), "_NET_CLIENT_LIST_STACKING");
}

void SetFontDpi(int dpi) {
  XConnection x;
  const std::string resources = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
  // Checked, so the property is there before the program that reads it starts.
  const xcb_void_cookie_t done = xcb_change_property_checked(
      x.c, XCB_PROP_MODE_REPLACE, x.Root(), XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 8,
      static_cast<std::uint32_t>(resources.size()), resources.data());
  std::free(xcb_request_check(x.c, done));
}

std::uint32_t WmState(Window window) {
  const std::vector<std::uint32_t> state = Cardinals(window, "WM_STATE");
  return state.empty() ? 0 : state[0];
}

bool Viewable(Window window) {
  XConnection x;
  const auto attributes =
      Own(xcb_get_window_attributes_reply(x.c, xcb_get_window_attributes(x.c, window), nullptr));
  return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

namespace {

bool Framed(Window window) {
  if (Manager() == "none") return true;
  XConnection x;
  return WmState(window) == 1 && (Cardinals(window, "_NET_FRAME_EXTENTS").size() == 4 ||
                                  TopLevel(x, window) != window);
}

}  // namespace

bool Settled(Window window) {
  const std::set<std::string> state = AtomList(window, "_NET_WM_STATE");
  return Viewable(window) && Framed(window) && state.count("_NET_WM_STATE_HIDDEN") == 0 &&
         state.count("_NET_WM_STATE_SHADED") == 0 && Frame(window) == WorkArea() &&
         OnCurrentDesktop(window);
}

std::string Described(Window window) {
  std::ostringstream text;
  text << "viewable " << Viewable(window) << ", WM_STATE " << WmState(window) << ", desktop "
       << DesktopOf(window) << " of " << CurrentDesktop() << " in view, frame " << Frame(window)
       << " on the work area " << WorkArea() << ", states";
  for (const std::string& state : AtomList(window, "_NET_WM_STATE")) text << " " << state;
  return text.str();
}

// WM_CHANGE_STATE has no source of its own; the tests' window manager reads
// the word after the state as one.
void Minimize(Window window) { XConnection().Ask(window, "WM_CHANGE_STATE", {3, kFromPager}); }

void Shade(Window window) {
  XConnection x;
  x.Ask(window, "_NET_WM_STATE", {1, x.Atom("_NET_WM_STATE_SHADED"), 0, kFromPager});
}

void SendToDesktop(Window window, std::uint32_t desktop) {
  XConnection().Ask(window, "_NET_WM_DESKTOP", {desktop, kFromPager});
}

void SwitchToDesktop(std::uint32_t desktop) {
  XConnection x;
  x.Ask(x.Root(), "_NET_CURRENT_DESKTOP", {desktop, XCB_CURRENT_TIME});
}

void Activate(Window window) {
  XConnection().Ask(window, "_NET_ACTIVE_WINDOW", {kFromPager, XCB_CURRENT_TIME, 0});
}

void Focus(Window window) {
  Activate(window);
  EXPECT_TRUE(Aguarda([window] { return InputFocus() == window; }))
      << "the window manager did not give " << window << " the keyboard";
}

bool Covers(Window above, Window below) {
  if (!Viewable(above) || !Viewable(below)) return false;
  XConnection x;
  const Window top = TopLevel(x, above);
  const Window bottom = TopLevel(x, below);
  const auto tree = Own(xcb_query_tree_reply(x.c, xcb_query_tree(x.c, x.Root()), nullptr));
  if (!tree) return false;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  const std::vector<Window> order(children, children + xcb_query_tree_children_length(tree.get()));
  const auto at = [&](Window w) { return std::find(order.begin(), order.end(), w); };
  const auto area = [&](Window w) {
    const auto g = Own(xcb_get_geometry_reply(x.c, xcb_get_geometry(x.c, w), nullptr));
    return g ? QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width)
             : QRect();
  };
  return at(top) > at(bottom) && at(top) != order.end() && area(top).intersects(area(bottom));
}

std::uint32_t CurrentDesktop() {
  XConnection x;
  const std::vector<std::uint32_t> current = x.Words(x.Root(), "_NET_CURRENT_DESKTOP");
  return current.empty() ? 0 : current[0];
}

std::uint32_t DesktopOf(Window window) {
  const std::vector<std::uint32_t> desktop = Cardinals(window, "_NET_WM_DESKTOP");
  return desktop.empty() ? 0xFFFFFFFF : desktop[0];
}

bool OnCurrentDesktop(Window window) {
  const std::uint32_t desktop = DesktopOf(window);
  return desktop == 0xFFFFFFFF || desktop == CurrentDesktop();
}

Window ActiveWindow() {
  XConnection x;
  const std::vector<std::uint32_t> active = x.Words(x.Root(), "_NET_ACTIVE_WINDOW");
  return active.empty() ? 0 : active[0];
}

Window InputFocus() {
  XConnection x;
  const auto focus = Own(xcb_get_input_focus_reply(x.c, xcb_get_input_focus(x.c), nullptr));
  return focus ? focus->focus : 0;
}

// The window manager handles requests in turn: once it has moved the probe,
// it has handled every request sent before.
void SyncWithWindowManager() {
  if (probeWindow == XCB_WINDOW_NONE) return;
  XConnection x;
  const std::vector<std::uint32_t> desktops = x.Words(x.Root(), "_NET_NUMBER_OF_DESKTOPS");
  if (desktops.empty() || desktops[0] < 4) return;
  const std::uint32_t last = desktops[0] - 1;
  const std::uint32_t to = DesktopOf(probeWindow) == last ? last - 1 : last;
  x.Ask(probeWindow, "_NET_WM_DESKTOP", {to, kFromPager});
  // The tests' own window manager also says when it has nothing left to do of
  // its own accord (a late map, a notice sent twice).
  EXPECT_TRUE(AguardaParado([&] {
    const std::vector<std::uint32_t> pending = x.Words(x.Root(), "_TARVEL_WM_PENDING");
    return DesktopOf(probeWindow) == to && (pending.empty() || pending[0] == 0);
  })) << "the window manager does not answer";
}

OtherProgram::OtherProgram() {
  xcb_connection_t* const c = connection_.c;
  window_ = xcb_generate_id(c);
  const std::uint32_t white[] = {0xFFFFFF};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, connection_.Root(), 300, 200, 300, 200, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, white);
  const std::string name = "Outro programa";
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      static_cast<std::uint32_t>(name.size()), name.data());
  // WM_HINTS: takes the keyboard when given it.
  constexpr std::uint32_t kInputHint = 1;
  connection_.SetWords(window_, "WM_HINTS", XCB_ATOM_WM_HINTS,
                       {kInputHint, 1, 0, 0, 0, 0, 0, 0, 0});
  xcb_map_window(c, window_);
  connection_.Sync();
}

bool OtherProgram::Shown() const { return WmState(window_) == 1 && Viewable(window_); }

QImage Grab(Window window, const QRect& area) {
  XConnection x;
  const auto at = Own(xcb_translate_coordinates_reply(
      x.c, xcb_translate_coordinates(x.c, window, x.Root(), 0, 0), nullptr));
  if (!at) return {};
  const auto image = Own(xcb_get_image_reply(
      x.c,
      xcb_get_image(
          x.c, XCB_IMAGE_FORMAT_Z_PIXMAP, x.Root(), static_cast<std::int16_t>(at->dst_x + area.x()),
          static_cast<std::int16_t>(at->dst_y + area.y()), static_cast<std::uint16_t>(area.width()),
          static_cast<std::uint16_t>(area.height()), 0xFFFFFFFF),
      nullptr));
  // A 24-bit screen gives 32 bits a pixel, blue first.
  if (!image || image->depth != 24 ||
      xcb_get_image_data_length(image.get()) != 4 * area.width() * area.height()) {
    return {};
  }
  return QImage(xcb_get_image_data(image.get()), area.width(), area.height(), QImage::Format_RGB32)
      .copy();
}

void MovePointer(QPoint at) { Run(Xdotool("mousemove" + At(at))); }

void Click(QPoint at) { Run(Xdotool("mousemove" + At(at) + " click 1")); }

namespace {

// Presses at `from` and drags by `by`, as a hand does, and releases; the
// program is held meanwhile, so that what the window manager does is seen
// before the program answers it. A hand goes on moving a little while the
// window does not follow (a busy window manager may take a press for a
// click), and releases after a while: a window manager that draws an outline
// changes the window only then. Where the window manager is known to change
// the window (`awaited`), the drag waits for it however long it takes.
bool Drag(Window window, QPoint from, QPoint by, const std::string& keys, int button,
          bool awaited) {
  const QRect before = Frame(window);
  const std::string b = std::to_string(button);
  const std::string release = "mouseup " + b + (keys.empty() ? "" : " keyup " + keys);
  Run(Xdotool("mousemove" + At(from) + (keys.empty() ? "" : " keydown " + keys) + " mousedown " +
              b + " mousemove" + At(from + by / 2) + " mousemove" + At(from + by)));
  constexpr int kMovesBeforeRelease = 5;
  bool held = true;
  bool changed = false;
  int round = 0;
  const bool done = AguardaParado([&] {
    if (Frame(window) != before) return changed = true;
    if (++round % 20 != 0 || !held) return false;
    if (round / 20 < kMovesBeforeRelease) {
      Run(Xdotool("mousemove" + At(from + by * (round % 40 == 0 ? 1 : 2) / 2)));
      return false;
    }
    Run(Xdotool(release));
    held = false;
    if (awaited) return false;
    SyncWithWindowManager();
    return true;
  });
  if (held) Run(Xdotool(release));
  if (awaited) {
    EXPECT_TRUE(done && changed) << "the window manager did not change the window: "
                                 << Described(window) << "; pointer pressed at " << from.x()
                                 << "," << from.y();
  }
  SyncWithWindowManager();
  return changed || Frame(window) != before;
}

}  // namespace

bool DragTitleBar(Window window, int dx, int dy, bool awaited) {
  const QRect frame = Frame(window);
  const std::vector<std::uint32_t> e = Cardinals(window, "_NET_FRAME_EXTENTS");
  const QPoint title(frame.left() + frame.width() / 3,
                     frame.top() + (e.size() == 4 ? static_cast<int>(e[2]) / 2 : 5));
  return Drag(window, title, QPoint(dx, dy), "", 1, awaited);
}

bool DragToResize(Window window, int dx, int dy, bool awaited) {
  const QRect frame = Frame(window);
  const QPoint inside(frame.left() + frame.width() * 3 / 4, frame.top() + frame.height() * 3 / 4);
  return Drag(window, inside, QPoint(dx, dy), "alt", 3, awaited);
}

void PressReturn(Window window) {
  // --sync waits for the activation, which a window that has gone never gets.
  Run("timeout 60 xdotool windowactivate --sync " + std::to_string(window) + " key Return");
}

}  // namespace x11
