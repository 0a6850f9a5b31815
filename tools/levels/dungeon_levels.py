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

# 7: poison and water. The gas poisons (-4 now, 2 on every later move); the spring cures.
LEVELS[7] = dict(
    comment="poison and water: the heroes (12) walk into the gas (8, poisoned), drink at the spring (6, cured), beat the middle crowd (3: 9) and the enemies on Top (8); past the spring the poison leaves 7 against 8, and the spikes on the right (-20) take every hero",
    platforms=[platform("Start", S, ["Gas", "Right"]), platform("Gas", (-1.5, -1.1), ["Spring", "Mid"]),
               platform("Spring", (-1.5, 0.9), ["Mid"]), platform("Mid", (0.3, 0.2), ["Top"]),
               platform("Right", (1.6, -1.1), ["Top"]), platform("Top", (0.3, 2.1))],
    groups=[group("HeroGroup", "Heroes", S, 12), group("EnemyGroup", "Mid", (0.3, 0.2), 3),
            group("EnemyGroup", "Top", (0.3, 2.1), 8)],
    pieces=[piece("PoisonGas", "Gas", (-1.5, -1.1), {"type": "PoisonGas", "damage": 4}),
            piece("Waterfall", "Spring", (-1.5, 0.9)),
            piece("SpikeTrap", "Spikes", (1.6, -1.1), {"type": "SpikeTrap", "damage": 20})],
    proof=("gas (12-4: 8), spring (8-2: 6, cured), middle (6 beat 3: 9), Top (9 beat 8)",
           [(-1.5, -1.1), (-1.5, 0.9), (0.3, 0.2), (0.3, 2.1)]),
    losing=[[(-1.5, -1.1), (0.3, 0.2), (0.3, 2.1)], [(1.6, -1.1)]])

# 8: a bomb. It costs 5; the crowd of 6 makes the heroes strong enough for Top.
LEVELS[8] = dict(
    comment="a bomb: the heroes (8) beat the left crowd (6: 14) and the enemies on Top (10); by the bomb (-5) only 3 reach Top",
    platforms=[platform("Start", S, ["Bomb", "Left"]), platform("Bomb", (1.5, -0.6), ["Top"]),
               platform("Left", (-1.5, -0.6), ["Top"]), platform("Top", (0, 1.6))],
    groups=[group("HeroGroup", "Heroes", S, 8), group("EnemyGroup", "Left", (-1.5, -0.6), 6),
            group("EnemyGroup", "Top", (0, 1.6), 10)],
    pieces=[piece("TrapBomb", "Bomb", (1.5, -0.6), {"type": "TrapBomb", "damage": 5})],
    proof=("left (8 beat 6: 14), Top (14 beat 10)", [(-1.5, -0.6), (0, 1.6)]),
    losing=[[(1.5, -0.6), (0, 1.6)]])

# 9: teleporters. The ring on the left carries the heroes past the strong crowd.
LEVELS[9] = dict(
    comment="teleporters: the heroes (6) step on the left ring and come out of its partner by Top, then beat the enemies there (4); the spikes on the right (-10) take every hero",
    platforms=[platform("Start", S, ["RingA", "Right"]), platform("RingA", (-1.5, -0.8)),
               platform("RingB", (-1.5, 1.6), ["Top"]), platform("Right", (1.5, -0.6), ["Top"]),
               platform("Top", (0.6, 2.1))],
    groups=[group("HeroGroup", "Heroes", S, 6), group("EnemyGroup", "Top", (0.6, 2.1), 4)],
    pieces=[piece("TeleportPlatform", "RingA", (-1.5, -0.8), {"type": "TeleportPlatform", "other": "../RingB"}),
            piece("TeleportPlatform", "RingB", (-1.5, 1.6), {"type": "TeleportPlatform", "other": "../RingA"}),
            piece("SpikeTrap", "Spikes", (1.5, -0.6), {"type": "SpikeTrap", "damage": 10})],
    proof=("left ring (carried to the ring by Top), Top (6 beat 4)", [(-1.5, -0.8), (0.6, 2.1)]),
    losing=[[(1.5, -0.6)]])

# 10: a lever and a bridge. Pulling the lever lowers the bridge to Top.
LEVELS[10] = dict(
    comment="a lever and a bridge: the heroes (5) pull the lever, cross the bridge to beat Top (4: 9), then the left crowd (8); the left crowd first is 5 against 8",
    platforms=[platform("Start", S, ["Lever", "Left"]), platform("Lever", (1.5, -0.8), ["Top"], blocked=["Top"]),
               platform("Top", (1.2, 1.8), ["Left"]), platform("Left", (-1.5, -0.2))],
    groups=[group("HeroGroup", "Heroes", S, 5), group("EnemyGroup", "Top", (1.2, 1.8), 4),
            group("EnemyGroup", "Left", (-1.5, -0.2), 8)],
    pieces=[piece("Lever", "Lever", (1.5, -0.8), {"type": "Level", "objs": ["../Bridge"], "callback": [
                {"target": "../../Platforms/Lever", "component": "Platform", "op": "SetUnBlock", "args": [0]}]}),
            dict(piece("Bridge", "Bridge", (1.35, 0.5)), rotation=84)],
    proof=("the lever (the bridge lowers), Top (5 beat 4: 9), left (9 beat 8)", [(1.5, -0.8), (1.2, 1.8), (-1.5, -0.2)]),
    losing=[[(-1.5, -0.2)]])

# 11: metal spikes switched by a lever. Lowered, they let the heroes by.
LEVELS[11] = dict(
    comment="metal spikes and a lever: the heroes (10) pull the lever (the spikes sink), cross the spikes and beat Top (8); straight onto the raised spikes (-30) no hero survives",
    platforms=[platform("Start", S, ["Spikes", "Lever"]), platform("Lever", (1.5, -0.8), ["Spikes"]),
               platform("Spikes", (-0.6, -0.2), ["Top"]), platform("Top", (0, 2.0))],
    groups=[group("HeroGroup", "Heroes", S, 10), group("EnemyGroup", "Top", (0, 2.0), 8)],
    pieces=[piece("Lever", "Lever", (1.5, -0.8), {"type": "Level", "objs": ["../Metal"]}),
            piece("SpikeTrapMetal", "Metal", (-0.6, -0.2))],
    proof=("the lever (the spikes sink), the spikes, Top (10 beat 8)", [(1.5, -0.8), (-0.6, -0.2), (0, 2.0)]),
    losing=[[(-0.6, -0.2)]])

# 12: an enemy tower. It shoots the heroes who pass the left platform.
LEVELS[12] = dict(
    comment="an enemy tower: the heroes (10) beat the right crowd (3: 13) and Top (12); by the left the tower shoots (-8) and 2 meet 12",
    platforms=[platform("Start", S, ["Left", "Right"]), platform("Left", (-1.5, -0.6), ["Top"]),
               platform("Right", (1.5, -0.6), ["Top"]), platform("Top", (0, 1.6))],
    groups=[group("HeroGroup", "Heroes", S, 10), group("EnemyGroup", "Right", (1.5, -0.6), 3),
            group("EnemyGroup", "Top", (0, 1.6), 12)],
    pieces=[piece("EnemyCastle", "Tower", (-2.0, 0.1), {"type": "EnemyCastle", "damage": 8})],
    proof=("right (10 beat 3: 13), Top (13 beat 12)", [(1.5, -0.6), (0, 1.6)]),
    losing=[[(-1.5, -0.6), (0, 1.6)]])

# 13: the big sword against a boss: five strikes of 20 bring the boss of 100 down.
LEVELS[13] = dict(
    comment="the big sword: the heroes (10) take the sword and strike the boss (100) five times for 20; the boss first is 10 against 100",
    platforms=[platform("Start", S, ["Sword", "Boss"]), platform("Sword", (-1.4, -0.6), ["Boss"]),
               platform("Boss", (0.6, 1.4))],
    groups=[group("HeroGroup", "Heroes", S, 10), group("BossGroup", "Boss", (0.6, 1.4), 100)],
    pieces=[piece("BigSword", "Sword", (-1.4, -0.6))],
    proof=("the sword (the boss falls to five strikes of 20)", [(-1.4, -0.6)]),
    losing=[[(0.6, 1.4)]])

# 14: the hammer: lightning takes 10 off every enemy crowd.
LEVELS[14] = dict(
    comment="the hammer: the heroes (6) take the hammer (12 and 14 fall to 2 and 4), beat the right crowd (2: 8) and Top (4), or Top and then the right crowd; the right crowd first is 6 against 12",
    platforms=[platform("Start", S, ["Hammer", "Right"]), platform("Hammer", (-1.4, -0.6), ["Right", "Top"]),
               platform("Right", (1.4, -0.4), ["Top"]), platform("Top", (0, 1.8), ["Right"])],
    groups=[group("HeroGroup", "Heroes", S, 6), group("EnemyGroup", "Right", (1.4, -0.4), 12),
            group("EnemyGroup", "Top", (0, 1.8), 14)],
    pieces=[piece("Hammer", "Hammer", (-1.4, -0.6))],
    proof=("the hammer (12 to 2, 14 to 4), right (6 beat 2: 8), Top (8 beat 4)",
           [(-1.4, -0.6), (1.4, -0.4), (0, 1.8)]),
    losing=[[(1.4, -0.4)]])

# 15: a portal to break early: it feeds Top 10 after every move.
LEVELS[15] = dict(
    comment="a portal: the heroes (9) go for Top (6) at once and break the portal (15), then beat the left crowd (2); the left crowd first lets the portal feed Top to 16 against 11",
    platforms=[platform("Start", S, ["Top", "Left"]), platform("Top", (0.8, 1.2), ["Left"]),
               platform("Left", (-1.5, -0.4), ["Top"])],
    groups=[group("HeroGroup", "Heroes", S, 9), group("EnemyGroup", "Top", (0.8, 1.2), 6),
            group("EnemyGroup", "Left", (-1.5, -0.4), 2)],
    pieces=[piece("Portal", "Portal", (1.6, 2.0))],
    proof=("Top (9 beat 6: 15, the portal breaks), left (15 beat 2)", [(0.8, 1.2), (-1.5, -0.4)]),
    losing=[[(-1.5, -0.4), (0.8, 1.2)]])

# 16 on: the pieces combined, with captives and a boss among them.
LEVELS[16] = dict(
    comment="spikes and captives: the heroes (5) free the captives (+6: 11) before they cross the spikes (-8: 3) to beat Top (2); the spikes first take every hero",
    platforms=[platform("Start", S, ["Captives", "Spikes"]), platform("Captives", (-1.5, -0.8), ["Spikes"]),
               platform("Spikes", (0.9, -0.2), ["Top"]), platform("Top", (-0.3, 1.7))],
    groups=[group("HeroGroup", "Heroes", S, 5), group("CaptiveGroup", "Captives", (-1.5, -0.8), 6),
            group("EnemyGroup", "Top", (-0.3, 1.7), 2)],
    pieces=[piece("SpikeTrap", "Spikes", (0.9, -0.2), {"type": "SpikeTrap", "damage": 8})],
    proof=("the captives (5 + 6: 11), the spikes (11 - 8: 3), Top (3 beat 2)", [(-1.5, -0.8), (0.9, -0.2), (-0.3, 1.7)]),
    losing=[[(0.9, -0.2)]])

LEVELS[17] = dict(
    comment="a lever, teleporters and metal spikes: the heroes (8) pull the lever (the spikes sink), ride the rings, cross the spikes and beat Top (6); by the rings first the raised spikes (-20) take every hero",
    platforms=[platform("Start", S, ["Lever", "RingA"]), platform("Lever", (1.5, -1.0), ["RingA"]),
               platform("RingA", (-1.5, -0.8)), platform("RingB", (1.5, 0.9), ["Spikes"]),
               platform("Spikes", (-0.5, 1.0), ["Top"]), platform("Top", (1.0, 2.1))],
    groups=[group("HeroGroup", "Heroes", S, 8), group("EnemyGroup", "Top", (1.0, 2.1), 6)],
    pieces=[piece("Lever", "Lever", (1.5, -1.0), {"type": "Level", "objs": ["../Metal"]}),
            piece("TeleportPlatform", "RingA", (-1.5, -0.8), {"type": "TeleportPlatform", "other": "../RingB"}),
            piece("TeleportPlatform", "RingB", (1.5, 0.9), {"type": "TeleportPlatform", "other": "../RingA"}),
            piece("SpikeTrapMetal", "Metal", (-0.5, 1.0), {"type": "SpikeTrapMetal", "damage": 20})],
    proof=("the lever (the spikes sink), the rings, the spikes, Top (8 beat 6)",
           [(1.5, -1.0), (-1.5, -0.8), (-0.5, 1.0), (1.0, 2.1)]),
    losing=[[(-1.5, -0.8), (-0.5, 1.0)]])

LEVELS[18] = dict(
    comment="captives, the big sword and a boss: the heroes (5) free the captives (+15: 20), take the sword (the boss falls from 110 to 10) and beat the boss; the sword first leaves 5 against 10",
    platforms=[platform("Start", S, ["Captives", "Sword"]), platform("Captives", (-1.5, -0.8), ["Sword"]),
               platform("Sword", (1.4, -0.6), ["Boss"]), platform("Boss", (0, 1.5))],
    groups=[group("HeroGroup", "Heroes", S, 5), group("CaptiveGroup", "Captives", (-1.5, -0.8), 15),
            group("BossGroup", "Boss", (0, 1.5), 110)],
    pieces=[piece("BigSword", "Sword", (1.4, -0.6))],
    proof=("the captives (5 + 15: 20), the sword (the boss falls to 10), the boss (20 beat 10)",
           [(-1.5, -0.8), (1.4, -0.6), (0, 1.5)]),
    losing=[[(1.4, -0.6), (0, 1.5)]])

LEVELS[19] = dict(
    comment="a tower, captives and a bomb: the heroes (6) free the captives (+5: 11) under the tower's arrow (-3: 8) and beat Top (7); by the bomb (-4) only 2 reach Top",
    platforms=[platform("Start", S, ["Captives", "Bomb"]), platform("Captives", (-1.5, -0.7), ["Top"]),
               platform("Bomb", (1.5, -0.7), ["Top"]), platform("Top", (0, 1.6))],
    groups=[group("HeroGroup", "Heroes", S, 6), group("CaptiveGroup", "Captives", (-1.5, -0.7), 5),
            group("EnemyGroup", "Top", (0, 1.6), 7)],
    pieces=[piece("EnemyCastle", "Tower", (-2.0, 0.2), {"type": "EnemyCastle", "damage": 3}),
            piece("TrapBomb", "Bomb", (1.5, -0.7), {"type": "TrapBomb", "damage": 4})],
    proof=("the captives (6 + 5: 11, the tower shoots: 8), Top (8 beat 7)", [(-1.5, -0.7), (0, 1.6)]),
    losing=[[(1.5, -0.7), (0, 1.6)]])


# 20 on: the second half of the ramp, the pieces combined, with archers, chests, dragons, a
# princess and bosses among them. The platforms sit on a loose lattice that fills the free band.
A, B, C = (-1.7, -1.2), (1.7, -1.2), (0, -0.2)
D, E, F = (-1.7, 0.7), (1.7, 0.7), (0, 1.7)

LEVELS[20] = dict(
    comment="archers: the weakest crowd (3) is archers, whose arrows take 10 on the way: 14 heroes beat the left crowd (9: 23), free the captives (+6: 29), beat Top (20: 49) and then the archers (3) and the crowd behind them (2); by the archers first 4 beat 3 and 9 meet 20",
    platforms=[platform("Start", S, ["Left", "Archers"]), platform("Left", A, ["Captives"]),
               platform("Archers", B, ["Right"]), platform("Captives", D, ["Top"]),
               platform("Right", E, ["Top"]), platform("Top", F, ["Archers"])],
    groups=[group("HeroGroup", "Heroes", S, 14), group("EnemyGroup", "Left", A, 9),
            group("ArcherGroup", "Archers", B, 3), group("CaptiveGroup", "Captives", D, 6),
            group("EnemyGroup", "Right", E, 2), group("EnemyGroup", "Top", F, 20)],
    pieces=[],
    proof=("left (14 beat 9: 23), the captives (+6: 29), Top (29 beat 20: 49), the archers (49 - 10: 39 beat 3: 42), right (42 beat 2)",
           [A, D, F, B, E]))

LEVELS[21] = dict(
    comment="poison late: the heroes (9) beat the right crowd (4: 13) and the middle (6: 19) before the gas (6: 13, poisoned) and, bitten once more (3: 10), beat Top (9); the gas first leaves 3, bitten to 0 on the next move",
    platforms=[platform("Start", S, ["Gas", "Right"]), platform("Gas", A, ["Mid", "Top"]),
               platform("Right", B, ["Mid"]), platform("Mid", C, ["Gas"]), platform("Top", (-1.3, 1.9))],
    groups=[group("HeroGroup", "Heroes", S, 9), group("EnemyGroup", "Right", B, 4),
            group("EnemyGroup", "Mid", C, 6), group("EnemyGroup", "Top", (-1.3, 1.9), 9)],
    pieces=[piece("PoisonGas", "Gas", A, {"type": "PoisonGas", "damage": 6})],
    proof=("right (9 beat 4: 13), middle (13 beat 6: 19), the gas (19 - 6: 13), Top (13 - 3: 10 beat 9)", [B, C, A, (-1.3, 1.9)]))

LEVELS[22] = dict(
    comment="a tower or a bomb: the heroes (8) beat the left crowd (3: 11), take the tower's arrow on the way up (-5: 6), beat the crowd under it (4: 10) and Top (9); by the bomb (-4) and the captives (+4) only 8 meet 9",
    platforms=[platform("Start", S, ["Left", "Bomb"]), platform("Left", A, ["Under"]),
               platform("Bomb", B, ["Captives"]), platform("Under", (-1.5, 0.6), ["Top"]),
               platform("Captives", E, ["Top"]), platform("Top", (0.2, 1.8))],
    groups=[group("HeroGroup", "Heroes", S, 8), group("EnemyGroup", "Left", A, 3),
            group("EnemyGroup", "Under", (-1.5, 0.6), 4), group("CaptiveGroup", "Captives", E, 4),
            group("EnemyGroup", "Top", (0.2, 1.8), 9)],
    pieces=[piece("EnemyCastle", "Tower", (-2.1, 1.1), {"type": "EnemyCastle", "damage": 5}),
            piece("TrapBomb", "Bomb", B, {"type": "TrapBomb", "damage": 4})],
    proof=("left (8 beat 3: 11), under the tower (-5: 6, beat 4: 10), Top (10 beat 9)", [A, (-1.5, 0.6), (0.2, 1.8)]))

LEVELS[23] = dict(
    comment="a dragon: it falls only to more than its number, and takes that many; the heroes (6) free the captives (+4: 10), beat the left crowd (5: 15) and the middle (10: 25), then the dragon (24) leaves 1; past the captives 21 meet 24, straight to the middle 10 meet 10",
    platforms=[platform("Start", S, ["Left", "Captives"]), platform("Left", A, ["Captives", "Mid"]),
               platform("Captives", B, ["Left", "Mid"]), platform("Mid", C, ["Dragon"]), platform("Dragon", F)],
    groups=[group("HeroGroup", "Heroes", S, 6), group("EnemyGroup", "Left", A, 5),
            group("CaptiveGroup", "Captives", B, 4), group("EnemyGroup", "Mid", C, 10),
            group("DragonGroup", "Dragon", F, 24)],
    pieces=[],
    proof=("the captives (6 + 4: 10), left (10 beat 5: 15), middle (15 beat 10: 25), the dragon (25 beat 24)", [B, A, C, F]))

LEVELS[24] = dict(
    comment="a chest behind its guard: the heroes (5) free the captives (+6: 11), beat the guard (9: 20) and open the chest; by the weak right crowd (3: 8) the guard is too strong",
    platforms=[platform("Start", S, ["Captives", "Right"]), platform("Captives", A, ["Guard"]),
               platform("Right", B, ["Guard"]), platform("Guard", C, ["Chest"]), platform("Chest", (0.9, 1.8))],
    groups=[group("HeroGroup", "Heroes", S, 5), group("CaptiveGroup", "Captives", A, 6),
            group("EnemyGroup", "Right", B, 3), group("EnemyGroup", "Guard", C, 9),
            group("ChestGroup", "Chest", (0.9, 1.8), 0)],
    pieces=[],
    proof=("the captives (5 + 6: 11), the guard (11 beat 9: 20), the chest", [A, C, (0.9, 1.8)]))

LEVELS[25] = dict(
    comment="a lever, a bridge, the big sword and a boss: the heroes (8) pull the lever (the bridge to the sword lowers), beat the right crowd (6: 14), take the sword (the boss falls from 110 to 10) and beat the boss; the right crowd first finds the bridge up and the spikes (-20) the only way on",
    platforms=[platform("Start", S, ["Lever", "Right"]), platform("Lever", A, ["Right"]),
               platform("Right", B, ["Sword", "Spikes"], blocked=["Sword"]), platform("Sword", E, ["Boss"]),
               platform("Spikes", C, ["Boss"]), platform("Boss", (-0.6, 1.7))],
    groups=[group("HeroGroup", "Heroes", S, 8), group("EnemyGroup", "Right", B, 6),
            group("BossGroup", "Boss", (-0.6, 1.7), 110)],
    pieces=[piece("Lever", "Lever", A, {"type": "Level", "objs": ["../Bridge"], "callback": [
                {"target": "../../Platforms/Right", "component": "Platform", "op": "SetUnBlock", "args": [0]}]}),
            dict(piece("Bridge", "Bridge", (1.7, -0.25)), rotation=90),
            piece("BigSword", "Sword", E), piece("SpikeTrap", "Spikes", C, {"type": "SpikeTrap", "damage": 20})],
    proof=("the lever (the bridge lowers), right (8 beat 6: 14), the sword (the boss falls to 10), the boss (14 beat 10)", [A, B, E, (-0.6, 1.7)]))


def hint(d):
    names = [p["name"] for p in d["platforms"]]
    pos = [tuple(p["position"]) for p in d["platforms"]]
    return [pos.index(tuple(t)) for t in d["proof"][1]]


def main():
    from route_orders import report
    bad = False
    for n, d in sorted(LEVELS.items()):
        problems, _ = report(n, d)
        for p in problems:
            # A road near a tower's reach is a warning; anything else stops the writer.
            warning = "from a tower" in p
            bad = bad or not warning
            print("Dungeon level %d: %s%s" % (n, "warning: " if warning else "", p))
    if bad:
        sys.exit(1)
    for n, d in sorted(LEVELS.items()):
        write("assets/levels/Dungeon/Level %d.json" % n, level(n, d["comment"], d["platforms"], d["groups"], d["pieces"]))
        with open("assets/proofs/Dungeon/Level %d.txt" % n, "w") as f:
            f.write(proof(n, *d["proof"]))
    import json
    path = "assets/data/HintList.json"
    with open(path) as f:
        hints = json.load(f)
    # Records belong to a level of one mode; none means Block.
    records = [r for r in hints["data"] if r.get("mode", "Block") != "Dungeon"]
    dungeon = {r["level"]: r for r in hints["data"] if r.get("mode") == "Dungeon"}
    for n, d in LEVELS.items():
        dungeon[n] = {"level": n, "mode": "Dungeon", "steps": hint(d)}
    records += [dungeon[k] for k in sorted(dungeon)]
    with open(path, "w") as f:
        f.write('{\n "data": [\n' + ",\n".join("  " + json.dumps(r, separators=(",", ":")) for r in records) + "\n ]\n}\n")


if __name__ == "__main__":
    main()
