#!/usr/bin/env bash
# Builds QScintilla from Debian's source package with our patches (patches/qscintilla/), once,
# into a cache shared by every checkout of this user, and copies the result into a build folder.
#
#   scripts/build-qscintilla.sh DEST     # DEST gets include/Qsci/*.h and lib/libqscintilla2_qt6.a
#
# The cache entry's name carries a hash of what decides the result: this script, the patches,
# the Qt and compiler versions. Editing a patch builds a new entry; an unchanged set-up finds
# its entry and only copies (or, when DEST already holds it, does nothing). The cache lives in
# $VELTRANO_CACHE, else $XDG_CACHE_HOME/veltrano, else ~/.cache/veltrano.
#
# The source comes through apt with a private source list (the machine's own Debian mirrors with
# Types: deb-src) and private index folders, so the system's apt set-up stays untouched; apt
# checks the downloaded files against the signed index, dpkg-source unpacks them with Debian's
# own patches. Needs: apt, dpkg-dev, qmake6, qt6-base-dev, g++, make, flock.
set -euo pipefail

version=2.13.3
here="$(cd "$(dirname "$0")/.." && pwd)"
patches="$here/patches/qscintilla"

[ $# -eq 1 ] || { echo "usage: $0 DEST" >&2; exit 2; }
dest="$1"

for tool in qmake6 dpkg-source apt-get g++ make flock sha256sum; do
  command -v "$tool" >/dev/null || { echo "build-qscintilla: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

key="$( {
  cat "$0"
  for p in "$patches"/*.patch; do echo "== $(basename "$p")"; cat "$p"; done
  qmake6 -query QT_VERSION
  g++ -dumpfullversion
  uname -m
} | sha256sum | cut -c1-16)"

cache="${VELTRANO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/veltrano}"
entry="$cache/qscintilla-$version-$key"

# Already in DEST: nothing to do (the usual case, so it stays quick).
if [ -f "$dest/KEY" ] && [ "$(cat "$dest/KEY")" = "$key" ]; then
  exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/qscintilla.lock"
flock 9  # another checkout may be building the same entry

if [ ! -f "$entry/KEY" ]; then
  started=$(date +%s)
  echo "Building QScintilla $version with patches/qscintilla (once; cached in $entry)"
  work="$(mktemp -d "$cache/build.XXXXXX")"
  trap 'rm -rf "$work"' EXIT

  # A private apt: the machine's deb sources as deb-src, its own lists and caches.
  apt_dir="$work/apt"
  mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$apt_dir/sources/debian.sources"
  elif [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$apt_dir/sources/debian.list"
  else
    echo "build-qscintilla: no Debian apt sources found to derive the source list from" >&2
    exit 1
  fi
  apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources"
            -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
            -o "APT::Sandbox::User=$(id -un)")
  apt-get -qq "${apt_opts[@]}" update
  (cd "$work" && apt-get -qq "${apt_opts[@]}" source --download-only qscintilla2 >/dev/null)
  dsc="$(ls "$work"/qscintilla2_"$version"+dfsg-*.dsc 2>/dev/null)" || {
    echo "build-qscintilla: the mirrors offer $(ls "$work"/*.dsc), not QScintilla $version" >&2; exit 1; }
  # Quiet unless it fails: without debian-keyring it warns that it cannot check the .dsc's own
  # signature; apt has checked the files against the signed index already.
  out="$(dpkg-source --no-copy -x "$dsc" "$work/src" 2>&1)" || { echo "$out" >&2; exit 1; }

  for p in "$patches"/*.patch; do
    [ -e "$p" ] || continue
    patch -d "$work/src" -p1 --quiet --forward <"$p" || { echo "build-qscintilla: $(basename "$p") does not apply" >&2; exit 1; }
  done

  # A static library, optimised, with Debian's hardening flags.
  cxxflags="-fstack-protector-strong -D_FORTIFY_SOURCE=2"
  cxx=g++
  command -v ccache >/dev/null && cxx="ccache g++"
  mkdir "$work/build"
  (cd "$work/build" && qmake6 ../src/src/qscintilla.pro CONFIG+=staticlib CONFIG+=release \
     "QMAKE_CXX=$cxx" "QMAKE_CXXFLAGS+=$cxxflags" >/dev/null \
   && make -s -j"$(nproc)" >/dev/null)

  stage="$work/out"
  mkdir -p "$stage/include" "$stage/lib"
  cp -r "$work/src/src/Qsci" "$stage/include/"
  cp "$work/build/libqscintilla2_qt6.a" "$stage/lib/"
  basename "$dsc" >"$stage/SOURCE"
  echo "$key" >"$stage/KEY"
  rm -rf "$entry"
  mv "$stage" "$entry"
  echo "QScintilla built in $(( $(date +%s) - started )) s"
fi

# A copy, not a link: the copied files are newer than anything built before, so the build
# recompiles against changed headers even when an older entry comes back.
rm -rf "$dest"
mkdir -p "$(dirname "$dest")"
cp -r "$entry" "$dest.tmp.$$"
mv "$dest.tmp.$$" "$dest"
