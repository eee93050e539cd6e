#!/usr/bin/env bash
# scripts/check_layers.py on tiny trees: a clean one, and the same tree with
# one more file that breaks a rule (an include up or beside a layer, the
# simulator or product code reaching too far, a file in no layer, a circle
# between folders at two depths).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# put DIR PATH LINE...: writes the file DIR/PATH with one include per LINE.
put() {
  local dir=$1 path=$2
  shift 2
  mkdir -p "$dir/$(dirname "$path")"
  : >"$dir/$path"
  local name
  for name in "$@"; do printf '#include "%s"\n' "$name" >>"$dir/$path"; done
}

clean="$work/base"
put "$clean" platform/os/clock.h
put "$clean" platform/proto/crc.h platform/os/clock.h
put "$clean" platform/nlcom.h
put "$clean" platform/nlcom/port.cpp platform/nlcom.h platform/proto/crc.h
put "$clean" datamodel/base.h platform/os/clock.h
put "$clean" datamodel/xml/doc.h datamodel/base.h
put "$clean" reader/reader.h datamodel/xml/doc.h platform/nlcom.h
put "$clean" sim/sim.h platform/proto/crc.h
put "$clean" sim/tool/main.cpp sim/sim.h
put "$clean" tests/reader/helper.h
put "$clean" tests/reader/reader_test.cpp reader/reader.h sim/sim.h helper.h
# A build folder's generated sources are not the tree's.
put "$clean" build/gen/unity.cpp reader/reader.h
touch "$clean/build/CMakeCache.txt"

failures=0
# expect NAME STATUS TEXT ARGS... -- PATH LINE... [-- PATH LINE...]: the clean
# tree plus the files after each --, checked with ARGS, exits with STATUS and
# prints TEXT.
expect() {
  local name=$1 status=$2 text=$3
  shift 3
  local args=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do args+=("$1"); shift; done
  local tree="$work/$name"
  cp -r "$clean" "$tree"
  while [ $# -gt 0 ]; do
    shift
    local file=("$1")
    shift
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do file+=("$1"); shift; done
    put "$tree" "${file[@]}"
  done
  local got=0
  python3 "$top/scripts/check_layers.py" --root "$tree" "${args[@]}" >"$work/out" 2>&1 || got=$?
  if [ "$got" -ne "$status" ] || ! grep -qF -- "$text" "$work/out"; then
    echo "FAIL: $name: wanted status $status and '$text', got status $got:"
    cat "$work/out"
    failures=$((failures + 1))
  fi
}

expect clean 0 "point down the layers"
expect up 1 'platform/os/sleep.cpp:2: #include "reader/reader.h": runs up a layer (reader is above platform/os)' \
  -- platform/os/sleep.cpp platform/os/clock.h reader/reader.h
expect beside 1 'platform/nlusb/usb.cpp:1: #include "platform/nlcom.h": reaches beside its layer (platform/nlcom and platform/nlusb are side by side)' \
  -- platform/nlusb/usb.cpp platform/nlcom.h
expect sim_reaches_reader 1 'sim/peer.cpp:1: #include "reader/reader.h": the simulator may include only' \
  -- sim/peer.cpp reader/reader.h
expect product_reaches_tests 1 'reader/reader.cpp:1: #include "tests/reader/helper.h": product code may not include tests/' \
  -- reader/reader.cpp tests/reader/helper.h
expect no_layer 1 'tools/maker.cpp: lies in no layer' \
  -- tools/maker.cpp reader/reader.h
expect parent_child_circle 1 '  datamodel/base.cpp:1: #include "datamodel/xml/doc.h" (datamodel -> datamodel/xml)' \
  -- datamodel/base.cpp datamodel/xml/doc.h
expect sibling_circle 1 'circle between the folders fwupdate/engine, fwupdate/procedures:' \
  -- fwupdate/engine/run.h fwupdate/procedures/flash.h -- fwupdate/procedures/flash.h fwupdate/engine/run.h
expect report_only 0 'runs up a layer (reader is above platform/os)' \
  --report-only -- platform/os/sleep.cpp reader/reader.h

[ "$failures" -eq 0 ] && echo "check_layers finds what runs up a layer"
exit "$failures"
