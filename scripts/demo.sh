#!/usr/bin/env bash
# The demo: a console update of the demo firmware file in samples/ against a
# simulated reader on loopback TCP.
#   scripts/demo.sh                 installs what is missing, builds in build/
#   BUILD_DIR=d scripts/demo.sh     another build folder
#   JOBS=4 scripts/demo.sh          at most 4 compilers at a time (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

scripts/install-deps.sh

build_dir=${BUILD_DIR:-build}
jobs=$(scripts/jobs.sh)
echo "demo: building vexa_fw_update, vexa_reader_sim and nldm_make_demo_fwfile in $build_dir/" \
  "(a minute or two on a fresh clone)"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The build's progress lines show that it is at work; its other output
# only when it fails.
log=$(mktemp)
if ! cmake --build "$build_dir" -j"$jobs" --target vexa_fw_update vexa_reader_sim nldm_make_demo_fwfile 2>&1 |
  tee "$log" | { grep --line-buffered -E '^\[ *[0-9]+%\] (Built|Linking)' || true; }; then
  cat "$log" >&2
  rm -f "$log"
  echo "demo: the build failed" >&2
  exit 1
fi
rm -f "$log"
bin=$(cd "$build_dir/bin" && pwd)

firmware=$top/samples/demo_acc_vx_arl_w620_2.vexa.fw.xml
# The demo reader: a VX ARL.W620-2 (type 43) with ACC firmware 02.00.00,
# which the demo file replaces by 02.01.00.
reader=(--type=43 --version.acc=2.0.0 --reboot-ms=1500 --flash.02.new-version=2.1.0)

work=$(mktemp -d)
sim_pid=
cleanup() {
  if [ -n "$sim_pid" ]; then
    kill "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

"$bin/vexa_reader_sim" --tcp=0 "${reader[@]}" >"$work/sim.txt" &
sim_pid=$!
for _ in $(seq 100); do
  grep -qx ready "$work/sim.txt" 2>/dev/null && break
  sleep 0.1
done
port=$(sed -n 's/^tcp 127\.0\.0\.1://p' "$work/sim.txt")
if [ -z "$port" ]; then
  echo "demo: the reader simulator did not start" >&2
  exit 1
fi
echo "demo: simulated reader on 127.0.0.1:$port"
echo "demo: vexa_fw_update -mode console -tcp 127.0.0.1:$port -file samples/$(basename "$firmware")"
echo

# The program waits for Enter at its end; without a terminal it must not.
status=0
if [ -t 0 ]; then
  (cd "$work" && "$bin/vexa_fw_update" -mode console -tcp "127.0.0.1:$port" -file "$firmware") || status=$?
else
  (cd "$work" && "$bin/vexa_fw_update" -mode console -tcp "127.0.0.1:$port" -file "$firmware" </dev/null) ||
    status=$?
fi
echo
echo "demo: vexa_fw_update ended with exit status $status"
exit "$status"
