#!/usr/bin/env bash
# Builds and starts the program. Without a display it runs under Xvfb with the
# openbox window manager, saves a screenshot of the main window and says where.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

if [ -n "${DISPLAY:-}" ]; then
  exec build/bin/tarvel
fi

number=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$number"' EXIT
for _ in $(seq 50); do [ -s "$number" ] && break; sleep 0.1; done
display=":$(head -n 1 "$number")"
DISPLAY=$display openbox --sm-disable >/dev/null 2>&1 &
manager=$!
trap 'kill $manager $xvfb 2>/dev/null || true; rm -f "$number"' EXIT
sleep 1
DISPLAY=$display build/bin/tarvel &
program=$!
sleep 3
shot="$PWD/build/screenshot-principal.png"
DISPLAY=$display import -window root "$shot"
kill $program 2>/dev/null || true
echo "No display: the program ran under Xvfb with openbox; screenshot of the main window: $shot"
