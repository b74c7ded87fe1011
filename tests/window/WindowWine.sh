#!/usr/bin/env bash
# The Windows program's window, under wine on a virtual X display with the
# openbox window manager (without one, wine's window never gets the
# keyboard): the window maps and shows a picture, 6 * 7 = typed shows 42
# (read back through the window's own Ctrl+C into the X clipboard), and
# Ctrl+Q ends the program with status 0.
#
# Usage: WindowWine.sh WORK_DIR WINE_RUN WINEPREFIX NUMORA.EXE
#
# WINE_RUN is the toolchain's wine-run.sh, WINEPREFIX a wine prefix for
# this test alone. Every wait polls with a generous deadline: wine starts
# slowly, the more so on a busy machine. The run itself has one too
# (wine-run.sh's); when the test ends, early or not, the program is
# stopped and the prefix's wine server with everything it still runs.
set -uo pipefail

[ $# -eq 4 ] || { echo "usage: $0 WORK_DIR WINE_RUN WINEPREFIX NUMORA.EXE" >&2; exit 2; }
work=$1
program=("$2" "$3" "$4")
wineprefix=$3
here=$(dirname "$0")
. "$here/VirtualDisplay.sh"
. "$here/DesktopSession.sh"
begin_window_test xprop xclip openbox

stop_all() {
  cleanup
  WINEPREFIX=$wineprefix timeout 30 /usr/lib/wine/wineserver -k 2>/dev/null
}
trap stop_all EXIT

start_window_manager

# No sound card here, and WASAPI under wine would only print its failures.
SDL_AUDIODRIVER=dummy "${program[@]}" >"$work/wine.out" 2>"$work/wine.err" &
program_pid=$!
window=""
window_or_end() { window_found || program_ended; }
if ! wait_until 120 window_or_end || [ -z "$window" ]; then
  fail "no Numora window appeared: $(tail -n 5 "$work/wine.err")"
fi
wait_until 60 window_viewable || fail "the Numora window was never mapped"
wait_until 60 window_drawn || fail "the Numora window shows nothing"
window_shot_now() { import -window "$window" "$work/$1.png"; }
window_shot_now splash

# The click leaves the splash and gives the window the keyboard.
xdotool mousemove --window "$window" 320 240 click 1
xdotool key 6 asterisk 7 Return
expect_display 42 60
window_shot_now result

xdotool key ctrl+q
wait_until 60 program_ended || fail "Ctrl+Q did not end the program"
exit_status=0
wait "$program_pid" || exit_status=$?
program_pid=""
[ "$exit_status" -eq 0 ] || fail "Ctrl+Q ended the program with status $exit_status: $(tail -n 5 "$work/wine.err")"
echo "window under wine: mapped, 6 * 7 = gave 42, Ctrl+Q ended it with status 0"
