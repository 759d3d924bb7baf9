/*
 * Writes window manager hints and properties on X11 straight through xcb, on Qt's own connection,
 * for the program's top-level windows. Each exported function first fetches the connection and
 * native window through X11Of and does nothing when there is none, so everything here is skipped
 * off X11. Atom names and the root window are asked of the server once and kept for the process.
 * WatchFrames installs one native event filter that watches property changes on the program's
 * windows, brings back any that were minimized, shaded or sent away, and posts kFrameChanged to
 * them. HintsBeforeMap belongs before the window is mapped and LockAfterMap after; PlaceOf and
 * RequestPlace read and ask for positions in native pixels, with the frame margins between them.
 */
#include "ui/qt/QtDesktopHints.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::qt {
namespace {

// Motif window manager hints, the only standard way on X11 to take moving and
// resizing away from the title bar and the border.
enum : std::uint32_t {
  // Bit flags of the hint words: the first two mark which fields count, the rest are bits of the
  // functions and the decorations word.
  kHintsFunctions = 1,
  kHintsDecorations = 2,
  kFuncResize = 2,
  kFuncMove = 4,
  kFuncClose = 32,
  kDecorBorder = 2,
  kDecorTitle = 8,
  kDecorMenu = 16,
};

// A null connection means the program is not on X11; every exported function checks it before
// sending any request.
struct X11 {
  xcb_connection_t* connection = nullptr;
  xcb_window_t window = 0;
};

// winId() gives the widget a native window if it had none, so the id is always a real X window.
X11 X11Of(QWidget& window) {
  auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return {};
  return {x11->connection(), static_cast<xcb_window_t>(window.winId())};
}

// Atoms never change for a connection, and the program has one: each is
// asked of the server once, not at every move of a window.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  // std::less<> lets find take the const char* without building a string; a failed lookup is not
  // stored, so it is asked again next time.
  static std::map<std::string, xcb_atom_t, std::less<>> known;
  if (const auto found = known.find(name); found != known.end()) return found->second;
  const auto cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  // An error gives no reply; callers skip their request when they get XCB_ATOM_NONE.
  if (!reply) return XCB_ATOM_NONE;
  known.emplace(name, reply->atom);
  return reply->atom;
}

void SetMotifHints(const X11& x11, std::uint32_t functions, std::uint32_t decorations) {
  const xcb_atom_t motif = Atom(x11.connection, "_MOTIF_WM_HINTS");
  if (motif == XCB_ATOM_NONE) return;
  // Five words: flags, functions, decorations, then input mode and status left at zero. Both flags
  // are set, so the window manager takes both the functions and the decorations field.
  const std::uint32_t hints[5] = {kHintsFunctions | kHintsDecorations, functions, decorations, 0,
                                  0};
  xcb_change_property(x11.connection, XCB_PROP_MODE_REPLACE, x11.window, motif, motif, 32, 5,
                      hints);
}

// Qt writes its own states into _NET_WM_STATE at the map and keeps any other
// atom found there, so the task-bar state is added to the property beforehand.
void SetSkipTaskbar(const X11& x11, bool skip) {
  const xcb_atom_t state = Atom(x11.connection, "_NET_WM_STATE");
  const xcb_atom_t skipTaskbar = Atom(x11.connection, "_NET_WM_STATE_SKIP_TASKBAR");
  if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE) return;

  std::vector<xcb_atom_t> atoms;
  // The length is counted in 32-bit words, so up to 1024 atoms are read.
  const auto cookie =
      xcb_get_property(x11.connection, 0, x11.window, state, XCB_ATOM_ATOM, 0, 1024);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(x11.connection, cookie, nullptr), &std::free);
  // Anything other than a list of 32-bit atoms, or no property at all, counts as an empty list.
  if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
    const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    atoms.assign(data, data + reply->value_len);
  }
  // Erasing first keeps the atom from appearing twice when it is already there; with skip false it
  // simply stays removed.
  std::erase(atoms, skipTaskbar);
  if (skip) atoms.push_back(skipTaskbar);
  xcb_change_property(x11.connection, XCB_PROP_MODE_REPLACE, x11.window, state, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(atoms.size()), atoms.data());
}

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> Own(T* reply) {
  return Reply<T>(reply, &std::free);
}

// A property of 32-bit values, of any type; empty where there is none.
std::vector<std::uint32_t> Words(xcb_connection_t* connection, xcb_window_t window,
                                 const char* name) {
  const xcb_atom_t property = Atom(connection, name);
  std::vector<std::uint32_t> values;
  if (property == XCB_ATOM_NONE) return values;
  const auto reply = Own(xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
      nullptr));
  // Only the format is checked, not the type, so one helper serves atom lists, cardinals and size
  // hints alike.
  if (reply && reply->format == 32) {
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    values.assign(data, data + reply->value_len);
  }
  return values;
}

bool Has(const std::vector<std::uint32_t>& atoms, xcb_atom_t atom) {
  // XCB_ATOM_NONE never counts as present, so a failed atom lookup reads as "not set".
  return atom != XCB_ATOM_NONE && std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

// A request to the window manager about one of the program's windows.
void SendToRoot(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                const char* type, std::initializer_list<std::uint32_t> data) {
  // Value-initialized so the data words not given stay zero.
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = Atom(connection, type);
  std::copy(data.begin(), data.end(), message.data.data32);
  // The EWMH way to reach the window manager: the event goes to the root with the substructure
  // masks, not to the window itself.
  xcb_send_event(connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
}

// The program's windows all lie on one screen of its one connection: the root
// is asked of the server once.
xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
  // Kept from the first window asked; when the query fails it stays NONE and is asked again on the
  // next call.
  static xcb_window_t root = XCB_WINDOW_NONE;
  if (root != XCB_WINDOW_NONE) return root;
  const auto tree =
      Own(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
  if (tree) root = tree->root;
  return root;
}

// The window's frame as the window manager's own window around it, for a
// window manager that does not say it in _NET_FRAME_EXTENTS.
std::optional<QMargins> FrameAround(xcb_connection_t* connection, xcb_window_t window,
                                    const QRect& client) {
  xcb_window_t top = window;
  // Climbs parents until the child of the root, which is the window manager's frame once the
  // window is reparented; at most 16 steps.
  for (int depth = 0; depth < 16; ++depth) {
    const auto tree =
        Own(xcb_query_tree_reply(connection, xcb_query_tree(connection, top), nullptr));
    if (!tree) return std::nullopt;
    if (tree->parent == tree->root) break;
    top = tree->parent;
  }
  // The window is itself a child of the root: not reparented, so no frame.
  if (top == window) return QMargins();
  const auto geometry =
      Own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, top), nullptr));
  if (!geometry) return std::nullopt;
  const int border = geometry->border_width;
  // The frame's x and y are relative to its parent, the root, and its border is counted on both
  // sides.
  const QRect frame(geometry->x, geometry->y, geometry->width + 2 * border,
                    geometry->height + 2 * border);
  // Example: client at (105,130) sized 200x100 in a frame at (100,100) sized 210x135 gives left 5,
  // top 30, right 309-304 = 5, bottom 234-229 = 5.
  return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                  frame.right() - client.right(), frame.bottom() - client.bottom());
}

class FrameWatcher final : public QAbstractNativeEventFilter {
 public:
  explicit FrameWatcher(xcb_connection_t* connection)
      : frameExtents_(Atom(connection, "_NET_FRAME_EXTENTS")),
        netState_(Atom(connection, "_NET_WM_STATE")),
        state_(Atom(connection, "WM_STATE")),
        desktop_(Atom(connection, "_NET_WM_DESKTOP")),
        allowedActions_(Atom(connection, "_NET_WM_ALLOWED_ACTIONS")) {}

  // Always returns false, so Qt still handles every event it sees here.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks events sent by another client; masking it lets those count as well.
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
    const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
    const xcb_atom_t atom = property->atom;
    // These three can mean the window was minimized, shaded or moved to another desktop.
    const bool state = atom == netState_ || atom == state_ || atom == desktop_;
    if (!state && atom != frameExtents_ && atom != allowedActions_ &&
        atom != XCB_ATOM_WM_NORMAL_HINTS) {
      return false;
    }
    // Native windows that are not the program's own are ignored.
    QWidget* window = QWidget::find(property->window);
    if (window == nullptr) return false;
    // Every window of the program, a message box too, comes back at once.
    if (state && window->isWindow() && window->isVisible()) KeepInSight(*window);
    // Posted rather than sent, so the window handles it from the event loop after this filter
    // returns, for any of the watched properties.
    QCoreApplication::postEvent(window, new QEvent(kFrameChanged));
    return false;
  }

 private:
  xcb_atom_t frameExtents_;
  xcb_atom_t netState_;
  xcb_atom_t state_;
  xcb_atom_t desktop_;
  xcb_atom_t allowedActions_;
};

}  // namespace

void WatchFrames() {
  auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return;
  // One watcher for the life of the process; the static flag's initializer runs once, so later
  // calls never install it twice.
  static FrameWatcher watcher(x11->connection());
  static const bool installed = (qGuiApp->installNativeEventFilter(&watcher), true);
  (void)installed;
}

// Off X11 this gives nullopt, but when a query fails it gives a place with framed false and empty
// rectangles.
std::optional<NativePlace> PlaceOf(QWidget& window) {
  const X11 x11 = X11Of(window);
  if (x11.connection == nullptr) return std::nullopt;
  xcb_connection_t* const c = x11.connection;
  NativePlace place;
  const xcb_window_t root = RootOf(c, x11.window);
  const auto geometry = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, x11.window), nullptr));
  const auto rootGeometry = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, root), nullptr));
  const auto at = Own(xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, x11.window, root, 0, 0), nullptr));
  if (root == XCB_WINDOW_NONE || !geometry || !rootGeometry || !at) return place;
  // The translation gives the client's origin in root coordinates; the geometry gives only its
  // size.
  place.client = QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);

  // Left, right, top, bottom.
  const std::vector<std::uint32_t> extents = Words(c, x11.window, "_NET_FRAME_EXTENTS");
  // The property lists left, right, top, bottom, while QMargins takes left, top, right, bottom:
  // hence the index order 0, 2, 1, 3.
  if (extents.size() == 4) {
    place.frame = QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                           static_cast<int>(extents[1]), static_cast<int>(extents[3]));
    place.framed = true;
  } else if (const std::optional<QMargins> around = FrameAround(c, x11.window, place.client)) {
    place.frame = *around;
    // Not yet reparented: framed only where no window manager runs.
    place.framed = !place.frame.isNull() || Words(c, root, "_NET_SUPPORTING_WM_CHECK").empty();
  }

  // The screen in its own pixels: Qt keeps a screen's corner unscaled and
  // rounds its size, which the root window bounds again.
  QRect screen(0, 0, rootGeometry->width, rootGeometry->height);
  if (const QScreen* qscreen = window.screen()) {
    const QRect logical = qscreen->geometry();
    const double ratio = qscreen->devicePixelRatio();
    // Example: a logical 1280x720 screen at ratio 1.5 becomes 1920x1080 from its unscaled corner,
    // then is cut to the root's bounds.
    screen &=
        QRect(logical.topLeft(), QSize(static_cast<int>(std::lround(logical.width() * ratio)),
                                       static_cast<int>(std::lround(logical.height() * ratio))));
  }
  place.workArea = screen;
  const std::vector<std::uint32_t> areas = Words(c, root, "_NET_WORKAREA");
  const std::vector<std::uint32_t> desktop = Words(c, root, "_NET_CURRENT_DESKTOP");
  // _NET_WORKAREA holds four words per desktop; a current desktop beyond the list falls back to
  // the first one.
  std::size_t first = desktop.empty() ? 0 : 4 * static_cast<std::size_t>(desktop[0]);
  if (first + 4 > areas.size()) first = 0;
  if (areas.size() >= first + 4) {
    const QRect area(static_cast<int>(areas[first]), static_cast<int>(areas[first + 1]),
                     static_cast<int>(areas[first + 2]), static_cast<int>(areas[first + 3]));
    // A work area that misses the screen leaves the whole screen as the work area.
    if (const QRect onScreen = area & screen; !onScreen.isEmpty()) place.workArea = onScreen;
  }
  return place;
}

void RequestPlace(QWidget& window, const QRect& client, const QMargins& frame) {
  const X11 x11 = X11Of(window);
  if (x11.connection == nullptr) return;
  // Qt places its windows with static gravity, where the position is the
  // window's own; under any other the window manager puts its frame there.
  constexpr std::uint32_t kWinGravityHint = 1u << 9;
  constexpr std::uint32_t kStaticGravity = 10;
  const std::vector<std::uint32_t> hints = Words(x11.connection, x11.window, "WM_NORMAL_HINTS");
  // Word 0 holds the flags, bit 9 marks a window gravity, and word 17 holds that gravity.
  const bool isStatic =
      hints.size() >= 18 && (hints[0] & kWinGravityHint) != 0 && hints[17] == kStaticGravity;
  // Example: client at (100,130) with frame margins left 5 and top 30 under another gravity asks
  // for (95,100).
  const QPoint at =
      isStatic ? client.topLeft() : client.topLeft() - QPoint(frame.left(), frame.top());
  const std::uint32_t values[4] = {
      static_cast<std::uint32_t>(at.x()), static_cast<std::uint32_t>(at.y()),
      static_cast<std::uint32_t>(client.width()), static_cast<std::uint32_t>(client.height())};
  // Width and height are always the client's; the frame is never added to them.
  xcb_configure_window(x11.connection, x11.window,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                           XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  // Flushed so the request goes out now rather than with Qt's next flush.
  xcb_flush(x11.connection);
}

void KeepInSight(QWidget& window) {
  const X11 x11 = X11Of(window);
  if (x11.connection == nullptr) return;
  xcb_connection_t* const c = x11.connection;
  // WM_STATE value 3 is iconic; in the client messages 0 removes a state and 1 says the request
  // comes from an application; 0xFFFFFFFF as a desktop means all desktops.
  constexpr std::uint32_t kIconicState = 3;
  constexpr std::uint32_t kRemove = 0;
  constexpr std::uint32_t kFromApplication = 1;
  constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;
  const std::vector<std::uint32_t> states = Words(c, x11.window, "_NET_WM_STATE");
  const std::vector<std::uint32_t> wmState = Words(c, x11.window, "WM_STATE");
  const xcb_atom_t shadedAtom = Atom(c, "_NET_WM_STATE_SHADED");
  const bool shaded = Has(states, shadedAtom);
  // Some window managers call a shaded window iconic too.
  const bool minimized = Has(states, Atom(c, "_NET_WM_STATE_HIDDEN")) ||
                         (!shaded && !wmState.empty() && wmState[0] == kIconicState);
  const xcb_window_t root = RootOf(c, x11.window);
  if (root == XCB_WINDOW_NONE) return;
  // Sent to another desktop, it is as lost as a minimized one.
  const std::vector<std::uint32_t> desktop = Words(c, x11.window, "_NET_WM_DESKTOP");
  const std::vector<std::uint32_t> current = Words(c, root, "_NET_CURRENT_DESKTOP");
  const bool elsewhere = !desktop.empty() && !current.empty() && desktop[0] != kAllDesktops &&
                         desktop[0] != current[0];
  // Nothing to undo: no message and no flush.
  if (!shaded && !minimized && !elsewhere) return;

  if (shaded) {
    // Data words: action, first state, no second state, source.
    SendToRoot(c, root, x11.window, "_NET_WM_STATE", {kRemove, shadedAtom, 0, kFromApplication});
  }
  if (elsewhere) {
    SendToRoot(c, root, x11.window, "_NET_WM_DESKTOP", {current[0], kFromApplication});
  }
  if (minimized || elsewhere) {
    // A client maps an iconic window to have it back, and asks for it to be
    // active; while a modal window is open, that one stays in front.
    if (minimized) xcb_map_window(c, x11.window);
    QWidget* front = QApplication::activeModalWidget();
    // The activation request names the modal window when one other than this window is open, so
    // that one stays in front.
    const auto active = front != nullptr && front != &window ? X11Of(*front).window : x11.window;
    SendToRoot(c, root, active, "_NET_ACTIVE_WINDOW", {kFromApplication, XCB_CURRENT_TIME, 0});
  }
  xcb_flush(c);
}

void LeaveMaximizedWhereNotAllowed(QWidget& window) {
  const X11 x11 = X11Of(window);
  if (x11.connection == nullptr) return;
  xcb_connection_t* const c = x11.connection;
  const std::vector<std::uint32_t> states = Words(c, x11.window, "_NET_WM_STATE");
  const xcb_atom_t vertical = Atom(c, "_NET_WM_STATE_MAXIMIZED_VERT");
  const xcb_atom_t horizontal = Atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
  if (!Has(states, vertical) && !Has(states, horizontal)) return;
  const std::vector<std::uint32_t> actions = Words(c, x11.window, "_NET_WM_ALLOWED_ACTIONS");
  // An empty list means the window manager publishes no allowed actions, and the state is left
  // alone; if either maximize action is still allowed, the state stands.
  if (actions.empty() || Has(actions, Atom(c, "_NET_WM_ACTION_MAXIMIZE_VERT")) ||
      Has(actions, Atom(c, "_NET_WM_ACTION_MAXIMIZE_HORZ"))) {
    return;
  }
  const xcb_window_t root = RootOf(c, x11.window);
  if (root == XCB_WINDOW_NONE) return;
  constexpr std::uint32_t kRemove = 0, kFromApplication = 1;
  // One message removes both maximized states together.
  SendToRoot(c, root, x11.window, "_NET_WM_STATE",
             {kRemove, vertical, horizontal, kFromApplication});
  xcb_flush(c);
}

void KeepWholePixelSizes(QWidget& window) {
  const X11 x11 = X11Of(window);
  if (x11.connection == nullptr) return;
  constexpr std::uint32_t kResizeIncrementHint = 1u << 6;
  // Word indices of WM_NORMAL_HINTS: flags at 0, width step at 9, height step at 10, eighteen
  // words in all.
  constexpr std::size_t kFlags = 0, kWidthIncrement = 9, kHeightIncrement = 10, kCount = 18;
  std::vector<std::uint32_t> hints = Words(x11.connection, x11.window, "WM_NORMAL_HINTS");
  if (hints.size() < kCount || (hints[kFlags] & kResizeIncrementHint) == 0) return;
  // Steps of 0 or 1 already allow every pixel size, so the property is written only when there is
  // a step to drop.
  if (hints[kWidthIncrement] <= 1 && hints[kHeightIncrement] <= 1) return;
  hints[kFlags] &= ~kResizeIncrementHint;
  hints[kWidthIncrement] = hints[kHeightIncrement] = 0;
  xcb_change_property(x11.connection, XCB_PROP_MODE_REPLACE, x11.window, XCB_ATOM_WM_NORMAL_HINTS,
                      XCB_ATOM_WM_SIZE_HINTS, 32, static_cast<std::uint32_t>(hints.size()),
                      hints.data());
  xcb_flush(x11.connection);
}

void HintsBeforeMap(QWidget& window, bool inTaskbar) {
  const X11 x11 = X11Of(window);
  if (x11.connection == nullptr) return;
  // Moving and resizing stay allowed until the map: a window manager will
  // not maximize a window it may not move or resize.
  SetMotifHints(x11, kFuncResize | kFuncMove | kFuncClose, kDecorBorder | kDecorTitle | kDecorMenu);
  // Set before the map so Qt keeps the atom when it writes its own states into the property.
  SetSkipTaskbar(x11, !inTaskbar);
  xcb_flush(x11.connection);
}

void LockAfterMap(QWidget& window) {
  const X11 x11 = X11Of(window);
  if (x11.connection == nullptr) return;
  // Only closing is left among the functions, while the decorations stay, so the title bar is
  // still drawn.
  SetMotifHints(x11, kFuncClose, kDecorBorder | kDecorTitle | kDecorMenu);
  xcb_flush(x11.connection);
}

}  // namespace ui::qt
