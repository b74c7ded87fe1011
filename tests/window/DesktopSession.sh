# shellcheck shell=bash
# Shared by the desktop tests, on top of VirtualDisplay.sh: a window
# manager on the display, and the window's display text read back through
# its own copy to the clipboard.
#
# Needs: work, and VirtualDisplay.sh sourced first.

# A bare X server grants no full screen; a window manager that speaks EWMH
# does. Openbox takes the screen (and says so on the root window) before
# its start is through, and a window asked to be shown meanwhile can stay
# unmapped for good; it runs its start-up command only once it manages
# windows, so that is what a test waits for.
wm_ready() { [ -f "$work/openbox-ready" ]; }
start_window_manager() {
  rm -f "$work/openbox-ready"
  openbox --sm-disable --startup "touch '$work/openbox-ready'" >"$work/openbox.log" 2>&1 &
  wait_until 30 wm_ready || fail "openbox did not start: $(cat "$work/openbox.log")"
}

# Sets wx, wy to the window's corner on the screen as the X server has it
# (xdotool's own reading is off by the frame under a window manager).
window_origin() {
  read -r wx wy < <(xwininfo -id "$window" |
    awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}')
}

# The window's size as "WIDTHxHEIGHT".
window_size() {
  xdotool getwindowgeometry --shell "$window" |
    awk -F= '/^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print w "x" h}'
}
size_is() { [ "$(window_size)" = "$1" ]; }

# expect_switched WIDTHxHEIGHT TEXT: a full-screen switch is done, in the
# window manager and in the program. The window manager's new size shows
# first; the program may still be in its switch then, where SDL puts the
# pointer back where it was in the window (a pointer moved meanwhile is
# moved back). A copy of the display, asked for after the switch, answers
# only once the program is past it.
expect_switched() {
  wait_until 30 size_is "$1" || return 1
  expect_display "$2"
}

# set_clipboard TEXT: xclip owns the clipboard with TEXT until someone
# else takes it; its streams are closed so that it holds no test's pipes.
set_clipboard() {
  printf '%s' "$1" | xclip -selection clipboard -i >/dev/null 2>&1
}
clipboard() { timeout 5 xclip -selection clipboard -o 2>/dev/null; }

# expect_display TEXT: asks the window to copy its display with Ctrl+C
# until the clipboard holds TEXT; fails when the display has not changed
# for 30 s (a long paste keeps changing it, however slow the machine).
copied_is() {
  xdotool key ctrl+c
  copied=$(clipboard)
  [ "$copied" = "$1" ]
}
expect_display() {
  copied=""
  local seen="" deadline=$((SECONDS + 30))
  until copied_is "$1"; do
    if [ "$copied" != "$seen" ]; then
      seen=$copied
      deadline=$((SECONDS + 30))
    fi
    [ "$SECONDS" -lt "$deadline" ] || fail "the display shows '$copied', not '$1'"
    sleep 0.05
  done
}

# cursor_is shown|hidden: the system cursor at the pointer now.
cursor_is() { [ "$("$cursor_shown")" = "$1" ]; }
expect_cursor() {
  wait_until 30 cursor_is "$1" ||
    fail "the cursor is not $1 $2 (pointer at $(xdotool getmouselocation 2>&1))"
}
