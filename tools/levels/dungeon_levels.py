#!/usr/bin/env python3
"""The Dungeon levels from 6 on, as a ramp that brings in one piece at a time, with their proofs
(assets/proofs/Dungeon). Run from the repository root: python3 tools/levels/dungeon_levels.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from route_level import group, level, piece, platform, write  # noqa: E402

S = (0, -2.6)
LEVELS = {}


def proof(number, note, taps):
    lines = ["# Dungeon level %d: %s" % (number, note),
             "pref-set-int TotalUnlockedLevel_Block 13",
             "pref-set-int TotalUnlockedLevel_Dungeon %d" % number,
             "call @Controller PlayChallenge %d Dungeon" % number,
             "wait 2",
             "until get @PlatformManager canMove == true 10"]
    for i, t in enumerate(taps):
        if i:
            lines += ["wait 0.5", "until get @PlatformManager canMove == true 20",
                      "expect get @GameController isLevelDone == false"]
        lines.append("tap %s %s" % t)
    lines += ["until get @GameController isLevelDone == true 20",
              "expect pref-int TotalUnlockedLevel_Dungeon == %d" % (number + 1)]
    return "\n".join(lines) + "\n"


# 6: spikes. The spikes cost 10; the crowd of 4 and then 9 wants every hero.
LEVELS[6] = dict(
    comment="spikes: the heroes (12) beat the right crowd (4) and, 16 strong, the enemies on Top (9); by the spikes on the left (-10) only 2 reach Top",
    platforms=[platform("Start", S, ["Left", "Right"]), platform("Left", (-1.5, -0.6), ["Top"]),
               platform("Right", (1.5, -0.6), ["Top"]), platform("Top", (0, 1.6))],
    groups=[group("HeroGroup", "Heroes", S, 12), group("EnemyGroup", "Right", (1.5, -0.6), 4),
            group("EnemyGroup", "Top", (0, 1.6), 9)],
    pieces=[piece("SpikeTrap", "Spikes", (-1.5, -0.6))],
    proof=("right (12 beat 4: 16), Top (16 beat 9)", [(1.5, -0.6), (0, 1.6)]))


def main():
    for n, d in sorted(LEVELS.items()):
        write("assets/levels/Dungeon/Level %d.json" % n, level(n, d["comment"], d["platforms"], d["groups"], d["pieces"]))
        with open("assets/proofs/Dungeon/Level %d.txt" % n, "w") as f:
            f.write(proof(n, *d["proof"]))


if __name__ == "__main__":
    main()
