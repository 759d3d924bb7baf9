/*
 * Lists every atom name once as an X-macro, so that the Atoms struct's members and the requests in
 * Atoms::Intern come from the same table and cannot drift apart. Each entry pairs a member name
 * with the atom's string, and adding an entry adds both a field and a request. Callers construct
 * Atoms, call Intern once on a live connection, and then pass its members to the property helpers
 * declared below. Those helpers read or replace a whole property on one window.
 */
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <string_view>
#include <vector>

// Every atom the window manager speaks, asked of the server once.
#define TEST_WM_ATOMS(X)                                      \
  X(wmState, "WM_STATE")                                      \
  X(wmProtocols, "WM_PROTOCOLS")                              \
  X(wmDeleteWindow, "WM_DELETE_WINDOW")                       \
  X(wmTakeFocus, "WM_TAKE_FOCUS")                             \
  X(wmChangeState, "WM_CHANGE_STATE")                         \
  X(motifWmHints, "_MOTIF_WM_HINTS")                          \
  X(utf8String, "UTF8_STRING")                                \
  X(supported, "_NET_SUPPORTED")                              \
  X(supportingWmCheck, "_NET_SUPPORTING_WM_CHECK")            \
  X(wmName, "_NET_WM_NAME")                                   \
  X(numberOfDesktops, "_NET_NUMBER_OF_DESKTOPS")              \
  X(currentDesktop, "_NET_CURRENT_DESKTOP")                   \
  X(desktopNames, "_NET_DESKTOP_NAMES")                       \
  X(desktopGeometry, "_NET_DESKTOP_GEOMETRY")                 \
  X(desktopViewport, "_NET_DESKTOP_VIEWPORT")                 \
  X(workarea, "_NET_WORKAREA")                                \
  X(clientList, "_NET_CLIENT_LIST")                           \
  X(clientListStacking, "_NET_CLIENT_LIST_STACKING")          \
  X(activeWindow, "_NET_ACTIVE_WINDOW")                       \
  X(wmDesktop, "_NET_WM_DESKTOP")                             \
  X(netWmState, "_NET_WM_STATE")                              \
  X(stateMaximizedVert, "_NET_WM_STATE_MAXIMIZED_VERT")       \
  X(stateMaximizedHorz, "_NET_WM_STATE_MAXIMIZED_HORZ")       \
  X(stateHidden, "_NET_WM_STATE_HIDDEN")                      \
  X(stateShaded, "_NET_WM_STATE_SHADED")                      \
  X(stateModal, "_NET_WM_STATE_MODAL")                        \
  X(stateSkipTaskbar, "_NET_WM_STATE_SKIP_TASKBAR")           \
  X(stateFocused, "_NET_WM_STATE_FOCUSED")                    \
  X(stateDemandsAttention, "_NET_WM_STATE_DEMANDS_ATTENTION") \
  X(allowedActions, "_NET_WM_ALLOWED_ACTIONS")                \
  X(actionMove, "_NET_WM_ACTION_MOVE")                        \
  X(actionResize, "_NET_WM_ACTION_RESIZE")                    \
  X(actionMaximizeHorz, "_NET_WM_ACTION_MAXIMIZE_HORZ")       \
  X(actionMaximizeVert, "_NET_WM_ACTION_MAXIMIZE_VERT")       \
  X(actionMinimize, "_NET_WM_ACTION_MINIMIZE")                \
  X(actionClose, "_NET_WM_ACTION_CLOSE")                      \
  X(actionShade, "_NET_WM_ACTION_SHADE")                      \
  X(actionChangeDesktop, "_NET_WM_ACTION_CHANGE_DESKTOP")     \
  X(frameExtents, "_NET_FRAME_EXTENTS")                       \
  X(requestFrameExtents, "_NET_REQUEST_FRAME_EXTENTS")        \
  X(restackWindow, "_NET_RESTACK_WINDOW")                     \
  X(moveresizeWindow, "_NET_MOVERESIZE_WINDOW")               \
  X(closeWindow, "_NET_CLOSE_WINDOW")                         \
  X(wmStrut, "_NET_WM_STRUT")                                 \
  X(wmStrutPartial, "_NET_WM_STRUT_PARTIAL")                  \
  X(wmWindowType, "_NET_WM_WINDOW_TYPE")                      \
  X(wmWindowTypeDock, "_NET_WM_WINDOW_TYPE_DOCK")             \
  X(requestCount, "_TARVEL_WM_REQUESTS")                      \
  X(ownWorkArea, "_TARVEL_WM_WORKAREA")                       \
  X(panelHeight, "_TARVEL_WM_PANEL")                          \
  X(pending, "_TARVEL_WM_PENDING")                            \
  X(timeProbe, "_TEST_WM_TIME")

// Holds the interned ids. A member stays XCB_ATOM_NONE until Intern fills it, and it stays so if
// its request fails.
struct Atoms {
// Expands each table entry into one xcb_atom_t field, named by the entry's first argument and
// starting as XCB_ATOM_NONE.
#define TEST_WM_ATOM_MEMBER(member, name) xcb_atom_t member = XCB_ATOM_NONE;
  TEST_WM_ATOMS(TEST_WM_ATOM_MEMBER)
#undef TEST_WM_ATOM_MEMBER

  void Intern(xcb_connection_t* c);
};

// A property of 32-bit words; empty where there is none or it has another
// format.
std::vector<std::uint32_t> Words(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property);
// Replaces the property with the words as format 32. The count passed is the vector's size, so an
// empty vector leaves the property present with no value.
void SetWords(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
              const std::vector<std::uint32_t>& words);
// Replaces the property with the text as format 8. The view's size, not a terminator, sets the
// length, so embedded NULs are written as they stand.
void SetText(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
             std::string_view text);
