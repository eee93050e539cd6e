#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while
# (seconds from the first argument, default 60), starting from its corpus.
#   BUILD_DIR=d scripts/fuzz.sh     another build folder (default build-fuzz/)
#   JOBS=4 scripts/fuzz.sh          at most 4 compilers at a time (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

scripts/install-deps.sh
build_dir=${BUILD_DIR:-build-fuzz}
jobs=$(scripts/jobs.sh)
# Warnings are gated by the g++ builds of scripts/test.sh; clang warns about
# other things, which must not stop the search for crashes.
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build_dir" -DNLDM_FUZZ=ON -DNLDM_SANITIZE=ON \
  -DNLDM_WERROR=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j"$jobs" --target fuzz_all

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
shopt -s nullglob
for exe in "$build_dir"/bin/fuzz_*; do
  name=$(basename "$exe"); name=${name#fuzz_}
  corpus=tests/fuzz/corpus/$name
  # The run replays the corpus first: without one that replay would be
  # skipped unnoticed.
  if [ -z "$(ls -A "$corpus" 2>/dev/null)" ]; then
    echo "fuzz target $name: corpus folder $corpus is missing or empty"
    exit 1
  fi
  work=$(mktemp -d)
  echo "-- $name for ${seconds}s"
  # New inputs go to a scratch folder; the checked-in corpus stays as it is.
  # The whole output is kept: on a finding it holds the report. The seed is
  # fixed (FUZZ_SEED) so that a run can be repeated; a longer run searches on
  # from where a shorter one stopped.
  status=0
  "$exe" -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work/" "$work" "$corpus" >"$work/log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    cat "$work/log"
    echo "fuzz target $name failed (exit $status)"
    exit "$status"
  fi
  tail -n 2 "$work/log"
  rm -rf "$work"
done
