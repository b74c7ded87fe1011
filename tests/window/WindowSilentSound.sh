#!/usr/bin/env bash
# A sound server that takes the connection and never answers (a stuck
# PulseAudio or PipeWire) holds up nothing: the window appears, and Ctrl+Q,
# the close button and SIGTERM each end it while the server still keeps
# silent. Each end must come from what was asked, not from the server
# giving up: the program is still running when asked, ends with that
# request's status, and never got as far as saying that there is no sound
# device.
#
# Usage: WindowSilentSound.sh NUMORA SILENT_SOUND_SERVER CLOSE_WINDOW WORK_DIR
set -uo pipefail

numora=$1
silent_server=$2
close_window=$3
work=$4
. "$(dirname "$0")/VirtualDisplay.sh"
begin_window_test

"$silent_server" "$work/sound" "$work/accepted" &
server_pid=$!
trap 'cleanup; kill "$server_pid" 2>/dev/null' EXIT
socket_made() { [ -S "$work/sound" ]; }
wait_until 30 socket_made || fail "the silent sound server did not start"

connections() { [ -f "$work/accepted" ] && wc -l <"$work/accepted" || echo 0; }

# end_while_silent NAME STATUS ASK: opens a window on the silent server,
# runs the function ASK once the program has connected to it, and expects
# the program to end with STATUS.
end_while_silent() {
  local name=$1 status=$2 ask=$3
  local before
  before=$(connections)
  PULSE_SERVER="unix:$work/sound" SDL_AUDIODRIVER=pulseaudio \
    "$numora" >"$work/$name.out" 2>"$work/$name.err" &
  program_pid=$!
  window=""
  wait_until 30 window_found || fail "$name: no Numora window appeared"
  wait_until 30 window_viewable || fail "$name: the window was never mapped"
  wait_until 30 window_drawn || fail "$name: the window shows nothing"
  connected() { [ "$(connections)" -gt "$before" ]; }
  wait_until 30 connected || fail "$name: the program never reached the sound server"
  if program_ended; then
    wait_exit
    fail "$name: the program ended by itself, status $exit_status: $(cat "$work/$name.err")"
  fi
  local asked
  asked=$(date +%s%N)
  if ! "$ask"; then
    wait_exit
    fail "$name: the program ended before it was asked, status $exit_status: $(cat "$work/$name.err")"
  fi
  wait_exit
  local took=$((($(date +%s%N) - asked) / 1000000))
  [ "$exit_status" -eq "$status" ] ||
    fail "$name: exit status $exit_status, not $status: $(cat "$work/$name.err")"
  ! grep -q "no sound device" "$work/$name.err" ||
    fail "$name: the program waited for the sound server to give up"
  echo "window silent sound: $name ended $took ms after it was asked"
}

# The window may be gone before xdotool sends the keys' releases, which
# it then reports as an error of its own.
press_ctrl_q() { xdotool key --window "$window" ctrl+q 2>/dev/null || true; }
press_close_button() { "$close_window" "$window"; }
send_sigterm() { kill -TERM "$program_pid"; }
end_while_silent ctrl-q 0 press_ctrl_q
end_while_silent close-button 0 press_close_button
end_while_silent sigterm 143 send_sigterm
echo "window silent sound: passed"
