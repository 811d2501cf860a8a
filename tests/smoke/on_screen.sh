#!/usr/bin/env bash
# Runs the on-screen tests (the desktop's dialogs, the game window's full screen) on an X display
# of their own without a window manager, smaller than GTK's own file chooser, one process each.
#   on_screen.sh SALON_TESTS OUT_DIR
set -euo pipefail
tests=$1 out=$2
rm -rf "$out"; mkdir -p "$out"
command -v Xvfb >/dev/null || { echo "Xvfb missing"; exit 1; }

display=:$((500 + RANDOM % 400))
Xvfb "$display" -screen 0 1024x700x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

failed=0
for t in $("$tests" --gtest_list_tests --gtest_filter='OnScreen*' | awk '/^[^ ]/ {suite=$1} /^  / {print suite $1}'); do
  if SALON_ON_SCREEN=1 DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy NO_AT_BRIDGE=1 GIO_USE_VFS=local GSETTINGS_BACKEND=memory GDK_BACKEND=x11 \
     "$tests" --gtest_filter="$t" >"$out/$t.log" 2>&1; then
    grep -q "SKIPPED" "$out/$t.log" && grep -m1 -A1 "Skipped" "$out/$t.log" || true
    echo "ok $t"
  else
    echo "FAILED $t"; cat "$out/$t.log"; failed=1
  fi
done
exit $failed
