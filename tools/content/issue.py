"""The issue's facts, written here once.

write_facts.py turns them into the header the program includes (issue_facts.hpp) and a JSON
file for CMake, the shell tests and the page's scripts (issue_facts.json), both in the build
tree; the content tools import them from here.
"""

# The program's file name, and its name on its window and to the sound system.
PROGRAM_NAME = "veldrane"
PROGRAM_TITLE = "VELDRANE"
ISSUE = 23

# Every frame is composed, shown and pointed at in this many pixels, whatever the display.
PICTURE_W, PICTURE_H = 800, 600
# The frame logic steps this often a second of the clock, whatever the display's refresh.
STEPS_PER_SECOND = 60
# The mixers' rate, in frames a second; the audio is 16-bit.
SAMPLE_RATE = 44100

# The page window the chapter text is drawn into: x, y, width, height.
PAGE_X, PAGE_Y, PAGE_W, PAGE_H = 24, 169, 728, 386
# The scroll bar's track: its top row and the rows it maps line positions onto.
TRACK_Y, TRACK_LENGTH = 126, 394
# The status panel's glass, which clips its lines: left, top, right, bottom, both ends included;
# the clock's line stands at CLOCK_ROW and is a text line (12 rows) tall.
STATUS_PANEL = (266, 61, 511, 150)
CLOCK_ROW = 141
# What moves by itself, left out where frames are compared (rectangles as above): the ticker's
# band (painted as such on the background), the clock's line, the pointer's resting corner.
TICKER_BAND = (PAGE_X - 1, 563, PAGE_X + PAGE_W + 1, 588)
CLOCK_LINE = (STATUS_PANEL[0], CLOCK_ROW, STATUS_PANEL[2], CLOCK_ROW + 11)
POINTER_CORNER = (784, 584, PICTURE_W - 1, PICTURE_H - 1)

CHAPTERS = [
    # name, line count, colour tags, rule tags
    ("Editorial.", 278,
     {"<WHITE>": 4, "<RED>": 3, "<GREEN>": 6, "<GREY>": 4, "<YELLOW>": 1, "<PURPLE>": 1, "<CYAN>": 1},
     {"<H3>": 14, "<H13>": 5}),
    ("Monthly Chart.", 43, {"<WHITE>": 1, "<BLUE>": 1}, {"<H10>": 3}),
    ("Monthly Overview.", 47, {"<WHITE>": 1, "<GREY>": 1}, {"<H3>": 3}),
    ("Group Of The Month.", 42, {"<WHITE>": 1, "<BLUE>": 1}, {"<H6>": 2}),
    ("Group Release Stats.", 1404,
     {"<WHITE>": 65, "<RED>": 5, "<GREEN>": 4, "<BLUE>": 4, "<GREY>": 59, "<YELLOW>": 4, "<PURPLE>": 4, "<CYAN>": 4},
     {"<H6>": 30}),
    ("Yearly Stats.", 73, {"<WHITE>": 1, "<PURPLE>": 1}, {"<H12>": 3}),
    ("Yearly Overview.", 37, {"<WHITE>": 1, "<GREY>": 1}, {"<H4>": 3}),
    ("Group Of The Year.", 21, {"<WHITE>": 1, "<YELLOW>": 1}, {"<H6>": 2}),
    ("Alltime Stats.", 173, {"<WHITE>": 1, "<GREY>": 1}, {"<H11>": 3}),
    ("Alltime Overview.", 75, {"<WHITE>": 2, "<GREY>": 2}, {"<H5>": 3}),
    ("Monthly Interview.", 435, {"<RED>": 1, "<GREEN>": 18, "<BLUE>": 18, "<GREY>": 1, "<CYAN>": 1}, {"<H7>": 2}),
    ("Interface Help.", 92, {"<WHITE>": 2, "<RED>": 1, "<GREEN>": 7, "<BLUE>": 6}, {"<H1>": 1, "<H7>": 2}),
    ("Rules.", 346, {"<WHITE>": 1, "<RED>": 1}, {"<H13>": 19}),
]
CHAPTER_COUNT = len(CHAPTERS)
# Chapters 1..10 have a button each in the two columns; the rest are the tabs above the page.
COLUMN_CHAPTERS = 10
# Made from content/world/ by tools/chart/make_chapters.py.
CHART_CHAPTERS = range(2, 11)
INTERVIEW_CHAPTER = 11

# Tags as the reader reads them: colour tags in text-font variant order (1..8), rules 1..13.
COLOUR_TAGS = ("<WHITE>", "<RED>", "<GREEN>", "<BLUE>", "<GREY>", "<YELLOW>", "<PURPLE>", "<CYAN>")
RULE_TAGS = tuple("<H%d>" % n for n in range(1, 14))
END_TAG = "<END>"
# The ticker's colour codes, {W} and so on, in variant order.
TICKER_LETTERS = "WRGBDYPC"

# The reader's text font: its ten colour variants scale the ink of the glyph sheet by these
# factors (red, green, blue); 1..8 colour the page, the ticker and the credits, 9 and 10 the
# status screen's values and labels.
TINTS = {1: (1, 1, 1), 2: (1, 0.7, 0.7), 3: (0.7, 1, 0.7), 4: (0.7, 0.7, 1), 5: (0.7, 0.7, 0.7),
         6: (1, 1, 0.7), 7: (1, 0.7, 1), 8: (0.7, 1, 1), 9: (1, 0.8, 0.5), 10: (1, 1, 0.5)}
# Rules 1..6 are one-pixel lines, 7..13 seven-pixel bars. The lines 2..5 are ramps that rise
# over the first RAMP_PIXELS of the span and fall over the last, to a peak of RAMP_PEAK; the bars
# are seven rows of BAR_LEVELS. The colours are the channels each one lights.
FIRST_BAR = 7
RAMP_PIXELS, RAMP_PEAK = 250, 250
BAR_LEVELS = (50, 100, 150, 200, 150, 100, 50)
RAMP_COLOURS = {2: (1, 1, 1), 3: (1, 0, 0), 4: (0, 1, 0), 5: (0, 0, 1)}
BAR_COLOURS = {7: (1, 0, 0), 8: (0, 1, 0), 9: (0, 0, 1), 10: (1, 1, 0), 11: (1, 0, 1), 12: (0, 1, 1),
               13: (1, 1, 1)}

# The news ticker: one piece a line, joined to this many characters with this many colour codes.
NEWS_PIECES = 64
NEWS_LENGTH = 2701
NEWS_CODES = 15

# The tunes: channels and frequency table (linear, else Amiga) of each module.
TUNES = {1: (28, True), 2: (4, False), 3: (4, False), 4: (4, False)}
TUNE_COUNT = len(TUNES)
