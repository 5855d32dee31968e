"""The chart data set in content/world/: loading it and counting the charts.

Every table in the chart chapters is computed here from the voting sheets, so that
monthly, yearly and all-time figures always agree with one another and with the rules.
"""
import os

CATEGORIES = [
    # key, name on the sheet and in the tables
    ("group", "Group"),
    ("demo", "Demo"),
    ("intro", "Intro"),
    ("musician", "Musician"),
    ("graphician", "Graphician"),
    ("coder", "Coder"),
    ("cracking", "Cracking group"),
    ("magazine", "Magazine"),
    ("party", "Party"),
]
CATEGORY_KEYS = [c for c, _ in CATEGORIES]
CATEGORY_NAME = dict(CATEGORIES)
POINTS = (5, 4, 3, 2, 1)
ROLE_CATEGORY = {"m": "musician", "g": "graphician", "c": "coder"}
RELEASE_TYPES = ("demo", "intro", "musicdisk", "gfx", "tool")
MONTH_NAMES = ("January", "February", "March", "April", "May", "June", "July",
               "August", "September", "October", "November", "December")


class DataError(Exception):
    pass


def month_index(text):
    year, month = text.split("-")
    return int(year) * 12 + int(month) - 1


def month_text(index):
    return "%04d-%02d" % (index // 12, index % 12 + 1)


def month_name(index):
    return "%s %d" % (MONTH_NAMES[index % 12], index // 12)


def month_short(index):
    return "%s %d" % (MONTH_NAMES[index % 12][:3], index // 12)


def read_table(path, columns):
    """Rows of a '|'-separated file, comments and blank lines skipped."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            cells = [c.strip() for c in line.split("|")]
            if len(cells) not in columns:
                raise DataError("%s:%d: expected %s fields, found %d"
                                % (path, n, " or ".join(map(str, columns)), len(cells)))
            rows.append((n, cells))
    return rows


class World:
    def __init__(self, root):
        self.root = root
        self.groups = {}       # key -> dict
        self.group_order = []
        self.people = {}       # handle -> dict
        self.releases = {}     # title -> dict
        self.release_order = []
        self.parties = {}      # key -> dict
        self.magazines = {}    # key -> dict
        self.issues = []       # list of (number, month index, sheets)
        self.cracks = {}       # group key -> {month index: count}
        self.compos = []       # compo results the release list does not hold
        self._load()

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def _load(self):
        for _, (key, name, country, founded, fame, what) in read_table(self.path("groups.txt"), (6,)):
            self.groups[key] = dict(key=key, name=name, country=country, founded=int(founded),
                                    fame=int(fame), what=what, members=[], releases=[])
            self.group_order.append(key)
        for n, cells in read_table(self.path("people.txt"), (3, 4, 5)):
            handle, group, roles = cells[:3]
            if group not in self.groups:
                raise DataError("people.txt:%d: unknown group %s" % (n, group))
            if handle in self.people:
                raise DataError("people.txt:%d: handle %s twice" % (n, handle))
            skills = {r[0]: int(r[1:]) for r in roles.split()}
            real = cells[3] if len(cells) >= 4 and cells[3] != "-" else ""
            # A newcomer joins in a month; no chart named before it can have them.
            joined = month_index(cells[4]) if len(cells) == 5 else None
            self.people[handle] = dict(handle=handle, group=group, skills=skills, real=real,
                                       joined=joined)
            self.groups[group]["members"].append(handle)
        for n, (key, name, country, month, organiser, visitors) in read_table(
                self.path("parties.txt"), (6,)):
            self.parties[key] = dict(key=key, name=name, country=country, month=month_index(month),
                                     organiser=organiser, visitors=int(visitors))
        for n, (title, group, kind, month, party, place, hype) in read_table(
                self.path("releases.txt"), (7,)):
            if group not in self.groups or kind not in RELEASE_TYPES:
                raise DataError("releases.txt:%d: unknown group or type" % n)
            if title in self.releases:
                raise DataError("releases.txt:%d: title %s twice" % (n, title))
            month = month_index(month)
            if party != "-" and self.parties[party]["month"] != month:
                raise DataError("releases.txt:%d: %s was not held in that month" % (n, party))
            charted = kind in ("demo", "intro")
            if charted == (hype == "-"):
                raise DataError("releases.txt:%d: demos and intros have a hype, others none" % n)
            rel = dict(title=title, group=group, type=kind, month=month,
                       party=None if party == "-" else party,
                       place=None if place == "-" else int(place),
                       hype=None if hype == "-" else int(hype))
            self.releases[title] = rel
            self.release_order.append(title)
            self.groups[group]["releases"].append(title)
        for _, (key, title, group, first, quality) in read_table(self.path("magazines.txt"), (5,)):
            self.magazines[key] = dict(key=key, title=title, group=group,
                                       first=month_index(first), quality=int(quality))
        for _, (number, month, sheets) in read_table(self.path("issues.txt"), (3,)):
            self.issues.append((int(number), month_index(month), int(sheets)))
        for n, (group, first, second) in read_table(self.path("cracks.txt"), (3,)):
            counts = [int(v) for v in (first + " " + second).split()]
            start = month_index("2025-01")
            self.cracks[group] = {start + k: v for k, v in enumerate(counts)}
        if os.path.exists(self.path("compos.txt")):
            self._load_compos()
        for k, (number, _, _) in enumerate(self.issues):
            if number != k + 1:
                raise DataError("issues.txt: issues must run 1, 2, 3, ...")

    def _load_compos(self):
        for n, (party, compo, place, entry, group, makers) in read_table(
                self.path("compos.txt"), (6,)):
            handles = [h.strip() for h in makers.split(",")]
            if party not in self.parties or group not in self.groups:
                raise DataError("compos.txt:%d: unknown party or group" % n)
            for h in handles:
                if h not in self.people or self.people[h]["group"] != group:
                    raise DataError("compos.txt:%d: %s is no member of %s" % (n, h, group))
            self.compos.append(dict(party=party, compo=compo, place=int(place), entry=entry,
                                    group=group, makers=handles))

    def knows(self, category, name):
        """Whether a name is an entry the category could hold at all: a group, a release of
        the category's type, a person with the category's role, a magazine, a party."""
        if category in ("group", "cracking"):
            return any(g["name"] == name for g in self.groups.values())
        if category in ("demo", "intro"):
            return name in self.releases and self.releases[name]["type"] == category
        if category in ("musician", "graphician", "coder"):
            role = {v: k for k, v in ROLE_CATEGORY.items()}[category]
            return name in self.people and role in self.people[name]["skills"]
        if category == "magazine":
            return any(m["title"] == name for m in self.magazines.values())
        if category == "party":
            return any(p["name"] == name for p in self.parties.values())
        raise KeyError(category)

    # Names as they stand on a sheet, per category.
    def entry_owner(self, category, name):
        """The group an entry belongs to (for the own-group rule), or None."""
        if category in ("group", "cracking"):
            return self.group_key_of_name(name)
        if category in ("demo", "intro"):
            return self.releases[name]["group"]
        if category in ("musician", "graphician", "coder"):
            return self.people[name]["group"]
        if category == "magazine":
            return self.magazine_by_title(name)["group"]
        if category == "party":
            return self.party_by_name(name)["organiser"]
        raise KeyError(category)

    def group_key_of_name(self, name):
        for key in self.group_order:
            if self.groups[key]["name"] == name:
                return key
        raise DataError("no group named %r" % name)

    def magazine_by_title(self, title):
        for mag in self.magazines.values():
            if mag["title"] == title:
                return mag
        raise DataError("no magazine named %r" % title)

    def party_by_name(self, name):
        for party in self.parties.values():
            if party["name"] == name:
                return party
        raise DataError("no party named %r" % name)

    def entry_label(self, category, name):
        """How an entry is printed in a table: productions and people with their group."""
        if category in ("demo", "intro"):
            return "%s / %s" % (name, self.groups[self.releases[name]["group"]]["name"])
        if category in ("musician", "graphician", "coder"):
            return "%s / %s" % (name, self.groups[self.people[name]["group"]]["name"])
        if category == "magazine":
            return "%s / %s" % (name, self.groups[self.magazine_by_title(name)["group"]]["name"])
        return name

    def active(self, handle, month):
        """Whether a person was on the scene for the chart named after month."""
        joined = self.people[handle]["joined"]
        return joined is None or joined < month

    def members_at(self, key, month):
        return [h for h in self.groups[key]["members"] if self.active(h, month)]

    def issue_of_month(self, month):
        for number, m, sheets in self.issues:
            if m == month:
                return number
        return None


def sheets_path(world, number):
    return world.path("sheets", "%02d.txt" % number)


def read_sheet_rows(world, number):
    """The sheets of one issue as records: number, voter group or None, {category: [name or
    '!name']} and the voter's comment ("" for none), the comment being a last, optional field."""
    path = sheets_path(world, number)
    rows = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            cells = [c.strip() for c in line.split("|")]
            if len(cells) not in (2 + len(CATEGORIES), 3 + len(CATEGORIES)):
                raise DataError("%s:%d: a sheet has %d fields and a comment"
                                % (path, n, 2 + len(CATEGORIES)))
            voter = None if cells[1] == "-" else cells[1]
            votes = {cat: sheet_names(world, path, n, voter, cat, cell)
                     for cat, cell in zip(CATEGORY_KEYS, cells[2:2 + len(CATEGORIES)])}
            comment = cells[2 + len(CATEGORIES)] if len(cells) > 2 + len(CATEGORIES) else ""
            rows.append(dict(sheet=int(cells[0]), voter=voter, votes=votes, comment=comment))
    return rows


def sheet_names(world, path, n, voter, cat, cell):
    names = [v.strip() for v in cell.split(",")] if cell else []
    if len(names) > 5:
        raise DataError("%s:%d: more than five names in %s" % (path, n, cat))
    plain = [v.lstrip("!") for v in names]
    if len(set(plain)) != len(plain):
        raise DataError("%s:%d: a name twice in %s" % (path, n, cat))
    for v in names:
        owner = world.entry_owner(cat, v.lstrip("!"))
        if voter is not None and owner == voter and not v.startswith("!"):
            raise DataError("%s:%d: a vote for the voter's own group must be struck"
                            % (path, n))
    return names


def read_sheets(world, number):
    """The sheets of one issue: list of (voter group or None, {category: [name or '!name']})."""
    return [(row["voter"], row["votes"]) for row in read_sheet_rows(world, number)]


class Chart:
    """One category of one month (or a sum of months): points per entry and the ranking."""

    def __init__(self, points, voters, sheets):
        self.points = points          # name -> points
        self.voters = voters          # sheets naming at least one valid entry
        self.sheets = sheets
        self.total = sum(points.values())
        self.order = sorted(points, key=lambda k: (-points[k], k.lower(), k))
        self.rank = {}
        previous = None
        for pos, name in enumerate(self.order, 1):
            # Equal votes share a rank and the next rank is skipped.
            if previous is not None and points[name] == points[previous]:
                self.rank[name] = self.rank[previous]
            else:
                self.rank[name] = pos
            previous = name

    def share(self, name):
        return share_text(self.points[name], self.total)


def share_text(points, total):
    # Python's round() goes to the even tenth on an exact half, as the rules ask;
    # computed on integers so that no binary fraction can tip it.
    tenths_times_total = points * 1000
    q, r = divmod(tenths_times_total, total)
    if 2 * r > total or (2 * r == total and q % 2 == 1):
        q += 1
    return "%d.%d" % (q // 10, q % 10)


def count_month(world, number):
    """{category: Chart} for one issue, plus the number of struck lines."""
    sheets = read_sheets(world, number)
    expected = world.issues[number - 1][2]
    if len(sheets) != expected:
        raise DataError("sheets/%02d.txt holds %d sheets, issues.txt says %d"
                        % (number, len(sheets), expected))
    charts = {}
    struck = 0
    for cat in CATEGORY_KEYS:
        points = {}
        voters = 0
        for _, votes in sheets:
            named = False
            for place, name in enumerate(votes[cat]):
                if name.startswith("!"):
                    struck += 1
                    continue
                points[name] = points.get(name, 0) + POINTS[place]
                named = True
            voters += named
        charts[cat] = Chart(points, voters, len(sheets))
    return charts, struck


class History:
    """All monthly charts of the magazine, with previous ranks and movement marks."""

    def __init__(self, world):
        self.world = world
        self.months = {}      # issue number -> {category: Chart}
        self.struck = {}
        for number, _, _ in world.issues:
            self.months[number], self.struck[number] = count_month(world, number)

    def last(self):
        return self.world.issues[-1][0]

    def movement(self, number, category, name):
        """(previous rank or None, mark) of an entry in an issue's chart."""
        before = [self.months[n][category] for n in range(1, number)]
        if not any(name in c.points for c in before):
            return None, "NEW"
        prev = before[-1]
        if name not in prev.points:
            return None, "RE"
        then, now = prev.rank[name], self.months[number][category].rank[name]
        # The mark counts the places moved: "+2" up two, "-1" down one, blank unchanged.
        if now == then:
            return then, ""
        return then, "%+d" % (then - now)

    def summed(self, numbers, category):
        points = {}
        voters = 0
        sheets = 0
        for n in numbers:
            chart = self.months[n][category]
            for name, p in chart.points.items():
                points[name] = points.get(name, 0) + p
            voters += chart.voters
            sheets += chart.sheets
        return Chart(points, voters, sheets)

    def issues_of_year(self, year):
        return [n for n, m, _ in self.world.issues if m // 12 == year]

    def all_issues(self):
        return [n for n, _, _ in self.world.issues]

    def appearances(self, numbers, category, name):
        return [n for n in numbers if name in self.months[n][category].points]

    def best_rank(self, numbers, category, name):
        ranks = [self.months[n][category].rank[name] for n in self.appearances(numbers, category, name)]
        return min(ranks) if ranks else None

    def wins(self, numbers, category, name):
        return sum(1 for n in numbers if self.months[n][category].rank.get(name) == 1)
