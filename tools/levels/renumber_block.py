#!/usr/bin/env python3
"""Moves Block levels to their places in the main mode's ramp (docs/levels.md).

Each row of TABLE moves one level: its file (assets/levels/Block), its proof (assets/proofs/Block)
and its hint record (assets/data/HintList.json); a merge level, which has no file, moves its
record in assets/data/MergeLevelData.json. A level is recognised by its content, not its number
(a level file by the start of its comment, a merge record by its board), so running the script
again, or over a tree where some levels already moved, moves only what is not in place yet.
Run it from the repository root:  python3 tools/levels/renumber_block.py [--check]
(--check moves nothing and exits 1 when anything would move)."""
import json
import os
import re
import sys

LEVELS = "assets/levels/Block"
PROOFS = "assets/proofs/Block"
HINTS = "assets/data/HintList.json"
MERGE = "assets/data/MergeLevelData.json"

# old number -> (new number, the start of the level file's comment); None: a merge record.
TABLE = [
    (19, 21, "three castles in a row"),
    (20, 22, "captives on a floor"),
    (21, 26, "a shield on a floor"),
    (22, 27, "a boss on the top floor"),
    (23, 32, "a floor not to take first"),
    (24, 33, "three castles with captives"),
    (25, 37, "grow, then double, then the boss"),
    (26, 42, "four castles"),
    (27, 49, "the finale"),
    (28, 24, "one rope a door"),
    (29, 25, "rocks in the hall"),
    (30, 29, "captives first"),
    (31, 30, "a chest: open the room of the chest"),
    (32, 35, "a room over a room"),
    (33, 36, "two rooms on the left"),
    (34, 40, "grow twice"),
    (35, 41, "archers and rocks"),
    (36, 45, "a chest behind its guards"),
    (37, 46, "the princess upstairs"),
    (53, 55, None),
    (54, 56, None),
    (55, 59, None),
    (56, 64, None),
    (57, 70, None),
    (58, 77, None),
    (59, 85, None),
    (60, 94, None),
]

# The boards of the merge records as they were authored (width, height, data): their identity.
MERGE_BOARDS = {
    53: (5, 4, [1, 1, 1, 1, 1, 0, 2, 1, 1, 1, 3, 1, 0, 1, 0, 1, 1, 1, 1, 1]),
    54: (5, 5, [1, 1, 1, 0, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 0, 0, 2, 1, 0, 1, 1, 1, 1, 4]),
    55: (6, 5, [0, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 2, 0, 1, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 3, 1]),
    56: (6, 5, [1, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1, 0, 4, 1, 0, 1, 1, 0, 1, 2, 0, 1, 0, 1, 1, 1, 1, 1, 1, 0]),
    57: (6, 5, [1, 1, 1, 0, 1, 1, 2, 1, 1, 1, 1, 3, 0, 1, 0, 1, 0, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1]),
    58: (6, 5, [1, 1, 1, 4, 1, 1, 0, 1, 0, 1, 1, 1, 2, 1, 1, 0, 1, 0, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 4]),
    59: (6, 5, [1, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1, 0, 2, 0, 1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 2, 0, 1, 1, 1, 1]),
    60: (6, 5, [1, 1, 1, 2, 1, 1, 0, 1, 0, 1, 1, 3, 1, 0, 1, 1, 0, 1, 1, 1, 1, 0, 0, 1, 0, 1, 1, 1, 1, 1]),
}


def level_path(n):
    return os.path.join(LEVELS, "Level %d.json" % n)


def proof_path(n):
    return os.path.join(PROOFS, "Level %d.txt" % n)


def comment_of(n):
    path = level_path(n)
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return json.load(f)["root"].get("comment", "")


def fail(message):
    sys.exit("renumber_block: " + message)


def merge_records():
    with open(MERGE) as f:
        return json.load(f)


def board_of(record):
    return (record["width"], record["height"], record["data"])


def plan():
    """The moves still to make: a list of (from, to) pairs."""
    moves = []
    records = {r["level"]: r for r in merge_records()["datas"]}
    for old, new, key in TABLE:
        if key is None:
            wanted = MERGE_BOARDS[old]
            where = [n for n, r in records.items() if board_of(r) == (wanted[0], wanted[1], wanted[2])]
            if not where:
                fail("%s: no record with the board of merge level %d" % (MERGE, old))
            if where[0] != new:
                moves.append((where[0], new))
            continue
        if (comment_of(new) or "").startswith(key):
            continue
        if (comment_of(old) or "").startswith(key):
            moves.append((old, new))
            continue
        fail("%s: no level file whose comment starts with \"%s\" (at %d or %d)" % (LEVELS, key, old, new))
    return moves


def renumber_proof(text, old, new):
    # Only the places that name the level: its comment, the unlock before and after, the start
    # calls, its stats and the paths of its live copy.
    text = re.sub(r"(Block level )%d\b" % old, r"\g<1>%d" % new, text)
    text = re.sub(r"(TotalUnlockedLevel_Block )%d\b" % old, r"\g<1>%d" % new, text)
    text = re.sub(r"(TotalUnlockedLevel_Block == )%d\b" % (old + 1), r"\g<1>%d" % (new + 1), text)
    text = re.sub(r"((?:PlayChallenge|SetUp|GetLevelStats|ShowHint|RegisterNewHint) )%d( |\b)" % old,
                  r"\g<1>%d\g<2>" % new, text)
    text = re.sub(r"(/Level )%d/" % old, r"\g<1>%d/" % new, text)
    return text


def apply(moves):
    mapping = dict(moves)
    # Two steps through temporary names, so that a level may move onto a number another leaves.
    staged = []
    for old, new in moves:
        for path_of, suffix in ((level_path, ".json"), (proof_path, ".txt")):
            src = path_of(old)
            if os.path.exists(src):
                tmp = src + ".moving"
                os.rename(src, tmp)
                staged.append((tmp, path_of(new), old, new, suffix))
    for tmp, dst, old, new, suffix in staged:
        if os.path.exists(dst):
            fail("%s: would overwrite a level that is not moving" % dst)
        with open(tmp) as f:
            text = f.read()
        if suffix == ".json":
            data = json.loads(text)
            data["root"]["name"] = "Level %d" % new
            text = json.dumps(data, indent=1, ensure_ascii=False) + "\n"
        else:
            text = renumber_proof(text, old, new)
        with open(dst, "w") as f:
            f.write(text)
        os.remove(tmp)

    # Hint records, one a line: the main mode's (no "mode") first in level order, then the rest.
    with open(HINTS) as f:
        lines = f.read().rstrip("\n").split("\n")
    records = [l.strip().rstrip(",") for l in lines if l.strip().startswith("{\"level\"")]
    head = lines[:next(i for i, l in enumerate(lines) if l.strip().startswith("{\"level\""))]
    block, others = [], []
    for r in records:
        m = re.match(r'^\{"level":(\d+),"steps"(.*)$', r)
        if m:
            n = mapping.get(int(m.group(1)), int(m.group(1)))
            block.append((n, '{"level":%d,"steps"%s' % (n, m.group(2))))
        else:
            others.append(r)
    body = [r for _, r in sorted(block)] + others
    with open(HINTS, "w") as f:
        f.write("\n".join(head + ["  " + r + ("," if i + 1 < len(body) else "") for i, r in enumerate(body)]
                          + [" ]", "}"]) + "\n")

    # Merge records: their level numbers, then the records in order, one a line.
    data = merge_records()
    for r in data["datas"]:
        if r["level"] in mapping:
            r["level"] = mapping[r["level"]]
    data["datas"].sort(key=lambda r: r["level"])
    records = ",\n".join("  " + json.dumps(r) for r in data["datas"])
    with open(MERGE, "w") as f:
        f.write("{\n \"comment\": %s,\n \"datas\": [\n%s\n ]\n}\n" % (json.dumps(data["comment"]), records))


def main():
    moves = plan()
    for old, new in moves:
        print("Block level %d -> %d" % (old, new))
    if "--check" in sys.argv[1:]:
        sys.exit(1 if moves else 0)
    if moves:
        apply(moves)
    else:
        print("every level is in place")


if __name__ == "__main__":
    main()
