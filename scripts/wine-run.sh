#!/usr/bin/env bash
# Runs a Windows program under Wine in a private prefix: wine-run.sh PREFIX PROGRAM [ARGS...].
# The prefix is created on first use (make test-windows creates it before the tests run in
# parallel). The Russian locale gives the code pages the program was made for: ANSI 1251 and
# OEM 866.
set -euo pipefail
prefix=$(realpath -m "$1")
shift
export WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
unset DISPLAY WAYLAND_DISPLAY
wine=${VELTRANO_WINE:-}
if [ -z "$wine" ]; then
  for w in /usr/lib/wine/wine64 /usr/bin/wine64 /usr/bin/wine; do
    [ -x "$w" ] && { wine=$w; break; }
  done
fi
[ -n "$wine" ] || { echo "wine-run.sh: no wine64 (install wine64)" >&2; exit 127; }
if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$prefix"
  LC_ALL=ru_RU.UTF-8 "$wine" wineboot --init >/dev/null 2>&1 || true
  "${wine%/*}/wineserver" -w 2>/dev/null || true
fi
exec env LC_ALL=ru_RU.UTF-8 "$wine" "$@"
