#include "ui/qt/QtDesktopHints.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui::qt {
namespace {

// Motif window manager hints, the only standard way on X11 to take moving and
// resizing away from the title bar and the border.
enum : std::uint32_t {
  kHintsFunctions = 1,
  kHintsDecorations = 2,
  kFuncResize = 2,
  kFuncMove = 4,
  kFuncClose = 32,
  kDecorBorder = 2,
  kDecorTitle = 8,
  kDecorMenu = 16,
};

struct X11 {
  xcb_connection_t* connection = nullptr;
  xcb_window_t window = 0;
};

X11 X11Of(QWidget& window) {
  auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return {};
  return {x11->connection(), static_cast<xcb_window_t>(window.winId())};
}

// Atoms never change for a connection, and the program has one: each is
// asked of the server once, not at every move of a window.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  static std::map<std::string, xcb_atom_t, std::less<>> known;
  if (const auto found = known.find(name); found != known.end()) return found->second;
  const auto cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  if (!reply) return XCB_ATOM_NONE;
  known.emplace(name, reply->atom);
  return reply->atom;
}

void SetMotifHints(const X11& x11, std::uint32_t functions, std::uint32_t decorations) {
  const xcb_atom_t motif = Atom(x11.connection, "_MOTIF_WM_HINTS");
  if (motif == XCB_ATOM_NONE) return;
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
  const auto cookie =
      xcb_get_property(x11.connection, 0, x11.window, state, XCB_ATOM_ATOM, 0, 1024);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(x11.connection, cookie, nullptr), &std::free);
  if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
    const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    atoms.assign(data, data + reply->value_len);
  }
  std::erase(atoms, skipTaskbar);
  if (skip) atoms.push_back(skipTaskbar);
  xcb_change_property(x11.connection, XCB_PROP_MODE_REPLACE, x11.window, state, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(atoms.size()), atoms.data());
}

std::vector<std::uint32_t> Cardinals(const X11& x11, const char* name) {
  const xcb_atom_t property = Atom(x11.connection, name);
  std::vector<std::uint32_t> values;
  if (property == XCB_ATOM_NONE) return values;
  const auto cookie =
      xcb_get_property(x11.connection, 0, x11.window, property, XCB_ATOM_CARDINAL, 0, 16);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(x11.connection, cookie, nullptr), &std::free);
  if (reply && reply->format == 32 && reply->type == XCB_ATOM_CARDINAL) {
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    values.assign(data, data + reply->value_len);
  }
  return values;
}

class FrameWatcher final : public QAbstractNativeEventFilter {
 public:
  explicit FrameWatcher(xcb_connection_t* connection)
      : frameExtents_(Atom(connection, "_NET_FRAME_EXTENTS")),
        state_(Atom(connection, "_NET_WM_STATE")) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
    const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
    if (property->atom != frameExtents_ && property->atom != state_) return false;
    if (QWidget* window = QWidget::find(property->window)) {
      QCoreApplication::postEvent(window, new QEvent(kFrameChanged));
    }
    return false;
  }

 private:
  xcb_atom_t frameExtents_;
  xcb_atom_t state_;
};

}  // namespace

void WatchFrames() {
  auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return;
  static FrameWatcher watcher(x11->connection());
  static const bool installed = (qGuiApp->installNativeEventFilter(&watcher), true);
  (void)installed;
}

std::optional<QMargins> FrameExtents(QWidget& window) {
  const X11 x11 = X11Of(window);
  if (x11.connection == nullptr) return std::nullopt;
  const std::vector<std::uint32_t> extents = Cardinals(x11, "_NET_FRAME_EXTENTS");
  if (extents.size() != 4) return std::nullopt;
  // Left, right, top, bottom, in the screen's pixels; Qt places in its own.
  const double ratio = window.devicePixelRatioF();
  const auto logical = [ratio](std::uint32_t pixels) {
    return static_cast<int>(std::lround(pixels / ratio));
  };
  return QMargins(logical(extents[0]), logical(extents[2]), logical(extents[1]),
                  logical(extents[3]));
}

void HintsBeforeMap(QWidget& window, bool inTaskbar) {
  const X11 x11 = X11Of(window);
  if (x11.connection == nullptr) return;
  // Moving and resizing stay allowed until the map: a window manager will
  // not maximize a window it may not move or resize.
  SetMotifHints(x11, kFuncResize | kFuncMove | kFuncClose, kDecorBorder | kDecorTitle | kDecorMenu);
  SetSkipTaskbar(x11, !inTaskbar);
  xcb_flush(x11.connection);
}

void LockAfterMap(QWidget& window) {
  const X11 x11 = X11Of(window);
  if (x11.connection == nullptr) return;
  SetMotifHints(x11, kFuncClose, kDecorBorder | kDecorTitle | kDecorMenu);
  xcb_flush(x11.connection);
}

}  // namespace ui::qt
