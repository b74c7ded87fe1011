#!/usr/bin/env bash
# Smoke test of the real window: starts numora on a virtual X display,
# clicks 6 x 7 = with the mouse, checks the display strip shows what the
# headless console shows for the same keys, checks the loop does not spin,
# then presses Home and expects an orderly exit with status 0. It also
# checks that the idle splash costs almost nothing and the spiral little;
# with BOUNDS "spin" (a sanitized build, whose own cost swamps the
# window's, and whose spiral frames take about a core of real work) only
# that the idle loop does not spin.
#
# Usage: WindowSmoke.sh NUMORA_BINARY WORK_DIR [cost|spin]
set -uo pipefail

numora=$1
work=$2
bounds=${3:-cost}
# The idle splash's whole process, in percent of a core.
idle_max=2
[ "$bounds" = spin ] && idle_max=50
rm -rf "$work"
mkdir -p "$work"

. "$(dirname "$0")/VirtualDisplay.sh"
require_tools Xvfb xdotool xwininfo import compare convert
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
[ "$all_percent" -le "$idle_max" ] || fail "the idle window uses ${all_percent}% of a CPU"

window_geometry

# The clicks, each as NAME X Y at keypad coordinates; the window shows the
# 640 x 480 screen 1:1. The first leaves the splash.
clicks=(splash 320 240 six 362 240 times 462 240 seven 162 180 equals 562 360)

# The same clicks headless: with A held (NAME_held.png) and let go
# (NAME_up.png); also the idle keypad for contrast.
frame=1
{
  for ((i = 0; i < ${#clicks[@]}; i += 3)); do
    echo "$frame pointer ${clicks[i + 1]} ${clicks[i + 2]}"
    echo "$((frame + 2)) press A"
    echo "$((frame + 6)) release A"
    shots+=(--screenshot "$((frame + 4)):$work/${clicks[i]}_held.png"
            --screenshot "$((frame + 8)):$work/${clicks[i]}_up.png")
    frame=$((frame + 10))
  done
} >"$work/keys.script"
"$numora" --headless --script "$work/keys.script" --frames "$frame" "${shots[@]}" \
  --screenshot "$((frame - 2)):$work/headless42.png" >/dev/null ||
  fail "headless reference run failed"
printf '1 tap A\n' >"$work/idle.script"
"$numora" --headless --script "$work/idle.script" --frames 5 \
  --screenshot "5:$work/headless0.png" >/dev/null || fail "headless idle run failed"

# around_shows X Y REFERENCE: the window around X, Y looks like the same
# place in $work/REFERENCE.png: the key's ring, the hand and what is under them.
around_shows() {
  local box="120x80+$(($1 - 60))+$(($2 - 40))"
  window_shot around
  convert "$work/around.png" -crop "$box" +repage "$work/around_crop.png"
  convert "$work/$3.png" -crop "$box" +repage "$work/$3_crop.png"
  [ "$(differing "$work/around_crop.png" "$work/$3_crop.png")" -le 40 ]
}

# Each click waits for the window to show the button held, and then let go,
# so that every press is scanned on its own key before the mouse moves on.
for ((i = 0; i < ${#clicks[@]}; i += 3)); do
  name=${clicks[i]} x=${clicks[i + 1]} y=${clicks[i + 2]}
  xdotool mousemove --window "$window" "$x" "$y" mousedown 1
  [ "$name" = splash ] ||
    wait_until 30 around_shows "$x" "$y" "${name}_held" || fail "$name: the key is not shown held (see $work)"
  xdotool mouseup 1
  wait_until 30 around_shows "$x" "$y" "${name}_up" || fail "$name: the key is not shown let go (see $work)"
done

for name in headless42 headless0; do
  strip_of "$name"
done
wait_until 30 strip_shows window headless42 || fail "the display strip does not show 42 (see $work)"
same42=$(cat "$work/window.off")
same0=$(differing "$work/window_strip.png" "$work/headless0_strip.png")
echo "window smoke: strip pixels differing from headless 42: $same42, from headless 0: $same0"
[ "$same0" -gt 200 ] || fail "the display strip looks like the idle 0 (see $work)"

# With 42 on the display the spiral runs: every frame is drawn.
cpu_over 2
echo "window smoke: CPU over 2 s of the spiral: frame loop thread ${loop_percent}%, whole process ${all_percent}%"
if [ "$bounds" = cost ]; then
  [ "$loop_percent" -le 30 ] || fail "the frame loop uses ${loop_percent}% of a CPU"
  [ "$all_percent" -le 30 ] || fail "the window uses ${all_percent}% of a CPU"
fi

xdotool mousemove --window "$window" 320 240
xdotool key --window "$window" Home
wait_exit
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status after Home"
echo "window smoke: passed"
