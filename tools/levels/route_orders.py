#!/usr/bin/env python3
"""Every order of taps of a route level, played on paper: a small model of the route rules (the
fights, the pieces, the stays of the platforms) that lists which orders win, which lose and which
strand the heroes with nowhere to go. It reads the same description the level writer turns into a
file (route_level.py), so a level is checked before it is written. The model is a designer's aid:
the proofs and the losing orders the tests replay are what hold the game to it."""
import math

TOWER_REACH = 1.15   # the tower's trigger circle (1.0) plus the leader's (0.15)
TOWER_DOUBT = 0.2    # a road this much either side of the reach is too close to call
TELEPORT_REACH = 0.4


def _name(ref):
    return ref.split("/")[-1]


def _comp(node):
    comps = node.get("components") or [{}]
    return comps[0]


def _dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def _seg_dist(p, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / (dx * dx + dy * dy)))
    return _dist(p, (ax + t * dx, ay + t * dy))


class Model:
    """The level as the model sees it: platforms by name, the crowd and the pieces on each."""

    def __init__(self, d):
        self.pos, self.links, self.blocked, self.stays = {}, {}, {}, {}
        for p in d["platforms"]:
            c = _comp(p)
            n = p["name"]
            self.pos[n] = tuple(p["position"])
            self.links[n] = [_name(l) for l in c.get("linkedPlatform", [])]
            self.blocked[n] = list(c.get("isBlocked", [False] * len(self.links[n])))
            self.stays[n] = c.get("travelCount", 1)
        self.order = [p["name"] for p in d["platforms"]]
        self.crowds = {}  # platform -> [kind, amount]
        self.hero = None
        for g in d["groups"]:
            kind = g["prefab"].split("/")[-1].replace("Group", "")
            at = self.nearest(g["position"])
            if kind == "Hero":
                self.hero = (at, _comp(g)["amount"])
            else:
                self.crowds[at] = [kind, _comp(g).get("amount", 0)]
        self.pieces = {}  # platform -> list of pieces; towers and portals apart
        self.towers, self.portal, self.metal = [], None, {}
        for pc in d["pieces"]:
            kind = pc["prefab"].split("/")[-1]
            c = _comp(pc)
            if kind == "EnemyCastle":
                self.towers.append((tuple(pc["position"]), c.get("damage", 20)))
            elif kind == "Portal":
                self.portal = self.nearest_crowd(pc["position"])
            elif kind == "Bridge":
                pass
            elif kind == "SpikeTrapMetal":
                self.metal[pc["name"]] = (self.nearest(pc["position"]), c.get("damage", 30), c.get("isActivated", True))
            else:
                self.pieces.setdefault(self.nearest(pc["position"]), []).append((kind, pc["name"], c))

    def nearest(self, pos):
        return min(self.pos, key=lambda n: _dist(self.pos[n], pos))

    def nearest_crowd(self, pos):
        return min(self.crowds, key=lambda n: _dist(self.pos[n], pos))

    def check_layout(self):
        """Roads that pass too close to a tower's reach to say whether it shoots."""
        problems = []
        for a, ls in self.links.items():
            for b in ls:
                for t, _ in self.towers:
                    d = _seg_dist(t, self.pos[a], self.pos[b])
                    if abs(d - TOWER_REACH) < TOWER_DOUBT:
                        problems.append("road %s-%s passes %.2f from a tower" % (a, b, d))
                # Followers spread about the leader: a road keeps clear of another platform's piece.
                for p in list(self.pieces) + [v[0] for v in self.metal.values()]:
                    if p not in (a, b) and _seg_dist(self.pos[p], self.pos[a], self.pos[b]) < 0.9:
                        problems.append("road %s-%s passes the piece on %s" % (a, b, p))
        # A trap raised by a lever strikes whoever stands on it, captives too.
        for name, (p, _, _) in self.metal.items():
            if p in self.crowds:
                problems.append("metal spikes %s under the crowd on %s" % (name, p))
        return problems


class State:
    def __init__(self, m):
        self.at, self.h = m.hero
        self.poison = 0
        self.stays = dict(m.stays)
        self.stays[self.at] -= 1
        self.crowds = {k: list(v) for k, v in m.crowds.items()}
        self.used = set()  # pieces used up, by name
        self.blocked = {k: list(v) for k, v in m.blocked.items()}
        self.metal = {k: v[2] for k, v in m.metal.items()}
        self.portal = m.portal
        self.won = False

    def copy(self):
        s = State.__new__(State)
        s.at, s.h, s.poison, s.portal, s.won = self.at, self.h, self.poison, self.portal, self.won
        s.stays = dict(self.stays)
        s.crowds = {k: list(v) for k, v in self.crowds.items()}
        s.used = set(self.used)
        s.blocked = {k: list(v) for k, v in self.blocked.items()}
        s.metal = dict(self.metal)
        return s


ENEMIES = ("Enemy", "Archer", "Boss", "Dragon")


def offered(m, s):
    out = []
    for i, to in enumerate(m.links[s.at]):
        if s.blocked[s.at][i]:
            continue
        occupant = any(p[1] not in s.used for p in m.pieces.get(to, []))
        if s.stays[to] > 0 or to in s.crowds or occupant:
            out.append(to)
    return out


def _outcome(m, s):
    if s.h <= 0:
        return "lose"
    kinds = [c[0] for c in m.crowds.values()]
    if s.won:
        return "win"
    if "Dragon" in kinds:
        return "win" if not any(c[0] == "Dragon" for c in s.crowds.values()) else None
    if "Princess" in kinds:
        return None
    if not any(c[0] in ENEMIES for c in s.crowds.values()):
        return "win"
    return None


def move(m, s, to):
    """Plays one tap; returns the new state and a note of what happened."""
    s = s.copy()
    frm = s.at
    notes = []
    if s.poison:
        s.h -= s.poison // 2
        notes.append("poison -%d" % (s.poison // 2))
    for t, dmg in m.towers:
        inside = _dist(t, m.pos[frm]) <= TOWER_REACH
        if not inside and _seg_dist(t, m.pos[frm], m.pos[to]) <= TOWER_REACH:
            s.h -= dmg
            notes.append("tower -%d" % dmg)
    s.at = to
    crowd = s.crowds.get(to)
    if crowd and crowd[0] == "Archer":
        s.h -= 10
        notes.append("arrows -10")
    if s.h <= 0:
        return s, notes
    for kind, name, c in m.pieces.get(to, []):
        if name in s.used:
            continue
        if kind == "SpikeTrap":
            s.h -= c.get("damage", 10)
        elif kind == "TrapBomb":
            s.h -= c.get("damage", 10)
        elif kind == "PoisonGas":
            s.h -= c.get("damage", 10)
            s.poison = c.get("damage", 10)
        elif kind == "Waterfall":
            s.poison = 0
        elif kind == "Lever":
            for o in c.get("objs", []):
                if _name(o) in s.metal:
                    s.metal[_name(o)] = not s.metal[_name(o)]
            for cb in c.get("callback", []):
                if cb.get("op") == "SetUnBlock":
                    s.blocked[_name(cb["target"])][cb["args"][0]] = False
        elif kind == "BigSword":
            for k, cr in list(s.crowds.items()):
                if cr[0] == "Boss":
                    cr[1] -= 100
                    if cr[1] <= 0:
                        del s.crowds[k]
        elif kind == "Hammer":
            for k, cr in list(s.crowds.items()):
                if cr[0] in ENEMIES:
                    cr[1] -= 10
                    if cr[1] <= 0:
                        del s.crowds[k]
        elif kind == "TeleportPlatform":
            pass
        s.used.add(name)
        notes.append(kind)
    for name, (p, dmg, _) in m.metal.items():
        if p == to and s.metal[name]:
            s.h -= dmg
            notes.append("metal -%d" % dmg)
    if s.h <= 0:
        return s, notes
    if crowd:
        kind, n = crowd
        if kind in ("Captive",):
            s.h += n
        elif kind in ("Princess", "Chest"):
            s.won = True
        elif s.h > n:
            s.h = s.h - n if kind == "Dragon" else s.h + n
        else:
            s.h = 0
            notes.append("beaten by %d" % n)
            return s, notes
        del s.crowds[to]
        if s.portal == to:
            s.portal = None
    s.stays[to] -= 1
    # A teleporter here carries the heroes to its partner at the end of the move.
    for kind, name, c in m.pieces.get(to, []):
        if kind == "TeleportPlatform" and name in s.used:
            partner = _name(c["other"])
            dest = next(p for p, ps in m.pieces.items() for k, nm, _ in ps if nm == partner)
            if _dist(m.pos[to], m.pos[dest]) > TELEPORT_REACH and partner not in s.used:
                s.used.add(partner)
                s.stays[to] = 0
                s.at = dest
                s.stays[dest] -= 1
                notes.append("carried to %s" % dest)
    if s.portal and s.portal in s.crowds:
        s.crowds[s.portal][1] += 10
    return s, notes


def orders(d):
    """Every order of taps: a list of (taps, outcome, hero number at the end)."""
    m = Model(d)
    out = []

    def walk(s, taps):
        o = _outcome(m, s)
        if o:
            out.append((taps, o, s.h))
            return
        nxt = offered(m, s)
        if not nxt:
            out.append((taps, "stranded", s.h))
            return
        for to in nxt:
            s2, _ = move(m, s, to)
            walk(s2, taps + [to])

    walk(State(m), [])
    return m, out


def report(number, d):
    """Problems with the level: strands, no losing order, no win, a proof that the model does not
    win, a road too close to a tower to tell."""
    m, out = orders(d)
    problems = list(m.check_layout())
    proof = [m.nearest(t) for t in d["proof"][1]]
    wins = [o for o in out if o[1] == "win"]
    for taps, o, h in out:
        if o == "stranded":
            problems.append("stranded after %s (%d)" % (taps, h))
    if not wins:
        problems.append("no winning order")
    if not any(o[1] == "lose" for o in out):
        problems.append("no losing order")
    if proof not in [w[0] for w in wins]:
        problems.append("the proof %s does not win" % proof)
    return problems, out


if __name__ == "__main__":
    import sys
    import dungeon_levels
    for n in sorted(dungeon_levels.LEVELS):
        if len(sys.argv) > 1 and str(n) not in sys.argv[1:]:
            continue
        problems, out = report(n, dungeon_levels.LEVELS[n])
        print("level %d: %d orders, %d wins, %d losses%s" % (
            n, len(out), sum(o[1] == "win" for o in out), sum(o[1] == "lose" for o in out),
            "" if not problems else "\n  " + "\n  ".join(problems)))
        if len(sys.argv) > 1:
            for taps, o, h in out:
                print("   ", o, h, " > ".join(taps))
