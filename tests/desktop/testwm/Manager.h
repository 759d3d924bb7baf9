#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "Atoms.h"
#include "Modes.h"

// The frame around each client: a title bar on top, a thin border elsewhere.
constexpr int kBorder = 1;
constexpr int kTitle = 18;
// The panel the window manager keeps at the foot of the screen.
constexpr int kPanel = 20;
constexpr std::uint32_t kDesktops = 4;
constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;
// The source indication of a pager's or a task bar's request: the user's own.
constexpr std::uint32_t kFromPager = 2;

struct Rect {
  int x = 0, y = 0, w = 1, h = 1;
  bool operator==(const Rect&) const = default;
};

// A window the window manager manages.
struct Client {
  xcb_window_t window = XCB_WINDOW_NONE;
  xcb_window_t frame = XCB_WINDOW_NONE;
  // The frame's corner on the screen and the client's own size.
  Rect geo;
  // Where the client asked to be when it was mapped.
  Rect asMapped;
  // Where it was before it was maximized, while it is.
  std::optional<Rect> beforeMaximized;
  std::uint32_t desktop = 0;

  bool minimized = false;
  bool shaded = false;
  bool maxVert = false;
  bool maxHorz = false;
  bool modal = false;
  bool skipTaskbar = false;
  bool attention = false;
  // Iconic only because a desktop switch took its desktop out of view.
  bool iconicOffDesktop = false;

  bool frameMapped = false;
  bool clientMapped = false;
  // Unmaps of the client that the window manager made itself.
  int unmapsToIgnore = 0;

  // ICCCM: WM_HINTS input, WM_PROTOCOLS, WM_TRANSIENT_FOR, win_gravity.
  bool input = true;
  bool takeFocus = false;
  bool deleteWindow = false;
  xcb_window_t transientFor = XCB_WINDOW_NONE;
  std::uint32_t gravity = XCB_GRAVITY_NORTH_WEST;
  // _MOTIF_WM_HINTS functions, where the client gives them.
  bool hasMotifFunctions = false;
  std::uint32_t motifFunctions = 0;

  bool Maximized() const { return maxVert || maxHorz; }
};

// What a window may have done to it: _NET_WM_ALLOWED_ACTIONS.
struct Allowed {
  bool move = true;
  bool resize = true;
  bool maximize = true;
  bool minimize = true;
  bool close = true;
};

// A move or a resize asked for a client: a configure request or
// _NET_MOVERESIZE_WINDOW.
struct PlaceRequest {
  bool hasX = false, hasY = false, hasW = false, hasH = false;
  int x = 0, y = 0, w = 0, h = 0;
  std::uint32_t gravity = XCB_GRAVITY_NORTH_WEST;
  bool Any() const { return hasX || hasY || hasW || hasH; }
};

class Manager {
 public:
  explicit Manager(const Habits& habits);
  ~Manager();
  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;

  // Becomes the display's window manager: 0, or the status to exit with.
  int Start();
  // Until something is written on `stopFd` (a signal) or the display goes:
  // the status to exit with.
  int Run(int stopFd);

 private:
  // Start and end (Manager.cpp).
  void CreateOwnWindows();
  void PublishRoot();
  void PublishWorkArea();
  // The tests change the work area by asking for another panel height.
  void SetPanel(int height);
  std::vector<xcb_atom_t> Supported() const;
  void ManageExisting();
  void Shutdown();

  // The event loop and its timers.
  xcb_generic_event_t* NextEvent();
  void Handle(const xcb_generic_event_t* event);
  void After(std::chrono::milliseconds delay, std::function<void()> run);
  void PublishPending();
  int MsToNextTimer() const;
  void RunDueTimers();
  xcb_timestamp_t ServerTime();

  // Windows coming and going.
  void OnMapRequest(const xcb_map_request_event_t& event);
  void HandleMap(xcb_window_t window);
  void Manage(xcb_window_t window, bool alreadyMapped);
  void ReadHints(Client& c);
  void OnPropertyNotify(const xcb_property_notify_event_t& event);
  void OnUnmapNotify(const xcb_unmap_notify_event_t& event);
  void OnDestroyNotify(const xcb_destroy_notify_event_t& event);
  void Unmanage(Client& c, bool destroyed);

  // The mouse: click to focus, Alt drags.
  void OnButtonPress(const xcb_button_press_event_t& event);
  void OnMotion(const xcb_motion_notify_event_t& event);
  void OnButtonRelease(const xcb_button_release_event_t& event);

  // What applications and pagers ask (Requests.cpp).
  void OnConfigureRequest(const xcb_configure_request_event_t& event);
  void OnClientMessage(const xcb_client_message_event_t& event);
  void Count(Client& c);
  void CountFrom(Client& c, std::uint32_t source);
  void MoveResize(Client& c, const PlaceRequest& request);
  void ChangeStates(Client& c, std::uint32_t action, const std::uint32_t properties[2]);
  void RequestMaximized(Client& c, bool vert, bool horz);
  void StackRequest(Client& c, xcb_window_t sibling, std::uint32_t mode);
  void Activate(Client& c);
  void SendToDesktop(Client& c, std::uint32_t desktop);
  void Close(Client& c);
  void SendProtocol(Client& c, xcb_atom_t protocol, xcb_timestamp_t time);

  // Each habit decided in one place (Placement.cpp).
  std::chrono::milliseconds MapDelay() const;              // late-map
  bool LaysOutLate() const;                                // late-maximize
  bool KeepsGeometry(const Client& c) const;               // refuse, tile, maximized
  bool KeepsMaximized(const Client& c) const;              // maximized-unallowed
  Rect MaximizedFrame(const Client& c, bool atMap) const;  // maximized-unallowed, past-edges
  void AfterMotifChange(Client& c);                        // maximized-unallowed
  bool HonoursStateMessage(std::uint32_t source) const;    // ignore-state
  bool EchoesNotices() const;                              // echo
  bool RefusesSilently() const;                            // silent
  void StateAfterSwitch(Client& c);                        // iconic-on-switch
  bool SetsHidden() const;                                 // no-hidden
  Client* NextFocus() const;                               // focus-by-stacking
  bool FocusesRestored() const;                            // focus-restored
  void FocusAfterSentAway();                               // focus-holder
  void FocusNobody();                                      // focus-holder
  bool Tiles() const;                                      // tile
  Rect Tile() const;                                       // tile
  void TakeActionsAway(Allowed& a) const;                  // maximized-unallowed, tile
  bool PublishesGeometry() const;                          // no-workarea
  bool SwitchesToActivate(Client& c);                      // urgent-activation
  void AfterDrag(Client& c);                               // release-settle

  // Where windows lie and what they show.
  Allowed AllowedOf(const Client& c) const;
  bool MayMaximize(const Client& c) const;
  Rect FrameOf(const Client& c) const;
  void Apply(Client& c, const Rect& geo);
  void SendNotice(Client& c);
  void SetMaximized(Client& c, bool vert, bool horz, bool atMap);
  void LeaveMaximized(Client& c);
  void Shade(Client& c, bool shaded);
  void Minimize(Client& c);
  void SetMinimizedWithTransients(Client& c, bool minimized);
  void Restore(Client& c, bool focus);
  bool OnCurrentDesktop(const Client& c) const;
  void UpdateVisibility(Client& c);
  void SwitchDesktop(std::uint32_t desktop);
  void WriteWmState(Client& c);
  void WriteNetState(Client& c);
  void WriteAllowedActions(Client& c);
  void WriteDesktop(Client& c);
  void WriteFrameExtents(xcb_window_t window);
  void PublishClientLists();

  // Stacking, bottom to top.
  void Raise(Client& c);
  void Restack();

  // Focus.
  bool CanFocus(const Client& c) const;
  void Focus(Client& c);
  void FocusAfterLeaving();
  void FocusIfHidden();
  void MarkActive(Client* c);
  void Paint(Client& c);

  Client* Find(xcb_window_t window) const;
  Client* FindByFrame(xcb_window_t frame) const;

  const Habits habits_;
  xcb_connection_t* c_ = nullptr;
  xcb_screen_t* screen_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  Atoms atoms_;
  Rect screenRect_;
  Rect workArea_;

  xcb_window_t check_ = XCB_WINDOW_NONE;
  xcb_window_t panel_ = XCB_WINDOW_NONE;
  xcb_window_t holder_ = XCB_WINDOW_NONE;

  std::map<xcb_window_t, std::unique_ptr<Client>> clients_;
  std::map<xcb_window_t, Client*> frames_;
  std::vector<xcb_window_t> mapOrder_;      // _NET_CLIENT_LIST: oldest first
  std::vector<xcb_window_t> stack_;         // bottom to top
  std::vector<xcb_window_t> focusHistory_;  // most recent last
  xcb_window_t active_ = XCB_WINDOW_NONE;
  std::uint32_t currentDesktop_ = 0;
  // Requests from applications, per window: kept while the window lives.
  std::map<xcb_window_t, std::uint32_t> requests_;
  // Map requests waiting for their turn (late-map).
  std::set<xcb_window_t> waitingMaps_;

  struct Drag {
    xcb_window_t window;
    bool resize;
    std::uint8_t button;
    int startX, startY;
    Rect start;
  };
  std::optional<Drag> drag_;

  struct Timer {
    std::chrono::steady_clock::time_point due;
    std::function<void()> run;
  };
  std::vector<Timer> timers_;
  // Events read while waiting for something else.
  std::deque<xcb_generic_event_t*> pending_;
};
