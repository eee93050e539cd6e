#!/usr/bin/env bash
# Prints how many jobs the build and the tests may run at a time: JOBS when
# it is set (a whole number from 1), else the number of cores.
set -euo pipefail
if [ -z "${JOBS:-}" ]; then
  nproc
elif [[ "$JOBS" =~ ^[1-9][0-9]*$ ]]; then
  echo "$JOBS"
else
  echo "JOBS must be a whole number from 1, not '$JOBS'" >&2
  exit 2
fi
