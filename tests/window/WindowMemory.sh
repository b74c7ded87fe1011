#!/usr/bin/env bash
# A long session of the real window keeps its memory: types 6 x 7 = on a
# virtual X display and leaves 42 on the display, so the spiral starts again
# each time the last one has left (every 6.5 s), then reads the resident
# size once a second for SPIRALS spirals. After the first spiral the size
# may move by at most a few MB; memory that stayed behind with every spiral
# would add up to several MB a spiral.
#
# Usage: WindowMemory.sh NUMORA_BINARY WORK_DIR [SPIRALS]
set -uo pipefail

numora=$1
work=$2
spirals=${3:-12}

. "$(dirname "$0")/VirtualDisplay.sh"
begin_window_test
start_window "$numora" numora
window_geometry

cat >"$work/42.script" <<'SCRIPT'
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
"$numora" --headless --script "$work/42.script" --frames 45 \
  --screenshot "45:$work/headless42.png" >/dev/null || fail "headless reference run failed"
strip_of headless42

xdotool mousemove 0 0
xdotool key space   # leaves the splash
xdotool type --delay 100 "c6*7="

wait_until 30 strip_shows window headless42 || fail "the window never showed 42 (see $work)"

rss() { awk '/^VmRSS:/{print $2}' "/proc/$program_pid/status"; }

# The first spiral settles what a spiral needs; then only the largest size
# seen in each later spiral is kept.
spiral_seconds=6.5
sleep "$spiral_seconds"
first=$(rss)
largest=$first
seconds=$(awk -v n="$spirals" -v s="$spiral_seconds" 'BEGIN{print int((n - 1) * s + 0.5)}')
for ((i = 1; i <= seconds; i++)); do
  sleep 1
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended during the spirals"
  now=$(rss)
  [ "$now" -gt "$largest" ] && largest=$now
done
grown=$(( (largest - first) / 1024 ))
echo "window memory: resident $((first / 1024)) MB after the first spiral, at most $((largest / 1024)) MB over $spirals spirals (+$grown MB)"
[ "$grown" -le 3 ] || fail "the window grew by $grown MB over $spirals spirals"

expect_home_quits
echo "window memory: passed"
