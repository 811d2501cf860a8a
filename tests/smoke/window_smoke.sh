#!/usr/bin/env bash
# Starts the game in a real X window (Xvfb, SDL's x11 driver), plays a script with real pointer
# events sent by xdotool, and checks the state the game dumped and the files it wrote.
#   window_smoke.sh SALON_REPLAY SCRIPT OUT_DIR DUMP EXPECTED_SCENE [FILE_THAT_MUST_EXIST...]
set -euo pipefail
replay=$1 script=$2 out=$3 dump=$4 scene=$5
shift 5
rm -rf "$out"; mkdir -p "$out"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 1; }

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$replay" --window --xdotool --out "$out" "$script" \
  2> >(tee "$out/stderr.log" >&2)
# A run that went well says nothing of its own (the libraries may talk).
if grep -q "^salon-replay" "$out/stderr.log"; then echo "a good run printed: $(grep "^salon-replay" "$out/stderr.log")"; exit 1; fi
grep -q "\"scene\": \"$scene\"" "$out/$dump" || { echo "expected scene $scene in $dump"; head -3 "$out/$dump"; exit 1; }
for f in "$@"; do
  [ -s "$out/$f" ] || { echo "missing $f"; exit 1; }
  case "$f" in
    *.jpg) if command -v identify >/dev/null; then
             identify "$out/$f" | grep -q "JPEG 800x600" || { echo "$f is not an 800x600 JPEG"; exit 1; }
           fi ;;
  esac
done
echo "window play-through of $(basename "$script") reached $scene"
