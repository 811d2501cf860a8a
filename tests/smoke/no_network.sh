#!/usr/bin/env bash
# The game in a real window (Xvfb), traced with strace: with no advert server set it must make no
# network request at all — no internet socket, no name lookup — while the title's banner, its
# links and the parents' gate are tapped.
#   no_network.sh QUILLABY_SALON OUT_DIR
set -euo pipefail
game=$1 out=$2
rm -rf "$out"; mkdir -p "$out"
for tool in Xvfb xdotool strace; do command -v $tool >/dev/null || { echo "$tool missing"; exit 1; }; done

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
pid=
trap 'kill $pid 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display

SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy strace -f -qq -e trace=socket,connect,sendto,sendmsg -o "$out/trace.log" "$game" &
tracer=$!
window=$(xdotool search --sync --onlyvisible --name "Quillaby Salon" | head -1)
pid=$(xdotool getwindowpid "$window")
# Window-relative stage points: the window opens at the stage's own size (800 x 600).
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }
sleep 1.5               # the title's entry iris
click 630 455           # the title's banner
click 70 548            # more games: the parents' gate comes up
click 304 350           # a key
click 672 82            # the gate's close button
click 415 548           # the social button, and its gate
click 672 82
sleep 1                 # long enough for any request the banner might start to show in the trace
kill -TERM $pid         # SDL turns it into a quit: the game ends as when its window is closed
wait $tracer || true
pid=

if grep -E 'socket\((AF_INET|AF_INET6|PF_INET|PF_INET6),|connect\(.*(sin_port|sin6_port|nscd)|sendto\(.*(sin_port|sin6_port)' "$out/trace.log"; then
  echo "the game used the network (above, from $out/trace.log)"
  exit 1
fi
grep -q 'connect(' "$out/trace.log" || { echo "the trace saw no connection at all (not even the X server's): is strace working?"; exit 1; }
echo "no network request in $(wc -l <"$out/trace.log") traced socket calls"
