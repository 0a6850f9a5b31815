#!/usr/bin/env python3
"""The new pin, route, castle and rope levels of the main mode's ramp (docs/levels.md), with
their proofs (assets/proofs/Block) and, for the kinds that have one, their hint records
(assets/data/HintList.json). Edit a level here and run from the repository root:
    python3 tools/levels/block_levels.py
The losing orders of these levels are replayed by the pin, route, castle and rope proof tests."""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from route_level import ground, group, level as route_level, piece, platform, write  # noqa: E402

LEVELS = {}

# Pin levels: rooms round a field in the middle of the screen. Each room is closed by one pin;
# its crowd (and the piece in front of it, if any) waits inside.
#   TL, TR: the upper rooms, left and right; BL, BR: the lower ones; the heroes in the field.
ROOMS = {
    "TL": dict(walls=[("A", (-2.162, 1.684), (0.6, 2.968)), ("B", (-0.138, 1.684), (0.6, 2.968)),
                      ("End", (-1.15, 2.868), (2.576, 0.6))],
               pin=((-1.15, 0.35), 90), crowd=(-1.15, 1.55), front=(-1.15, 0.95)),
    "TR": dict(walls=[("A", (0.138, 1.684), (0.6, 2.968)), ("B", (2.162, 1.684), (0.6, 2.968)),
                      ("End", (1.15, 2.868), (2.576, 0.6))],
               pin=((1.15, 0.35), -90), crowd=(1.15, 1.55), front=(1.15, 0.95)),
    "BL": dict(walls=[("A", (-2.162, -2.412), (0.6, 2.64)), ("B", (-0.138, -2.412), (0.6, 2.64)),
                      ("End", (-1.15, -3.468), (2.576, 0.6))],
               pin=((-1.15, -1.356), 90), crowd=(-1.15, -2.75), front=(-1.15, -2.0)),
    "BR": dict(walls=[("A", (0.138, -2.412), (0.6, 2.64)), ("B", (2.162, -2.412), (0.6, 2.64)),
                      ("End", (1.15, -3.468), (2.576, 0.6))],
               pin=((1.15, -1.356), -90), crowd=(1.15, -2.75), front=(1.15, -2.0)),
    # The lower rooms made wide enough for a dragon.
    "BLW": dict(walls=[("A", (-2.35, -2.412), (0.6, 2.64)), ("B", (0.0, -2.412), (0.6, 2.64)),
                       ("End", (-1.3, -3.468), (2.7, 0.6))],
                pin=((-1.15, -1.356), 90), crowd=(-1.18, -2.95), front=(-1.15, -2.0)),
    "BRW": dict(walls=[("A", (2.35, -2.412), (0.6, 2.64)), ("B", (0.0, -2.412), (0.6, 2.64)),
                       ("End", (1.3, -3.468), (2.7, 0.6))],
                pin=((1.15, -1.356), -90), crowd=(1.18, -2.95), front=(1.15, -2.0)),
    # The column: one room above the heroes, one below, between two long walls.
    "U": dict(walls=[("Left", (-1.012, -0.3), (0.6, 6.864)), ("Right", (1.012, -0.3), (0.6, 6.864)),
                     ("Top", (0.0, 2.868), (2.576, 0.6))],
              pin=((0.0, 0.5), 90), crowd=(0.0, 1.55), front=(0.0, 1.05)),
    "D": dict(walls=[("Bottom", (0.0, -3.468), (2.576, 0.6))],
              pin=((0.0, -1.356), -90), crowd=(0.0, -2.75), front=(0.0, -2.0)),
}


def four_rooms(split=0.0, top=0.35, bottom=-1.356):
    """The four rooms (and the wide lower ones) of another layout: `split` moves the walls between
    the left and right rooms sideways (the left rooms grow by it), `top` and `bottom` are the y of
    the upper and lower pins, one number or (left, right) for rooms of other heights on each side.
    Returns rooms as ROOMS gives them, and the heroes' place in the field at the split. The field
    there keeps its height (the lowest upper pin 1.706 above the highest lower one), and a room
    keeps 1.2 of width for its crowd and the badge to the crowd's right (|split| up to 0.2)."""
    pair = lambda v: v if isinstance(v, tuple) else (v, v)
    tops, bottoms = pair(top), pair(bottom)
    rooms = {}
    for side, sign in (("L", -1), ("R", 1)):
        for wide in (False, True):
            outer = sign * (2.35 if wide else 2.162)
            inner = round(split + (0.0 if wide else sign * 0.138), 3)
            mid = (outer + inner) / 2
            x = round(mid - (sign * 0.025 if wide else 0), 3)  # the pin's
            # The crowd's: its badge stands to its right, so a narrow room keeps it left of the middle.
            cx = round(max(min(outer, inner) + 0.3 + 0.5, min(mid, max(outer, inner) - 0.3 - 0.71)), 3)
            end_x = round(mid + (sign * 0.125 if wide else 0), 3)
            end = round(abs(inner - outer) + (0.35 if wide else 0.552), 3)
            left, right = (outer, inner) if sign < 0 else (inner, outer)
            t, b = tops[sign > 0], bottoms[sign > 0]
            h_top, h_bottom = 3.168 - (t - 0.15), (b + 0.264) + 3.732
            if not wide:
                y = round(3.168 - h_top / 2, 3)
                rooms["T" + side] = dict(
                    walls=[("A", (left, y), (0.6, round(h_top, 3))), ("B", (right, y), (0.6, round(h_top, 3))),
                           ("End", (end_x, 2.868), (end, 0.6))],
                    pin=((x, t), -90 * sign), crowd=(cx, min(1.55, round((t + 2.568) / 2 + 0.091, 3))), front=(x, round(t + 0.6, 3)))
            y = round(-3.732 + h_bottom / 2, 3)
            low = max(-2.95 if wide else -2.75, round((b - 3.168) / 2 - (0.688 if wide else 0.488), 3))
            rooms["B" + side + ("W" if wide else "")] = dict(
                walls=[("A", (left, y), (0.6, round(h_bottom, 3))), ("B", (right, y), (0.6, round(h_bottom, 3))),
                       ("End", (end_x, -3.468), (end, 0.6))],
                pin=((x, b), -90 * sign), crowd=(cx if not wide else round(mid, 3), low), front=(x, round(b - 0.644, 3)))
    # The field at the split: between the lowest upper wall and the highest lower one there.
    gap_top = min(tops) - 0.15
    gap_bottom = max(bottoms) + 0.264
    return rooms, (split, round(gap_bottom + 0.19 * (gap_top - gap_bottom), 3))


HEROES = (0, -0.85)
COLUMN_HEROES = (0, -0.4)
SHIELD = {"name": "Shield", "comment": "a shield pickup (as prefabs/groups/ShieldGroup) whose figure carries a x2 mark",
          "components": [{"type": "CharacterGroup", "amount": 0, "shieldLevel": 1}],
          "children": [{"prefab": "prefabs/figures/Shield", "name": "Shield1", "position": [0, 0], "children": [
              {"name": "Mark", "position": [0.42, 0.62], "components": [{"type": "TextMesh", "text": "x2", "fontSize": 0.3,
                                                                          "bold": True, "color": "#FFC83D", "outline": 0.03,
                                                                          "sortingOrder": 83}]}]}]}
PIN_NAMES = {"TL": "PinTopLeft", "TR": "PinTopRight", "BL": "PinBottomLeft", "BR": "PinBottomRight",
             "U": "PinUpper", "D": "PinLower", "BLW": "PinBottomLeft", "BRW": "PinBottomRight"}
NAV = {"type": "AINavMeshGenerator", "center": [0, 0], "size": [6, 10], "pointDistributionSize": 0.25,
       "updateInterval": 0.1, "obstacleMask": 1536}


def crowd(prefab, amount, name=None, extra=None):
    return dict(prefab=prefab, amount=amount, name=name or prefab.replace("Group", "s"), extra=extra or {})


def room_table(layout):
    """The rooms of a level and its heroes' place: ROOMS, or four_rooms(**layout)."""
    return four_rooms(**layout) if layout else (ROOMS, None)


def pin_level(number, comment, heroes, rooms, layout=None):
    """rooms: {room: (crowd, piece or None)}; a piece is (prefab, component fields), and stands in
    front of the room's crowd: the crowd crosses it first on its way to meet the heroes. A crowd's
    `at` is its place in the rooms of ROOMS, kept as an offset from the crowd's place in a room of
    another layout (four_rooms), never higher than in ROOMS (a boss's drawing stands tall)."""
    table, field = room_table(layout)
    groups = [group("HeroGroup", "Heroes", field or heroes[1], heroes[0])]
    pieces = []
    for room, (c, p) in sorted(rooms.items()):
        r = table[room]
        at = r["crowd"]
        if c and "at" in c:
            base = ROOMS[room]["crowd"]
            at = (round(r["crowd"][0] + c["at"][0] - base[0], 3), min(c["at"][1], round(r["crowd"][1] + c["at"][1] - base[1], 3)))
        if c and c["prefab"] == "Shield":
            groups.append(dict(SHIELD, name=c["name"], position=list(at)))
        elif c:
            groups.append(group(c["prefab"], c["name"], at, c["amount"], c["extra"]))
        if p:
            comp = dict(p[1])
            at = p[2] if len(p) > 2 else r["front"]
            node = piece(p[0], p[0] + room, at, dict(comp, type=p[0]) if comp else None)
            pieces.append(node)
    walls = []
    for room in sorted(rooms):
        for suffix, pos, scale in table[room]["walls"]:
            walls.append({"prefab": "prefabs/pieces/Wall", "name": room + "Wall" + suffix, "position": list(pos),
                          "scale": list(scale)})
        (px, py), rot = table[room]["pin"]
        walls.append({"prefab": "prefabs/pieces/Pin", "name": PIN_NAMES[room], "position": [px, py], "rotation": rot})
    return {"format": 1, "root": {
        "name": "Level %d" % number, "comment": comment,
        "components": [{"type": "NormalLevelMap"}],
        "children": [{"name": "Map", "children": [
            {"name": "Dynamic", "children": groups},
            {"prefab": "prefabs/pieces/Ground"},
            *walls,
            {"name": "Pieces", "children": pieces},
            {"name": "Groups", "components": [{"type": "GroupManager"}]},
            {"name": "Touch", "components": [{"type": "TouchHandler"}]},
            {"name": "Nav", "components": [NAV]},
        ]}]}}


def pin_tap(room, layout=None):
    (x, y), _ = room_table(layout)[0][room]["pin"]
    return (x, y)


def proof_lines(number, note, kind, taps):
    lines = ["# Block level %d: %s" % (number, note),
             "pref-set-int TotalUnlockedLevel_Block %d" % number,
             "call @Controller PlayChallenge %d Block" % number,
             "wait 2"]
    if kind == "route":
        lines.append("until get @PlatformManager canMove == true 10")
    for i, t in enumerate(taps):
        if i:
            if kind == "route":
                lines += ["wait 0.5", "until get @PlatformManager canMove == true 20"]
            else:
                lines += ["wait 1", "until get @GameController canDrawPin == true 25"]
            lines.append("expect get @GameController isLevelDone == false")
        lines.append("tap %g %g" % t)
    lines += ["until get @GameController isLevelDone == true 25",
              "expect pref-int TotalUnlockedLevel_Block == %d" % (number + 1),
              "expect call PrefInfo GetLevelStats %d Block == \"31\"" % number]
    return "\n".join(lines) + "\n"


E, A, C, B, D = "EnemyGroup", "ArcherGroup", "CaptiveGroup", "BossGroup", "DragonGroup"
S = (0, -2.6)

# 19: route levels come to the main mode: one tap picks the side.
LEVELS[19] = dict(kind="route",
    comment="routes: tap the platform to walk to; the heroes (6) beat the left crowd (4: 10), the enemies on top (8: 18) and last the right crowd (9); the right crowd first is too strong",
    platforms=[platform("Start", S, ["Left", "Right"]), platform("Left", (-1.5, -0.7), ["Top"]),
               platform("Top", (0, 1.6), ["Right"]), platform("Right", (1.5, -0.7), ["Top"])],
    groups=[group("HeroGroup", "Heroes", S, 6), group("EnemyGroup", "Left", (-1.5, -0.7), 4),
            group("EnemyGroup", "Right", (1.5, -0.7), 9), group("EnemyGroup", "Top", (0, 1.6), 8)],
    pieces=[],
    proof=("the left platform (6 beat 4: 10), Top (10 beat 8: 18), the right platform (18 beat 9)",
           [(-1.5, -0.7), (0, 1.6), (1.5, -0.7)]))

LEVELS[20] = dict(kind="route",
    comment="the princess at the end of the road: the heroes (5) free the captives (+7: 12), beat the guards (11: 23) and reach the princess; past the captives the guards win",
    platforms=[platform("Start", S, ["Captives", "Guards"]), platform("Captives", (-1.6, -1.0), ["Guards"]),
               platform("Guards", (1.2, 0.1), ["Princess"]), platform("Princess", (-0.6, 1.9))],
    groups=[group("HeroGroup", "Heroes", S, 5), group("CaptiveGroup", "Captives", (-1.6, -1.0), 7),
            group("EnemyGroup", "Guards", (1.2, 0.1), 11), {"prefab": "prefabs/groups/PrincessGroup", "name": "Princess", "position": [-0.6, 1.9]}],
    pieces=[],
    proof=("the captives (5 + 7: 12), the guards (12 beat 11: 23), the princess", [(-1.6, -1.0), (1.2, 0.1), (-0.6, 1.9)]))

# 23: spikes on a pin level, alone. A trap takes from the first crowd that crosses it: the
# enemies behind it walk over it to meet the heroes.
LEVELS[23] = dict(kind="pin", heroes=(5, HEROES),
    comment="spikes: the enemies below (8) must cross their spikes (-5) to reach the heroes (5), who then beat them (3: 8) and are strong enough for the enemies above (7); the upper pin first sends 5 against 7",
    rooms={"BL": (crowd(E, 8, "Spiked"), ("SpikeTrap", {"damage": 5})), "TR": (crowd(E, 7, "Strong"), None)},
    proof=("the lower pin (the spikes leave 3: 5 beat them, 8), then the upper pin (8 beat 7)", ["BL", "TR"]),
    losing=[["TR"]])

# 28: spikes again, with captives. (A bomb in front of a room goes off too late: the crowds meet
# and fight before its damage lands, so bombs stay on route levels.)
LEVELS[28] = dict(kind="pin", heroes=(6, HEROES),
    comment="spikes and captives: the enemies below right (10) cross their spikes (-6) and fall to the heroes (6: 10); the captives above left (+3: 13) make them strong enough for the 12 above right; the 12 first, or before the captives, win",
    rooms={"BR": (crowd(E, 10, "Bombed"), ("SpikeTrap", {"damage": 6})), "TL": (crowd(C, 3, "Captives"), None),
           "TR": (crowd(E, 12, "Strong"), None)},
    proof=("the lower pin (the spikes leave 4: 6 beat them, 10), the captives (+3: 13), the right pin (13 beat 12)", ["BR", "TL", "TR"]),
    losing=[["TR"], ["BR", "TR"]])


LEVELS[31] = dict(kind="route",
    comment="captives, a bomb and two crowds: the heroes (7) free the captives (+8: 15), beat the middle crowd (6: 21) and the enemies on top (14); by the bomb (-5) only 2 reach the middle",
    platforms=[platform("Start", S, ["Captives", "Bomb"]), platform("Captives", (-1.6, -1.2), ["Mid"]),
               platform("Bomb", (1.6, -1.2), ["Mid"]), platform("Mid", (0, 0.2), ["Top"]),
               platform("Top", (1.3, 1.9))],
    groups=[group("HeroGroup", "Heroes", S, 7), group("CaptiveGroup", "Captives", (-1.6, -1.2), 8),
            group("EnemyGroup", "Mid", (0, 0.2), 6), group("EnemyGroup", "Top", (1.3, 1.9), 14)],
    pieces=[piece("TrapBomb", "Bomb", (1.6, -1.2), {"type": "TrapBomb", "damage": 5})],
    proof=("the captives (7 + 8: 15), the middle (15 beat 6: 21), Top (21 beat 14)",
           [(-1.6, -1.2), (0, 0.2), (1.3, 1.9)]),
    losing=[[(1.6, -1.2), (0, 0.2)]])

LEVELS[34] = dict(kind="pin", heroes=(12, HEROES),
    comment="bigger numbers: four rooms round the heroes (12); the 11 below right, then the 20 below left, the captives (+12) and last the boss (44); the boss before the captives is 43 against 44, and the captives any sooner leave the heroes short of it",
    rooms={"BR": (crowd(E, 11, "Eleven"), None), "BL": (crowd(E, 20, "Twenty"), None),
           "TL": (crowd(C, 12, "Captives"), None), "TR": (dict(crowd(B, 44, "Boss"), at=(1.0, 1.25)), None)},
    proof=("the lower right pin (12 beat 11: 23), the lower left pin (23 beat 20: 43), the captives (+12: 55), the boss (55 beat 44)",
           ["BR", "BL", "TL", "TR"]),
    losing=[["BL"], ["BR", "BL", "TR"], ["TL", "BL", "TR"]])

LEVELS[38] = dict(kind="pin", heroes=(4, HEROES),
    comment="a shield and spikes: the heroes (4) take the shield below left (x2: 8), then the enemies above left, who cross their spikes (-3) to meet them (7: 15), and last the 9 above right; any crowd before the shield is too strong",
    rooms={"BL": (crowd("Shield", 0), None), "TL": (crowd(E, 10, "Spiked"), ("SpikeTrap", {"damage": 3})),
           "TR": (crowd(E, 9, "Nine"), None)},
    proof=("the shield (x2: 8), the upper left pin (the spikes leave 7: 15), the upper right pin (15 beat 9)", ["BL", "TL", "TR"]),
    losing=[["TR"], ["TL"]])

LEVELS[39] = dict(kind="route",
    comment="the big sword and a boss: the heroes (6) beat the left crowd (5: 11), take the sword (the boss falls from 110 to 10) and beat the boss; the sword first leaves 6 against 10",
    platforms=[platform("Start", S, ["Left", "Sword"]), platform("Left", (-1.5, -0.9), ["Sword"]),
               platform("Sword", (1.4, -0.3), ["Boss"]), platform("Boss", (-0.4, 1.6))],
    groups=[group("HeroGroup", "Heroes", S, 6), group("EnemyGroup", "Left", (-1.5, -0.9), 5),
            group("BossGroup", "Boss", (-0.4, 1.6), 110)],
    pieces=[piece("BigSword", "Sword", (1.4, -0.3))],
    proof=("the left crowd (6 beat 5: 11), the sword (the boss falls to 10), the boss (11 beat 10)",
           [(-1.5, -0.9), (1.4, -0.3), (-0.4, 1.6)]),
    losing=[[(1.4, -0.3), (-0.4, 1.6)]])

LEVELS[43] = dict(kind="pin", heroes=(3, HEROES),
    comment="archers and a dragon: the captives below right (+4: 7), the enemies above left (6: 13), the archers above right (12: 25), and last the dragon below left (20), who leaves 5; the dragon before the archers is 13 against 20",
    rooms={"BR": (crowd(C, 4, "Captives"), None), "TL": (crowd(E, 6, "Six"), None),
           "TR": (crowd(A, 12, "Archers"), None), "BLW": (crowd(D, 20, "Dragon"), None)},
    proof=("the captives (+4: 7), the upper left pin (7 beat 6: 13), the archers (13 beat 12: 25), the dragon (25 beat 20)",
           ["BR", "TL", "TR", "BLW"]),
    losing=[["TL"], ["BR", "TR"], ["BR", "TL", "BLW"]])

LEVELS[44] = dict(kind="pin", heroes=(6, COLUMN_HEROES),
    comment="a draw loses: three rooms in a column; the enemies above (9) cross their spikes (-4) and fall to the heroes (6: 11), who then beat the 6 below; the lower room first is 6 against 6",
    rooms={"U": (crowd(E, 9, "Spiked"), ("SpikeTrap", {"damage": 4})), "D": (crowd(E, 6, "Six"), None)},
    proof=("the upper pin (the spikes leave 5: 6 beat them, 11), the lower pin (11 beat 6)", ["U", "D"]),
    losing=[["D"]])

LEVELS[47] = dict(kind="route",
    comment="teleporters and spikes: the heroes (10) step on the left ring, come out of its partner on the right, free the captives (+3: 13) and beat the enemies on top (12); the spikes on the right (-10) take every hero",
    platforms=[platform("Start", S, ["RingA", "Spikes"]), platform("RingA", (-1.5, -0.9)),
               platform("RingB", (1.5, 0.5), ["Captives"]), platform("Spikes", (1.5, -1.2), ["Top"]),
               platform("Captives", (-1.4, 1.0), ["Top"]), platform("Top", (0.3, 2.1))],
    groups=[group("HeroGroup", "Heroes", S, 10), group("CaptiveGroup", "Captives", (-1.4, 1.0), 3),
            group("EnemyGroup", "Top", (0.3, 2.1), 12)],
    pieces=[piece("TeleportPlatform", "RingA", (-1.5, -0.9), {"type": "TeleportPlatform", "other": "../RingB"}),
            piece("TeleportPlatform", "RingB", (1.5, 0.5), {"type": "TeleportPlatform", "other": "../RingA"}),
            piece("SpikeTrap", "Spikes", (1.5, -1.2), {"type": "SpikeTrap", "damage": 10})],
    proof=("the left ring (carried to the right ring), the captives (10 + 3: 13), Top (13 beat 12)",
           [(-1.5, -0.9), (-1.4, 1.0), (0.3, 2.1)]),
    losing=[[(1.5, -1.2)]])

LEVELS[48] = dict(kind="pin", heroes=(7, HEROES),
    comment="doubling for the boss: the enemies below right (6: 13), the shield above left (x2: 26), the boss above right (25: 51), then the 40 below left; the shield before the 6 doubles only 7 (14, then 20 against the boss's 25)",
    rooms={"BR": (crowd(E, 6, "Six"), None), "TL": (crowd("Shield", 0), None),
           "TR": (dict(crowd(B, 25, "Boss"), at=(1.0, 1.25)), None), "BL": (crowd(E, 40, "Forty"), None)},
    proof=("the lower right pin (7 beat 6: 13), the shield (x2: 26), the boss (26 beat 25: 51), the lower left pin (51 beat 40)",
           ["BR", "TL", "TR", "BL"]),
    losing=[["TL", "BR", "TR"], ["BR", "TL", "BL"]])

LEVELS[50] = dict(kind="pin", heroes=(10, HEROES),
    comment="the dragon at fifty: the captives above right (+6: 16), the enemies below left, who cross their spikes (-4: 10, so 26), the archers above left (20: 46), and last the dragon below right (40); the dragon is too strong for anything less",
    rooms={"TR": (crowd(C, 6, "Captives"), None), "BL": (crowd(E, 14, "Spiked"), ("SpikeTrap", {"damage": 4})),
           "TL": (crowd(A, 20, "Archers"), None), "BRW": (crowd(D, 40, "Dragon"), None)},
    proof=("the captives (+6: 16), the lower left pin (the spikes leave 10: 26), the archers (26 beat 20: 46), the dragon (46 beat 40)",
           ["TR", "BL", "TL", "BRW"]),
    losing=[["BRW"], ["TR", "TL"], ["TR", "BL", "BRW"]])

# (Poison in front of a room acts too late, as a bomb does: the crowds fight before it bites.)
LEVELS[53] = dict(kind="pin", heroes=(5, HEROES),
    comment="captives, then the shield: the heroes (5) free the captives above left (+5: 10) and then take the shield below right (x2: 20); then the 12 above right and the archers below left (18) both fall; the shield first doubles only 5",
    rooms={"TL": (crowd(C, 5, "Captives"), None), "BR": (crowd("Shield", 0), None),
           "TR": (crowd(E, 12, "Twelve"), None), "BL": (crowd(A, 18, "Archers"), None)},
    proof=("the captives (+5: 10), the shield (x2: 20), the upper right pin (20 beat 12: 32), the archers (32 beat 18)",
           ["TL", "BR", "TR", "BL"]),
    losing=[["TR"], ["BR", "BL"], ["BR", "TR"]])

LEVELS[54] = dict(kind="route",
    comment="a lever and its bridge: the heroes (8) beat the crowd on the left (7: 15), pull the lever (the bridge lowers to the right), cross it to the captives (+6: 21) and beat the enemies on top (20); the bridge's way stays shut before the lever",
    platforms=[platform("Start", S, ["Left", "Lever"]), platform("Left", (-1.5, -1.0), ["Lever"]),
               platform("Lever", (0.35, -0.5), ["Captives"], blocked=["Captives"]),
               platform("Captives", (1.6, 0.9), ["Top"]), platform("Top", (-0.8, 2.0))],
    groups=[group("HeroGroup", "Heroes", S, 8), group("EnemyGroup", "Left", (-1.5, -1.0), 7),
            group("CaptiveGroup", "Captives", (1.6, 0.9), 6), group("EnemyGroup", "Top", (-0.8, 2.0), 20)],
    pieces=[piece("Lever", "Lever", (0.35, -0.5), {"type": "Level", "objs": ["../Bridge"], "callback": [
                {"target": "../../Platforms/Lever", "component": "Platform", "op": "SetUnBlock", "args": [0]}]}),
            dict(piece("Bridge", "Bridge", (0.975, 0.2)), rotation=48)],
    proof=("the left crowd (8 beat 7: 15), the lever (the bridge lowers), the captives (+6: 21), Top (21 beat 20)",
           [(-1.5, -1.0), (0.35, -0.5), (1.6, 0.9), (-0.8, 2.0)]),
    losing=[[(0.35, -0.5), (1.6, 0.9), (-0.8, 2.0)]])


# Castle levels: castles of floors (bottom first), each floor's crowd one of
# ("E", n) enemies, ("C", n) captives, ("B", n) a boss, ("S",) a shield (x2). `order` names the
# floors struck, as (castle, floor index in the file); the proof's taps and the hint follow from
# it: a floor taken from the base may be any, from a floor only the one above or below, and the
# floor the heroes leave collapses (the floors above it come down one place).
def castle_level(number, comment, heroes, castles, home=1):
    """`home`: the floors of the heroes' castle; the heroes stand in its top window (its growth
    included, a castle stays at most five floors high)."""
    groups = [{"prefab": "prefabs/castles/HeroGroup", "name": "Heroes", "position": [1.5, round(-3.0 + 1.14 * (home - 1), 2)],
               "components": [{"type": "CharacterGroup", "amount": heroes}]}]
    nodes = [{"prefab": "prefabs/castles/Castle", "name": "Home", "position": [1.5, -3],
              "children": [{"prefab": "prefabs/castles/Floor", "name": "Floor%d" % f, "position": [0, round(1.14 * f, 2)]}
                           for f in range(home)]}]
    for k, floors in enumerate(castles, 1):
        x = -1.5 - 5 * (k - 1)
        for f, c in enumerate(floors):
            pos = [x, round(-3.0 + 1.14 * f, 2)]
            if c[0] == "S":
                groups.append({"prefab": "prefabs/groups/ShieldGroup", "name": "Shield%d_%d" % (k, f), "position": pos,
                               "comment": "a shield pickup whose figure carries a x2 mark",
                               "components": [{"type": "CharacterGroup", "amount": 0, "shieldLevel": 1}],
                               "children": [{"prefab": "prefabs/figures/Shield", "name": "Shield1", "position": [0, 0],
                                             "components": [], "children": [{"name": "Mark", "position": [0.5, 0.5],
                                             "components": [{"type": "TextMesh", "text": "x2", "fontSize": 0.3, "bold": True,
                                                             "color": "#FFC83D", "outline": 0.03, "sortingOrder": 483}]}]}]})
                continue
            prefab, name = {"E": ("prefabs/castles/EnemyGroup", "Enemies"), "C": ("prefabs/castles/CaptiveGroup", "Captives"),
                            "B": ("prefabs/groups/BossGroup", "Boss")}[c[0]]
            groups.append({"prefab": prefab, "name": "%s%d_%d" % (name, k, f), "position": pos,
                           "components": [{"type": "CharacterGroup", "amount": c[1]}]})
        nodes.append({"prefab": "prefabs/castles/Castle", "name": "Castle%d" % k, "position": [x, -3],
                      "children": [{"prefab": "prefabs/castles/Floor", "name": "Floor%d" % f, "position": [0, round(1.14 * f, 2)]}
                                   for f in range(len(floors))]})
    return {"format": 1, "root": {
        "name": "Level %d" % number, "comment": comment, "components": [{"type": "CastleLevelMap"}],
        "children": [{"name": "Map", "children": [
            {"name": "Dynamic", "children": groups}, ground(number),
            {"name": "Groups", "components": [{"type": "GroupManager"}]},
            {"name": "Castles", "components": [{"type": "CastleManager"}], "children": nodes}]}]}}


def castle_taps(castles, order, home=1):
    """The places tapped (bottom 0, at the time of each tap) and the hint's floor ids."""
    ids, first = [], [home]
    for floors in castles:
        first.append(first[-1] + len(floors))
    places, current, standing, live = [], None, None, None
    for k, f in order:
        if k != current:
            current, standing, live = k, None, list(range(len(castles[k - 1])))
        place = live.index(f)
        places.append(place)
        ids.append(first[k - 1] + f)
        if standing is not None:
            live.remove(standing)
        standing = f
    return places, ids


def castle_proof(number, note, places):
    lines = ["# Block level %d: %s" % (number, note),
             "pref-set-int TotalUnlockedLevel_Block %d" % number,
             "call @Controller PlayChallenge %d Block" % number, "wait 2"]
    for p in places:
        lines += ["until call @CastleManager CanTap == true 20", "expect get @GameController isLevelDone == false",
                  "tap -1.5 %g" % round(-3 + p * 1.14 + 0.42, 2)]
    lines += ["until get @GameController isLevelDone == true 25",
              "expect pref-int TotalUnlockedLevel_Block == %d" % (number + 1),
              "expect call PrefInfo GetLevelStats %d Block == \"31\"" % number]
    return "\n".join(lines) + "\n"


LEVELS[57] = dict(kind="castle", heroes=12,
    comment="big numbers in a tall castle: the heroes (12) go in by a lower window, the 11 (23) or the 9, never by the 20 or the 40 above them; then down and up to the 40 (92); in the next castle the captives on top (+14: 106) before the boss (100) below",
    castles=[[("E", 9), ("E", 11), ("E", 20), ("E", 40)], [("B", 100), ("C", 14)]],
    order=[(1, 1), (1, 0), (1, 2), (1, 3), (2, 1), (2, 0)],
    note="the 11 (23), the 9 (32), the 20 (52), the 40 (92); the captives (106), the boss (100)")

LEVELS[58] = dict(kind="castle", heroes=6,
    comment="a draw loses in a castle: after the captives in the middle (+5: 11) the 11 below is a draw, so the 4 on top (15) before it (26); then the shield in the middle of the next castle (x2: 52) before its 30 and 25; the 30 first is too strong",
    castles=[[("E", 11), ("C", 5), ("E", 4)], [("E", 30), ("S",), ("E", 25)]],
    order=[(1, 1), (1, 2), (1, 0), (2, 1), (2, 0), (2, 2)],
    note="the captives (11), the 4 (15), the 11 (26); the shield (52), the 30 (82), the 25 (107)")

LEVELS[60] = dict(kind="pin", heroes=(15, HEROES),
    comment="the dragon at sixty: the enemies above left cross their spikes (-10: 12) and fall to the heroes (15: 27), the captives above right (+9: 36), the 30 below right (66), and last the dragon below left (40); 36 is not enough for the dragon",
    rooms={"TL": (crowd(E, 22, "Spiked"), ("SpikeTrap", {"damage": 10})), "TR": (crowd(C, 9, "Captives"), None),
           "BR": (crowd(E, 30, "Thirty"), None), "BLW": (crowd(D, 40, "Dragon"), None)},
    proof=("the upper left pin (the spikes leave 12: 27), the captives (+9: 36), the lower right pin (36 beat 30: 66), the dragon (66 beat 40)",
           ["TL", "TR", "BR", "BLW"]),
    losing=[["BR"], ["TL", "BR"], ["TL", "TR", "BLW"]])

LEVELS[61] = dict(kind="route",
    comment="the hammer: the heroes (7) take the hammer (15 and 21 fall to 5 and 11), beat the left crowd (5: 12) and then Top (11); the left crowd first is 7 against 15, and Top straight after the hammer 7 against 11",
    platforms=[platform("Start", S, ["Hammer", "Left"]), platform("Hammer", (1.5, -0.9), ["Left", "Top"]),
               platform("Left", (-1.5, -0.6), ["Top"]), platform("Top", (0.2, 1.8))],
    groups=[group("HeroGroup", "Heroes", S, 7), group("EnemyGroup", "Left", (-1.5, -0.6), 15),
            group("EnemyGroup", "Top", (0.2, 1.8), 21)],
    pieces=[piece("Hammer", "Hammer", (1.5, -0.9))],
    proof=("the hammer (15 to 5, 21 to 11), the left crowd (7 beat 5: 12), Top (12 beat 11)",
           [(1.5, -0.9), (-1.5, -0.6), (0.2, 1.8)]),
    losing=[[(-1.5, -0.6)], [(1.5, -0.9), (0.2, 1.8)]])

LEVELS[62] = dict(kind="castle", heroes=5,
    comment="two castles from the top down: the 3 on top (8), the captives (+4: 12), the 10 (22); then the shield on top (x2: 44), the 20 (64) and the boss (50) at the bottom; the boss straight away, or after the 20, is too strong",
    castles=[[("E", 10), ("C", 4), ("E", 3)], [("B", 50), ("E", 20), ("S",)]],
    order=[(1, 2), (1, 1), (1, 0), (2, 2), (2, 1), (2, 0)],
    note="the 3 (8), the captives (12), the 10 (22); the shield (44), the 20 (64), the boss (114)")

LEVELS[63] = dict(kind="pin", heroes=(5, HEROES),
    comment="add before you double: the heroes (5) beat the 3 below left (8), then take both shields (32) for the 30 above right; a shield first comes to 26 against 30",
    rooms={"BL": (crowd(E, 3, "Three"), None), "TL": (crowd("Shield", 0), None),
           "BR": (crowd("Shield", 0, "Shield2"), None), "TR": (crowd(E, 30, "Thirty"), None)},
    proof=("the lower left pin (5 beat 3: 8), the shields (x2: 16, x2: 32), the upper right pin (32 beat 30)",
           ["BL", "TL", "BR", "TR"]),
    losing=[["TL", "BL", "BR", "TR"], ["TR"]])

LEVELS[66] = dict(kind="route",
    comment="a tower's arrows: the captives under the tower are worth it (+9, and the arrows take 5: 12), the middle crowd (6: 18), then Top (14); past the captives 14 meet 14, a draw that loses",
    platforms=[platform("Start", S, ["Captives", "Mid"]), platform("Captives", (-1.6, -0.9), ["Mid"]),
               platform("Mid", (1.2, -0.1), ["Top"]), platform("Top", (-0.5, 1.9))],
    groups=[group("HeroGroup", "Heroes", S, 8), group("CaptiveGroup", "Captives", (-1.6, -0.9), 9),
            group("EnemyGroup", "Mid", (1.2, -0.1), 6), group("EnemyGroup", "Top", (-0.5, 1.9), 14)],
    pieces=[piece("EnemyCastle", "Tower", (-2.1, 0.1), {"type": "EnemyCastle", "damage": 5})],
    proof=("the captives (8 + 9, the tower takes 5: 12), the middle (12 beat 6: 18), Top (18 beat 14)",
           [(-1.6, -0.9), (1.2, -0.1), (-0.5, 1.9)]),
    losing=[[(1.2, -0.1), (-0.5, 1.9)]])

LEVELS[67] = dict(kind="castle", heroes=6,
    comment="start high in a castle of five: the captives in the fourth window (+12: 18), the 8 on top (26), then down the 25, the 4 and the 9 (64); any floor lower first is too strong",
    castles=[[("E", 9), ("E", 4), ("E", 25), ("C", 12), ("E", 8)]],
    order=[(1, 3), (1, 4), (1, 2), (1, 1), (1, 0)],
    note="the captives (18), the 8 (26), the 25 (51), the 4 (55), the 9 (64)")

LEVELS[68] = dict(kind="pin", heroes=(8, HEROES),
    comment="a boss one short: the captives above left (+7: 15), the 14 below left (29), the shield below right (x2: 58) and the boss (43); doubling before the captives and the 14 comes to 37",
    rooms={"TL": (crowd(C, 7, "Captives"), None), "BL": (crowd(E, 14, "Fourteen"), None),
           "BR": (crowd("Shield", 0), None), "TR": (dict(crowd(B, 43, "Boss"), at=(1.0, 1.25)), None)},
    proof=("the captives (+7: 15), the lower left pin (15 beat 14: 29), the shield (x2: 58), the boss (58 beat 43)",
           ["TL", "BL", "BR", "TR"]),
    losing=[["BR", "TL", "BL", "TR"], ["TR"]])

LEVELS[69] = dict(kind="route",
    comment="the hammer or the spikes: the hammer (18 and 25 fall to 8 and 15), the middle crowd (12 beat 8: 20) and Top (15); the spikes (-10) leave 2 against 18",
    platforms=[platform("Start", S, ["Spikes", "Hammer"]), platform("Spikes", (-1.5, -0.9), ["Mid"]),
               platform("Hammer", (1.5, -1.0), ["Mid"]), platform("Mid", (-0.3, 0.5), ["Top"]),
               platform("Top", (1.3, 2.0))],
    groups=[group("HeroGroup", "Heroes", S, 12), group("EnemyGroup", "Mid", (-0.3, 0.5), 18),
            group("EnemyGroup", "Top", (1.3, 2.0), 25)],
    pieces=[piece("Hammer", "Hammer", (1.5, -1.0)), piece("SpikeTrap", "Spikes", (-1.5, -0.9), {"type": "SpikeTrap", "damage": 10})],
    proof=("the hammer (18 to 8, 25 to 15), the middle (12 beat 8: 20), Top (20 beat 15)",
           [(1.5, -1.0), (-0.3, 0.5), (1.3, 2.0)]),
    losing=[[(-1.5, -0.9), (-0.3, 0.5)]])

LEVELS[71] = dict(kind="route",
    comment="the ring is a trap: the heroes (10) beat the right crowd (9: 19), take the sword (the boss falls from 118 to 18) and beat the boss; the ring carries 10 straight to the boss",
    platforms=[platform("Start", S, ["RingA", "Right"]), platform("RingA", (-1.5, -0.9)),
               platform("RingB", (-1.8, 0.0), ["Boss"]), platform("Right", (1.5, -0.9), ["Sword", "Boss"]),
               platform("Sword", (0.7, 0.9), ["Boss"]), platform("Boss", (-1.0, 1.8))],
    groups=[group("HeroGroup", "Heroes", S, 10), group("EnemyGroup", "Right", (1.5, -0.9), 9),
            group("BossGroup", "Boss", (-1.0, 1.8), 118)],
    pieces=[piece("TeleportPlatform", "RingA", (-1.5, -0.9), {"type": "TeleportPlatform", "other": "../RingB"}),
            piece("TeleportPlatform", "RingB", (-1.8, 0.0), {"type": "TeleportPlatform", "other": "../RingA"}),
            piece("BigSword", "Sword", (0.7, 0.9))],
    proof=("the right crowd (10 beat 9: 19), the sword (the boss falls to 18), the boss (19 beat 18)",
           [(1.5, -0.9), (0.7, 0.9), (-1.0, 1.8)]),
    losing=[[(-1.5, -0.9), (-1.0, 1.8)], [(1.5, -0.9), (-1.0, 1.8)]])

LEVELS[72] = dict(kind="pin", heroes=(20, HEROES),
    comment="twenties: the heroes (20) beat the 19 below left (39), then the archers above right (35: 74), free the captives (+16: 90) and beat the 50 below right; the captives first make 36, short of 50, and the archers first are 20 against 35",
    rooms={"BL": (crowd(E, 19, "Nineteen"), None), "TR": (crowd(A, 35, "Archers"), None),
           "TL": (crowd(C, 16, "Captives"), None), "BR": (crowd(E, 50, "Fifty"), None)},
    proof=("the lower left pin (20 beat 19: 39), the archers (39 beat 35: 74), the captives (+16: 90), the lower right pin (90 beat 50)",
           ["BL", "TR", "TL", "BR"]),
    losing=[["TR"], ["TL", "BR"]])

LEVELS[73] = dict(kind="castle", heroes=4,
    comment="three castles: the 3 (7); the captives below (+5: 12) before the 11 above (23); then the 7 on top (30), the shield (x2: 60) and the 40 at the bottom; the 40 first is too strong",
    castles=[[("E", 3)], [("C", 5), ("E", 11)], [("E", 40), ("S",), ("E", 7)]],
    order=[(1, 0), (2, 0), (2, 1), (3, 2), (3, 1), (3, 0)],
    note="the 3 (7); the captives (12), the 11 (23); the 7 (30), the shield (60), the 40 (100)")

LEVELS[74] = dict(kind="route",
    comment="two ways up: the captives on the left (+7: 15) before the middle crowd (14: 29) and Top (20); by the spikes on the right (-6) only 2 reach the middle",
    platforms=[platform("Start", S, ["Left", "Right"]), platform("Left", (-1.6, -0.9), ["Mid"]),
               platform("Right", (1.6, -0.9), ["Mid"]), platform("Mid", (0, 0.6), ["Top"]),
               platform("Top", (-1.2, 2.1))],
    groups=[group("HeroGroup", "Heroes", S, 8), group("CaptiveGroup", "Left", (-1.6, -0.9), 7),
            group("EnemyGroup", "Mid", (0, 0.6), 14), group("EnemyGroup", "Top", (-1.2, 2.1), 20)],
    pieces=[piece("SpikeTrap", "Spikes", (1.6, -0.9), {"type": "SpikeTrap", "damage": 6})],
    proof=("the captives (8 + 7: 15), the middle (15 beat 14: 29), Top (29 beat 20)", [(-1.6, -0.9), (0, 0.6), (-1.2, 2.1)]),
    losing=[[(1.6, -0.9), (0, 0.6)]])

LEVELS[75] = dict(kind="pin", heroes=(12, HEROES),
    comment="add everything, then double, for the boss: the captives below left (+11: 23), the 22 below right (45) and only then the shield above left (x2: 90) against the boss (70); doubling any sooner stops at 57 or 68",
    rooms={"BL": (crowd(C, 11, "Captives"), None), "BR": (crowd(E, 22, "TwentyTwo"), None),
           "TL": (crowd("Shield", 0), None), "TR": (dict(crowd(B, 70, "Boss"), at=(1.0, 1.25)), None)},
    proof=("the captives (+11: 23), the lower right pin (23 beat 22: 45), the shield (x2: 90), the boss (90 beat 70)",
           ["BL", "BR", "TL", "TR"]),
    losing=[["TL", "BL", "BR", "TR"], ["BL", "TL", "BR", "TR"], ["TR"]])

LEVELS[76] = dict(kind="route",
    comment="the tower spoils the captives: the right crowd (8: 17) before the sword (the boss falls from 114 to 14) and the boss; by the captives on the left (+6) the tower takes 4 and leaves 11 against 14",
    platforms=[platform("Start", S, ["Left", "Right"]), platform("Left", (-1.5, -0.8), ["Sword"]),
               platform("Right", (1.5, -0.8), ["Sword"]), platform("Sword", (0.2, 0.8), ["Boss"]),
               platform("Boss", (-1.4, 1.9))],
    groups=[group("HeroGroup", "Heroes", S, 9), group("CaptiveGroup", "Left", (-1.5, -0.8), 6),
            group("EnemyGroup", "Right", (1.5, -0.8), 8), group("BossGroup", "Boss", (-1.4, 1.9), 114)],
    pieces=[piece("EnemyCastle", "Tower", (-2.1, 0.1), {"type": "EnemyCastle", "damage": 4}),
            piece("BigSword", "Sword", (0.2, 0.8))],
    proof=("the right crowd (9 beat 8: 17), the sword (the boss falls to 14), the boss (17 beat 14)",
           [(1.5, -0.8), (0.2, 0.8), (-1.4, 1.9)]),
    losing=[[(-1.5, -0.8), (0.2, 0.8), (-1.4, 1.9)]])

LEVELS[78] = dict(kind="castle", heroes=7,
    comment="a boss at the foot of the castle: the 5 on top (12), the captives (+10: 22), the 6 (28), then the boss (26); the boss first, or after the 6 alone, is too strong",
    castles=[[("B", 26), ("E", 6), ("C", 10), ("E", 5)]],
    order=[(1, 3), (1, 2), (1, 1), (1, 0)],
    note="the 5 (12), the captives (22), the 6 (28), the boss (54)")

LEVELS[79] = dict(kind="pin", heroes=(7, COLUMN_HEROES),
    comment="the spikes do half the work: the captives below (+12: 19) before the enemies above, who cross their spikes (-12) and come down with 18",
    rooms={"U": (crowd(E, 30, "Spiked"), ("SpikeTrap", {"damage": 12})), "D": (crowd(C, 12, "Captives"), None)},
    proof=("the lower pin (+12: 19), the upper pin (the spikes leave 18: 19 beat them)", ["D", "U"]),
    losing=[["U"]])

LEVELS[80] = dict(kind="route",
    comment="three ways from the start: the captives on the left (+6: 14), the middle crowd (11: 25) and the boss (24); straight to the middle is 8 against 11, and the spikes on the right (-8) take every hero",
    platforms=[platform("Start", S, ["Left", "Mid", "Right"]), platform("Left", (-1.8, -1.2), ["Mid"]),
               platform("Mid", (0, -0.4), ["Boss"]), platform("Right", (1.8, -1.2), ["Mid"]),
               platform("Boss", (0.4, 1.9))],
    groups=[group("HeroGroup", "Heroes", S, 8), group("CaptiveGroup", "Left", (-1.8, -1.2), 6),
            group("EnemyGroup", "Mid", (0, -0.4), 11), group("BossGroup", "Boss", (0.4, 1.9), 24)],
    pieces=[piece("SpikeTrap", "Spikes", (1.8, -1.2), {"type": "SpikeTrap", "damage": 8})],
    proof=("the captives (8 + 6: 14), the middle (14 beat 11: 25), the boss (25 beat 24)",
           [(-1.8, -1.2), (0, -0.4), (0.4, 1.9)]),
    losing=[[(0, -0.4)], [(1.8, -1.2)]])

LEVELS[81] = dict(kind="castle", heroes=3,
    comment="a shield in every castle but the last: the shield (6) before the 5 (11), the shield (22) before the 20 (42), then the 40; a floor before its shield is too strong",
    castles=[[("S",), ("E", 5)], [("S",), ("E", 20)], [("E", 40)]],
    order=[(1, 0), (1, 1), (2, 0), (2, 1), (3, 0)],
    note="the shield (6), the 5 (11); the shield (22), the 20 (42); the 40 (82)")

LEVELS[82] = dict(kind="pin", heroes=(25, HEROES),
    comment="the dragon of a hundred: the archers above left cross their spikes (-20: 20) and fall to the heroes (25: 45), the captives above right (+20: 65), the 60 below right (125), and last the dragon (100)",
    rooms={"TL": (crowd(A, 40, "Archers"), ("SpikeTrap", {"damage": 20})), "TR": (crowd(C, 20, "Captives"), None),
           "BR": (crowd(E, 60, "Sixty"), None), "BLW": (crowd(D, 100, "Dragon"), None)},
    proof=("the archers (the spikes leave 20: 45), the captives (+20: 65), the lower right pin (65 beat 60: 125), the dragon (125 beat 100)",
           ["TL", "TR", "BR", "BLW"]),
    losing=[["TL", "BR"], ["TL", "TR", "BLW"]])

# (A castle is taken when its last enemy falls: captives still in it are not counted.)
LEVELS[83] = dict(kind="castle", heroes=2,
    comment="climb from the captives: the captives at the bottom (+3: 5), the 4 (9), the captives above (+6: 15), the 8 on top (23), then the 22 next door; the upper captives first come to 8 against the 8 on top",
    castles=[[("C", 3), ("E", 4), ("C", 6), ("E", 8)], [("E", 22)]],
    order=[(1, 0), (1, 1), (1, 2), (1, 3), (2, 0)],
    note="the captives (5), the 4 (9), the captives (15), the 8 (23); the 22 (45)")

LEVELS[86] = dict(kind="pin", heroes=(9, HEROES),
    comment="double first this time: the shield above left (x2: 18), the 8 below left (26), the 20 below right (46), then the 35 above right; the 8 before the shield leaves 34 against 35",
    rooms={"TL": (crowd("Shield", 0), None), "BL": (crowd(E, 8, "Eight"), None),
           "BR": (crowd(E, 20, "Twenty"), None), "TR": (crowd(E, 35, "ThirtyFive"), None)},
    proof=("the shield (x2: 18), the lower left pin (18 beat 8: 26), the lower right pin (26 beat 20: 46), the upper right pin (46 beat 35)",
           ["TL", "BL", "BR", "TR"]),
    losing=[["BL", "TL", "TR"], ["BL", "BR"]])

LEVELS[87] = dict(kind="route",
    comment="the princess behind her guards: the right crowd (6: 13) before the guards (12) and the princess; the captives on the left (+5) stand under a tower (-4) and leave 8 against 12",
    platforms=[platform("Start", S, ["Left", "Right"]), platform("Left", (-1.6, -1.0), ["Guards"]),
               platform("Right", (1.6, -1.0), ["Guards"]), platform("Guards", (0, 0.5), ["Princess"]),
               platform("Princess", (-1.0, 2.1))],
    groups=[group("HeroGroup", "Heroes", S, 7), group("CaptiveGroup", "Left", (-1.6, -1.0), 5),
            group("EnemyGroup", "Right", (1.6, -1.0), 6), group("EnemyGroup", "Guards", (0, 0.5), 12),
            {"prefab": "prefabs/groups/PrincessGroup", "name": "Princess", "position": [-1.0, 2.1]}],
    pieces=[piece("EnemyCastle", "Tower", (-2.1, 0.0), {"type": "EnemyCastle", "damage": 4})],
    proof=("the right crowd (7 beat 6: 13), the guards (13 beat 12: 25), the princess", [(1.6, -1.0), (0, 0.5), (-1.0, 2.1)]),
    losing=[[(-1.6, -1.0), (0, 0.5)]])

LEVELS[88] = dict(kind="castle", heroes=10,
    comment="the shield in the middle: the 9 (19) and the 12 (31); then the shield (x2: 62) and the 30 below (92) before the 70 on top; the shield and straight up is 62 against 70",
    castles=[[("E", 9), ("E", 12)], [("E", 30), ("S",), ("E", 70)]],
    order=[(1, 0), (1, 1), (2, 1), (2, 0), (2, 2)],
    note="the 9 (19), the 12 (31); the shield (62), the 30 (92), the 70 (162)")

LEVELS[89] = dict(kind="pin", heroes=(30, HEROES),
    comment="two hundreds: the captives above left (+25: 55), the archers above right (54: 109), the 100 below right (209), then the dragon (200); each crowd sooner is one too many",
    rooms={"TL": (crowd(C, 25, "Captives"), None), "TR": (crowd(A, 54, "Archers"), None),
           "BR": (crowd(E, 100, "Hundred"), None), "BLW": (crowd(D, 200, "Dragon"), None)},
    proof=("the captives (+25: 55), the archers (55 beat 54: 109), the lower right pin (109 beat 100: 209), the dragon (209 beat 200)",
           ["TL", "TR", "BR", "BLW"]),
    losing=[["TR"], ["TL", "BR"], ["TL", "TR", "BLW"]])

LEVELS[90] = dict(kind="route",
    comment="two swords for one boss: the right crowd (7: 19), both swords (the boss falls from 215 to 15) and the boss; the swords first leave 12 against 15",
    platforms=[platform("Start", S, ["Right", "SwordA"]), platform("Right", (1.6, -1.0), ["SwordA"]),
               platform("SwordA", (-1.4, -0.7), ["SwordB"]), platform("SwordB", (1.2, 0.9), ["Boss"]),
               platform("Boss", (-1.0, 1.9))],
    groups=[group("HeroGroup", "Heroes", S, 12), group("EnemyGroup", "Right", (1.6, -1.0), 7),
            group("BossGroup", "Boss", (-1.0, 1.9), 215)],
    pieces=[piece("BigSword", "SwordA", (-1.4, -0.7)), piece("BigSword", "SwordB", (1.2, 0.9))],
    proof=("the right crowd (12 beat 7: 19), the swords (the boss falls to 15), the boss (19 beat 15)",
           [(1.6, -1.0), (-1.4, -0.7), (1.2, 0.9), (-1.0, 1.9)]),
    losing=[[(-1.4, -0.7), (1.2, 0.9), (-1.0, 1.9)]])

LEVELS[91] = dict(kind="castle", heroes=1,
    comment="free them before the castle falls: the captives (+2: 3) and the 2 (5); the captives on top (+7: 12) before the 4 below them, since captives left when a castle's last enemy falls are lost; then the 10",
    castles=[[("C", 2), ("E", 2)], [("E", 4), ("C", 7)], [("E", 10)]],
    order=[(1, 0), (1, 1), (2, 1), (2, 0), (3, 0)],
    note="the captives (3), the 2 (5); the captives (12), the 4 (16); the 10 (26)")

LEVELS[92] = dict(kind="pin", heroes=(40, HEROES),
    comment="a boss of 150: the 39 below left (79), the captives below right (+30: 109), then the shield above left (x2: 218) for the boss; the shield any sooner stops at 149",
    rooms={"BL": (crowd(E, 39, "ThirtyNine"), None), "BR": (crowd(C, 30, "Captives"), None),
           "TL": (crowd("Shield", 0), None), "TR": (dict(crowd(B, 150, "Boss"), at=(1.0, 1.25)), None)},
    proof=("the lower left pin (40 beat 39: 79), the captives (+30: 109), the shield (x2: 218), the boss (218 beat 150)",
           ["BL", "BR", "TL", "TR"]),
    losing=[["TL", "BL", "BR", "TR"], ["TR"]])

LEVELS[93] = dict(kind="route",
    comment="the hammer after the captives: the captives (+8: 14), the hammer (22 and 30 fall to 12 and 20), the middle crowd (26) and Top; the hammer first leaves 6 against 12",
    platforms=[platform("Start", S, ["Captives", "Hammer"]), platform("Captives", (-1.6, -1.0), ["Hammer"]),
               platform("Hammer", (1.4, -0.6), ["Mid"]), platform("Mid", (-0.8, 0.8), ["Top"]),
               platform("Top", (1.0, 2.1))],
    groups=[group("HeroGroup", "Heroes", S, 6), group("CaptiveGroup", "Captives", (-1.6, -1.0), 8),
            group("EnemyGroup", "Mid", (-0.8, 0.8), 22), group("EnemyGroup", "Top", (1.0, 2.1), 30)],
    pieces=[piece("Hammer", "Hammer", (1.4, -0.6))],
    proof=("the captives (6 + 8: 14), the hammer (22 to 12, 30 to 20), the middle (14 beat 12: 26), Top (26 beat 20)",
           [(-1.6, -1.0), (1.4, -0.6), (-0.8, 0.8), (1.0, 2.1)]),
    losing=[[(1.4, -0.6), (-0.8, 0.8)]])

LEVELS[95] = dict(kind="route",
    comment="the lever to the sword: the left crowd (9: 19), the lever (the bridge lowers to the sword), the sword (the boss falls from 118 to 18) and the boss; the lever first leaves 10 against 18",
    platforms=[platform("Start", S, ["Left", "Lever"]), platform("Left", (-1.6, -1.0), ["Lever"]),
               platform("Lever", (1.4, -0.8), ["Sword"], blocked=["Sword"]),
               platform("Sword", (0.9, 1.1), ["Boss"]), platform("Boss", (-1.0, 1.9))],
    groups=[group("HeroGroup", "Heroes", S, 10), group("EnemyGroup", "Left", (-1.6, -1.0), 9),
            group("BossGroup", "Boss", (-1.0, 1.9), 118)],
    pieces=[piece("Lever", "Lever", (1.4, -0.8), {"type": "Level", "objs": ["../Bridge"], "callback": [
                {"target": "../../Platforms/Lever", "component": "Platform", "op": "SetUnBlock", "args": [0]}]}),
            dict(piece("Bridge", "Bridge", (1.15, 0.15)), rotation=97),
            piece("BigSword", "Sword", (0.9, 1.1))],
    proof=("the left crowd (10 beat 9: 19), the lever, the sword (the boss falls to 18), the boss (19 beat 18)",
           [(-1.6, -1.0), (1.4, -0.8), (0.9, 1.1), (-1.0, 1.9)]),
    losing=[[(1.4, -0.8), (0.9, 1.1), (-1.0, 1.9)]])

LEVELS[96] = dict(kind="pin", heroes=(12, HEROES),
    comment="spikes on both sides: the enemies above left (20) lose 9 on their spikes and fall to the heroes (12: 23); the enemies below right lose only 3 (22) and must wait",
    rooms={"TL": (crowd(E, 20, "Twenty"), ("SpikeTrap", {"damage": 9})),
           "BR": (crowd(E, 25, "TwentyFive"), ("SpikeTrap", {"damage": 3}))},
    proof=("the upper pin (the spikes leave 11: 23), the lower pin (the spikes leave 22: 23 beat them)", ["TL", "BR"]),
    losing=[["BR"]])

LEVELS[97] = dict(kind="castle", heroes=5,
    comment="captives before the shield: the captives at the bottom (+6: 11), the shield (x2: 22), the 10 on top (32), then the 30 next door; the shield first comes to 26",
    castles=[[("C", 6), ("S",), ("E", 10)], [("E", 30)]],
    order=[(1, 0), (1, 1), (1, 2), (2, 0)],
    note="the captives (11), the shield (22), the 10 (32); the 30 (62)")

LEVELS[98] = dict(kind="route",
    comment="the long way: the 5 (11), the captives (+6: 17), the 16 (33) and the boss (26); the short cut from the 5 to the 16 is 11 against 16",
    platforms=[platform("Start", S, ["A"]), platform("A", (-1.6, -1.1), ["B", "C"]),
               platform("B", (1.5, -0.6), ["C"]), platform("C", (-1.2, 0.9), ["Boss"]),
               platform("Boss", (1.0, 1.9))],
    groups=[group("HeroGroup", "Heroes", S, 6), group("EnemyGroup", "A", (-1.6, -1.1), 5),
            group("CaptiveGroup", "B", (1.5, -0.6), 6), group("EnemyGroup", "C", (-1.2, 0.9), 16),
            group("BossGroup", "Boss", (1.0, 1.9), 26)],
    pieces=[],
    proof=("the 5 (6 beat 5: 11), the captives (+6: 17), the 16 (17 beat 16: 33), the boss (33 beat 26)",
           [(-1.6, -1.1), (1.5, -0.6), (-1.2, 0.9), (1.0, 1.9)]),
    losing=[[(-1.6, -1.1), (-1.2, 0.9)]])

LEVELS[99] = dict(kind="pin", heroes=(50, HEROES),
    comment="double last: the captives above left (+49: 99), the archers above right (98: 197), the shield below right (x2: 394), then the dragon (390); the shield before the archers comes to 296",
    rooms={"TL": (crowd(C, 49, "Captives"), None), "TR": (crowd(A, 98, "Archers"), None),
           "BR": (crowd("Shield", 0), None), "BLW": (crowd(D, 390, "Dragon"), None)},
    proof=("the captives (+49: 99), the archers (99 beat 98: 197), the shield (x2: 394), the dragon (394 beat 390)",
           ["TL", "TR", "BR", "BLW"]),
    losing=[["TL", "BR", "TR", "BLW"], ["TR"]])

LEVELS[100] = dict(kind="castle", heroes=10,
    comment="the finale: the 9 (19), the captives (+10: 29), the 20 (49); the shield (x2: 98), the 45 (143) and the 90 (233); then the boss (230) alone; straight up past the shield stops at 184",
    castles=[[("E", 9), ("C", 10), ("E", 20)], [("S",), ("E", 45), ("E", 90)], [("B", 230)]],
    order=[(1, 0), (1, 1), (1, 2), (2, 0), (2, 1), (2, 2), (3, 0)],
    note="the 9 (19), the captives (29), the 20 (49); the shield (98), the 45 (143), the 90 (233); the boss (463)")


# Rope levels: the hall of the rope levels from 24 on, the heroes under three rooms: L (lower
# left), U (upper left, opening into L) and R (right), each closed by a rope whose inner end
# drops onto the spare anchor by the wall. `order` names the rooms in the order of the drops.
# A level's `hall` moves the middle wall sideways (`mid`: the left rooms grow by it) and the lower
# doorways down (`door` below 0; Block 84 has -0.3), the ropes, anchors and crowds with them.
# `rock` puts a rock in the middle of the lower-left room and its crowd above it: a rope hung
# from corner to corner of that room runs through its middle, and would cut the crowd there off
# for good (the heroes walked at it for ever); the rock refuses such a drop.
def rope_rock(mid=0.0, door=0.0, rock=False):
    """The middle of the lower-left room of a hall, or None without a rock."""
    if not rock:
        return None
    return (round((-1.75 + (-0.45 + mid)) / 2, 3), round((-1.15 + door + 1.0) / 2, 3))


def rope_hall(mid=0.0, door=0.0, rock=False):
    """The crowds' places and the drops (inner end, a point on the way, spare anchor, hint id,
    what) of a hall."""
    low, up = round(-1.15 + door, 3), 1.0
    # A crowd's badge stands to its right: a narrow room keeps the crowd left of its middle.
    left_x = round(max(-1.4, min(-1.1 + mid / 2, mid - 0.3 - 0.71)), 3)
    right_x = round(max(mid + 0.8, min(1.1 + mid / 2, 1.9 - 0.71)), 3)
    crowds = {"L": (left_x, round(0.1 + door / 2, 3)), "U": (left_x, 1.55), "R": (right_x, round(0.9 + door / 2, 3))}
    drops = {"L": ((round(-0.45 + mid, 3), low), (round((-0.45 + mid - 1.75) / 2, 3), round(low - 0.625, 3)),
                   (-1.75, round(low - 1.25, 3)), 104, "the left room's rope"),
             "R": ((round(0.45 + mid, 3), low), (round((0.45 + mid + 1.75) / 2, 3), round(low - 0.625, 3)),
                   (1.75, round(low - 1.25, 3)), 205, "the right room's rope"),
             "U": ((round(-0.45 + mid, 3), up), (round((-0.45 + mid - 1.75) / 2, 3), 0.45), (-1.75, -0.1), 508,
                   "the upper-left room's rope")}
    centre = rope_rock(mid, door, rock)
    if centre:
        crowds["L"] = (left_x, round(centre[1] + 0.65, 3))
    return crowds, drops


ROPE_CROWDS, ROPE_DROPS = rope_hall()


def rope_level(number, comment, heroes, rooms, hall=None):
    crowds, drops = rope_hall(**(hall or {}))
    groups = [group("HeroGroup", "Heroes", (0, -2.9), heroes)]
    for room, (prefab, amount, name) in sorted(rooms.items()):
        groups.append(group(prefab, name, crowds[room], amount))
    wall = lambda name, pos, scale: {"prefab": "prefabs/pieces/Wall", "name": name, "position": list(pos), "scale": list(scale)}
    anchor = lambda name, pos: {"prefab": "prefabs/pieces/Anchor", "name": name, "position": list(pos)}
    rope = lambda name, a, b: {"prefab": "prefabs/pieces/Rope", "name": name,
                               "components": [{"type": "Liner", "nodes": ["/Map/" + a, "/Map/" + b]}]}
    (li, _, ls, _, _), (ri, _, rs, _, _), (ui, _, us, _, _) = drops["L"], drops["R"], drops["U"]
    middle_bottom = li[1] - 0.35
    return {"format": 1, "root": {
        "name": "Level %d" % number, "comment": comment,
        "components": [{"type": "ConnectLevelMap", "isBossLevel": False}],
        "children": [{"name": "Map", "children": [
            {"name": "Dynamic", "children": groups}, {"prefab": "prefabs/pieces/Ground"},
            wall("WallLeft", (-2.2, -0.4), (0.6, 7.2)), wall("WallRight", (2.2, -0.4), (0.6, 7.2)),
            wall("WallTop", (0, 2.9), (5.0, 0.6)), wall("WallBottom", (0, -3.7), (5.0, 0.6)),
            wall("WallMiddle", (round(li[0] + 0.45, 3), round((2.6 + middle_bottom) / 2, 3)), (0.6, round(2.6 - middle_bottom, 3))),
        ] + ([wall("Rock", rope_rock(**hall), (0.5, 0.5))] if hall and hall.get("rock") else []) + [
            anchor("AnchorLeftOuter", (-1.75, li[1])), anchor("AnchorLeftInner", li),
            anchor("AnchorRightInner", ri), anchor("AnchorRightOuter", (1.75, ri[1])),
            anchor("SpareLeft", ls), anchor("SpareRight", rs),
            anchor("AnchorUpOuter", (-1.75, ui[1])), anchor("AnchorUpInner", ui), anchor("SpareUp", us),
            rope("RopeLeft", "AnchorLeftOuter", "AnchorLeftInner"), rope("RopeRight", "AnchorRightInner", "AnchorRightOuter"),
            rope("RopeUp", "AnchorUpOuter", "AnchorUpInner"),
            {"name": "Groups", "components": [{"type": "GroupManager"}]},
            {"name": "Touch", "components": [{"type": "TouchHandler"}]},
            {"name": "Nav", "components": [dict(NAV, obstacleMask=3584)]},
        ]}]}}


def rope_proof(number, note, order, hall=None):
    drops = rope_hall(**(hall or {}))[1]
    lines = ["# Block level %d (ropes): %s" % (number, note),
             "pref-set-int TotalUnlockedLevel_Block %d" % number, "wait 2",
             "call @GameController SetUp %d Block false false" % number, "wait 1"]
    for i, room in enumerate(order):
        start, mid, end, _, what = drops[room]
        if i:
            lines += ["wait 1", "until get @GameController canDrawPin == true 20"]
        lines += ["# %s: its inner end down to its spare anchor" % what, "down %g %g" % start,
                  "move %g %g" % mid, "move %g %g" % end, "wait 0.4", "up %g %g" % end]
    lines += ["until get @GameController isLevelDone == true 20",
              "expect pref-int TotalUnlockedLevel_Block == %d" % (number + 1)]
    return "\n".join(lines) + "\n"


LEVELS[65] = dict(kind="rope", heroes=6,
    comment="captives on the right first: the captives (+8: 14), the lower-left enemies (13: 27), then the upper-left enemies (26); the left room first is 6 against 13",
    rooms={"R": (C, 8, "Captives"), "L": (E, 13, "Enemies"), "U": (E, 26, "UpperEnemies")},
    order=["R", "L", "U"], note="the captives (8), the lower-left enemies (13), then the upper-left enemies (26): 14, 27, 53")

LEVELS[84] = dict(kind="rope", heroes=4,
    comment="the captives below, the guards above: the lower-left captives (+9: 13), the right room (12: 25), and only then the upper-left enemies (20); the upper room straight after the captives is 13 against 20",
    rooms={"L": (C, 9, "Captives"), "R": (E, 12, "Enemies"), "U": (E, 20, "UpperEnemies")},
    order=["L", "R", "U"], note="the captives (9), the right room (12), then the upper-left enemies (20): 13, 25, 45")

# The layouts of the levels above that stand apart from the first of their kind (four_rooms,
# castle_level's home, rope_hall), kept beside the levels so that their numbers and their places
# change apart.
LAYOUTS = {
    48: dict(layout=dict(top=0.9, bottom=-0.8)),
    63: dict(layout=dict(split=0.2, top=0.85)),
    65: dict(hall=dict(mid=0.35)),
    68: dict(layout=dict(top=(0.35, 0.85), bottom=(-1.85, -1.356))),
    72: dict(layout=dict(top=-0.15, bottom=-1.85)),
    82: dict(layout=dict(top=(-0.1, 0.35), bottom=-1.85)),
    84: dict(hall=dict(mid=-0.3, door=-0.3, rock=True)),
    86: dict(layout=dict(split=-0.2, bottom=-1.85)),
    88: dict(home=2),
    89: dict(layout=dict(top=(0.9, 0.35), bottom=(-1.356, -1.85))),
    92: dict(layout=dict(split=-0.2, top=(0.85, 0.35))),
    99: dict(layout=dict(split=0.2, top=(0.35, 0.8))),
}
for _n, _layout in LAYOUTS.items():
    LEVELS[_n].update(_layout)


def main():
    hints = {}
    for n, d in sorted(LEVELS.items()):
        if d["kind"] == "rope":
            write("assets/levels/Block/Level %d.json" % n,
                  rope_level(n, d["comment"], d["heroes"], d["rooms"], d.get("hall")))
            hints[n] = [ROPE_DROPS[r][3] for r in d["order"]]
            with open("assets/proofs/Block/Level %d.txt" % n, "w") as f:
                f.write(rope_proof(n, d["note"], d["order"], d.get("hall")))
            continue
        if d["kind"] == "castle":
            write("assets/levels/Block/Level %d.json" % n,
                  castle_level(n, d["comment"], d["heroes"], d["castles"], d.get("home", 1)))
            places, hints[n] = castle_taps(d["castles"], d["order"], d.get("home", 1))
            with open("assets/proofs/Block/Level %d.txt" % n, "w") as f:
                f.write(castle_proof(n, d["note"], places))
            continue
        if d["kind"] == "route":
            write("assets/levels/Block/Level %d.json" % n,
                  route_level(n, d["comment"], d["platforms"], d["groups"], d["pieces"]))
            taps = d["proof"][1]
            pos = [tuple(p["position"]) for p in d["platforms"]]
            hints[n] = [pos.index(tuple(t)) for t in taps]
        else:
            write("assets/levels/Block/Level %d.json" % n,
                  pin_level(n, d["comment"], d["heroes"], d["rooms"], d.get("layout")))
            taps = [pin_tap(r, d.get("layout")) for r in d["proof"][1]]
        with open("assets/proofs/Block/Level %d.txt" % n, "w") as f:
            f.write(proof_lines(n, d["proof"][0], d["kind"], taps))
    if hints:
        add_hints(hints)


def add_hints(hints):
    """Writes the route levels' records into the hint list, keeping its one-record-a-line shape."""
    path = "assets/data/HintList.json"
    with open(path) as f:
        lines = f.read().rstrip("\n").split("\n")
    first = next(i for i, l in enumerate(lines) if l.strip().startswith('{"level"'))
    records = [l.strip().rstrip(",") for l in lines if l.strip().startswith('{"level"')]
    block, others = {}, []
    for r in records:
        m = re.match(r'^\{"level":(\d+),"steps"', r)
        if m:
            block[int(m.group(1))] = r
        else:
            others.append(r)
    for n, steps in hints.items():
        block[n] = '{"level":%d,"steps":%s}' % (n, json.dumps(steps, separators=(",", ":")))
    body = [block[k] for k in sorted(block)] + others
    with open(path, "w") as f:
        f.write("\n".join(lines[:first] + ["  " + r + ("," if i + 1 < len(body) else "") for i, r in enumerate(body)]
                          + [" ]", "}"]) + "\n")


if __name__ == "__main__":
    main()
