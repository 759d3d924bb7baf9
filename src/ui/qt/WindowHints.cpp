#include "ui/qt/WindowHints.h"

#include <QWidget>
#include <cstdint>
#include <vector>

#include "ui/qt/X11Helpers.h"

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

void SetMotifHints(const x11::Link& link, std::uint32_t functions) {
  const xcb_atom_t motif = x11::Atom(link.connection, "_MOTIF_WM_HINTS");
  x11::SetWords(link.connection, link.window, motif, motif,
                {kHintsFunctions | kHintsDecorations, functions,
                 kDecorBorder | kDecorTitle | kDecorMenu, 0, 0});
}

// Qt writes its own states into _NET_WM_STATE at the map and keeps any other
// atom found there, so the task-bar state is added to the property beforehand.
void SetSkipTaskbar(const x11::Link& link, bool skip) {
  const xcb_atom_t skipTaskbar = x11::Atom(link.connection, "_NET_WM_STATE_SKIP_TASKBAR");
  if (skipTaskbar == XCB_ATOM_NONE) return;
  std::vector<std::uint32_t> atoms = x11::Words(link.connection, link.window, "_NET_WM_STATE");
  std::erase(atoms, skipTaskbar);
  if (skip) atoms.push_back(skipTaskbar);
  x11::SetWords(link.connection, link.window, x11::Atom(link.connection, "_NET_WM_STATE"),
                XCB_ATOM_ATOM, atoms);
}

}  // namespace

void HintsBeforeMap(QWidget& window, bool inTaskbar) {
  const x11::Link link = x11::LinkOf(window);
  if (!link) return;
  // Moving and resizing stay allowed until the map: a window manager will
  // not maximize a window it may not move or resize.
  SetMotifHints(link, kFuncResize | kFuncMove | kFuncClose);
  SetSkipTaskbar(link, !inTaskbar);
  xcb_flush(link.connection);
}

void LockAfterMap(QWidget& window) {
  const x11::Link link = x11::LinkOf(window);
  if (!link) return;
  SetMotifHints(link, kFuncClose);
  xcb_flush(link.connection);
}

void RenewLock(QWidget& window) { LockAfterMap(window); }

void NameOwner(QWidget& window, QWidget* owner) {
  const x11::Link link = x11::LinkOf(window);
  if (!link) return;
  if (owner != nullptr && owner != &window) {
    const xcb_window_t id = static_cast<xcb_window_t>(owner->winId());
    xcb_change_property(link.connection, XCB_PROP_MODE_REPLACE, link.window,
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &id);
  } else {
    xcb_delete_property(link.connection, link.window, XCB_ATOM_WM_TRANSIENT_FOR);
  }
  xcb_flush(link.connection);
}

void KeepWholePixelSizes(QWidget& window) {
  const x11::Link link = x11::LinkOf(window);
  if (!link) return;
  constexpr std::uint32_t kResizeIncrementHint = 1u << 6;
  constexpr std::size_t kFlags = 0, kWidthIncrement = 9, kHeightIncrement = 10, kCount = 18;
  std::vector<std::uint32_t> hints = x11::Words(link.connection, link.window, "WM_NORMAL_HINTS");
  if (hints.size() < kCount || (hints[kFlags] & kResizeIncrementHint) == 0) return;
  if (hints[kWidthIncrement] <= 1 && hints[kHeightIncrement] <= 1) return;
  hints[kFlags] &= ~kResizeIncrementHint;
  hints[kWidthIncrement] = hints[kHeightIncrement] = 0;
  x11::SetWords(link.connection, link.window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
                hints);
  xcb_flush(link.connection);
}

}  // namespace ui::qt
