#!/usr/bin/env bash
# The game in a real window on a virtual 1366 x 768 display (Xvfb, with openbox or twm as its
# window manager when one is installed), each figure beside its reference from the same run:
#  1. the home screen shown for 10 s: frames a second (the game's own log line for the stretch)
#     and the share of a core;
#  2. minimised (xdotool windowminimize, where the window manager iconifies) and hidden
#     (xdotool windowunmap) for 10 s each: the share of a core and the loop's wake-ups;
#  3. peak resident memory: the home screen in the window as the game draws it by default, the
#     same with the GPU path forced (--renderer gpu: Mesa's software GL on a virtual display),
#     bare SDL windows with either renderer (bench/window/bare_window.c), and the memory session
#     (bench/memory-session.sh) played headless and in the window;
#  4. the crowd benchmark (bench/CrowdBench.cpp) at 10, 50, 200 and 1,000 figures.
#   bench/window-figures.sh [path/to/tollkeep]     (default build/release/tollkeep; the
#                                                   benchmark binary is looked for beside it)
# Needs: xvfb, xdotool (openbox or twm optional), a C compiler with SDL2's headers.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/tollkeep}
bench=$(dirname "$game")/tollkeep_bench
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
wm="no window manager"
for w in openbox twm; do
  if command -v "$w" >/dev/null; then
    "$w" >/dev/null 2>&1 &
    wmpid=$! wm=$w
    sleep 1
    break
  fi
done

hz=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # user + system ticks of a process
share() { awk -v a="$1" -v b="$2" -v hz="$hz" -v s="$3" 'BEGIN {printf "%.2f", (b - a) / hz / s * 100}'; }

# Starts the game in a window with the given flags; sets gamepid and win.
start_game() {
  rm -rf "$work/data"
  "$game" --data-dir "$work/data" "$@" 2>"$work/log" &
  gamepid=$!
  win=""
  for _ in $(seq 50); do
    win=$(xdotool search --name '^Tollkeep$' 2>/dev/null | head -1 || true)
    [ -n "$win" ] && break
    sleep 0.2
  done
  [ -n "$win" ] || { echo "window-figures: no game window"; exit 2; }
  sleep 5  # the loader and the home screen
}
stop_game() {
  peak=$(awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$gamepid/status")
  kill -TERM "$gamepid"
  wait "$gamepid" 2>/dev/null || true
  gamepid=""
}
# A stretch of $1 seconds; prints the share of a core.
stretch() {
  local a b
  a=$(cpu "$gamepid")
  sleep "$1"
  b=$(cpu "$gamepid")
  share "$a" "$b" "$1"
}

start_game
renderer=$(grep -o "window drawn by SDL's [a-z0-9]* renderer" "$work/log" | awk '{print $5}' || true)
geometry=$(xdotool getwindowgeometry "$win" | awk '/Geometry/ {print $2}')
# Hide once so that start-up is a stretch of its own and the next one is the home screen alone.
xdotool windowunmap "$win"; sleep 1; xdotool windowmap "$win"; sleep 1
shownShare=$(stretch 10)
xdotool windowminimize "$win"
sleep 1
if xwininfo -id "$win" 2>/dev/null | grep -q IsViewable; then
  minimisedShare="(the window manager does not iconify)"
else
  minimisedShare="$(stretch 10) % of a core"
fi
xdotool windowmap "$win"; sleep 1
xdotool windowunmap "$win"; sleep 0.5
hiddenShare=$(stretch 10)
xdotool windowmap "$win"; sleep 1
stop_game
homePeak=$peak
shown=$(grep -o 'shown [0-9.]* s: [0-9]* frames ([0-9.]* a second)' "$work/log" | sed -n 2p || true)
hidden=$(grep -o 'hidden [0-9.]* s: [0-9]* wake-ups' "$work/log" | tail -1 || true)

start_game --renderer gpu
gpuRenderer=$(grep -o "window drawn by SDL's [a-z0-9]* renderer" "$work/log" | awk '{print $5}' || true)
gpuShare=$(stretch 10)
stop_game
gpuPeak=$peak

cc bench/window/bare_window.c -o "$work/bare_window" $(sdl2-config --cflags --libs)
bareSoftware=$(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "$work/bare_window")
bareGl=$("$work/bare_window")

echo "window-figures: window $geometry on 1366x768 ($wm), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "  home screen shown, $renderer renderer: $shown, $shownShare % of a core"
echo "  home screen shown, --renderer gpu ($gpuRenderer): $gpuShare % of a core"
echo "  minimised: $minimisedShare"
echo "  hidden (unmapped): $hidden, $hiddenShare % of a core"
echo "  peak resident, home screen shown and hidden, $renderer renderer: $homePeak MB"
echo "  peak resident, home screen shown, --renderer gpu ($gpuRenderer): $gpuPeak MB"
echo "  $bareSoftware"
echo "  $bareGl"
echo "  $(bench/memory-session.sh --window "$game")"
echo "  $(bench/memory-session.sh "$game")"
if [ -x "$bench" ]; then
  "$bench" --benchmark_filter='BM_CrowdFrame' 2>/dev/null | grep '^BM_' | sed 's/^/  /'
fi
