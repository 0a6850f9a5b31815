#!/usr/bin/env python3
"""Writes a route level (a Dungeon level) from a short description: platforms with their links,
crowds on them, and pieces (traps, hazards, levers, teleporters, weapons, portals) beside them.
Used to author the Dungeon levels from 6 on; see docs/level-format.md for the pieces."""
import json


def platform(name, pos, links=(), travel=None, blocked=None):
    comp = {"type": "Platform"}
    if links:
        comp["linkedPlatform"] = ["../" + l for l in links]
        comp["stocks"] = ["Arrow%d" % i for i in range(len(links))]
    if travel is not None:
        comp["travelCount"] = travel
    if blocked:
        comp["isBlocked"] = [l in blocked for l in links]
    node = {"prefab": "prefabs/platforms/Platform", "name": name, "position": list(pos), "components": [comp]}
    if links:
        node["children"] = [{"prefab": "prefabs/platforms/Arrow", "name": "Arrow%d" % i} for i in range(len(links))]
    return node


def group(prefab, name, pos, amount, extra=None):
    comp = {"type": "CharacterGroup", "amount": amount}
    comp.update(extra or {})
    return {"prefab": "prefabs/groups/" + prefab, "name": name, "position": list(pos), "components": [comp]}


def piece(prefab, name, pos, comp=None, children=None):
    node = {"prefab": "prefabs/hazards/" + prefab, "name": name, "position": list(pos)}
    if comp:
        node["components"] = [comp]
    if children:
        node["children"] = children
    return node


# The field under a level in each ground theme (fill, edge), by theme index; index 2 is read as 0.
GROUND_COLORS = {0: ("#8BCB5A", "#6FA845"), 1: ("#E9C46A", "#D4A24C"), 3: ("#DDEBF5", "#B8D0E0"),
                 4: ("#5A4A5E", "#3E3342")}


def theme(number):
    """The ground theme index of level `number`, as the game reads it (GroundManager::IndexOf)."""
    q = ((number - 1) // 5) % 5
    return 0 if q == 2 else q


def ground(number):
    fill, edge = GROUND_COLORS[theme(number)]
    return {"prefab": "prefabs/pieces/Ground",
            "components": [{"type": "ShapeRenderer", "fillColor": fill, "edgeColor": edge}]}


def themed_end(number, node):
    """A platform without links keeps its authored back piece (the game themes only platforms
    with links): an end of the route is authored with the back piece of its level's theme."""
    if node["components"][0].get("linkedPlatform"):
        return node
    node = dict(node)
    node["overrides"] = {"Back": {"components": [
        {"type": "SpriteRenderer", "sprite": "art/platforms/back%d.svg" % theme(number)}]}}
    return node


def level(number, comment, platforms, groups, pieces):
    platforms = [themed_end(number, p) for p in platforms]
    return {"format": 1, "root": {
        "name": "Level %d" % number, "comment": comment,
        "components": [{"type": "TapLevelMap"}],
        "children": [{"name": "Map", "children": [
            {"name": "Dynamic", "children": groups},
            ground(number),
            {"name": "Pieces", "children": pieces},
            {"name": "Groups", "components": [{"type": "GroupManager"}]},
            {"name": "Platforms", "components": [{"type": "PlatformManager"}],
             "children": platforms + [{"prefab": "prefabs/platforms/Road", "name": "Road"}]},
        ]}]}}


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
