#!/usr/bin/env bash
# Installs the build in BUILD-DIR into a temporary prefix with a blank in its name and checks
# the installed copy (check-install.sh).
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/my prefix" >/dev/null
bash "$(dirname "$0")/check-install.sh" "$tmp/my prefix"
