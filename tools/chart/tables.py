"""Box-drawing tables and text helpers for the chart chapters (80 visible columns)."""

PAGE = 80


class Col:
    def __init__(self, header, width, align="<", pad=True):
        self.header, self.width, self.align, self.pad = header, width, align, pad

    def cell(self, text):
        text = str(text)
        if len(text) > self.width:
            raise ValueError("%r is wider than its column (%d)" % (text, self.width))
        body = "{:{}{}}".format(text, self.align, self.width)
        return " %s " % body if self.pad else body

    def span(self):
        return self.width + (2 if self.pad else 0)


class Table:
    def __init__(self, cols, indent=0):
        self.cols = cols
        self.indent = " " * indent

    def rule(self, left, mid, right):
        return self.indent + left + mid.join("─" * c.span() for c in self.cols) + right

    def top(self):
        return self.rule("┌", "┬", "┐")

    def sep(self):
        return self.rule("├", "┼", "┤")

    def bottom(self):
        return self.rule("└", "┴", "┘")

    def row(self, cells):
        if len(cells) != len(self.cols):
            raise ValueError("row has %d cells, table %d columns" % (len(cells), len(self.cols)))
        return self.indent + "│" + "│".join(c.cell(v) for c, v in zip(self.cols, cells)) + "│"

    def head(self):
        return [self.top(), self.row([c.header for c in self.cols]), self.sep()]

    def width(self):
        return len(self.top())


def ordinal(n):
    if 10 <= n % 100 <= 20:
        suffix = "th"
    else:
        suffix = {1: "st", 2: "nd", 3: "rd"}.get(n % 10, "th")
    return "%d%s" % (n, suffix)


def wrap(text, width=PAGE, indent=""):
    """Greedy word wrap; the first line starts at the margin, the rest at indent."""
    lines, line = [], ""
    for word in text.split(" "):
        if not line:
            line = word
        elif len(line) + 1 + len(word) <= width:
            line += " " + word
        else:
            lines.append(line)
            line = indent + word
    if line:
        lines.append(line)
    return lines


def spread(left, right, width=PAGE - 2):
    gap = width - len(left) - len(right)
    if gap < 2:
        raise ValueError("%r and %r do not fit in %d columns" % (left, right, width))
    return left + " " * gap + right


def centre(text, width=PAGE):
    return (" " * ((width - len(text)) // 2) + text).rstrip()


NUMBER_WORDS = ("no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen",
                "seventeen", "eighteen", "nineteen", "twenty")


TENS = ("twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety")


def number_word(value):
    if not isinstance(value, int) or not 0 <= value < 100:
        return str(value)
    if value < len(NUMBER_WORDS):
        return NUMBER_WORDS[value]
    tens, ones = divmod(value, 10)
    return TENS[tens - 2] + ("-" + NUMBER_WORDS[ones] if ones else "")
