#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop needs:
# the program runs from bin/, the desktop entry and the AppStream metadata
# pass their validators and name what was installed, every icon size is
# there at its size, and the manual page renders without a warning and
# names every option that --help lists. Where the sound file library is a
# module, the installed program loads the installed one, and only in a run
# that writes audio, and a copy away from it loads none, wherever it is run.
# Where SDL is one too, the program does not link SDL, a headless run loads
# neither, a window loads the installed module, and a copy away from it
# says it cannot load SDL and ends with status 1.
#
# Usage: InstallValidates.sh CMAKE BUILD_DIR WORK_DIR MODULE_DIR
#        (MODULE_DIR under the prefix, or - where there are no modules)
set -uo pipefail

cmake=$1
build=$2
work=$3
modules=$4
rm -rf "$work"
mkdir -p "$work"

fail() {
  echo "install: $*" >&2
  exit 1
}
for tool in desktop-file-validate appstreamcli man identify; do
  command -v "$tool" >/dev/null || { echo "install: $tool missing, skipped" >&2; exit 77; }
done

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$work/install.log")"

numora=$prefix/bin/numora
[ -x "$numora" ] || fail "no bin/numora"
[ "$("$numora" --version)" = "numora 0.1" ] || fail "the installed numora does not run"

if [ "$modules" != - ]; then
  module=$prefix/$modules/sound-file.so
  [ -f "$module" ] || fail "no $modules/sound-file.so"
  # The dynamic linker names each object it loads, and from where.
  LD_DEBUG=files "$numora" --headless --frames 2 --audio-out "$work/run.wav" \
    >/dev/null 2>"$work/loads.log" || fail "the installed numora cannot write audio: $(grep -v '^ *[0-9]*:' "$work/loads.log")"
  grep -q "calling init: $(readlink -f "$module")\$" "$work/loads.log" ||
    fail "writing audio did not load the installed module: $(grep sound-file "$work/loads.log")"
  [ "$(head -c 4 "$work/run.wav")" = RIFF ] || fail "the installed numora wrote no WAV"
  LD_DEBUG=files "$numora" --headless --frames 2 >/dev/null 2>"$work/loads.log" ||
    fail "the installed numora cannot run headless"
  ! grep -q sound-file "$work/loads.log" || fail "a run without --audio-out loaded the sound file module"
  if [ -f "$prefix/$modules/sdl.so" ]; then
    sdl=$prefix/$modules/sdl.so
    ! readelf -d "$numora" | grep -q 'NEEDED.*libSDL2' || fail "the installed numora links SDL"
    ! grep -qE 'sdl\.so|libSDL2' "$work/loads.log" || fail "a headless run loaded SDL: $(grep -E 'sdl\.so|libSDL2' "$work/loads.log")"
    # A window is SDL's first call: without a display it gets as far as
    # finding there is none, through the installed module.
    if env -u DISPLAY -u WAYLAND_DISPLAY LD_DEBUG=files "$numora" >/dev/null 2>"$work/loads.log"; then
      fail "the installed numora opened a window without a display"
    fi
    grep -q "calling init: $(readlink -f "$sdl")\$" "$work/loads.log" ||
      fail "a window did not load the installed SDL module: $(grep -v '^ *[0-9]*:' "$work/loads.log")"
    grep -q "no display" "$work/loads.log" || fail "a window without a display said: $(grep -v '^ *[0-9]*:' "$work/loads.log")"
  fi
  # Nowhere else: a program away from its module (and from the build tree)
  # takes none from the current folder or LD_LIBRARY_PATH, and says so
  # before it makes the file.
  alone=$(mktemp -d /tmp/numora-alone.XXXXXX)
  cp "$numora" "$module" "$alone/"
  if (cd "$alone" && LD_LIBRARY_PATH=$alone ./numora --headless --frames 2 \
        --audio-out run.wav >/dev/null 2>said.txt); then
    rm -rf "$alone"
    fail "a program without its module took the one in the current folder"
  fi
  said=$(cat "$alone/said.txt")
  made=$([ -e "$alone/run.wav" ] && echo yes)
  rm -rf "$alone"
  grep -q "sound file library cannot be loaded" <<<"$said" || fail "a program without its module said: $said"
  [ -z "$made" ] || fail "a program without its module made the WAV anyway"
  if [ -n "${sdl:-}" ]; then
    alone=$(mktemp -d /tmp/numora-alone.XXXXXX)
    cp "$numora" "$sdl" "$alone/"
    (cd "$alone" && env -u DISPLAY -u WAYLAND_DISPLAY LD_LIBRARY_PATH="$alone" ./numora >/dev/null 2>said.txt)
    status=$?
    said=$(cat "$alone/said.txt")
    rm -rf "$alone"
    [ "$status" = 1 ] || fail "a window without its SDL module ended with status $status: $said"
    grep -q "SDL cannot be loaded" <<<"$said" || fail "a window without its SDL module said: $said"
  fi
fi

id=org.numora.Numora
entry=$prefix/share/applications/$id.desktop
[ -f "$entry" ] || fail "no desktop entry $id.desktop"
desktop-file-validate "$entry" >"$work/desktop.log" 2>&1 || fail "desktop-file-validate: $(cat "$work/desktop.log")"
[ ! -s "$work/desktop.log" ] || fail "desktop-file-validate has hints: $(cat "$work/desktop.log")"
grep -qx "Exec=numora" "$entry" || fail "the entry does not start numora"
grep -qx "Icon=$id" "$entry" || fail "the entry's icon is not $id"

for size in 16 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
  [ -f "$icon" ] || fail "no ${size}x$size icon"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x$size" ] ||
    fail "the ${size}x$size icon is $(identify -format '%wx%h' "$icon")"
done

metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no AppStream metadata $id.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/appstream.log")"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not launch $id.desktop"

page=$prefix/share/man/man6/numora.6
[ -f "$page" ] || fail "no man6/numora.6"
MANWIDTH=80 man --warnings -l "$page" >"$work/man.txt" 2>"$work/man.log" || fail "man failed: $(cat "$work/man.log")"
[ ! -s "$work/man.log" ] || fail "the manual page has warnings: $(cat "$work/man.log")"
for section in SYNOPSIS KEYS OPTIONS SCRIPTS "EXIT STATUS"; do
  grep -qx "$section" "$work/man.txt" || fail "the manual page has no $section"
done
options=$("$numora" --help | grep -oE '^  --[a-z-]+' | tr -d ' ')
[ -n "$options" ] || fail "--help lists no options"
for option in $options; do
  grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" "$work/man.txt" || fail "the manual page does not mention $option"
done
for verb in pointer remote press release tap seed end; do
  grep -qE "FRAME $verb|0 $verb" "$work/man.txt" || fail "the manual page does not give the script verb $verb"
done
echo "install: passed ($(find "$prefix" -type f | wc -l) files installed)"
