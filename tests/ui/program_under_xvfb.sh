#!/usr/bin/env bash
# Starts the lumora program under a virtual X server, waits for its two windows and ends it
# with Ctrl+Q; the program must exit with status 0 within the time allowed.
# Usage: program_under_xvfb.sh <path to lumora>
set -euo pipefail

program=$1
if [[ -z "${LUMORA_UNDER_XVFB:-}" ]]; then
  export LUMORA_UNDER_XVFB=1
  exec xvfb-run -a "$0" "$@"
fi

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_RUNTIME_DIR=$home QT_QPA_PLATFORM=xcb

"$program" &
pid=$!

main=$(timeout 30 xdotool search --sync --name '^Lumora$' | head -n 1) || true
list=$(timeout 30 xdotool search --sync --name '^Files added to gallery$' | head -n 1) || true
if [[ -z "$main" || -z "$list" ]]; then
  echo "The windows did not appear (main: '$main', list: '$list')" >&2
  kill "$pid"
  exit 1
fi

# Without a window manager nothing is active until it is given the focus; Qt's shortcuts
# work only in the active window.
xdotool windowfocus --sync "$main"
xdotool key ctrl+q

for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "The program did not end within 10 seconds of Ctrl+Q" >&2
  kill "$pid"
  exit 1
fi
status=0
wait "$pid" || status=$?
if [[ $status -ne 0 ]]; then
  echo "The program exited with status $status" >&2
  exit 1
fi
echo "Started, showed 'Lumora' and 'Files added to gallery', ended on Ctrl+Q with status 0"
