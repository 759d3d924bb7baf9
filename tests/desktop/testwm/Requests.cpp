// What applications and pagers ask of the window manager, and the count of
// what applications asked, which the tests read on each client.
#include <algorithm>
#include <vector>

#include "Manager.h"

namespace {

// Action values of a _NET_WM_STATE message; Wanted reads any value other than these two as a
// toggle.
constexpr std::uint32_t kRemove = 0;
constexpr std::uint32_t kAdd = 1;
// These are the WM_CHANGE_STATE states that are acted on; the normal state only matters for a
// client that is minimized.
constexpr std::uint32_t kIconicState = 3;
constexpr std::uint32_t kNormalState = 1;
// A configure request always comes from the application.
constexpr std::uint32_t kFromApplication = 1;

// Turns a state action into the wanted value, given the current one: remove gives false, add gives
// true, and anything else flips now, so action 2 with now true gives false.
bool Wanted(std::uint32_t action, bool now) {
  if (action == kRemove) return false;
  if (action == kAdd) return true;
  return !now;  // toggle
}

}  // namespace

// Adds one to the window's entry in requests_ and writes the new total as a CARDINAL requestCount
// property on the client window itself, so a test reads the count straight from the X server.
void Manager::Count(Client& c) {
  const std::uint32_t n = ++requests_[c.window];
  SetWords(c_, c.window, atoms_.requestCount, XCB_ATOM_CARDINAL, {n});
}

// Requests whose source field says pager are not counted; any other source value is counted.
void Manager::CountFrom(Client& c, std::uint32_t source) {
  if (source != kFromPager) Count(c);
}

// Managed clients go through policy and are counted; windows not yet managed get exactly what they
// asked.
void Manager::OnConfigureRequest(const xcb_configure_request_event_t& event) {
  Client* c = Find(event.window);
  if (c == nullptr) {
    // Not ours (yet): as asked.
    std::vector<std::uint32_t> values;
    // xcb_configure_window reads the value list in mask-bit order, so values are pushed in that
    // order and only for set bits; the cast of the signed x and y keeps a negative coordinate's
    // bits.
    const std::uint16_t mask = event.value_mask;
    if (mask & XCB_CONFIG_WINDOW_X) values.push_back(static_cast<std::uint32_t>(event.x));
    if (mask & XCB_CONFIG_WINDOW_Y) values.push_back(static_cast<std::uint32_t>(event.y));
    if (mask & XCB_CONFIG_WINDOW_WIDTH) values.push_back(event.width);
    if (mask & XCB_CONFIG_WINDOW_HEIGHT) values.push_back(event.height);
    if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH) values.push_back(event.border_width);
    if (mask & XCB_CONFIG_WINDOW_SIBLING) values.push_back(event.sibling);
    if (mask & XCB_CONFIG_WINDOW_STACK_MODE) values.push_back(event.stack_mode);
    xcb_configure_window(c_, event.window, mask, values.data());
    return;
  }
  // Counted before either part is acted on, so a request that is then refused still counts.
  Count(*c);
  // Stacking is handled before geometry; without the sibling bit, NONE is passed in place of the
  // sibling.
  if ((event.value_mask & XCB_CONFIG_WINDOW_STACK_MODE) != 0) {
    const xcb_window_t sibling = (event.value_mask & XCB_CONFIG_WINDOW_SIBLING)
                                     ? event.sibling
                                     : xcb_window_t{XCB_WINDOW_NONE};
    StackRequest(*c, sibling, event.stack_mode);
  }
  PlaceRequest request;
  request.hasX = (event.value_mask & XCB_CONFIG_WINDOW_X) != 0;
  request.hasY = (event.value_mask & XCB_CONFIG_WINDOW_Y) != 0;
  request.hasW = (event.value_mask & XCB_CONFIG_WINDOW_WIDTH) != 0;
  request.hasH = (event.value_mask & XCB_CONFIG_WINDOW_HEIGHT) != 0;
  request.x = event.x;
  request.y = event.y;
  request.w = event.width;
  request.h = event.height;
  // A configure request carries no gravity, so the client's own is used.
  request.gravity = c->gravity;
  MoveResize(*c, request);
}

// A move or a resize asked by the client: done, or answered with where the
// window stays, as ICCCM asks.
void Manager::MoveResize(Client& c, const PlaceRequest& request) {
  // With nothing to change, or for a client whose geometry is held, the window is not moved; a
  // notice of where it stays is sent unless the policy refuses without an answer.
  if (!request.Any() || KeepsGeometry(c)) {
    if (!RefusesSilently()) SendNotice(c);
    return;
  }
  // A maximized window asked elsewhere is no longer maximized: only the
  // request counts.
  if (c.Maximized()) LeaveMaximized(c);
  Rect g = c.geo;
  const bool isStatic = request.gravity == XCB_GRAVITY_STATIC;
  // Width and height are at least 1, so 0 or a negative value, such as a huge CARDINAL cast to
  // int32, becomes 1.
  if (request.hasW) g.w = std::max(1, request.w);
  if (request.hasH) g.h = std::max(1, request.h);
  // With static gravity the asked point is moved back by the border and title sizes: x 100 gives
  // g.x = 100 - kBorder, y 50 gives g.y = 50 - kTitle.
  if (request.hasX) g.x = request.x - (isStatic ? kBorder : 0);
  if (request.hasY) g.y = request.y - (isStatic ? kTitle : 0);
  Apply(c, g);
}

void Manager::OnClientMessage(const xcb_client_message_event_t& event) {
  // Every field below is read as data32, so messages of another format are dropped.
  if (event.format != 32) return;
  const std::uint32_t* d = event.data.data32;
  const xcb_atom_t type = event.type;
  // These three are acted on before any client lookup, so they work for a window the manager
  // doesn't manage.
  if (type == atoms_.currentDesktop) {
    SwitchDesktop(d[0]);
    return;
  }
  if (type == atoms_.requestFrameExtents) {
    WriteFrameExtents(event.window);
    return;
  }
  if (type == atoms_.panelHeight) {
    SetPanel(static_cast<int>(d[0]));
    return;
  }
  // Every other message needs its window to be a managed client.
  Client* c = Find(event.window);
  if (c == nullptr) return;
  if (type == atoms_.netWmState) {
    // Counted even when the policy below drops the message.
    CountFrom(*c, d[3]);
    if (!HonoursStateMessage(d[3])) return;
    const std::uint32_t properties[2] = {d[1], d[2]};
    ChangeStates(*c, d[0], properties);
  } else if (type == atoms_.activeWindow) {
    CountFrom(*c, d[0]);
    Activate(*c);
  } else if (type == atoms_.wmDesktop) {
    CountFrom(*c, d[1]);
    SendToDesktop(*c, d[0]);
  } else if (type == atoms_.restackWindow) {
    CountFrom(*c, d[0]);
    StackRequest(*c, d[1], d[2]);
  } else if (type == atoms_.moveresizeWindow) {
    // Gravity in the low byte, then which of x, y, width, height are given,
    // then the source.
    CountFrom(*c, (d[0] >> 12) & 0xF);
    // Example: d[0] = 0x2F01 gives gravity 1, all four of x, y, width and height (bits 8 to 11),
    // and source 2 for the count above.
    PlaceRequest request;
    request.hasX = (d[0] & (1u << 8)) != 0;
    request.hasY = (d[0] & (1u << 9)) != 0;
    request.hasW = (d[0] & (1u << 10)) != 0;
    request.hasH = (d[0] & (1u << 11)) != 0;
    request.x = static_cast<std::int32_t>(d[1]);
    request.y = static_cast<std::int32_t>(d[2]);
    request.w = static_cast<std::int32_t>(d[3]);
    request.h = static_cast<std::int32_t>(d[4]);
    // Gravity 0 in the low byte means none was given, and the client's stored gravity is used.
    request.gravity = (d[0] & 0xFF) != 0 ? d[0] & 0xFF : c->gravity;
    MoveResize(*c, request);
  } else if (type == atoms_.wmChangeState) {
    CountFrom(*c, d[1]);
    // Normal on a client that isn't minimized, or any other state value, is counted and does
    // nothing else.
    if (d[0] == kIconicState) {
      Minimize(*c);
    } else if (d[0] == kNormalState && c->minimized) {
      Restore(*c, FocusesRestored());
    }
  } else if (type == atoms_.closeWindow) {
    // Closing is the one client message here that is not counted.
    Close(*c);
  }
}

// The two maximize directions are gathered over both properties and applied once at the end, so a
// message naming both gives a single RequestMaximized; every other state takes effect as its
// property is met.
void Manager::ChangeStates(Client& c, std::uint32_t action, const std::uint32_t properties[2]) {
  bool vert = c.maxVert;
  bool horz = c.maxHorz;
  for (int i = 0; i < 2; ++i) {
    const xcb_atom_t p = properties[i];
    // NONE fills an unused second property slot.
    if (p == XCB_ATOM_NONE) continue;
    if (p == atoms_.stateMaximizedVert) {
      vert = Wanted(action, c.maxVert);
    } else if (p == atoms_.stateMaximizedHorz) {
      horz = Wanted(action, c.maxHorz);
    } else if (p == atoms_.stateShaded) {
      Shade(c, Wanted(action, c.shaded));
    } else if (p == atoms_.stateHidden) {
      // Only taken away: minimizing is WM_CHANGE_STATE's.
      if (SetsHidden() && c.minimized && !Wanted(action, true)) Restore(c, FocusesRestored());
    } else if (p == atoms_.stateModal) {
      c.modal = Wanted(action, c.modal);
    } else if (p == atoms_.stateSkipTaskbar) {
      c.skipTaskbar = Wanted(action, c.skipTaskbar);
    } else if (p == atoms_.stateDemandsAttention) {
      c.attention = Wanted(action, c.attention);
    }
  }
  // WriteNetState runs even when nothing changed, writing the state property again from the
  // client's fields.
  if (vert != c.maxVert || horz != c.maxHorz) RequestMaximized(c, vert, horz);
  WriteNetState(c);
}

void Manager::RequestMaximized(Client& c, bool vert, bool horz) {
  // Under tiling, a maximize request has no effect.
  if (Tiles()) return;
  // Without permission a direction can only be dropped, never added; with KeepsMaximized it can
  // only be added. With both, nothing changes: maxVert true and vert false stays true.
  if (!MayMaximize(c)) {
    vert = vert && c.maxVert;
    horz = horz && c.maxHorz;
  }
  if (KeepsMaximized(c)) {
    vert = vert || c.maxVert;
    horz = horz || c.maxHorz;
  }
  if (vert != c.maxVert || horz != c.maxHorz) SetMaximized(c, vert, horz, false);
}

// Above or below everything, or next to a sibling client: a configure
// request's stack mode, or _NET_RESTACK_WINDOW.
void Manager::StackRequest(Client& c, xcb_window_t sibling, std::uint32_t mode) {
  // The sibling may be named by its client window or by its frame; a window naming itself as
  // sibling counts as having none.
  Client* other = Find(sibling);
  if (other == nullptr) other = FindByFrame(sibling);
  if (other == &c) other = nullptr;
  // BELOW and BOTTOM_IF lower the window; every other mode, including OPPOSITE, raises it.
  const bool below = mode == XCB_STACK_MODE_BELOW || mode == XCB_STACK_MODE_BOTTOM_IF;
  // The window is taken out first, so it never appears twice and the sibling is found in the list
  // without it. stack_ runs bottom first: lowering with no sibling inserts at begin, raising
  // inserts at end.
  stack_.erase(std::remove(stack_.begin(), stack_.end(), c.window), stack_.end());
  auto at = below ? stack_.begin() : stack_.end();
  if (other != nullptr) {
    at = std::find(stack_.begin(), stack_.end(), other->window);
    // Raising goes just after the sibling and lowering just before it; a sibling missing from
    // stack_ leaves at at end, which puts the window on top either way.
    if (!below && at != stack_.end()) ++at;
  }
  stack_.insert(at, c.window);
  // Restack sends the order out only after stack_ has its final form.
  Restack();
}

// Brought into view, raised and focused: to the window's own desktop,
// back from minimized.
void Manager::Activate(Client& c) {
  // A client on another desktop is left as it is unless the policy switches desktops for it.
  if (!OnCurrentDesktop(c) && !SwitchesToActivate(c)) return;
  // Restored without focus, since Focus below gives it.
  if (c.minimized) Restore(c, false);
  Raise(c);
  Focus(c);
}

void Manager::SendToDesktop(Client& c, std::uint32_t desktop) {
  // Desktop numbers from kDesktops up are ignored, except kAllDesktops.
  if (desktop >= kDesktops && desktop != kAllDesktops) return;
  c.desktop = desktop;
  WriteDesktop(c);
  UpdateVisibility(c);
  // If moving the client hid the active window's frame, the focus has to go elsewhere.
  if (c.window == active_ && !c.frameMapped) FocusAfterSentAway();
}

void Manager::Close(Client& c) {
  // A client without WM_DELETE_WINDOW is disconnected from the server instead of being asked.
  if (!c.deleteWindow) {
    xcb_kill_client(c_, c.window);
    return;
  }
  SendProtocol(c, atoms_.wmDeleteWindow, XCB_CURRENT_TIME);
}

// A WM_PROTOCOLS message to the client.
void Manager::SendProtocol(Client& c, xcb_atom_t protocol, xcb_timestamp_t time) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = c.window;
  message.type = atoms_.wmProtocols;
  message.data.data32[0] = protocol;
  message.data.data32[1] = time;
  // Not propagated and with an empty event mask, so X delivers the event to the client that
  // created the window.
  xcb_send_event(c_, 0, c.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
}
