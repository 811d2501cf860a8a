#!/usr/bin/env bash
# salon-replay's exit codes and messages: 0 done, 1 a failed expect, 2 a script that cannot be
# read, a malformed script or an unknown clip, each message naming the line.
#   exit_codes.sh SALON_REPLAY WORK_DIR
set -uo pipefail
replay=$1 work=$2
rm -rf "$work"; mkdir -p "$work"
check() {  # expected-code expected-text script-text
  printf '%b' "$3" > "$work/s.txt"
  "$replay" --out "$work" "$work/s.txt" 2>"$work/err.txt"
  code=$?
  [ "$code" = "$1" ] || { echo "exit $code, wanted $1 for: $3"; cat "$work/err.txt"; exit 1; }
  [ -z "$2" ] || grep -q "$2" "$work/err.txt" || { echo "no '$2' in: $(cat "$work/err.txt")"; exit 1; }
}
check 0 "" 'tick 3\nexpect scene startPage\n'
check 1 "s.txt:2: expect" 'tick 1\nexpect scene level1\n'
check 2 "s.txt:3:" 'tick 1\n\nwobble 3\n'
check 2 "s.txt:1: " 'tap noSuchClip\n'
"$replay" --help | grep -q -- "--record" || { echo "--help does not list --record"; exit 1; }
"$replay" --help | grep -q -- "; 3 the game" || { echo "--help does not list exit code 3"; exit 1; }
# the README sends readers to --help for the script's commands: each is there
for command in tick move down up tap "dialog save" "dialog print" ads gate expect dump shot; do
  "$replay" --help | grep -q -- "^  $command\|, $command " || { echo "--help does not list '$command'"; exit 1; }
done
for unreadable in "$work/missing.txt" "$work"; do
  "$replay" "$unreadable" 2>"$work/err.txt"; code=$?
  [ "$code" = 2 ] || { echo "an unreadable script ($unreadable) is exit $code, not 2"; exit 1; }
  grep -q "cannot read" "$work/err.txt" || { echo "no message for $unreadable"; exit 1; }
done
# --window is salon-replay-window's: without it beside salon-replay, a clear message and exit 3.
mkdir -p "$work/alone" && cp "$replay" "$work/alone/salon-replay"
"$work/alone/salon-replay" --window "$work/s.txt" 2>"$work/err.txt"; code=$?
[ "$code" = 3 ] || { echo "--window without salon-replay-window is exit $code, not 3"; exit 1; }
grep -q "cannot start .*salon-replay-window" "$work/err.txt" || { echo "no message: $(cat "$work/err.txt")"; exit 1; }
echo "exit codes as documented"
