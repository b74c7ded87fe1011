#!/usr/bin/env bash
# What the window costs on a desktop, side by side with two other
# calculators in the same run: time from launch to the window being mapped,
# resident size 3 s after that, and the whole process's CPU (all threads,
# from its POSIX CPU clock: bench/window/CpuTime.c) over 10 s of an idle
# keypad and 5 s with 42 on the display (Numora's spiral), each at 640x480
# and at 1920x1080. Also the X server's CPU over the same spans, as drawing
# costs it too.
#
# Runs on a private Xvfb screen 1920x1080x24 (no window manager). Each
# program is run RUNS times; every figure is the median.
#
# Numora runs twice: "numora" plays into SDL's dummy sound device (the
# sound feeder and SDL's device thread run, as with a sound card), and
# "numora-silent" has no sound device at all (SDL_AUDIODRIVER=none: it goes
# on in silence), which leaves the frame loop alone. "sleeper" is the
# floor: an X window that only wakes 60 times a second (Sleeper.c).
#
# Usage: bench/window/measure.sh NUMORA_BINARY [RUNS] [PROGRAM...]
#   PROGRAM defaults to: numora numora-silent sleeper xcalc galculator.
#   wait_mapped, cpu_time and sleeper are looked for beside NUMORA_BINARY's
#   build (build/default/bench/window/).
set -uo pipefail

numora=$1
wait_mapped=${WAIT_MAPPED:-$(dirname "$numora")/bench/window/wait_mapped}
[ -x "$wait_mapped" ] || { echo "no wait_mapped at $wait_mapped (set WAIT_MAPPED)" >&2; exit 1; }
cpu_time=${CPU_TIME:-$(dirname "$wait_mapped")/cpu_time}
[ -x "$cpu_time" ] || { echo "no cpu_time at $cpu_time (set CPU_TIME)" >&2; exit 1; }
runs=${2:-3}
shift $(( $# >= 2 ? 2 : 1 ))
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=(numora numora-silent sleeper xcalc galculator)

work=$(mktemp -d)
xvfb_pid=""
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Waits until COMMAND succeeds, polling every 10 ms for at most 10 s.
poll() {
  for _ in $(seq 1000); do
    "$@" && return 0
    sleep 0.01
  done
  return 1
}

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
poll test -s "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
poll xdotool getmouselocation >/dev/null 2>&1 || { echo "Xvfb did not answer" >&2; exit 1; }

# cpu_over SECONDS: per cent of one core used by the program and by Xvfb.
cpu_over() {
  local p0 x0 t0 p1 x1 t1
  t0=$(date +%s%N)
  { read -r p0; read -r x0; } < <("$cpu_time" "$pid" "$xvfb_pid")
  sleep "$1"
  { read -r p1; read -r x1; } < <("$cpu_time" "$pid" "$xvfb_pid")
  t1=$(date +%s%N)
  awk -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v t=$((t1 - t0)) \
    'BEGIN { printf "%.2f %.2f", 100 * p / t, 100 * x / t }'
}

find_window() {
  window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
  [ -n "$window" ]
}

resize() {
  xdotool windowsize "$window" "$1" "$2"
  poll sh -c "xdotool getwindowgeometry '$window' | grep -q 'Geometry: $1x$2'"
}

# One run of one program: prints name, seconds to mapped, RSS MB, threads,
# then CPU% (program and Xvfb) idle 640, idle 1920, 42 at 640, 42 at 1920.
run_once() {
  local name=$1 title start mapped watcher
  case $name in
    numora | numora-silent) title=Numora ;;
    xcalc) title=Calculator ;;
    galculator) title=galculator ;;
    sleeper) title=Sleeper ;;
  esac
  # The map event is caught by a client that is already listening, so the
  # figure does not depend on how fast X clients start on a loaded machine.
  timeout 20 "$wait_mapped" "$title" >"$work/mapped" &
  watcher=$!
  poll grep -q ready "$work/mapped" || { echo "wait_mapped did not start" >&2; return 1; }
  start=$(date +%s.%N)
  case $name in
    numora) SDL_AUDIODRIVER=dummy "$numora" >/dev/null 2>&1 & ;;
    numora-silent) SDL_AUDIODRIVER=none "$numora" >/dev/null 2>&1 & ;;
    sleeper) "$(dirname "$wait_mapped")/sleeper" >/dev/null 2>&1 & ;;
    *) "$name" >/dev/null 2>&1 & ;;
  esac
  pid=$!
  wait "$watcher" || { echo "no $name window" >&2; return 1; }
  mapped=$(tail -n 1 "$work/mapped")
  poll find_window "^$title\$" || { echo "no $name window found" >&2; return 1; }
  sleep 3
  local rss threads
  rss=$(awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status")
  threads=$(awk '/^Threads/ {print $2}' "/proc/$pid/status")
  # The pointer rests inside the window; Numora leaves its splash.
  xdotool mousemove --window "$window" 20 20
  [ "$title" = Numora ] && xdotool click 1
  resize 640 480
  sleep 1
  local idle640 idle1920 spiral640 spiral1920
  idle640=$(cpu_over 10)
  resize 1920 1080
  sleep 1
  idle1920=$(cpu_over 10)
  xdotool type --delay 50 42
  sleep 1
  spiral1920=$(cpu_over 5)
  resize 640 480
  sleep 1
  spiral640=$(cpu_over 5)
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=""
  echo "$name $(awk -v a="$start" -v b="$mapped" 'BEGIN{printf "%.3f", b - a}') $rss $threads $idle640 $idle1920 $spiral640 $spiral1920"
}

median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

printf '%-13s %8s %7s %7s %14s %14s %14s %14s\n' program "up (s)" "RSS MB" threads \
  "idle 640" "idle 1920" "42 at 640" "42 at 1920"
printf '%-13s %8s %7s %7s %14s %14s %14s %14s\n' "" "" "" "" \
  "cpu% (Xvfb)" "cpu% (Xvfb)" "cpu% (Xvfb)" "cpu% (Xvfb)"
for name in "${programs[@]}"; do
  : >"$work/$name"
  for _ in $(seq "$runs"); do run_once "$name" >>"$work/$name" || exit 1; done
  col() { awk -v c="$1" '{print $c}' "$work/$name" | median; }
  printf '%-13s %8s %7s %7s' "$name" "$(col 2)" "$(col 3)" "$(col 4)"
  for c in 5 7 9 11; do printf ' %6s (%5s)' "$(col $c)" "$(col $((c + 1)))"; done
  echo
done
