#!/usr/bin/env bash
# Recording a session in the real window: clicks and typed keys on a
# virtual X display with --record, then the recording replayed headless.
# The replay must show the display texts the session showed, and the
# window's last picture (taken with the program stopped, while the bug
# crawls and the spiral turns, so that every frame looks different) must
# be one of the replay's last frames, to SDL's one level of blend rounding.
# Also: a recording that cannot be created is refused with status 2, and one
# whose writes fail ends the session with status 3.
#
# Usage: WindowRecord.sh NUMORA_BINARY WORK_DIR
set -uo pipefail

numora=$1
work=$2

. "$(dirname "$0")/VirtualDisplay.sh"
begin_window_test

status=0
"$numora" --record "$work/no/such/folder/session.txt" >/dev/null 2>"$work/refused.err" || status=$?
[ "$status" -eq 2 ] || fail "an unwritable recording gave status $status, not 2"
grep -q "cannot write the recording $work/no/such/folder/session.txt" "$work/refused.err" ||
  fail "the refusal does not name the file: $(cat "$work/refused.err")"

start_window "$numora" full --record /dev/full
# Leaves the splash; Home quits once the keypad is there, so it is pressed
# until the program ends.
xdotool mousemove --window "$window" 320 240 click 1
home_ends_it() {
  xdotool key --window "$window" Home
  sleep 0.2
  program_ended
}
wait_until 30 home_ends_it || fail "Home did not end the session recorded on a full disk"
wait_exit
[ "$exit_status" -eq 3 ] || fail "a recording on a full disk gave status $exit_status, not 3"
grep -q "the recording /dev/full is incomplete" "$work/full.err" ||
  fail "the lost recording is not named: $(cat "$work/full.err")"

session=$work/session.txt
start_window "$numora" numora --record "$session"
window_geometry

recorded() { grep -Eq "$1" "$session"; }

# Leaves the splash; typed keys would be lost to it.
xdotool mousemove --window "$window" 320 240 click 1
wait_until 30 recorded '^[0-9]+ press A$' || fail "the click was not recorded (see $session)"
# The Vantor strip sends the bug crawling, on a path the seed chooses.
xdotool mousemove --window "$window" 320 430 click 1
wait_until 30 recorded '^[0-9]+ pointer 320 430$' || fail "the move to the strip was not recorded"
xdotool type "6*7="
wait_until 30 recorded '^[0-9]+ pointer 562 360$' || fail "the typed equals was not recorded"
wait_until 30 recorded '^[0-9]+ release A$' || fail "no release was recorded"

# The window's picture with the program stopped, then Home ends it.
kill -STOP "$program_pid"
window_shot window_last
xdotool key --window "$window" Home
kill -CONT "$program_pid"
wait_exit
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status after Home"

end=$(awk '$2 == "end" {print $1}' "$session")
[ -n "$end" ] || fail "the recording has no end line"
grep -Eq "^$end press HOME$" "$session" || fail "Home is not recorded at the end, frame $end"
grep -Eq '^0 seed [0-9]+$' "$session" || fail "the recording has no seed"
echo "window record: $(grep -cv '^#' "$session") lines, ended at frame $end"

# The replay, with the command a bug report would give.
shots=()
for ((f = end - 4; f < end; f++)); do shots+=(--screenshot "$f:$work/replay_$f.png"); done
"$numora" --headless --script "$session" --print-display "${shots[@]}" >"$work/replay.out" 2>"$work/replay.err" ||
  fail "the replay failed: $(cat "$work/replay.err")"
texts=$(cut -f2 "$work/replay.out" | tr '\n' ' ')
[ "$texts" = "0 6 0 7 42 " ] || fail "the replay showed '$texts', not '0 6 0 7 42 '"

# Peak difference of any colour channel, in levels of 255; alpha plays no
# part (a screen shows none).
peak() {
  convert "$1" -alpha off "$work/peak_a.png" && convert "$2" -alpha off "$work/peak_b.png" &&
    compare -metric PAE "$work/peak_a.png" "$work/peak_b.png" null: 2>&1 | awk -F'[()]' '{print int($2 * 255 + 0.5)}'
}
# The window blends with SDL's x86 vector code and the headless face with
# its plain code, which round apart by up to 4 levels on see-through edges.
rounding=4
matches=""
for ((f = end - 4; f < end; f++)); do
  p=$(peak "$work/window_last.png" "$work/replay_$f.png")
  echo "window record: the window's last picture against replay frame $f: peak difference $p"
  [ "$p" -le "$rounding" ] && matches="$matches $f"
  if [ "$f" -gt $((end - 4)) ]; then
    [ "$(peak "$work/replay_$((f - 1)).png" "$work/replay_$f.png")" -gt "$rounding" ] ||
      fail "replay frames $((f - 1)) and $f look alike: the picture cannot tell frames apart"
  fi
done
[ -n "$matches" ] || fail "the window's last picture is none of the replay's last frames (see $work)"
echo "window record: passed (the window showed replay frame$matches)"
