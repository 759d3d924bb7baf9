#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <vector>

class QWidget;

// The few X11 calls the program makes beside Qt, on Qt's own connection.
namespace ui::qt::x11 {

// A top-level window of the program on the X server; empty off X11.
struct Link {
  xcb_connection_t* connection = nullptr;
  xcb_window_t window = XCB_WINDOW_NONE;
  explicit operator bool() const { return connection != nullptr; }
};
Link LinkOf(QWidget& window);
// A reply of the server, freed with it.
template <typename T>
std::unique_ptr<T, decltype(&std::free)> Own(T* reply) {
  return {reply, &std::free};
}

// Qt's connection; null off X11.
xcb_connection_t* Connection();

// Atoms never change for a connection, and the program has one: each is
// asked of the server once.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name);
// The root of the program's screen, asked once.
xcb_window_t Root(xcb_connection_t* connection, xcb_window_t window);

// A property of 32-bit values, of any type; empty where there is none.
std::vector<std::uint32_t> Words(xcb_connection_t* connection, xcb_window_t window,
                                 const char* name);
void SetWords(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
              xcb_atom_t type, const std::vector<std::uint32_t>& words);
bool Has(const std::vector<std::uint32_t>& atoms, xcb_atom_t atom);
// Whether the window manager names `name` in _NET_SUPPORTED: a state it does
// not support is only what a client wrote.
bool Supported(xcb_connection_t* connection, xcb_window_t root, const char* name);

// A request to the window manager about a window, the program's own or, as a
// pager asks, another program's.
void AskWindowManager(const Link& link, const char* type,
                      std::initializer_list<std::uint32_t> data);

// The window and the windows around it, up to the root's child: the first
// one that the window manager lists as a client is the top-level window.
std::vector<xcb_window_t> Ancestry(xcb_connection_t* connection, xcb_window_t window);

// The latest server time the program has seen, for requests that a window
// manager weighs by the time of the user's last action.
void NoteTime(xcb_timestamp_t time);
xcb_timestamp_t LastTime();

// The values of such requests.
inline constexpr std::uint32_t kRemove = 0, kAdd = 1;
inline constexpr std::uint32_t kFromApplication = 1, kFromPager = 2;
inline constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;

}  // namespace ui::qt::x11
