# Shared by the window tests: a private virtual X display and a program
# window on it. Source it, then call start_display and start_window.
#
# Needs: work (a scratch folder). Sets: DISPLAY, window, program_pid; and
# the helpers below look at the window's display strip.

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

# Xvfb picks a free display number itself, so that tests may run side by
# side without racing for one.
start_display() {
  local number=""
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    number=$(head -n 1 "$work/display" 2>/dev/null)
    [ -n "$number" ] && break
    sleep 0.1
  done
  [ -n "$number" ] || fail "Xvfb did not start"
  export DISPLAY=":$number"
  for _ in $(seq 50); do
    xdotool getmouselocation >/dev/null 2>&1 && return
    sleep 0.1
  done
  fail "Xvfb did not answer"
}

# start_window PROGRAM NAME: starts PROGRAM in a window, output in
# $work/NAME.out and NAME.err, and waits for its window.
start_window() {
  # No sound card here: the program plays into SDL's dummy device.
  SDL_AUDIODRIVER=dummy "$1" >"$work/$2.out" 2>"$work/$2.err" &
  program_pid=$!
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --name '^Numora$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no Numora window appeared"
  sleep 0.5
}

# Waits up to five seconds for the program to end; sets exit_status.
wait_exit() {
  for _ in $(seq 50); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program_pid" 2>/dev/null && fail "the program did not end"
  exit_status=0
  wait "$program_pid" || exit_status=$?
  program_pid=""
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
