#!/usr/bin/env bash
# The window in a Wayland session: Debian's weston nested in a virtual X
# display, with its kiosk shell and its desktop shell; the program started
# with WAYLAND_DISPLAY and DISPLAY (weston's XWayland) both set, as desktop
# sessions have them, and with WAYLAND_DISPLAY alone. Each time the window
# shows the splash, keys typed through the compositor right after the start
# all reach the keypad (5+3= gives 8), Ctrl+Q ends it with status 0, and its
# recording replays headless to the same display texts. An X display that
# does not answer gives way to Wayland, and where no way works each one
# tried is named.
#
# Usage: WindowWayland.sh NUMORA_BINARY WORK_DIR
set -uo pipefail

numora=$1
work=$2

. "$(dirname "$0")/VirtualDisplay.sh"
begin_window_test weston Xwayland
for module in x11-backend.so kiosk-shell.so desktop-shell.so; do
  [ -n "$(find /usr/lib -path "*weston*/$module" -print -quit 2>/dev/null)" ] ||
    { echo "WindowWayland: weston's $module missing, skipped" >&2; exit 77; }
done

weston_pid=""
trap '[ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null; cleanup' EXIT

x_display=$DISPLAY
# weston and its clients meet in a runtime folder of their own.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# start_weston SHELL: weston on the virtual display, filling it, with
# XWayland; sets socket and xwayland (its X display).
xwayland_named() {
  xwayland=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston-$1.log" | head -n 1)
  [ -n "$xwayland" ]
}
start_weston() {
  socket=numora-test-$$-$1
  weston --no-config --backend=x11-backend.so --use-pixman --shell="$1-shell.so" --xwayland \
    --socket="$socket" --width=800 --height=600 --idle-time=0 \
    --log="$work/weston-$1.log" >/dev/null 2>&1 &
  weston_pid=$!
  wait_until 30 test -S "$XDG_RUNTIME_DIR/$socket" || fail "weston ($1 shell) did not start"
  wait_until 30 xwayland_named "$1" || fail "weston ($1 shell) names no XWayland display"
  # The virtual display has no window manager: the keyboard goes to the
  # window under the pointer, weston's; the corner is no key of the keypad.
  xdotool mousemove 799 599
}
stop_weston() {
  kill "$weston_pid" 2>/dev/null
  wait "$weston_pid" 2>/dev/null
  weston_pid=""
}

# Pixels of weston's output that are white: the splash is mostly white,
# weston's own background and the keypad are not.
white_pixels() {
  DISPLAY=$x_display import -window root "$work/screen.png" 2>/dev/null || { echo 0; return; }
  convert "$work/screen.png" -fill black +opaque white -fill white -opaque white \
    -format '%[fx:int(mean*w*h)]' info:
}
shows_splash() { [ "$(white_pixels)" -gt 150000 ]; }
splash_gone() { [ "$(white_pixels)" -lt 50000 ]; }

recorded() { grep -Eq "$1" "$session"; }
taps_recorded() { [ "$(grep -cE "$1" "$session")" -ge "$2" ]; }

# run_session NAME ENV...: the program in weston with ENV, typed at, quit
# with Ctrl+Q, its recording replayed.
run_session() {
  local name=$1
  shift
  session=$work/$name.txt
  env "$@" SDL_AUDIODRIVER=dummy "$numora" --record "$session" >"$work/$name.out" 2>"$work/$name.err" &
  program_pid=$!
  wait_until 30 shows_splash || fail "$name: no splash in weston ($(white_pixels) white pixels; $(cat "$work/$name.err"))"
  # Typed at once on the splash: the first key leaves it and is entered.
  xdotool type "5+3="
  wait_until 30 taps_recorded '^[0-9]+ pointer 562 360$' 1 || fail "$name: the typed equals was not recorded (see $session)"
  wait_until 30 splash_gone || fail "$name: the window still shows the splash"
  xdotool type "c6*7="
  wait_until 30 taps_recorded '^[0-9]+ pointer 562 360$' 2 || fail "$name: the second equals was not recorded (see $session)"
  xdotool key ctrl+q
  wait_exit
  [ "$exit_status" -eq 0 ] || fail "$name: exit status $exit_status after Ctrl+Q ($(cat "$work/$name.err"))"
  "$numora" --headless --script "$session" --print-display >"$work/$name.replay" 2>"$work/$name.replay.err" ||
    fail "$name: the replay failed: $(cat "$work/$name.replay.err")"
  texts=$(cut -f2 "$work/$name.replay" | tr '\n' ' ')
  [ "$texts" = "0 5 0 3 8 0 6 0 7 42 " ] || fail "$name: the replay showed '$texts', not '0 5 0 3 8 0 6 0 7 42 '"
  echo "window wayland: $name passed"
}

for shell in kiosk desktop; do
  start_weston "$shell"
  run_session "$shell-both" WAYLAND_DISPLAY="$socket" DISPLAY="$xwayland"
  run_session "$shell-wayland" -u DISPLAY WAYLAND_DISPLAY="$socket"
  stop_weston
done

# A way that fails gives way to the next: an X display that does not
# answer to Wayland; and where every way fails, each is named.
start_weston desktop
run_session dead-x WAYLAND_DISPLAY="$socket" DISPLAY=:65000
status=0
env -u DISPLAY WAYLAND_DISPLAY="$socket" SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so \
  SDL_AUDIODRIVER=dummy timeout 30 "$numora" >"$work/no-egl.out" 2>"$work/no-egl.err" || status=$?
[ "$status" -eq 1 ] || fail "without EGL the Wayland window gave status $status, not 1"
for way in "wayland software: " "wayland accelerated: "; do
  grep -q "^numora: cannot open a window: .*$way" "$work/no-egl.err" ||
    fail "without EGL the message does not name '$way': $(cat "$work/no-egl.err")"
done
stop_weston
echo "window wayland: passed"
