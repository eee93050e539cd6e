#!/usr/bin/env bash
# The scripts build and test with JOBS jobs at a time, and with every core
# when JOBS is not set: each script runs with stand-ins for cmake, ctest,
# nproc and dpkg-query (and for the programs the demo starts); cmake and ctest
# record how they were called.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/bin" "$work/build/bin"
for tool in cmake ctest; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\n' "$tool" "$work" >"$work/bin/$tool"
done
printf '#!/bin/sh\necho 7\n' >"$work/bin/nproc"
# Every package counts as installed.
printf '#!/bin/sh\necho "install ok installed"\n' >"$work/bin/dpkg-query"
# The demo's simulator and update tool.
printf '#!/bin/sh\necho "tcp 127.0.0.1:1"\necho ready\nexec sleep 30\n' >"$work/build/bin/vexa_reader_sim"
printf '#!/bin/sh\nexit 0\n' >"$work/build/bin/vexa_fw_update"
chmod +x "$work"/bin/* "$work"/build/bin/*
export PATH="$work/bin:$PATH"

failures=0
# expect SCRIPT JOBS WANTED: every -j the script passes is -jWANTED.
expect() {
  local script=$1 jobs=$2 wanted=$3
  : >"$work/calls"
  # A JOBS of the caller (scripts/test.sh runs this test under one) is not
  # the case under test.
  if ! env -u JOBS ${jobs:+JOBS=$jobs} BUILD_DIR="$work/build" "$top/scripts/$script" >"$work/out" 2>&1 </dev/null; then
    echo "FAIL: JOBS=$jobs $script failed:"; cat "$work/out"; failures=$((failures + 1)); return
  fi
  local found
  found=$(grep -o -- ' -j[^ ]*' "$work/calls" | sort -u | tr -d ' ')
  if [ "$found" != "-j$wanted" ]; then
    echo "FAIL: JOBS=$jobs $script ran with '$found', not -j$wanted:"; cat "$work/calls"
    failures=$((failures + 1))
  fi
}

for script in test.sh fuzz.sh demo.sh; do
  expect "$script" 3 3
  expect "$script" "" 7
done

# A job count that is no number stops the script before anything is built.
: >"$work/calls"
if JOBS=all BUILD_DIR="$work/build" "$top/scripts/test.sh" >"$work/out" 2>&1; then
  echo "FAIL: JOBS=all was taken"; failures=$((failures + 1))
elif ! grep -q "JOBS must be a whole number" "$work/out" || grep -q -- "--build" "$work/calls"; then
  echo "FAIL: JOBS=all:"; cat "$work/out" "$work/calls"; failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "scripts honour JOBS"
exit "$failures"
