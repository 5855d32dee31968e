#!/usr/bin/env python3
"""Checks the counting rules on small hand-made sheets and the issue's facts on the real data."""
import os
import re
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import world as w  # noqa: E402

REAL = os.path.join(HERE, "..", "..", "content", "world")

FIXTURE = {
    "groups.txt": "alpha | Alpha | Velmark | 2020 | 5 | demos\n"
                  "beta  | Beta  | Karsk   | 2021 | 5 | demos\n"
                  "gamma | Gamma | Tesk    | 2022 | 5 | cracks\n",
    "people.txt": "Ann | alpha | c5\nBob | beta | m5\n",
    "parties.txt": "fest | Fest 2025 | Tesk | 2025-01 | gamma | 10\n",
    "releases.txt": "One | alpha | demo | 2025-01 | fest | 1 | 5\n"
                    "Two | beta  | demo | 2025-01 | -    | - | 5\n",
    "magazines.txt": "mag | Mag | beta | 2024-01 | 5\n",
    "issues.txt": "1 | 2025-01 | 2\n2 | 2025-02 | 2\n3 | 2025-03 | 2\n",
    "cracks.txt": "gamma | 1 1 1 1 1 1 1 1 1 1 1 1 | 1 1 1 1 1 1 1 1 1 1 1\n",
}


def sheet(number, voter, group="", demo="", rest=7):
    return " | ".join(["%03d" % number, voter, group, demo] + [""] * rest)


class Fixture(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        os.makedirs(os.path.join(self.dir, "sheets"))
        for name, text in FIXTURE.items():
            with open(os.path.join(self.dir, name), "w", encoding="utf-8") as f:
                f.write(text)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def write_sheets(self, number, lines):
        with open(os.path.join(self.dir, "sheets", "%02d.txt" % number), "w", encoding="utf-8") as f:
            f.write("# test\n" + "\n".join(lines) + "\n")


class Shares(unittest.TestCase):
    def test_share_rounds_half_to_even_tenth(self):
        cases = [((1, 3), "33.3"), ((2, 3), "66.7"), ((1, 16), "6.2"), ((3, 16), "18.8"),
                 ((5, 5), "100.0"), ((1, 2000), "0.0"), ((1, 1999), "0.1")]
        for (points, total), want in cases:
            self.assertEqual(w.share_text(points, total), want, (points, total))

    def test_equal_votes_share_a_rank_and_skip_the_next(self):
        chart = w.Chart({"b": 10, "A": 10, "c": 8, "d": 3}, 4, 4)
        self.assertEqual(chart.order, ["A", "b", "c", "d"])
        self.assertEqual([chart.rank[k] for k in chart.order], [1, 1, 3, 4])


class Counting(Fixture):
    def test_points_voters_struck_lines_and_movement(self):
        # Issue 1: Alpha 5+4, Beta 4+5. Issue 2: Alpha only. Issue 3: Beta back, Gamma new.
        self.write_sheets(1, [sheet(1, "-", "Alpha, Beta"), sheet(2, "-", "Beta, Alpha")])
        self.write_sheets(2, [sheet(1, "beta", "!Beta, Alpha"), sheet(2, "-")])
        self.write_sheets(3, [sheet(1, "-", "Beta, Alpha, Gamma"), sheet(2, "-", "Beta")])
        world = w.World(self.dir)
        history = w.History(world)
        one, two, three = (history.months[n]["group"] for n in (1, 2, 3))
        self.assertEqual(one.points, {"Alpha": 9, "Beta": 9})
        self.assertEqual((one.rank["Alpha"], one.rank["Beta"]), (1, 1))
        # A struck line gives nothing and the name below keeps its 2nd place (4 points).
        self.assertEqual(two.points, {"Alpha": 4})
        self.assertEqual(two.voters, 1)
        self.assertEqual(history.struck[2], 1)
        self.assertEqual(three.points, {"Beta": 10, "Alpha": 4, "Gamma": 3})
        self.assertEqual(three.voters, 2)
        self.assertEqual(history.movement(3, "group", "Beta"), (None, "RE"))
        self.assertEqual(history.movement(3, "group", "Gamma"), (None, "NEW"))
        self.assertEqual(history.movement(3, "group", "Alpha"), (1, "-1"))
        self.assertEqual(history.movement(2, "group", "Alpha"), (1, ""))
        total = history.summed([1, 2, 3], "group")
        self.assertEqual(total.points, {"Alpha": 17, "Beta": 19, "Gamma": 3})
        self.assertEqual(history.wins([1, 2, 3], "group", "Alpha"), 2)
        self.assertEqual(history.best_rank([1, 2, 3], "group", "Gamma"), 3)

    def test_climbing_gives_a_plus_mark(self):
        self.write_sheets(1, [sheet(1, "-", "Alpha, Beta, Gamma"), sheet(2, "-")])
        self.write_sheets(2, [sheet(1, "-", "Gamma, Alpha"), sheet(2, "-")])
        self.write_sheets(3, [sheet(1, "-"), sheet(2, "-")])
        history = w.History(w.World(self.dir))
        self.assertEqual(history.movement(2, "group", "Gamma"), (3, "+2"))

    def test_bad_sheets_are_refused(self):
        cases = [
            ("own group not struck", sheet(1, "alpha", "Alpha")),
            ("a name twice", sheet(1, "-", "Beta, Beta")),
            ("six names", sheet(1, "-", "", "One, Two, One, Two, One, Two")),
            ("unknown entry", sheet(1, "-", "Delta")),
            ("field missing", "001 | - | Alpha"),
        ]
        for label, line in cases:
            self.write_sheets(1, [line, sheet(2, "-")])
            with self.assertRaises((w.DataError, KeyError), msg=label):
                w.read_sheets(w.World(self.dir), 1)

    def test_sheet_count_must_match_the_issue_list(self):
        self.write_sheets(1, [sheet(1, "-", "Alpha")])
        with self.assertRaises(w.DataError):
            w.count_month(w.World(self.dir), 1)


class Prose(Fixture):
    """The {...} fields of the hand-written chapters, on the fixture's three issues."""

    def setUp(self):
        super().setUp()
        import make_chapters
        self.make = make_chapters
        self.write_sheets(1, [sheet(1, "-", "Alpha, Beta"), sheet(2, "-", "Beta")])
        self.write_sheets(2, [sheet(1, "-", "Beta, Gamma"), sheet(2, "-", "Beta")])
        self.write_sheets(3, [sheet(1, "-", "Gamma, Beta") + " | Gamma, for once.",
                              sheet(2, "gamma", "!Gamma, Beta", rest=7) + " | Sorry."])
        self.book = make_chapters.Book(w.World(self.dir))

    def fill(self, text):
        return self.make.fill(self.book, [text], self.make.BLOCKS)

    def test_fields_name_new_entries_and_what_dropped_out(self):
        cases = [("{m2|group||newbest}", "Gamma"), ("{m2|group||newcount}", "1"), ("{m3|group|#1|name}", "Beta"),
                 ("{m3|group|Gamma|prevord}", "2nd"), ("{m2|group||dropped}", "Alpha"),
                 ("{issue|3|struck:word}", "one"), ("{issue|3|struckat}", "002"), ("{cracks|gamma|best}", "1")]
        for field, want in cases:
            self.assertEqual(self.fill(field), [want], field)
        # A chart that lost two of the last top ten names both, in their old order.
        self.write_sheets(2, [sheet(1, "-", "Gamma"), sheet(2, "-")])
        self.book = self.make.Book(w.World(self.dir))
        self.assertEqual(self.fill("{m2|group||dropped}"), ["Beta and Alpha"])

    def test_counting_fields_recount_the_world(self):
        cases = [("{members|alpha|count}", "1"), ("{members|alpha+beta|size:word}", "one"),
                 ("{country|Velmark|groups}", "1"), ("{releases|alpha|demo}", "1"),
                 ("{releases|*|any|2025}", "2"), ("{releases|alpha|compowins}", "1"),
                 ("{releases|beta|compo:none}", "none"), ("{sheets|3|-}", "1"),
                 ("{sheets|3|gamma|group|Beta}", "1"), ("{sheets|3|-|group|Gamma|first}", "1"),
                 ("{sheets|3|-|group|Beta|first}", "0"), ("{party|fest|visitors}", "10"),
                 ("{issue|all|rise}", "0"), ("{issue|all|falls}", "0")]
        for field, want in cases:
            self.assertEqual(self.fill(field), [want], field)
        for field in ("{members|alpha+gamma|size}", "{country|Nowhere|groups}", "{releases|alpha|song}",
                      "{sheets|3|delta}", "{sheets|3|-|group|Delta}"):
            with self.assertRaises(w.DataError, msg=field):
                self.fill(field)
        self.assertEqual([self.make.number_word(v) for v in (0, 20, 23, 40, 100)],
                         ["no", "twenty", "twenty-three", "forty", "100"])

    def test_a_field_fails_on_a_name_the_world_does_not_know(self):
        for field in ("{m3|group|Gamma Ray|points}", "{m3|coder|Bob|points}",
                      "{m3|group|Alpha|points}", "{m3|group|Beta|bogus}"):
            with self.assertRaises(w.DataError, msg=field) as caught:
                self.fill(field)
            self.assertIn("prose line 1", str(caught.exception))
        with self.assertRaisesRegex(w.DataError, "Gamma Ray is no group"):
            self.fill("{m3|group|Gamma Ray|points}")

    def test_the_comments_block_gives_each_sheet_its_sender(self):
        self.assertEqual(self.book.world.issues[-1][0], 3)
        self.assertEqual(self.fill("@@comments"),
                         ['  001 (no group): "Gamma, for once."',
                          '  002 (Gamma, one struck): "Sorry."'])

    def test_every_comment_is_printed_once(self):
        self.assertEqual(self.fill("@@comments 002"), ['  002 (Gamma, one struck): "Sorry."'])
        with self.assertRaisesRegex(w.DataError, "printed nowhere: 001"):
            self.make.check_comments(self.book)
        self.fill("@@comments 001 002")
        with self.assertRaisesRegex(w.DataError, "printed twice: 002"):
            self.make.check_comments(self.book)
        with self.assertRaisesRegex(w.DataError, "sheet 003 of issue 3 has no comment"):
            self.fill("@@comments 003")

    def test_the_seeder_carries_the_comments_over(self):
        import seed_sheets
        out = os.path.join(self.dir, "seeded")
        os.makedirs(out)
        with open(os.path.join(self.dir, "people.txt"), "a", encoding="utf-8") as f:
            f.write("Cid | gamma | x5\n")      # the seeder weighs a cracking group by its crackers
        world = w.World(self.dir)
        seed_sheets.write_issue(world, seed_sheets.Rng(1), 3, w.month_index("2025-03"), 2, out)
        with open(os.path.join(out, "03.txt"), encoding="utf-8") as f:
            lines = [line for line in f.read().split("\n") if line[:3].isdigit()]
        self.assertTrue(lines[0].endswith(" | Gamma, for once."), lines[0])
        self.assertEqual([r["comment"] for r in w.read_sheet_rows(
            w.World(self.dir), 3)], ["Gamma, for once.", "Sorry."])


class ThisIssue(unittest.TestCase):
    """The committed data must keep to the facts the other chapters print."""

    @classmethod
    def setUpClass(cls):
        cls.world = w.World(REAL)
        cls.history = w.History(cls.world)

    def test_every_chart_obeys_the_points_rule(self):
        for number, _, sheets in self.world.issues:
            for cat, chart in self.history.months[number].items():
                self.assertLessEqual(chart.voters, sheets)
                self.assertLessEqual(chart.total, 15 * chart.voters)
                self.assertGreaterEqual(chart.total, chart.voters)
                for name, points in chart.points.items():
                    self.assertLessEqual(points, 5 * chart.voters, (number, cat, name))

    def test_december_2026_leaders(self):
        self.assertEqual(self.world.issues[-1], (23, w.month_index("2026-12"), 147))
        want = {"group": "Cobalt Synod", "demo": "Lanterns Under Ice", "intro": "Paper Moth",
                "musician": "Saltmarsh", "graphician": "Pellucid", "coder": "Solvent",
                "cracking": "Trikora", "magazine": "Static Almanac", "party": "Hollowfest 2026"}
        for cat, name in want.items():
            chart = self.history.months[23][cat]
            self.assertEqual([k for k in chart.order if chart.rank[k] == 1], [name], cat)

    def test_the_group_of_the_year_record_as_chapter_5_tells_it(self):
        # Widest lead in October, narrowest in February, next narrowest November; Pellucid
        # first in every chart of the year, by her smallest margin in December.
        year = self.history.issues_of_year(2026)
        leads = {}
        for n in year[:-1]:
            chart = self.history.months[n]["group"]
            self.assertEqual(chart.order[0], "Ferrous Lantern", n)
            leads[self.world.issues[n - 1][1] % 12] = chart.points[chart.order[0]] - chart.points[chart.order[1]]
        by_lead = sorted(leads, key=leads.get)
        self.assertEqual((max(leads, key=leads.get), by_lead[0], by_lead[1]), (9, 1, 10))
        margins = []
        for n in year:
            art = self.history.months[n]["graphician"]
            self.assertEqual(art.order[0], "Pellucid", n)
            margins.append(art.points["Pellucid"] - art.points[art.order[1]])
        self.assertEqual(margins.index(min(margins)), len(year) - 1)

    def test_group_of_the_year_and_chart_count(self):
        self.assertEqual(len(self.history.all_issues()), 23)
        year = self.history.issues_of_year(2026)
        self.assertEqual(len(year), 12)
        self.assertEqual(self.history.summed(year, "group").order[0], "Ferrous Lantern")


# ---------------------------------------------------------------- counts stated in the prose

NUMBER_WORDS = ("one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
                "fifteen sixteen seventeen eighteen nineteen twenty thirty forty fifty sixty "
                "seventy eighty ninety hundred").split()
NUMBER = r"(?:\d+(?:\.\d+)?|(?:{0})(?:-(?:{0}))?)".format("|".join(NUMBER_WORDS))
COUNTED = (r"(?:groups?|members?|people|charts?|votes?|sheets?|releases?|demos?|intros?|entries|"
           r"wins?|cracks?|trainers?|titles?|visitors?|compos?|disks?|places|names|voters?|"
           r"firsts|seconds|times)")
# Up to two words between the number and what it counts ("three music disks"), but not a
# word that starts another phrase ("two years of sheets").
BETWEEN = r"(?:\s+(?!(?:of|in|at|to|from|for|with|than|and|the|a|years?|months?|weeks?|days?)\b)[a-z'-]+){0,2}?"
COUNT = re.compile(r"(%s)%s\s+%s\b" % (NUMBER, BETWEEN, COUNTED), re.I)
NUMBER_AT = re.compile(r"(?<![\w-])%s" % NUMBER, re.I)
FIELD = re.compile(r"\{[^{}]*\}")


def stated_counts(lines):
    """(line number, text) of every count written as a figure or a word rather than a field.
    Years, "one" (mostly an article), "the top ten" and "Brackish Nine" are not counts."""
    for n, line in enumerate(lines, 1):
        if line.startswith(("#", "@@")):
            continue
        text = FIELD.sub("{}", line)
        end = 0
        for at in NUMBER_AT.finditer(text):
            m = COUNT.match(text, at.start()) if at.start() >= end else None
            if not m:
                continue
            number, before = m.group(1), text[:m.start()]
            if (re.fullmatch(r"(19|20)\d\d", number) or number.lower() == "one"
                    or before.lower().endswith("top ") or before.endswith("Brackish ")):
                continue
            end = m.end()
            yield n, m.group(0)


def years_top3(h):
    return [set(h.summed(h.issues_of_year(y), "group").order[:3]) for y in (2025, 2026)]


THREE = {"Ferrous Lantern", "Cobalt Synod", "Brackish Nine"}


def demos_above(h, title):
    chart = h.summed(h.all_issues(), "demo")
    return chart.order[:chart.order.index(title)]


# A count the prose writes out because no field gives it: either a check that recounts it
# from the world, or the reason it cannot be recounted.
CLAIMS = {
    ("03.txt", "three times"): "the counter's own recount, not a figure of the data",
    ("04.txt", "Three people"): "the group as founded, before the first sheets",
    ("10.txt", "three groups"): lambda world, h: years_top3(h) == [THREE, THREE],
    ("10.txt", "seven charts"): lambda world, h: sum(
        1 for t in demos_above(h, "Lanterns Under Ice")
        if len(h.appearances(h.all_issues(), "demo", t)) < 7) == 4,
    ("10.txt", "thirty-two sheets"): lambda world, h: round(
        sum(s for _, _, s in world.issues) / sum(h.struck.values())) == 32,
    ("10.txt", "twenty-four charts"): lambda world, h: len(h.all_issues()) + 1 == 24,
    ("groups.txt", "four firsts"): lambda world, h: sum(
        1 for t in world.groups["brackish"]["releases"] if world.releases[t]["type"] == "intro"
        and h.wins(h.all_issues(), "intro", t)) == 4,
    ("groups.txt", "four cracking groups"): lambda world, h: len(world.cracks) - 1 == 4 and all(
        2 <= counts[max(counts)] <= 5 for k, counts in world.cracks.items() if k != "trikora"),
    ("groups.txt", "three or four cracks"): lambda world, h: set(
        world.cracks["palecartel"].values()) <= {2, 3, 4},
}


class StatedCounts(unittest.TestCase):
    """A count in the hand-written chart prose is a {...} field, or a claim recounted here."""

    def test_the_scan_finds_counts_and_leaves_the_rest(self):
        lines = ["Four intros, {releases|x|demo:word} demos and 35 votes in 2025;",
                 "the top ten, Brackish Nine, one chart, two years of sheets.",
                 "@@comments 003", "Ninety-nine sheets, three music disks."]
        self.assertEqual([hit for _, hit in stated_counts(lines)],
                         ["Four intros", "35 votes", "Ninety-nine sheets", "three music disks"])

    def test_every_count_is_a_field_or_a_recounted_claim(self):
        world = w.World(REAL)
        history = w.History(world)
        found = set()
        for name in sorted(os.listdir(os.path.join(REAL, "prose"))):
            with open(os.path.join(REAL, "prose", name), encoding="utf-8") as f:
                for n, hit in stated_counts(f.read().split("\n")):
                    found.add((name, hit))
                    self.assertTrue((name, hit) in CLAIMS, "prose/%s:%d: %r is a count: write a "
                                    "field, or recount it in CLAIMS" % (name, n, hit))
        self.assertEqual(sorted(set(CLAIMS) - found), [], "claims no prose states any more")
        for key, claim in CLAIMS.items():
            if callable(claim):
                self.assertTrue(claim(world, history), "the recount does not give %s: %r" % key)


if __name__ == "__main__":
    unittest.main()
