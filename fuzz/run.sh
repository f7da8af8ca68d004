#!/usr/bin/env bash
# Runs one fuzz target over its seeds: fuzz/run.sh BUILD TARGET [libFuzzer options ...]
#   fuzz/run.sh build-fuzz fuzz_regtext -max_total_time=1800
# New inputs go to BUILD/fuzz-corpus/TARGET (the seeds in fuzz/corpus/TARGET stay as they
# are), a crash or leak to BUILD/fuzz-artifacts/TARGET/. Niced: the fuzzer takes idle CPU only.
set -euo pipefail
build=$1 target=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)

# The longest input and the memory of each target: files are read whole, so 64 KB reaches
# every rule; the log reader's caps (a line cut at 64 KB, 100,000 lines) need more.
max_len=65536 rss=2048
case $target in
  fuzz_messages_log) max_len=140000 ;;
  fuzz_digits | fuzz_tool_command | fuzz_tokenizer) max_len=4096 ;;
esac

work=$build/fuzz-corpus/$target
artifacts=$build/fuzz-artifacts/$target
mkdir -p "$work" "$artifacts"
seeds=()
[ -d "$here/corpus/$target" ] && seeds=("$here/corpus/$target")
exec nice -n 19 "$build/fuzz/$target" -max_len=$max_len -rss_limit_mb=$rss -print_final_stats=1 -timeout=20 \
  -artifact_prefix="$artifacts/" "$@" "$work" "${seeds[@]}"
