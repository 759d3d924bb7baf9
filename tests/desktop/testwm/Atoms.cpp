/*
 * Interns every atom named in TEST_WM_ATOMS into its Atoms member, and wraps the XCB property
 * calls the window manager uses. Those calls read a property as 32-bit words, or replace one with
 * 32-bit words or with 8-bit text.
 */
#include "Atoms.h"

#include <cstdlib>
#include <cstring>

void Atoms::Intern(xcb_connection_t* c) {
  // All asked at once, then all read: one round trip.
  struct Asked {
    xcb_atom_t* atom;
    xcb_intern_atom_cookie_t cookie;
  };
  std::vector<Asked> asked;
#define TEST_WM_ATOM_ASK(member, name) \
  asked.push_back({&member, xcb_intern_atom(c, 0, std::strlen(name), name)});
  TEST_WM_ATOMS(TEST_WM_ATOM_ASK)
#undef TEST_WM_ATOM_ASK
  for (const Asked& a : asked) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, a.cookie, nullptr);
    // A failed request leaves the member at the XCB_ATOM_NONE it was initialised to; std::free on
    // a null reply does nothing.
    if (reply != nullptr) *a.atom = reply->atom;
    std::free(reply);
  }
}

std::vector<std::uint32_t> Words(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
  // Asks for at most 1024 words of any type, starting at offset 0, so a longer value comes back
  // cut to that length.
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
  std::vector<std::uint32_t> words;
  if (reply != nullptr && reply->format == 32) {
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    // The value length is given in bytes, so a 12-byte value gives 3 words.
    words.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return words;
}

void SetWords(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
              const std::vector<std::uint32_t>& words) {
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, type, 32,
                      static_cast<std::uint32_t>(words.size()), words.data());
}

void SetText(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
             std::string_view text) {
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, type, 8,
                      static_cast<std::uint32_t>(text.size()), text.data());
}
