# shellcheck shell=bash
# Shared by the window tests: a private virtual X display and a program
# window on it. Source it, call begin_window_test, then start_window.
#
# Needs: work (the test's scratch folder). Sets: DISPLAY, window,
# program_pid; and the helpers below look at the window's display strip.

fail() {
  echo "$(basename "$0" .sh): $*" >&2
  exit 1
}

require_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$(basename "$0" .sh): $tool missing, skipped" >&2; exit 77; }
  done
}

xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT

# wait_until SECONDS COMMAND...: runs COMMAND until it succeeds; false when
# SECONDS pass first. The deadlines are generous, for a slow or loaded
# machine; a fast one goes on as soon as the state is there.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

quietly() { "$@" >/dev/null 2>&1; }

# Xvfb picks a free display number itself, so that tests may run side by
# side without racing for one. It never resets: by default an X server
# starts afresh whenever its last client leaves, and a program started just
# then finds its connection hung up ("x11 not available").
display_number=""
display_written() {
  display_number=$(head -n 1 "$work/display" 2>/dev/null)
  [ -n "$display_number" ]
}
# start_display [WIDTHxHEIGHT]: the display, on a screen that size
# (800x600 unless given).
start_display() {
  Xvfb -displayfd 3 -screen 0 "${1:-800x600}x24" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  wait_until 30 display_written || fail "Xvfb did not start"
  export DISPLAY=":$display_number"
  wait_until 30 quietly xdotool getmouselocation || fail "Xvfb did not answer"
}

# begin_window_test [--screen WIDTHxHEIGHT] [TOOL...]: what every window
# test starts with: $work made empty, the tools every test uses and the
# TOOLs present (else the test is skipped, status 77), and the display
# started.
# shellcheck disable=SC2120  # most tests need no more than every test does
begin_window_test() {
  local screen=""
  if [ "${1:-}" = --screen ]; then
    screen=$2
    shift 2
  fi
  rm -rf "$work"
  mkdir -p "$work"
  require_tools Xvfb xdotool xwininfo import convert compare "$@"
  start_display ${screen:+"$screen"}
}

window_found() {
  window=$(xdotool search --name '^Numora$' 2>/dev/null | head -n 1)
  [ -n "$window" ]
}
window_viewable() { xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# A window named Numora that is mapped, which becomes $window: the first one
# found may be one the program gave up (a renderer it could not have) and
# destroyed, so each look searches again.
window_mapped() {
  local id
  for id in $(xdotool search --name '^Numora$' 2>/dev/null); do
    if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      window=$id
      return 0
    fi
  done
  return 1
}
# Something is drawn: a window the program has not drawn into yet is black.
window_drawn() {
  import -window "$window" "$work/drawn.png" 2>/dev/null || return 1
  [ "$(convert "$work/drawn.png" -format '%[fx:maxima>0]' info:)" = 1 ]
}

# start_window PROGRAM NAME [ARGS...]: starts PROGRAM with ARGS in a window,
# output in $work/NAME.out and NAME.err, and waits for its window to show a
# picture.
start_window() {
  # No sound card here: the program plays into SDL's dummy device.
  SDL_AUDIODRIVER=dummy "$1" "${@:3}" >"$work/$2.out" 2>"$work/$2.err" &
  program_pid=$!
  window=""
  wait_until 30 window_found || fail "no Numora window appeared"
  wait_until 30 window_mapped || fail "the Numora window was never mapped: $(window_states)"
  wait_until 30 window_drawn || fail "the Numora window shows nothing"
}

# What the X server and the window manager last said of each Numora window,
# for a failure that has to say why it was not mapped.
window_states() {
  local id parent
  for id in $(xdotool search --name '^Numora$' 2>/dev/null); do
    parent=$(xwininfo -tree -id "$id" 2>&1 | awk '/Parent window id/{print $4}')
    printf '[%s %s, %s; parent %s %s] ' "$id" \
      "$(xwininfo -id "$id" 2>&1 | grep -E 'Map State|rror' | tr -s ' ')" \
      "$(xprop -id "$id" WM_STATE _NET_WM_STATE 2>&1 | tr '\n\t' '  ' | tr -s ' ')" \
      "$parent" "$(xwininfo -id "$parent" 2>&1 | grep -E 'Map State|rror' | tr -s ' ')"
  done
  printf 'program %s' "$(program_ended && echo ended || echo running)"
}

# A child that has ended but is not reaped yet still answers kill -0.
program_ended() {
  ! kill -0 "$program_pid" 2>/dev/null ||
    [ "$(awk '{print $3}' "/proc/$program_pid/stat" 2>/dev/null)" = Z ]
}

# Waits for the program to end; sets exit_status.
wait_exit() {
  wait_until 30 program_ended || fail "the program did not end"
  exit_status=0
  wait "$program_pid" || exit_status=$?
  program_pid=""
}

# Home, with the pointer on the keypad, ends the program with status 0.
expect_home_quits() {
  xdotool mousemove --window "$window" 320 240
  xdotool key --window "$window" Home
  wait_exit
  [ "$exit_status" -eq 0 ] || fail "exit status $exit_status after Home"
}

# The colour of one pixel of the window, as "r,g,b".
window_pixel() {
  import -window "$window" "$work/pixel.png" || fail "screenshot failed"
  convert "$work/pixel.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}

# The display strip's text area, clear of ring and hand.
strip=560x40+40+32

# Sets wx, wy to the window's corner on the screen; it must show the
# 640 x 480 drawing space one to one.
window_geometry() {
  local width height
  read -r wx wy width height < <(xdotool getwindowgeometry --shell "$window" |
    awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}')
  [ "$width" = 640 ] && [ "$height" = 480 ] || fail "window is ${width}x${height}, not 640x480"
}

# window_shot NAME: the window as it shows now, in $work/NAME.png.
window_shot() {
  import -window root "$work/root.png" || fail "screenshot failed"
  convert "$work/root.png" -crop "640x480+$wx+$wy" +repage "$work/$1.png"
}

# strip_of NAME: the display strip of $work/NAME.png, in $work/NAME_strip.png.
strip_of() {
  convert "$work/$1.png" -crop "$strip" +repage "$work/$1_strip.png"
}

# Pixels that differ clearly between two pictures of the same size.
differing() {
  compare -metric AE -fuzz 12% "$1" "$2" null: 2>&1 | awk '{print int($1)}'
}

# strip_shows NAME REFERENCE: the window's display strip, shot now as
# $work/NAME, looks like $work/REFERENCE_strip.png; the count of differing
# pixels is left in $work/NAME.off.
strip_shows() {
  window_shot "$1"
  strip_of "$1"
  differing "$work/$1_strip.png" "$work/$2_strip.png" >"$work/$1.off"
  [ "$(cat "$work/$1.off")" -le 40 ]
}
