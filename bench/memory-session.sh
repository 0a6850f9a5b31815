#!/usr/bin/env bash
# Peak resident memory of one play session: runs the release game headless from the loader to
# the home screen, through Block levels 1 to 5 each won by its proof's moves
# (assets/proofs/Block/) with its win screen shown and Next pressed into the next level (the
# fourth win's new-hero offer is declined; level 5's crate room opens its three crates and is
# skipped, and its win screen goes home with the back key), on
# a fresh data folder with the local ad network out of ads (an interstitial would stand between a
# win screen and the next level), and prints the process's peak resident set (ru_maxrss of the
# child, in MB). With --window the same session plays in a window on $DISPLAY, every frame drawn.
#   bench/memory-session.sh [--window] [path/to/tollkeep]     (default build/release/tollkeep)
# Exit status: the session script's (0 when every check held).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=headless
if [ "${1:-}" = "--window" ]; then mode=window; shift; fi
game=${1:-build/release/tollkeep}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo '{"adFill": "never"}' > "$data/services.json"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} python3 - "$game" "$data" "$mode" <<'PY'
import os, resource, subprocess, sys
game, data, mode = sys.argv[1], sys.argv[2], sys.argv[3]
levels = 5
# The session, built from the proofs so that it follows the levels as they are.
lines = ["until active /Main/UI/Home == true 15", "until active /Main/UI/Loading == false 5",
         "tap-ui /Main/UI/Home/PlayButton", "until get @LevelManager currentLevel == 1 5"]
for n in range(1, levels + 1):
    with open(f"assets/proofs/Block/Level {n}.txt") as proof:
        moves = [l.strip() for l in proof
                 if l.startswith(("tap ", "wait ", "until get @GameController canDrawPin"))]
    lines += moves + ["until get @GameController isLevelDone == true 20"]
    if n % 5 == 0:  # the crate room opens after every fifth level's first win: left by its skip control
        lines += ["until call ScreenQuery Shown == [\"RandomCratePanel\"] 5", "wait 2"]
        lines += [f"tap-ui /Main/UI/Panels/RandomCratePanel/Box/Crates/Crate{i}" for i in range(3)]  # its three keys
        lines += ["wait 2", "tap-ui /Main/UI/Panels/RandomCratePanel/Box/Skip"]
    lines += ["until active /Main/UI/Panels/ResultPanel == true 5", "wait 3"]
    if n == 4:  # the reward ring pays on the fourth win: its new-hero offer is declined
        lines += ["until active /Main/UI/Panels/RewardPanel == true 5", "tap-ui /Main/UI/Panels/RewardPanel/Box/Skip",
                  "until active /Main/UI/Panels/RewardPanel == false 5", "wait 1"]
    if n < levels:
        lines += ["tap-ui /Main/UI/Panels/ResultPanel/NextBig", f"until get @LevelManager currentLevel == {n + 1} 5",
                  "until active /Main/UI/Panels/ResultPanel == false 5"]
    else:
        lines += ["back", "until active /Main/UI/Panels/ResultPanel == false 5", "until active /Main/UI/Home == true 10",
                  f"expect pref-int TotalUnlockedLevel_Block == {levels + 1}", "wait 2"]
script = os.path.join(data, "session.txt")
with open(script, "w") as f:
    f.write("\n".join(lines) + "\n")
run = subprocess.run([game] + (["--headless"] if mode == "headless" else []) + ["--now", "2026-12-23T09:00:00", "--data-dir", data,
                      "--script", script], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
failed = [line for line in run.stdout.splitlines() if '"ok":false' in line]
peak_kb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
print(f"memory-session ({mode}): status {run.returncode}, peak resident {peak_kb / 1024:.1f} MB")
for line in failed + ([run.stderr.strip().splitlines()[-1]] if run.returncode and run.stderr.strip() else []):
    print("  " + line)
sys.exit(run.returncode)
PY
