#!/usr/bin/env bash
# The program given names no window library (FLTK, X11 and their kin) among
# the libraries it needs, directly (readelf -d) or through the libraries it
# needs in turn (ldd): only the wizard's window library, loaded at run time,
# may bring them.
set -euo pipefail
program=$1
window_libraries='lib(fltk|X11|Xext|Xft|Xrender|Xfixes|Xcursor|Xinerama|xcb|fontconfig)[.-]'

direct=$(readelf -d "$program" | grep NEEDED) || { echo "readelf found no needed library in $program" >&2; exit 1; }
if grep -E "$window_libraries" <<<"$direct"; then
  echo "FAIL: $program needs the window libraries above" >&2
  exit 1
fi
all=$(ldd "$program")
if grep -E "$window_libraries" <<<"$all"; then
  echo "FAIL: $program needs the window libraries above through another library" >&2
  exit 1
fi
echo "$program needs no window library ($(wc -l <<<"$all") libraries in all)"
