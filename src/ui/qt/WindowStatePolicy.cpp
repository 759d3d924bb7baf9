#include "ui/qt/WindowStatePolicy.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "ui/qt/WindowHints.h"
#include "ui/qt/WindowPlacement.h"
#include "ui/qt/X11Helpers.h"

namespace ui::qt {
namespace {

// Tries per change before the window manager is left to have its way.
constexpr int kTries = 4;
// The events of one change of the window manager come together.
constexpr int kSettleMs = 30;
// While a mouse button is held, how often to look for its release.
constexpr int kButtonHeldMs = 100;

constexpr std::uint32_t kIconicState = 3;
constexpr std::uint16_t kAnyButton = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 |
                                     XCB_KEY_BUT_MASK_BUTTON_3 | XCB_KEY_BUT_MASK_BUTTON_4 |
                                     XCB_KEY_BUT_MASK_BUTTON_5;

// Every request made so far, for tests.
unsigned long requestsMade = 0;

std::optional<std::uint32_t> FirstWord(xcb_connection_t* c, xcb_window_t window, const char* name) {
  const std::vector<std::uint32_t> words = x11::Words(c, window, name);
  if (words.empty()) return std::nullopt;
  return words[0];
}

bool ButtonHeld(const x11::Link& link) {
  const xcb_window_t root = x11::Root(link.connection, link.window);
  const auto pointer = x11::Own(
      xcb_query_pointer_reply(link.connection, xcb_query_pointer(link.connection, root), nullptr));
  return pointer && (pointer->mask & kAnyButton) != 0;
}

// The keyboard is the program's, or nobody's: another program's window that
// has it keeps it.
bool FocusIsOurs(const x11::Link& link) {
  const auto focus = x11::Own(
      xcb_get_input_focus_reply(link.connection, xcb_get_input_focus(link.connection), nullptr));
  if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT) {
    return true;
  }
  const xcb_window_t root = x11::Root(link.connection, link.window);
  if (focus->focus == root) return true;
  const std::vector<std::uint32_t> manager =
      x11::Words(link.connection, root, "_NET_SUPPORTING_WM_CHECK");
  if (!manager.empty() && focus->focus == manager[0]) return true;
  return QWidget::find(focus->focus) != nullptr;
}

// What the window manager says of one window of the program.
struct Seen {
  bool minimized = false;
  bool shaded = false;
  std::optional<std::uint32_t> desktop;  // none where there are no desktops
  std::uint32_t desktops = 0;
};

Seen SeenOf(const x11::Link& link) {
  xcb_connection_t* const c = link.connection;
  const xcb_window_t root = x11::Root(c, link.window);
  const std::vector<std::uint32_t> states = x11::Words(c, link.window, "_NET_WM_STATE");
  Seen seen;
  seen.shaded = x11::Has(states, x11::Atom(c, "_NET_WM_STATE_SHADED"));
  seen.desktop = FirstWord(c, link.window, "_NET_WM_DESKTOP");
  seen.desktops = FirstWord(c, root, "_NET_NUMBER_OF_DESKTOPS").value_or(0);
  if (x11::Supported(c, root, "_NET_WM_STATE_HIDDEN")) {
    seen.minimized = x11::Has(states, x11::Atom(c, "_NET_WM_STATE_HIDDEN"));
  } else {
    // Iconic says as much on a window manager without the state, but for a
    // window rolled up or on a desktop out of view.
    const std::optional<std::uint32_t> current = FirstWord(c, root, "_NET_CURRENT_DESKTOP");
    const bool inView = !seen.desktop || !current || *seen.desktop == x11::kAllDesktops ||
                        *seen.desktop == *current;
    seen.minimized =
        FirstWord(c, link.window, "WM_STATE") == kIconicState && !seen.shaded && inView;
  }
  return seen;
}

// One window of the program and what it remembers of it; a child of the
// window, gone with it.
class KeptWindow final : public QObject {
 public:
  explicit KeptWindow(QWidget& window) : QObject(&window), window_(window) {
    settle_.setSingleShot(true);
    QObject::connect(&settle_, &QTimer::timeout, this, [this] { Settle(); });
  }

  static KeptWindow& Of(QWidget& window) {
    if (KeptWindow* kept = Find(window)) return *kept;
    return *new KeptWindow(window);
  }
  // Not a findChild: without a meta-object of its own any child would match.
  static KeptWindow* Find(const QWidget& window) {
    for (QObject* child : window.children()) {
      if (auto* kept = dynamic_cast<KeptWindow*>(child)) return kept;
    }
    return nullptr;
  }

  void FillWorkArea() { fill_ = true; }
  bool Fills() const { return fill_; }
  void Changed() { settle_.start(kSettleMs); }
  bool Pending() const { return settle_.isActive(); }

 private:
  void Settle() {
    if (!window_.isVisible()) return;
    const x11::Link link = x11::LinkOf(window_);
    if (!link) return;
    // A drag of the window manager's own: the place it leaves is the one to
    // answer.
    if (ButtonHeld(link)) {
      settle_.start(kButtonHeldMs);
      return;
    }
    if (fill_) KeepWholePixelSizes(window_);
    // What the window manager did after a request is its answer; what it
    // does while the program asks nothing is a new change.
    if (!asked_) tries_ = 0;
    asked_ = false;
    const bool whole = !BringBack(link) && (!fill_ || Fit());
    if (whole) tries_ = 0;
  }

  bool Ask() {
    if (tries_ >= kTries) return false;  // it keeps refusing: leave it so
    ++tries_;
    ++requestsMade;
    asked_ = true;
    return true;
  }

  // Minimized, rolled up or moved alone to another desktop: back whole, on
  // the desktop it was on, without taking the keyboard from another program.
  // False where the window is none of these.
  bool BringBack(const x11::Link& link) {
    const Seen seen = SeenOf(link);
    if (seen.desktop && *seen.desktop != x11::kAllDesktops && (!home_ || *home_ >= seen.desktops)) {
      home_ = seen.desktop;
    }
    const bool away = seen.desktop && *seen.desktop != x11::kAllDesktops && *seen.desktop != *home_;
    if (!seen.minimized && !seen.shaded && !away) return false;
    if (!Ask()) return true;
    xcb_connection_t* const c = link.connection;
    if (seen.shaded) {
      x11::AskWindowManager(
          link, "_NET_WM_STATE",
          {x11::kRemove, x11::Atom(c, "_NET_WM_STATE_SHADED"), 0, x11::kFromApplication});
    }
    if (away) x11::AskWindowManager(link, "_NET_WM_DESKTOP", {*home_, x11::kFromApplication});
    if (seen.minimized) {
      // A client maps an iconic window to have it back, which some window
      // managers take for a wish to have the keyboard too; the state goes
      // first where the window manager lets a client change it, so that the
      // map then finds the window already back.
      x11::AskWindowManager(
          link, "_NET_WM_STATE",
          {x11::kRemove, x11::Atom(c, "_NET_WM_STATE_HIDDEN"), 0, x11::kFromApplication});
      xcb_map_window(c, link.window);
    }
    if ((seen.minimized || away) && FocusIsOurs(link)) {
      // While a modal window is open, that one is the one in front.
      QWidget* front = QApplication::activeModalWidget();
      const x11::Link active = front != nullptr ? x11::LinkOf(*front) : link;
      x11::AskWindowManager(active, "_NET_ACTIVE_WINDOW",
                            {x11::kFromApplication, XCB_CURRENT_TIME, 0});
    }
    xcb_flush(c);
    return true;
  }

  // The frame on the work area: where the window manager keeps the window
  // maximized elsewhere, or may no longer maximize it yet holds it so, the
  // window leaves that state first, and is then placed. False where it is
  // not there yet.
  bool Fit() {
    const std::optional<NativePlace> place = PlaceOf(window_);
    // Not framed yet: the frame, when it comes, brings another event.
    if (!place || !place->framed) return true;
    const QRect frame = place->Frame();
    const bool onWorkArea =
        frame == place->workArea || (place->maximized && place->workArea.contains(frame));
    if (place->maximized && (!onWorkArea || MaximizeNotAllowed())) {
      if (Ask()) LeaveMaximized(window_);
      return false;
    }
    if (onWorkArea) return true;
    const QRect target = place->workArea.marginsRemoved(place->frame);
    if (place->client == target) return true;  // a frame that says otherwise: nothing to ask
    if (Ask()) RequestPlace(window_, target, place->frame);
    return false;
  }

  bool MaximizeNotAllowed() {
    const x11::Link link = x11::LinkOf(window_);
    xcb_connection_t* const c = link.connection;
    const std::vector<std::uint32_t> actions =
        x11::Words(c, link.window, "_NET_WM_ALLOWED_ACTIONS");
    return !actions.empty() && !x11::Has(actions, x11::Atom(c, "_NET_WM_ACTION_MAXIMIZE_VERT")) &&
           !x11::Has(actions, x11::Atom(c, "_NET_WM_ACTION_MAXIMIZE_HORZ"));
  }

  QWidget& window_;
  bool fill_ = false;
  std::optional<std::uint32_t> home_;  // the desktop the window belongs on
  int tries_ = 0;
  bool asked_ = false;
  QTimer settle_;
};

// The program's own top-level windows: not its menus, lists or tips, which no
// window manager manages.
QWidget* ProgramWindow(xcb_window_t id) {
  QWidget* widget = QWidget::find(id);
  if (widget == nullptr || !widget->isWindow()) return nullptr;
  const Qt::WindowType type = widget->windowType();
  return type == Qt::Window || type == Qt::Dialog ? widget : nullptr;
}

class WindowWatcher final : public QAbstractNativeEventFilter {
 public:
  explicit WindowWatcher(xcb_connection_t* c)
      : watched_{x11::Atom(c, "_NET_WM_STATE"),           x11::Atom(c, "WM_STATE"),
                 x11::Atom(c, "_NET_WM_DESKTOP"),         x11::Atom(c, "_NET_FRAME_EXTENTS"),
                 x11::Atom(c, "_NET_WM_ALLOWED_ACTIONS"), XCB_ATOM_WM_NORMAL_HINTS},
        workArea_(x11::Atom(c, "_NET_WORKAREA")) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7F) {
      case XCB_PROPERTY_NOTIFY: {
        const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
        if (property->atom == workArea_) {
          for (QWidget* window : QApplication::topLevelWidgets()) {
            KeptWindow* kept = KeptWindow::Find(*window);
            if (kept != nullptr && kept->Fills()) kept->Changed();
          }
        } else if (x11::Has(watched_, property->atom)) {
          ChangedOn(property->window);
        }
        break;
      }
      case XCB_CONFIGURE_NOTIFY:
        ChangedOn(static_cast<const xcb_configure_notify_event_t*>(message)->window);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static void ChangedOn(xcb_window_t id) {
    if (QWidget* window = ProgramWindow(id); window != nullptr && window->isVisible()) {
      KeptWindow::Of(*window).Changed();
    }
  }

  std::vector<std::uint32_t> watched_;
  xcb_atom_t workArea_;
};

}  // namespace

void WatchWindows() {
  xcb_connection_t* const c = x11::Connection();
  if (c == nullptr) return;
  static WindowWatcher watcher(c);
  static const bool installed = (qGuiApp->installNativeEventFilter(&watcher), true);
  (void)installed;
}

void KeepWhole(QWidget& window, bool fillWorkArea) {
  if (!x11::LinkOf(window)) return;
  KeptWindow& kept = KeptWindow::Of(window);
  if (fillWorkArea) kept.FillWorkArea();
  kept.Changed();
}

unsigned long RequestsMade() { return requestsMade; }

bool AnswersPending() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    const KeptWindow* kept = KeptWindow::Find(*window);
    if (kept != nullptr && kept->Pending()) return true;
  }
  return false;
}

}  // namespace ui::qt
