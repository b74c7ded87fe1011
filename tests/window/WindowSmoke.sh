#!/usr/bin/env bash
# Smoke test of the real window: starts numora on a virtual X display,
# clicks 6 x 7 = with the mouse, checks the display strip shows what the
# headless console shows for the same keys, checks the loop does not spin,
# then presses Home and expects an orderly exit with status 0.
#
# Usage: WindowSmoke.sh NUMORA_BINARY WORK_DIR
set -uo pipefail

numora=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

fail() {
  echo "window smoke: $*" >&2
  exit 1
}

for tool in Xvfb xdotool import compare convert; do
  command -v "$tool" >/dev/null || { echo "window smoke: $tool missing, skipped" >&2; exit 77; }
done

# A display number nobody uses.
display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    display=":$n"
    break
  fi
done
[ -n "$display" ] || fail "no free X display number"

xvfb_pid=""
numora_pid=""
cleanup() {
  [ -n "$numora_pid" ] && kill "$numora_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT

Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do
  xdotool getmouselocation >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool getmouselocation >/dev/null 2>&1 || fail "Xvfb did not start"

# No sound card here: the program plays into SDL's dummy device.
SDL_AUDIODRIVER=dummy "$numora" >"$work/stdout.txt" 2>"$work/stderr.txt" &
numora_pid=$!

window=""
for _ in $(seq 100); do
  window=$(xdotool search --name '^Numora$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no Numora window appeared"
sleep 0.5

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

read -r x y width height < <(xdotool getwindowgeometry --shell "$window" |
  awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}')
[ "$width" = 640 ] && [ "$height" = 480 ] || fail "window is ${width}x${height}, not 640x480"
import -window root "$work/root.png" || fail "screenshot failed"
convert "$work/root.png" -crop "640x480+$x+$y" +repage "$work/window.png"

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

strip=560x40+40+32   # the display strip's text area, clear of ring and hand
for name in window headless42 headless0; do
  convert "$work/$name.png" -crop "$strip" +repage "$work/${name}_strip.png"
done
differing() {
  compare -metric AE -fuzz 12% "$1" "$2" null: 2>&1 | awk '{print int($1)}'
}
same42=$(differing "$work/window_strip.png" "$work/headless42_strip.png")
same0=$(differing "$work/window_strip.png" "$work/headless0_strip.png")
echo "window smoke: strip pixels differing from headless 42: $same42, from headless 0: $same0"
[ "$same42" -le 40 ] || fail "the display strip does not show 42 (see $work)"
[ "$same0" -gt 200 ] || fail "the display strip looks like the idle 0 (see $work)"

# CPU over two seconds, from the kernel's tick counts. The frame loop's own
# thread is what must stay low; under Xvfb the GL renderer may be Mesa's
# software rasteriser, whose worker threads are counted apart.
ticks() { awk '{print $14 + $15}' "$1"; }
hz=$(getconf CLK_TCK)
loop_before=$(ticks "/proc/$numora_pid/task/$numora_pid/stat")
all_before=$(ticks "/proc/$numora_pid/stat")
sleep 2
loop_after=$(ticks "/proc/$numora_pid/task/$numora_pid/stat")
all_after=$(ticks "/proc/$numora_pid/stat")
loop_percent=$(( (loop_after - loop_before) * 100 / (2 * hz) ))
all_percent=$(( (all_after - all_before) * 100 / (2 * hz) ))
echo "window smoke: CPU over 2 s: frame loop thread ${loop_percent}%, whole process ${all_percent}%"
[ "$loop_percent" -le 50 ] || fail "the frame loop uses ${loop_percent}% of a CPU"

xdotool mousemove --window "$window" 320 240
xdotool key --window "$window" Home
for _ in $(seq 50); do
  kill -0 "$numora_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$numora_pid" 2>/dev/null; then
  fail "Home did not end the program"
fi
wait "$numora_pid"
status=$?
numora_pid=""
[ "$status" -eq 0 ] || fail "exit status $status after Home"
echo "window smoke: passed"
