#!/usr/bin/env bash
# Runs one headless script on the desktop program and on a cross-built one
# (through its emulator), with the same options and seed, and compares what
# the two give byte for byte: the --print-display lines, the trace, the
# audio and every screenshot. It also checks that the run drew the pictures
# it is meant to cover, so that a script which stopped reaching them fails.
#
#   SameResults.sh WORK SCRIPT FRAMES SHOTS PICTURES DESKTOP -- CROSS...
#
# SHOTS and PICTURES are comma-separated: frame numbers to take screenshots
# of, names of pictures the trace must draw; "-" for none. CROSS is the
# emulator command and the cross-built program.
set -euo pipefail

[ $# -ge 8 ] && [ "$7" = -- ] || { echo "usage: $0 WORK SCRIPT FRAMES SHOTS PICTURES DESKTOP -- CROSS..." >&2; exit 2; }
work=$1 script=$2 frames=$3 shots=${4//,/ } pictures=${5//,/ } desktop=$6
[ "$shots" = - ] && shots=""
[ "$pictures" = - ] && pictures=""
shift 7

# The cross run writes into a folder whose name is not ASCII, nor in any
# Windows ANSI code page: its outputs must still reach their files.
cross=$work/cross-λ
rm -rf "$work"
mkdir -p "$work/desktop" "$cross"

run() {
  local out=$1
  shift
  local args=(--headless --script "$script" --frames "$frames" --seed 7 --print-display
    --trace "$out/trace.jsonl" --audio-out "$out/audio.wav")
  local frame
  for frame in $shots; do args+=(--screenshot "$frame:$out/shot-$frame.png"); done
  if ! "$@" "${args[@]}" >"$out/display.txt" 2>"$out/stderr.txt"; then
    echo "$out: the run failed:" >&2
    cat "$out/stderr.txt" >&2
    exit 1
  fi
}

run "$work/desktop" "$desktop"
run "$cross" "$@"

status=0
files=(display.txt trace.jsonl audio.wav)
for frame in $shots; do files+=("shot-$frame.png"); done
for f in "${files[@]}"; do
  if [ ! -s "$work/desktop/$f" ]; then
    echo "$f: the desktop run left it empty" >&2
    status=1
  elif ! cmp "$work/desktop/$f" "$cross/$f" >&2; then
    status=1
  fi
done
for picture in $pictures; do
  if ! grep -q "\"image\": \"$picture\"" "$work/desktop/trace.jsonl"; then
    echo "the run never draws $picture" >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "same results: ${files[*]}"
exit $status
