#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need (or the packages named
# as arguments), only when one is missing.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ make qt6-base-dev libgl-dev libx11-dev libgtest-dev libbenchmark-dev
  # our QScintilla build from Debian's source package (scripts/build-qscintilla.sh)
  qmake6 dpkg-dev
  # fonts: Liberation Mono stands in for "Courier New"
  fonts-liberation2
  # Qt's own texts (standard buttons, file dialogs) in the Russian interface
  qt6-translations-l10n
  # tests: the layer check of the source folders
  python3
  # tests: real tool chains, and a display for looking at windows
  nasm yasm fasm binutils xvfb xauth xterm imagemagick xdotool
  # tests and the debugger in the window
  gdb
  # tests: the desktop reads our association (gio), and the installed files are checked
  libglib2.0-bin shared-mime-info desktop-file-utils appstream
)
# Named packages instead (make deb: lintian; make fuzz: clang).
[ $# -gt 0 ] && packages=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
