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
# Every Windows process needs its shared user data at the fixed address 0x7ffe0000. Debian's
# Wine has no preloader to keep that address free, and Linux puts the heap of the loader
# (linked at 0x7d000000) anywhere in the gigabyte after it: now and then (one process start in
# about ten thousand here) the heap lies there and the process dies ("failed to map the shared
# user data"), the parent's CreateProcessW fails, and cmd.exe reports a tool as no command. Without
# address randomization (inherited by every process Wine starts) the heap starts right
# after the loader, 48 MB below that address.
norandom=(setarch "$(uname -m)" -R)
if ! "${norandom[@]}" true 2>/dev/null; then
  echo "wine-run.sh: address randomization cannot be switched off here, so a Wine process may fail to start now and then" >&2
  norandom=()
fi
if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$prefix"
  LC_ALL=ru_RU.UTF-8 "${norandom[@]}" "$wine" wineboot --init >/dev/null 2>&1 || true
  "${wine%/*}/wineserver" -w 2>/dev/null || true
fi
exec env LC_ALL=ru_RU.UTF-8 "${norandom[@]}" "$wine" "$@"
