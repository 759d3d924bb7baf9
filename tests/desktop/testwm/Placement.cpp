// Where windows lie, what they show, who has the focus; and, first, the one
// place where each habit is decided.
#include <algorithm>

#include "Manager.h"

using namespace std::chrono_literals;

namespace {

constexpr std::uint32_t kActiveColour = 0x3465A4;
constexpr std::uint32_t kInactiveColour = 0x7F7F7F;
constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;
// _MOTIF_WM_HINTS functions; with "all", the others are the ones taken away.
constexpr std::uint32_t kMotifAll = 1u << 0;
constexpr std::uint32_t kMotifResize = 1u << 1;
constexpr std::uint32_t kMotifMove = 1u << 2;
constexpr std::uint32_t kMotifMinimize = 1u << 3;
constexpr std::uint32_t kMotifMaximize = 1u << 4;
constexpr std::uint32_t kMotifClose = 1u << 5;
// What the tile leaves free at the right of the work area.
constexpr int kBesideTile = 100;
// How far a maximized frame reaches past the work area (its borders hidden).
constexpr int kPastEdges = 2;

void SendConfigureNotify(xcb_connection_t* c, const xcb_configure_notify_event_t& notice) {
  xcb_send_event(c, 0, notice.window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&notice));
}

}  // namespace

// The habits ------------------------------------------------------------------

// late-map: a busy window manager gets to a map request a while after it came,
// when the client has written what it writes right after mapping.
std::chrono::milliseconds Manager::MapDelay() const { return habits_.lateMap ? 300ms : 0ms; }

// late-maximize: a window mapped maximized is framed and said to be maximized
// at once, and laid out a while later, by the hints it has then.
bool Manager::LaysOutLate() const { return habits_.lateMaximize; }

// Whether a client's own move or resize is refused, answered only with where
// the window stays.
bool Manager::KeepsGeometry(const Client& c) const {
  // refuse: no mapped window is ever moved or resized on request.
  if (habits_.refuse) return true;
  // tile: each window stays in its tile.
  if (Tiles()) return true;
  // maximized-unallowed, maximize-past-edges: a maximized window stays so.
  return c.Maximized() && (habits_.maximizedUnallowed || habits_.maximizePastEdges);
}

// maximized-unallowed: a window that may not be resized cannot leave the
// maximized state either.
bool Manager::KeepsMaximized(const Client& c) const {
  return habits_.maximizedUnallowed && !AllowedOf(c).resize;
}

// The frame of a maximized window.
Rect Manager::MaximizedFrame(const Client& c, bool atMap) const {
  const Rect& area = workArea_;
  // maximize-past-edges: the borders go off the screen.
  if (habits_.maximizePastEdges) {
    return {area.x - kPastEdges, area.y - kPastEdges, area.w + 2 * kPastEdges,
            area.h + 2 * kPastEdges};
  }
  // maximized-unallowed: a window mapped maximized whose Motif hints already
  // forbid resizing keeps its own size, centred across the work area under
  // its top, wherever that puts the frame.
  if (habits_.maximizedUnallowed && atMap && !AllowedOf(c).resize) {
    const int w = c.asMapped.w + 2 * kBorder;
    const int h = c.asMapped.h + kTitle + kBorder;
    return {area.x + (area.w - w) / 2, area.y, w, h};
  }
  return area;
}

// A maximized window whose Motif hints change: no longer maximized where it
// may no longer be; with maximized-unallowed, kept so, and its frame put on
// the work area again, whatever the hints say.
void Manager::AfterMotifChange(Client& c) {
  // maximize-past-edges: a maximized window stays as it is, whatever its
  // hints say now; only a request to leave the state takes it out.
  if (!c.Maximized() || habits_.maximizePastEdges) return;
  if (habits_.maximizedUnallowed) {
    SetMaximized(c, c.maxVert, c.maxHorz, false);
  } else if (!MayMaximize(c)) {
    SetMaximized(c, false, false, false);
  }
}

// ignore-state: applications' _NET_WM_STATE messages go unheard; a pager's
// are heard.
bool Manager::HonoursStateMessage(std::uint32_t source) const {
  return !habits_.ignoreState || source == kFromPager;
}

// echo: every synthetic ConfigureNotify is sent again a little later.
bool Manager::EchoesNotices() const { return habits_.echo; }

// silent: a move or resize refused gets no notice at all, against ICCCM.
bool Manager::RefusesSilently() const { return habits_.silent; }

// iconic-on-switch: the windows a desktop switch takes out of view are
// iconic until their desktop comes back.
void Manager::StateAfterSwitch(Client& c) {
  if (!habits_.iconicOnSwitch) return;
  const bool outOfView = !OnCurrentDesktop(c);
  if (outOfView == c.iconicOffDesktop) return;
  c.iconicOffDesktop = outOfView;
  WriteWmState(c);
}

// no-hidden: minimized is told by WM_STATE alone.
bool Manager::SetsHidden() const { return !habits_.noHidden; }

// Who gets the focus when the focused window goes out of view: the most
// recently focused window still shown, or (focus-by-stacking) the top-most
// shown one.
Client* Manager::NextFocus() const {
  const std::vector<xcb_window_t>& order = habits_.focusByStacking ? stack_ : focusHistory_;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Client* c = Find(*it);
    if (c != nullptr && c->frameMapped && CanFocus(*c)) return c;
  }
  return nullptr;
}

// focus-restored: a window brought back from minimized or shaded is raised
// and focused, whoever asked.
bool Manager::FocusesRestored() const { return habits_.focusRestored; }

// focus-holder: a focused window sent to another desktop leaves the focus to
// nobody.
void Manager::FocusAfterSentAway() {
  if (habits_.focusHolder) {
    FocusNobody();
  } else {
    FocusAfterLeaving();
  }
}

// The keyboard to nobody: the root (whatever window is under the pointer),
// or (focus-holder) a window of the window manager's own.
void Manager::FocusNobody() {
  const xcb_window_t to =
      habits_.focusHolder ? holder_ : xcb_window_t{XCB_INPUT_FOCUS_POINTER_ROOT};
  xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, to, XCB_CURRENT_TIME);
  MarkActive(nullptr);
}

// tile: every window in one tile, the work area less a strip on the right;
// nothing maximized.
bool Manager::Tiles() const { return habits_.tile; }

Rect Manager::Tile() const {
  return {workArea_.x, workArea_.y, workArea_.w - kBesideTile - 2 * kBorder,
          workArea_.h - kTitle - kBorder};
}

// What habits take away from what the Motif hints allow: maximizing a window
// that may not be resized (maximized-unallowed, which keeps it maximized all
// the same); moving, resizing and maximizing a tile (tile).
void Manager::TakeActionsAway(Allowed& a) const {
  if (habits_.maximizedUnallowed && !a.resize) a.maximize = false;
  if (Tiles()) a.move = a.resize = a.maximize = false;
}

// no-workarea: neither _NET_WORKAREA nor _NET_FRAME_EXTENTS.
bool Manager::PublishesGeometry() const { return !habits_.noWorkarea; }

// Whether the activation of a window on another desktop switches there; with
// urgent-activation the window asks for attention instead.
bool Manager::SwitchesToActivate(Client& c) {
  if (habits_.urgentActivation) {
    c.attention = true;
    WriteNetState(c);
    return false;
  }
  SwitchDesktop(c.desktop);
  return true;
}

// release-settle: the frame moves once more when the button is released.
void Manager::AfterDrag(Client& c) {
  if (!habits_.releaseSettle) return;
  Rect g = c.geo;
  g.x += 10;
  g.y += 10;
  Apply(c, g);
}

// Geometry ----------------------------------------------------------------------

Allowed Manager::AllowedOf(const Client& c) const {
  Allowed a;
  if (c.hasMotifFunctions) {
    const std::uint32_t f = c.motifFunctions;
    const bool all = (f & kMotifAll) != 0;
    const auto has = [f, all](std::uint32_t bit) { return all ? (f & bit) == 0 : (f & bit) != 0; };
    a.resize = has(kMotifResize);
    a.move = has(kMotifMove);
    a.minimize = has(kMotifMinimize);
    a.maximize = has(kMotifMaximize);
    a.close = has(kMotifClose);
  }
  TakeActionsAway(a);
  return a;
}

bool Manager::MayMaximize(const Client& c) const {
  const Allowed a = AllowedOf(c);
  return a.resize || a.maximize;
}

Rect Manager::FrameOf(const Client& c) const {
  return {c.geo.x, c.geo.y, c.geo.w + 2 * kBorder, c.shaded ? kTitle : c.geo.h + kTitle + kBorder};
}

// The window where `geo` says. A client moved and not resized learns where
// it is from a synthetic notice (ICCCM); a resize tells it itself.
void Manager::Apply(Client& c, const Rect& geo) {
  const bool resized = geo.w != c.geo.w || geo.h != c.geo.h;
  c.geo = geo;
  const Rect f = FrameOf(c);
  const std::uint32_t frameValues[] = {
      static_cast<std::uint32_t>(f.x), static_cast<std::uint32_t>(f.y),
      static_cast<std::uint32_t>(f.w), static_cast<std::uint32_t>(f.h)};
  xcb_configure_window(c_, c.frame,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                           XCB_CONFIG_WINDOW_HEIGHT,
                       frameValues);
  if (resized) {
    const std::uint32_t size[] = {static_cast<std::uint32_t>(geo.w),
                                  static_cast<std::uint32_t>(geo.h)};
    xcb_configure_window(c_, c.window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
  } else {
    SendNotice(c);
  }
}

// The client's place on the screen, as ICCCM's synthetic ConfigureNotify.
void Manager::SendNotice(Client& c) {
  xcb_configure_notify_event_t notice{};
  notice.response_type = XCB_CONFIGURE_NOTIFY;
  notice.event = c.window;
  notice.window = c.window;
  notice.above_sibling = XCB_WINDOW_NONE;
  notice.x = static_cast<std::int16_t>(c.geo.x + kBorder);
  notice.y = static_cast<std::int16_t>(c.geo.y + kTitle);
  notice.width = static_cast<std::uint16_t>(c.geo.w);
  notice.height = static_cast<std::uint16_t>(c.geo.h);
  SendConfigureNotify(c_, notice);
  if (EchoesNotices()) {
    After(100ms, [this, notice] {
      if (Find(notice.window) != nullptr) SendConfigureNotify(c_, notice);
    });
  }
}

void Manager::SetMaximized(Client& c, bool vert, bool horz, bool atMap) {
  if (!c.Maximized() && (vert || horz)) c.beforeMaximized = c.geo;
  const Rect m = MaximizedFrame(c, atMap);
  const Rect before = c.beforeMaximized.value_or(c.geo);
  Rect g = c.geo;
  if (vert) {
    g.y = m.y;
    g.h = std::max(1, m.h - kTitle - kBorder);
  } else if (c.maxVert) {
    g.y = before.y;
    g.h = before.h;
  }
  if (horz) {
    g.x = m.x;
    g.w = std::max(1, m.w - 2 * kBorder);
  } else if (c.maxHorz) {
    g.x = before.x;
    g.w = before.w;
  }
  c.maxVert = vert;
  c.maxHorz = horz;
  if (!c.Maximized()) c.beforeMaximized.reset();
  Apply(c, g);
  WriteNetState(c);
}

// No longer maximized, where it is now.
void Manager::LeaveMaximized(Client& c) {
  c.maxVert = c.maxHorz = false;
  c.beforeMaximized.reset();
  WriteNetState(c);
}

// States --------------------------------------------------------------------

void Manager::Shade(Client& c, bool shaded) {
  if (c.shaded == shaded) return;
  c.shaded = shaded;
  UpdateVisibility(c);
  const Rect f = FrameOf(c);
  const std::uint32_t height[] = {static_cast<std::uint32_t>(f.h)};
  xcb_configure_window(c_, c.frame, XCB_CONFIG_WINDOW_HEIGHT, height);
  WriteNetState(c);
  // The keyboard follows: onto the frame, back onto the client.
  if (c.window == active_) Focus(c);
  if (!shaded && FocusesRestored()) {
    Raise(c);
    Focus(c);
  }
}

void Manager::Minimize(Client& c) {
  SetMinimizedWithTransients(c, true);
  // focus-by-stacking: the owner of a window that goes comes on top with the
  // keyboard, whoever had it.
  Client* owner = habits_.focusByStacking ? Find(c.transientFor) : nullptr;
  if (owner != nullptr && owner->frameMapped && CanFocus(*owner)) {
    Raise(*owner);
    Focus(*owner);
    return;
  }
  FocusIfHidden();
}

// A window and the transients that name it go and come back together.
void Manager::SetMinimizedWithTransients(Client& c, bool minimized) {
  if (c.minimized == minimized) return;
  c.minimized = minimized;
  UpdateVisibility(c);
  WriteWmState(c);
  WriteNetState(c);
  const std::vector<xcb_window_t> windows = mapOrder_;
  for (const xcb_window_t w : windows) {
    if (Client* t = Find(w); t != nullptr && t->transientFor == c.window) {
      SetMinimizedWithTransients(*t, minimized);
    }
  }
}

void Manager::Restore(Client& c, bool focus) {
  SetMinimizedWithTransients(c, false);
  // raise-restored: what comes back comes on top, keyboard or not.
  if (focus || habits_.raiseRestored) Raise(c);
  if (focus) Focus(c);
}

bool Manager::OnCurrentDesktop(const Client& c) const {
  return c.desktop == kAllDesktops || c.desktop == currentDesktop_;
}

// Frame and client mapped as the window's state says: the frame while it is
// neither minimized nor on a desktop out of view, the client while it is
// not shaded either.
void Manager::UpdateVisibility(Client& c) {
  const bool frame = !c.minimized && OnCurrentDesktop(c);
  const bool client = frame && !c.shaded;
  if (client && !c.clientMapped) {
    xcb_map_window(c_, c.window);
    c.clientMapped = true;
  }
  if (frame && !c.frameMapped) {
    xcb_map_window(c_, c.frame);
    c.frameMapped = true;
  }
  if (!frame && c.frameMapped) {
    xcb_unmap_window(c_, c.frame);
    c.frameMapped = false;
  }
  if (!client && c.clientMapped) {
    ++c.unmapsToIgnore;
    xcb_unmap_window(c_, c.window);
    c.clientMapped = false;
  }
  if (frame && c.iconicOffDesktop) {
    c.iconicOffDesktop = false;
    WriteWmState(c);
  }
}

void Manager::SwitchDesktop(std::uint32_t desktop) {
  if (desktop >= kDesktops) return;
  currentDesktop_ = desktop;
  SetWords(c_, root_, atoms_.currentDesktop, XCB_ATOM_CARDINAL, {desktop});
  for (const xcb_window_t w : mapOrder_) {
    Client& c = *clients_.at(w);
    UpdateVisibility(c);
    StateAfterSwitch(c);
  }
  // The desktop in view gets the keyboard back where nobody had it.
  if (active_ == XCB_WINDOW_NONE) {
    FocusAfterLeaving();
  } else {
    FocusIfHidden();
  }
}

void Manager::WriteWmState(Client& c) {
  const std::uint32_t state = c.minimized || c.iconicOffDesktop ? kIconicState : kNormalState;
  SetWords(c_, c.window, atoms_.wmState, atoms_.wmState, {state, XCB_WINDOW_NONE});
}

void Manager::WriteNetState(Client& c) {
  std::vector<std::uint32_t> states;
  if (c.maxVert) states.push_back(atoms_.stateMaximizedVert);
  if (c.maxHorz) states.push_back(atoms_.stateMaximizedHorz);
  if (c.minimized && SetsHidden()) states.push_back(atoms_.stateHidden);
  if (c.shaded) states.push_back(atoms_.stateShaded);
  if (c.modal) states.push_back(atoms_.stateModal);
  if (c.skipTaskbar) states.push_back(atoms_.stateSkipTaskbar);
  if (c.window == active_) states.push_back(atoms_.stateFocused);
  if (c.attention) states.push_back(atoms_.stateDemandsAttention);
  SetWords(c_, c.window, atoms_.netWmState, XCB_ATOM_ATOM, states);
}

void Manager::WriteAllowedActions(Client& c) {
  const Allowed a = AllowedOf(c);
  std::vector<std::uint32_t> actions;
  if (a.move) actions.push_back(atoms_.actionMove);
  if (a.resize) actions.push_back(atoms_.actionResize);
  if (a.maximize) {
    actions.push_back(atoms_.actionMaximizeHorz);
    actions.push_back(atoms_.actionMaximizeVert);
  }
  if (a.minimize) actions.push_back(atoms_.actionMinimize);
  if (a.close) actions.push_back(atoms_.actionClose);
  actions.push_back(atoms_.actionShade);
  actions.push_back(atoms_.actionChangeDesktop);
  SetWords(c_, c.window, atoms_.allowedActions, XCB_ATOM_ATOM, actions);
}

void Manager::WriteDesktop(Client& c) {
  SetWords(c_, c.window, atoms_.wmDesktop, XCB_ATOM_CARDINAL, {c.desktop});
}

void Manager::WriteFrameExtents(xcb_window_t window) {
  if (!PublishesGeometry()) return;
  SetWords(c_, window, atoms_.frameExtents, XCB_ATOM_CARDINAL, {kBorder, kBorder, kTitle, kBorder});
}

void Manager::PublishClientLists() {
  SetWords(c_, root_, atoms_.clientList, XCB_ATOM_WINDOW, {mapOrder_.begin(), mapOrder_.end()});
  SetWords(c_, root_, atoms_.clientListStacking, XCB_ATOM_WINDOW, {stack_.begin(), stack_.end()});
}

// Stacking --------------------------------------------------------------------

void Manager::Raise(Client& c) {
  stack_.erase(std::remove(stack_.begin(), stack_.end(), c.window), stack_.end());
  stack_.push_back(c.window);
  Restack();
}

// The frames in the order of stack_, each transient right above the window
// it names (loose-transients: anywhere, as any window); the panel above them
// all.
void Manager::Restack() {
  const std::size_t passes = habits_.looseTransients ? 0 : stack_.size() * stack_.size() + 1;
  for (std::size_t pass = 0; pass < passes; ++pass) {
    bool moved = false;
    for (std::size_t i = 0; i < stack_.size() && !moved; ++i) {
      const Client* t = Find(stack_[i]);
      if (t == nullptr || t->transientFor == XCB_WINDOW_NONE) continue;
      const auto owner = std::find(stack_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                   stack_.end(), t->transientFor);
      if (owner == stack_.end()) continue;
      const std::ptrdiff_t ownerAt = owner - stack_.begin();
      const xcb_window_t w = stack_[i];
      stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(i));
      stack_.insert(stack_.begin() + ownerAt, w);
      moved = true;
    }
    if (!moved) break;
  }
  for (std::size_t i = 1; i < stack_.size(); ++i) {
    const std::uint32_t values[] = {clients_.at(stack_[i - 1])->frame, XCB_STACK_MODE_ABOVE};
    xcb_configure_window(c_, clients_.at(stack_[i])->frame,
                         XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
  }
  const std::uint32_t top[] = {XCB_STACK_MODE_ABOVE};
  xcb_configure_window(c_, panel_, XCB_CONFIG_WINDOW_STACK_MODE, top);
  SetWords(c_, root_, atoms_.clientListStacking, XCB_ATOM_WINDOW, {stack_.begin(), stack_.end()});
}

// Focus -----------------------------------------------------------------------

bool Manager::CanFocus(const Client& c) const { return c.input || c.takeFocus; }

// The keyboard to the client, as its hints ask: set where its input hint
// says, WM_TAKE_FOCUS where it lists that protocol. A shaded window keeps it
// on its frame.
void Manager::Focus(Client& c) {
  if (!c.frameMapped || !CanFocus(c)) return;
  if (c.shaded) {
    xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, c.frame, XCB_CURRENT_TIME);
  } else {
    if (c.input) {
      xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, c.window, XCB_CURRENT_TIME);
    }
    if (c.takeFocus) SendProtocol(c, atoms_.wmTakeFocus, ServerTime());
  }
  MarkActive(&c);
}

void Manager::FocusAfterLeaving() {
  if (Client* next = NextFocus()) {
    Focus(*next);
  } else {
    FocusNobody();
  }
}

// The focused window went out of view: the focus goes elsewhere.
void Manager::FocusIfHidden() {
  if (active_ == XCB_WINDOW_NONE) return;
  const Client* c = Find(active_);
  if (c == nullptr || !c->frameMapped) FocusAfterLeaving();
}

void Manager::MarkActive(Client* c) {
  const xcb_window_t w = c != nullptr ? c->window : xcb_window_t{XCB_WINDOW_NONE};
  if (active_ != w) {
    Client* old = Find(active_);
    active_ = w;
    if (old != nullptr) {
      WriteNetState(*old);
      Paint(*old);
    }
  }
  if (c != nullptr) {
    c->attention = false;
    focusHistory_.erase(std::remove(focusHistory_.begin(), focusHistory_.end(), w),
                        focusHistory_.end());
    focusHistory_.push_back(w);
    WriteNetState(*c);
    Paint(*c);
  }
  SetWords(c_, root_, atoms_.activeWindow, XCB_ATOM_WINDOW, {w});
}

// The title bar and borders in one flat colour, brighter on the focused window.
void Manager::Paint(Client& c) {
  const std::uint32_t colour[] = {c.window == active_ ? kActiveColour : kInactiveColour};
  xcb_change_window_attributes(c_, c.frame, XCB_CW_BACK_PIXEL, colour);
  xcb_clear_area(c_, 0, c.frame, 0, 0, 0, 0);
}
