#!/usr/bin/env bash
# Starts the game in a real X window (Xvfb, SDL's x11 driver), plays through with real pointer
# events from xdotool, and checks the state the game dumps at the end.
#   window_smoke.sh SALON_REPLAY SCRIPT EXPECTED_SCENE OUT_DIR
set -euo pipefail
replay=$1 script=$2 scene=$3 out=$4
rm -rf "$out"; mkdir -p "$out"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 1; }

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# The script's own pointer lines are sent by xdotool to the window; the game dumps when told.
DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$replay" --window --xdotool --out "$out" "$script"
grep -q "\"scene\": \"$scene\"" "$out/final.json" || { echo "expected scene $scene"; cat "$out/final.json" | head -5; exit 1; }
echo "window smoke test reached $scene"
