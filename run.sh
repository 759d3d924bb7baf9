#!/usr/bin/env bash
# Builds and starts the program. Without a display it runs under Xvfb with the
# openbox window manager, saves a screenshot of the main window once it is
# painted and says where, or fails saying what never came.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

if [ -n "${DISPLAY:-}" ]; then
  exec build/bin/tarvel
fi

# How long a step may take before it is called a hang: ample on a busy
# machine. Every wait ends as soon as what it awaits is there.
limit=60

# A home and a runtime folder of their own for openbox and the program, where
# they keep their caches and logs, gone at the end: the user's home and
# settings stay out of this.
scratch=$(mktemp -d)
mkdir -m 700 "$scratch/home" "$scratch/runtime"
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime"
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
# No session bus: where the variable is unset, a library that wants one starts
# one of its own, which would outlive this script.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-session-bus"
started=()
finish() {
  kill "${started[@]}" 2>/dev/null || true
  wait "${started[@]}" 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT

# Runs the command given until it succeeds; fails naming what never came.
await() {
  local what=$1 deadline=$((SECONDS + limit))
  shift
  until "$@"; do
    if ((SECONDS >= deadline)); then
      echo "run.sh: no $what after $limit s" >&2
      return 1
    fi
    sleep 0.2
  done
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
started=($!)
await "X server (Xvfb)" test -s "$scratch/display"
export DISPLAY=":$(head -n 1 "$scratch/display")"

openbox --sm-disable >/dev/null 2>&1 &
started=($! "${started[@]}")
# openbox names its desktops once it manages the screen.
await "window manager (openbox)" xdotool get_num_desktops >/dev/null 2>&1

build/bin/tarvel &
program=$!
started=("$program" "${started[@]}")

alive() {
  kill -0 "$program" 2>/dev/null && return
  echo "run.sh: the program ended before its window was painted" >&2
  exit 1
}
mapped() {
  alive
  window=$(xdotool search --onlyvisible --pid "$program" 2>/dev/null | head -n 1)
  [ -n "$window" ]
}
await "window of the program on the screen" mapped

# Painted once most of the window is no longer black, and at rest once two
# screenshots in a row show the same.
shot="$PWD/build/screenshot-principal.png"
painted() {
  alive
  local X= Y= WIDTH= HEIGHT= SCREEN= WINDOW= lit
  eval "$(xdotool getwindowgeometry --shell "$window")" && [ -n "$WIDTH" ] || return 1
  import -window root "$scratch/now.png" 2>/dev/null || return 1
  lit=$(convert "$scratch/now.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -threshold 0 \
    -format '%[fx:mean]' info:) || return 1
  if awk "BEGIN { exit !($lit > 0.5) }" && [ -f "$scratch/before.png" ] &&
    compare -metric AE "$scratch/before.png" "$scratch/now.png" null: 2>/dev/null; then
    return 0
  fi
  mv "$scratch/now.png" "$scratch/before.png"
  return 1
}
await "painted main window" painted
mv "$scratch/now.png" "$shot"
echo "No display: the program ran under Xvfb with openbox; screenshot of the main window: $shot"
