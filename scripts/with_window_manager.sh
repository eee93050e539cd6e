#!/usr/bin/env bash
# Runs a command under a window manager (openbox) on the X display of
# $DISPLAY, as a user's desktop has one: the window tests run this way inside
# their virtual X server as well as without it.
#   scripts/with_window_manager.sh COMMAND [ARGUMENTS...]
# The window manager is started, waited for until it has taken the screen
# (it names its check window on the root window), the command runs, and the
# window manager is stopped again. The command's exit status is the script's.
set -uo pipefail

# The longest the window manager is waited for, in tenths of a second.
readonly wait_tenths=100

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENTS...]" >&2
  exit 2
fi
if [ -z "${DISPLAY:-}" ]; then
  echo "$0: no X display (DISPLAY is not set)" >&2
  exit 2
fi
for tool in openbox xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "$0: $tool is not installed (scripts/install-deps.sh installs it)" >&2
    exit 2
  fi
done

# A window manager has taken the screen when the root window names its
# check window.
wm_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}
if wm_running; then
  echo "$0: the display $DISPLAY has a window manager already" >&2
  exit 2
fi

# The distribution's settings, not the user's own, and no session.
config=()
[ -f /etc/xdg/openbox/rc.xml ] && config=(--config-file /etc/xdg/openbox/rc.xml)
openbox --sm-disable "${config[@]}" >/dev/null 2>&1 &
wm_pid=$!
stop_wm() {
  kill "$wm_pid" 2>/dev/null
  wait "$wm_pid" 2>/dev/null
}
trap stop_wm EXIT

waited=0
until wm_running; do
  if ! kill -0 "$wm_pid" 2>/dev/null; then
    echo "$0: openbox ended before it took the screen" >&2
    exit 2
  fi
  if [ "$waited" -ge "$wait_tenths" ]; then
    echo "$0: openbox did not take the screen within $((wait_tenths / 10)) s" >&2
    exit 2
  fi
  sleep 0.1
  waited=$((waited + 1))
done

"$@"
