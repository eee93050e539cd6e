#!/usr/bin/env bash
# Builds the wizard's tests under ThreadSanitizer and runs them: the file
# page's scan thread and the update worker share the parser, the reader and
# the update module with the window's thread, and a race there shows only
# under load.
#   BUILD_DIR=d scripts/tsan.sh     another build folder (default build-tsan/)
#   JOBS=4 scripts/tsan.sh          at most 4 compilers at a time (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
build_dir=${BUILD_DIR:-build-tsan}
jobs=$(scripts/jobs.sh)
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNLDM_TSAN=ON -DNLDM_DEBUG_INFO=lines \
  -DNLDM_FUZZ_REPLAY=OFF ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j"$jobs" --target test_app

export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
"$build_dir"/bin/test_app --gtest_filter='WizardTest.*:DetectPage.*:LoginDialog.*:FilePage.*:SummaryPage.*:UpdatePage.*'
