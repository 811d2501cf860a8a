#!/usr/bin/env bash
# Plays the title with real X pointer events while salon-replay --record writes them down, then
# replays the recording headless: it must reach the same scene.
#   record_smoke.sh SALON_REPLAY OUT_DIR
set -euo pipefail
replay=$1 out=$2
rm -rf "$out"; mkdir -p "$out"
display=:$((500 + RANDOM % 400))
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$replay" --record "$out/recorded.txt" &
game=$!
win=""
for _ in $(seq 100); do
  win=$(DISPLAY=$display xdotool search --name "Quillaby Salon" 2>/dev/null | head -1) && [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "no game window"; kill $game; exit 1; }
sleep 2  # the title's entry iris opens
# The play button sits at stage (620, 228); the 800x600 window shows the stage at 1:1.
DISPLAY=$display xdotool mousemove --window "$win" 600 200 sleep 0.3 mousemove --window "$win" 620 228 sleep 0.3 click 1
sleep 1.5
kill -TERM $game
wait $game || true
[ -s "$out/recorded.txt" ] || { echo "nothing recorded"; exit 1; }
grep -q '^down ' "$out/recorded.txt" || { echo "no press recorded"; cat "$out/recorded.txt"; exit 1; }
{ cat "$out/recorded.txt"; echo "expect scene instPage"; } > "$out/replay.txt"
SDL_AUDIODRIVER=dummy "$replay" "$out/replay.txt"
echo "the recording replays to the same scene"
