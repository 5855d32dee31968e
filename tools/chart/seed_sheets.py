#!/usr/bin/env python3
"""Writes the voting sheets of every issue (content/world/sheets/NN.txt) from the data set.

The sheets stand in for the readers' post: each voter names, per category, up to five
entries drawn by how strongly the scene felt about them that month (fame, hype, how
recent a release or a party is). A fixed seed keeps every run identical.

usage: seed_sheets.py WORLD_DIR OUT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import world as w  # noqa: E402

SEED = 0x5EED_2326

# How often a sheet fills a category at all.
FILL = {"group": 0.93, "demo": 0.90, "intro": 0.82, "musician": 0.78, "graphician": 0.74,
        "coder": 0.70, "cracking": 0.56, "magazine": 0.66, "party": 0.52}
# How many names a filled category holds: 5, 4, 3, 2, 1.
LENGTHS = ((5, 0.62), (4, 0.14), (3, 0.11), (2, 0.08), (1, 0.05))
DECAY = (0.0, 1.0, 0.62, 0.36, 0.2, 0.11, 0.06, 0.035, 0.02)
PARTY_DECAY = (0.0, 1.0, 0.3, 0.1, 0.04, 0.02, 0.01)
MEMBER_VOTER = 0.55     # share of sheets sent by a member of a group
STRUCK = 0.06           # chance a member names his own group anyway and is struck out


class Rng:
    """xorshift64*: small, fixed, and the same on every Python."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= x >> 12
        x ^= (x << 25) & 0xFFFFFFFFFFFFFFFF
        x ^= x >> 27
        self.state = x
        return ((x * 0x2545F4914F6CDD1D) & 0xFFFFFFFFFFFFFFFF) >> 11

    def uniform(self):
        return self.next() / float(1 << 53)

    def pick(self, weighted):
        total = sum(v for _, v in weighted)
        r = self.uniform() * total
        for item, v in weighted:
            r -= v
            if r < 0:
                return item
        return weighted[-1][0]


def release_heat(rel, month):
    age = month - rel["month"]
    if age < 1 or age >= len(DECAY):
        return 0.0
    bonus = {1: 1.25, 2: 1.1, 3: 1.0}.get(rel["place"], 0.9 if rel["party"] else 0.8)
    return rel["hype"] ** 3 * DECAY[age] * bonus


def group_activity(world, key, month):
    heat = sum(release_heat(world.releases[t], month) for t in world.groups[key]["releases"]
               if world.releases[t]["hype"])
    for t in world.groups[key]["releases"]:
        rel = world.releases[t]
        if rel["hype"] is None and 1 <= month - rel["month"] <= 3:
            heat += 60.0
    return heat


def weights(world, month):
    """{category: [(name, weight)]} for the sheets of the chart named after month."""
    out = {c: [] for c in w.CATEGORY_KEYS}
    activity = {k: group_activity(world, k, month) for k in world.group_order}
    for key in world.group_order:
        g = world.groups[key]
        out["group"].append((g["name"], g["fame"] ** 3 * 1.2 + activity[key] * 1.6))
    for title in world.release_order:
        rel = world.releases[title]
        heat = release_heat(rel, month) if rel["hype"] else 0.0
        if heat > 0:
            out[rel["type"]].append((title, heat))
    for handle, p in world.people.items():
        if not world.active(handle, month):
            continue
        fame = world.groups[p["group"]]["fame"]
        for role, cat in w.ROLE_CATEGORY.items():
            if role in p["skills"]:
                s = p["skills"][role]
                out[cat].append((handle, s ** 3 * (1.0 + fame / 10.0)
                                 + s ** 2 * activity[p["group"]] * 0.08))
    for key, counts in sorted(world.cracks.items()):
        recent = counts.get(month - 1, 0) * 2 + counts.get(month - 2, 0)
        skill = max(world.people[h]["skills"].get("x", 0) for h in world.members_at(key, month))
        out["cracking"].append((world.groups[key]["name"], skill ** 2 * (1.0 + recent / 3.0)))
    for key in sorted(world.magazines):
        mag = world.magazines[key]
        if mag["first"] < month:
            fresh = 1.6 if month - mag["first"] <= 4 else 1.0
            out["magazine"].append((mag["title"], mag["quality"] ** 4 * fresh))
    for key in sorted(world.parties):
        party = world.parties[key]
        age = month - party["month"]
        if 1 <= age < len(PARTY_DECAY):
            out["party"].append((party["name"], party["visitors"] ** 2 * PARTY_DECAY[age]))
    return out


def fill_sheet(world, rng, pools, voter):
    cells = []
    for cat in w.CATEGORY_KEYS:
        pool = list(pools[cat])
        if not pool or rng.uniform() >= FILL[cat]:
            cells.append("")
            continue
        length = rng.pick(list(LENGTHS))
        names = []
        while pool and len(names) < length:
            name = rng.pick(pool)
            pool = [(n, v) for n, v in pool if n != name]
            if voter is not None and world.entry_owner(cat, name) == voter:
                if rng.uniform() < STRUCK:
                    names.append("!" + name)
                continue
            names.append(name)
        cells.append(", ".join(names))
    return cells


def kept_comments(world, number):
    """The voters' comments, typed in by hand from the sheets already written: the seeder
    draws the names, never the words, so it carries the comments over."""
    if not os.path.exists(w.sheets_path(world, number)):
        return {}
    return {row["sheet"]: row["comment"] for row in w.read_sheet_rows(world, number)
            if row["comment"]}


def write_issue(world, rng, number, month, count, out_dir):
    pools = weights(world, month)
    comments = kept_comments(world, number)
    groups = [(k, float(len(world.members_at(k, month)))) for k in world.group_order]
    lines = [
        "# VELDRANE issue %d, %s: %d voting sheets, typed in by Quillfire." % (number, w.month_name(month), count),
        "# sheet | voter's group | " + " | ".join(n for _, n in w.CATEGORIES),
        "# Up to five names per category, 1st (5 points) to 5th (1 point). A name marked \"!\"",
        "# is a struck line, a vote for the voter's own group: no points, and the names",
        "# below it keep their places. A last field, where there is one, is the voter's",
        "# own comment, copied from the sheet.",
    ]
    for k in range(1, count + 1):
        voter = rng.pick(groups) if rng.uniform() < MEMBER_VOTER else None
        cells = fill_sheet(world, rng, pools, voter)
        comment = [comments[k]] if k in comments else []
        lines.append(" | ".join(["%03d" % k, voter or "-"] + cells + comment).rstrip())
    path = os.path.join(out_dir, "%02d.txt" % number)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    world = w.World(argv[1])
    os.makedirs(argv[2], exist_ok=True)
    rng = Rng(SEED)
    for number, month, count in world.issues:
        write_issue(world, rng, number, month, count, argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
