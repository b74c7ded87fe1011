#!/usr/bin/env bash
# The ways a window ends: its close button ends the calculator with status
# 0, and still works on the red failure screen, where Home does nothing; and
# when the display itself goes away the program ends instead of lingering.
#
# Usage: WindowClose.sh NUMORA BADPICTURE_NUMORA CLOSE_WINDOW WORK_DIR
set -uo pipefail

numora=$1
badpicture=$2
close_window=$3
work=$4
rm -rf "$work"
mkdir -p "$work"
. "$(dirname "$0")/VirtualDisplay.sh"
require_tools Xvfb xdotool import convert
start_display

start_window "$numora" calculator
"$close_window" "$window" || fail "could not ask the window to close"
wait_exit
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status after the close button"

start_window "$badpicture" failure
# Decoding comes first, which takes a while in a sanitizer build: polled.
for _ in $(seq 50); do
  colour=$(window_pixel 320 240)
  [ "$colour" = "255,0,0" ] && break
  sleep 0.2
done
[ "$colour" = "255,0,0" ] || fail "the failure screen shows $colour, not red"
grep -q "Image Load Error HandPointer = (2)" "$work/failure.err" ||
  fail "the reason is not on standard error"
xdotool mousemove --window "$window" 320 240 key --window "$window" Home
sleep 0.5
kill -0 "$program_pid" 2>/dev/null || fail "Home ended the failure screen"
"$close_window" "$window" || fail "could not ask the window to close"
wait_exit
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status after closing the failure screen"
# The X server dies under the program, as when a desktop session ends.
start_window "$numora" orphan
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=""
wait_exit
[ "$exit_status" -ne 0 ] || fail "the program reported success when its display went away"
echo "window close: passed"
