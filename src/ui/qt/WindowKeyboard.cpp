/*
 * Works out which X11 top-level window holds the keyboard, one of the program's own or another
 * client, by walking up from the focused window. It keeps one shared record in which a changed
 * holder becomes the "before" holder only once it has held for kHeldMs. It also finds which of the
 * program's visible windows lie above another client and overlap it, using the root's stacking
 * order.
 */
#include "ui/qt/WindowKeyboard.h"

#include <QApplication>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "ui/qt/X11Helpers.h"

namespace ui::qt {
namespace {

// How long a move of the keyboard must hold before it counts.
constexpr int kHeldMs = 300;

// now_ is the latest sample. before_ catches up to it only when the hold timer runs out. For
// example, if focus goes from A to B and back to A within 300 ms, the timer is stopped and before_
// stays A.
class Record final : public QObject {
 public:
  explicit Record(QObject* parent) : QObject(parent) {
    hold_.setSingleShot(true);
    QObject::connect(&hold_, &QTimer::timeout, this, [this] { before_ = now_; });
  }

  void Moved() {
    now_ = KeyboardNow();
    // The first sample becomes the before holder at once, with no wait.
    if (!known_) {
      before_ = now_;
      known_ = true;
    }
    if (now_ == before_) {
      hold_.stop();
    } else {
      hold_.start(kHeldMs);
    }
  }
  KeyboardHolder Before() {
    // A query made before any move reads the server first.
    if (!known_) Moved();
    return before_;
  }
  // True while a new holder is waiting out its hold.
  bool Settling() const { return hold_.isActive(); }

 private:
  bool known_ = false;
  KeyboardHolder before_;
  KeyboardHolder now_;
  QTimer hold_;
};

Record& TheRecord() {
  // Gone with the application, and made anew with the next.
  static QPointer<Record> record;
  // The record is a child of qApp, so it goes when the application does, and the QPointer then
  // reads null.
  if (record.isNull()) record = new Record(qApp);
  return *record;
}

// index stays -1 when the window is not a viewable direct child of the root.
struct TopLevel {
  int index = -1;  // in the root's stacking order, bottom first
  QRect area;
};

TopLevel TopLevelOf(xcb_connection_t* c, xcb_window_t window,
                    const std::vector<xcb_window_t>& stacking) {
  const std::vector<xcb_window_t> path = x11::Ancestry(c, window);
  if (path.empty()) return {};
  const xcb_window_t top = path.back();
  const auto attributes =
      x11::Own(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, top), nullptr));
  const auto geometry = x11::Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr));
  const auto found = std::find(stacking.begin(), stacking.end(), top);
  // An unmapped window, or one not among the root's children, gives the default with index -1.
  if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE || !geometry ||
      found == stacking.end()) {
    return {};
  }
  // The X geometry leaves out the border, so it is added on both sides: a width of 100 with border
  // 2 gives 104.
  const int border = geometry->border_width;
  return {static_cast<int>(found - stacking.begin()),
          QRect(geometry->x, geometry->y, geometry->width + 2 * border,
                geometry->height + 2 * border)};
}

}  // namespace

KeyboardHolder KeyboardNow() {
  xcb_connection_t* const c = x11::Connection();
  if (c == nullptr) return {};
  const auto focus = x11::Own(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  // No focus, or focus that follows the pointer, means no holder.
  if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT) {
    return {};
  }
  const std::vector<xcb_window_t> path = x11::Ancestry(c, focus->focus);
  if (path.empty()) return {};  // the root
  // The program's own windows are checked first; the result is the top-level window of the widget
  // found.
  for (const xcb_window_t window : path) {
    if (const QWidget* widget = QWidget::find(window)) {
      return {KeyboardHolder::Kind::Program, static_cast<xcb_window_t>(widget->window()->winId())};
    }
  }
  const xcb_window_t root = x11::Root(c, focus->focus);
  const std::vector<std::uint32_t> clients = x11::Words(c, root, "_NET_CLIENT_LIST");
  // Otherwise it is the first window in the ancestry that the window manager lists as a client,
  // rather than its frame.
  for (const xcb_window_t window : path) {
    if (x11::Has(clients, window)) return {KeyboardHolder::Kind::Other, window};
  }
  // Without a window manager every top-level window is a client.
  if (clients.empty() && x11::Words(c, root, "_NET_SUPPORTING_WM_CHECK").empty()) {
    return {KeyboardHolder::Kind::Other, path.back()};
  }
  // Focus in some other window, such as one of the window manager's own, gives no holder.
  return {};
}

KeyboardHolder KeyboardBefore() { return TheRecord().Before(); }
void KeyboardMoved() { TheRecord().Moved(); }
bool KeyboardSettling() { return TheRecord().Settling(); }

std::vector<QWidget*> ProgramWindowsOver(xcb_window_t client) {
  std::vector<QWidget*> over;
  xcb_connection_t* const c = x11::Connection();
  if (c == nullptr) return over;
  const xcb_window_t root = x11::Root(c, client);
  const auto tree = x11::Own(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
  if (!tree) return over;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  const std::vector<xcb_window_t> stacking(children,
                                           children + xcb_query_tree_children_length(tree.get()));
  const TopLevel other = TopLevelOf(c, client, stacking);
  if (other.index < 0) return over;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!IsProgramWindow(*widget) || !widget->isVisible()) continue;
    const TopLevel ours = TopLevelOf(c, static_cast<xcb_window_t>(widget->winId()), stacking);
    // A higher index lies higher in the stack.
    if (ours.index > other.index && ours.area.intersects(other.area)) over.push_back(widget);
  }
  return over;
}

bool ShownClient(xcb_window_t client) {
  xcb_connection_t* const c = x11::Connection();
  if (c == nullptr) return false;
  const xcb_window_t root = x11::Root(c, client);
  // Without a client list, as with no window manager, nothing counts as shown.
  if (!x11::Has(x11::Words(c, root, "_NET_CLIENT_LIST"), client)) return false;
  const auto attributes =
      x11::Own(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, client), nullptr));
  return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Popups, tool tips and other window types are not counted.
bool IsProgramWindow(const QWidget& widget) {
  const Qt::WindowType type = widget.windowType();
  return widget.isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

}  // namespace ui::qt
