"""Instruments for the XM tunes, sampled the way a musician would sample them.

Every recipe returns an Instrument whose sample is a list of floats in -1..1, stored 16-bit.
Sustained voices are a long loop of detuned layers whose spectrum moves (two wavetables crossfaded
across the loop, a tremolo of the bow or breath, looped breath noise), preceded by an attack with
its own bright wave and noise (breath, bow, pick). Struck and plucked voices are one-shots: a
plucked-string model, FM with a hammer, bells of inharmonic partials, each starting with a knock
of broad noise as a pick, hammer or mallet makes. Drums are layered: kick
sweep + click + room, snare body + wires + room, hats of metallic clusters and noise.

Tuning: XM note C-4 plays our C (8363/32 Hz). A sample stored at 8363 * 2^(s/12) Hz whose
content sounds `octave` octaves above that C needs relative note s - 12 * octave.
"""
import math

from dsp import (TABLE, TWO_PI, Biquad, Noise, attack_noise, centre_loop, dc_block, fade_tail,
                 filtered_noise, looped_noise, normalise, phases_for, room, saturate, wavetable)

BASE_RATE = 8363.0
C4 = BASE_RATE / 32.0
DRUM_STEP = 24   # drums are stored at 33452 Hz and played at C-4


class Instrument:
    def __init__(self, name, data, rate_step, loop_start=0, loop_len=0):
        self.name = name
        self.data = data              # floats -1..1
        self.relative = rate_step     # XM relative note
        self.loop_start = loop_start  # frames
        self.loop_len = loop_len      # frames, 0: one-shot
        self.volume = 64
        self.pan = 128
        self.envelope = []            # (tick, 0..64); sustain at index env_sustain
        self.env_sustain = -1
        self.fadeout = 0
        self.vibrato = (0, 0, 0, 0)   # type, sweep, depth, rate


def rate_of(step):
    return BASE_RATE * 2.0 ** (step / 12.0)


def adsr(attack, decay, sustain, release):
    """Volume envelope in ticks: rise, fall to sustain, then release after key-off."""
    pts = [(0, 0), (max(1, attack), 64)]
    pts.append((pts[-1][0] + max(1, decay), sustain))
    sus = len(pts) - 1
    pts.append((pts[-1][0] + max(1, release), 0))
    return pts, sus


def envelope_of(inst, p, attack, decay, sustain, release, fade):
    inst.envelope, inst.env_sustain = adsr(int(p.get("attack", attack)), int(p.get("decay", decay)),
                                           int(p.get("sustain", sustain)), int(p.get("release", release)))
    inst.fadeout = int(p.get("fade", fade))


def vibrato_of(inst, p, sweep, depth, rate):
    inst.vibrato = (0, int(p.get("vsweep", sweep)), int(p.get("vdepth", depth)), int(p.get("vrate", rate)))


# --- spectra ---------------------------------------------------------------------------------

def lowpass_amp(h, cutoff, slope=2):
    return 1.0 / math.sqrt(1.0 + (h / cutoff) ** (2 * slope))


def formant_gain(freq, formants):
    """1 plus resonant bumps at (centre Hz, width Hz, gain)."""
    return 1.0 + sum(g / (1.0 + ((freq - c) / bw) ** 2) for c, bw, g in formants)


def spectrum(kind, count, cutoff, f0, formants=(), duty=0.5, slope=1):
    """Harmonic amplitudes of a saw, square, pulse or triangle-ish wave, low-passed at harmonic
    `cutoff` and shaped by formants in Hz (the body of the instrument)."""
    amps = []
    for h in range(1, count + 1):
        if kind == "saw":
            a = 1.0 / h
        elif kind == "square":
            a = 1.0 / h if h % 2 else 0.0
        elif kind == "pulse":
            a = abs(math.sin(math.pi * h * duty)) / h
        else:  # soft: a triangle-like fall with the even harmonics kept weak
            a = (1.0 if h % 2 else 0.35) / (h ** 1.6)
        amps.append(a * lowpass_amp(h, cutoff, slope) * formant_gain(f0 * h, formants))
    return amps


# --- sustained tones ---------------------------------------------------------------------------

def layout(p, cycle, octave):
    """Frames per cycle of the content, the stored rate's step and the XM relative note."""
    frames = int(p.get("cycle", cycle))
    octv = int(p.get("octave", octave))
    step = int(round(12 * (math.log2(frames / 32.0) + octv)))
    return frames, step, step - 12 * octv, C4 * 2.0 ** octv


def evolving(p, frames, f0, tables, layers, loop_cycles, seed):
    """A sample: an attack of `atk` cycles, then a loop of `loop_cycles` cycles of the content.

    tables = (steady A, steady B, bright attack); the loop crossfades A and B `morph` times and
    swells `trem` deep; every layer plays whole cycles in the loop, so detuned layers beat and
    still join. Attack noise (`breath`, in Hz `breath_hz`) fades into the loop's steady noise
    (`air`)."""
    ta, tb, tc = tables
    n = loop_cycles * frames
    a = int(p.get("atk", 0)) * frames
    morphs = int(p.get("morph", 1))
    trem, trems = p.get("trem", 0.0), int(p.get("trems", 2))
    rate = frames * f0
    incs, starts, weights = [], [], []
    for j, (dk, w) in enumerate(layers):
        incs.append((loop_cycles + dk) * TABLE / n)
        starts.append(((j * 0.37) % 1.0) * TABLE)
        weights.append(w)
    out = []
    mask = TABLE - 1
    for i in range(a + n):
        t = i - a
        if t < 0:
            b = (-t / a) ** 2
            m = 0.0
            amp = 1.0
        else:
            b = 0.0
            m = 0.5 - 0.5 * math.cos(TWO_PI * morphs * t / n)
            amp = 1.0 + trem * math.sin(TWO_PI * trems * t / n)
        v = 0.0
        for inc, s0, w in zip(incs, starts, weights):
            pos = (s0 + inc * t) % TABLE
            k = int(pos)
            f = pos - k
            k2 = (k + 1) & mask
            va = ta[k] + (ta[k2] - ta[k]) * f
            vb = tb[k] + (tb[k2] - tb[k]) * f
            s = va + (vb - va) * m
            if b:
                s += ((tc[k] + (tc[k2] - tc[k]) * f) - s) * b
            v += w * s
        out.append(v * amp)
    add_breath(out, p, a, n, rate, seed)
    return out, a, n


def add_breath(out, p, a, n, rate, seed):
    """Attack noise (breath, bow, pick) decaying into the loop's quieter steady air."""
    level = sum(abs(v) for v in out) / max(1, len(out))
    hz, q = p.get("breath_hz", 2000.0), p.get("breath_q", 0.9)
    burst, air = p.get("breath", 0.0) * level * 3.0, p.get("air", 0.0) * level * 3.0
    if burst and a:
        rise = max(1, int(rate * 0.004))
        noise = filtered_noise(a, seed, rate, "bp", hz, q)
        for u in range(a):
            env = min(1.0, u / rise) * (1.0 - u / a) ** 1.5
            out[u] += noise[u] * (burst * env + air * (1.0 - env))
    if air:
        noise = looped_noise(n, seed + 17, rate, "bp", hz * 1.3, q)
        for t in range(n):
            out[a + t] += noise[t] * air


def tone_tables(p, frames, f0, kind, cutoff, formants=(), seed=1):
    """Steady tables A and B (B brighter by `sweep`) and the attack's bright table."""
    count = min(int(p.get("harm", 64)), int(frames * 0.42))
    sweep, bright = p.get("sweep", 1.6), p.get("bright", 2.5)
    duty, duty2 = p.get("duty", 0.5), p.get("duty2", p.get("duty", 0.5))
    ph = phases_for(count, seed)
    ta = wavetable(spectrum(kind, count, cutoff, f0, formants, duty), ph)
    tb = wavetable(spectrum(kind, count, cutoff * sweep, f0, formants, duty2), ph)
    tc = wavetable(spectrum(kind, count, cutoff * bright, f0, formants, duty), ph)
    return ta, tb, tc


def spread_layers(count, spread, centre=1.0, side=0.8):
    """Detuned layers around the middle one: cycle offsets 0, -s, +s, -2s, +2s ..."""
    out = [(0, centre)]
    for k in range(1, count):
        off = spread * ((k + 1) // 2) * (1 if k % 2 == 0 else -1)
        out.append((off, side * (0.85 ** ((k - 1) // 2))))
    return out


def sustained(p, name, kind, cycle, loop, cutoff, voices, spread, formants=(), seed=1):
    frames, step, rel, f0 = layout(p, cycle, 0)
    cut = p.get("cutoff", cutoff)
    tables = tone_tables(p, frames, f0, kind, cut, formants, seed)
    layers = spread_layers(int(p.get("voices", voices)), int(p.get("spread", spread)))
    data, start, n = evolving(p, frames, f0, tables, layers, int(p.get("loop", loop)), seed)
    data = centre_loop(saturate(data, p.get("drive", 0.0)), start)
    if p.get("even"):
        data = even_loop(data, start, n, frames, p["even"])
    return Instrument(name, normalise(data, 0.92), rel, start, n)


def even_loop(data, start, n, frames, amount):
    """Evens out the level the beating layers swell the loop by (`even=` 0..1), keeping their
    moving colour: a looped swell turns into a tremolo whose rate rises with the note. The gain
    follows the RMS of whole cycles around the loop, so it joins where the loop does."""
    cycles = n // frames
    rms = [math.sqrt(sum(v * v for v in data[start + c * frames:start + (c + 1) * frames]) / frames)
           for c in range(cycles)]
    half = max(1, cycles // 128)
    smooth = [sum(rms[(c + k) % cycles] for k in range(-half, half + 1)) / (2 * half + 1) for c in range(cycles)]
    mean = sum(smooth) / cycles
    gains = [(mean / s) ** amount for s in smooth]
    out = data[:start] + [0.0] * n
    for c in range(cycles):
        g0, g1 = gains[c], gains[(c + 1) % cycles]
        for i in range(frames):
            # the gain moves between cycle centres, so it has no step
            u = i / frames
            t = start + c * frames + i
            out[t] = data[t] * (g0 + (g1 - g0) * u)
    for t in range(start):
        out[t] = data[t] * gains[0]
    return out


# --- pitched recipes ---------------------------------------------------------------------------

def bass(p):
    """A bass with a bright plucked start and a growl that opens and closes in the loop."""
    kind = "square" if p.get("wave") == "square" else "saw"
    frames, step, rel, f0 = layout(p, 128, -2)
    cut = p.get("cutoff", 9.0)
    tables = tone_tables(p, frames, f0, kind, cut, ((p.get("body", 110.0), 60.0, p.get("sub", 0.6)),), 7)
    sp = int(p.get("spread", 2))
    layers = [(0, 1.0), (sp, p.get("layer", 0.4)), (-sp, p.get("layer", 0.4) * 0.8)]
    # `voices=` past three adds wider pairs, quieter each, so the growl beats in more places
    for k in range(2, (int(p.get("voices", 3)) - 1) // 2 + 1):
        w = p.get("layer", 0.4) * 0.75 ** (k - 1)
        layers += [(k * sp, w), (-k * sp, w * 0.8)]
    data, start, n = evolving(p, frames, f0, tables, layers, int(p.get("loop", 128)), int(p.get("seed", 71)))
    data = centre_loop(saturate(data, p.get("drive", 0.8)), start)
    inst = Instrument("bass", normalise(data, 0.92), rel, start, n)
    envelope_of(inst, p, 1, 12, 40, 4, 2048)
    return inst


def pulse_lead(p):
    """Pulse voices whose width sweeps (duty= to duty2=) across the loop; breath in the attack;
    `presence=` lifts the harmonics around `formant=` Hz of the stored pitch (the bite)."""
    p = dict(p)
    p.setdefault("duty2", p.get("duty", 0.3) + p.get("pwm", 0.12))
    body = ((p.get("formant", 1100.0), 400.0, p["presence"]),) if "presence" in p else ()
    inst = sustained(p, "lead", "pulse", 64, int(p.get("loop", 96)), 14.0, 3, 1, body, int(p.get("seed", 3)))
    envelope_of(inst, p, 2, 20, 44, 10, 1024)
    vibrato_of(inst, p, 24, 6, 10)
    return inst


def saw_lead(p):
    inst = sustained(p, "sawlead", "saw", 64, int(p.get("loop", 96)), 12.0, 3, 1,
                     ((p.get("formant", 1400.0), 500.0, p.get("presence", 0.8)),), int(p.get("seed", 5)))
    envelope_of(inst, p, 2, 24, 46, 12, 1024)
    vibrato_of(inst, p, 30, 4, 9)
    return inst


def pad(p):
    inst = sustained(p, "pad", "saw", 64, int(p.get("loop", 256)), 6.0, 5, 2,
                     ((p.get("formant", 600.0), 300.0, 0.6),), int(p.get("seed", 11)))
    envelope_of(inst, p, 40, 30, 50, 40, 512)
    return inst


def strings(p):
    """Bowed: five detuned saws through a violin-like body, bow noise in the attack."""
    body = ((300.0, 120.0, 0.9), (1000.0, 260.0, 0.5), (2800.0, 700.0, 0.6))
    inst = sustained(p, "strings", "saw", 64, int(p.get("loop", 256)), 14.0, 5, 2, body,
                     int(p.get("seed", 13)))
    envelope_of(inst, p, 18, 20, 54, 30, 640)
    inst.vibrato = (0, 60, 2, 6)
    return inst


def choir(p):
    """An 'aah': harmonics under three vowel formants, detuned voices, breath."""
    vowel = ((730.0, 90.0, 6.0), (1090.0, 110.0, 3.0), (2440.0, 170.0, 1.5))
    inst = sustained(p, "choir", "saw", 64, int(p.get("loop", 256)), 30.0, 4, 2, vowel,
                     int(p.get("seed", 17)))
    envelope_of(inst, p, 30, 30, 52, 40, 512)
    inst.vibrato = (0, 80, 3, 5)
    return inst


def flute(p):
    """Nearly a sine with a few odd harmonics, a chiff and breath that stays in the loop."""
    p = dict(p)
    for k, v in (("breath", 0.5), ("air", 0.12), ("breath_hz", 2600.0), ("atk", 10), ("trem", 0.06)):
        p.setdefault(k, v)
    inst = sustained(p, "flute", "soft", 64, int(p.get("loop", 96)), 5.0, 2, 1,
                     ((900.0, 500.0, 0.4),), int(p.get("seed", 19)))
    envelope_of(inst, p, 5, 20, 44, 16, 1024)
    vibrato_of(inst, p, 50, 3, 20)
    return inst


def horn(p):
    """Brass: a saw whose brightness blooms in the attack and breathes in the loop."""
    p = dict(p)
    for k, v in (("atk", 16), ("bright", 0.5), ("sweep", 1.3), ("breath", 0.15), ("breath_hz", 1200.0)):
        p.setdefault(k, v)
    inst = sustained(p, "horn", "saw", 64, int(p.get("loop", 128)), 14.0, 4, 1,
                     ((500.0, 250.0, 1.0), (1200.0, 400.0, 0.5)), int(p.get("seed", 23)))
    envelope_of(inst, p, 8, 30, 50, 20, 1024)
    vibrato_of(inst, p, 60, 2, 18)
    return inst


def chip(p):
    """A chip voice: the duty steps through a table (steps= of 1/16ths) a few cycles each; the
    first pass is the attack, the loop cycles through the table again."""
    frames, step, rel, f0 = layout(p, 32, 0)
    duties = [int(c, 16) / 16.0 for c in str(p.get("steps", "2468"))]
    per = int(p.get("per", 4))
    count = min(int(p.get("harm", 13)), frames // 2 - 2)
    cut = p.get("cutoff", 30.0)
    out = []
    for d in duties:
        cyc = wavetable(spectrum("pulse", count, cut, f0, (), d), None, frames)
        out += cyc * per
    loop_from = per * frames * int(p.get("hold", 1))
    inst = Instrument(p.get("name", "chip"), normalise(out, 0.9), rel, loop_from, len(out) - loop_from)
    envelope_of(inst, p, 1, 12, 36, 8, 1024)
    vibrato_of(inst, p, 20, 3, 30)
    return inst


KNOCK, KNOCK_S = 0.8, 0.012


def knock(out, p, rate, seed):
    """The noise a pick, hammer or mallet makes in a struck or plucked one-shot's first
    milliseconds (`knock=` its level against the attack, `knock_s=` how fast it dies); added
    before the drive, so the drive rounds its peaks off and the sample keeps its level."""
    return attack_noise(out, rate, p.get("knock", KNOCK), p.get("knock_s", KNOCK_S),
                        int(p.get("seed", seed)) + 101)


def pluck(p):
    """A plucked string (Karplus-Strong): a pick burst into a delay line that darkens each pass;
    two strings a hair apart and a body resonance. One-shot."""
    frames, step, rel, f0 = layout(p, 64, int(p.get("octave", 0)))
    rate = rate_of(step)
    length = int(rate * p.get("len", 1.2))
    body = Biquad("bp", p.get("body", 400.0), 1.2, rate)
    out = [0.0] * length
    for s, det in enumerate((1.0, 1.0 + p.get("detune", 0.006))):
        period = rate / (f0 * det)
        burst = filtered_noise(int(period), int(p.get("seed", 29)) + s, rate, "lp", p.get("pick", 5000.0), 0.7)
        string_into(out, burst, period, length, p.get("damp", 0.03), p.get("ring", 0.998))
    bright = p.get("bodymix", 0.35)
    for i in range(length):
        out[i] = out[i] + bright * body.run(out[i])
    out = dc_block(saturate(knock(out, p, rate, 29), p.get("drive", 0.0)))
    fade_tail(out, rate, 0.05)
    inst = Instrument("pluck", normalise(out, 0.9), rel)
    inst.fadeout = int(p.get("fade", 1536))
    return inst


def string_into(out, burst, period, length, damp, gain):
    """Adds one string to out: y = burst + gain * lowpass(y delayed by the period)."""
    period -= damp  # the two-point average delays by `damp` of a frame
    whole, frac = int(period), period - int(period)
    y = [0.0] * length
    prev = 0.0
    for i in range(length):
        d = y[i - whole] * (1.0 - frac) + y[i - whole - 1] * frac if i > whole else 0.0
        v = (1.0 - damp) * d + damp * prev
        prev = d
        y[i] = (burst[i] if i < len(burst) else 0.0) + gain * v
        out[i] += y[i]


def fm(p):
    """Two-operator FM, struck: the index falls as the note dies. Keys (ratio 1) get a hammer and
    a second, slightly detuned pair (a chorus of tines); mallets and glass (ratio 3.5 and up)
    a knock; basses (octave below) a thumb. `bark=` adds a second modulator far above the note
    (`bark_ratio=`) whose index dies within tens of milliseconds: the tine's metallic bite."""
    octave = int(p.get("octave", 1))
    step = min(24, 12 * max(0, octave) + int(p.get("rate_up", 0)))
    rate = rate_of(step)
    f0 = C4 * 2.0 ** octave
    rel = step - 12 * octave
    length = int(rate * p.get("len", 1.2))
    ratio, index, tail = p.get("ratio", 1.0), p.get("index", 3.0), p.get("index_end", 0.4)
    idecay, decay = p.get("idecay", 0.15), p.get("decay", 0.6)
    det = p.get("detune", 0.003)
    hammer = filtered_noise(int(rate * 0.03), int(p.get("seed", 31)), rate, "bp", p.get("hammer_hz", 2500.0), 0.7)
    hlevel = p.get("hammer", 0.3)
    bark, bark_ratio, bark_decay = p.get("bark", 0.0), p.get("bark_ratio", 14.0), p.get("bark_decay", 0.03)
    out = []
    for i in range(length):
        t = i / rate
        k = tail + (index - tail) * math.exp(-t / idecay)
        kb = bark * math.exp(-t / bark_decay)
        env = math.exp(-t / decay) * (1.0 - math.exp(-t / 0.0008))
        v = 0.0
        for d, w in ((1.0, 1.0), (1.0 + det, 0.6), (1.0 - det * 0.7, 0.4)):
            f = f0 * d
            mod = k * math.sin(TWO_PI * f * ratio * t)
            if bark:
                mod += kb * math.sin(TWO_PI * f * bark_ratio * t)
            v += w * math.sin(TWO_PI * f * t + mod)
        if p.get("tine", 0.0):
            v += p["tine"] * math.exp(-t / 0.05) * math.sin(TWO_PI * f0 * 7.0 * t)
        if i < len(hammer):
            v += hlevel * 4.0 * hammer[i] * (1.0 - i / len(hammer)) ** 2
        out.append(env * v)
    fade_tail(out, rate, 0.05)
    out = saturate(knock(out, p, rate, 31), p.get("drive", 0.0))
    return Instrument("fm", normalise(out, 0.88), rel)


BELL_MODES = [(0.5, 0.6, 2.0), (1.0, 1.0, 1.0), (1.19, 0.55, 0.8), (1.5, 0.45, 0.7), (2.0, 0.5, 0.6),
              (2.51, 0.35, 0.5), (2.66, 0.3, 0.45), (3.01, 0.28, 0.4), (4.07, 0.22, 0.3),
              (4.53, 0.16, 0.26), (5.4, 0.14, 0.2), (6.0, 0.1, 0.17), (6.83, 0.08, 0.14),
              (8.0, 0.07, 0.12), (8.93, 0.06, 0.1), (10.6, 0.05, 0.08)]


def bell(p):
    """Inharmonic modes, each a doublet that beats, each with its own decay, and a strike."""
    rate = rate_of(12)
    length = int(rate * p.get("len", 1.8))
    f0 = C4 * 2.0
    decay = p.get("decay", 0.9)
    modes = []
    for r, a, ds in BELL_MODES[:int(p.get("modes", 16))]:
        # `beat=` widens the doublet; `ring=` adds a third and fourth strand around each mode
        beat = p.get("beat", 0.004) * r ** 0.5
        strands = [(1.0, 1.0), (1.0 + beat, 0.7)]
        if p.get("ring"):
            strands += [(1.0 - 1.7 * beat, 0.6 * p["ring"]), (1.0 + 2.9 * beat, 0.45 * p["ring"])]
        for split, w in strands:
            modes.append((TWO_PI * f0 * r * split / rate, a * w, 1.0 / (rate * decay * ds)))
    strike = filtered_noise(int(rate * 0.02), int(p.get("seed", 37)), rate, "hp", 3000.0, 0.7)
    out = []
    for i in range(length):
        v = 0.0
        for w, a, d in modes:
            v += a * math.exp(-i * d) * math.sin(w * i)
        if i < len(strike):
            v += p.get("strike", 0.5) * strike[i] * (1.0 - i / len(strike))
        out.append(v * (1.0 - math.exp(-i / (rate * 0.001))))
    fade_tail(out, rate, 0.05)
    out = saturate(knock(out, p, rate, 37), p.get("drive", 0.0))
    return Instrument("bell", normalise(out, 0.85), 0)


# --- drums -------------------------------------------------------------------------------------

def drum_rate():
    return rate_of(DRUM_STEP)


def kick(p):
    """Sine sweep for the body, a beater click and a short room."""
    rate = drum_rate()
    length = int(rate * p.get("len", 0.38))
    hi, lo, sweep = p.get("hi", 150.0), p.get("lo", 50.0), p.get("sweep", 0.035)
    click = filtered_noise(int(rate * 0.006), int(p.get("seed", 41)), rate, "bp", p.get("click_hz", 3100.0), 0.8)
    out, phase = [], 0.0
    for i in range(length):
        t = i / rate
        f = lo + (hi - lo) * math.exp(-t / sweep)
        phase += TWO_PI * f / rate
        body = math.sin(phase) * math.exp(-t / p.get("decay", 0.13))
        c = click[i] * 3.0 * p.get("click", 0.3) * (1 - i / len(click)) if i < len(click) else 0.0
        out.append(math.tanh(p.get("drive", 1.6) * (body + c + 0.25 * math.sin(phase * 2.0) * math.exp(-t / 0.02))))
    out = room(out, rate, 0.5, p.get("room", 0.12))
    fade_tail(out, rate, 0.02)
    return Instrument("kick", normalise(out, 0.95), DRUM_STEP)


def snare(p):
    """Two body modes that drop in pitch, wire noise, a room."""
    rate = drum_rate()
    length = int(rate * p.get("len", 0.28))
    noise = filtered_noise(length, int(p.get("seed", 1234567)), rate, "hp", p.get("wire_hz", 1800.0), 0.7)
    tone = p.get("tone", 200.0)
    mix = p.get("mix", 0.55)
    out, ph1, ph2 = [], 0.0, 0.0
    for i in range(length):
        t = i / rate
        bend = 1.0 + 0.3 * math.exp(-t / 0.012)
        ph1 += TWO_PI * tone * bend / rate
        ph2 += TWO_PI * tone * 1.62 * bend / rate
        body = (math.sin(ph1) + 0.5 * math.sin(ph2)) * math.exp(-t / p.get("tone_decay", 0.045))
        wires = noise[i] * math.exp(-t / p.get("decay", 0.085)) * 2.2
        out.append(mix * wires + (1 - mix) * body)
    out = room(out, rate, p.get("size", 0.8), p.get("room", 0.3))
    fade_tail(out, rate, 0.02)
    return Instrument("snare", normalise(saturate(out, p.get("drive", 1.0)), 0.92), DRUM_STEP)


HAT_RATIOS = (1.0, 1.4471, 1.6170, 1.9265, 2.5028, 2.6637)


def hat(p):
    """A metallic cluster of six square tones over noise, high-passed; short closed, long open."""
    rate = drum_rate()
    length = int(rate * p.get("len", 0.09))
    base = p.get("metal_hz", 540.0)
    noise = Noise(int(p.get("seed", 987654)))
    hp = Biquad("hp", p.get("hp", 7000.0), 0.8, rate)
    bp = Biquad("bp", p.get("ring", 9000.0), 1.5, rate)
    metal = p.get("metal", 0.5)
    out = []
    for i in range(length):
        t = i / rate
        m = sum(1.0 if math.sin(TWO_PI * base * r * t) > 0 else -1.0 for r in HAT_RATIOS) / 6.0
        v = metal * m + (1.0 - metal) * noise.next()
        x = hp.run(v)
        env = math.exp(-t / p.get("decay", 0.018)) * min(1.0, i / (rate * 0.0005) + 0.05)
        out.append((x + 0.6 * bp.run(x)) * env)
    fade_tail(out, rate, 0.005)
    return Instrument("hat", normalise(out, 0.85), DRUM_STEP)


def shaker(p):
    """Two grains of band-passed noise, the second the louder, as a hand throws the beads."""
    rate = drum_rate()
    length = int(rate * p.get("len", 0.07))
    noise = filtered_noise(length, int(p.get("seed", 777)), rate, "bp", p.get("hz", 6500.0), 1.2)
    out = []
    for i in range(length):
        t = i / rate
        g = 0.5 * math.exp(-t / 0.006) + math.exp(-max(0.0, t - 0.012) / p.get("decay", 0.015)) * (t >= 0.012)
        out.append(noise[i] * g)
    fade_tail(out, rate, 0.005)
    return Instrument("shaker", normalise(out, 0.85), DRUM_STEP)


def crash(p):
    rate = drum_rate()
    length = int(rate * p.get("len", 1.3))
    noise = Noise(int(p.get("seed", 55555)))
    hp = Biquad("hp", 4000.0, 0.7, rate)
    partials = [(3150.0, 0.0), (4270.0, 1.0), (5830.0, 2.0), (7410.0, 0.5), (4810.0, 1.3), (6620.0, 2.4)]
    out = []
    for i in range(length):
        t = i / rate
        metal = sum(1.0 if math.sin(TWO_PI * f * t + ph) > 0 else -1.0 for f, ph in partials) * 0.07
        env = math.exp(-t / p.get("decay", 0.42)) * (1.0 - math.exp(-t / 0.002))
        out.append(hp.run(noise.next() * p.get("noise", 0.8) + metal) * env)
    fade_tail(out, rate, 0.05)
    return Instrument("crash", normalise(out, 0.8), DRUM_STEP)


def tom(p):
    rate = drum_rate()
    length = int(rate * p.get("len", 0.3))
    hi, lo = p.get("hi", 190.0), p.get("lo", 110.0)
    stick = filtered_noise(int(rate * 0.01), int(p.get("seed", 43)), rate, "bp", 1500.0, 0.8)
    out, phase = [], 0.0
    for i in range(length):
        t = i / rate
        f = lo + (hi - lo) * math.exp(-t / 0.06)
        phase += TWO_PI * f / rate
        v = math.sin(phase) * math.exp(-t / p.get("decay", 0.12))
        if i < len(stick):
            v += 0.6 * stick[i] * (1 - i / len(stick))
        out.append(v)
    out = room(out, rate, 0.9, 0.25)
    fade_tail(out, rate, 0.01)
    return Instrument("tom", normalise(out), DRUM_STEP)


RECIPES = {
    "kick": kick, "snare": snare, "hat": hat, "shaker": shaker, "crash": crash, "tom": tom,
    "bass": bass, "lead": pulse_lead, "sawlead": saw_lead, "pad": pad, "strings": strings,
    "choir": choir, "flute": flute, "horn": horn, "chip": chip, "bell": bell, "pluck": pluck, "fm": fm,
}


def make(recipe, params):
    if recipe not in RECIPES:
        raise ValueError("no recipe %r (there are %s)" % (recipe, ", ".join(sorted(RECIPES))))
    inst = RECIPES[recipe](params)
    inst.volume = int(params.get("vol", 48))
    inst.pan = int(params.get("pan", 128))
    return inst
