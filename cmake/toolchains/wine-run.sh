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
# Debian's wine64 has no preloader to reserve Windows' fixed addresses
# before anything else is mapped, and on newer Linux kernels a program's
# heap starts anywhere in the gigabyte after it: now and then (about one
# start in several thousand) it lands on the page wine needs at 0x7ffe0000,
# and wine ends at once with "failed to map the shared user data" and
# nothing on its output. Without address randomization the heap starts
# right after wine64, every time.
wine="setarch -R /usr/lib/wine/wine64"
deadline=${NUMORA_WINE_DEADLINE:-600}

# wineboot writes system.reg early and goes on filling the prefix, so a
# prefix counts as made only once the stamp written after it is there.
ready=$prefix/.numora-ready
if [ ! -f "$ready" ]; then
  mkdir -p "$(dirname "$prefix")"
  # The first wine to come makes the prefix; the others wait for it.
  # shellcheck disable=SC2016 # expanded by the inner shell
  flock "$prefix.lock" sh -c '
    [ -f "$3" ] && exit 0
    timeout -k 10 "$1" $2 wineboot --init >/dev/null 2>&1 || exit 1
    timeout -k 10 "$1" /usr/lib/wine/wineserver -w || exit 1
    touch "$3"' sh "$deadline" "$wine" "$ready" \
    || { echo "wine-run: cannot make the wine prefix $prefix" >&2; exit 1; }
fi

# shellcheck disable=SC2086 # the command and its option, split on purpose
exec timeout -k 10 "$deadline" $wine "$@"
