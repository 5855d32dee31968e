"""Chapter 5, the group release statistics: one section per group, four overview sections.

Colours: each group section is a white heading, grey notes, the white release table and
grey totals; the groups highest in the all-time Group chart get a white/grey pair more
with their month-by-month curve. The overviews colour their blocks by kind of release.
"""
import world as w
from tables import Col, Table, ordinal, wrap, spread, centre

GROUPS = 26
CURVES = 7
TYPE_WORD = {"demo": "demo", "intro": "intro", "musicdisk": "music", "gfx": "gfx", "tool": "tool"}
TYPE_PLURAL = {"demo": "demos", "intro": "intros", "musicdisk": "music disks",
               "gfx": "graphics collections", "tool": "tools"}
ROLE_WORD = {"c": "code", "g": "graphics", "m": "music", "x": "cracking", "w": "words",
             "o": "organising"}
KIND_COLOUR = [("demo", "<RED>"), ("intro", "<GREEN>"), ("musicdisk", "<BLUE>"), ("gfx", "<YELLOW>")]


def party_short(world, rel):
    if not rel["party"]:
        return "-"
    name = world.parties[rel["party"]]["name"].rsplit(" ", 1)[0]
    return "%s #%d" % (name, rel["place"]) if rel["place"] else name


def read_blurbs(world):
    blurbs, key = {}, None
    with open(world.path("prose", "groups.txt"), encoding="utf-8") as f:
        for line in f.read().rstrip("\n").split("\n"):
            if line.startswith("#"):
                continue
            if line.startswith("[") and line.endswith("]"):
                key = line[1:-1]
                blurbs[key] = []
            elif key:
                blurbs[key].append(line)
    for key in blurbs:
        while blurbs[key] and not blurbs[key][-1]:
            blurbs[key].pop()
    return blurbs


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

    def group_line(self, key, numbers):
        chart = self.h.summed(numbers, "group")
        name = self.world.groups[key]["name"]
        if name not in chart.points:
            return "no votes"
        return "%d votes, %s" % (chart.points[name], ordinal(chart.rank[name]))


def intro(stats):
    world = stats.world
    first, last = world.issues[0][1], world.issues[-1][1]
    return ["", "<WHITE>", centre("G R O U P   R E L E A S E   S T A T S"),
            centre("%d groups, every release since autumn 2024, every vote since issue 1" % GROUPS),
            "<RED>",
            "Votes are chart points from the Demo and Intro charts of all %d issues." % len(world.issues),
            "<WHITE>"] + wrap(
        "The groups stand in the order of the all-time Group chart. Each table lists "
        "the group's releases with the month, the party and competition place where it "
        "was shown, the best monthly position the release reached in its chart and the "
        "votes it gathered from %s to %s. Music disks, graphics collections and tools "
        "have no chart of their own; their makers are counted in the Musician and "
        "Graphician charts instead. Compiled from the sheets by Quillfire, who would "
        "like a holiday." % (w.month_name(first), w.month_name(last))) + [""]


def release_table(stats, key):
    world = stats.world
    table = Table([Col("Month", 6), Col("Release", 25), Col("Type", 5), Col("Party, place", 18),
                   Col("Best", 4, ">", False), Col("Votes", 5, ">")])
    out = table.head()
    for title in world.groups[key]["releases"]:
        rel = world.releases[title]
        best = stats.release_best(title)
        pts = stats.release_points(title)
        out.append(table.row([w.month_short(rel["month"]).replace(" 20", " "), title,
                              TYPE_WORD[rel["type"]], party_short(world, rel),
                              best if best else "-", pts if pts is not None else "-"]))
    if not world.groups[key]["releases"]:
        out.append(table.row(["", "(no releases counted)", "", "", "", ""]))
    out.append(table.bottom())
    return out


def members_lines(stats, key):
    """One line per member: what they do and their best all-time person chart."""
    world = stats.world
    out = ["  %-13s %-22s %-16s %6s %5s %5s" % ("Member", "Does", "All-time chart", "Votes", "Pos",
                                               "Wins")]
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
            out.append("  %-13s %-22s %-16s %6d %5s %5d" % (handle, does, w.CATEGORY_NAME[cat], pts,
                                                           ordinal(rank), stats.h.wins(stats.all, cat, handle)))
        else:
            out.append(("  %-13s %-22s %s" % (handle, does, "-")).rstrip())
    return out


def totals_lines(stats, key):
    world, h = stats.world, stats.h
    g = world.groups[key]
    counts = {}
    for title in g["releases"]:
        counts[world.releases[title]["type"]] = counts.get(world.releases[title]["type"], 0) + 1
    kinds = ", ".join("%d %s" % (counts[t], TYPE_PLURAL[t] if counts[t] > 1 else TYPE_PLURAL[t][:-1])
                      for t in w.RELEASE_TYPES if t in counts) or "nothing counted"
    votes = sum(stats.release_points(t) or 0 for t in g["releases"])
    out = ["Released: %s. Votes: %d." % (kinds, votes)]
    if len(out[0]) > 78:
        # Too long for one line: the votes get a line of their own rather than a stray number.
        out = ["Released: %s." % kinds, "Votes: %d." % votes]
    charts = len(h.appearances(stats.all, "group", g["name"]))
    if charts:
        best = max(h.appearances(stats.all, "group", g["name"]),
                   key=lambda n: (h.months[n]["group"].points[g["name"]], -n))
        chart = h.months[best]["group"]
        out.append("Best month: %s, %d votes and %s place in the Group chart."
                   % (w.month_name(world.issues[best - 1][1]), chart.points[g["name"]],
                      ordinal(chart.rank[g["name"]])))
    out.append("Group chart 2025: %s; 2026: %s; in %d of %d charts."
               % (stats.group_line(key, h.issues_of_year(2025)),
                  stats.group_line(key, h.issues_of_year(2026)), charts, len(stats.all)))
    for mag in sorted(world.magazines.values(), key=lambda m: m["title"]):
        if mag["group"] == key:
            chart = stats.cat_all["magazine"]
            out.append("Magazine chart, all-time: %s %s, %d votes, %d wins."
                       % (mag["title"], ordinal(chart.rank[mag["title"]]), chart.points[mag["title"]],
                          h.wins(stats.all, "magazine", mag["title"])))
    if key in world.cracks:
        chart = stats.cat_all["cracking"]
        by_year = [sum(v for m, v in world.cracks[key].items() if m // 12 == y) for y in (2025, 2026)]
        out.append("Cracks and trainers: %d in 2025, %d in 2026. Cracking chart: %d votes, %s."
                   % (by_year[0], by_year[1], chart.points[g["name"]], ordinal(chart.rank[g["name"]])))
    for party in sorted(world.parties.values(), key=lambda p: p["month"]):
        if party["organiser"] == key and party["month"] >= w.month_index("2025-01"):
            chart = stats.cat_all["party"]
            out.append("Organised %s (%d visitors): %d votes in the Party chart."
                       % (party["name"], party["visitors"], chart.points.get(party["name"], 0)))
    return out


def curve_lines(stats, key):
    world, h = stats.world, stats.h
    name = world.groups[key]["name"]
    cells = []
    for n in stats.all:
        chart = h.months[n]["group"]
        month = world.issues[n - 1][1]
        rank = chart.rank.get(name)
        cells.append("%s %3s %3d" % (w.month_short(month).replace(" 20", "/"),
                                     rank if rank else "-", chart.points.get(name, 0)))
    return ["  " + "  ".join(cells[k:k + 5]) for k in range(0, len(cells), 5)]


def group_section(stats, key, position, blurbs):
    world = stats.world
    g = world.groups[key]
    chart = stats.group_all
    out = ["<H6>", "<WHITE>",
           spread("%d. %s" % (position, g["name"].upper()), "%s · since %d" % (g["country"], g["founded"]))]
    if g["name"] in chart.points:
        wins = stats.h.wins(stats.all, "group", g["name"])
        out += wrap("%s · all-time Group chart %s, %d votes%s"
                    % (g["what"][0].upper() + g["what"][1:], ordinal(chart.rank[g["name"]]),
                       chart.points[g["name"]], ", %d wins" % wins if wins > 1 else
                       ", 1 win" if wins else ""), 78, "  ")
    else:
        out.append(g["what"][0].upper() + g["what"][1:])
    out.append("<GREY>")
    out += blurbs.get(key, [])
    out += members_lines(stats, key)
    out.append("<WHITE>")
    out += release_table(stats, key)
    out.append("<GREY>")
    for line in totals_lines(stats, key):
        out += wrap(line, 78, "  ")
    # The leading groups get their curve as a block of its own; the rest keep it in the notes.
    if position <= CURVES:
        out += ["<WHITE>", "Group chart, issue by issue (month, position, votes):", "<GREY>"]
    else:
        out += ["Group chart, issue by issue (month, position, votes):"]
    out += curve_lines(stats, key)
    out.append("")
    return out


def year_section(stats, year):
    world, h = stats.world, stats.h
    numbers = h.issues_of_year(year)
    rels = [t for t in world.release_order if world.releases[t]["month"] // 12 == year]
    out = ["<H6>", "<WHITE>", spread("THE YEAR %d BY KIND OF RELEASE" % year, "%d releases" % len(rels)),
           "Votes: what the release earned in the %d charts of %d." % (len(numbers), year)]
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
                w.MONTH_NAMES[rel["month"] % 12][:3], t, world.groups[rel["group"]]["name"],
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
        out.append("  %-4s %-25s %s" % (w.MONTH_NAMES[rel["month"] % 12][:3], t,
                                        world.groups[rel["group"]]["name"]))
    for name in mags.order:
        out.append("  %-30s %-16s %5d votes, %s" % (name, world.groups[world.magazine_by_title(name)["group"]]["name"],
                                                    mags.points[name], ordinal(mags.rank[name])))
    cracks = h.summed(numbers, "cracking")
    out += ["<CYAN>", "CRACKS AND TRAINERS: %d by the five cracking groups"
            % sum(v for c in world.cracks.values() for m, v in c.items() if m // 12 == year)]
    for name in cracks.order:
        key = world.group_key_of_name(name)
        quarters = [sum(world.cracks[key].get(year * 12 + q * 3 + k, 0) for k in range(3)) for q in range(4)]
        out.append("  %-16s Q1 %2d  Q2 %2d  Q3 %2d  Q4 %2d   chart: %4d votes, %s"
                   % (name, quarters[0], quarters[1], quarters[2], quarters[3], cracks.points[name],
                      ordinal(cracks.rank[name])))
    out.append("")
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
    return wrap("  " + text, 78, "      ")


def party_section(stats):
    world = stats.world
    parties = sorted(world.parties.values(), key=lambda p: (p["month"], p["name"]))
    out = ["<H6>", "<WHITE>", spread("THE PARTIES, COMPETITION BY COMPETITION", "%d parties" % len(parties)),
           "Compo places as the parties gave them; groups not counted here are left out."]
    titles = [("demo", "<RED>", "DEMO COMPETITIONS"), ("intro", "<GREEN>", "INTRO COMPETITIONS"),
              ("musicdisk", "<BLUE>", "MUSIC COMPETITIONS (music disks and music entries)"),
              ("gfx", "<YELLOW>", "GRAPHICS COMPETITIONS")]
    for kind, colour, title in titles:
        out += [colour, title]
        for p in parties:
            out += compo_lines(world, p["key"], kind)
    chart = stats.cat_all["party"]
    out += ["<PURPLE>", "THE PARTY CHART, ALL-TIME (votes, best monthly position, months charted)"]
    for name in chart.order:
        months = len(stats.h.appearances(stats.all, "party", name))
        out.append("  %-4s %-22s %5d votes   best %-4s  in %d chart%s"
                   % (ordinal(chart.rank[name]), name, chart.points[name],
                      ordinal(stats.h.best_rank(stats.all, "party", name)), months,
                      "" if months == 1 else "s"))
    out += ["<CYAN>", "WHO RAN THEM (country, organisers, visitors per year)"]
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
    out.append("")
    return out


def country_section(stats):
    world, h = stats.world, stats.h
    countries = sorted({g["country"] for g in world.groups.values()})
    out = ["<H6>", "<WHITE>", spread("THE SCENE BY COUNTRY", "%d countries" % len(countries)),
           "All releases counted since autumn 2024 and all votes since issue 1."]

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
    out += table("<CYAN>", "CRACKS AND TRAINERS BY COUNTRY, JANUARY 2025 TO NOVEMBER 2026",
                 [Col("Country", 10), Col("Cracking groups", 34), Col("Cracks", 6, ">")], rows)
    return out


def chapter(book):
    stats = Stats(book)
    blurbs = read_blurbs(stats.world)
    out = intro(stats)
    out += year_section(stats, book.year)
    for position, key in enumerate(stats.order[:GROUPS], 1):
        out += group_section(stats, key, position, blurbs)
    out += year_section(stats, book.year - 1)
    out += party_section(stats)
    out += country_section(stats)
    out.append("<END>")
    return out
