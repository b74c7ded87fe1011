#!/usr/bin/env bash
# Smoke test of the real window: starts numora on a virtual X display,
# clicks 6 x 7 = with the mouse, checks the display strip shows what the
# headless console shows for the same keys, then presses Home and expects an
# orderly exit with status 0. On the way it reads the frame loop's own
# counts (NUMORA_WINDOW_COUNTS, a line every 60 frames): the idle splash
# draws and shows no frame, the spiral shows only what changed, and the
# loop wakes at most once a frame and never gets ahead of 60 frames a
# second. Counts, not CPU: a loaded machine or a sanitizer makes frames
# late, not different (bench/window/measure.sh has the CPU figures).
#
# Usage: WindowSmoke.sh NUMORA_BINARY WORK_DIR
# The block tests are awk programs, in single quotes on purpose.
# shellcheck disable=SC2016
set -uo pipefail

numora=$1
work=$2

. "$(dirname "$0")/VirtualDisplay.sh"
begin_window_test
export NUMORA_WINDOW_COUNTS=$work/counts
start_window "$numora" numora
unset NUMORA_WINDOW_COUNTS

# The counts of the blocks of 60 frames written so far, one a line:
# FRAMES DRAWN PRESENTED PIXELS WAITS AHEAD.
blocks() { awk '$1 == "frames" {print $2, $4, $6, $8, $10, $12}' "$work/counts" 2>/dev/null; }
block_count() { blocks | wc -l; }
has_blocks() { [ "$(block_count)" -ge "$1" ]; }
# blocks_after N TEST: a block after the first N passes the awk TEST
# (fields $1 to $6 as above); the last one looked at is left in $block.
block=""
blocks_after() {
  block=$(blocks | tail -n +$(($1 + 1)) | awk "$2 {found = \$0} END {if (found) print found; else exit 1}") && return 0
  block=$(blocks | tail -n 1)
  return 1
}
# every_block_after N TEST FIRST: the FIRST blocks after the first N have
# come and all pass TEST; the first that does not is left in $block.
every_block_after() {
  wait_until 30 has_blocks $(($1 + $3)) || { block="(only $(block_count) blocks)"; return 1; }
  block=$(blocks | tail -n +$(($1 + 1)) | head -n "$3" | awk "!($2) {print; exit}")
  [ -z "$block" ]
}

# The splash stays as it is: once it is up, whole blocks of 60 frames draw
# and show nothing, and each frame's wait is one wake-up at most.
wait_until 30 blocks_after 0 '$2 == 0 && $3 == 0' ||
  fail "the idle splash draws or shows frames: last block $block (frames drawn presented pixels waits ahead)"
idle_from=$(($(block_count) - 1))
every_block_after "$idle_from" '$2 == 0 && $3 == 0 && $5 <= $1' 3 ||
  fail "the idle splash did not stay idle: block $block (frames drawn presented pixels waits ahead)"
echo "window smoke: idle splash blocks: $(blocks | tail -n +$((idle_from + 1)) | head -n 3 | tr '\n' ';')"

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

# With 42 on the display the spiral runs: every frame is drawn and shown,
# but only its changed rectangle is scaled into the window, so a block
# copies less than a whole 640 x 480 canvas a frame.
spiral_from=$(block_count)
wait_until 30 blocks_after "$spiral_from" '$2 == $1 && $3 == $1' ||
  fail "the spiral does not draw every frame: last block $block (frames drawn presented pixels waits ahead)"
every_block_after "$spiral_from" '$4 < $3 * 640 * 480 && $5 <= $1' 1 ||
  fail "the spiral's frames show more than what changed: block $block (frames drawn presented pixels waits ahead)"
echo "window smoke: spiral blocks: $(blocks | tail -n +$((spiral_from + 1)) | tr '\n' ';')"

expect_home_quits
# A frame loop that ran ahead of the clock shows it in any block. A frame
# is counted as its work ends, before it waits for its deadline, and may
# start a quarter period before its place: so the count since the first
# frame may be 2 ahead of 60 a second, never more, however loaded the
# machine; a loop that sleeps too little gets further ahead with time.
ahead=$(blocks | awk '$6 > ahead {ahead = $6} END {print ahead + 0}')
[ "$ahead" -le 2 ] || fail "the frame loop ran $ahead frames ahead of 60 frames a second"
echo "window smoke: passed"
