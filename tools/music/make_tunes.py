#!/usr/bin/env python3
"""Builds the four XM tunes from the song descriptions in songs/*.txt.

usage: make_tunes.py OUT_DIR [SONG.txt ...]   (default: songs/tune1.txt .. tune4.txt)

A song file is line based; '#' after a space starts a comment. Top level:
  title T / table linear|amiga / speed N / tempo N / restart SECTION
  inst NAME RECIPE k=v...      synthesised instrument (see synth.py); vol= is its base volume
  chan NAME [pan=0..255] [drums=INST,INST...]   channels in order; drums= routes groove voices
  prog NAME CHORD...           one chord per bar ("Am", "F", "C#m", "Gs" sus4; "Am,G" splits a bar)
  groove NAME                  then lines "INST steps...": 16 steps a bar, X accent, x hit, o ghost,
                               f flam (late by two ticks), r roll (retrig), c choked (note cut),
                               s struck late in the sample (sample offset)
  bassline NAME steps...       per bar: R root, O octave, 5 fifth, L fifth below, 3 third,
                               7 seventh, 2 second, ^ glide up an octave, v glide back to the root,
                               . hold, - key off
  rhythm NAME steps...         x trigger, . hold, - key off (chord stabs and arpeggios)
  phrase NAME                  then lines of NOTE/LEN tokens (LEN in 16ths, r = rest), | checks bars;
                               marks after LEN: ' accent, _ soft, ~ vibrato, > glide in (tone
                               portamento), < fade, ) fall off at the end, + late (note delay),
                               ^ rise (a glide in that keeps going for the whole note: a riser)
  section NAME BARS PROG [transpose=N], then one part per line:
    drums GROOVE [fill=GROOVE] [fills=BAR,BAR...] [crash=1] [scale=PERCENT] [from=BAR] [until=BAR]
                               fills in the bars named (from 1), else in the section's last bar;
                               from/until play the groove in part of the section only
    CHAN INST bass BASSLINE base=NOTE [accent=STEPS]
                               accent= (16 steps a bar: X full, x a little under, o a ghost,
                               . the rest under) in place of the beat's own shaping
    CHAN INST chord VOICE base=NOTE [rhythm=RHYTHM] [swell=ROWS] [trem=XY]
    CHAN INST arp RHYTHM base=NOTE [inv=near]   inv=near: each chord in the inversion nearest
                               the last one
    CHAN INST phrase PHRASE [delay=ROWS] [oct=N] [vib=XY] [glide=XX] [flat=1]
  Any part takes vol=0..64 (else the instrument's volume) and from=BAR (it enters in that bar);
  bass, chord and arp parts take until=BAR too (they stop after that bar).
  Phrase notes are shaped by where they fall in the bar (downbeats a little louder, off-beat
  sixteenths softer) unless flat=1. A one-shot instrument needs no key-off; a looped one gets
  one where its part ends.
  Each instrument takes its channel's panning as its own; a panning command is written only
  where an instrument plays on a channel panned elsewhere.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, HERE)
import synth    # noqa: E402
import xmfile   # noqa: E402

ROWS_PER_BAR = 16
BARS_PER_PATTERN = 4
ACCENT = {"X": 1.0, "x": 0.8, "o": 0.5, "f": 0.8, "r": 0.7, "c": 0.8, "s": 0.8}
# drum hits that carry an effect: flam (note delay), roll (retrig), choke (note cut), sample offset
HIT_EFFECT = {"f": (0xE, 0xD2), "r": (0xE, 0x93), "c": (0xE, 0xC2), "s": (0x9, 0x03)}
MARKS = "'_~><)+^"
NOTE_TOKEN = re.compile(r"^([a-gr][#b]?\d?)(?:/(\d+))?([%s]*)$" % re.escape(MARKS))
PITCH = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
QUALITY = {"": (0, 4, 7), "m": (0, 3, 7), "s": (0, 5, 7), "7": (0, 4, 7, 10),
           "m7": (0, 3, 7, 10), "M7": (0, 4, 7, 11)}
BASS_ACCENT = {"X": 0, "x": 5, ".": 9, "o": 16}   # volume under the part's own
BASS_STEP = {"R": 0, "O": 12, "5": 7, "L": -5, "3": None, "7": 10, "2": 2, "^": 12, "v": 0}


class SongError(Exception):
    pass


def parse_note(tok):
    """'a4', 'c#5', 'bb3' to an XM note number (C-0 = 1)."""
    t = tok.lower()
    if not t or t[0] not in PITCH:
        raise SongError("bad note %r" % tok)
    pc, i = PITCH[t[0]], 1
    if i < len(t) and t[i] in "#b" and len(t) > 2:
        pc += 1 if t[i] == "#" else -1
        i += 1
    return 12 * int(t[i:]) + pc + 1


def parse_chord(tok):
    t = tok
    pc = PITCH[t[0].lower()]
    i = 1
    if i < len(t) and t[i] in "#b":
        pc += 1 if t[i] == "#" else -1
        i += 1
    q = t[i:]
    if q not in QUALITY:
        raise SongError("bad chord %r" % tok)
    return pc % 12, QUALITY[q]


def keyvals(tokens):
    kv, rest = {}, []
    for t in tokens:
        if "=" in t:
            k, v = t.split("=", 1)
            kv[k] = v
        else:
            rest.append(t)
    return kv, rest


def num(v):
    """A number where the value is one, else the text (wave=square, steps=8642)."""
    try:
        f = float(v)
    except ValueError:
        return v
    return int(f) if f == int(f) else f


class Song:
    def __init__(self):
        self.title, self.linear, self.speed, self.tempo = "", True, 6, 125
        self.restart = None
        self.insts, self.inst_index = [], {}
        self.chans, self.chan_index = [], {}
        self.progs, self.grooves, self.basslines, self.rhythms, self.phrases = {}, {}, {}, {}, {}
        self.sections = []


def bars_of(tokens, what):
    for t in tokens:
        if len(t) != ROWS_PER_BAR:
            raise SongError("%s: a bar has 16 steps, %r has %d" % (what, t, len(t)))
    return "".join(tokens)


def parse_song(path):
    song = Song()
    block = None
    with open(path, encoding="ascii") as f:
        lines = f.read().split("\n")
    for n, raw in enumerate(lines, 1):
        line = re.sub(r"(^|\s)#.*$", "", raw).rstrip()
        if not line.strip():
            continue
        try:
            if line[0] in " \t":
                block_line(block, line.split())
            else:
                block = command_line(song, line, n)
        except (SongError, KeyError, ValueError, IndexError) as e:
            raise SongError("%s:%d: %s" % (path, n, e))
    for name, toks in list(song.phrases.items()):
        song.phrases[name] = parse_phrase(name, toks)
    return song


def block_line(block, tok):
    """An indented line: a groove voice, a phrase line or a section's part."""
    if block is None:
        raise SongError("indented line outside a block")
    kind, obj = block
    if kind == "groove":
        obj[tok[0]] = bars_of(tok[1:], "groove")
    else:
        obj.append(tok)


def command_line(song, line, n):
    """A top-level line; returns the block its indented lines fill, if it opens one."""
    tok = line.split()
    cmd, args = tok[0], tok[1:]
    if cmd in SETTINGS:
        SETTINGS[cmd](song, line, args)
    elif cmd == "inst":
        kv, _ = keyvals(args[2:])
        params = {k: (v if k in ("wave", "steps") else num(v)) for k, v in kv.items()}
        song.inst_index[args[0]] = len(song.insts) + 1
        song.insts.append((args[0], args[1], params))
    elif cmd == "chan":
        kv, _ = keyvals(args[1:])
        song.chan_index[args[0]] = len(song.chans)
        song.chans.append({"name": args[0], "pan": int(kv["pan"]) if "pan" in kv else None,
                           "drums": kv["drums"].split(",") if "drums" in kv else []})
    elif cmd == "prog":
        song.progs[args[0]] = [[parse_chord(c) for c in t.split(",")] for t in args[1:]]
    elif cmd in ("bassline", "rhythm"):
        table = song.basslines if cmd == "bassline" else song.rhythms
        table[args[0]] = bars_of(args[1:], cmd)
    elif cmd == "groove":
        song.grooves[args[0]] = {}
        return ("groove", song.grooves[args[0]])
    elif cmd == "phrase":
        song.phrases[args[0]] = []
        return ("phrase", song.phrases[args[0]])
    elif cmd == "section":
        return ("section", new_section(song, args, n)["parts"])
    else:
        raise SongError("unknown command %r" % cmd)
    return None


def new_section(song, args, n):
    kv, rest = keyvals(args)
    sec = {"name": rest[0], "bars": int(rest[1]), "prog": rest[2],
           "transpose": int(kv.get("transpose", 0)), "parts": [], "line": n}
    if sec["bars"] % BARS_PER_PATTERN:
        raise SongError("a section is a whole number of 4-bar patterns")
    song.sections.append(sec)
    return sec


def set_title(song, line, args):
    song.title = line.split(None, 1)[1]


SETTINGS = {
    "title": set_title,
    "table": lambda song, line, args: setattr(song, "linear", args[0] == "linear"),
    "speed": lambda song, line, args: setattr(song, "speed", int(args[0])),
    "tempo": lambda song, line, args: setattr(song, "tempo", int(args[0])),
    "restart": lambda song, line, args: setattr(song, "restart", args[0]),
}


def parse_phrase(name, lines):
    """Token lines to (start row, length, note or None) events; bars must add up to 16."""
    events, pos, bar_start, dur = [], 0, 0, 4
    for toks in lines:
        for t in toks:
            if t == "|":
                if pos - bar_start != ROWS_PER_BAR:
                    raise SongError("phrase %s: bar at row %d has %d steps" % (name, bar_start, pos - bar_start))
                bar_start = pos
                continue
            m = NOTE_TOKEN.match(t)
            if not m:
                raise SongError("phrase %s: bad token %r" % (name, t))
            if m.group(2):
                dur = int(m.group(2))
            note = None if m.group(1) == "r" else parse_note(m.group(1))
            events.append((pos, dur, note, m.group(3)))
            pos += dur
    if pos % ROWS_PER_BAR:
        raise SongError("phrase %s is %d steps, not whole bars" % (name, pos))
    return events, pos


class Grid:
    def __init__(self, rows, chans):
        self.rows = rows
        self.cells = [[xmfile.Cell() for _ in range(chans)] for _ in range(rows)]

    def put(self, row, ch, note, inst=0, vol=None, eff=0, param=0):
        if row >= self.rows:
            return
        c = xmfile.Cell(note, inst if note != xmfile.NOTE_OFF else 0,
                        0x10 + vol if vol is not None else 0, eff, param)
        self.cells[row][ch] = c

    def effect(self, row, ch, eff, param):
        if row < self.rows:
            self.cells[row][ch].eff, self.cells[row][ch].param = eff, param

    def volfx(self, row, ch, raw):
        """A volume-column command (slides, vibrato) on a row that sets no volume."""
        if row < self.rows and not self.cells[row][ch].vol:
            self.cells[row][ch].vol = raw


def chord_at(prog, bar, step):
    halves = prog[bar % len(prog)]
    return halves[min(len(halves) - 1, step * len(halves) // ROWS_PER_BAR)]


def default_vibrato(tempo):
    """4xy for a singer's vibrato of about 5.5 Hz at this tempo (tempo * 2 / 5 ticks a second),
    depth 3."""
    rate = round(5.5 * 64 / (tempo * 0.4))
    return (max(1, min(15, rate)) << 4) | 3


def shape(pos, dur):
    """Volume offset of a melody note by where it falls in the bar and how long it is."""
    step = pos % ROWS_PER_BAR
    if step == 0:
        off = 3
    elif step % 4 == 0:
        off = 1
    elif step % 2:
        off = -5
    else:
        off = -2
    return off + (2 if dur >= 8 else 0) - (2 if dur <= 1 else 0)


def first_row(kv):
    """from=BAR: a part that enters inside its section."""
    return (int(kv.get("from", 1)) - 1) * ROWS_PER_BAR


def place(pc, base):
    """Pitch class pc as the first note at or above base."""
    return base + (pc - (base - 1)) % 12


def voice_note(chord, voice, base, transpose):
    root, ivs = chord
    tones = sorted(place((root + iv + transpose) % 12, base) for iv in ivs[:3])
    return tones[voice % 3] + 12 * (voice // 3)


class Arranger:
    def __init__(self, song, instruments):
        self.song = song
        self.instruments = instruments
        self.total_rows = sum(s["bars"] for s in song.sections) * ROWS_PER_BAR
        self.grid = Grid(self.total_rows, len(song.chans))
        self.tails = []   # key-offs that may fall after the song's end
        self.held = {}    # channel -> instrument of a chord still sounding from the last section
        self.next_held = {}

    def looped(self, inst_name):
        """Only looped samples hold until a key-off; one-shots end by themselves."""
        return self.instruments[self.song.inst_index[inst_name] - 1].loop_len > 0

    def inst_vol(self, inst_name, kv):
        if "vol" in kv:
            return int(kv["vol"])
        return int(self.song.insts[self.song.inst_index[inst_name] - 1][2].get("vol", 48))

    def run(self):
        row0 = 0
        starts = {}
        for sec in self.song.sections:
            starts[sec["name"]] = row0
            prog = self.song.progs[sec["prog"]]
            self.next_held = {}
            self.clear_spill(sec, row0)
            for part in sec["parts"]:
                try:
                    self.part(sec, prog, row0, part)
                except (SongError, KeyError, ValueError, IndexError) as e:
                    raise SongError("section %s: %s: %s" % (sec["name"], " ".join(part), e))
            row0 += sec["bars"] * ROWS_PER_BAR
            self.held = self.next_held
        restart_row = starts[self.song.restart] if self.song.restart else 0
        for row, ch in self.tails:
            r = restart_row + row - self.total_rows if row >= self.total_rows else row
            if self.grid.cells[r][ch].empty():
                self.grid.put(r, ch, xmfile.NOTE_OFF)
        return restart_row // (ROWS_PER_BAR * BARS_PER_PATTERN)

    def clear_spill(self, sec, row0):
        """Echo tails that ran into this section give way on the channels it plays."""
        used = set()
        for part in sec["parts"]:
            if part[0] == "drums":
                used.update(ch for ch, c in enumerate(self.song.chans) if c["drums"])
            else:
                used.add(self.song.chan_index[part[0]])
        for r in range(row0, min(self.total_rows, row0 + sec["bars"] * ROWS_PER_BAR)):
            for ch in used:
                # the key-off that ended the last section stays until a part writes over it
                if r == row0 and self.grid.cells[r][ch].note == xmfile.NOTE_OFF:
                    continue
                self.grid.cells[r][ch] = xmfile.Cell()

    def key_off(self, row, ch):
        if row >= self.total_rows:
            self.tails.append((row, ch))
        else:
            self.grid.put(row, ch, xmfile.NOTE_OFF)

    def part(self, sec, prog, row0, part):
        kv, rest = keyvals(part)
        rows = sec["bars"] * ROWS_PER_BAR
        if rest[0] == "drums":
            self.drums(sec, row0, rows, rest[1], kv)
            return
        ch = self.song.chan_index[rest[0]]
        inst_name, kind, arg = rest[1], rest[2], rest[3] if len(rest) > 3 else None
        inst = self.song.inst_index[inst_name]
        vol = self.inst_vol(inst_name, kv)
        end_row = row0 + rows
        if kind == "phrase":
            tr = sec["transpose"] + 12 * int(kv.get("oct", 0))
            sounding = self.phrase(sec, row0, rows, ch, inst_name, inst, vol, tr, arg, kv)
            end_row += int(kv.get("delay", 0))
        elif kind in ("bass", "chord", "arp"):
            sounding = self.stepped(sec, prog, row0, rows, ch, inst, vol, kind, arg, kv)
        else:
            raise SongError("unknown part kind %r" % kind)
        if sounding and self.looped(inst_name):
            self.key_off(end_row, ch)
            if kind == "chord" and "rhythm" not in kv:
                self.next_held[ch] = inst

    def steps_of(self, kind, arg, kv):
        if kind == "bass":
            return self.song.basslines[arg]
        if kind == "arp":
            return self.song.rhythms[arg]
        return self.song.rhythms[kv["rhythm"]] if "rhythm" in kv else None

    def stepped(self, sec, prog, row0, rows, ch, inst, vol, kind, arg, kv):
        """Bass lines, chord voices and arpeggios: one step a row against the progression."""
        base = parse_note(kv["base"])
        steps = self.steps_of(kind, arg, kv)
        voice = int(arg) if kind == "chord" else 0
        state = {"sounding": False, "last": None, "arp": 0, "bottom": None}
        last = int(kv.get("until", sec["bars"])) * ROWS_PER_BAR
        for i in range(first_row(kv), rows):
            bar, step = divmod(i, ROWS_PER_BAR)
            chord = chord_at(prog, bar, step)
            r = row0 + i
            if i >= last:
                # until=BAR: the part stops after that bar and leaves the rest of the section silent
                if state["sounding"]:
                    self.key_off(r, ch)
                state["sounding"] = False
                continue
            if steps is None:
                ch_s = "x" if (chord != state["last"] or i == 0) else "."
            else:
                ch_s = steps[i % len(steps)]
            state["last"] = chord
            if ch_s == "-":
                if state["sounding"]:
                    self.key_off(r, ch)
                state["sounding"] = False
            elif ch_s == ".":
                self.hold(r, ch, kind, kv, state)
            elif kind == "bass":
                self.bass_step(sec, r, i, ch, inst, self.bass_vol(vol, i, kv), chord, base, ch_s, state["sounding"])
                state["sounding"] = True
            elif kind == "chord":
                self.chord_step(sec, r, i, ch, inst, vol, chord, base, voice, steps is None, kv)
                state["sounding"] = True
            else:
                self.arp_step(sec, r, ch, inst, vol, chord, base, kv, state)
                state["sounding"] = True
        return state["sounding"]

    def hold(self, r, ch, kind, kv, state):
        if state["sounding"] and kind == "arp":
            self.grid.effect(r, ch, 0, state["arp"])
        elif state["sounding"] and "trem" in kv and self.grid.cells[r][ch].empty():
            self.grid.effect(r, ch, 7, int(kv["trem"], 16))

    def bass_vol(self, vol, i, kv):
        """The volume of a bass step: by accent= where given, else full on the beat, 6 under off it."""
        if "accent" not in kv:
            return vol - (6 if i % 4 else 0)
        if len(kv["accent"]) != ROWS_PER_BAR:
            raise SongError("accent= has 16 steps a bar, %r has %d" % (kv["accent"], len(kv["accent"])))
        mark = kv["accent"][i % ROWS_PER_BAR]
        return max(4, vol - BASS_ACCENT[mark])

    def bass_step(self, sec, r, i, ch, inst, vol, chord, base, ch_s, sounding):
        root, ivs = chord
        off = BASS_STEP[ch_s] if ch_s != "3" else ivs[1]
        note = place((root + sec["transpose"]) % 12, base) + off
        if ch_s in "^v" and sounding:
            self.grid.put(r, ch, note, 0, None, 3, 0x40)
        else:
            self.grid.put(r, ch, note, inst, vol)

    def chord_step(self, sec, r, i, ch, inst, vol, chord, base, voice, held, kv):
        note = voice_note(chord, voice, base, sec["transpose"])
        if held and (i > 0 or self.held.get(ch) == inst):
            # held chords glide to the next chord: no retrigger, no new attack
            self.grid.put(r, ch, note, 0, None, 3, 0xFF)
        elif "swell" in kv:
            self.swell(r, ch, note, inst, vol, int(kv["swell"]))
        else:
            self.grid.put(r, ch, note, inst, vol)

    def arp_step(self, sec, r, ch, inst, vol, chord, base, kv, state):
        """An arpeggio from the chord's root, or with inv=near from the inversion whose lowest note
        lies nearest the last one, so the figure moves through inversions with the harmony."""
        root, ivs = chord
        tones = sorted(place((root + iv + sec["transpose"]) % 12, base) for iv in ivs[:3])
        if kv.get("inv") == "near" and state["bottom"] is not None:
            options = []
            for k in range(3):
                inv = tones[k:] + [t + 12 for t in tones[:k]]
                options.append((abs(inv[0] - state["bottom"]), k, inv))
            _, _, tones = min(options)
        elif kv.get("inv") != "near":
            tones = [place((root + sec["transpose"]) % 12, base)]
            tones += [tones[0] + ivs[1], tones[0] + ivs[2]]
        state["bottom"] = tones[0]
        state["arp"] = ((tones[1] - tones[0]) << 4) | (tones[2] - tones[0])
        self.grid.put(r, ch, tones[0], inst, vol, 0, state["arp"])

    def swell(self, r, ch, note, inst, vol, rows):
        """A chord that starts at a quarter of its volume and rises over `rows` rows."""
        start = vol // 4
        per_row = max(1, self.song.speed - 1)
        step = max(1, min(15, -(-(vol - start) // (per_row * rows))))
        self.grid.put(r, ch, note, inst, start)
        level = start
        for h in range(r + 1, r + rows + 1):
            if level >= vol or h >= self.total_rows or not self.grid.cells[h][ch].empty():
                break
            self.grid.volfx(h, ch, 0x70 + min(step, -(-(vol - level) // per_row)))
            level += per_row * step

    def phrase(self, sec, row0, rows, ch, inst_name, inst, vol, tr, name, kv):
        """Writes a melody: shaped volumes and the marks' effects on the rows each note holds."""
        events, length = self.song.phrases[name]
        delay = int(kv.get("delay", 0))
        vib = int(kv["vib"], 16) if "vib" in kv else default_vibrato(self.song.tempo)
        glide = int(kv.get("glide", "18"), 16)
        flat = kv.get("flat") == "1"
        sounding = False
        for rep in range(0, rows, length):
            for pos, dur, note, marks in events:
                if rep + pos >= rows:
                    break
                if rep + pos < first_row(kv):
                    continue
                r = row0 + rep + pos + delay
                if note is None:
                    if sounding and self.looped(inst_name):
                        self.key_off(r, ch)
                    sounding = False
                    continue
                v = vol if flat else vol + shape(pos, dur)
                v += 6 * marks.count("'") - 8 * marks.count("_")
                v = max(4, min(64, v))
                if ">" in marks and sounding:
                    self.grid.put(r, ch, note + tr, 0, v, 3, glide)
                elif "^" in marks and sounding:
                    self.grid.put(r, ch, note + tr, 0, v, 3, glide)
                    for h in range(r + 1, r + dur):
                        self.grid.effect(h, ch, 3, 0)
                else:
                    self.grid.put(r, ch, note + tr, inst, v)
                    if "+" in marks:
                        self.grid.effect(r, ch, 0xE, 0xD2)
                self.note_marks(r, ch, dur, marks, vib)
                sounding = True
        return sounding

    def note_marks(self, r, ch, dur, marks, vib):
        held = range(r + 1, r + dur)
        if "~" in marks:
            for h in held[1 if dur >= 6 else 0:]:
                self.grid.effect(h, ch, 4, vib)
        if "<" in marks:
            for h in held:
                self.grid.volfx(h, ch, 0x62)
        if ")" in marks and dur >= 3:
            for h in held[-2:]:
                self.grid.effect(h, ch, 2, 0x0C)

    def drums(self, sec, row0, rows, groove_name, kv):
        groove = self.song.grooves[groove_name]
        fill = self.song.grooves[kv["fill"]] if "fill" in kv else None
        scale = float(kv.get("scale", 100)) / 100.0
        # fills where the phrase turns: the bars named by fills= (from 1), else the section's last
        fill_bars = {int(b) - 1 for b in kv["fills"].split(",")} if "fills" in kv else {sec["bars"] - 1}
        first = first_row(kv)
        last = int(kv.get("until", sec["bars"])) * ROWS_PER_BAR
        for ch, chan in enumerate(self.song.chans):
            if not chan["drums"]:
                continue
            for i in range(first, min(rows, last)):
                bar, step = divmod(i, ROWS_PER_BAR)
                use = fill if fill is not None and bar in fill_bars else groove
                hit = None
                for name in chan["drums"]:
                    if i == first and name == "crash" and kv.get("crash"):
                        hit = (name, "X")
                        break
                    line = use.get(name)
                    if line is None:
                        continue
                    if use is fill:
                        s = line[step % len(line)]
                    else:
                        s = line[i % len(line)]
                    if s in ACCENT:
                        hit = (name, s)
                        break
                if hit:
                    name, s = hit
                    v = round(self.inst_vol(name, {}) * ACCENT[s] * scale)
                    self.grid.put(row0 + i, ch, 49, self.song.inst_index[name], min(64, v))
                    if s in HIT_EFFECT:
                        self.grid.effect(row0 + i, ch, *HIT_EFFECT[s])


AMIGA_TOP = 84


def check_amiga_range(grid, instruments):
    """On the Amiga table a note plus relative note above ~84 leaves the period range."""
    current = {}
    for r, row in enumerate(grid.cells):
        for ch, c in enumerate(row):
            if c.inst:
                current[ch] = instruments[c.inst - 1]
            if not (0 < c.note < xmfile.NOTE_OFF) or ch not in current:
                continue
            arp = max(c.param >> 4, c.param & 15) if c.eff == 0 else 0
            if c.note + current[ch].relative + arp > AMIGA_TOP:
                raise SongError("row %d channel %d: note too high for the Amiga table" % (r, ch + 1))


def set_panning(song, grid, instruments):
    """Each instrument takes the panning of the channel it plays on most; on other channels its
    notes carry a panning command."""
    counts = {}
    for row in grid.cells:
        for ch, c in enumerate(row):
            if c.inst:
                pan = song.chans[ch]["pan"]
                pan = 128 if pan is None else pan
                counts.setdefault(c.inst, {}).setdefault(pan, 0)
                counts[c.inst][pan] += 1
    home = {i: max(sorted(p), key=lambda k: p[k]) for i, p in counts.items()}
    for i, pan in home.items():
        instruments[i - 1].pan = pan
    for row in grid.cells:
        for ch, c in enumerate(row):
            pan = song.chans[ch]["pan"]
            pan = 128 if pan is None else pan
            if not c.inst or pan == home[c.inst]:
                continue
            if not c.eff and not c.param:
                c.eff, c.param = 8, pan
            elif not c.vol:
                c.vol = 0xC0 + (pan >> 4)


def build(song_path, out_path):
    song = parse_song(song_path)
    instruments = []
    for name, recipe, params in song.insts:
        try:
            inst = synth.make(recipe, params)
        except (KeyError, ValueError, ZeroDivisionError, IndexError) as e:
            raise SongError("%s: instrument %s (%s): %s" % (song_path, name, recipe, e))
        inst.name = name
        instruments.append(inst)
    arr = Arranger(song, instruments)
    restart = arr.run()
    set_panning(song, arr.grid, instruments)
    if not song.linear:
        check_amiga_range(arr.grid, instruments)
    per = ROWS_PER_BAR * BARS_PER_PATTERN
    patterns, orders, seen = [], [], {}
    for p in range(arr.total_rows // per):
        rows = arr.grid.cells[p * per:(p + 1) * per]
        key = xmfile.pack_pattern(rows)
        if key not in seen:
            seen[key] = len(patterns)
            patterns.append(rows)
        orders.append(seen[key])
    size = xmfile.write_xm(out_path, song.title, len(song.chans), song.linear, song.speed,
                           song.tempo, orders, restart, patterns, instruments)
    return size, len(orders), len(patterns), instruments


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = argv[1]
    songs = argv[2:] or [os.path.join(HERE, "songs", "tune%d.txt" % n) for n in range(1, 5)]
    os.makedirs(out, exist_ok=True)
    samples = {}  # sample bytes -> the tune and instrument that made them
    for path in songs:
        name = os.path.splitext(os.path.basename(path))[0] + ".xm"
        try:
            size, orders, patterns, instruments = build(path, os.path.join(out, name))
        except SongError as e:
            print("make_tunes: %s" % e, file=sys.stderr)
            return 1
        for inst in instruments:
            key = xmfile.sample_bytes(inst.data)
            other = samples.setdefault(key, (name, inst.name))
            if other[0] != name:
                print("make_tunes: %s: instrument %s has the same sample as %s in %s: every tune "
                      "makes its own sounds" % (path, inst.name, other[1], other[0]), file=sys.stderr)
                return 1
        print("%s: %d bytes, %d orders, %d patterns" % (name, size, orders, patterns))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
