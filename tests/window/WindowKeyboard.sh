#!/usr/bin/env bash
# Typing on the real window's keyboard: each case types keys on a virtual X
# display and checks that the display strip shows what the headless console
# shows after clicking the same keys. The headless clicks come from this
# script's own copy of the keypad's key centres, so a wrong centre in the
# program's table shows as a different strip. Also checks that the cursor
# is never moved, that a quickly doubled digit enters twice and that a held
# key enters once.
#
# Usage: WindowKeyboard.sh NUMORA_BINARY WORK_DIR
set -uo pipefail

numora=$1
work=$2

. "$(dirname "$0")/VirtualDisplay.sh"
begin_window_test
start_window "$numora" numora

# Key centres on the keypad picture, by the key's canonical character.
centre() {
  case $1 in
    7) echo 162 180 ;; 8) echo 262 180 ;; 9) echo 362 180 ;; /) echo 462 180 ;;
    4) echo 162 240 ;; 5) echo 262 240 ;; 6) echo 362 240 ;; '*') echo 462 240 ;;
    1) echo 162 300 ;; 2) echo 262 300 ;; 3) echo 362 300 ;; -) echo 462 300 ;;
    0) echo 162 360 ;; .) echo 262 360 ;; '!') echo 362 360 ;; +) echo 462 360 ;;
    =) echo 562 360 ;; c) echo 311 118 ;;
    *) fail "no key for '$1'" ;;
  esac
}

# headless NAME KEYS: the display strip after clicking KEYS headless.
headless() {
  local keys=$2 frame=10 i
  {
    echo "1 tap A"
    for ((i = 0; i < ${#keys}; i++)); do
      read -r kx ky < <(centre "${keys:i:1}")
      echo "$frame pointer $kx $ky"
      echo "$((frame + 1)) tap A"
      frame=$((frame + 10))
    done
  } >"$work/$1.script"
  "$numora" --headless --script "$work/$1.script" --frames "$frame" \
    --screenshot "$frame:$work/$1_headless.png" >/dev/null ||
    fail "headless reference run $1 failed"
  strip_of "$1_headless"
}

window_geometry

# expect NAME KEYS: the window's strip comes to match headless KEYS.
expect() {
  headless "$1" "$2"
  wait_until 30 strip_shows "$1_window" "$1_headless"
  local shown=$? off
  off=$(cat "$work/$1_window.off")
  echo "window keyboard: $1: strip pixels differing from headless '$2': $off"
  [ "$shown" -eq 0 ] || fail "$1: the display strip differs from headless '$2' (see $work)"
}

xdotool mousemove 0 0
xdotool key space   # leaves the splash
expect splash ""

# Faster than the frame rate, so both 5s arrive between two scans.
xdotool type --delay 8 "c55"
expect doubled "c55"

# Layout-dependent characters and the alternative keys for the same key.
xdotool key Delete
xdotool type "1x9-3/2,5+4!"
xdotool key Return
expect alternatives "c1*9-3/2.5+4!="

xdotool key BackSpace 7 KP_Add 8 KP_Multiply 2 KP_Divide 3 KP_Subtract 1 KP_Enter
expect keypad "c7+8*2/3-1="

# Held for a second, well past the X server's auto-repeat delay.
xdotool key c keydown 5
sleep 1
xdotool keyup 5
expect held "c5"

# Last, as the spiral that 42 starts soon crosses the display strip. The
# cursor starts outside the window, and typing leaves it there: only the
# hand goes to the keys.
xdotool mousemove 0 0
xdotool key Escape
xdotool type "6*7="
expect times "c6*7="
read -r mx my < <(xdotool getmouselocation --shell | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}')
[ "$mx,$my" = "0,0" ] || fail "typing moved the cursor to $mx,$my"

xdotool type "c"
expect clear "c"
idle=$(differing "$work/times_window_strip.png" "$work/clear_window_strip.png")
[ "$idle" -gt 200 ] || fail "42 and the cleared 0 look alike (see $work)"

expect_home_quits
echo "window keyboard: passed"
