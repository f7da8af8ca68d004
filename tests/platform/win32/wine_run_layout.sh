#!/usr/bin/env bash
# What scripts/wine-run.sh starts runs without address randomization (Wine's processes inherit
# it), so no loader heap ever takes the shared user data's fixed address. The runner's Wine is
# replaced by cat, which prints its own personality.
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
touch "$prefix/system.reg"  # an existing prefix: no wineboot
out=$(VELTRANO_WINE=/bin/cat bash "$(dirname "$0")/../../../scripts/wine-run.sh" "$prefix" /proc/self/personality 2>&1)
case $out in
  *"cannot be switched off"*) echo "$out"; exit 77 ;;  # refused by the machine: skipped
esac
(( 0x$out & 0x0040000 )) || { echo "personality $out: address randomization is on"; exit 1; }
