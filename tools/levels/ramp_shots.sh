#!/usr/bin/env bash
# In-play screenshots of Block levels for docs/levels.md: docs/images/levels/level-<n>.png,
# small (270 x 480), headless, each taken 0.8 s after the first move of the level's proof.
#   tools/levels/ramp_shots.sh [GAME] LEVEL...     (GAME default build/release/tollkeep)
set -euo pipefail
cd "$(dirname "$0")/../.."
game=build/release/tollkeep
if [ $# -gt 0 ] && [ -x "$1" ]; then game="$1"; shift; fi
scratch="$(mktemp -d "${TMPDIR:-/tmp}/tollkeep-ramp-shots.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
mkdir -p docs/images/levels
for n in "$@"; do
  proof="assets/proofs/Block/Level $n.txt"
  [ -f "$proof" ] || { echo "ramp_shots: no $proof" >&2; exit 2; }
  # The proof up to its first move (tap, or a rope's release), then the shot.
  awk '/^(tap|up) /{print; exit} {print}' "$proof" > "$scratch/shot.txt"
  printf 'wait 0.8\nscreenshot docs/images/levels/level-%s.png\n' "$n" >> "$scratch/shot.txt"
  mkdir -p "$scratch/data-$n"
  SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$game" --headless --size 270x480 --scene scenes/Main \
    --data-dir "$scratch/data-$n" --script "$scratch/shot.txt" > "$scratch/log-$n.txt" 2>&1 ||
    { cat "$scratch/log-$n.txt" >&2; exit 1; }
  echo "docs/images/levels/level-$n.png"
done
