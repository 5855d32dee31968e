#!/usr/bin/env python3
"""Builds the chart chapters 02 to 10 from the data set in content/world/.

Tables come from the voting sheets; the hand-written chapters live in
content/world/prose/ with {...} fields that are filled from the same counts, so a
figure in an overview is always the figure in the table.

usage: make_chapters.py WORLD_DIR OUT_DIR
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(1, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))
import world as w  # noqa: E402
from issue import CHAPTERS, CHART_CHAPTERS  # noqa: E402
from tables import Col, Table, ordinal, wrap, spread, centre, number_word  # noqa: E402
import group_stats  # noqa: E402  (kept apart: it is the long one)

LINE_COUNTS = {n: CHAPTERS[n - 1][1] for n in CHART_CHAPTERS}
MAX_WIDTH = 80
SHORT_CAT = {"cracking": "Cracking"}


def cat_label(cat):
    return SHORT_CAT.get(cat, w.CATEGORY_NAME[cat])


def header(rule, colour, first, second):
    return ["", rule, colour, first, second, rule, "<WHITE>"]


class Book:
    """The counted charts and the derived views the chapters print."""

    def __init__(self, world):
        self.world = world
        self.history = w.History(world)
        self.now = self.history.last()
        self.month = world.issues[self.now - 1][1]
        self.year = self.month // 12
        self.year_issues = self.history.issues_of_year(self.year)
        self.all_issues = self.history.all_issues()
        self.printed = []       # sheets whose comment a chapter has printed

    def fill(self, lines):
        """Prose with its {...} fields and @@ blocks filled from these charts."""
        return fill(self, lines, BLOCKS)

    def scope(self, name):
        """(issue numbers, Chart getter) for 'm23', 'y2026' or 'all'."""
        if name.startswith("m"):
            n = int(name[1:])
            return [n], lambda cat: self.history.months[n][cat]
        if name.startswith("y"):
            numbers = self.history.issues_of_year(int(name[1:]))
        elif name == "all":
            numbers = self.all_issues
        else:
            raise KeyError(name)
        return numbers, lambda cat: self.history.summed(numbers, cat)

    def field(self, spec):
        """A figure for the prose: scope|category|entry or #k|field, ":word" spelling it out."""
        if spec.endswith(":word"):
            return number_word(self.field(spec[:-5]))
        if spec.endswith(":none"):
            value = self.field(spec[:-5])
            return "none" if value == 0 else number_word(value)
        if spec.endswith(":Word"):
            return number_word(self.field(spec[:-5])).capitalize()
        parts = spec.split("|")
        if parts[0] in SOURCE_FIELDS:
            return SOURCE_FIELDS[parts[0]](self, *parts[1:])
        scope, cat, entry, what = parts
        numbers, get = self.scope(scope)
        chart = get(cat)
        if not entry:
            return CHART_FIELDS[what](self, numbers, cat, chart)
        name = chart.order[int(entry[1:]) - 1] if entry.startswith("#") else entry
        if not self.world.knows(cat, name):
            raise w.DataError("%s is no %s of the world" % (name, cat))
        if name not in chart.points:
            raise KeyError("%s has no points in %s/%s" % (name, scope, cat))
        return ENTRY_FIELDS[what](self, numbers, get, cat, name)


def issue_field(book, number, what):
    """Sheet counts of one issue, a year or all of them; for all, "rise" is the largest rise
    from one issue to the next and "falls" how many times the count fell."""
    world, h = book.world, book.history
    if number == "all" and what in ("rise", "falls"):
        counts = [s for _, _, s in world.issues]
        steps = [b - a for a, b in zip(counts, counts[1:])]
        return max(steps) if what == "rise" else sum(1 for d in steps if d < 0)
    if number == "all" or number.startswith("y"):
        numbers = h.all_issues() if number == "all" else h.issues_of_year(int(number[1:]))
        return {"sheets": sum(world.issues[n - 1][2] for n in numbers),
                "struck": sum(h.struck[n] for n in numbers)}[what]
    n = int(number)
    if what == "struckat":
        return and_list(["%03d" % row["sheet"] for row in w.read_sheet_rows(world, n)
                         if any(v.startswith("!") for names in row["votes"].values() for v in names)])
    return {"sheets": world.issues[n - 1][2], "struck": h.struck[n],
            "month": w.month_name(world.issues[n - 1][1])}[what]


def and_list(names):
    return " and ".join([", ".join(names[:-1]), names[-1]]) if len(names) > 1 else "".join(names)


def cracks_field(book, group, what):
    """The counter's crack lists: the last month's figure, the total, or the group's best month."""
    counts = book.world.cracks[group]
    if what == "last":
        return counts[max(counts)]
    if what == "total":
        return sum(counts.values())
    if what == "best":
        return max(counts.values())
    if what == "bestmonth":
        best = max(counts.values())
        months = [m for m in sorted(counts) if counts[m] == best]
        return " and ".join(w.month_name(m) for m in months)
    raise KeyError(what)


def compo_field(book, party, compo, place, what):
    """A compo result the release list does not hold (the wild compo, say)."""
    for row in book.world.compos:
        if (row["party"], row["compo"], row["place"]) == (party, compo, int(place)):
            if what == "makers":
                return " and ".join(row["makers"])
            if what == "group":
                return book.world.groups[row["group"]]["name"]
            return row[what]
    raise KeyError("no place %s in the %s compo of %s" % (place, compo, party))


def members_field(book, groups, what):
    """{members|a+b+c|size}: the number of members the groups share (it stops the tool if
    they differ); {members|a|count} one group's."""
    sizes = {len(book.world.groups[k]["members"]) for k in groups.split("+")}
    if what not in ("size", "count") or len(sizes) != 1:
        raise KeyError("%s: %s" % (groups, "groups of %s members" % sorted(sizes) if len(sizes) > 1 else what))
    return sizes.pop()


def country_field(book, country, what):
    """{country|Halsland|groups}: how many groups the country has."""
    keys = [k for k in book.world.group_order if book.world.groups[k]["country"] == country]
    if not keys:
        raise KeyError("no group is from %s" % country)
    return {"groups": len(keys)}[what]


def releases_field(book, group, kind, year=None):
    """{releases|brackish|intro}: how many releases of a kind a group has made (in a year:
    {releases|brackish|intro|2026}); "*" is every group, "any" every kind, "compo" counts
    compo entries and "compowins" their wins."""
    world = book.world
    pool = world.release_order if group == "*" else world.groups[group]["releases"]
    titles = [t for t in pool if year is None or world.releases[t]["month"] // 12 == int(year)]
    if kind == "any":
        return len(titles)
    if kind == "compo":
        return sum(1 for t in titles if world.releases[t]["place"])
    if kind == "compowins":
        return sum(1 for t in titles if world.releases[t]["place"] == 1)
    if kind not in w.RELEASE_TYPES:
        raise KeyError("%s is no kind of release" % kind)
    return sum(1 for t in titles if world.releases[t]["type"] == kind)


def sheets_field(book, number, group, cat=None, name=None, where="named"):
    """{sheets|23|ferrous}: the sheets of an issue sent by a group's members ("-": by voters of
    no group); {sheets|23|ferrous|group|Brackish Nine} those of them naming an entry in a
    category, with "|first" those putting it first."""
    if group != "-" and group not in book.world.groups:
        raise KeyError("%s is no group of the world" % group)
    voter = None if group == "-" else group
    rows = [r for r in w.read_sheet_rows(book.world, int(number)) if r["voter"] == voter]
    if cat is None:
        return len(rows)
    if not book.world.knows(cat, name):
        raise w.DataError("%s is no %s of the world" % (name, cat))
    if where == "first":
        return sum(1 for r in rows if r["votes"][cat][:1] == [name])
    if where != "named":
        raise KeyError(where)
    return sum(1 for r in rows if any(v.lstrip("!") == name for v in r["votes"][cat]))


def party_field(book, party, what):
    """{party|tidewrack26|visitors}: the organisers' door count."""
    return {"visitors": book.world.parties[party]["visitors"]}[what]


SOURCE_FIELDS = {"party": party_field, "issue": issue_field, "cracks": cracks_field, "compo": compo_field,
                 "members": members_field, "country": country_field,
                 "releases": releases_field, "sheets": sheets_field}


def leaders(book, numbers, cat):
    """Different entries that stood first in at least one chart of the scope."""
    return len({k for n in numbers for k, r in book.history.months[n][cat].rank.items() if r == 1})


def new_best(book, numbers, cat, chart):
    """The highest entry of a month's chart that no chart before had."""
    return next(k for k in chart.order if book.history.movement(numbers[0], cat, k)[1] == "NEW")


def dropped(book, numbers, cat, chart, depth=10):
    """The entries of the previous chart's top ten that this month's top ten lost."""
    before = book.history.months[numbers[0] - 1][cat]
    out = [k for k in before.order if before.rank[k] <= depth and chart.rank.get(k, depth + 1) > depth]
    return and_list(out)


CHART_FIELDS = {
    "voters": lambda book, numbers, cat, chart: chart.voters,
    "total": lambda book, numbers, cat, chart: chart.total,
    "count": lambda book, numbers, cat, chart: len(chart.points),
    "charts": lambda book, numbers, cat, chart: len(numbers),
    "leaders": lambda book, numbers, cat, chart: leaders(book, numbers, cat),
    "newbest": new_best,
    "newcount": lambda book, numbers, cat, chart: sum(
        1 for k in chart.order if book.history.movement(numbers[0], cat, k)[1] == "NEW"),
    "dropped": dropped,
}


def podiums(book, get, cat, name):
    """Other categories of the same charts in which the group's entries stood in the top three."""
    key = book.world.group_key_of_name(name)
    return sum(1 for c in w.CATEGORY_KEYS if c != cat and any(
        get(c).rank[e] <= 3 and book.world.entry_owner(c, e) == key for e in get(c).points))


def run_at_top(book, numbers, cat, name):
    """First places in a row up to and including the scope's last chart."""
    run = 0
    for k in range(numbers[-1], 0, -1):
        if book.history.months[k][cat].rank.get(name) != 1:
            break
        run += 1
    return run


def gap_below(chart, name):
    nxt = chart.order[chart.order.index(name) + 1]
    return chart.points[name] - chart.points[nxt]


def movement(book, numbers, cat, name):
    return book.history.movement(numbers[0], cat, name)


ENTRY_FIELDS = {
    "name": lambda book, numbers, get, cat, name: name,
    "label": lambda book, numbers, get, cat, name: book.world.entry_label(cat, name),
    "points": lambda book, numbers, get, cat, name: get(cat).points[name],
    "share": lambda book, numbers, get, cat, name: get(cat).share(name),
    "rank": lambda book, numbers, get, cat, name: get(cat).rank[name],
    "ord": lambda book, numbers, get, cat, name: ordinal(get(cat).rank[name]),
    "prevord": lambda book, numbers, get, cat, name: ordinal(movement(book, numbers, cat, name)[0]),
    "prev": lambda book, numbers, get, cat, name: (
        movement(book, numbers, cat, name)[0] or "-"),
    "mark": lambda book, numbers, get, cat, name: movement(book, numbers, cat, name)[1],
    "winsord": lambda book, numbers, get, cat, name: ordinal(book.history.wins(numbers, cat, name)),
    "wins": lambda book, numbers, get, cat, name: book.history.wins(numbers, cat, name),
    "best": lambda book, numbers, get, cat, name: book.history.best_rank(numbers, cat, name),
    "bestord": lambda book, numbers, get, cat, name: ordinal(book.history.best_rank(numbers, cat, name)),
    "charts": lambda book, numbers, get, cat, name: len(
        book.history.appearances(numbers, cat, name)),
    "podiums": lambda book, numbers, get, cat, name: podiums(book, get, cat, name),
    "run": lambda book, numbers, get, cat, name: run_at_top(book, numbers, cat, name),
    "gap": lambda book, numbers, get, cat, name: gap_below(get(cat), name),
}


# ---------------------------------------------------------------- chapter 2

# The front page prints every chart in two 39-column halves side by side: the most-read
# categories at ten, the rest as deep as the page's 43 lines allow.
FRONT_DEPTH = group_stats.FRONT_DEPTH
FRONT_PAIRS = [(("group", FRONT_DEPTH["group"]), ("demo", FRONT_DEPTH["demo"])),
               (("intro", FRONT_DEPTH["intro"]), ("musician", FRONT_DEPTH["musician"])),
               (("graphician", FRONT_DEPTH["graphician"]), ("coder", FRONT_DEPTH["coder"])),
               (("cracking", FRONT_DEPTH["cracking"]), ("magazine", FRONT_DEPTH["magazine"]))]
HALF = 39


def mover(book, number):
    """The biggest climb of the month in any category: (places, category, name, prev, now)."""
    h = book.history
    best = None
    for cat in w.CATEGORY_KEYS:
        chart = h.months[number][cat]
        for name in chart.order:
            prev, _ = h.movement(number, cat, name)
            if prev:
                climb = (prev - chart.rank[name], -chart.rank[name], cat, name, prev)
                best = max(best, climb) if best else climb
    places, now, cat, name, prev = best
    return places, cat, name, prev, -now


def highest_new(book, number):
    """The best-placed entry new to the charts this month, in any category: (category, name)."""
    h = book.history
    found = [(chart.rank[k], -chart.points[k], cat, k) for cat in w.CATEGORY_KEYS
             for chart in [h.months[number][cat]] for k in chart.order
             if h.movement(number, cat, k)[1] == "NEW"]
    _, _, cat, name = min(found)
    return cat, name


def front_label(world, cat, name, width):
    """The entry as the front page prints it: with its group when that fits, else alone."""
    label = world.entry_label(cat, name)
    return label if len(label) <= width else name


def front_half(book, cat, depth):
    world, h, n = book.world, book.history, book.now
    chart = h.months[n][cat]
    head = ("%s · %d voters · %d pts" % (w.CATEGORY_NAME[cat].split()[0].upper(), chart.voters,
                                         chart.total)).ljust(HALF)
    rows = []
    for entry in chart.order[:depth]:
        _, mark = h.movement(n, cat, entry)
        rows.append("%2d %3s %-28s %3d" % (chart.rank[entry], mark,
                                           front_label(world, cat, entry, 28), chart.points[entry]))
    rows += [" " * HALF] * (depth - len(rows))
    return [head] + rows


def chapter_monthly(book):
    """The front page: every chart with its movement, two to a row, then the month's party
    chart, highest new entry and biggest climb."""
    world, h, n = book.world, book.history, book.now
    sheets = world.issues[n - 1][2]
    places, cat, name, prev, now = mover(book, n)
    before = w.month_name(world.issues[n - 2][1]).split()[0]
    out = header("<H10>", "<BLUE>",
                 centre("M O N T H L Y   C H A R T   ·   I S S U E   %d   ·   %s"
                        % (n, " ".join(w.month_name(book.month).split()[0].upper()))),
                 centre("%d sheets counted by Quillfire · Last: the %s chart"
                        % (sheets, before)))
    for left, right in FRONT_PAIRS:
        for a, b in zip(front_half(book, *left), front_half(book, *right)):
            out.append((a + "  " + b).rstrip())
    party = h.months[n]["party"]
    line = "PARTY · %d voters" % party.voters
    for k in party.order[:FRONT_DEPTH["party"]]:
        mark = h.movement(n, "party", k)[1]
        line += " · %s %s%s %d" % (ordinal(party.rank[k]), k, " " + mark if mark else "", party.points[k])
    note = "Move: since %s; NEW: first chart. Climb: %s, %s to %s in %s." % (
        before, name, ordinal(prev), ordinal(now), w.CATEGORY_NAME[cat])
    for text in (line, note):
        if len(text) > 80:
            raise w.DataError("chapter 2's line %r is %d characters, at most 80" % (text, len(text)))
    out += [line, note, "<H10>", "<END>"]
    return out



# ---------------------------------------------------------------- chapter 6 and 9

def ranked_table(book, numbers, depth, extras, parted=True):
    """One table of all categories, top `depth` of each, summed over `numbers`; `extras` are
    the last columns ("best": top place in a month, "wins": months first, "years": the
    entry's place in each year's sum, 2025/2026)."""
    world, h = book.world, book.history
    heads = {"best": "Best", "wins": "Wins", "years": "25/26"}
    tails = [Col(heads[extra], 5 if extra == "years" else 4, ">", False) for extra in extras]
    pad = len(extras) == 1      # a second tail column takes the figures' padding
    entry_width = 34 - 4 * ("years" in extras)
    table = Table([Col("Category", 11), Col("Pos", 3, ">", False), Col("Entry", entry_width),
                   Col("Points", 6, ">", pad), Col("Share", 5, ">", pad)] + tails)
    years = sorted({world.issues[n - 1][1] // 12 for n in numbers})
    yearly = {}
    out = table.head()
    for i, cat in enumerate(w.CATEGORY_KEYS):
        if i and parted:
            out.append(table.sep())
        chart = h.summed(numbers, cat)
        if "years" in extras:
            yearly = {y: h.summed([n for n in h.issues_of_year(y) if n in numbers], cat) for y in years}
        side = [cat_label(cat), "%d pts" % chart.total, "%d voters" % chart.voters, "", "",
                "", "", "", "", ""]
        for k, name in enumerate(chart.order[:depth[cat]]):
            tail = []
            for extra in extras:
                if extra == "best":
                    tail.append(h.best_rank(numbers, cat, name))
                elif extra == "wins":
                    tail.append(h.wins(numbers, cat, name))
                else:
                    tail.append("/".join(str(yearly[y].rank.get(name, "-")) for y in years[-2:]))
            label = world.entry_label(cat, name)
            out.append(table.row([side[k], chart.rank[name], label if len(label) <= entry_width else name,
                                  chart.points[name], chart.share(name) + "%"] + tail))
    out.append(table.bottom())
    return out


def winners_by_month(book, numbers):
    """Every category's first places over `numbers`, a run of months to a name."""
    world, h = book.world, book.history
    table = Table([Col("Category", 10), Col("First in the month", 62)])
    out = table.head()
    for cat in w.CATEGORY_KEYS:
        runs = []
        for n in numbers:
            chart = h.months[n][cat]
            top = " & ".join(k for k in chart.order if chart.rank[k] == 1)
            month = w.month_short(world.issues[n - 1][1]).split()[0]
            if runs and runs[-1][0] == top:
                runs[-1][2] = month
            else:
                runs.append([top, month, month])
        # A party of the chart's own year goes without it: the year is in the heading.
        # Each run is kept whole on its line: its spaces wait out the wrap as NULs.
        text = "; ".join(("%s %s" % (top.replace(" %d" % book.year, ""),
                                     a if a == z else "%s-%s" % (a, z))).replace(" ", "\0")
                         for top, a, z in runs)
        for k, line in enumerate(wrap(text, 62)):
            out.append(table.row([w.CATEGORY_NAME[cat].split()[0] if k == 0 else "",
                                  line.replace("\0", " ")]))
    out.append(table.bottom())
    return out


def chapter_yearly(book):
    numbers = book.year_issues
    first, last = book.world.issues[numbers[0] - 1][1], book.world.issues[numbers[-1] - 1][1]
    out = header("<H12>", "<PURPLE>", centre("Y E A R L Y   S T A T S   %d" % book.year),
                 centre("%d monthly charts, %s to %s, added up by Quillfire"
                        % (len(numbers), w.month_name(first).split()[0], w.month_name(last))))
    sheets = sum(book.world.issues[k - 1][2] for k in numbers)
    out += wrap("%d sheets, %d charts added up. Best: top place in a month. Wins: months first."
                % (sheets, len(numbers)))
    out += ranked_table(book, numbers, {c: 4 for c in w.CATEGORY_KEYS}, ["best", "wins"], False)
    out += winners_by_month(book, numbers)
    return out


def chapter_alltime(book):
    world, h = book.world, book.history
    numbers = book.all_issues
    out = header("<H11>", "<GREY>", centre("A L L T I M E   S T A T S"),
                 centre("every chart since issue 1 · %s to %s · %d charts"
                        % (w.month_short(world.issues[0][1]), w.month_short(book.month),
                           len(numbers))))
    sheets = sum(s for _, _, s in world.issues)
    out += wrap("All %d monthly charts added up: %d voting sheets since issue 1. Wins counts "
                "the months an entry stood first (ties count for both); 25/26 is its place in "
                "each year's sum, so a fall shows." % (len(numbers), sheets))
    out += ranked_table(book, numbers, {c: 10 for c in w.CATEGORY_KEYS}, ["wins", "years"])
    return out


# ---------------------------------------------------------------- prose

FIELD = re.compile(r"\{([^{}]+)\}")


def fill(book, lines, blocks):
    out = []
    for n, line in enumerate(lines, 1):
        if line.startswith("@@"):
            name, *args = line[2:].split()
            out += blocks[name](book, *args)
            continue
        try:
            out.append(FIELD.sub(lambda m: str(book.field(m.group(1))), line))
        except (KeyError, ValueError, IndexError, StopIteration, w.DataError) as e:
            raise w.DataError("prose line %d: %s" % (n, e))
    return out


def read_prose(world, name):
    with open(world.path("prose", name), encoding="utf-8") as f:
        text = f.read()
    return text.rstrip("\n").split("\n")


def prose_chapter(number):
    def make(book):
        return fill(book, read_prose(book.world, "%02d.txt" % number), BLOCKS)
    return make


def block_month_releases(group):
    """The group's releases shown in this month's Demo and Intro charts."""
    def make(book):
        h, n, world = book.history, book.now, book.world
        table = Table([Col("Release", 20), Col("Chart", 5), Col("Pos", 3, ">"), Col("Votes", 5, ">"),
                       Col("Share", 6, ">"), Col("Released at", 20)], indent=1)
        out = table.head()
        for title in world.groups[group]["releases"]:
            rel = world.releases[title]
            chart = h.months[n].get(rel["type"]) if rel["hype"] else None
            if chart is None or title not in chart.points:
                continue
            party = world.parties[rel["party"]]["name"] + ", " + ordinal(rel["place"]) if rel["party"] else "-"
            out.append(table.row([title, rel["type"], chart.rank[title], chart.points[title],
                                  chart.share(title) + "%", party]))
        out.append(table.bottom())
        return out
    return make


def block_year_months(group, person):
    """A group's year chart by chart: its Group-chart votes and place, the other group at the
    top with the margin, its graphician's lead in Graphician, and what the group released."""
    def make(book):
        h, world = book.history, book.world
        name = world.groups[group]["name"]
        table = Table([Col("Chart", 5), Col("Votes", 5, ">"), Col("Pos", 3, ">", False),
                       Col("Next, or ahead", 15), Col("Lead", 4, ">", False), Col(person[:8], 8, ">"),
                       Col("Released that month", 22)])
        out = table.head()
        for n in book.year_issues:
            chart, art = h.months[n]["group"], h.months[n]["graphician"]
            other = next(k for k in chart.order if k != name)
            margin = chart.points[name] - chart.points[other]
            lead = art.points[person] - max(v for k, v in art.points.items() if k != person)
            month = world.issues[n - 1][1]
            out_that_month = [t for t in world.groups[group]["releases"]
                              if world.releases[t]["month"] == month]
            done = ", ".join("%s%s" % (t, " %s" % ordinal(world.releases[t]["place"])
                                       if world.releases[t]["place"] else "") for t in out_that_month)
            out.append(table.row([w.MONTH_NAMES[month % 12][:3], chart.points[name], chart.rank[name],
                                  other, "%+d" % margin, "%+d" % lead, done or "-"]))
        out.append(table.bottom())
        return out
    return make


def block_comments(book, *sheets):
    """The voters' own words from this issue's sheets, each with its sheet number, the
    sender's group and how many of its lines were struck; "@@comments 003 045" gives only
    those sheets. Every comment is printed once in the issue (see check_comments)."""
    world, out = book.world, []
    rows = {row["sheet"]: row for row in w.read_sheet_rows(world, book.now) if row["comment"]}
    wanted = [int(k) for k in sheets] if sheets else sorted(rows)
    for k in wanted:
        if k not in rows:
            raise w.DataError("sheet %03d of issue %d has no comment" % (k, book.now))
        row = rows[k]
        book.printed.append(k)
        who = world.groups[row["voter"]]["name"] if row["voter"] else "no group"
        struck = sum(1 for names in row["votes"].values() for v in names if v.startswith("!"))
        if struck:
            who += ", %s struck" % number_word(struck)
        out += wrap('%03d (%s): "%s"' % (row["sheet"], who, row["comment"]), 78, "      ")
    return ["  " + line for line in out]


def block_issues(book):
    world, h = book.world, book.history
    table = Table([Col("No", 2, ">"), Col("Month", 6), Col("Sheets", 6, ">"),
                   Col("Group of the month", 31), Col("Demo of the month", 19)])
    out = table.head()
    for n, month, sheets in world.issues:
        first = [" & ".join(k for k in h.months[n][c].order if h.months[n][c].rank[k] == 1)
                 for c in ("group", "demo")]
        out.append(table.row([n, w.month_short(month).replace(" 20", " "), sheets] + first))
    out.append(table.bottom())
    return out


def block_categories(book):
    h = book.history
    table = Table([Col("Category", 14), Col("Voters", 6, ">"), Col("Points", 6, ">"),
                   Col("Entries", 7, ">"), Col("Most wins", 27)])
    out = table.head()
    for cat in w.CATEGORY_KEYS:
        chart = h.summed(book.all_issues, cat)
        wins = sorted(((h.wins(book.all_issues, cat, k), k) for k in chart.points), key=lambda x: (-x[0], x[1]))
        # Entries level on the most wins are counted, not hidden behind the first name.
        level = sum(1 for n, _ in wins if n == wins[0][0]) - 1
        also = " and %d more" % level if level else ""
        out.append(table.row([w.CATEGORY_NAME[cat], chart.voters, chart.total, len(chart.points),
                              "%s%s (%d)" % (wins[0][1], also, wins[0][0])]))
    out.append(table.bottom())
    return out


def when(book, n):
    return w.month_short(book.world.issues[n - 1][1])


def month_charts(book):
    """(issue, category, chart) of every monthly chart, in order."""
    return [(n, cat, book.history.months[n][cat]) for n in book.all_issues for cat in w.CATEGORY_KEYS]


def record_top_votes(book):
    p, n, cat, name = max((chart.points[chart.order[0]], n, cat, chart.order[0])
                          for n, cat, chart in month_charts(book))
    return "  Most votes in one month:  %d, %s, %s in %s" % (p, name, w.CATEGORY_NAME[cat], when(book, n))


def record_top_share(book):
    _, n, cat, name = max((chart.points[chart.order[0]] * 1000 // chart.total, n, cat, chart.order[0])
                          for n, cat, chart in month_charts(book))
    return "  Largest share:            %s%%, %s, %s in %s" % (
        book.history.months[n][cat].share(name), name, w.CATEGORY_NAME[cat], when(book, n))


def record_longest_run(book):
    best = (0, "", "")
    for cat in w.CATEGORY_KEYS:
        run, prev = 0, None
        for n in book.all_issues:
            top = book.history.months[n][cat].order[0]
            run = run + 1 if top == prev else 1
            prev = top
            best = max(best, (run, top, cat))
    return "  Longest run at the top:   %d charts in a row, %s, %s" % (
        best[0], best[1], w.CATEGORY_NAME[best[2]])


def record_closest(book):
    gap, n, cat, top, second = min(
        (chart.points[chart.order[0]] - chart.points[chart.order[1]], n, cat, chart.order[0],
         chart.order[1]) for n, cat, chart in month_charts(book) if len(chart.order) > 1)
    if gap == 0:
        return "  Shared first place:       %s and %s, %s, %s" % (
            top, second, w.CATEGORY_NAME[cat], when(book, n))
    return "  Closest first place:      %d votes, %s, %s in %s" % (
        gap, top, w.CATEGORY_NAME[cat], when(book, n))


def record_climb(book):
    h, climbs = book.history, []
    for n, cat, chart in month_charts(book):
        prev, _ = h.movement(n, cat, chart.order[0]) if n > 1 else (None, "")
        if prev:
            climbs.append((prev - 1, -n, cat, chart.order[0], prev))
    _, n, cat, name, prev = max(climbs)
    return "  Longest climb to first:   from %s, %s, %s in %s" % (
        ordinal(prev), name, w.CATEGORY_NAME[cat], when(book, -n))


def record_crowd(book):
    voters, n, cat = max((chart.voters, n, cat) for n, cat, chart in month_charts(book))
    return "  Biggest category:         %d voters, %s in %s" % (voters, w.CATEGORY_NAME[cat], when(book, n))


def record_drop(book):
    places, n, cat, name, prev, now = biggest_drop(book)
    return "  Biggest drop:             %s to %s, %s, %s in %s" % (
        ordinal(prev), ordinal(now), name, w.CATEGORY_NAME[cat], when(book, n))


def record_rise(book):
    places, n, cat, name, prev, now = biggest_rise(book)
    return "  Biggest climb:            %s to %s, %s, %s in %s" % (
        ordinal(prev), ordinal(now), name, w.CATEGORY_NAME[cat], when(book, n))


def record_sheets(book):
    sheets = [(s, n) for n, _, s in book.world.issues]
    return "  Most sheets:              %d, issue %d; fewest: %d, issue %d" % (
        max(sheets)[0], max(sheets)[1], min(sheets)[0], min(sheets)[1])


def record_struck(book):
    return "  Struck lines, all issues: %d, each under Rule 7.1" % sum(
        book.history.struck.values())


RECORDS = (record_top_votes, record_top_share, record_longest_run, record_closest, record_climb,
           record_crowd, record_rise, record_drop, record_sheets, record_struck)


def block_records(book):
    """The single-month records over every chart, a line each."""
    return [record(book) for record in RECORDS]


def biggest_drop(book, sign=1):
    """The largest fall from one chart to the next: (places, issue, category, name, prev, now);
    with sign -1 the largest climb."""
    h, best = book.history, None
    for n in book.all_issues[1:]:
        for cat in w.CATEGORY_KEYS:
            before, chart = h.months[n - 1][cat], h.months[n][cat]
            for name in chart.order:
                if name in before.rank:
                    drop = (sign * (chart.rank[name] - before.rank[name]), -n, cat, name)
                    best = max(best, drop) if best else drop
    places, n, cat, name = best
    n = -n
    return places, n, cat, name, h.months[n - 1][cat].rank[name], h.months[n][cat].rank[name]


def biggest_rise(book):
    return biggest_drop(book, -1)


BLOCKS = {
    "comments": block_comments,
    "issues": block_issues,
    "categories": block_categories,
    "records": block_records,
    "cobalt_month": block_month_releases("cobalt"),
    "ferrous_months": block_year_months("ferrous", "Pellucid"),
}


# ---------------------------------------------------------------- output

def build(world_dir):
    world = w.World(world_dir)
    book = Book(world)
    makers = {2: chapter_monthly, 3: prose_chapter(3), 4: prose_chapter(4),
              5: group_stats.chapter, 6: prose_or(6, chapter_yearly), 7: prose_chapter(7),
              8: prose_chapter(8), 9: prose_or(9, chapter_alltime), 10: prose_chapter(10)}
    chapters = {n: make(book) for n, make in sorted(makers.items())}
    check_comments(book)
    return chapters


def check_comments(book):
    """Every voter's comment of the issue is printed, and only once."""
    typed = sorted(row["sheet"] for row in w.read_sheet_rows(book.world, book.now) if row["comment"])
    printed = sorted(book.printed)
    if printed != typed:
        twice = sorted({k for k in printed if printed.count(k) > 1})
        missing = sorted(set(typed) - set(printed))
        raise w.DataError("voters' comments: %s" % "; ".join(
            part for part in ("printed twice: %s" % ", ".join("%03d" % k for k in twice) if twice else "",
                              "printed nowhere: %s" % ", ".join("%03d" % k for k in missing) if missing else "")
            if part))


def prose_or(number, generated):
    """A table chapter whose closing text is hand-written: table first, then prose."""
    def make(book):
        out = generated(book)
        name = "%02d.txt" % number
        if os.path.exists(book.world.path("prose", name)):
            out += fill(book, read_prose(book.world, name), BLOCKS)
        return out
    return make


def check(number, lines):
    if len(lines) != LINE_COUNTS[number]:
        raise w.DataError("chapter %d has %d lines, needs %d" % (number, len(lines), LINE_COUNTS[number]))
    for k, line in enumerate(lines, 1):
        if len(line) > MAX_WIDTH:
            raise w.DataError("chapter %d line %d is %d wide: %s" % (number, k, len(line), line))


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    loose = len(argv) == 4 and argv[3] == "--loose"
    try:
        chapters = build(argv[1])
        os.makedirs(argv[2], exist_ok=True)
        for number, lines in chapters.items():
            if loose:
                print("chapter %d: %d of %d lines" % (number, len(lines), LINE_COUNTS[number]))
            else:
                check(number, lines)
            with open(os.path.join(argv[2], "%02d.txt" % number), "w", encoding="utf-8",
                      newline="\n") as f:
                f.write("\n".join(lines) + "\n")
    except (w.DataError, ValueError) as e:
        print("make_chapters: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
