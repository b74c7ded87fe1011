#!/bin/sh
# Runs one Windows program under Debian's wine64, for CTest and the tests:
#
#   wine-run.sh WINEPREFIX PROGRAM.exe ARGS...
#
# The wine prefix is the build's own (made on first use, once, even when
# many tests start at the same time), so no run touches ~/.wine. Every run
# has a deadline: a wine that hangs is killed instead of holding up the
# suite. Wine's own diagnostics are off; the program's output is as it
# wrote it.
set -eu
prefix=$1
shift
export WINEPREFIX="$prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
# No installer dialogs for wine's .NET and HTML engines, which nothing uses.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
wine=/usr/lib/wine/wine64
deadline=${NUMORA_WINE_DEADLINE:-600}

if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$(dirname "$prefix")"
  # The first wine to come makes the prefix; the others wait for it.
  flock "$prefix.lock" sh -c '
    [ -f "$WINEPREFIX/system.reg" ] && exit 0
    timeout -k 10 "$1" "$2" wineboot --init >/dev/null 2>&1 || exit 1
    timeout -k 10 "$1" /usr/lib/wine/wineserver -w' sh "$deadline" "$wine" \
    || { echo "wine-run: cannot make the wine prefix $prefix" >&2; exit 1; }
fi

exec timeout -k 10 "$deadline" "$wine" "$@"
