#!/usr/bin/env python3
"""Holds the intro's SID song to what a listener asks of it, measured on renders.

usage: check_sid_intro.py SID_RENDER INTRO.sid TUNE1.xm [SONG]

sid_render plays the song the way the magazine's SID player does and writes each frame's
chip registers; from those this finds how long the song runs before it repeats, how much
of that one theme of the lead fills, how the instruments move inside their notes (pulse
sweeps, wave-table drums, hard restarts), the filter's sweeps, and that the third voice
does not play drums and chords at once. The loudness of the song and of tune 1, which
follows it at the change-over, comes from the same renders, and the song's shape from its
loudness range over one pass. The writing is read from the registers as well: a hook that
returns changed, the main theme on new harmony each time, a pedal under a moving lead, and
lead notes shaped by the filter table. The header must name the composer the magazine credits.
"""
import math
import os
import subprocess
import sys
import tempfile

RENDER_S = 200
FPS = 50.1245                   # PAL frames a second
LOUDNESS_RANGE = (-17.0, -11.0)  # integrated, LUFS
MAX_STEP_LU = 4.0               # from the SID to tune 1
MAX_TRUE_PEAK = -0.3            # dBFS
MIN_LOOP_S = 120.0
MAX_THEME_SHARE = 0.5
MATCH = 0.9                     # share of frames whose registers agree for a repeat
MIN_RUN_NOTES = 12              # a theme's restatement: this many notes in the same shape
CHORD_FRAMES = 3                # frames of a three-note cycle that make a chord
HOLD = 6                        # frames a pitch holds to count as a note
PAL_CLOCK = 985248.0            # Hz; a voice's frequency register counts 1/2^24 of it
CUTOFF = 0x16                   # the filter cutoff's high byte among the registers
SWEEP_CUT = 0x30                # how far the cutoff moves for a sweep of the form
SWEEP_S = 3                     # and over how many seconds at least
SWEEP_BACK = 8                  # a step back that does not end a sweep
HELD = 24                       # frames: a note long enough to judge its pulse sweep
SWEEP = 0x80                    # pulse width range that counts as a sweep
MIN_RANGE_LU = 5.0              # loudness range of one pass; human-made modules 2.3 to 7
ROUTE = 0x17                    # resonance and which voices go through the filter
MIN_FILTER_ROWS = 11            # rows of the song's filter table; human-made songs 11 to 51
FILTER_NOTE_CUT = 0x20          # how far a lead note's own filter program moves the cutoff
MIN_FILTER_NOTES = 40           # lead notes so shaped
ROW = 6                         # frames a row at the song's speed
BAR = 16 * ROW
MIN_HOOK_RETURNS = 4
MIN_NEW_HARMONY = 2             # bars of four in which two statements of the theme differ
MIN_PEDAL_S = 6.0
MIN_COLOUR_SHARE = 0.10         # of the lead voice's sounding frames, for a waveform to count
MIN_COLOURS = 3                 # waveforms that each carry that much: the sections' colours
MAGAZINE = "VELDRANE"


def run(tool, path, song, seconds, regs=None, start=0):
    cmd = [tool, path, str(song), str(seconds)] + (["--regs", regs] if regs else [])
    cmd += ["--from", str(start)] if start else []
    out = subprocess.run(cmd, capture_output=True, text=True, timeout=600, check=True).stdout
    figures = {}
    for line in out.splitlines():
        key, value = line.split(" ", 1)
        if key == "block":
            continue
        figures[key] = float(value.split()[0])
    return figures


def load_regs(path):
    with open(path) as f:
        return [tuple(int(v, 16) for v in line.split()) for line in f]


def voice(frames, v):
    """(frequency, control, pulse width, attack/decay, sustain/release) of voice v a frame."""
    b = 7 * v
    return [(r[b] | r[b + 1] << 8, r[b + 4], (r[b + 2] | r[b + 3] << 8) & 0xFFF, r[b + 5], r[b + 6])
            for r in frames]


def semitone(freq):
    return None if freq == 0 else int(round(12 * math.log2(freq * PAL_CLOCK / 2 ** 24 / 440.0)))


# ---------------------------------------------------------------- repeat
def loop_frames(frames, start):
    """The shortest lag after which the registers from `start` on come back (nearly) frame for
    frame, over a window of 30 s."""
    window = int(30 * FPS)
    for lag in range(int(5 * FPS), len(frames) - start - window):
        same = sum(1 for t in range(start, start + window, 3) if frames[t] == frames[t + lag])
        if same >= MATCH * len(range(start, start + window, 3)):
            return lag
    return None


# ---------------------------------------------------------------- theme
def lead_notes(v1, first, last):
    """Notes of the lead: (start frame, semitone) for every pitch held a row (six frames) or
    more, a new one at every gate or change of pitch; arpeggios, attack blips, the steps of a
    glide and the swing of a vibrato never hold that long. A note struck again on the same
    pitch is a new note even when its attack begins with a blip of another pitch."""
    notes, run_q, run_at, gate_was, fresh = [], None, 0, False, False
    for t in range(first, last):
        freq, ctrl, _, _, _ = v1[t]
        q = semitone(freq) if ctrl & 1 else None
        struck = ctrl & 1 and not gate_was
        gate_was = bool(ctrl & 1)
        fresh = fresh or struck     # a struck note stays new through its attack's blips
        if q != run_q or struck:
            run_q, run_at = q, t
        if q is not None and t - run_at == HOLD - 1 and (fresh or not notes or notes[-1][1] != q):
            notes.append((run_at, q))
            fresh = False
    return notes


def theme_share(notes, loop):
    """The largest share of the loop that one theme fills: runs of notes whose intervals and
    timing (within a row) recur elsewhere in the loop, transposed or not, tie their places
    together, and a theme is everything so tied."""
    n = len(notes)
    shape = [(notes[(i + 1) % n][1] - notes[i][1], (notes[(i + 1) % n][0] - notes[i][0]) % loop)
             for i in range(n)]
    same = lambda a, b: a[0] == b[0] and abs(a[1] - b[1]) <= HOLD
    parent = list(range(n))

    def find(i):
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i

    covered = set()
    for i in range(n):
        for j in range(i + 1, n):
            r = 0
            while r < n and same(shape[(i + r) % n], shape[(j + r) % n]):
                r += 1
            if r >= MIN_RUN_NOTES:
                for k in range(r + 1):
                    a, b = (i + k) % n, (j + k) % n
                    parent[find(a)] = find(i)
                    parent[find(b)] = find(i)
                    covered.update((a, b))
    themes = {}
    for i in covered:
        dur = (notes[(i + 1) % n][0] - notes[i][0]) % loop
        themes[find(i)] = themes.get(find(i), 0) + dur
    return max(themes.values(), default=0) / loop


# ---------------------------------------------------------------- instruments
def struck(vx, first, last):
    """(start, end) of every note begun with a rising gate."""
    out, at = [], None
    for t in range(first, last):
        on = vx[t][1] & 1
        if on and (t == first or not vx[t - 1][1] & 1):
            at = t
        if at is not None and (not on or t == last - 1):
            out.append((at, t))
            at = None
    return out


def pulse_sweeps(vx, notes):
    held = [(a, b) for a, b in notes if b - a >= HELD and vx[a + 2][1] & 0x40]
    swept = sum(1 for a, b in held if max(vx[t][2] for t in range(a, b)) - min(vx[t][2] for t in range(a, b)) >= SWEEP)
    return swept, len(held)


def table_drums(v3, notes):
    """Hits that start with noise and step through four or more sounds (pitch and waveform) in
    their first eight frames, up to the next hit."""
    starts = [a for a, _ in notes] + [len(v3)]
    hits = [(a, min(a + 8, nxt)) for a, nxt in zip(starts, starts[1:]) if v3[a][1] & 0x80]
    stepped = sum(1 for a, b in hits if len({(v3[t][0], v3[t][1] & 0xF0) for t in range(a, b)}) >= 4)
    return stepped, len(hits)


def hard_restarts(vx, notes):
    """Struck notes whose envelope was emptied (attack/decay and sustain/release zero) and gate
    let go in the frames before them."""
    ready = sum(1 for a, _ in notes if any(vx[t][3] == 0 and vx[t][4] == 0 and not vx[t][1] & 1
                                           for t in range(max(0, a - 3), a)))
    return ready, len(notes)


def filter_sweeps(frames, first, last):
    """Sweeps of the cutoff: runs of seconds in which its median moves one way (steps back of
    less than $08 allowed) by $30 or more over three seconds or more. The medians look past each
    bass note's own filter envelope."""
    block = int(FPS)
    med = []
    for a in range(first, last - block, block):
        cut = sorted(frames[t][CUTOFF] for t in range(a, a + block))
        med.append(cut[len(cut) // 2])
    sweeps, start, direction = 0, 0, 0
    for k in range(1, len(med) + 1):
        d = 0 if k == len(med) else med[k] - med[k - 1]
        against = direction and d * direction < 0 and abs(d) >= SWEEP_BACK
        if k == len(med) or against:
            if k - 1 - start >= SWEEP_S and abs(med[k - 1] - med[start]) >= SWEEP_CUT:
                sweeps += 1
            start, direction = k - 1, (d > 0) - (d < 0)
        elif not direction and abs(d) >= SWEEP_BACK:
            start, direction = k - 1, (d > 0) - (d < 0)
    return sweeps


def cycling(vx, t):
    """Frame t steps through three pitches in turn on a tone (not noise): a chord. The gate may
    be down for a hard restart; the pitches cycle on."""
    f = [vx[t - k][0] for k in range(4)]
    return vx[t][1] & 0x70 and not vx[t][1] & 0x80 and f[0] == f[3] and len(set(f[:3])) == 3


def drums_with_chords(v3, first, last):
    """Seconds in which the third voice goes from drums to a chord and back, or the other way:
    drums and chords sharing the voice at once rather than one after the other."""
    both = 0
    step = int(FPS)
    for a in range(first, last - step, step):
        kinds = []
        for t in range(a, a + step):
            if (v3[t][1] & 0x81) == 0x81 and not v3[t - 1][1] & 1:
                kind = "drum"
            elif all(cycling(v3, u) for u in range(t - CHORD_FRAMES + 1, t + 1)):
                kind = "chord"
            else:
                continue
            if not kinds or kinds[-1] != kind:
                kinds.append(kind)
        both += len(kinds) >= 3
    return both


# ---------------------------------------------------------------- header and tables
def header_text(data, offset):
    return data[offset:offset + 32].split(b"\0")[0].decode("ascii", "replace")


def credited_musicians(people):
    """Handles of people.txt whose roles include music (m)."""
    out = set()
    with open(people, encoding="utf-8") as f:
        for line in f:
            cells = [c.strip() for c in line.split("|")]
            if line.startswith("#") or len(cells) < 3:
                continue
            if any(role.startswith("m") for role in cells[2].split()):
                out.add(cells[0])
    return out


def filter_rows(data, song):
    """Rows (pairs) of the song's filter table, read from the image: init jumps to code that
    indexes the song table (and #, asl, tay, lda table,y); the song record holds the tables'
    addresses, and the filter table runs to whichever of them, or the record, comes next."""
    load = data[0x7C] | data[0x7D] << 8
    image = data[0x7E:]
    word = lambda a: image[a - load] | image[a - load + 1] << 8
    init = data[0x0A] << 8 | data[0x0B]
    code = word(init + 1)
    if image[code - load + 2:code - load + 5] != b"\x0a\xa8\xb9":
        return 0
    record = word(word(code + 5) + 2 * (song - 1))
    tables = [word(record + 7 + 2 * k) for k in range(7)]
    ft = tables[6]
    after = [a for a in tables + [record] if a > ft]
    return (min(after) - ft) // 2 if after else 0


# ---------------------------------------------------------------- writing
def moves_and_rows(notes, loop):
    n = len(notes)
    moves = [notes[(i + 1) % n][1] - notes[i][1] for i in range(n)]
    rows = [int(round(((notes[(i + 1) % n][0] - notes[i][0]) % loop) / ROW)) for i in range(n)]
    return moves, rows


def hook(notes, loop):
    """The motif a listener carries away: the most returning run of four notes whose moves hold
    a repeated note and a step and whose rhythm is uneven. Returns where it comes (note
    indices), how many ways it goes on (a return that is changed) and whether one of them
    leaps."""
    n = len(notes)
    moves, rows = moves_and_rows(notes, loop)
    places = {}
    for i in range(n):
        m = tuple(moves[(i + k) % n] for k in range(3))
        r = tuple(rows[(i + k) % n] for k in range(4))
        if 0 in m and any(1 <= abs(x) <= 2 for x in m) and len(set(r)) > 1:
            places.setdefault((m, r), []).append(i)
    if not places:
        return [], 0, False
    best = max(places.values(), key=len)
    goes_on = {moves[(i + 3) % n] for i in best}
    return best, len(goes_on), any(abs(x) >= 5 for x in goes_on)


def bar_starts(notes, first, last):
    """Frames where bars begin: the lead's notes fall on the bar's grid, so the commonest start
    of a note within a bar's length is the downbeat."""
    phases = {}
    for t, _ in notes:
        phases[t % BAR] = phases.get(t % BAR, 0) + 1
    phase = max(phases, key=phases.get)
    a = first + (phase - first) % BAR
    return list(range(a, last - BAR + 1, BAR))


def bass_class(v2, a, b):
    """The pitch class the bass voice dwells on longest in frames a..b: steady tones only, so
    not the drums that share the voice, whose pitch falls every frame."""
    count = {}
    for t in range(a, b):
        freq, ctrl, _, _, _ = v2[t]
        if ctrl & 1 and not ctrl & 0x80 and freq == v2[t - 1][0] and freq == v2[t - 2][0]:
            q = semitone(freq)
            if q is not None:
                count[q % 12] = count.get(q % 12, 0) + 1
    return max(count, key=count.get) if count else None


def reharmonised(v2, notes, places, moves):
    """The hook's statements that go on alike, three or more, are the theme said again; for
    each two of them, the bars of the four from the hook on whose bass note (from the hook's
    own first note) differs. Returns the fewest: every statement should bring harmony of its
    own. The registers run past the loop, so a statement at its end is heard whole."""
    n = len(notes)
    fewest = None
    for way in {moves[(i + 3) % n] for i in places}:
        said = [notes[i] for i in places if moves[(i + 3) % n] == way]
        if len(said) < 3:
            continue
        bass = []
        for t, q in said:
            heard = [bass_class(v2, t + k * BAR, t + (k + 1) * BAR) for k in range(4)]
            bass.append([None if c is None else (c - q) % 12 for c in heard])
        for i, p in enumerate(bass):
            for r in bass[i + 1:]:
                d = sum(x != y for x, y in zip(p, r))
                fewest = d if fewest is None else min(fewest, d)
    return fewest or 0


def longest_pedal(v2, notes, bars):
    """Seconds of the longest run of bars on one bass pitch class under a lead that moves
    through four pitch classes or more."""
    classes = [bass_class(v2, a, a + BAR) for a in bars]
    best, k = 0.0, 0
    while k < len(classes):
        j = k
        while j + 1 < len(classes) and classes[k] is not None and classes[j + 1] == classes[k]:
            j += 1
        a, b = bars[k], bars[j] + BAR
        if len({q % 12 for t, q in notes if a <= t < b}) >= 4:
            best = max(best, (b - a) / FPS)
        k = j + 1
    return best


def filter_shaped(frames, v1, notes):
    """Lead notes through the filter (not chords) that their own filter program shapes: the
    cutoff is at its lowest in the note's first frames and rises $20 or more from there within
    its first half second."""
    shaped = 0
    for a, b in notes:
        if b - a < 12 or not frames[a + 2][ROUTE] & 1 or cycling(v1, a + 8):
            continue
        cut = [frames[t][CUTOFF] for t in range(a, min(b, a + 25))]
        low = min(cut[:4])
        if low == min(cut) and max(cut) - low >= FILTER_NOTE_CUT:
            shaped += 1
    return shaped


def lead_colours(v1, first, last):
    """Share of the first voice's sounding frames over one pass on each waveform (triangle,
    sawtooth, pulse, or a mix of them), the noise of attacks left out: a lead, a second lead
    and a flute that are all pulse told apart by width and filter are one colour."""
    count = {}
    for t in range(first, last):
        ctrl = v1[t][1]
        if ctrl & 1 and not ctrl & 0x80 and ctrl & 0x70:
            count[ctrl & 0x70] = count.get(ctrl & 0x70, 0) + 1
    total = sum(count.values()) or 1
    return {w: n / total for w, n in count.items()}


def main(argv):
    if len(argv) not in (4, 5):
        print(__doc__, file=sys.stderr)
        return 2
    tool, sid, module = argv[1:4]
    song = int(argv[4]) if len(argv) == 5 else 3
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        regs = os.path.join(tmp, "regs.txt")
        level = run(tool, sid, song, RENDER_S, regs)
        frames = load_regs(regs)
        tune1 = run(tool, module, 1, RENDER_S)

    print("SID song %d: %.2f LUFS, true peak %.2f dBFS, %d clipped; tune 1: %.2f LUFS" % (
        song, level["integrated"], level["true_peak"], level["clipped"], tune1["integrated"]))
    lo, hi = LOUDNESS_RANGE
    if not lo <= level["integrated"] <= hi:
        problems.append("loudness %.2f LUFS outside %g..%g" % (level["integrated"], lo, hi))
    step = abs(level["integrated"] - tune1["integrated"])
    if step > MAX_STEP_LU:
        problems.append("the change-over to tune 1 steps %.2f LU" % step)
    if level["true_peak"] > MAX_TRUE_PEAK or level["clipped"] > 0:
        problems.append("true peak %.2f dBFS, %d samples clipped" % (level["true_peak"], level["clipped"]))

    start = int(20 * FPS)           # past any introduction
    loop = loop_frames(frames, start)
    if loop is None:
        print("no repeat within %d s" % RENDER_S)
        problems.append("no repeat found within the render")
        loop = len(frames) - start
    print("repeats after %.1f s" % (loop / FPS))
    if loop / FPS < MIN_LOOP_S:
        problems.append("repeats after %.1f s" % (loop / FPS))
    first, last = start, start + loop

    v = [voice(frames, k) for k in range(3)]
    share = theme_share(lead_notes(v[0], first, last), loop)
    print("the largest theme fills %.0f %% of the loop" % (100 * share))
    if share > MAX_THEME_SHARE:
        problems.append("one theme fills %.0f %% of the loop" % (100 * share))

    colours = lead_colours(v[0], first, last)
    names = {0x10: "triangle", 0x20: "saw", 0x40: "pulse"}
    print("voice 1's waveforms: " + ", ".join("%s %.0f %%" % (names.get(w, "$%02x" % w), 100 * f)
                                             for w, f in sorted(colours.items())))
    if sum(1 for f in colours.values() if f >= MIN_COLOUR_SHARE) < MIN_COLOURS:
        problems.append("voice 1 plays %d waveforms on %.0f %% of its frames or more, not %d" % (
            sum(1 for f in colours.values() if f >= MIN_COLOUR_SHARE), 100 * MIN_COLOUR_SHARE,
            MIN_COLOURS))

    notes = [struck(v[k], first, last) for k in range(3)]
    swept, held = pulse_sweeps(v[0], notes[0])
    stepped, hits = table_drums(v[2], notes[2])
    sweeps = filter_sweeps(frames, 0, last)
    print("lead: %d of %d held pulse notes sweep; drums: %d of %d hits step through their table; "
          "filter sweeps: %d" % (swept, held, stepped, hits, sweeps))
    if held == 0 or swept < 0.8 * held:
        problems.append("pulse sweeps on %d of %d held lead notes" % (swept, held))
    if hits == 0 or stepped < 0.8 * hits:
        problems.append("wave-table drums: %d of %d hits" % (stepped, hits))
    if sweeps < 3:
        problems.append("the filter sweeps %d times" % sweeps)
    for k in range(2):
        ready, total = hard_restarts(v[k], notes[k])
        print("voice %d: %d of %d struck notes hard-restarted" % (k + 1, ready, total))
        if total == 0 or ready < 0.8 * total:
            problems.append("voice %d: hard restart before %d of %d notes" % (k + 1, ready, total))
    both = drums_with_chords(v[2], first, last)
    print("seconds with drums and chords on the third voice at once: %d" % both)
    if both > 0:
        problems.append("the third voice plays drums and chords at once for %d s" % both)

    # the song's shape: the loudness range of one pass, past the introduction
    shape = run(tool, sid, song, int(math.ceil(last / FPS)), start=int(first / FPS))
    print("loudness range over one pass: %.2f LU" % shape["range"])
    if shape["range"] < MIN_RANGE_LU:
        problems.append("loudness range %.2f LU over one pass" % shape["range"])

    with open(sid, "rb") as f:
        data = f.read()
    rows = filter_rows(data, song)
    shaped = filter_shaped(frames, v[0], notes[0])
    print("filter table: %d rows; lead notes its programs shape: %d" % (rows, shaped))
    if rows < MIN_FILTER_ROWS:
        problems.append("the filter table has %d rows" % rows)
    if shaped < MIN_FILTER_NOTES:
        problems.append("the filter shapes %d lead notes" % shaped)

    lead = lead_notes(v[0], first, last)
    moves, _ = moves_and_rows(lead, loop)
    places, ways, leaps = hook(lead, loop)
    repeated = 100.0 * sum(m == 0 for m in moves) / len(moves)
    leaping = 100.0 * sum(abs(m) >= 5 for m in moves) / len(moves)
    print("lead: %.0f %% repeated notes, %.0f %% leaps; hook heard %d times, going on %d ways%s" % (
        repeated, leaping, len(places), ways, ", one a leap" if leaps else ""))
    if len(places) < MIN_HOOK_RETURNS or ways < 2 or not leaps:
        problems.append("no hook that returns changed: %d times, %d ways" % (len(places), ways))
    harmony = reharmonised(v[1], lead, places, moves)
    pedal = longest_pedal(v[1], lead, bar_starts(lead, first, last))
    print("the theme said again on new harmony in %d bars of four at the least; longest pedal %.1f s" % (
        harmony, pedal))
    if harmony < MIN_NEW_HARMONY:
        problems.append("the theme said again on the same harmony (%d bars of four differ)" % harmony)
    if pedal < MIN_PEDAL_S:
        problems.append("the longest pedal lasts %.1f s" % pedal)

    author, released = header_text(data, 0x36), header_text(data, 0x56)
    people = os.path.join(os.path.dirname(os.path.abspath(sid)), "..", "world", "people.txt")
    print("header: by %s, released %s" % (author, released))
    if author not in credited_musicians(people):
        problems.append("the author %r is no musician of people.txt" % author)
    if MAGAZINE.lower() in released.lower() and MAGAZINE not in released:
        problems.append("the release field spells the magazine %r" % released)

    for p in problems:
        print("FAIL: " + p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
