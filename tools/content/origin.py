"""Where a line of a chart chapter comes from.

Chapters 02 to 10 are made by tools/chart/make_chapters.py from content/world/: hand-written
lines from prose/NN.txt (with {...} figures filled in), table rows from the data files. An error
in such a chapter is only useful where the editor can fix it, so it is traced back: first to the
prose line that, figures aside, reads the same, else to the data line holding the words at fault.
"""
import os
import re

FIELD = re.compile(r"\{[^{}]+\}")
# Data files in the order their words are looked for: a name is defined before it is used.
DATA_FILES = ("groups.txt", "releases.txt", "people.txt", "parties.txt", "magazines.txt",
              "cracks.txt", "issues.txt", "prose/groups.txt")
CELL = re.compile(r"[^\s│┃|·─┼├┤┌┐└┘┬┴═║╔╗╚╝╠╣╦╩╬]+(?: [^\s│┃|·─┼├┤┌┐└┘┬┴═║╔╗╚╝╠╣╦╩╬]+)*")
NOTE = "fix it here and run tools/chart/make_chapters.py again"
NO_SOURCE = ("this chapter is made from content/world/ by tools/chart/make_chapters.py: "
             "fix it there and run that again")


def _lines(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read().split("\n")
    except OSError:
        return []


def _template(line):
    """A prose line as a pattern, its figures as wildcards; None for blocks and bare figures."""
    if line.startswith("@@"):
        return None, 0
    parts = FIELD.split(line)
    literal = sum(len(p.strip()) for p in parts)
    if literal < 4:
        return None, 0
    return re.compile(".*?".join(re.escape(p) for p in parts) + r"\Z"), literal


def finder(world_dir, chapter_path, number):
    """routine(line, column) -> (source path, line, note) for one chapter file."""
    prose_path = os.path.join(world_dir, "prose", "%02d.txt" % number)
    prose = [(k, _template(t)) for k, t in enumerate(_lines(prose_path), 1)]
    data = [(os.path.join(world_dir, name), _lines(os.path.join(world_dir, name))) for name in DATA_FILES]
    chapter = _lines(chapter_path)

    def in_data(words):
        words = words.lower()
        for path, lines in data:
            for k, text in enumerate(lines, 1):
                if not text.startswith("#") and words in text.lower():
                    return path, k
        return None

    def runs_at(cell, offset):
        """Runs of whole words of a cell that cover the offset, longest first."""
        spans = [(m.start(), m.end()) for m in re.finditer(r"\S+", cell)]
        hit = [k for k, (a, b) in enumerate(spans) if a <= offset < b + 1]
        if not hit:
            return []
        k = hit[0]
        runs = [(i, j) for i in range(0, k + 1) for j in range(k, len(spans))]
        runs.sort(key=lambda r: r[0] - r[1])
        return [cell[spans[i][0]:spans[j][1]] for i, j in runs]

    def find(line, column):
        if not 1 <= line <= len(chapter):
            return None, 0, NO_SOURCE
        text = chapter[line - 1]
        best = None
        for k, (pattern, literal) in prose:
            if pattern and pattern.match(text) and (best is None or literal > best[1]):
                best = (k, literal)
        if best:
            return prose_path, best[0], NOTE
        cells = sorted(CELL.findall(text), key=len, reverse=True)
        if column:
            at = [m for m in CELL.finditer(text) if m.start() < column <= m.end() + 1]
            cells = (runs_at(at[0].group(0), column - 1 - at[0].start()) if at else []) + cells
        for cell in cells:
            if len(cell) >= 3 and not cell.replace(".", "").replace("%", "").isdigit():
                hit = in_data(cell)
                if hit:
                    return hit[0], hit[1], NOTE
        return None, 0, NO_SOURCE

    return find
