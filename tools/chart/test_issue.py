#!/usr/bin/env python3
"""Checks the issue's hand-written text against the world: credited handles exist, a
handle named "of" a group belongs to it, and the running gags stay rare."""
import os
import re
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.join(HERE, "..", "content"))
import world as w  # noqa: E402
from issue import CHAPTER_COUNT  # noqa: E402

CONTENT = os.path.join(HERE, "..", "..", "content")
GAGS = {"recorder": r"\brecorders?\b", "kettle": r"\bkettles?\b(?! & Tallow)",
        "pigeon": r"\bpigeons?\b", "shoebox": r"\bshoebox\b", "the 28th": r"\bthe 28th\b"}
GAG_LIMIT = 2


def read(path):
    with open(os.path.join(CONTENT, path), encoding="utf-8") as f:
        return f.read()


def issue_texts():
    """(name, text) of everything a reader reads: chapters, news, intro texts."""
    out = [("chapters/%02d.txt" % n, read("chapters/%02d.txt" % n)) for n in range(1, CHAPTER_COUNT + 1)]
    out.append(("news.txt", "".join(read("news.txt").split("\n"))))
    for name in ("normal-titles.txt", "normal-scroller.txt", "alt-titles.txt", "alt-scroller.txt"):
        out.append(("intro/" + name, read("intro/" + name)))
    return out


def joined(text):
    """Lines joined with spaces, so that a phrase broken over two lines is found."""
    return re.sub(r"\s+", " ", text)


class Issue(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.world = w.World(os.path.join(CONTENT, "world"))
        cls.people = {h.upper(): h for h in cls.world.people}

    def test_every_credited_composer_is_a_musician_of_the_world(self):
        for line in read("music/credits.txt").rstrip("\n").split("\n"):
            title, composer = line.split(" / ")
            self.assertIn(composer, self.world.people, "credits.txt: %s" % line)
            self.assertIn("m", self.world.people[composer]["skills"], composer)
            self.assertLessEqual(len(composer), 14)

    def test_the_intro_scroller_credits_people_of_the_world(self):
        credited, collecting = [], False
        for piece in read("intro/normal-scroller.txt").split("\n"):
            for token in re.split(r", | - |\.\.\.", piece.strip()):
                if re.match(r"(CODE|GRAPHICS|CHARTS|WORDS|MUSIC|[A-Z]+ TUNES?) BY ", token):
                    collecting = True
                    token = token.split(" BY ", 1)[1]
                elif not collecting or not token:
                    collecting = False
                    continue
                credited += [name.strip() for name in token.split(" AND ")]
        self.assertIn("BELLBUOY", credited, "the intro tune is credited")
        for name in credited:
            self.assertIn(name, self.people, "intro scroller credits %r" % name)

    def test_the_editorial_names_every_tune_and_its_composer(self):
        text = joined(read("chapters/01.txt"))
        for line in read("music/credits.txt").rstrip("\n").split("\n"):
            title, composer = line.split(" / ")
            self.assertIn('"%s" by %s' % (title, composer), text)

    def test_a_handle_of_a_group_is_a_member_of_that_group(self):
        names = {g["name"]: k for k, g in self.world.groups.items()}
        pattern = re.compile(r"\b(%s) (?:of|from) (%s)\b" % (
            "|".join(re.escape(h) for h in sorted(self.world.people, key=len, reverse=True)),
            "|".join(re.escape(n) for n in sorted(names, key=len, reverse=True))))
        checked = 0
        for name, text in issue_texts():
            for handle, group in pattern.findall(joined(text)):
                checked += 1
                self.assertEqual(self.world.people[handle]["group"], names[group],
                                 "%s: %s is not of %s" % (name, handle, group))
        self.assertGreater(checked, 2)

    def test_a_letter_is_signed_by_someone_the_world_knows(self):
        letters = re.findall(r'" - ([A-Z][\w ]*?) of ([A-Z][\w&]*(?: [A-Z][\w&]*)*)$',
                             read("chapters/01.txt"), re.MULTILINE)
        self.assertTrue(letters)
        for handle, group in letters:
            self.assertIn(handle, self.world.people, "a letter signed by %s" % handle)
            self.assertEqual(self.world.groups[self.world.people[handle]["group"]]["name"], group)

    def test_running_gags_are_told_at_most_twice(self):
        for gag, pattern in GAGS.items():
            found = [name for name, text in issue_texts()
                     for _ in re.finditer(pattern, joined(text), re.IGNORECASE)]
            self.assertLessEqual(len(found), GAG_LIMIT, "%s: %s" % (gag, found))


if __name__ == "__main__":
    unittest.main()
