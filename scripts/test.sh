#!/usr/bin/env bash
# Builds the project and runs the whole test suite.
#   scripts/test.sh                 plain build in build/, on every core
#   BUILD_DIR=d CMAKE_ARGS="..." scripts/test.sh   another build
#   JOBS=4 scripts/test.sh          at most 4 compilers and tests at a time
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build_dir=${BUILD_DIR:-build}
jobs=$(scripts/jobs.sh)
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j"$jobs"
ctest --test-dir "$build_dir" --output-on-failure -j"$jobs" --timeout 600
