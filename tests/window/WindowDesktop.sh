#!/usr/bin/env bash
# The window as a desktop application, under a window manager on a virtual
# X display: no display refused plainly; title and icon; the desktop keys;
# full screen with letterbox bars, crisp pixels, the pointer mapped right
# and the hand kept on its key; the system cursor hidden over the drawing space only; copy and
# paste; Home only with the pointer on the screen, the smallest window,
# Ctrl+Q; the pressed ring
# in its very first frame. The display is read back through the window's
# own Ctrl+C.
#
# Usage: WindowDesktop.sh NUMORA CURSOR_SHOWN FRAME_GRAB WORK_DIR
set -uo pipefail

numora=$1
cursor_shown=$2
frame_grab=$3
work=$4
here=$(dirname "$0")
. "$here/VirtualDisplay.sh"
. "$here/DesktopSession.sh"
# 1400 x 960: full screen shows the drawing space twice over, 1280 x 960,
# between bars 60 pixels wide.
begin_window_test --screen 1400x960 xprop xclip openbox

# --- No display: said so, status 1, and never a run on an invisible driver.
no_display="numora: cannot open a window: no display; use --headless for a run without one"
for display in "" ":65000"; do
  status=0
  env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY="$display" timeout 20 "$numora" \
    >"$work/nodisplay.out" 2>"$work/nodisplay.err" || status=$?
  [ "$status" -eq 1 ] || fail "DISPLAY='$display': exit status $status, not 1"
  [ "$(cat "$work/nodisplay.err")" = "$no_display" ] ||
    fail "DISPLAY='$display': said '$(cat "$work/nodisplay.err")'"
done

start_window_manager
start_window "$numora" desktop

# --- Title and icon.
xprop -id "$window" WM_NAME | grep -q '= "Numora"$' || fail "the title is not Numora"
has_icon() { xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (96 x 96)'; }
wait_until 30 has_icon || fail "no 96 x 96 icon"

# --- The cursor: shown outside, hidden over the drawing space.
xdotool mousemove 0 0
expect_cursor shown "outside the window"
xdotool mousemove --window "$window" 320 240
expect_cursor hidden "over the drawing space"
xdotool click 1   # leaves the splash

# --- Keys. Each row: what is typed (xdotool key names) | the display then.
while IFS='|' read -r keys expected; do
  # shellcheck disable=SC2086
  xdotool key $keys
  expect_display "$expected"
done <<'KEYS'
6 asterisk 7 Return|42
Escape|0
1 2 Delete|0
3 4 BackSpace|0
5 plus 5 alt+Return|5
KEYS
# Alt+Enter was not equals: it went full screen.
expect_switched 1400x960 5 || fail "Alt+Enter did not go full screen ($(window_size))"
xdotool key alt+Return
expect_switched 640x480 5 || fail "Alt+Enter did not leave full screen ($(window_size))"
xdotool key Return
expect_display 10

# --- Full screen with F11: bars, crisp pixels, pointer mapping, cursor.
xdotool key Escape F11
expect_switched 1400x960 0 || fail "F11 did not go full screen ($(window_size))"
xdotool mousemove 20 480
expect_cursor shown "over a letterbox bar"
# Key 5's centre (262, 240) in drawing space, then = (562, 360).
xdotool mousemove $((60 + 2 * 262 + 1)) $((2 * 240 + 1)) click 1
expect_display 5
expect_cursor hidden "over the drawing space in full screen"
xdotool key plus
xdotool mousemove $((60 + 2 * 262 + 1)) $((2 * 240 + 1)) click 1
xdotool mousemove $((60 + 2 * 562 + 1)) $((2 * 360 + 1)) click 1
expect_display 10
xdotool mousemove 20 20
expect_cursor shown "over a letterbox bar"
import -window root "$work/full.png" || fail "screenshot failed"
bars=$(convert "$work/full.png" \( +clone -crop 60x960+0+0 \) \( -clone 0 -crop 60x960+1340+0 \) \
  -delete 0 +append -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)
[ "$bars" = 0 ] || fail "the letterbox bars are not black"
# Nearest-pixel scaling by two: every 2 x 2 block is one colour.
convert "$work/full.png" -crop 1280x960+60+0 +repage "$work/drawing.png"
convert "$work/drawing.png" -sample 50% -sample 200% "$work/resampled.png"
blurred=$(compare -metric AE "$work/drawing.png" "$work/resampled.png" null: 2>&1)
[ "$blurred" = 0 ] || fail "full screen is not pixel-doubled: $blurred pixels differ"
xdotool key F11
expect_switched 640x480 10 || fail "F11 did not leave full screen ($(window_size))"
window_origin

# --- Full screen keeps the hand on its key, both ways: Space presses it.
xdotool key Escape 6 asterisk 7
xdotool mousemove --window "$window" 562 360 # on =
xdotool key F11
wait_until 30 size_is 1400x960 || fail "F11 did not go full screen ($(window_size))"
xdotool key space
expect_display 42
xdotool key Escape 9 minus 2 alt+Return
wait_until 30 size_is 640x480 || fail "Alt+Enter did not leave full screen ($(window_size))"
xdotool key space
expect_display 7
window_origin

# --- Paste: what typing reads, at most 1000 keys, none lost or doubled.
long=$(printf '1+%.0s' $(seq 499))1=5   # 1001 characters: the 5 is past the cap
while IFS='|' read -r pasted expected; do
  set_clipboard "$pasted"
  xdotool key Escape ctrl+v
  expect_display "$expected"
done <<PASTES
12+3=|15
7 apples + 5 pears = ?|12
170!|7.2574156e+306
0/0=|nan
6x7=|42
6×7=|42
1,5+1=|2.5
2÷4=|0.5
9−3=|6
$long|500
PASTES

# --- The pressed ring in its first frame: as headless draws it. The
# recording starts once the hand rests on the key, so its first picture is
# the key before the press and its second the first pressed frame.
printf '1 tap A\n5 pointer 262 240\n10 press A\n' >"$work/press.script"
"$numora" --headless --script "$work/press.script" --frames 10 \
  --screenshot "9:$work/rest_headless.png" --screenshot "10:$work/press_headless.png" >/dev/null ||
  fail "headless press run failed"
for name in rest press; do
  convert "$work/${name}_headless.png" -crop 160x120+182+180 +repage "$work/${name}_headless_crop.png"
done
hand_rests() {
  import -window root -crop "160x120+$((wx + 182))+$((wy + 180))" +repage "$work/rest_window.png" &&
    [ "$(differing "$work/rest_window.png" "$work/rest_headless_crop.png")" -eq 0 ]
}
xdotool mousemove --window "$window" 262 240
wait_until 30 hand_rests || fail "the hand does not rest on key 5 as headless draws it (see $work)"
"$frame_grab" $((wx + 182)) $((wy + 180)) 160 120 2 "$work/press" >"$work/grabbed" &
grab_pid=$!
wait_until 30 test -e "$work/press_0.ppm" || fail "nothing recorded"
xdotool mousedown 1
wait "$grab_pid"
xdotool mouseup 1
[ -e "$work/press_1.ppm" ] || fail "the press changed nothing on the screen"
off=$(differing "$work/press_1.ppm" "$work/press_headless_crop.png")
[ "$off" -eq 0 ] || fail "the first pressed frame differs from headless in $off pixels (see $work)"

# --- Home: nothing with the pointer off the screen, the end with it on.
xdotool mousemove 0 0
expect_cursor shown "outside the window"
xdotool key Home Escape 7
expect_display 7   # still running after Home
xdotool mousemove --window "$window" 320 240
xdotool key Home
wait_exit
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status after Home"

# --- The smallest window keeps the keypad readable; then Ctrl+Q.
start_window "$numora" quit
xdotool windowsize "$window" 100 75
wait_until 30 size_is 320x240 || fail "the window was made $(window_size), below 320x240"
xdotool key ctrl+q
wait_exit
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status after Ctrl+Q"
echo "window desktop: passed"
