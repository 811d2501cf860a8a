#!/usr/bin/env bash
# The look-book on the desktop: a play through to the finish keeps its look in
# $XDG_DATA_HOME/quillaby-salon/looks, the next run of the game sees it and adds its own, and a
# damaged or foreign file in the folder is left out.
# Usage: look_book.sh SALON_REPLAY DEMO_SCRIPT WORK_DIR
set -euo pipefail
replay=$1 demo=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
export XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
looks="$XDG_DATA_HOME/quillaby-salon/looks"

# The number of looks the game's dump reports at the end of the demo.
looks_after_demo() {
  local out="$work/run-$1"
  mkdir -p "$out"
  "$replay" --out "$out" "$demo" >/dev/null
  local count
  count=$(grep -o '"looks": [0-9]*' "$out/finish.json" | grep -o '[0-9]*$')
  echo "$count"
}

fail() { echo "look_book.sh: $*" >&2; exit 1; }

[ "$(looks_after_demo 1)" = 1 ] || fail "the first run's finish kept no look"
[ -s "$looks/look-1.jpg" ] && [ -s "$looks/look-1-small.jpg" ] || fail "no look-1 in $looks"
[ "$(looks_after_demo 2)" = 2 ] || fail "the second run did not see the first run's look"

# A picture cut short, a thumbnail of another kind, and files that are not the game's.
head -c 100 "$looks/look-2.jpg" > "$looks/look-3.jpg"
cp "$looks/look-2-small.jpg" "$looks/look-3-small.jpg"
cp "$looks/look-1.jpg" "$looks/look-4.jpg"
printf 'not a picture' > "$looks/look-4-small.jpg"
printf 'notes' > "$looks/notes.txt"
[ "$(looks_after_demo 3)" = 3 ] || fail "damaged files were counted, or the run failed"
[ -s "$looks/look-5.jpg" ] || fail "the new look took a damaged look's name"
echo "look_book.sh: ok"
