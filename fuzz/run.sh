#!/bin/sh
# Runs every fuzz target of a build folder for a number of seconds, all at
# once, each on a copy of its corpus in the build folder; crash inputs land in
# <build>/fuzz-artifacts/<target>/. Fails when any target found something.
#   fuzz/run.sh <build folder> <seconds>
set -u
build=$(cd "$1" && pwd)  # absolute: the trip_lists target works in a folder of its own
seconds=$2
source_dir=$(cd "$(dirname "$0")" && pwd)

mkdir -p "$build/fuzz-corpus" "$build/fuzz-artifacts" "$build/fuzz-logs"
pids=""
for seeds in "$source_dir"/corpus/*/; do
  target=$(basename "$seeds")
  binary="$build/fuzz/${target}_fuzz"
  if [ ! -x "$binary" ]; then
    echo "fuzz: no executable $binary for corpus/$target" >&2
    exit 1
  fi
  rm -rf "$build/fuzz-corpus/$target" "$build/fuzz-artifacts/$target"
  cp -R "$seeds" "$build/fuzz-corpus/$target"
  mkdir -p "$build/fuzz-artifacts/$target"
  # <target>.options holds the target's own flags, such as the longest input
  # that keeps the time per input bounded.
  options=""
  if [ -f "$source_dir/$target.options" ]; then options=$(cat "$source_dir/$target.options"); fi
  # shellcheck disable=SC2086
  "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 $options \
    -artifact_prefix="$build/fuzz-artifacts/$target/" "$build/fuzz-corpus/$target" \
    >"$build/fuzz-logs/$target.log" 2>&1 &
  pids="$pids $target:$!"
done

failed=0
for entry in $pids; do
  target=${entry%%:*}
  if wait "${entry#*:}"; then
    done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$build/fuzz-logs/$target.log" | tail -n 1)
    echo "fuzz: $target passed, $seconds s: $done_line"
  else
    failed=1
    echo "fuzz: $target FAILED; the end of $build/fuzz-logs/$target.log:" >&2
    tail -n 40 "$build/fuzz-logs/$target.log" >&2
  fi
done
exit $failed
