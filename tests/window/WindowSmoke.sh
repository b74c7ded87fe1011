#!/usr/bin/env bash
# Smoke test of the real window: starts numora on a virtual X display,
# clicks 6 x 7 = with the mouse, checks the display strip shows what the
# headless console shows for the same keys, checks the loop does not spin,
# then presses Home and expects an orderly exit with status 0. It also
# checks that the idle splash costs almost nothing and the spiral little.
#
# Usage: WindowSmoke.sh NUMORA_BINARY WORK_DIR
set -uo pipefail

numora=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

. "$(dirname "$0")/VirtualDisplay.sh"
require_tools Xvfb xdotool import compare convert
start_display
start_window "$numora" numora

# CPU over some seconds, from the kernel's tick counts: the frame loop's own
# thread, and the whole process with whatever other threads it has; sets
# loop_percent and all_percent. A loop that spins would sit near 100%.
ticks() { awk '{print $14 + $15}' "$1"; }
hz=$(getconf CLK_TCK)
cpu_over() {
  local loop_before all_before loop_after all_after
  loop_before=$(ticks "/proc/$program_pid/task/$program_pid/stat")
  all_before=$(ticks "/proc/$program_pid/stat")
  sleep "$1"
  loop_after=$(ticks "/proc/$program_pid/task/$program_pid/stat")
  all_after=$(ticks "/proc/$program_pid/stat")
  loop_percent=$(( (loop_after - loop_before) * 100 / ($1 * hz) ))
  all_percent=$(( (all_after - all_before) * 100 / ($1 * hz) ))
}

# The splash stays as it is: its frames are not drawn again, so the window
# costs next to nothing (bench/window/measure.sh has the exact figures).
cpu_over 3
echo "window smoke: CPU over 3 s on the splash: whole process ${all_percent}%"
[ "$all_percent" -lt 3 ] || fail "the idle window uses ${all_percent}% of a CPU"

# Clicks at keypad coordinates; the window shows the 640 x 480 screen 1:1.
click() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.15
  xdotool click 1
  sleep 0.15
}
click 320 240   # leaves the splash
click 362 240   # 6
click 462 240   # x
click 162 180   # 7
click 562 360   # =
sleep 0.3

window_geometry
window_shot window

# The same keys headless, and the idle keypad for contrast.
cat >"$work/keys.script" <<'SCRIPT'
1 tap A
10 pointer 362 240
11 tap A
20 pointer 462 240
21 tap A
30 pointer 162 180
31 tap A
40 pointer 562 360
41 tap A
SCRIPT
"$numora" --headless --script "$work/keys.script" --frames 45 \
  --screenshot "45:$work/headless42.png" --screenshot "5:$work/headless0.png" >/dev/null ||
  fail "headless reference run failed"

for name in window headless42 headless0; do
  strip_of "$name"
done
same42=$(differing "$work/window_strip.png" "$work/headless42_strip.png")
same0=$(differing "$work/window_strip.png" "$work/headless0_strip.png")
echo "window smoke: strip pixels differing from headless 42: $same42, from headless 0: $same0"
[ "$same42" -le 40 ] || fail "the display strip does not show 42 (see $work)"
[ "$same0" -gt 200 ] || fail "the display strip looks like the idle 0 (see $work)"

# With 42 on the display the spiral runs: every frame is drawn.
cpu_over 2
echo "window smoke: CPU over 2 s of the spiral: frame loop thread ${loop_percent}%, whole process ${all_percent}%"
[ "$loop_percent" -le 30 ] || fail "the frame loop uses ${loop_percent}% of a CPU"
[ "$all_percent" -le 30 ] || fail "the window uses ${all_percent}% of a CPU"

xdotool mousemove --window "$window" 320 240
xdotool key --window "$window" Home
wait_exit
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status after Home"
echo "window smoke: passed"
