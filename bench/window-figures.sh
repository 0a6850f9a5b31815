#!/usr/bin/env bash
# The game in a real window on a virtual 1366 x 768 display (Xvfb, with twm as its window
# manager when installed): the home screen shown for 10 s (frames a second, from the game's own
# log line for the stretch, and the share of a core), then minimised with xdotool for 10 s (the
# share of a core while hidden, and the loop's wake-ups), restored and ended; then the windowed
# game's peak resident set, and a bare SDL window's beside it (bench/window/bare_window.c).
#   bench/window-figures.sh [path/to/tollkeep]     (default build/release/tollkeep)
# Needs: xvfb, xdotool (and twm, optional), a C compiler with SDL2's headers.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/tollkeep}
work=$(mktemp -d)
display=:$((60 + RANDOM % 200))
cleanup() {
  [ -n "${gamepid:-}" ] && kill "$gamepid" 2>/dev/null || true
  [ -n "${wmpid:-}" ] && kill "$wmpid" 2>/dev/null || true
  [ -n "${xpid:-}" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
if command -v twm >/dev/null; then twm >/dev/null 2>&1 & wmpid=$!; sleep 0.5; fi

cpu() {  # user + system ticks of a process
  awk '{print $14 + $15}' "/proc/$1/stat"
}
hz=$(getconf CLK_TCK)

"$game" --data-dir "$work/data" 2>"$work/log" &
gamepid=$!
win=""
for _ in $(seq 50); do
  win=$(xdotool search --name '^Tollkeep$' 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || { echo "window-figures: no game window"; exit 2; }
sleep 5  # the loader and the home screen
geometry=$(xdotool getwindowgeometry "$win" | awk '/Geometry/ {print $2}')
# A stretch of the home screen alone: hide once so that start-up is its own stretch.
xdotool windowminimize "$win"; sleep 1; xdotool windowmap "$win"; xdotool windowactivate "$win" 2>/dev/null || true
sleep 0.5
c0=$(cpu "$gamepid"); sleep 10; c1=$(cpu "$gamepid")
xdotool windowminimize "$win"
sleep 0.5
c2=$(cpu "$gamepid"); sleep 10; c3=$(cpu "$gamepid")
xdotool windowmap "$win"; sleep 1
peak=$(awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$gamepid/status")
kill -TERM "$gamepid"; wait "$gamepid" 2>/dev/null || true
gamepid=""
shown=$(grep -o 'shown [0-9.]* s: [0-9]* frames ([0-9.]* a second)' "$work/log" | sed -n 2p)
hidden=$(grep -o 'hidden [0-9.]* s: [0-9]* wake-ups' "$work/log" | tail -1)
echo "window-figures: window $geometry on 1366x768 ($(command -v twm >/dev/null && echo twm || echo 'no window manager'))"
awk -v a="$c0" -v b="$c1" -v hz="$hz" -v s="$shown" 'BEGIN {printf "  home screen shown: %s, %.1f %% of a core\n", s, (b - a) / hz / 10 * 100}'
awk -v a="$c2" -v b="$c3" -v hz="$hz" -v s="$hidden" 'BEGIN {printf "  minimised: %s, %.2f %% of a core\n", s, (b - a) / hz / 10 * 100}'
echo "  peak resident (start, home screen, minimised, restored): $peak MB"
cc bench/window/bare_window.c -o "$work/bare_window" $(sdl2-config --cflags --libs)
echo "  $("$work/bare_window")"
