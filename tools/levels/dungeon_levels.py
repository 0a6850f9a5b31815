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


LEVELS[26] = dict(
    comment="a princess: reaching her wins, whatever is left; the heroes (7) beat the left crowd (5: 12) and the one before her (11: 23); the bigger crowd (13) is one too many, the spikes (-8) take all 7",
    platforms=[platform("Start", S, ["Left", "Spikes"]), platform("Left", A, ["Guard", "Big"]),
               platform("Spikes", B, ["Guard"]), platform("Guard", C, ["Princess"]),
               platform("Big", D, ["Princess"]), platform("Princess", (0.8, 1.8))],
    groups=[group("HeroGroup", "Heroes", S, 7), group("EnemyGroup", "Left", A, 5),
            group("EnemyGroup", "Guard", C, 11), group("EnemyGroup", "Big", D, 13),
            group("PrincessGroup", "Princess", (0.8, 1.8), 1)],
    pieces=[piece("SpikeTrap", "Spikes", B, {"type": "SpikeTrap", "damage": 8})],
    proof=("left (7 beat 5: 12), the guard (12 beat 11: 23), the princess", [A, C, (0.8, 1.8)]))

LEVELS[27] = dict(
    comment="teleporters and archers: the heroes (9) ride the rings, beat the middle crowd (4: 13) and the right one (6: 19), so that the archers' arrows (-10) leave 9 against 5 (14), and beat Top (12); the right crowd first leaves 15, and the arrows 5 against 5",
    platforms=[platform("Start", S, ["RingA", "Right"]), platform("RingA", A), platform("RingB", D, ["Mid"]),
               platform("Mid", C, ["Right"]), platform("Right", B, ["Archers"]),
               platform("Archers", E, ["Top"]), platform("Top", F)],
    groups=[group("HeroGroup", "Heroes", S, 9), group("EnemyGroup", "Mid", C, 4), group("EnemyGroup", "Right", B, 6),
            group("ArcherGroup", "Archers", E, 5), group("EnemyGroup", "Top", F, 12)],
    pieces=[piece("TeleportPlatform", "RingA", A, {"type": "TeleportPlatform", "other": "../RingB"}),
            piece("TeleportPlatform", "RingB", D, {"type": "TeleportPlatform", "other": "../RingA"})],
    proof=("the rings, middle (9 beat 4: 13), right (13 beat 6: 19), the archers (19 - 10: 9 beat 5: 14), Top (14 beat 12)",
           [A, C, B, E, F]))

LEVELS[28] = dict(
    comment="a portal beside the middle crowd: the heroes (10) beat it at once (5: 15, the portal breaks), then the left crowd (3: 18) and Top (16); the left crowd first lets the portal feed the middle to 15 against 13",
    platforms=[platform("Start", S, ["Left", "Mid"]), platform("Left", A, ["Mid", "Top"]),
               platform("Mid", C, ["Left", "Top"]), platform("Top", (-1.2, 1.8))],
    groups=[group("HeroGroup", "Heroes", S, 10), group("EnemyGroup", "Left", A, 3), group("EnemyGroup", "Mid", C, 5),
            group("EnemyGroup", "Top", (-1.2, 1.8), 16)],
    pieces=[piece("Portal", "Portal", (1.0, 0.6))],
    proof=("middle (10 beat 5: 15, the portal breaks), left (15 beat 3: 18), Top (18 beat 16)", [C, A, (-1.2, 1.8)]))

LEVELS[29] = dict(
    comment="one lever, two metal traps: pulling it lowers the raised spikes on the right (-12) and raises the sunk ones on the left (-15); the heroes (9) pull it, beat the middle (4: 13), cross the right spikes, beat the right crowd (7: 20) and Top (18); straight onto the right spikes no hero survives, by the left spikes after the lever neither",
    platforms=[platform("Start", S, ["Lever", "RightSpikes"]), platform("Lever", A, ["Mid"]),
               platform("Mid", C, ["RightSpikes", "LeftSpikes"]), platform("RightSpikes", B, ["Right"]),
               platform("LeftSpikes", D, ["Top"]), platform("Right", E, ["Top"]), platform("Top", F)],
    groups=[group("HeroGroup", "Heroes", S, 9), group("EnemyGroup", "Mid", C, 4), group("EnemyGroup", "Right", E, 7),
            group("EnemyGroup", "Top", F, 18)],
    pieces=[piece("Lever", "Lever", A, {"type": "Level", "objs": ["../MetalRight", "../MetalLeft"]}),
            piece("SpikeTrapMetal", "MetalRight", B, {"type": "SpikeTrapMetal", "damage": 12}),
            piece("SpikeTrapMetal", "MetalLeft", D, {"type": "SpikeTrapMetal", "damage": 15, "isActivated": False})],
    proof=("the lever (right down, left up), middle (9 beat 4: 13), the right spikes (down), right (13 beat 7: 20), Top (20 beat 18)",
           [A, C, B, E, F]))

LEVELS[30] = dict(
    comment="poison, the spring, the big sword and a boss: the heroes (12) walk into the gas (8, poisoned), drink at the spring (6, cured), free the captives (+8: 14), beat the right crowd (13: 27), take the sword (the boss falls from 120 to 20) and beat the boss; still poisoned the captives leave 12 against 13, and the boss without the sword is 120",
    platforms=[platform("Start", S, ["Gas", "Right"]), platform("Gas", A, ["Captives", "Spring"]),
               platform("Captives", C, ["Right", "Spring"]), platform("Spring", D, ["Captives", "Boss"]),
               platform("Right", B, ["Sword"]), platform("Sword", E, ["Boss"]), platform("Boss", F)],
    groups=[group("HeroGroup", "Heroes", S, 12), group("CaptiveGroup", "Captives", C, 8), group("EnemyGroup", "Right", B, 13),
            group("BossGroup", "Boss", F, 120)],
    pieces=[piece("PoisonGas", "Gas", A, {"type": "PoisonGas", "damage": 4}), piece("Waterfall", "Spring", D),
            piece("BigSword", "Sword", E)],
    proof=("the gas (12 - 4: 8, poisoned), the spring (8 - 2: 6, cured), the captives (+8: 14), right (14 beat 13: 27), the sword (the boss falls to 20), the boss (27 beat 20)",
           [A, D, C, B, E, F]))

LEVELS[31] = dict(
    comment="two bombs: the heroes (6) take the small bomb (-3: 3), free the captives (+8: 11), beat the right crowd (7: 18) and Top (15); the big bomb (-9) leaves 2 for Top, the right crowd first is 6 against 7",
    platforms=[platform("Start", S, ["SmallBomb", "Right"]), platform("SmallBomb", A, ["Captives"]),
               platform("Captives", C, ["Right", "BigBomb"]), platform("Right", B, ["Top"]),
               platform("BigBomb", D, ["Top"]), platform("Top", (0.9, 1.8))],
    groups=[group("HeroGroup", "Heroes", S, 6), group("CaptiveGroup", "Captives", C, 8), group("EnemyGroup", "Right", B, 7),
            group("EnemyGroup", "Top", (0.9, 1.8), 15)],
    pieces=[piece("TrapBomb", "SmallBomb", A, {"type": "TrapBomb", "damage": 3}),
            piece("TrapBomb", "BigBomb", D, {"type": "TrapBomb", "damage": 9})],
    proof=("the small bomb (6 - 3: 3), the captives (+8: 11), right (11 beat 7: 18), Top (18 beat 15)", [A, C, B, (0.9, 1.8)]))

LEVELS[32] = dict(
    comment="a crossing of two stays: the heroes (5) cross it to free the captives (+6: 11), cross it again to beat the right crowd (6: 17) and then Top (16); the right crowd first is 5 against 6",
    platforms=[platform("Start", S, ["Cross"]), platform("Cross", C, ["Captives", "Right", "Top"], travel=2),
               platform("Captives", A, ["Cross"]), platform("Right", B, ["Cross", "Top"]), platform("Top", (0.9, 1.8))],
    groups=[group("HeroGroup", "Heroes", S, 5), group("CaptiveGroup", "Captives", A, 6), group("EnemyGroup", "Right", B, 6),
            group("EnemyGroup", "Top", (0.9, 1.8), 16)],
    pieces=[],
    proof=("the crossing, the captives (5 + 6: 11), the crossing, right (11 beat 6: 17), Top (17 beat 16)", [C, A, C, B, (0.9, 1.8)]))

LEVELS[33] = dict(
    comment="the hammer strikes only who still stands: the heroes (12) beat the right crowd (7: 19) before the hammer (the archers 15 to 5, the middle 14 to 4, Top 27 to 17), then the crowds below Top and Top; the hammer first strikes the right crowd down unabsorbed and 16 meet 17",
    platforms=[platform("Start", S, ["Hammer", "Right"]), platform("Right", B, ["Hammer"]),
               platform("Hammer", A, ["Archers", "Mid"]), platform("Archers", C, ["Mid", "Top"]),
               platform("Mid", D, ["Archers", "Top"]), platform("Top", (0.4, 1.8), ["Archers"])],
    groups=[group("HeroGroup", "Heroes", S, 12), group("EnemyGroup", "Right", B, 7), group("ArcherGroup", "Archers", C, 15),
            group("EnemyGroup", "Mid", D, 14), group("EnemyGroup", "Top", (0.4, 1.8), 27)],
    pieces=[piece("Hammer", "Hammer", A)],
    proof=("right (12 beat 7: 19), the hammer (15, 14, 27 fall to 5, 4, 17), middle (19 beat 4: 23), the archers (23 - 10: 13 beat 5: 18), Top (18 beat 17)",
           [B, A, D, C, (0.4, 1.8)]))


LEVELS[34] = dict(
    comment="a tower over the short way, rings round it: the heroes (10) beat the left crowd (4: 14), free the captives (+3: 17), ride the rings, beat Top (15: 32) and only then the crowd under the tower (-8: 24, beat 5); under the tower first 11 meet 15, by the rings at once 10",
    platforms=[platform("Start", S, ["Left", "RingA"]), platform("Left", A, ["Under", "Captives"]),
               platform("RingA", B), platform("Captives", C, ["RingA"]), platform("Under", D, ["Top"]),
               platform("RingB", E, ["Top"]), platform("Top", F, ["Under"])],
    groups=[group("HeroGroup", "Heroes", S, 10), group("EnemyGroup", "Left", A, 4), group("CaptiveGroup", "Captives", C, 3),
            group("EnemyGroup", "Under", D, 5), group("EnemyGroup", "Top", F, 15)],
    pieces=[piece("EnemyCastle", "Tower", (-2.1, 1.5), {"type": "EnemyCastle", "damage": 8}),
            piece("TeleportPlatform", "RingA", B, {"type": "TeleportPlatform", "other": "../RingB"}),
            piece("TeleportPlatform", "RingB", E, {"type": "TeleportPlatform", "other": "../RingA"})],
    proof=("left (10 beat 4: 14), the captives (+3: 17), the rings, Top (17 beat 15: 32), under the tower (32 - 8: 24 beat 5)",
           [A, C, B, F, D]))

LEVELS[35] = dict(
    comment="a portal, a lever and a bridge, archers: the heroes (9) beat the fed crowd at once (6: 15, the portal breaks), pull the lever (the bridge lowers), take the archers' arrows (-10: 5) and beat them (4: 9), free the captives (+8: 17), beat Top (15: 32) and the right crowd (16); the lever first lets the portal feed the crowd to 16, and the arrows take all 9",
    platforms=[platform("Start", S, ["Lever", "Fed"]), platform("Fed", (1.5, -1.2), ["Lever", "Right"]),
               platform("Lever", A, ["Fed", "Archers"], blocked=["Archers"]), platform("Archers", D, ["Captives"]),
               platform("Captives", C, ["Top"]), platform("Top", F, ["Right"]), platform("Right", E, ["Top"])],
    groups=[group("HeroGroup", "Heroes", S, 9), group("EnemyGroup", "Fed", (1.5, -1.2), 6), group("ArcherGroup", "Archers", D, 4),
            group("CaptiveGroup", "Captives", C, 8), group("EnemyGroup", "Top", F, 15), group("EnemyGroup", "Right", E, 16)],
    pieces=[piece("Portal", "Portal", (2.0, -2.9)),
            piece("Lever", "Lever", A, {"type": "Level", "objs": ["../Bridge"], "callback": [
                {"target": "../../Platforms/Lever", "component": "Platform", "op": "SetUnBlock", "args": [1]}]}),
            dict(piece("Bridge", "Bridge", (-1.7, -0.25)), rotation=90)],
    proof=("the fed crowd (9 beat 6: 15, the portal breaks), the lever (the bridge lowers), the archers (15 - 10: 5 beat 4: 9), the captives (+8: 17), Top (17 beat 15: 32), right (32 beat 16)",
           [(1.5, -1.2), A, D, C, F, E]))

LEVELS[36] = dict(
    comment="a princess past a bomb: the captives look best (+3: 9) but the bomb (-10) wants more; the heroes (6) beat the right crowd (5: 11), live through the bomb (1) and reach the princess; the big crowd (12) is too many",
    platforms=[platform("Start", S, ["Captives", "Right"]), platform("Captives", A, ["Bomb"]),
               platform("Right", B, ["Bomb", "Big"]), platform("Bomb", C, ["Princess"]),
               platform("Big", E, ["Princess"]), platform("Princess", (-1.0, 1.9))],
    groups=[group("HeroGroup", "Heroes", S, 6), group("CaptiveGroup", "Captives", A, 3), group("EnemyGroup", "Right", B, 5),
            group("EnemyGroup", "Big", E, 12), group("PrincessGroup", "Princess", (-1.0, 1.9), 1)],
    pieces=[piece("TrapBomb", "Bomb", C, {"type": "TrapBomb", "damage": 10})],
    proof=("right (6 beat 5: 11), the bomb (11 - 10: 1), the princess", [B, C, (-1.0, 1.9)]))

LEVELS[37] = dict(
    comment="poison and a dragon: the gas is the short way and the spring cures too late; the heroes (10) free the captives (+6: 16), beat the right crowd (7: 23) and the one beside the dragon (9: 32), and the dragon (27) leaves 5; the right crowd first misses the captives: 26 against 27",
    platforms=[platform("Start", S, ["Captives", "Right"]), platform("Captives", A, ["Gas", "Right"]),
               platform("Right", B, ["Captives", "Gas", "Near"]), platform("Gas", C, ["Spring", "Dragon"]),
               platform("Spring", D, ["Dragon"]), platform("Near", E, ["Dragon"]), platform("Dragon", F)],
    groups=[group("HeroGroup", "Heroes", S, 10), group("CaptiveGroup", "Captives", A, 6), group("EnemyGroup", "Right", B, 7),
            group("EnemyGroup", "Near", E, 9), group("DragonGroup", "Dragon", F, 27)],
    pieces=[piece("PoisonGas", "Gas", C, {"type": "PoisonGas", "damage": 5}), piece("Waterfall", "Spring", D)],
    proof=("the captives (10 + 6: 16), right (16 beat 7: 23), beside the dragon (23 beat 9: 32), the dragon (32 beat 27: 5)",
           [A, B, E, F]))

LEVELS[38] = dict(
    comment="the big sword, captives under a tower and a boss: the heroes (8) free the captives (+7: 15), beat the middle crowd (5: 20), take the sword (the boss falls from 115 to 15), free the captives under the tower (+4, the arrow -6: 18) and beat the boss; the sword first leaves 13 against 15",
    platforms=[platform("Start", S, ["Captives", "Sword"]), platform("Captives", A, ["Mid"]),
               platform("Mid", C, ["Sword", "Boss"]), platform("Sword", B, ["Mid", "Under"]),
               platform("Under", E, ["Boss"]), platform("Boss", (-0.4, 1.8))],
    groups=[group("HeroGroup", "Heroes", S, 8), group("CaptiveGroup", "Captives", A, 7), group("EnemyGroup", "Mid", C, 5),
            group("CaptiveGroup", "Under", E, 4), group("BossGroup", "Boss", (-0.4, 1.8), 115)],
    pieces=[piece("BigSword", "Sword", B), piece("EnemyCastle", "Tower", (2.1, 1.5), {"type": "EnemyCastle", "damage": 6})],
    proof=("the captives (8 + 7: 15), middle (15 beat 5: 20), the sword (the boss falls to 15), under the tower (+4 - 6: 18), the boss (18 beat 15)",
           [A, C, B, E, (-0.4, 1.8)]))

LEVELS[39] = dict(
    comment="a lever, metal spikes past the rings and captives: the heroes (10) pull the lever (the spikes sink), ride the rings, cross the sunk spikes, free the captives (+8: 18) and beat Top (15); by the rings first the raised spikes (-20) take all 10, straight to Top 10 meet 15",
    platforms=[platform("Start", S, ["Lever", "RingA"]), platform("Lever", A, ["RingA"]), platform("RingA", B),
               platform("RingB", D, ["Spikes", "Top"]), platform("Spikes", C, ["Captives", "Top"]),
               platform("Captives", E, ["Top"]), platform("Top", F)],
    groups=[group("HeroGroup", "Heroes", S, 10), group("CaptiveGroup", "Captives", E, 8), group("EnemyGroup", "Top", F, 15)],
    pieces=[piece("Lever", "Lever", A, {"type": "Level", "objs": ["../Metal"]}),
            piece("TeleportPlatform", "RingA", B, {"type": "TeleportPlatform", "other": "../RingB"}),
            piece("TeleportPlatform", "RingB", D, {"type": "TeleportPlatform", "other": "../RingA"}),
            piece("SpikeTrapMetal", "Metal", C, {"type": "SpikeTrapMetal", "damage": 20})],
    proof=("the lever (the spikes sink), the rings, the sunk spikes, the captives (10 + 8: 18), Top (18 beat 15)", [A, B, C, E, F]))

LEVELS[40] = dict(
    comment="the finale: captives, poison, the big sword and a boss: the heroes (10) free the captives (+5: 15), beat the left crowd (12: 27), walk through the gas (21, poisoned), beat the right crowd (18 beat 12: 30), take the sword (27; the boss falls from 120 to 20) and beat the boss (24); past the right crowd 15 meet 20, the gas before the left crowd leaves 9",
    platforms=[platform("Start", S, ["Captives", "Right"]), platform("Captives", A, ["Gas", "Left"]),
               platform("Left", D, ["Gas"]), platform("Gas", C, ["Right", "Sword"]),
               platform("Right", B, ["Sword"]), platform("Sword", E, ["Boss"]), platform("Boss", F)],
    groups=[group("HeroGroup", "Heroes", S, 10), group("CaptiveGroup", "Captives", A, 5), group("EnemyGroup", "Left", D, 12),
            group("EnemyGroup", "Right", B, 12), group("BossGroup", "Boss", F, 120)],
    pieces=[piece("PoisonGas", "Gas", C, {"type": "PoisonGas", "damage": 6}), piece("BigSword", "Sword", E)],
    proof=("the captives (10 + 5: 15), left (15 beat 12: 27), the gas (27 - 6: 21), right (21 - 3: 18 beat 12: 30), the sword (27; the boss falls to 20), the boss (24 beat 20)",
           [A, D, C, B, E, F]))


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
