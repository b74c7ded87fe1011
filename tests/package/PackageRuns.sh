#!/usr/bin/env bash
# Checks the Debian package scripts/package made, as a user would get it:
# lintian finds no error and no warning; unpacked (dpkg-deb -x) into a
# temporary folder it holds the program, its desktop entry, icons,
# compressed manual page, AppStream metadata, copyright and changelog in
# Debian's places, and the sound file and SDL modules in the program's
# library folder; its Depends names the package of every library the
# program or a module links; and the unpacked program reports the
# package's version and, run headless on the six_times_seven case, shows
# what that case expects, ending on 42, writes its audio through the
# unpacked module and loads no SDL, which a window takes from the unpacked
# SDL module.
#
# Usage: tests/package/PackageRuns.sh [DEB]   (default: the one scripts/package
#                                            makes of this version)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

fail() {
  echo "package test: $*" >&2
  exit 1
}

made=$root/build/numora_$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)_$(dpkg-architecture -qDEB_HOST_ARCH).deb
deb=${1:-$made}
[ -f "$deb" ] || fail "no package $deb: scripts/package makes it"
work=$(mktemp -d "${TMPDIR:-/tmp}/numora-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

# lintian warns on standard error when run as root; its findings are on
# standard output.
lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>/dev/null ||
  fail "lintian: $(cat "$work/lintian.txt")"
[ ! -s "$work/lintian.txt" ] || echo "package test: lintian notes: $(cat "$work/lintian.txt")"

dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x $deb failed"
files=(
  usr/bin/numora
  "usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/numora/sound-file.so"
  "usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/numora/sdl.so"
  usr/share/applications/org.numora.Numora.desktop
  usr/share/metainfo/org.numora.Numora.metainfo.xml
  usr/share/man/man6/numora.6.gz
  usr/share/doc/numora/copyright
  usr/share/doc/numora/changelog.gz
)
for size in 16 32 48 64 128 256; do
  files+=("usr/share/icons/hicolor/${size}x$size/apps/org.numora.Numora.png")
done
for file in "${files[@]}"; do
  [ -s "$work/root/$file" ] || fail "the package has no $file"
done
gzip -t "$work/root/usr/share/man/man6/numora.6.gz" || fail "the manual page is not gzip"

numora=$work/root/usr/bin/numora
depends=$(dpkg-deb -f "$deb" Depends)
# One package name a line, versions and alternatives' bars dropped.
depended=$(sed 's/([^)]*)//g; s/[,|]/\n/g; s/:any//g' <<<"$depends" | tr -d ' ')
module=$work/root/${files[1]}
sdl=$work/root/${files[2]}
for library in $(readelf -d "$numora" "$module" "$sdl" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort -u); do
  path=$(ldconfig -p | awk -v l="$library" '$1 == l { print $NF; exit }')
  [ -n "$path" ] || fail "the package links $library, which this machine lacks"
  # dpkg knows a library by the name its package gives, which on a merged
  # /usr may be the /lib one, the /usr/lib one or a link's.
  real=$(readlink -f "$path")
  owner=$(dpkg -S "$path" "$real" "${real#/usr}" 2>/dev/null | head -n 1 | cut -d: -f1)
  [ -n "$owner" ] || fail "no package holds $library ($path)"
  grep -qxF "$owner" <<<"$depended" ||
    fail "the package links $library of $owner, which Depends ($depends) does not name"
done

version=$(dpkg-deb -f "$deb" Version)
[ "$("$numora" --version)" = "numora ${version%%-*}" ] ||
  fail "the unpacked program says $("$numora" --version), the package is $version"

case=$root/tests/e2e/cases/six_times_seven
sed -n 's/^display \([0-9]*\) /\1\t/p' "$case.expect" >"$work/want.txt"
[ "$(tail -n 1 "$work/want.txt" | cut -f2)" = 42 ] || fail "$case.expect no longer ends on 42"
LD_DEBUG=files "$numora" --headless --script "$case.script" --frames 60 --print-display \
  --audio-out "$work/got.wav" >"$work/got.txt" 2>"$work/loads.log" </dev/null ||
  fail "the unpacked program ended with status $?: $(grep -v '^ *[0-9]*:' "$work/loads.log")"
grep -q "calling init: $(readlink -f "$module")\$" "$work/loads.log" ||
  fail "the unpacked program did not load the unpacked module: $(grep sound-file "$work/loads.log")"
[ "$(head -c 4 "$work/got.wav")" = RIFF ] || fail "the unpacked program wrote no WAV"
! grep -qE 'sdl\.so|libSDL2' "$work/loads.log" ||
  fail "the unpacked program loaded SDL headless: $(grep -E 'sdl\.so|libSDL2' "$work/loads.log")"
# A window is SDL's first call: without a display it gets as far as
# finding there is none, through the unpacked module.
env -u DISPLAY -u WAYLAND_DISPLAY LD_DEBUG=files "$numora" >/dev/null 2>"$work/window.log" </dev/null &&
  fail "the unpacked program opened a window without a display"
grep -q "calling init: $(readlink -f "$sdl")\$" "$work/window.log" ||
  fail "a window of the unpacked program did not load the unpacked SDL module: $(grep -v '^ *[0-9]*:' "$work/window.log")"
diff -u "$work/want.txt" "$work/got.txt" >&2 ||
  fail "the unpacked program's display differs from $case.expect"
echo "package test: passed ($(basename "$deb"), $(wc -l <"$work/got.txt") display lines, last $(tail -n 1 "$work/got.txt" | cut -f2))"
