#!/usr/bin/env bash
# Builds and starts the program. Without a display it runs under Xvfb,
# saves a screenshot of the main window and says where.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

if [ -n "${DISPLAY:-}" ]; then
  exec build/bin/tarvel
fi

display=:97
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display build/bin/tarvel &
program=$!
sleep 3
shot="$PWD/build/screenshot-principal.png"
DISPLAY=$display import -window root "$shot"
kill $program 2>/dev/null || true
echo "No display: the program ran under Xvfb; screenshot of the main window: $shot"
