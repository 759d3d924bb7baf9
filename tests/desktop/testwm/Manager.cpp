/*
 * Runs the window manager itself. Start connects, takes substructure redirect on the root, interns
 * atoms, creates the check, panel and optional focus-holder windows, publishes the root's EWMH
 * properties and adopts windows already viewable; it must succeed before Run is called. Run then
 * loops: it handles queued events (pending_ before the socket), runs due timers, flushes, and
 * polls the connection and the stop pipe, calling Shutdown on a stop byte. Each managed window is
 * a Client owned by clients_, reparented into a frame reachable through frames_, and listed in
 * mapOrder_ and stack_.
 */
#include "Manager.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::uint32_t kPanelColour = 0x303030;
// ICCCM's IconicState. Manage compares it with word 2 of WM_HINTS, the initial_state, when
// kStateHint is set in word 0.
constexpr std::uint32_t kIconicState = 3;
// WM_HINTS flags and WM_NORMAL_HINTS' win_gravity.
constexpr std::uint32_t kInputHint = 1u << 0;
constexpr std::uint32_t kStateHint = 1u << 1;
constexpr std::uint32_t kWinGravityHint = 1u << 9;
// The index of win_gravity in WM_NORMAL_HINTS read as 32-bit words: the flags word and sixteen
// words of position, sizes, increments, aspects and base size come before it.
constexpr std::size_t kWinGravityWord = 17;
// Bit 0 of a _MOTIF_WM_HINTS flags word says that word 1, the functions, is meaningful.
constexpr std::uint32_t kMotifFunctionsHint = 1u << 0;

// Wraps an XCB reply so that it is freed with std::free on every return path; a null reply gives
// an empty pointer that tests false.
template <typename T>
std::unique_ptr<T, decltype(&std::free)> Own(T* reply) {
  return {reply, &std::free};
}

bool Has(const std::vector<std::uint32_t>& list, std::uint32_t item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

Manager::Manager(const Habits& habits) : habits_(habits) {}

// Events still queued in pending_ were allocated by XCB, so they are freed here; the connection is
// closed only when c_ is set.
Manager::~Manager() {
  for (xcb_generic_event_t* event : pending_) std::free(event);
  if (c_ != nullptr) xcb_disconnect(c_);
}

// The order matters. Atoms must be interned before CreateOwnWindows and PublishRoot write
// properties with them, and screenRect_ and workArea_ must be set before the panel is placed and
// the work area published. Returns 1 when the display cannot be opened or the root is already
// redirected.
int Manager::Start() {
  int screenNumber = 0;
  c_ = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(c_)) {
    std::fprintf(stderr, "test_wm: cannot open the display\n");
    return 1;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c_));
  // Walks to the screen named by the display string, stopping at the last one if the number is too
  // large.
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  screen_ = screens.data;
  root_ = screen_->root;

  // Only one client may redirect the root's children: the window manager.
  const std::uint32_t mask[] = {XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT |
                                XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
  // The checked request is waited for here, so a second window manager is detected before any
  // window or property is created.
  if (xcb_generic_error_t* error = xcb_request_check(
          c_, xcb_change_window_attributes_checked(c_, root_, XCB_CW_EVENT_MASK, mask))) {
    std::free(error);
    std::fprintf(stderr, "test_wm: another window manager is running\n");
    return 1;
  }
  atoms_.Intern(c_);
  screenRect_ = {0, 0, screen_->width_in_pixels, screen_->height_in_pixels};
  // The panel takes the bottom kPanel rows. For example, a 1920×1080 screen gives a work area of
  // 1920 × (1080 − kPanel) at the origin.
  workArea_ = {0, 0, screenRect_.w, screenRect_.h - kPanel};
  CreateOwnWindows();
  PublishRoot();
  ManageExisting();
  xcb_flush(c_);
  return 0;
}

void Manager::CreateOwnWindows() {
  // The supporting-check window; its properties also give the server's time.
  check_ = xcb_generate_id(c_);
  // The values follow the mask's bit order. Override-redirect comes first, so the window is never
  // managed, then PropertyChange, which ServerTime needs to see its probe.
  const std::uint32_t checkValues[] = {1, XCB_EVENT_MASK_PROPERTY_CHANGE};
  xcb_create_window(c_, XCB_COPY_FROM_PARENT, check_, root_, -10, -10, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                    XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, checkValues);
  SetWords(c_, check_, atoms_.supportingWmCheck, XCB_ATOM_WINDOW, {check_});
  SetText(c_, check_, atoms_.wmName, atoms_.utf8String, "test_wm");

  // The panel at the foot, which reserves its edge as a desktop's panel does.
  panel_ = xcb_generate_id(c_);
  // The background pixel comes first, then override-redirect, in the mask's bit order; the panel
  // sits at y = screen height − kPanel.
  const std::uint32_t panelValues[] = {kPanelColour, 1};
  xcb_create_window(
      c_, XCB_COPY_FROM_PARENT, panel_, root_, 0, static_cast<std::int16_t>(screenRect_.h - kPanel),
      static_cast<std::uint16_t>(screenRect_.w), kPanel, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, panelValues);
  const auto width = static_cast<std::uint32_t>(screenRect_.w);
  SetWords(c_, panel_, atoms_.wmStrut, XCB_ATOM_CARDINAL, {0, 0, 0, kPanel});
  // Twelve words: left, right, top and bottom, then a start and end pair for each edge. Only the
  // bottom pair, words 10 and 11, is set, spanning the full width, e.g. 0 to 1919 on a 1920-wide
  // screen.
  SetWords(c_, panel_, atoms_.wmStrutPartial, XCB_ATOM_CARDINAL,
           {0, 0, 0, kPanel, 0, 0, 0, 0, 0, 0, 0, width - 1});
  SetWords(c_, panel_, atoms_.wmWindowType, XCB_ATOM_ATOM, {atoms_.wmWindowTypeDock});
  SetText(c_, panel_, atoms_.wmName, atoms_.utf8String, "test_wm panel");
  xcb_map_window(c_, panel_);

  if (habits_.focusHolder) {
    // Out of sight, yet viewable: the focus may rest there.
    holder_ = xcb_generate_id(c_);
    const std::uint32_t holderValues[] = {1};
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, holder_, root_, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT,
                      holderValues);
    xcb_map_window(c_, holder_);
  }
}

void Manager::PublishRoot() {
  SetWords(c_, root_, atoms_.supportingWmCheck, XCB_ATOM_WINDOW, {check_});
  SetWords(c_, root_, atoms_.supported, XCB_ATOM_ATOM, Supported());
  SetWords(c_, root_, atoms_.numberOfDesktops, XCB_ATOM_CARDINAL, {kDesktops});
  SetWords(c_, root_, atoms_.currentDesktop, XCB_ATOM_CARDINAL, {currentDesktop_});
  // Four names, each ended by a NUL. The length 8 takes in the literal's own terminator after the
  // last name, which an unsized string_view would drop.
  SetText(c_, root_, atoms_.desktopNames, atoms_.utf8String,
          std::string_view("1\0002\0003\0004", 8));
  SetWords(c_, root_, atoms_.desktopGeometry, XCB_ATOM_CARDINAL,
           {static_cast<std::uint32_t>(screenRect_.w), static_cast<std::uint32_t>(screenRect_.h)});
  // One x,y pair per desktop, all at the origin, so 2 × kDesktops words.
  SetWords(c_, root_, atoms_.desktopViewport, XCB_ATOM_CARDINAL,
           std::vector<std::uint32_t>(2 * kDesktops, 0));
  SetWords(c_, root_, atoms_.activeWindow, XCB_ATOM_WINDOW, {XCB_WINDOW_NONE});
  PublishWorkArea();
  PublishClientLists();
}

// _NET_WORKAREA holds one x, y, w, h group per desktop, all equal, so kDesktops × 4 words. When
// PublishesGeometry is false the property is deleted, and Supported leaves its atom out to match.
void Manager::PublishWorkArea() {
  // What the window manager means by the work area, for the tests, whether it
  // says so to clients or not.
  SetWords(c_, root_, atoms_.ownWorkArea, XCB_ATOM_CARDINAL,
           {static_cast<std::uint32_t>(workArea_.x), static_cast<std::uint32_t>(workArea_.y),
            static_cast<std::uint32_t>(workArea_.w), static_cast<std::uint32_t>(workArea_.h)});
  if (PublishesGeometry()) {
    std::vector<std::uint32_t> areas;
    for (std::uint32_t d = 0; d < kDesktops; ++d) {
      for (const int v : {workArea_.x, workArea_.y, workArea_.w, workArea_.h}) {
        areas.push_back(static_cast<std::uint32_t>(v));
      }
    }
    SetWords(c_, root_, atoms_.workarea, XCB_ATOM_CARDINAL, areas);
  } else {
    xcb_delete_property(c_, root_, atoms_.workarea);
  }
}

// The height is clamped to 0 up to half the screen height. The window keeps at least 1 pixel,
// while the strut and the work area use the clamped height itself. Example: on a 1080-high screen,
// 2000 becomes 540 with the panel at y 540. A height of 0 puts a 1-pixel panel at y 1080, below
// the screen, with the full height as the work area.
void Manager::SetPanel(int height) {
  height = std::clamp(height, 0, screenRect_.h / 2);
  const std::uint32_t place[] = {static_cast<std::uint32_t>(screenRect_.h - height),
                                 static_cast<std::uint32_t>(std::max(height, 1))};
  xcb_configure_window(c_, panel_, XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_HEIGHT, place);
  const auto width = static_cast<std::uint32_t>(screenRect_.w);
  const auto reserved = static_cast<std::uint32_t>(height);
  SetWords(c_, panel_, atoms_.wmStrut, XCB_ATOM_CARDINAL, {0, 0, 0, reserved});
  SetWords(c_, panel_, atoms_.wmStrutPartial, XCB_ATOM_CARDINAL,
           {0, 0, 0, reserved, 0, 0, 0, 0, 0, 0, 0, width - 1});
  workArea_ = {0, 0, screenRect_.w, screenRect_.h - height};
  PublishWorkArea();
  // Maximized windows and tiles follow the work area, as on any desktop.
  for (auto& [window, client] : clients_) {
    if (Tiles()) {
      Apply(*client, Tile());
    } else if (client->Maximized()) {
      SetMaximized(*client, client->maxVert, client->maxHorz, false);
    }
  }
}

// Advertises only what this run does. The maximize atoms are left out when tiling,
// _NET_WM_STATE_HIDDEN is added only with SetsHidden, and the work area and frame extents atoms
// only with PublishesGeometry.
std::vector<xcb_atom_t> Manager::Supported() const {
  const Atoms& a = atoms_;
  std::vector<xcb_atom_t> atoms = {
      a.supported,           a.supportingWmCheck, a.wmName,
      a.numberOfDesktops,    a.currentDesktop,    a.desktopNames,
      a.desktopGeometry,     a.desktopViewport,   a.clientList,
      a.clientListStacking,  a.activeWindow,      a.wmDesktop,
      a.netWmState,          a.stateShaded,       a.stateModal,
      a.stateSkipTaskbar,    a.stateFocused,      a.stateDemandsAttention,
      a.allowedActions,      a.actionMove,        a.actionResize,
      a.actionMinimize,      a.actionClose,       a.actionShade,
      a.actionChangeDesktop, a.restackWindow,     a.moveresizeWindow,
      a.closeWindow,         a.wmStrut,           a.wmStrutPartial};
  if (!Tiles()) {
    atoms.insert(atoms.end(), {a.stateMaximizedVert, a.stateMaximizedHorz, a.actionMaximizeHorz,
                               a.actionMaximizeVert});
  }
  if (SetsHidden()) atoms.push_back(a.stateHidden);
  if (PublishesGeometry()) {
    atoms.insert(atoms.end(), {a.workarea, a.frameExtents, a.requestFrameExtents});
  }
  return atoms;
}

// Adopts windows that were on screen before the manager started. They are passed as already
// mapped, so Manage does not focus them.
void Manager::ManageExisting() {
  const auto tree = Own(xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr));
  if (!tree) return;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  const std::vector<xcb_window_t> windows(children,
                                          children + xcb_query_tree_children_length(tree.get()));
  // The tree query lists children bottom to top, so existing windows are adopted in stacking
  // order; the manager's own windows, created just before, are skipped.
  for (const xcb_window_t w : windows) {
    if (w == check_ || w == panel_ || w == holder_) continue;
    const auto attributes =
        Own(xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr));
    // Override-redirect and unmapped windows are left alone here; an unmapped one is managed when
    // it later asks to be mapped.
    if (attributes && !attributes->override_redirect &&
        attributes->map_state == XCB_MAP_STATE_VIEWABLE) {
      Manage(w, true);
    }
  }
}

// Leaves every client on the root where its frame showed it, mapped, as the
// server's save-set would.
void Manager::Shutdown() {
  // mapOrder_ and clients_ hold the same windows, since Manage adds to both and Unmanage removes
  // from both, so at() finds each one. The position reverses Manage's static-gravity shift, so the
  // client stays where it showed.
  for (const xcb_window_t w : mapOrder_) {
    Client& c = *clients_.at(w);
    const bool isStatic = c.gravity == XCB_GRAVITY_STATIC;
    xcb_reparent_window(c_, w, root_, static_cast<std::int16_t>(c.geo.x + (isStatic ? kBorder : 0)),
                        static_cast<std::int16_t>(c.geo.y + (isStatic ? kTitle : 0)));
    xcb_map_window(c_, w);
    xcb_change_save_set(c_, XCB_SET_MODE_DELETE, w);
    xcb_destroy_window(c_, c.frame);
  }
  // Root properties that claim a running window manager are removed; the desktop ones stay.
  for (const xcb_atom_t property :
       {atoms_.supportingWmCheck, atoms_.supported, atoms_.workarea, atoms_.clientList,
        atoms_.clientListStacking, atoms_.activeWindow}) {
    xcb_delete_property(c_, root_, property);
  }
  for (const xcb_window_t own : {check_, panel_, holder_}) {
    if (own != XCB_WINDOW_NONE) xcb_destroy_window(c_, own);
  }
  // Focus returns to PointerRoot. The input-focus round trip makes sure the server has handled
  // every request above before Run returns and the connection closes.
  xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT,
                      XCB_CURRENT_TIME);
  std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

// The event loop ----------------------------------------------------------

int Manager::Run(int stopFd) {
  // Handles events until none are queued in pending_ or already read from the socket, freeing each
  // after its handler.
  const auto drain = [this] {
    while (xcb_generic_event_t* event = NextEvent()) {
      Handle(event);
      std::free(event);
    }
  };
  for (;;) {
    drain();
    // Timers run between two drains. A handler may add timers, and a timer's work may queue events
    // in pending_, which the second drain handles before the loop waits.
    RunDueTimers();
    drain();
    xcb_flush(c_);
    if (xcb_connection_has_error(c_)) {
      std::fprintf(stderr, "test_wm: the display went away\n");
      return 1;
    }
    // Read while waiting for a reply: must not wait for the socket.
    if (xcb_generic_event_t* queued = xcb_poll_for_queued_event(c_)) {
      pending_.push_back(queued);
      continue;
    }
    // Waits on the connection and the stop pipe, at most until the next timer is due, or with no
    // limit when MsToNextTimer gives −1.
    pollfd watched[2] = {{xcb_get_file_descriptor(c_), POLLIN, 0}, {stopFd, POLLIN, 0}};
    ::poll(watched, 2, MsToNextTimer());
    if (watched[1].revents != 0) {
      Shutdown();
      return 0;
    }
  }
}

// Events in pending_, the ones read while ServerTime waited, come first, so events keep their
// order.
xcb_generic_event_t* Manager::NextEvent() {
  if (!pending_.empty()) {
    xcb_generic_event_t* event = pending_.front();
    pending_.pop_front();
    return event;
  }
  return xcb_poll_for_event(c_);
}

void Manager::Handle(const xcb_generic_event_t* event) {
  // The high bit marks an event sent with SendEvent, and masking it lets synthetic events take the
  // same path. Type 0 is an error, which is dropped.
  switch (event->response_type & 0x7F) {
    case 0:  // an error: windows go away while being handled
      break;
    case XCB_MAP_REQUEST:
      OnMapRequest(*reinterpret_cast<const xcb_map_request_event_t*>(event));
      break;
    case XCB_CONFIGURE_REQUEST:
      OnConfigureRequest(*reinterpret_cast<const xcb_configure_request_event_t*>(event));
      break;
    case XCB_CLIENT_MESSAGE:
      OnClientMessage(*reinterpret_cast<const xcb_client_message_event_t*>(event));
      break;
    case XCB_PROPERTY_NOTIFY:
      OnPropertyNotify(*reinterpret_cast<const xcb_property_notify_event_t*>(event));
      break;
    case XCB_UNMAP_NOTIFY:
      OnUnmapNotify(*reinterpret_cast<const xcb_unmap_notify_event_t*>(event));
      break;
    case XCB_DESTROY_NOTIFY:
      OnDestroyNotify(*reinterpret_cast<const xcb_destroy_notify_event_t*>(event));
      break;
    case XCB_BUTTON_PRESS:
      OnButtonPress(*reinterpret_cast<const xcb_button_press_event_t*>(event));
      break;
    case XCB_MOTION_NOTIFY:
      OnMotion(*reinterpret_cast<const xcb_motion_notify_event_t*>(event));
      break;
    case XCB_BUTTON_RELEASE:
      OnButtonRelease(*reinterpret_cast<const xcb_button_release_event_t*>(event));
      break;
    default:
      break;
  }
}

// Timers are kept unsorted. Publishing the count at once lets tests see that work is still due.
void Manager::After(std::chrono::milliseconds delay, std::function<void()> run) {
  timers_.push_back({std::chrono::steady_clock::now() + delay, std::move(run)});
  PublishPending();
}

// How much the window manager still has to do of its own accord, for the
// tests: they wait until it is nothing.
void Manager::PublishPending() {
  // Counts timers not yet run, so a test waiting for 0 also waits out delayed maps and late
  // layouts.
  SetWords(c_, root_, atoms_.pending, XCB_ATOM_CARDINAL,
           {static_cast<std::uint32_t>(timers_.size())});
}

// Returns the milliseconds until the earliest timer, found by a linear scan, or −1 when there is
// none. Rounding up keeps poll from waking just before the timer is due and spinning: 2.3 ms left
// gives 3, and an overdue timer gives 0.
int Manager::MsToNextTimer() const {
  if (timers_.empty()) return -1;
  auto due = timers_.front().due;
  for (const Timer& t : timers_) due = std::min(due, t.due);
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

// Due timers are moved out before any of them runs, so a callback that calls After adds to timers_
// without upsetting the scan; a timer added with no delay runs on a later pass. The stable sort
// runs timers with equal due times in the order they were added.
void Manager::RunDueTimers() {
  const auto now = std::chrono::steady_clock::now();
  std::vector<Timer> due;
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(),
                   [](const Timer& a, const Timer& b) { return a.due < b.due; });
  for (Timer& t : due) t.run();
  if (!due.empty()) PublishPending();
}

// The server's time now, for WM_TAKE_FOCUS: a change of a property of our
// own carries it. Events read meanwhile wait their turn.
xcb_timestamp_t Manager::ServerTime() {
  // Appending zero elements leaves the value unchanged yet still raises PropertyNotify on check_,
  // which selects property changes; the notice carries the server's time.
  xcb_change_property(c_, XCB_PROP_MODE_APPEND, check_, atoms_.timeProbe, XCB_ATOM_CARDINAL, 32, 0,
                      nullptr);
  xcb_flush(c_);
  // Blocks until the probe's notice arrives, queueing every other event in pending_ in order. If
  // the connection fails, the wait returns null and XCB_CURRENT_TIME is returned.
  while (xcb_generic_event_t* event = xcb_wait_for_event(c_)) {
    const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && property->window == check_ &&
        property->atom == atoms_.timeProbe) {
      const xcb_timestamp_t time = property->time;
      std::free(event);
      return time;
    }
    pending_.push_back(event);
  }
  return XCB_CURRENT_TIME;
}

// Windows coming and going ---------------------------------------------------

void Manager::OnMapRequest(const xcb_map_request_event_t& event) {
  // A managed window that asks again is counted, and an unknown window whose parent is not the
  // root is simply mapped, with no frame. Otherwise the map is handled at once, or after MapDelay.
  const xcb_window_t w = event.window;
  if (Client* c = Find(w)) {
    Count(*c);
  } else if (event.parent != root_) {
    xcb_map_window(c_, w);
    return;
  }
  const std::chrono::milliseconds delay = MapDelay();
  if (delay.count() == 0) {
    HandleMap(w);
    return;
  }
  // waitingMaps_ keeps one delayed map per window. A withdrawal or destroy that erases the entry
  // first turns the timer into a no-op.
  if (!waitingMaps_.insert(w).second) return;
  After(delay, [this, w] {
    if (waitingMaps_.erase(w) != 0) HandleMap(w);
  });
}

// A new window is managed; a minimized one comes back, by the client's own
// request, so it is not focused.
void Manager::HandleMap(xcb_window_t w) {
  // A minimized client is restored, and focused only if FocusesRestored says so; a managed client
  // that is not minimized needs nothing.
  if (Client* c = Find(w)) {
    if (c->minimized) Restore(*c, FocusesRestored());
    return;
  }
  Manage(w, false);
}

// Reads the window's attributes, geometry, hints and states, frames it, records it in clients_,
// frames_, mapOrder_ and stack_, lays it out and writes its properties. A window already managed
// or already gone is skipped, and an override-redirect window is only mapped.
void Manager::Manage(xcb_window_t w, bool alreadyMapped) {
  if (Find(w) != nullptr) return;
  const auto attributes =
      Own(xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr));
  const auto geometry = Own(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr));
  if (!attributes || !geometry) return;  // gone meanwhile
  if (attributes->override_redirect) {
    xcb_map_window(c_, w);
    return;
  }
  auto owned = std::make_unique<Client>();
  Client& c = *owned;
  c.window = w;
  ReadHints(c);
  const std::vector<std::uint32_t> states = Words(c_, w, atoms_.netWmState);
  const std::vector<std::uint32_t> desktop = Words(c_, w, atoms_.wmDesktop);
  const std::vector<std::uint32_t> hints = Words(c_, w, XCB_ATOM_WM_HINTS);
  // _NET_WM_DESKTOP is kept when it names a desktop or all desktops; a missing or out-of-range
  // value puts the window on the current desktop.
  c.desktop = !desktop.empty() && (desktop[0] < kDesktops || desktop[0] == kAllDesktops)
                  ? desktop[0]
                  : currentDesktop_;
  c.modal = Has(states, atoms_.stateModal);
  c.skipTaskbar = Has(states, atoms_.stateSkipTaskbar);
  c.attention = Has(states, atoms_.stateDemandsAttention);
  c.shaded = Has(states, atoms_.stateShaded);
  // The window starts minimized only when WM_HINTS has at least three words, the state flag is set
  // and the initial state is iconic.
  c.minimized = hints.size() >= 3 && (hints[0] & kStateHint) != 0 && hints[2] == kIconicState;
  c.clientMapped = alreadyMapped;
  // Its place under its gravity: static, the position is the client's own;
  // any other, the frame's.
  const bool isStatic = c.gravity == XCB_GRAVITY_STATIC;
  // geo's x,y is where the frame goes and its w,h is the client's size, at least 1 each. Static
  // gravity moves x,y up and left by kBorder and kTitle, the client's offsets inside the frame, so
  // the client does not move on screen.
  c.geo = {geometry->x - (isStatic ? kBorder : 0), geometry->y - (isStatic ? kTitle : 0),
           std::max<int>(1, geometry->width), std::max<int>(1, geometry->height)};
  c.asMapped = c.geo;

  c.frame = xcb_generate_id(c_);
  const Rect f = FrameOf(c);
  // The background pixel, then substructure redirect and notify. The client becomes a child of the
  // frame, so its later map and configure requests and its unmaps reach the manager through the
  // frame.
  const std::uint32_t frameValues[] = {
      0x7F7F7F, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
  xcb_create_window(c_, XCB_COPY_FROM_PARENT, c.frame, root_, static_cast<std::int16_t>(f.x),
                    static_cast<std::int16_t>(f.y), static_cast<std::uint16_t>(f.w),
                    static_cast<std::uint16_t>(f.h), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, frameValues);
  // Click to focus and the Alt drags: every press of buttons 1 and 3 is held
  // until the window manager has seen it, then replayed to the client.
  for (const std::uint8_t button : {1, 3}) {
    // Sync pointer mode freezes the pointer after each press until OnButtonPress calls
    // xcb_allow_events. Any modifier matches, so Alt presses are caught too.
    xcb_grab_button(
        c_, 0, c.frame,
        XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION,
        XCB_GRAB_MODE_SYNC, XCB_GRAB_MODE_ASYNC, XCB_WINDOW_NONE, XCB_CURSOR_NONE, button,
        XCB_MOD_MASK_ANY);
  }
  // While in the save set, the client is put back on the root and mapped by the server if this
  // connection ends without Shutdown.
  xcb_change_save_set(c_, XCB_SET_MODE_INSERT, w);
  const std::uint32_t noBorder[] = {0};
  xcb_configure_window(c_, w, XCB_CONFIG_WINDOW_BORDER_WIDTH, noBorder);
  const std::uint32_t clientEvents[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
  xcb_change_window_attributes(c_, w, XCB_CW_EVENT_MASK, clientEvents);
  xcb_reparent_window(c_, w, c.frame, kBorder, kTitle);

  // clients_ owns the Client, and frames_ holds a plain pointer to it that stays valid until
  // Unmanage erases both.
  clients_[w] = std::move(owned);
  frames_[c.frame] = &c;
  mapOrder_.push_back(w);
  stack_.push_back(w);

  WriteFrameExtents(w);
  if (Tiles()) {
    Apply(c, Tile());
  } else {
    const bool vert = Has(states, atoms_.stateMaximizedVert);
    const bool horz = Has(states, atoms_.stateMaximizedHorz);
    // With LaysOutLate the axes are set now and the layout is done 300 ms later, with the hints as
    // they are by then. Without it, the window is maximized at once if that is allowed.
    if ((vert || horz) && LaysOutLate()) {
      // Maximized at once, laid out later with the hints as they are then.
      c.maxVert = vert;
      c.maxHorz = horz;
      // Captures the window id rather than the Client, which may be unmanaged before the timer
      // fires; Find then returns null and nothing is done.
      After(std::chrono::milliseconds(300), [this, w] {
        Client* late = Find(w);
        if (late == nullptr || !late->Maximized()) return;
        if (MayMaximize(*late) || KeepsMaximized(*late)) {
          SetMaximized(*late, late->maxVert, late->maxHorz, true);
        } else {
          SetMaximized(*late, false, false, false);
        }
        xcb_flush(c_);
      });
    } else if ((vert || horz) && (MayMaximize(c) || KeepsMaximized(c))) {
      SetMaximized(c, vert, horz, true);
    }
  }
  // A count already kept in requests_ for this window is written on it now that it is managed.
  if (const auto count = requests_.find(w); count != requests_.end()) {
    SetWords(c_, w, atoms_.requestCount, XCB_ATOM_CARDINAL, {count->second});
  }
  WriteDesktop(c);
  WriteWmState(c);
  WriteAllowedActions(c);
  WriteNetState(c);
  UpdateVisibility(c);
  Restack();
  PublishClientLists();
  // Where it now is, on the screen.
  SendNotice(c);
  // Focus goes only to a window mapped by its own request, whose frame ended up mapped and which
  // accepts input.
  if (!alreadyMapped && c.frameMapped && c.input) Focus(c);
}

void Manager::ReadHints(Client& c) {
  const std::vector<std::uint32_t> hints = Words(c_, c.window, XCB_ATOM_WM_HINTS);
  // ICCCM's default: input is true unless the input flag is set and the input word is 0. Example:
  // {1, 0} gives false, while {0, 0} or no WM_HINTS gives true.
  c.input = hints.size() < 2 || (hints[0] & kInputHint) == 0 || hints[1] != 0;
  const std::vector<std::uint32_t> protocols = Words(c_, c.window, atoms_.wmProtocols);
  c.takeFocus = Has(protocols, atoms_.wmTakeFocus);
  c.deleteWindow = Has(protocols, atoms_.wmDeleteWindow);
  const std::vector<std::uint32_t> normal = Words(c_, c.window, XCB_ATOM_WM_NORMAL_HINTS);
  // Gravity stays NorthWest unless WM_NORMAL_HINTS is long enough and sets the win_gravity flag.
  c.gravity = normal.size() > kWinGravityWord && (normal[0] & kWinGravityHint) != 0
                  ? normal[kWinGravityWord]
                  : std::uint32_t{XCB_GRAVITY_NORTH_WEST};
  const std::vector<std::uint32_t> transient = Words(c_, c.window, XCB_ATOM_WM_TRANSIENT_FOR);
  // A transient-for that names the root or the window itself is treated as none.
  c.transientFor = !transient.empty() && transient[0] != root_ && transient[0] != c.window
                       ? transient[0]
                       : xcb_window_t{XCB_WINDOW_NONE};
  const std::vector<std::uint32_t> motif = Words(c_, c.window, atoms_.motifWmHints);
  c.hasMotifFunctions = motif.size() >= 2 && (motif[0] & kMotifFunctionsHint) != 0;
  c.motifFunctions = c.hasMotifFunctions ? motif[1] : 0;
}

void Manager::OnPropertyNotify(const xcb_property_notify_event_t& event) {
  // Only managed windows are followed. A Motif change also re-derives the allowed actions, and a
  // transient-for change restacks.
  Client* c = Find(event.window);
  if (c == nullptr) return;
  const xcb_atom_t atom = event.atom;
  if (atom == atoms_.motifWmHints) {
    Count(*c);
    ReadHints(*c);
    WriteAllowedActions(*c);
    AfterMotifChange(*c);
  } else if (atom == XCB_ATOM_WM_TRANSIENT_FOR) {
    ReadHints(*c);
    Restack();
  } else if (atom == XCB_ATOM_WM_HINTS || atom == XCB_ATOM_WM_NORMAL_HINTS ||
             atom == atoms_.wmProtocols) {
    ReadHints(*c);
  }
}

void Manager::OnUnmapNotify(const xcb_unmap_notify_event_t& event) {
  // A client withdrawing a window that is not mapped (minimized, or still
  // waiting for its map) says so with a synthetic notice to the root.
  const bool synthetic = (event.response_type & 0x80) != 0;
  // Erasing the waiting map cancels a delayed map for a window that withdrew before it ran.
  if (synthetic && event.event == root_) waitingMaps_.erase(event.window);
  Client* c = Find(event.window);
  if (c == nullptr) return;
  if (synthetic) {
    if (event.event == root_) Unmanage(*c, false);
    return;
  }
  // Only what happens inside the frame counts: the unmap of reparenting a
  // mapped window is seen on the root.
  if (event.event != c->frame) return;
  // A positive unmapsToIgnore absorbs that many real unmaps inside the frame before one counts as
  // the client withdrawing.
  if (c->unmapsToIgnore > 0) {
    --c->unmapsToIgnore;
    return;
  }
  c->clientMapped = false;
  Unmanage(*c, false);
}

// Delayed maps and request counts are cleared even for windows that were never managed.
void Manager::OnDestroyNotify(const xcb_destroy_notify_event_t& event) {
  const xcb_window_t w = event.window;
  waitingMaps_.erase(w);
  requests_.erase(w);
  if (Client* c = Find(w)) Unmanage(*c, true);
}

// Withdrawn (or gone): out of its frame, back on the root where the frame
// showed it.
void Manager::Unmanage(Client& c, bool destroyed) {
  // With destroyed true nothing is sent to the window, which no longer exists. Otherwise its
  // manager properties are removed, its events are turned off, and it is unmapped and put back on
  // the root with the static-gravity shift reversed. The frame is destroyed in both cases.
  const xcb_window_t w = c.window;
  waitingMaps_.erase(w);
  // A drag on the leaving window ends here, and its pointer grab is released.
  if (drag_ && drag_->window == w) {
    drag_.reset();
    xcb_ungrab_pointer(c_, XCB_CURRENT_TIME);
  }
  if (!destroyed) {
    for (const xcb_atom_t property :
         {atoms_.wmState, atoms_.netWmState, atoms_.wmDesktop, atoms_.allowedActions}) {
      xcb_delete_property(c_, w, property);
    }
    const std::uint32_t noEvents[] = {0};
    xcb_change_window_attributes(c_, w, XCB_CW_EVENT_MASK, noEvents);
    // The UnmapNotify this raises on the frame is handled after clients_ has lost the window, so
    // it finds no client and is dropped.
    xcb_unmap_window(c_, w);
    const bool isStatic = c.gravity == XCB_GRAVITY_STATIC;
    xcb_reparent_window(c_, w, root_, static_cast<std::int16_t>(c.geo.x + (isStatic ? kBorder : 0)),
                        static_cast<std::int16_t>(c.geo.y + (isStatic ? kTitle : 0)));
    xcb_change_save_set(c_, XCB_SET_MODE_DELETE, w);
  }
  xcb_destroy_window(c_, c.frame);
  const auto erase = [w](std::vector<xcb_window_t>& list) {
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
  };
  erase(mapOrder_);
  erase(stack_);
  erase(focusHistory_);
  frames_.erase(c.frame);
  // Read before the erase, because erasing from clients_ frees c.
  const bool wasActive = active_ == w;
  clients_.erase(w);  // `c` is gone from here on
  PublishClientLists();
  if (wasActive) {
    active_ = XCB_WINDOW_NONE;
    // The lists are already updated, so the leaving window cannot be picked to take the focus.
    FocusAfterLeaving();
  }
}

// The mouse ------------------------------------------------------------------

void Manager::OnButtonPress(const xcb_button_press_event_t& event) {
  // Every press arrives with the pointer frozen by the sync grab, so each path calls
  // xcb_allow_events. Replay passes the click on to the client, while async keeps the grab for a
  // drag. Example: Alt with button 3 outside tiling starts a resize, raises and focuses; a plain
  // button 3 is replayed with no raise.
  Client* c = FindByFrame(event.event);
  std::uint8_t allow = XCB_ALLOW_REPLAY_POINTER;
  if (c != nullptr && !drag_) {
    const bool alt = (event.state & XCB_MOD_MASK_1) != 0;
    // A child of NONE means the press fell on the frame itself rather than the client, and a y
    // above kTitle puts it on the title bar.
    const bool onTitle = event.child == XCB_WINDOW_NONE && event.event_y < kTitle;
    // The title bar heeds what the window allows; Alt with a button moves or
    // resizes any window but a tile, whatever its hints say, as some window
    // managers do.
    const Allowed allowed = AllowedOf(*c);
    const bool move = event.detail == 1 && ((alt && !Tiles()) || (onTitle && allowed.move));
    const bool resize = event.detail == 3 && alt && !Tiles();
    if (move || resize) {
      drag_ = Drag{c->window, resize, event.detail, event.root_x, event.root_y, c->geo};
      // The grab the press started stays, ours, until the release.
      allow = XCB_ALLOW_ASYNC_POINTER;
    }
    xcb_allow_events(c_, allow, XCB_CURRENT_TIME);
    if (event.detail == 1 || alt) {
      Raise(*c);
      Focus(*c);
    }
    return;
  }
  xcb_allow_events(c_, allow, XCB_CURRENT_TIME);
}

// Each step is measured from the drag's start, so moves do not add up error. Example: a resize
// started at root 500,300 with width 400, with the pointer now at 520,290, gives width 420 and
// height start − 10, never below 1.
void Manager::OnMotion(const xcb_motion_notify_event_t& event) {
  if (!drag_) return;
  Client* c = Find(drag_->window);
  if (c == nullptr) return;
  const int dx = event.root_x - drag_->startX;
  const int dy = event.root_y - drag_->startY;
  Rect g = c->geo;
  if (drag_->resize) {
    g.w = std::max(1, drag_->start.w + dx);
    g.h = std::max(1, drag_->start.h + dy);
  } else {
    g.x = drag_->start.x + dx;
    g.y = drag_->start.y + dy;
  }
  // An unchanged rect sends nothing. A maximized window leaves that state before it is moved or
  // resized.
  if (g == c->geo) return;
  if (c->Maximized()) LeaveMaximized(*c);
  Apply(*c, g);
}

void Manager::OnButtonRelease(const xcb_button_release_event_t& event) {
  // Only the release of the button that started the drag ends it. The drag is cleared before the
  // ungrab and before AfterDrag.
  if (!drag_ || event.detail != drag_->button) return;
  const xcb_window_t w = drag_->window;
  drag_.reset();
  xcb_ungrab_pointer(c_, XCB_CURRENT_TIME);
  if (Client* c = Find(w)) AfterDrag(*c);
}

// Both lookups return null for a window the manager does not hold.
Client* Manager::Find(xcb_window_t window) const {
  const auto found = clients_.find(window);
  return found == clients_.end() ? nullptr : found->second.get();
}

Client* Manager::FindByFrame(xcb_window_t frame) const {
  const auto found = frames_.find(frame);
  return found == frames_.end() ? nullptr : found->second;
}
