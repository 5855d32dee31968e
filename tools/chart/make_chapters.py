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
import world as w  # noqa: E402
from tables import Col, Table, ordinal, wrap, spread, centre  # noqa: E402

LINE_COUNTS = {2: 43, 3: 47, 4: 42, 5: 1404, 6: 73, 7: 37, 8: 21, 9: 173, 10: 75}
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
        if spec.endswith(":Word"):
            return number_word(self.field(spec[:-5])).capitalize()
        parts = spec.split("|")
        if parts[0] == "issue" and parts[1] == "all":
            return {"sheets": sum(s for _, _, s in self.world.issues),
                    "struck": sum(self.history.struck.values())}[parts[2]]
        if parts[0] == "issue":
            n = int(parts[1])
            return {"sheets": self.world.issues[n - 1][2],
                    "struck": self.history.struck[n],
                    "month": w.month_name(self.world.issues[n - 1][1])}[parts[2]]
        scope, cat, entry, what = parts
        numbers, get = self.scope(scope)
        chart = get(cat)
        if what == "voters":
            return chart.voters
        if what == "total":
            return chart.total
        if what == "count":
            return len(chart.points)
        if what == "charts" and not entry:
            return len(numbers)
        if what == "leaders":
            # Different entries that stood first in at least one chart of the scope.
            return len({k for n in numbers for k, r in self.history.months[n][cat].rank.items() if r == 1})
        name = chart.order[int(entry[1:]) - 1] if entry.startswith("#") else entry
        if name not in chart.points:
            raise KeyError("%s has no points in %s/%s" % (name, scope, cat))
        if what == "name":
            return name
        if what == "label":
            return self.world.entry_label(cat, name)
        if what == "points":
            return chart.points[name]
        if what == "share":
            return chart.share(name)
        if what == "rank":
            return chart.rank[name]
        if what == "ord":
            return ordinal(chart.rank[name])
        if what == "prevord":
            prev, _ = self.history.movement(numbers[0], cat, name)
            return ordinal(prev)
        if what in ("prev", "mark"):
            prev, mark = self.history.movement(numbers[0], cat, name)
            return (prev if prev is not None else "-") if what == "prev" else mark
        if what == "winsord":
            return ordinal(self.history.wins(numbers, cat, name))
        if what == "wins":
            return self.history.wins(numbers, cat, name)
        if what == "best":
            return self.history.best_rank(numbers, cat, name)
        if what == "charts":
            return len(self.history.appearances(numbers, cat, name))
        if what == "podiums":
            # Other categories of the same charts in which the group's entries stood in the top three.
            key = self.world.group_key_of_name(name)
            return sum(1 for c in w.CATEGORY_KEYS if c != cat and any(
                get(c).rank[e] <= 3 and self.world.entry_owner(c, e) == key for e in get(c).points))
        if what == "run":
            # First places in a row up to and including the scope's last chart.
            run = 0
            for k in range(numbers[-1], 0, -1):
                if self.history.months[k][cat].rank.get(name) != 1:
                    break
                run += 1
            return run
        if what == "gap":
            nxt = chart.order[chart.order.index(name) + 1]
            return chart.points[name] - chart.points[nxt]
        raise KeyError(what)


NUMBER_WORDS = ("no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen",
                "seventeen", "eighteen", "nineteen", "twenty")


def number_word(value):
    return NUMBER_WORDS[value] if isinstance(value, int) and 0 <= value < len(NUMBER_WORDS) else str(value)


# ---------------------------------------------------------------- chapter 2

MONTH_DEPTH = {"group": 5, "demo": 5, "intro": 5, "musician": 3, "graphician": 3, "coder": 3,
               "cracking": 2, "magazine": 2, "party": 2}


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


def chapter_monthly(book):
    world, h, n = book.world, book.history, book.now
    sheets = world.issues[n - 1][2]
    places, cat, name, prev, now = mover(book, n)
    out = header("<H10>", "<BLUE>",
                 centre("M O N T H L Y   C H A R T   ·   I S S U E   %d" % n),
                 centre("%s · %d sheets · mover of the month: %s, %s to %s in %s"
                        % (w.month_name(book.month), sheets, name, ordinal(prev), ordinal(now),
                           w.CATEGORY_NAME[cat])))
    table = Table([Col("Category", 10), Col("Pos", 3, ">", False), Col("Last", 4, ">", False),
                   Col("Move", 4, ">", False), Col("Entry", 33), Col("Votes", 5, ">"),
                   Col("Share", 5, ">")])
    out += table.head()
    for cat in w.CATEGORY_KEYS:
        chart = h.months[n][cat]
        depth = MONTH_DEPTH[cat]
        side = [cat_label(cat), "%d voters" % chart.voters, "%d pts" % chart.total, "", ""][:depth]
        for k, name in enumerate(chart.order[:depth]):
            prev, mark = h.movement(n, cat, name)
            out.append(table.row([side[k], chart.rank[name], prev if prev else "-", mark,
                                  world.entry_label(cat, name), chart.points[name],
                                  chart.share(name) + "%"]))
    out.append(table.bottom())
    out += ["<H10>", "<END>"]
    return out


# ---------------------------------------------------------------- chapter 6 and 9

def ranked_table(book, numbers, depth, extra):
    """One table of all categories, top `depth` of each, summed over `numbers`."""
    world, h = book.world, book.history
    last = ("Best", 4, ">", False) if extra == "best" else ("Wins", 4, ">", False)
    table = Table([Col("Category", 11), Col("Pos", 3, ">", False), Col("Entry", 34),
                   Col("Points", 6, ">"), Col("Share", 5, ">"), Col(*last)])
    out = table.head()
    for i, cat in enumerate(w.CATEGORY_KEYS):
        if i:
            out.append(table.sep())
        chart = h.summed(numbers, cat)
        side = [cat_label(cat), "%d pts" % chart.total, "%d voters" % chart.voters, "", "",
                "", "", "", "", ""]
        for k, name in enumerate(chart.order[:depth[cat]]):
            tail = (h.best_rank(numbers, cat, name) if extra == "best"
                    else h.wins(numbers, cat, name))
            out.append(table.row([side[k], chart.rank[name], world.entry_label(cat, name),
                                  chart.points[name], chart.share(name) + "%", tail]))
    out.append(table.bottom())
    return out


def chapter_yearly(book):
    numbers = book.year_issues
    first, last = book.world.issues[numbers[0] - 1][1], book.world.issues[numbers[-1] - 1][1]
    out = header("<H12>", "<PURPLE>", centre("Y E A R L Y   S T A T S   %d" % book.year),
                 centre("%d monthly charts, %s to %s, added up by Quillfire"
                        % (len(numbers), w.month_name(first).split()[0], w.month_name(last))))
    sheets = sum(book.world.issues[k - 1][2] for k in numbers)
    out += wrap("The twelve charts of %d added up (%d sheets). Share: part of the year's points "
                "in the category. Best: best month. Under each category: points, voters."
                % (book.year, sheets))
    out.append("")
    out += ranked_table(book, numbers, {c: 5 for c in w.CATEGORY_KEYS}, "best")
    out.append("")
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
                "the months an entry stood first; ties for first count for both." % (len(numbers), sheets))
    out.append("")
    out += ranked_table(book, numbers, {c: 10 for c in w.CATEGORY_KEYS}, "wins")
    return out


# ---------------------------------------------------------------- prose

FIELD = re.compile(r"\{([^{}]+)\}")


def fill(book, lines, blocks):
    out = []
    for n, line in enumerate(lines, 1):
        if line.startswith("@@"):
            out += blocks[line[2:].strip()](book)
            continue
        try:
            out.append(FIELD.sub(lambda m: str(book.field(m.group(1))), line))
        except (KeyError, ValueError, IndexError) as e:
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


def block_year_curve(group):
    """The group's Group-chart position in each chart of the year, on one line."""
    def make(book):
        h = book.history
        name = book.world.groups[group]["name"]
        first, last = (book.world.issues[n - 1][1] for n in (book.year_issues[0], book.year_issues[-1]))
        ranks = ["%2s" % h.months[n]["group"].rank.get(name, "-") for n in book.year_issues]
        return ["  Group chart, %s to %s: %s" % (w.MONTH_NAMES[first % 12][:3],
                                                 w.MONTH_NAMES[last % 12][:3], " ".join(ranks))]
    return make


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


def block_records(book):
    """The single-month records over every chart."""
    world, h = book.world, book.history
    best_votes = best_share = None
    for n in book.all_issues:
        for cat in w.CATEGORY_KEYS:
            chart = h.months[n][cat]
            top = chart.order[0]
            votes = (chart.points[top], n, cat, top)
            share = (chart.points[top] * 1000 // chart.total, n, cat, top)
            best_votes = max(best_votes, votes) if best_votes else votes
            best_share = max(best_share, share) if best_share else share
    out = []
    p, n, cat, name = best_votes
    out.append("  Most votes in one month:  %d, %s, %s in %s" % (
        p, name, w.CATEGORY_NAME[cat], w.month_short(world.issues[n - 1][1])))
    _, n, cat, name = best_share
    chart = h.months[n][cat]
    out.append("  Largest share:            %s%%, %s, %s in %s" % (
        chart.share(name), name, w.CATEGORY_NAME[cat], w.month_short(world.issues[n - 1][1])))
    run_best = (0, "", "")
    for cat in w.CATEGORY_KEYS:
        run, prev = 0, None
        for n in book.all_issues:
            chart = h.months[n][cat]
            top = chart.order[0]
            run = run + 1 if top == prev else 1
            prev = top
            run_best = max(run_best, (run, top, cat))
    out.append("  Longest run at the top:   %d charts in a row, %s, %s" % (
        run_best[0], run_best[1], w.CATEGORY_NAME[run_best[2]]))
    closest = None
    climb = None
    crowd = None
    for n in book.all_issues:
        for cat in w.CATEGORY_KEYS:
            chart = h.months[n][cat]
            if len(chart.order) > 1:
                top, second = chart.order[0], chart.order[1]
                gap = (chart.points[top] - chart.points[second], n, cat, top, second)
                closest = min(closest, gap) if closest else gap
            prev, _ = h.movement(n, cat, chart.order[0]) if n > 1 else (None, "")
            if prev:
                jump = (prev - 1, -n, cat, chart.order[0], prev)
                climb = max(climb, jump) if climb else jump
            size = (chart.voters, n, cat)
            crowd = max(crowd, size) if crowd else size
    gap, n, cat, top, second = closest
    when = w.month_short(world.issues[n - 1][1])
    if gap == 0:
        out.append("  Shared first place:       %s and %s, %s, %s" % (
            top, second, w.CATEGORY_NAME[cat], when))
    else:
        out.append("  Closest first place:      %d votes, %s, %s in %s" % (
            gap, top, w.CATEGORY_NAME[cat], when))
    _, n, cat, name, prev = climb
    out.append("  Longest climb to first:   from %s, %s, %s in %s" % (
        ordinal(prev), name, w.CATEGORY_NAME[cat], w.month_short(world.issues[-n - 1][1])))
    voters, n, cat = crowd
    out.append("  Biggest category:         %d voters, %s in %s" % (
        voters, w.CATEGORY_NAME[cat], w.month_short(world.issues[n - 1][1])))
    places, n, cat, name, prev, now = biggest_drop(book)
    out.append("  Biggest drop:             %s to %s, %s, %s in %s" % (
        ordinal(prev), ordinal(now), name, w.CATEGORY_NAME[cat], w.month_short(world.issues[n - 1][1])))
    run, cat, name, best = longest_run_without_win(book)
    out.append("  Most charts, never first: %d, %s, %s, best %s" % (
        run, name, w.CATEGORY_NAME[cat], ordinal(best)))
    sheets = [(s, n) for n, _, s in world.issues]
    out.append("  Most sheets:              %d, issue %d; fewest: %d, issue %d" % (
        max(sheets)[0], max(sheets)[1], min(sheets)[0], min(sheets)[1]))
    out.append("  Struck lines, all issues: %d votes for the voter's own group" % sum(h.struck.values()))
    return out


def biggest_drop(book):
    """The largest fall from one chart to the next: (places, issue, category, name, prev, now)."""
    h, best = book.history, None
    for n in book.all_issues[1:]:
        for cat in w.CATEGORY_KEYS:
            before, chart = h.months[n - 1][cat], h.months[n][cat]
            for name in chart.order:
                if name in before.rank:
                    drop = (chart.rank[name] - before.rank[name], -n, cat, name)
                    best = max(best, drop) if best else drop
    places, n, cat, name = best
    n = -n
    return places, n, cat, name, h.months[n - 1][cat].rank[name], h.months[n][cat].rank[name]


def longest_run_without_win(book):
    """The most charts in a row an entry stood in without once being first; among equal runs
    the one that came closest, then the one with more votes."""
    h, best = book.history, None
    for cat in w.CATEGORY_KEYS:
        names = {k for n in book.all_issues for k in h.months[n][cat].points}
        for name in sorted(names):
            run = top = points = 0
            for n in book.all_issues:
                rank = h.months[n][cat].rank.get(name)
                if rank is None or rank == 1:
                    run = top = points = 0
                    continue
                run += 1
                top = min(top, rank) if top else rank
                points += h.months[n][cat].points[name]
                entry = (run, -top, points, cat, name)
                best = max(best, entry) if best else entry
    run, top, _, cat, name = best
    return run, cat, name, -top


BLOCKS = {
    "issues": block_issues,
    "categories": block_categories,
    "records": block_records,
    "cobalt_month": block_month_releases("cobalt"),
    "ferrous_year": block_year_curve("ferrous"),
}


# ---------------------------------------------------------------- output

def build(world_dir):
    import group_stats  # noqa: E402  (kept apart: it is the long one)
    world = w.World(world_dir)
    book = Book(world)
    makers = {2: chapter_monthly, 3: prose_chapter(3), 4: prose_chapter(4),
              5: group_stats.chapter, 6: prose_or(6, chapter_yearly), 7: prose_chapter(7),
              8: prose_chapter(8), 9: prose_or(9, chapter_alltime), 10: prose_chapter(10)}
    return {n: make(book) for n, make in sorted(makers.items())}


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
