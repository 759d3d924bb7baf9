/*
 * Wraps the few XCB calls the program makes on Qt's own X11 connection: finding that connection,
 * interning atoms, reading and writing 32-bit properties, sending client messages to the window
 * manager through the root window, walking a window's parents and tracking the latest server
 * timestamp. Atom and Root keep their answers in function statics, so both assume the one
 * connection that Connection returns. Every reply is wrapped by Own, so it is freed with std::free
 * when it leaves scope. NoteTime and LastTime share one file-local timestamp.
 */
#include "ui/qt/X11Helpers.h"

#include <QtGui/qguiapplication_platform.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace ui::qt::x11 {
xcb_connection_t* Connection() {
  // Null when no QGuiApplication exists yet or when the platform interface is not X11, so callers
  // must test the result before any xcb call.
  auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}

Link LinkOf(QWidget& window) {
  xcb_connection_t* const connection = Connection();
  // An empty Link converts to false, which lets callers skip all X11 work off X11.
  if (connection == nullptr) return {};
  return {connection, static_cast<xcb_window_t>(window.winId())};
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  // std::less<> lets find take the const char* without building a string. A failed lookup is not
  // stored, so a name that gave XCB_ATOM_NONE is asked of the server again on the next call.
  static std::map<std::string, xcb_atom_t, std::less<>> known;
  if (const auto found = known.find(name); found != known.end()) return found->second;
  // only_if_exists is 0, so the server creates the atom if it has none by that name.
  const auto reply = Own(xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
      nullptr));
  if (!reply) return XCB_ATOM_NONE;
  known.emplace(name, reply->atom);
  return reply->atom;
}

xcb_window_t Root(xcb_connection_t* connection, xcb_window_t window) {
  // Filled by the first successful query and never refreshed: every later call returns it,
  // whatever window is passed. If the query fails, it stays NONE and the next call queries again.
  static xcb_window_t root = XCB_WINDOW_NONE;
  if (root != XCB_WINDOW_NONE) return root;
  const auto tree =
      Own(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
  if (tree) root = tree->root;
  return root;
}

std::vector<std::uint32_t> Words(xcb_connection_t* connection, xcb_window_t window,
                                 const char* name) {
  const xcb_atom_t property = Atom(connection, name);
  std::vector<std::uint32_t> values;
  if (property == XCB_ATOM_NONE) return values;
  // Reads from offset 0 at most 1024 units of 4 bytes, of any type.
  const auto reply = Own(xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
      nullptr));
  // Only format 32 is taken: an 8- or 16-bit property, or a missing one, gives an empty vector.
  // For format 32, value_len is the number of words.
  if (reply && reply->format == 32) {
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    values.assign(data, data + reply->value_len);
  }
  return values;
}

void SetWords(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
              xcb_atom_t type, const std::vector<std::uint32_t>& words) {
  // An atom that could not be interned makes this a no-op.
  if (property == XCB_ATOM_NONE) return;
  // Replace mode overwrites the whole property; an empty vector leaves a property of length zero
  // rather than none.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 32,
                      static_cast<std::uint32_t>(words.size()), words.data());
}

bool Has(const std::vector<std::uint32_t>& atoms, xcb_atom_t atom) {
  // NONE never counts as present, so a failed Atom lookup reads as absent even if the list holds a
  // zero.
  return atom != XCB_ATOM_NONE && std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

bool Supported(xcb_connection_t* connection, xcb_window_t root, const char* name) {
  return Has(Words(connection, root, "_NET_SUPPORTED"), Atom(connection, name));
}

void AskWindowManager(const Link& link, const char* type,
                      std::initializer_list<std::uint32_t> data) {
  const xcb_window_t root = Root(link.connection, link.window);
  // Without a known root, the message is dropped.
  if (root == XCB_WINDOW_NONE) return;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = link.window;
  message.type = Atom(link.connection, type);
  // Slots not filled keep the zero of the {} initialisation above.
  std::copy(data.begin(), data.end(), message.data.data32);
  // Sent to the root with both substructure masks and propagate 0, so that it reaches the window
  // manager.
  xcb_send_event(link.connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
}

std::vector<xcb_window_t> Ancestry(xcb_connection_t* connection, xcb_window_t window) {
  std::vector<xcb_window_t> path;
  // Example: window W framed by F under root R. W's parent is F, so W is pushed; F's parent is R,
  // so F is pushed and the loop stops, giving {W, F}. The root itself is never included.
  for (int depth = 0; depth < 16 && window != XCB_WINDOW_NONE; ++depth) {
    const auto tree =
        Own(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    // Starting at the root gives an empty path.
    if (!tree || window == tree->root) break;
    path.push_back(window);
    if (tree->parent == tree->root) break;
    window = tree->parent;
  }
  return path;
}

namespace {
// XCB_CURRENT_TIME (zero) stands for "no time seen yet".
xcb_timestamp_t lastTime = XCB_CURRENT_TIME;
}  // namespace

void NoteTime(xcb_timestamp_t time) {
  // Server time wraps after 49 days: the later one is the one less than half
  // the range ahead.
  if (lastTime == XCB_CURRENT_TIME || static_cast<std::int32_t>(time - lastTime) > 0) {
    lastTime = time;
  }
}

// XCB_CURRENT_TIME until NoteTime has recorded a time.
xcb_timestamp_t LastTime() { return lastTime; }

}  // namespace ui::qt::x11
