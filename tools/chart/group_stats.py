"""Chapter 5, the group release statistics, as an article.

Order: a preamble with one table of every group's Group-chart positions; a full section
for each of the ten groups highest in the all-time Group chart; a short section for each
of the others; then four reference blocks (this month's charts in full, the year by kind
of release, the parties, the countries). The hand-written notes come from content/world/prose/groups.txt (one
[key] block per group, and a [key quote] block for the full sections) and the framing
text from content/world/prose/05.txt.

Colours: a section's heading is white and its notes grey; a full section alternates
white tables with grey figures and ends on the group's own words in white. The reference
blocks colour their lists by kind of release.
"""
import world as w
from tables import Col, Table, ordinal, wrap, spread, centre, number_word

FULL = 10
TYPE_WORD = {"demo": "demo", "intro": "intro", "musicdisk": "music", "gfx": "gfx", "tool": "tool"}
TYPE_PLURAL = {"demo": "demos", "intro": "intros", "musicdisk": "music disks",
               "gfx": "graphics collections", "tool": "tools"}
ROLE_WORD = {"c": "code", "g": "graphics", "m": "music", "x": "cracking", "w": "words",
             "o": "organising"}
KIND_COLOUR = [("demo", "<RED>"), ("intro", "<GREEN>"), ("musicdisk", "<BLUE>"), ("gfx", "<YELLOW>")]
BANNER = "═" * 78


def party_short(world, rel):
    if not rel["party"]:
        return "-"
    name = world.parties[rel["party"]]["name"].rsplit(" ", 1)[0]
    return "%s #%d" % (name, rel["place"]) if rel["place"] else name


def read_blocks(world, name):
    """[key] blocks of a prose file: {key: [lines]}, trailing blank lines dropped."""
    blocks, key = {}, None
    with open(world.path("prose", name), encoding="utf-8") as f:
        for n, line in enumerate(f.read().rstrip("\n").split("\n"), 1):
            if line.startswith("#"):
                continue
            if line.startswith("[") and line.endswith("]"):
                key = line[1:-1]
                if key in blocks:
                    raise w.DataError("prose/%s:%d: block [%s] twice" % (name, n, key))
                blocks[key] = []
            elif key is None:
                raise w.DataError("prose/%s:%d: text before the first [block]" % (name, n))
            else:
                blocks[key].append(line)
    for key in blocks:
        while blocks[key] and not blocks[key][-1]:
            blocks[key].pop()
    return blocks


class Stats:
    def __init__(self, book):
        self.book = book
        self.world = book.world
        self.h = book.history
        self.all = book.all_issues
        self.group_all = self.h.summed(self.all, "group")
        self.cat_all = {c: self.h.summed(self.all, c) for c in w.CATEGORY_KEYS}
        names = {self.world.groups[k]["name"]: k for k in self.world.group_order}
        self.order = [names[n] for n in self.group_all.order if n in names]
        self.order += [k for k in self.world.group_order if k not in self.order]
        self.notes = read_blocks(self.world, "groups.txt")
        self.text = read_blocks(self.world, "05.txt")
        known = set(self.world.groups) | {k + " quote" for k in self.world.groups}
        for key in self.notes:
            if key not in known:
                raise w.DataError("prose/groups.txt: [%s] is no group of the world" % key)

    def number(self, key, position):
        """The group's place on the all-time Group chart: groups level on votes share it."""
        return self.group_all.rank.get(self.name(key), position)

    def name(self, key):
        return self.world.groups[key]["name"]

    def prose(self, key):
        if key not in self.text:
            raise w.DataError("prose/05.txt has no [%s] block" % key)
        return self.book.fill(self.text[key])

    def note(self, key):
        if key not in self.notes:
            raise w.DataError("prose/groups.txt has no [%s] block" % key)
        return self.book.fill(self.notes[key])

    def release_points(self, title, numbers=None):
        rel = self.world.releases[title]
        if not rel["hype"]:
            return None
        numbers = numbers or self.all
        return sum(self.h.months[n][rel["type"]].points.get(title, 0) for n in numbers)

    def release_best(self, title):
        rel = self.world.releases[title]
        if not rel["hype"]:
            return None
        return self.h.best_rank(self.all, rel["type"], title)

    def group_rank(self, key, numbers):
        chart = self.h.summed(numbers, "group")
        name = self.name(key)
        return (chart.rank[name], chart.points[name]) if name in chart.points else (None, 0)


def indented(text, first, rest, width=78):
    """Word-wrapped with the first line indented by `first` spaces and the others by `rest`."""
    lines = wrap(text, width - first, " " * (rest - first))
    return [" " * first + line for line in lines]


def month_label(month):
    return w.month_short(month).replace(" 20", " ")


# ---------------------------------------------------------------- preamble

def positions_table(stats):
    """Every group's Group-chart position in every chart, a row per group and year."""
    world, h = stats.world, stats.h
    years = sorted({world.issues[n - 1][1] // 12 for n in stats.all})
    months = " ".join("%2s" % m[0] for m in w.MONTH_NAMES)
    table = Table([Col("No", 2, ">"), Col("Group", 15), Col("Year", 4),
                   Col(months, len(months)), Col("Year", 4, ">")])
    out = table.head()
    for position, key in enumerate(stats.order, 1):
        name = stats.name(key)
        for k, year in enumerate(years):
            cells = []
            for m in range(12):
                n = world.issue_of_month(year * 12 + m)
                if n is None:
                    cells.append(" ")       # no chart named after this month
                else:
                    rank = h.months[n]["group"].rank.get(name)
                    cells.append(str(rank) if rank else "-")
            rank, _ = stats.group_rank(key, h.issues_of_year(year))
            out.append(table.row([stats.number(key, position) if k == 0 else "", name if k == 0 else "", year,
                                  " ".join("%2s" % c for c in cells).rstrip().ljust(len(months)),
                                  ordinal(rank) if rank else "-"]))
    out.append(table.bottom())
    return out


def title(stats):
    world = stats.world
    return ["", centre("G R O U P   R E L E A S E   S T A T S"),
            centre("%d groups, every release since autumn 2024, every vote since issue %d"
                   % (len(world.groups), world.issues[0][0])),
            "<RED>",
            centre("the whole scene in one chapter, group by group, written up by Quillfire")]


def preamble(stats):
    out = ["<WHITE>"] + stats.prose("intro")
    out += positions_table(stats)
    out.append("<GREY>")
    out += stats.prose("positions")
    out.append("")
    return out


# ---------------------------------------------------------------- the sections

def heading(stats, key, position):
    g = stats.world.groups[key]
    chart = stats.group_all
    what = g["what"][0].upper() + g["what"][1:]
    out = [spread("%d. %s" % (stats.number(key, position), g["name"].upper()), "%s · since %d" % (g["country"], g["founded"]))]
    if g["name"] in chart.points:
        wins = stats.h.wins(stats.all, "group", g["name"])
        level = [k for k in chart.order if k != g["name"] and chart.points[k] == chart.points[g["name"]]]
        tied = " (tied with %s)" % " and ".join(level) if level else ""
        out += wrap("%s · all-time Group chart %s%s, %d votes%s"
                    % (what, ordinal(chart.rank[g["name"]]), tied, chart.points[g["name"]],
                       ", %d wins" % wins if wins > 1 else ", 1 win" if wins else ""), 78, "  ")
    else:
        out.append(what)
    return out


def release_table(stats, key):
    world = stats.world
    table = Table([Col("Month", 6), Col("Release", 25), Col("Type", 5), Col("Party, place", 18),
                   Col("Best", 4, ">", False), Col("Votes", 5, ">")])
    out = table.head()
    for title in world.groups[key]["releases"]:
        rel = world.releases[title]
        best = stats.release_best(title)
        pts = stats.release_points(title)
        out.append(table.row([month_label(rel["month"]), title, TYPE_WORD[rel["type"]],
                              party_short(world, rel), best if best else "-",
                              pts if pts is not None else "-"]))
    out.append(table.bottom())
    return out


def release_runs(stats, key):
    """How each charted release ran: its position in every chart from its first on."""
    world, h = stats.world, stats.h
    out = ["  Chart runs, position by position from the first chart each release was in:"]
    for title in world.groups[key]["releases"]:
        rel = world.releases[title]
        if not rel["hype"]:
            continue
        seen = h.appearances(stats.all, rel["type"], title)
        if not seen:
            continue
        ranks = []
        for n in range(seen[0], seen[-1] + 1):
            rank = h.months[n][rel["type"]].rank.get(title)
            ranks.append("%3s" % (rank if rank else "-"))
        first = month_label(world.issues[seen[0] - 1][1])
        out.append(("  %-25s %-6s %s" % (title, first, "".join(ranks))).rstrip())
    return out


def members_table(stats, key):
    """One row per member: what they do and their best all-time person chart."""
    world = stats.world
    table = Table([Col("Member", 12), Col("Does", 20), Col("Best chart", 10), Col("Votes", 5, ">"),
                   Col("Pos", 4, ">"), Col("Wins", 4, ">")])
    out = table.head()
    for handle in world.groups[key]["members"]:
        skills = world.people[handle]["skills"]
        roles = sorted(skills, key=lambda r: (-skills[r], r))
        best = None
        for role in roles:
            cat = w.ROLE_CATEGORY.get(role)
            chart = stats.cat_all.get(cat)
            if chart and handle in chart.points:
                entry = (chart.rank[handle], cat, chart.points[handle])
                best = min(best, entry) if best else entry
        does = ", ".join(ROLE_WORD[r] for r in roles)
        if best:
            rank, cat, pts = best
            out.append(table.row([handle, does, w.CATEGORY_NAME[cat], pts, ordinal(rank),
                                  stats.h.wins(stats.all, cat, handle)]))
        else:
            out.append(table.row([handle, does, "-", "", "", ""]))
    out.append(table.bottom())
    return out


def kinds_text(world, titles):
    counts = {}
    for title in titles:
        kind = world.releases[title]["type"]
        counts[kind] = counts.get(kind, 0) + 1
    return ", ".join("%d %s" % (counts[t], TYPE_PLURAL[t] if counts[t] > 1 else TYPE_PLURAL[t][:-1])
                     for t in w.RELEASE_TYPES if t in counts) or "nothing counted"


def side_facts(stats, key):
    """(label, text) pairs: the group's magazine, its cracks and the parties it ran."""
    world, h = stats.world, stats.h
    facts = []
    for mag in sorted(world.magazines.values(), key=lambda m: m["title"]):
        if mag["group"] == key:
            chart = stats.cat_all["magazine"]
            wins = h.wins(stats.all, "magazine", mag["title"])
            facts.append(("Magazine", "%s, %s all-time, %d votes%s"
                          % (mag["title"], ordinal(chart.rank[mag["title"]]), chart.points[mag["title"]],
                             ", %d wins" % wins if wins else "")))
    if key in world.cracks:
        chart = stats.cat_all["cracking"]
        by_year = [sum(v for m, v in world.cracks[key].items() if m // 12 == y) for y in (2025, 2026)]
        facts.append(("Cracks", "%d in 2025, %d in 2026; Cracking chart %s all-time, %d votes"
                      % (by_year[0], by_year[1], ordinal(chart.rank[stats.name(key)]),
                         chart.points[stats.name(key)])))
    hosted = [p for p in sorted(world.parties.values(), key=lambda p: p["month"]) if p["organiser"] == key]
    if hosted:
        chart = stats.cat_all["party"]
        facts.append(("Party", "; ".join("%s, %d visitors, %d votes" % (p["name"], p["visitors"],
                                                                       chart.points.get(p["name"], 0))
                                         for p in hosted)))
    return facts


def facts_lines(stats, key):
    world, h = stats.world, stats.h
    g = world.groups[key]
    name = g["name"]
    facts = [("Released", kinds_text(world, g["releases"]))]
    votes = sum(stats.release_points(t) or 0 for t in g["releases"])
    if any(world.releases[t]["hype"] for t in g["releases"]):
        facts.append(("Release votes", "%d in the Demo and Intro charts" % votes))
    seen = h.appearances(stats.all, "group", name)
    if seen:
        best = max(seen, key=lambda n: (h.months[n]["group"].points[name], -n))
        chart = h.months[best]["group"]
        level = sum(1 for v in chart.points.values() if v == chart.points[name]) > 1
        facts.append(("Best month", "%s, %d votes, %s%s in the Group chart"
                      % (w.month_name(world.issues[best - 1][1]), chart.points[name],
                         "shared " if level else "", ordinal(chart.rank[name]))))
    years = []
    for year in sorted({world.issues[n - 1][1] // 12 for n in stats.all}):
        rank, pts = stats.group_rank(key, h.issues_of_year(year))
        years.append("%d %s (%d)" % (year, ordinal(rank), pts) if rank else "%d none" % year)
    missing = len(stats.all) - len(seen)
    facts.append(("Group chart", " · ".join(years) + (" · missing from %d of %d charts"
                                                      % (missing, len(stats.all)) if missing else "")))
    facts += side_facts(stats, key)
    out = []
    for label, text in facts:
        out += indented("%-13s %s" % (label, text), 2, 16)
    return out


def full_section(stats, key, position):
    out = ["<H6>", "<WHITE>"] + heading(stats, key, position)
    out += ["<GREY>"] + stats.note(key)
    out += ["<WHITE>"] + release_table(stats, key)
    out += ["<GREY>"] + release_runs(stats, key) + [""]
    out += ["<WHITE>"] + members_table(stats, key)
    out += ["<GREY>"] + facts_lines(stats, key) + [""]
    out += ["<WHITE>"] + stats.note(key + " quote")
    out.append("")
    return out


def short_section(stats, key, position):
    world, h = stats.world, stats.h
    g = world.groups[key]
    out = ["<H6>", "<WHITE>"] + heading(stats, key, position)
    out += ["<GREY>"] + stats.note(key)
    members = ", ".join("%s (%s)" % (m, ", ".join(ROLE_WORD[r] for r in sorted(
        world.people[m]["skills"], key=lambda r: (-world.people[m]["skills"][r], r)))) for m in g["members"])
    out += indented("Members: " + members, 2, 4)
    rels = []
    for title in g["releases"]:
        rel = world.releases[title]
        where = party_short(world, rel) if rel["party"] else month_label(rel["month"])
        best = stats.release_best(title)
        rels.append("%s (%s, %s%s)" % (title, TYPE_WORD[rel["type"]], where,
                                       ", best %s" % ordinal(best) if best else ""))
    out += indented("Releases: " + ("; ".join(rels) or "none counted"), 2, 4)
    out += short_facts(stats, key)
    out.append("")
    return out


def short_facts(stats, key):
    world, h = stats.world, stats.h
    name = stats.name(key)
    seen = h.appearances(stats.all, "group", name)
    parts = []
    if seen:
        best = min(h.months[n]["group"].rank[name] for n in seen)
        first = [n for n in seen if h.months[n]["group"].rank[name] == best][0]
        parts.append("best %s (%s)" % (ordinal(best), month_label(world.issues[first - 1][1])))
    for year in sorted({world.issues[n - 1][1] // 12 for n in stats.all}):
        rank, _ = stats.group_rank(key, h.issues_of_year(year))
        parts.append("%d %s" % (year, ordinal(rank) if rank else "none"))
    missing = len(stats.all) - len(seen)
    if missing:
        parts.append("missing from %d chart%s" % (missing, "" if missing == 1 else "s"))
    out = indented("Group chart: " + ", ".join(parts), 2, 4)
    for label, text in side_facts(stats, key):
        out += indented("%s: %s" % (label, text), 2, 4)
    return out


# ---------------------------------------------------------------- reference blocks

def block_heading(stats, title, right, text_key):
    return ["<WHITE>", BANNER, spread(title, right), BANNER, "<GREY>"] + stats.prose(text_key)


def year_section(stats, year):
    world, h = stats.world, stats.h
    numbers = h.issues_of_year(year)
    rels = [t for t in world.release_order if world.releases[t]["month"] // 12 == year]
    out = block_heading(stats, "THE YEAR %d BY KIND OF RELEASE" % year, "%d releases" % len(rels),
                        "year%d" % year)
    for kind, colour in KIND_COLOUR:
        mine = sorted((t for t in rels if world.releases[t]["type"] == kind),
                      key=lambda t: (world.releases[t]["month"], t))
        pts = sum(stats.release_points(t, numbers) or 0 for t in mine)
        out += [colour, "%s: %d%s" % (TYPE_PLURAL[kind].upper(), len(mine),
                                       ", %d votes in %d" % (pts, year) if kind in ("demo", "intro") else "")]
        for t in mine:
            rel = world.releases[t]
            votes = stats.release_points(t, numbers)
            line = "  %-4s %-25s %-16s %-18s%s" % (
                w.MONTH_NAMES[rel["month"] % 12][:3], t, stats.name(rel["group"]),
                party_short(world, rel) if rel["party"] else "",
                "%5d" % votes if votes is not None else "")
            out.append(line.rstrip())
    tools = sorted((t for t in rels if world.releases[t]["type"] == "tool"),
                   key=lambda t: (world.releases[t]["month"], t))
    mags = stats.h.summed(numbers, "magazine")
    out += ["<PURPLE>", "TOOLS AND MAGAZINES: %d tools; %d magazines in the Magazine chart"
            % (len(tools), len(mags.points))]
    for t in tools:
        rel = world.releases[t]
        out.append("  %-4s %-25s %s" % (w.MONTH_NAMES[rel["month"] % 12][:3], t, stats.name(rel["group"])))
    for name in mags.order:
        out.append("  %-30s %-16s %5d votes, %s" % (name, stats.name(world.magazine_by_title(name)["group"]),
                                                    mags.points[name], ordinal(mags.rank[name])))
    cracks = h.summed(numbers, "cracking")
    out += ["<CYAN>", "CRACKS AND TRAINERS: %d by the %s cracking groups (the counter's own lists)"
            % (sum(v for c in world.cracks.values() for m, v in c.items() if m // 12 == year),
               number_word(len(world.cracks)))]
    for name in cracks.order:
        key = world.group_key_of_name(name)
        quarters = [sum(world.cracks[key].get(year * 12 + q * 3 + k, 0) for k in range(3)) for q in range(4)]
        out.append("  %-16s Q1 %2d  Q2 %2d  Q3 %2d  Q4 %2d   chart: %4d votes, %s"
                   % (name, quarters[0], quarters[1], quarters[2], quarters[3], cracks.points[name],
                      ordinal(cracks.rank[name])))
    out += ["<GREY>"] + stats.prose("year%d end" % year) + [""]
    return out


FULL_DEPTH = 10
# How deep the front page (chapter 2) prints each chart; this chapter goes on from there.
FRONT_DEPTH = {"group": 10, "demo": 10, "intro": 10, "musician": 10, "graphician": 5, "coder": 5,
               "cracking": 3, "magazine": 3, "party": 2}
CHART_COLOUR = {"group": None, "demo": "<RED>", "intro": "<GREEN>", "musician": "<BLUE>",
                "graphician": "<YELLOW>", "coder": "<PURPLE>", "cracking": "<CYAN>"}


def full_charts(stats):
    """This month's chart of every category from where the front page stops, ten places
    further, with last month's place, the movement mark and the charts the entry stood in."""
    world, h, book = stats.world, stats.h, stats.book
    n = book.now
    month = w.month_name(world.issues[n - 1][1])
    out = ["<WHITE>", BANNER, spread("THIS MONTH'S CHARTS BELOW THE FRONT PAGE", month),
           BANNER, "  %-10s Pos Last Move  %-34s  In Votes  Share" % ("Category", "Entry")]
    for cat in w.CATEGORY_KEYS:
        chart = h.months[n][cat]
        if CHART_COLOUR.get(cat):
            out.append(CHART_COLOUR[cat])
        elif cat in ("magazine", "party"):
            out.append("")          # the last three share a colour: a blank line parts them
        side = [w.CATEGORY_NAME[cat].split()[0], "%d voters" % chart.voters, "%d pts" % chart.total,
                "%d named" % len(chart.points)]
        start = FRONT_DEPTH[cat]
        for k, name in enumerate(chart.order[start:start + FULL_DEPTH]):
            prev, mark = h.movement(n, cat, name)
            label = world.entry_label(cat, name)
            if len(label) > 34:
                label = name
            out.append("  %-10s %3d %4s %4s  %-34s %3d %5d %5s%%" % (
                side[k] if k < len(side) else "", chart.rank[name], prev or "-", mark or "", label,
                len(h.appearances(book.all_issues, cat, name)), chart.points[name],
                chart.share(name)))
    out += ["<GREY>"] + stats.prose("full charts end") + [""]
    return out


def compo_lines(world, party_key, kind):
    entries = sorted((world.releases[t]["place"], t) for t in world.release_order
                     if world.releases[t]["party"] == party_key and world.releases[t]["type"] == kind
                     and world.releases[t]["place"])
    if not entries:
        return []
    name = world.parties[party_key]["name"]
    text = "%s: " % name + ", ".join("%d. %s (%s)" % (p, t, world.groups[world.releases[t]["group"]]["name"])
                                     for p, t in entries)
    return indented(text, 2, 6)


def party_section(stats):
    world = stats.world
    parties = sorted(world.parties.values(), key=lambda p: (p["month"], p["name"]))
    out = block_heading(stats, "THE PARTIES, COMPETITION BY COMPETITION", "%d parties" % len(parties),
                        "parties")
    titles = [("demo", "<RED>", "DEMO COMPETITIONS"), ("intro", "<GREEN>", "INTRO COMPETITIONS"),
              ("musicdisk", "<BLUE>", "MUSIC COMPETITIONS (music disks and music entries)"),
              ("gfx", "<YELLOW>", "GRAPHICS COMPETITIONS")]
    for kind, colour, title in titles:
        out += [colour, title]
        for p in parties:
            out += compo_lines(world, p["key"], kind)
    out += ["<CYAN>", "WHO RAN THEM (country, organisers, visitors per year, as the organisers count)"]
    seen = []
    for p in parties:
        base = p["name"].rsplit(" ", 1)[0]
        if base in seen:
            continue
        seen.append(base)
        years = ", ".join("%s %d" % (q["name"].rsplit(" ", 1)[1], q["visitors"]) for q in parties
                          if q["name"].rsplit(" ", 1)[0] == base)
        org = world.groups[p["organiser"]]
        out.append("  %-16s %-9s %-16s %s" % (base, p["country"], org["name"], years))
    out += ["<GREY>"] + stats.prose("parties end") + [""]
    return out


def country_section(stats):
    world, h = stats.world, stats.h
    countries = sorted({g["country"] for g in world.groups.values()})
    out = block_heading(stats, "THE SCENE BY COUNTRY", "%d countries" % len(countries), "countries")

    def table(colour, title, cols, rows):
        t = Table(cols, indent=2)
        body = [t.row(r) for r in rows]
        return [colour, title] + t.head() + body + [t.bottom()]

    by = {c: [k for k in world.group_order if world.groups[k]["country"] == c] for c in countries}

    def releases_of(c, kind):
        return [t for k in by[c] for t in world.groups[k]["releases"] if world.releases[t]["type"] == kind]

    for kind, colour in (("demo", "<RED>"), ("intro", "<GREEN>")):
        rows = []
        for c in countries:
            mine = releases_of(c, kind)
            pts = sum(stats.release_points(t) for t in mine)
            best = min([stats.release_best(t) for t in mine if stats.release_best(t)] or [0])
            rows.append([c, len(by[c]), len(mine), pts, ordinal(best) if best else "-"])
        rows.sort(key=lambda r: (-r[3], r[0]))
        out += table(colour, TYPE_PLURAL[kind].upper() + " BY COUNTRY",
                     [Col("Country", 10), Col("Groups", 6, ">"), Col(TYPE_PLURAL[kind].capitalize(), 6, ">"),
                      Col("Votes", 6, ">"), Col("Best", 4, ">")], rows)
    for kind, cat, colour in (("musicdisk", "musician", "<BLUE>"), ("gfx", "graphician", "<YELLOW>")):
        rows = []
        chart = stats.cat_all[cat]
        for c in countries:
            people = [p for k in by[c] for p in world.groups[k]["members"] if p in chart.points]
            top = min(people, key=lambda p: chart.rank[p]) if people else "-"
            rows.append([c, len(releases_of(c, kind)), sum(chart.points[p] for p in people), top])
        rows.sort(key=lambda r: (-r[2], r[0]))
        word = "Music disks" if kind == "musicdisk" else "Graphics"
        out += table(colour, "%s AND %s VOTES BY COUNTRY" % (word.upper(), w.CATEGORY_NAME[cat].upper()),
                     [Col("Country", 10), Col(word, 11, ">"), Col("Votes", 6, ">"),
                      Col("Best placed", 12)], rows)
    rows = []
    for c in countries:
        names = [world.groups[k]["name"] for k in by[c]]
        pts = sum(stats.group_all.points.get(n, 0) for n in names)
        wins = sum(h.wins(stats.all, "group", n) for n in names)
        rows.append([c, len(names), pts, wins])
    rows.sort(key=lambda r: (-r[2], r[0]))
    out += table("<PURPLE>", "GROUP CHART VOTES BY COUNTRY, ALL-TIME",
                 [Col("Country", 10), Col("Groups", 6, ">"), Col("Votes", 6, ">"), Col("Wins", 4, ">")], rows)
    rows = []
    for c in countries:
        crackers = [k for k in by[c] if k in world.cracks]
        n = sum(sum(world.cracks[k].values()) for k in crackers)
        rows.append([c, ", ".join(world.groups[k]["name"] for k in crackers) or "-", n])
    rows.sort(key=lambda r: (-r[2], r[0]))
    first, last = (min(m for c in world.cracks.values() for m in c),
                   max(m for c in world.cracks.values() for m in c))
    out += table("<CYAN>", "CRACKS AND TRAINERS BY COUNTRY, %s TO %s"
                 % (w.month_name(first).upper(), w.month_name(last).upper()),
                 [Col("Country", 10), Col("Cracking groups", 34), Col("Cracks", 6, ">")], rows)
    out += ["<GREY>"] + stats.prose("countries end")
    return out


def chapter(book):
    stats = Stats(book)
    # The charts below the front page's places come first, then the groups.
    out = title(stats) + full_charts(stats) + preamble(stats)
    for position, key in enumerate(stats.order, 1):
        out += (full_section if position <= FULL else short_section)(stats, key, position)
    out += year_section(stats, book.year)
    out += party_section(stats)
    out += country_section(stats)
    out.append("<END>")
    return out
