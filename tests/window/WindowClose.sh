#!/usr/bin/env bash
# The ways a window ends: its close button ends the calculator with status
# 0, every time, and still works on the red failure screen, where Home does
# nothing; and
# when the display itself goes away the program ends instead of lingering.
#
# Usage: WindowClose.sh NUMORA BADPICTURE_NUMORA CLOSE_WINDOW WORK_DIR
set -uo pipefail

numora=$1
badpicture=$2
close_window=$3
work=$4
. "$(dirname "$0")/VirtualDisplay.sh"
begin_window_test

# Twenty times in a row, each close at another moment: while the pictures
# are decoded, on the splash, and on the keypad amid typing and pointer
# moves (the events of the typed-key queue and the pointer update). Every
# other run on SDL's OpenGL renderer, as on a desktop with a graphics card:
# the window first seen must be the window, not one SDL replaces at once.
for run in $(seq 20); do
  renderer=software
  [ $((run % 2)) -eq 0 ] && renderer=opengl
  SDL_RENDER_DRIVER=$renderer SDL_AUDIODRIVER=dummy "$numora" >"$work/run$run.out" 2>"$work/run$run.err" &
  program_pid=$!
  window=""
  # Polled briefly but not flat out: a server kept busy answering searches
  # turns the program's own connection away, and it then finds no display.
  for _ in $(seq 3000); do
    window=$(xdotool search --name '^Numora$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.01
  done
  [ -n "$window" ] || fail "run $run: no Numora window appeared"
  case $((run % 4)) in
    0) ;;  # at once
    1) xdotool mousemove --window "$window" 320 240 ;;
    2) xdotool mousemove --window "$window" 320 240 click 1 key 1 2 plus 3 ;;
    3) xdotool mousemove --window "$window" 320 240 click 1 mousemove --window "$window" 100 100 key 4 ;;
  esac
  "$close_window" "$window" || fail "run $run: could not ask the window to close"
  wait_exit
  [ "$exit_status" -eq 0 ] || fail "run $run ($renderer): exit status $exit_status after the close button"
  echo "window close: run $run ($renderer) closed"
done

export NUMORA_WINDOW_COUNTS=$work/failure.counts
start_window "$badpicture" failure
unset NUMORA_WINDOW_COUNTS
# Dark blue comes first, then the red that stays.
colour=""
shows_red() { colour=$(window_pixel 320 240) && [ "$colour" = "255,0,0" ]; }
wait_until 30 shows_red || fail "the failure screen shows $colour, not red"
grep -q "Image Load Error HandPointer = (2)" "$work/failure.err" ||
  fail "the reason is not on standard error"
# Nothing shows that Home was seen and ignored; the frame loop's counts
# show that the frames after it ran, which took it in.
blocks() { grep -c '^frames' "$work/failure.counts"; }
blocks_past() { [ "$(blocks)" -ge "$1" ]; }
before=$(blocks)
xdotool mousemove --window "$window" 320 240 key --window "$window" Home
wait_until 30 blocks_past $((before + 2)) || fail "the failure screen's frames stopped"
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
