#!/usr/bin/env bash
# Formats every C++ source and header of the tree in place with clang-format
# 14, as the .clang-format files lay them out (nstables/ holds generated data
# and keeps its layout).
#   scripts/format.sh
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format-14 >/dev/null; then
  echo "format: clang-format-14 is not installed (apt-get install clang-format-14)" >&2
  exit 1
fi
find app datamodel fwupdate nstables platform reader sim tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 -r -n 50 clang-format-14 -i --style=file
