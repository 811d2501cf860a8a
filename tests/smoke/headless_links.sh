#!/usr/bin/env bash
# The headless salon-replay (the demo without a display, the replays, CI) loads no window, dialog
# or network library: those are salon-replay-window's. Each costs memory on loading alone.
#   headless_links.sh SALON_REPLAY
set -euo pipefail
needed=$(readelf -d "$1" | awk '/\(NEEDED\)/ {print $NF}')
desktop=$(grep -E -i 'gtk|gdk|curl|sdl|x11|atk|gnutls|ssl' <<<"$needed" || true)
[ -z "$desktop" ] || { echo "salon-replay links desktop libraries:"; echo "$desktop"; exit 1; }
echo "salon-replay loads $(wc -l <<<"$needed") libraries, none of the desktop's"
