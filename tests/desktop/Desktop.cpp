#include "desktop/Desktop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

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

struct Connection {
  Connection() : c(xcb_connect(nullptr, nullptr)) {}
  ~Connection() { xcb_disconnect(c); }
  bool Ok() const { return xcb_connection_has_error(c) == 0; }
  xcb_window_t Root() const { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }
  xcb_atom_t Atom(const char* name) const {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> r(
        xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
  }
  std::string AtomName(xcb_atom_t atom) const {
    std::unique_ptr<xcb_get_atom_name_reply_t, decltype(&std::free)> r(
        xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr), &std::free);
    if (!r) return {};
    return std::string(xcb_get_atom_name_name(r.get()),
                       static_cast<std::size_t>(xcb_get_atom_name_name_length(r.get())));
  }
  // The raw bytes of a property, and its element size in bits.
  std::string Property(xcb_window_t w, const char* name, int* format = nullptr) const {
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr),
        &std::free);
    if (!r) return {};
    if (format != nullptr) *format = r->format;
    return std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(r.get())));
  }
  std::vector<std::uint32_t> Words(xcb_window_t w, const char* name) const {
    int format = 0;
    const std::string bytes = Property(w, name, &format);
    std::vector<std::uint32_t> words(format == 32 ? bytes.size() / 4 : 0);
    if (!words.empty()) std::memcpy(words.data(), bytes.data(), words.size() * 4);
    return words;
  }
  xcb_connection_t* c;
};

void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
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
  while (server_ != 0 && ::poll(&wait, 1, 60000) > 0) {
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

  manager_ = Spawn({"openbox", "--sm-disable"});
  // The window manager is there once it manages a window: while it starts
  // it may let a map request go unanswered, so the probe asks again now and
  // then.
  Connection x;
  const xcb_window_t probe = xcb_generate_id(x.c);
  xcb_create_window(x.c, XCB_COPY_FROM_PARENT, probe, x.Root(), 0, 0, 10, 10, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int round = 0, asked = -1; x.Ok() && std::chrono::steady_clock::now() < limit; ++round) {
    if (!x.Words(probe, "WM_STATE").empty()) {
      ready_ = true;
      break;
    }
    if ((asked < 0 || round - asked >= 50) &&
        !x.Words(x.Root(), "_NET_SUPPORTING_WM_CHECK").empty()) {
      xcb_map_window(x.c, probe);
      xcb_flush(x.c);
      asked = round;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  xcb_destroy_window(x.c, probe);
  xcb_flush(x.c);
  if (!ready_) failure_ = "openbox did not start (is it installed?)";
}

Desktop::~Desktop() {
  Stop(manager_);
  Stop(server_);
}

namespace x11 {

QRect Frame(Window window) {
  Connection x;
  std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
      xcb_get_geometry_reply(x.c, xcb_get_geometry(x.c, window), nullptr), &std::free);
  std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
      xcb_translate_coordinates_reply(x.c, xcb_translate_coordinates(x.c, window, x.Root(), 0, 0),
                                      nullptr),
      &std::free);
  if (!geometry || !at) return {};
  QRect frame(at->dst_x, at->dst_y, geometry->width, geometry->height);
  const std::vector<std::uint32_t> e = x.Words(window, "_NET_FRAME_EXTENTS");
  if (e.size() == 4) {
    frame.adjust(-static_cast<int>(e[0]), -static_cast<int>(e[2]), static_cast<int>(e[1]),
                 static_cast<int>(e[3]));
  }
  return frame;
}

QRect WorkArea() {
  Connection x;
  const std::vector<std::uint32_t> area = x.Words(x.Root(), "_NET_WORKAREA");
  if (area.size() < 4) return {};
  return QRect(static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
               static_cast<int>(area[3]));
}

std::set<std::string> AtomList(Window window, const char* property) {
  Connection x;
  std::set<std::string> names;
  for (std::uint32_t atom : x.Words(window, property)) names.insert(x.AtomName(atom));
  return names;
}

std::vector<std::uint32_t> Cardinals(Window window, const char* property) {
  return Connection().Words(window, property);
}

std::vector<std::uint32_t> MotifHints(Window window) {
  return Cardinals(window, "_MOTIF_WM_HINTS");
}

std::string Name(Window window) {
  Connection x;
  const std::string name = x.Property(window, "_NET_WM_NAME");
  return name.empty() ? x.Property(window, "WM_NAME") : name;
}

pid_t Pid(Window window) {
  const std::vector<std::uint32_t> pid = Cardinals(window, "_NET_WM_PID");
  return pid.empty() ? 0 : static_cast<pid_t>(pid[0]);
}

std::vector<Window> ClientList() {
  Connection x;
  return x.Words(x.Root(), "_NET_CLIENT_LIST");
}

void SetFontDpi(int dpi) {
  Connection x;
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
  Connection x;
  std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
      xcb_get_window_attributes_reply(x.c, xcb_get_window_attributes(x.c, window), nullptr),
      &std::free);
  return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool Settled(Window window) {
  const std::set<std::string> state = AtomList(window, "_NET_WM_STATE");
  const std::set<std::string> actions = AtomList(window, "_NET_WM_ALLOWED_ACTIONS");
  // Until openbox has read that the window may not be moved, and has let go
  // of its maximized state, it may still change the frame.
  return Viewable(window) && WmState(window) == 1 && state.count("_NET_WM_STATE_HIDDEN") == 0 &&
         state.count("_NET_WM_STATE_SHADED") == 0 &&
         state.count("_NET_WM_STATE_MAXIMIZED_VERT") == 0 &&
         state.count("_NET_WM_STATE_MAXIMIZED_HORZ") == 0 &&
         actions.count("_NET_WM_ACTION_MOVE") == 0 && actions.count("_NET_WM_ACTION_RESIZE") == 0 &&
         Cardinals(window, "_NET_FRAME_EXTENTS").size() == 4 && Frame(window) == WorkArea() &&
         OnCurrentDesktop(window);
}

namespace {

void SendToRoot(Window window, const char* type, std::uint32_t first, const char* second) {
  Connection x;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = x.Atom(type);
  message.data.data32[0] = first;
  if (second != nullptr) {
    message.data.data32[1] = x.Atom(second);
    message.data.data32[3] = 2;  // from a pager: the user's own request
  }
  xcb_send_event(x.c, 0, x.Root(),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  std::free(xcb_get_input_focus_reply(x.c, xcb_get_input_focus(x.c), nullptr));  // sent
}

}  // namespace

void Minimize(Window window) { SendToRoot(window, "WM_CHANGE_STATE", 3, nullptr); }

void Shade(Window window) { SendToRoot(window, "_NET_WM_STATE", 1, "_NET_WM_STATE_SHADED"); }

namespace {
std::uint32_t CurrentDesktop() {
  const std::vector<std::uint32_t> current =
      Connection().Words(Connection().Root(), "_NET_CURRENT_DESKTOP");
  return current.empty() ? 0 : current[0];
}
}  // namespace

void SendToOtherDesktop(Window window) {
  Connection x;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = x.Atom("_NET_WM_DESKTOP");
  message.data.data32[0] = CurrentDesktop() + 1;
  message.data.data32[1] = 2;  // from a pager: the user's own request
  xcb_send_event(x.c, 0, x.Root(),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  std::free(xcb_get_input_focus_reply(x.c, xcb_get_input_focus(x.c), nullptr));  // sent
}

bool OnCurrentDesktop(Window window) {
  const std::vector<std::uint32_t> desktop = Cardinals(window, "_NET_WM_DESKTOP");
  return desktop.empty() || desktop[0] == 0xFFFFFFFF || desktop[0] == CurrentDesktop();
}

void MovePointer(QPoint at) {
  Run("xdotool mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()));
}

void Click(QPoint at) {
  Run("xdotool mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1");
}

QRect DragTitleBar(Window window, int dx, int dy) {
  const QRect frame = Frame(window);
  const std::vector<std::uint32_t> e = Cardinals(window, "_NET_FRAME_EXTENTS");
  const int x = frame.left() + frame.width() / 3;
  const int y = frame.top() + (e.size() == 4 ? static_cast<int>(e[2]) / 2 : 5);
  Run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
      " sleep 0.1 mousedown 1 sleep 0.1 mousemove " + std::to_string(x + dx / 2) + " " +
      std::to_string(y + dy / 2) + " sleep 0.1 mousemove " + std::to_string(x + dx) + " " +
      std::to_string(y + dy) + " sleep 0.3");
  // Read while the button is still down, before the program can answer.
  const QRect during = Frame(window);
  Run("xdotool mouseup 1 sleep 0.1");
  return during;
}

void PressReturn(Window window) {
  // --sync waits for the activation, which a window that has gone never gets.
  Run("timeout 60 xdotool windowactivate --sync " + std::to_string(window) + " key Return");
}

}  // namespace x11
