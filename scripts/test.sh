#!/usr/bin/env bash
# Builds everything and runs every test through ctest. The real-display
# tests (label xdisplay) get an X server of their own, Xvfb with the openbox
# window manager on a free display number, stopped again at the end; when
# it cannot start, those tests fail and say why.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"

xvfb_pid=""
wm_pid=""
display_file="$(mktemp)"
stop_x() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -f "$display_file"
  true
}
trap stop_x EXIT
# -displayfd: the server takes the first free number and writes it when ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -s "$display_file" ]; then
  export QORVANE_XDISPLAY=":$(head -n 1 "$display_file")"
  DISPLAY="$QORVANE_XDISPLAY" openbox >/dev/null 2>&1 &
  wm_pid=$!
else
  echo "Xvfb did not start: the real-display tests (label xdisplay) will fail." >&2
fi

cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
