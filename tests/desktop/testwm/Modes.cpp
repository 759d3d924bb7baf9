/*
 * Turns a comma-separated list of mode names into Habits by looking each name up in a table that
 * pairs it with a pointer to the Habits flag it turns on. ModeNames lists the names from the same
 * table.
 */
#include "Modes.h"

namespace {

struct Mode {
  std::string_view name;
  bool Habits::*habit;
};

constexpr Mode kModes[] = {
    {"maximized-unallowed", &Habits::maximizedUnallowed},
    {"late-map", &Habits::lateMap},
    {"late-maximize", &Habits::lateMaximize},
    {"maximize-past-edges", &Habits::maximizePastEdges},
    {"ignore-state", &Habits::ignoreState},
    {"refuse", &Habits::refuse},
    {"silent", &Habits::silent},
    {"echo", &Habits::echo},
    {"iconic-on-switch", &Habits::iconicOnSwitch},
    {"no-hidden", &Habits::noHidden},
    {"focus-by-stacking", &Habits::focusByStacking},
    {"loose-transients", &Habits::looseTransients},
    {"focus-restored", &Habits::focusRestored},
    {"raise-restored", &Habits::raiseRestored},
    {"focus-holder", &Habits::focusHolder},
    {"tile", &Habits::tile},
    {"no-workarea", &Habits::noWorkarea},
    {"urgent-activation", &Habits::urgentActivation},
    {"release-settle", &Habits::releaseSettle},
};

}  // namespace

std::optional<Habits> ParseModes(std::string_view list, std::string* unknown) {
  Habits habits;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view name = list.substr(0, comma);
    // Once no comma is left, the rest is emptied, so the loop ends after this name; "echo,,tile"
    // yields "echo", "" and "tile".
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    // Empty names from doubled, leading or trailing commas are skipped rather than refused.
    if (name.empty()) continue;
    bool known = false;
    for (const Mode& mode : kModes) {
      if (mode.name == name) {
        // A name given twice only sets its flag true again.
        habits.*mode.habit = true;
        known = true;
      }
    }
    // The first unknown name ends parsing, and the flags already set are dropped.
    if (!known) {
      if (unknown != nullptr) *unknown = std::string(name);
      return std::nullopt;
    }
  }
  return habits;
}

std::string ModeNames() {
  std::string names;
  for (const Mode& mode : kModes) {
    if (!names.empty()) names += ", ";
    names += mode.name;
  }
  return names;
}
