#!/usr/bin/env bash
# Peak resident memory of one play session: runs the release game headless through
# bench/memory-session.txt (loader, home, Block levels 1 to 5 won, back home) on a fresh data
# folder and prints the process's peak resident set (ru_maxrss of the child, in MB).
#   bench/memory-session.sh [path/to/tollkeep]     (default build/release/tollkeep)
# Exit status: the script's (0 when every check held).
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/tollkeep}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} python3 - "$game" "$data" <<'PY'
import resource, subprocess, sys
game, data = sys.argv[1], sys.argv[2]
run = subprocess.run([game, "--headless", "--now", "2026-12-23T09:00:00", "--data-dir", data,
                      "--script", "bench/memory-session.txt"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
failed = [line for line in run.stdout.splitlines() if '"ok":false' in line]
peak_kb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
print(f"memory-session: status {run.returncode}, peak resident {peak_kb / 1024:.1f} MB")
for line in failed + ([run.stderr.strip().splitlines()[-1]] if run.returncode and run.stderr.strip() else []):
    print("  " + line)
sys.exit(run.returncode)
PY
