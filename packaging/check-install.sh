#!/usr/bin/env bash
# Checks an installed copy of the program under PREFIX: the files a desktop needs, and that the
# installed program starts, takes the per-user program folder, finds its data there and ends.
# Usage: packaging/check-install.sh PREFIX
# Runs the program offscreen with a home, settings store and XDG folders of its own.
set -euo pipefail
prefix=$1
app=org.veltrano.Veltrano
fail() { echo "FAIL: $*" >&2; exit 1; }

for f in bin/veltrano bin/veltrano-outline share/man/man1/veltrano-outline.1.gz \
         share/applications/$app.desktop share/metainfo/$app.metainfo.xml share/mime/packages/$app.xml \
         share/icons/hicolor/scalable/apps/$app.svg share/icons/hicolor/scalable/mimetypes/$app-asm.svg \
         share/man/man1/veltrano.1.gz share/doc/veltrano/copyright \
         share/veltrano/masks share/veltrano/presets/nasm-x86-64.ini share/veltrano/help; do
  [ -e "$prefix/$f" ] || fail "$prefix/$f is not installed"
done
for size in 16 32 48 256; do
  for kind in apps/$app mimetypes/$app-asm; do
    png="$prefix/share/icons/hicolor/${size}x$size/$kind.png"
    [ -f "$png" ] || fail "$png is not installed"
    [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is no PNG"
  done
done

# The desktop entry starts this installation's executable, quoted so that blanks work.
entry="$prefix/share/applications/$app.desktop"
grep -qxF "Exec=\"$prefix/bin/veltrano\" %f" "$entry" || [[ "$prefix" =~ [\"\`\$\\%] ]] \
  || fail "$entry does not start $prefix/bin/veltrano: $(grep ^Exec= "$entry")"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry" || fail "$entry is not valid"; fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app.metainfo.xml" >/dev/null \
    || appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" \
    || fail "the AppStream metadata is not valid"
fi

# The installed program, as a user who starts it for the first time.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config"
export VELTRANO_REGISTRY="$work/registry.reg" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
exe="$prefix/bin/veltrano"
own="$XDG_DATA_HOME/veltrano"

# /l and /s name files inside the program folder: a preset imported from there and exported
# again proves that the per-user folder was filled from the installed data.
timeout 60 "$exe" /l presets/nasm-x86-64.ini || fail "/l ended with status $?"
[ -f "$own/presets/nasm-x86-64.ini" ] || fail "the per-user program folder $own was not filled"
timeout 60 "$exe" /s exported.ini || fail "/s ended with status $?"
grep -q 'Paths\\0' "$own/exported.ini" || fail "the exported settings lack the imported scheme"

# /? shows its usage in a message box and waits for it to be closed: still waiting after a
# few seconds means it started and did not crash.
status=0
timeout 5 "$exe" /? >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "/? ended with status $status instead of showing its usage"

# With a file: the window comes up, the built-in schemes are written to the per-user folder,
# and the end of the session (SIGTERM) closes it cleanly, storing the file as a recent one.
source="$work/my prog.asm"
printf 'section .text\n' >"$source"
"$exe" "$source" >"$work/out.log" 2>&1 &
pid=$!
for _ in $(seq 100); do
  [ -f "$own/Schemes/Default.hgl" ] && break
  sleep 0.2
done
[ -f "$own/Schemes/Default.hgl" ] || { kill "$pid"; fail "the program did not start: $(cat "$work/out.log")"; }
# SIGTERM is handled once the window runs its event loop: wait until the process sleeps there.
idle=0
for _ in $(seq 60); do
  state=$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null || echo gone)
  if [ "$state" = S ]; then idle=$((idle + 1)); else idle=0; fi
  [ "$idle" -ge 4 ] && break
  sleep 0.5
done
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended by itself: $(cat "$work/out.log")"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status after SIGTERM: $(cat "$work/out.log")"
grep -qF "my prog.asm" "$VELTRANO_REGISTRY" || fail "the opened file was not stored as a recent file"
[ -s "$source" ] || fail "the source file was changed"
# The outline program lists what the installed templates declare.
outline=$("$prefix/bin/veltrano-outline" --dialect nasm "$prefix/share/veltrano/masks/NASM x86-64 Linux.msk") \
  || fail "veltrano-outline ended with status $?"
grep -qP '\t(\d+)\tMacroses\texit$' <<<"$outline" || fail "veltrano-outline did not list the template's macro: $outline"
echo "The installation in $prefix works."
