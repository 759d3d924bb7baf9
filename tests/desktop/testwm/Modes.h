#pragma once

#include <optional>
#include <string>
#include <string_view>

// The habits of real window managers that the tests' window manager can
// copy, each turned on by its mode's name; they combine.
struct Habits {
  bool maximizedUnallowed = false;  // maximized-unallowed
  bool lateMap = false;             // late-map
  bool lateMaximize = false;        // late-maximize
  bool maximizePastEdges = false;   // maximize-past-edges
  bool ignoreState = false;         // ignore-state
  bool refuse = false;              // refuse
  bool silent = false;              // silent
  bool echo = false;                // echo
  bool iconicOnSwitch = false;      // iconic-on-switch
  bool noHidden = false;            // no-hidden
  bool focusByStacking = false;     // focus-by-stacking
  bool looseTransients = false;     // loose-transients
  bool focusRestored = false;       // focus-restored
  bool raiseRestored = false;       // raise-restored
  bool focusHolder = false;         // focus-holder
  bool tile = false;                // tile
  bool noWorkarea = false;          // no-workarea
  bool urgentActivation = false;    // urgent-activation
  bool releaseSettle = false;       // release-settle
};

// The habits a comma-separated list of modes names; nothing, with the name
// it did not know in `unknown`, when one is no mode.
std::optional<Habits> ParseModes(std::string_view list, std::string* unknown);

// Every mode's name, for a message.
std::string ModeNames();
