#!/usr/bin/env python3
"""Checks the counting rules on small hand-made sheets and the issue's facts on the real data."""
import os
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

    def test_group_of_the_year_and_chart_count(self):
        self.assertEqual(len(self.history.all_issues()), 23)
        year = self.history.issues_of_year(2026)
        self.assertEqual(len(year), 12)
        self.assertEqual(self.history.summed(year, "group").order[0], "Ferrous Lantern")


if __name__ == "__main__":
    unittest.main()
