#include "ui/qt/WindowPlacement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ui/qt/X11Helpers.h"

namespace ui::qt {
namespace {

// The window's frame as the window manager's own window around it, for a
// window manager that does not say it in _NET_FRAME_EXTENTS.
std::optional<QMargins> FrameAround(xcb_connection_t* c, xcb_window_t window, const QRect& client) {
  xcb_window_t top = window;
  for (int depth = 0; depth < 16; ++depth) {
    const auto tree = x11::Own(xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr));
    if (!tree) return std::nullopt;
    if (tree->parent == tree->root) break;
    top = tree->parent;
  }
  if (top == window) return QMargins();
  const auto geometry = x11::Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr));
  if (!geometry) return std::nullopt;
  const int border = geometry->border_width;
  const QRect frame(geometry->x, geometry->y, geometry->width + 2 * border,
                    geometry->height + 2 * border);
  return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                  frame.right() - client.right(), frame.bottom() - client.bottom());
}

// The struts of a window that reserves an edge of the screen (a panel, a
// bar): left, right, top, bottom.
std::vector<std::uint32_t> StrutOf(xcb_connection_t* c, xcb_window_t window) {
  const auto attributes =
      x11::Own(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
  if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return {};
  std::vector<std::uint32_t> strut = x11::Words(c, window, "_NET_WM_STRUT_PARTIAL");
  if (strut.size() < 4) strut = x11::Words(c, window, "_NET_WM_STRUT");
  if (strut.size() < 4) return {};
  strut.resize(4);
  return strut;
}

std::vector<xcb_window_t> ChildrenOf(xcb_connection_t* c, xcb_window_t window) {
  const auto tree = x11::Own(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
  if (!tree) return {};
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  return {children, children + xcb_query_tree_children_length(tree.get())};
}

// A window manager that publishes no work area (a tiling one) still leaves
// the panels' struts free: the screen less what the panels reserve. Panels
// are top-level windows or the child of the window manager's frame.
QRect FreeOfStruts(xcb_connection_t* c, xcb_window_t root, const QRect& screen) {
  int left = 0, right = 0, top = 0, bottom = 0;
  for (const xcb_window_t window : ChildrenOf(c, root)) {
    std::vector<xcb_window_t> candidates = ChildrenOf(c, window);
    candidates.push_back(window);
    for (const xcb_window_t candidate : candidates) {
      const std::vector<std::uint32_t> strut = StrutOf(c, candidate);
      if (strut.empty()) continue;
      left = std::max(left, static_cast<int>(strut[0]));
      right = std::max(right, static_cast<int>(strut[1]));
      top = std::max(top, static_cast<int>(strut[2]));
      bottom = std::max(bottom, static_cast<int>(strut[3]));
    }
  }
  const auto rootGeometry = x11::Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, root), nullptr));
  if (!rootGeometry) return screen;
  const QRect free =
      QRect(0, 0, rootGeometry->width, rootGeometry->height).adjusted(left, top, -right, -bottom);
  const QRect onScreen = free & screen;
  return onScreen.isEmpty() ? screen : onScreen;
}

}  // namespace

std::optional<NativePlace> PlaceOf(QWidget& window) {
  const x11::Link link = x11::LinkOf(window);
  if (!link) return std::nullopt;
  xcb_connection_t* const c = link.connection;
  NativePlace place;
  const xcb_window_t root = x11::Root(c, link.window);
  const auto geometry =
      x11::Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, link.window), nullptr));
  const auto rootGeometry = x11::Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, root), nullptr));
  const auto at = x11::Own(xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, link.window, root, 0, 0), nullptr));
  if (root == XCB_WINDOW_NONE || !geometry || !rootGeometry || !at) return place;
  place.client = QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);

  // Left, right, top, bottom.
  const std::vector<std::uint32_t> extents = x11::Words(c, link.window, "_NET_FRAME_EXTENTS");
  const bool managed = !x11::Words(c, root, "_NET_SUPPORTING_WM_CHECK").empty();
  if (extents.size() == 4) {
    place.frame = QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                           static_cast<int>(extents[1]), static_cast<int>(extents[3]));
    place.framed = true;
  } else if (const std::optional<QMargins> around = FrameAround(c, link.window, place.client)) {
    place.frame = *around;
    // Not yet reparented: framed only where no window manager runs, or where
    // it frames without saying so and has mapped the window already.
    place.framed =
        !place.frame.isNull() || !managed || !x11::Words(c, link.window, "WM_STATE").empty();
  }

  const std::vector<std::uint32_t> states = x11::Words(c, link.window, "_NET_WM_STATE");
  const std::vector<std::uint32_t> supported = x11::Words(c, root, "_NET_SUPPORTED");
  for (const char* maximized : {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}) {
    const xcb_atom_t atom = x11::Atom(c, maximized);
    if (x11::Has(states, atom) && x11::Has(supported, atom)) place.maximized = true;
  }

  // The screen in its own pixels: Qt keeps a screen's corner unscaled and
  // rounds its size, which the root window bounds again.
  QRect screen(0, 0, rootGeometry->width, rootGeometry->height);
  if (const QScreen* qscreen = window.screen()) {
    const QRect logical = qscreen->geometry();
    const double ratio = qscreen->devicePixelRatio();
    screen &=
        QRect(logical.topLeft(), QSize(static_cast<int>(std::lround(logical.width() * ratio)),
                                       static_cast<int>(std::lround(logical.height() * ratio))));
  }
  place.workArea = screen;
  // The work area of the window's own desktop, else of the one in view.
  const std::vector<std::uint32_t> areas = x11::Words(c, root, "_NET_WORKAREA");
  std::vector<std::uint32_t> desktop = x11::Words(c, link.window, "_NET_WM_DESKTOP");
  if (desktop.empty() || desktop[0] == x11::kAllDesktops) {
    desktop = x11::Words(c, root, "_NET_CURRENT_DESKTOP");
  }
  std::size_t first = desktop.empty() ? 0 : 4 * static_cast<std::size_t>(desktop[0]);
  if (first + 4 > areas.size()) first = 0;
  if (areas.size() >= first + 4) {
    const QRect area(static_cast<int>(areas[first]), static_cast<int>(areas[first + 1]),
                     static_cast<int>(areas[first + 2]), static_cast<int>(areas[first + 3]));
    if (const QRect onScreen = area & screen; !onScreen.isEmpty()) place.workArea = onScreen;
  } else if (managed) {
    place.workArea = FreeOfStruts(c, root, screen);
  }
  return place;
}

void RequestPlace(QWidget& window, const QRect& client, const QMargins& frame) {
  const x11::Link link = x11::LinkOf(window);
  if (!link) return;
  // Qt places its windows with static gravity, where the position is the
  // window's own; under any other the window manager puts its frame there.
  constexpr std::uint32_t kWinGravityHint = 1u << 9;
  constexpr std::uint32_t kStaticGravity = 10;
  const std::vector<std::uint32_t> hints =
      x11::Words(link.connection, link.window, "WM_NORMAL_HINTS");
  const bool isStatic =
      hints.size() >= 18 && (hints[0] & kWinGravityHint) != 0 && hints[17] == kStaticGravity;
  const QPoint at =
      isStatic ? client.topLeft() : client.topLeft() - QPoint(frame.left(), frame.top());
  const std::uint32_t values[4] = {
      static_cast<std::uint32_t>(at.x()), static_cast<std::uint32_t>(at.y()),
      static_cast<std::uint32_t>(client.width()), static_cast<std::uint32_t>(client.height())};
  xcb_configure_window(link.connection, link.window,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                           XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  xcb_flush(link.connection);
}

void LeaveMaximized(QWidget& window) {
  const x11::Link link = x11::LinkOf(window);
  if (!link) return;
  x11::AskWindowManager(
      link, "_NET_WM_STATE",
      {x11::kRemove, x11::Atom(link.connection, "_NET_WM_STATE_MAXIMIZED_VERT"),
       x11::Atom(link.connection, "_NET_WM_STATE_MAXIMIZED_HORZ"), x11::kFromApplication});
  xcb_flush(link.connection);
}

void RequestLowered(QWidget& window) {
  const x11::Link link = x11::LinkOf(window);
  if (!link) return;
  // A restack the window manager is asked for, as ICCCM has a client ask.
  const std::uint32_t below[] = {XCB_STACK_MODE_BELOW};
  xcb_configure_window(link.connection, link.window, XCB_CONFIG_WINDOW_STACK_MODE, below);
  xcb_flush(link.connection);
}

}  // namespace ui::qt
