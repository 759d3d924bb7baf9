#include "ui/qt/WindowStatePolicy.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ui/qt/WindowHints.h"
#include "ui/qt/WindowKeyboard.h"
#include "ui/qt/WindowPlacement.h"
#include "ui/qt/X11Helpers.h"

namespace ui::qt {
namespace {

// Requests for one change: the first, and a few more where the window
// manager answers and the window is still so.
constexpr int kTries = 4;
// Whatever the window manager makes of them, no window gets more place
// requests than this in a while.
constexpr int kPlacesInAWhile = 10 * kTries;
constexpr std::chrono::seconds kAWhile{10};
// The events of one change of the window manager come together.
constexpr int kSettleMs = 30;
// While a mouse button is held, how often to look for its release.
constexpr int kButtonHeldMs = 100;

constexpr std::uint32_t kIconicState = 3;
constexpr std::uint16_t kAnyButton = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 |
                                     XCB_KEY_BUT_MASK_BUTTON_3 | XCB_KEY_BUT_MASK_BUTTON_4 |
                                     XCB_KEY_BUT_MASK_BUTTON_5;

// What came from the X server about a window: what a request may be
// answered by.
enum Events : unsigned {
  kConfigure = 1u << 0,  // a move or resize, or the window manager's notice of one
  kState = 1u << 1,      // WM_STATE, _NET_WM_STATE
  kDesktop = 1u << 2,    // _NET_WM_DESKTOP
  kFrame = 1u << 3,      // _NET_FRAME_EXTENTS
  kWorkArea = 1u << 4,   // the root's _NET_WORKAREA
  kOther = 1u << 5,      // allowed actions, size hints, a show
  kMapped = 1u << 6,     // shown again by the window manager
};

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

// The troubles a window of the program can be in. Each has requests of its
// own: a minimize is never left unanswered because the window manager
// refused a move before.
enum Trouble { kMinimized, kShaded, kAway, kTroubles };

// What the window manager says of one window of the program.
struct Seen {
  std::array<bool, kTroubles> troubled{};
  std::optional<std::uint32_t> desktop;  // none where there are no desktops
  std::uint32_t desktops = 0;
  // Minimized as WM_STATE tells it, where the window manager has no hidden
  // state: on a desktop switch some set it on every window out of view, so
  // it is believed only once the change has settled.
  bool iconicOnly = false;
};

// Where a window lies, as far as its place goes: the same look after a
// request means the window manager did not do it.
struct Look {
  QRect client;
  QMargins frame;
  QRect workArea;
  bool maximized = false;
  bool operator==(const Look&) const = default;
};

// What the program has asked about one trouble since it began.
struct Episode {
  bool on = false;
  int asked = 0;
};

// What the program has asked about a window's place. A look it has asked
// about before gets no request but as the window manager's answer, and a few
// at most: an echo of an old answer, however late, changes nothing. A new
// look that the window manager shows on its own, not as an answer, is a new
// change and starts anew.
struct PlaceAsked {
  std::vector<std::pair<Look, int>> looks;  // requests per look
  std::optional<Look> last;                 // at the latest settle
  bool answerDue = false;                   // a request at the latest settle
  std::deque<std::chrono::steady_clock::time_point> latest;
};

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

  void FillWorkArea(bool mapped) {
    fill_ = true;
    // Its hints are those from before the map again.
    if (mapped) locked_ = false;
  }
  bool Fills() const { return fill_; }
  void Changed(unsigned events) {
    events_ |= events;
    // Shown again: whatever it was, minimized, rolled up or away, it came
    // back, though it may be so again by the time the program looks. Maps
    // come only with a change, never twice for one.
    if ((events & kMapped) != 0) EndTroubles();
    // A window that the window manager gives back, and takes again, before
    // the change settles has been given back: the second time is a new
    // change.
    if ((events & (kState | kDesktop)) != 0 && window_.isVisible()) {
      if (const x11::Link link = x11::LinkOf(window_)) Follow(SeenOf(link), false);
    }
    settle_.start(kSettleMs);
  }
  bool Pending() const { return settle_.isActive(); }

 private:
  Seen SeenOf(const x11::Link& link) {
    xcb_connection_t* const c = link.connection;
    const xcb_window_t root = x11::Root(c, link.window);
    const std::vector<std::uint32_t> states = x11::Words(c, link.window, "_NET_WM_STATE");
    Seen seen;
    seen.troubled[kShaded] = x11::Has(states, x11::Atom(c, "_NET_WM_STATE_SHADED"));
    seen.desktop = FirstWord(c, link.window, "_NET_WM_DESKTOP");
    seen.desktops = FirstWord(c, root, "_NET_NUMBER_OF_DESKTOPS").value_or(0);
    if (x11::Supported(c, root, "_NET_WM_STATE_HIDDEN")) {
      seen.troubled[kMinimized] = x11::Has(states, x11::Atom(c, "_NET_WM_STATE_HIDDEN"));
    } else {
      // Iconic says as much on a window manager without the state, but for a
      // window rolled up or on a desktop out of view.
      const std::optional<std::uint32_t> current = FirstWord(c, root, "_NET_CURRENT_DESKTOP");
      const bool inView = !seen.desktop || !current || *seen.desktop == x11::kAllDesktops ||
                          *seen.desktop == *current;
      seen.troubled[kMinimized] = FirstWord(c, link.window, "WM_STATE") == kIconicState &&
                                  !seen.troubled[kShaded] && inView;
      seen.iconicOnly = true;
    }
    if (seen.desktop && *seen.desktop != x11::kAllDesktops &&
        (!home_ || *home_ >= seen.desktops)) {
      home_ = seen.desktop;
    }
    seen.troubled[kAway] =
        seen.desktop && *seen.desktop != x11::kAllDesktops && *seen.desktop != *home_;
    return seen;
  }

  // Troubles that begin or end. Where one begins, the keyboard is remembered
  // as it was before; where one ends, the window is back, and the keyboard
  // goes where it belongs once it is whole.
  void Follow(const Seen& seen, bool settled) {
    for (int trouble = kMinimized; trouble < kTroubles; ++trouble) {
      Episode& episode = episodes_[trouble];
      const bool troubled = seen.troubled[trouble] && (settled || !seen.iconicOnly ||
                                                       trouble != kMinimized);
      if (troubled && !episode.on) {
        episode.on = true;
        if (!keyboard_) keyboard_ = KeyboardBefore();
      } else if (!seen.troubled[trouble] && episode.on) {
        episode = {};
        returned_ = true;
      }
    }
  }

  void EndTroubles() {
    for (int trouble = kMinimized; trouble < kTroubles; ++trouble) {
      if (!episodes_[trouble].on) continue;
      episodes_[trouble] = {};
      returned_ = true;
    }
  }

  void Settle() {
    if (!window_.isVisible()) {
      Forget();
      return;
    }
    const x11::Link link = x11::LinkOf(window_);
    if (!link) return;
    // A drag of the window manager's own: the place it leaves is the one to
    // answer.
    if (ButtonHeld(link)) {
      settle_.start(kButtonHeldMs);
      return;
    }
    const unsigned events = std::exchange(events_, 0);
    if (fill_) KeepWholePixelSizes(window_);
    const Seen seen = SeenOf(link);
    Follow(seen, true);
    bool troubled = false;
    for (int trouble = kMinimized; trouble < kTroubles; ++trouble) {
      if (!episodes_[trouble].on) continue;
      troubled = true;
      BringBack(static_cast<Trouble>(trouble), link, events);
    }
    if (troubled) return;
    if (returned_) {
      returned_ = false;
      KeyboardWhereItBelongs(link);
      keyboard_.reset();
    }
    if (fill_) Fit(events);
  }

  void Forget() {
    episodes_ = {};
    place_ = {};
    keyboard_.reset();
    returned_ = false;
  }

  // Whether the program may ask once more about a trouble; counted if so.
  static bool MayAsk(Episode& episode) {
    if (episode.asked >= kTries) return false;
    ++episode.asked;
    ++requestsMade;
    return true;
  }

  // Minimized, rolled up or moved alone to another desktop: asked back whole,
  // on the desktop it was on. The first time at once; again only where the
  // window manager has answered and the window is still so.
  void BringBack(Trouble trouble, const x11::Link& link, unsigned events) {
    Episode& episode = episodes_[trouble];
    const unsigned answers = trouble == kAway ? kDesktop : kState;
    if (episode.asked > 0 && (events & answers) == 0) return;
    if (!MayAsk(episode)) return;
    xcb_connection_t* const c = link.connection;
    switch (trouble) {
      case kShaded:
        x11::AskWindowManager(
            link, "_NET_WM_STATE",
            {x11::kRemove, x11::Atom(c, "_NET_WM_STATE_SHADED"), 0, x11::kFromApplication});
        break;
      case kAway:
        x11::AskWindowManager(link, "_NET_WM_DESKTOP", {*home_, x11::kFromApplication});
        break;
      case kMinimized:
        // A client maps an iconic window to have it back, which some window
        // managers take for a wish to have the keyboard too; the state goes
        // first where the window manager lets a client change it, so that the
        // map then finds the window already back.
        x11::AskWindowManager(
            link, "_NET_WM_STATE",
            {x11::kRemove, x11::Atom(c, "_NET_WM_STATE_HIDDEN"), 0, x11::kFromApplication});
        xcb_map_window(c, link.window);
        break;
      default:
        break;
    }
    xcb_flush(c);
  }

  // Back whole: the keyboard goes back to the program's window in front where
  // the program had it, or nobody has it now. Where another program's window
  // had it, that one keeps it, or has it back where the window manager gave
  // it to the program, and the program's windows do not cover it. The window
  // in front comes above the program's others all the same.
  void KeyboardWhereItBelongs(const x11::Link& link) {
    if (!keyboard_) return;
    QWidget* front = QApplication::activeModalWidget();
    if (front == nullptr || !front->isVisible()) front = &window_;
    const KeyboardHolder now = KeyboardNow();
    const KeyboardHolder& before = *keyboard_;
    if (before.kind == KeyboardHolder::Kind::Program || now.kind == KeyboardHolder::Kind::Nobody) {
      if (now.kind == KeyboardHolder::Kind::Program &&
          now.client == static_cast<xcb_window_t>(front->winId())) {
        return;
      }
      ++requestsMade;
      const x11::Link active = x11::LinkOf(*front);
      x11::AskWindowManager(active, "_NET_ACTIVE_WINDOW",
                            {x11::kFromApplication, x11::LastTime(),
                             now.kind == KeyboardHolder::Kind::Program ? now.client : 0});
      xcb_flush(link.connection);
      return;
    }
    if (now.kind == KeyboardHolder::Kind::Program) {
      if (before.kind == KeyboardHolder::Kind::Other && ShownClient(before.client)) {
        GiveKeyboardTo(link, before.client);
      }
    } else if (!ProgramWindowsOver(now.client).empty()) {
      // Another program's window has it: where the program's windows came
      // back over it, it is brought to the front as a pager brings a window.
      GiveKeyboardTo(link, now.client);
    }
    // A window manager that stacks a window back from minimized where it was
    // may have brought its owner above it meanwhile: the owner goes below.
    // Raising the window in front instead would draw the keyboard there; and
    // some window managers pass the keyboard on from a window that goes
    // below while it has it, so this comes once the keyboard is given.
    for (QWidget* over : ProgramWindowsOver(static_cast<xcb_window_t>(front->winId()))) {
      ++requestsMade;
      RequestLowered(*over);
    }
  }

  static void GiveKeyboardTo(const x11::Link& link, xcb_window_t client) {
    ++requestsMade;
    x11::AskWindowManager({link.connection, client}, "_NET_ACTIVE_WINDOW",
                          {x11::kFromPager, x11::LastTime(), 0});
    xcb_flush(link.connection);
  }

  // The frame on the work area. A window the window manager holds maximized
  // with its frame elsewhere is asked to leave that state, and has its hints
  // written anew; a window not maximized is placed. False where it is not
  // there yet.
  bool Fit(unsigned events) {
    const std::optional<NativePlace> place = PlaceOf(window_);
    // Not framed yet: the frame, when it comes, brings another event.
    if (!place || !place->framed) return true;
    if (!locked_) {
      // The window manager may lay the window out anew: a request like any.
      ++requestsMade;
      LockAfterMap(window_);
      locked_ = true;
    }
    const QRect frame = place->Frame();
    const bool onWorkArea =
        frame == place->workArea || (place->maximized && place->workArea.contains(frame));
    const QRect target = place->workArea.marginsRemoved(place->frame);
    // A frame that says otherwise than the window: nothing to ask.
    if (onWorkArea || (!place->maximized && place->client == target)) {
      place_.looks.clear();
      place_.last.reset();
      place_.answerDue = false;
      return true;
    }
    const Look look{place->client, place->frame, place->workArea, place->maximized};
    if (!place_.answerDue && place_.last != look) place_.looks.clear();
    place_.last = look;
    place_.answerDue = false;
    auto asked = std::find_if(place_.looks.begin(), place_.looks.end(),
                              [&look](const auto& seen) { return seen.first == look; });
    if (asked == place_.looks.end()) {
      place_.looks.emplace_back(look, 0);
      asked = std::prev(place_.looks.end());
    } else if ((events & (kConfigure | kFrame | kWorkArea)) == 0 || asked->second >= kTries) {
      // Asked before: only the window manager's answer (its notice of a move,
      // a new frame or work area) is asked again, a few times.
      return false;
    }
    const auto now = std::chrono::steady_clock::now();
    while (!place_.latest.empty() && now - place_.latest.front() > kAWhile) {
      place_.latest.pop_front();
    }
    if (place_.latest.size() >= static_cast<std::size_t>(kPlacesInAWhile)) return false;
    place_.latest.push_back(now);
    place_.answerDue = true;
    ++requestsMade;
    ++asked->second;
    if (place->maximized) {
      // Some window managers let a window leave the state whatever it
      // allows; others keep it so, and lay it out anew when its hints are
      // written again. Either may say nothing of what it ignores, so both
      // are asked at once.
      LeaveMaximized(window_);
      RenewLock(window_);
    } else {
      RequestPlace(window_, target, place->frame);
    }
    return false;
  }

  QWidget& window_;
  bool fill_ = false;
  bool locked_ = false;
  std::optional<std::uint32_t> home_;  // the desktop the window belongs on
  std::array<Episode, kTroubles> episodes_{};
  PlaceAsked place_;
  // Where the keyboard was when the window's trouble began.
  std::optional<KeyboardHolder> keyboard_;
  bool returned_ = false;  // back from a trouble, the keyboard yet to place
  unsigned events_ = 0;
  QTimer settle_;
};

QWidget* ProgramWindow(xcb_window_t id) {
  QWidget* widget = QWidget::find(id);
  return widget != nullptr && IsProgramWindow(*widget) ? widget : nullptr;
}

class WindowWatcher final : public QAbstractNativeEventFilter {
 public:
  explicit WindowWatcher(xcb_connection_t* c)
      : state_{x11::Atom(c, "_NET_WM_STATE"), x11::Atom(c, "WM_STATE")},
        desktop_(x11::Atom(c, "_NET_WM_DESKTOP")),
        frame_(x11::Atom(c, "_NET_FRAME_EXTENTS")),
        other_{x11::Atom(c, "_NET_WM_ALLOWED_ACTIONS"), XCB_ATOM_WM_NORMAL_HINTS},
        workArea_(x11::Atom(c, "_NET_WORKAREA")),
        active_(x11::Atom(c, "_NET_ACTIVE_WINDOW")),
        protocols_(x11::Atom(c, "WM_PROTOCOLS")),
        takeFocus_(x11::Atom(c, "WM_TAKE_FOCUS")) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7F) {
      case XCB_PROPERTY_NOTIFY: {
        const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
        x11::NoteTime(property->time);
        const xcb_atom_t atom = property->atom;
        if (atom == workArea_) {
          for (QWidget* window : QApplication::topLevelWidgets()) {
            KeptWindow* kept = KeptWindow::Find(*window);
            if (kept != nullptr && kept->Fills()) kept->Changed(kWorkArea);
          }
        } else if (atom == active_) {
          KeyboardMoved();
        } else if (x11::Has(state_, atom)) {
          ChangedOn(property->window, kState);
        } else if (atom == desktop_) {
          ChangedOn(property->window, kDesktop);
        } else if (atom == frame_) {
          ChangedOn(property->window, kFrame);
        } else if (x11::Has(other_, atom)) {
          ChangedOn(property->window, kOther);
        }
        break;
      }
      case XCB_CONFIGURE_NOTIFY:
        ChangedOn(static_cast<const xcb_configure_notify_event_t*>(message)->window, kConfigure);
        break;
      case XCB_MAP_NOTIFY:
        ChangedOn(static_cast<const xcb_map_notify_event_t*>(message)->window, kMapped);
        break;
      case XCB_FOCUS_IN:
      case XCB_FOCUS_OUT: {
        const xcb_window_t id = static_cast<const xcb_focus_in_event_t*>(message)->event;
        if (ProgramWindow(id) == nullptr) break;
        KeyboardMoved();
        // Qt hands the keyboard of a window that a modal window blocks to the
        // modal one, when the window gets it and when it loses it. A window
        // manager asked to activate a window out of view shows it where it
        // is, on another desktop or out of its minimized state; and a blocked
        // window that loses the keyboard to another program's window would
        // take it back from there. The program places the keyboard itself
        // when a window comes back.
        if ((event->response_type & 0x7F) == XCB_FOCUS_IN ? BlockedByModalOutOfView(id)
                                                          : BlockedByModal(id)) {
          return true;
        }
        break;
      }
      case XCB_CLIENT_MESSAGE: {
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->type == protocols_ && client->format == 32 &&
            client->data.data32[0] == takeFocus_ && BlockedByModalOutOfView(client->window)) {
          return true;
        }
        break;
      }
      case XCB_BUTTON_PRESS:
      case XCB_BUTTON_RELEASE:
        x11::NoteTime(static_cast<const xcb_button_press_event_t*>(message)->time);
        break;
      case XCB_KEY_PRESS:
      case XCB_KEY_RELEASE:
        x11::NoteTime(static_cast<const xcb_key_press_event_t*>(message)->time);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static void ChangedOn(xcb_window_t id, unsigned events) {
    if (QWidget* window = ProgramWindow(id); window != nullptr && window->isVisible()) {
      KeptWindow::Of(*window).Changed(events);
    }
  }

  static bool BlockedByModal(xcb_window_t id) {
    const QWidget* window = ProgramWindow(id);
    const QWidget* modal = QApplication::activeModalWidget();
    return window != nullptr && modal != nullptr && modal != window && modal->isVisible();
  }

  static bool BlockedByModalOutOfView(xcb_window_t id) {
    if (!BlockedByModal(id)) return false;
    const x11::Link link = x11::LinkOf(*QApplication::activeModalWidget());
    if (!link) return false;
    const auto attributes = x11::Own(xcb_get_window_attributes_reply(
        link.connection, xcb_get_window_attributes(link.connection, link.window), nullptr));
    return attributes && attributes->map_state != XCB_MAP_STATE_VIEWABLE;
  }

  std::vector<std::uint32_t> state_;
  xcb_atom_t desktop_;
  xcb_atom_t frame_;
  std::vector<std::uint32_t> other_;
  xcb_atom_t workArea_;
  xcb_atom_t active_;
  xcb_atom_t protocols_;
  xcb_atom_t takeFocus_;
};

}  // namespace

void WatchWindows() {
  xcb_connection_t* const c = x11::Connection();
  if (c == nullptr) return;
  static WindowWatcher watcher(c);
  static const bool installed = (qGuiApp->installNativeEventFilter(&watcher), true);
  (void)installed;
}

void KeepWhole(QWidget& window, bool fillWorkArea, bool mapped) {
  if (!x11::LinkOf(window)) return;
  KeptWindow& kept = KeptWindow::Of(window);
  if (fillWorkArea) kept.FillWorkArea(mapped);
  kept.Changed(kOther);
}

unsigned long RequestsMade() { return requestsMade; }

bool AnswersPending() {
  if (KeyboardSettling()) return true;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    const KeptWindow* kept = KeptWindow::Find(*window);
    if (kept != nullptr && kept->Pending()) return true;
  }
  return false;
}

}  // namespace ui::qt
