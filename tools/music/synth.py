"""Instrument synthesis for the XM tunes: drums, basses, leads, pads, choir and bells.

Every recipe returns an Instrument whose sample is a list of floats in -1..1. Pitched samples
are tuned so that XM note C-4 plays our C (8363/32 Hz): a sample stored at 8363 * 2^(s/12) Hz
whose content sounds at that C needs relative note s. Waveforms are built from harmonics below
the sample's Nyquist, so nothing aliases when a note is transposed up by a couple of octaves.
Noise comes from a fixed xorshift seed, so every run writes the same bytes.
"""
import math

BASE_RATE = 8363.0
C4 = BASE_RATE / 32.0
TWO_PI = 2.0 * math.pi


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


class Noise:
    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0


def rate_of(step):
    return BASE_RATE * 2.0 ** (step / 12.0)


def normalise(data, peak=0.9):
    top = max(abs(v) for v in data) or 1.0
    return [v * peak / top for v in data]


def harmonic_cycle(amps, length, phases=None):
    """One cycle of `length` frames from harmonic amplitudes amps[0] = fundamental."""
    out = [0.0] * length
    for h, a in enumerate(amps, 1):
        if a == 0.0 or h >= length // 2:
            continue
        ph = phases[h - 1] if phases else 0.0
        for i in range(length):
            out[i] += a * math.sin(TWO_PI * h * i / length + ph)
    return out


def saw_amps(count, cutoff=1e9, slope=2):
    return [(1.0 / h) / math.sqrt(1.0 + (h / cutoff) ** (2 * slope)) for h in range(1, count + 1)]


def table_read(table, pos):
    n = len(table)
    i = int(pos) % n
    f = pos - int(pos)
    return table[i] + (table[(i + 1) % n] - table[i]) * f


def stack_loop(table, cycles, frames, weights):
    """A loop of `frames` frames holding whole cycles of the table at each count in `cycles`,
    so detuned voices beat against each other and still join at the loop end."""
    out = [0.0] * frames
    n = len(table)
    for k, w in zip(cycles, weights):
        step = k * n / frames
        phase = (k * 0.37) % 1.0 * n
        for i in range(frames):
            out[i] += w * table_read(table, phase + i * step)
    return out


def adsr(attack, decay, sustain, release):
    """Volume envelope in ticks (50 per second): rise, fall to sustain, then release after key-off."""
    pts = [(0, 0), (max(1, attack), 64)]
    pts.append((pts[-1][0] + max(1, decay), sustain))
    sus = len(pts) - 1
    pts.append((pts[-1][0] + max(1, release), 0))
    return pts, sus


# --- drums -------------------------------------------------------------------------------

def kick(p):
    rate = rate_of(24)
    length = int(rate * p.get("len", 0.38))
    out, phase = [], 0.0
    hi, lo, sweep = p.get("hi", 150.0), p.get("lo", 50.0), p.get("sweep", 0.035)
    for i in range(length):
        t = i / rate
        f = lo + (hi - lo) * math.exp(-t / sweep)
        phase += TWO_PI * f / rate
        amp = math.exp(-t / p.get("decay", 0.13))
        click = math.exp(-t / 0.0015) * 0.35
        beater = math.exp(-t / p.get("click_decay", 0.004)) * p.get("click", 0.3)
        v = (math.sin(phase) * amp + click * math.sin(phase * 7.0)
             + beater * math.sin(TWO_PI * p.get("click_hz", 3100.0) * t))
        out.append(math.tanh(1.6 * v))
    fade_tail(out, rate, 0.01)
    return Instrument("kick", normalise(out), 24)


def snare(p):
    rate = rate_of(24)
    length = int(rate * p.get("len", 0.28))
    noise, out = Noise(p.get("seed", 1234567)), []
    lp = prev = 0.0
    phase = 0.0
    for i in range(length):
        t = i / rate
        n = noise.next()
        hp = n - prev          # tilt the noise up: the body comes from the tone
        prev = n
        lp += 0.55 * (hp - lp)
        f = p.get("tone", 200.0) * (1.0 + 0.25 * math.exp(-t / 0.01))
        phase += TWO_PI * f / rate
        tone = math.sin(phase) * math.exp(-t / p.get("tone_decay", 0.045))
        body = lp * math.exp(-t / p.get("decay", 0.085))
        out.append(p.get("mix", 0.55) * body * 1.6 + (1 - p.get("mix", 0.55)) * tone)
    fade_tail(out, rate, 0.01)
    return Instrument("snare", normalise(out), 24)


def hat(p):
    rate = rate_of(24)
    length = int(rate * p.get("len", 0.09))
    noise, out = Noise(p.get("seed", 987654)), []
    a = b = 0.0
    for i in range(length):
        t = i / rate
        n = noise.next()
        # two first differences: a steep high-pass leaves only the sizzle
        d1, a = n - a, n
        d2, b = d1 - b, d1
        out.append(d2 * math.exp(-t / p.get("decay", 0.018)))
    fade_tail(out, rate, 0.005)
    return Instrument("hat", normalise(out, 0.8), 24)


def crash(p):
    rate = rate_of(24)
    length = int(rate * p.get("len", 1.3))
    noise, out = Noise(p.get("seed", 55555)), []
    a = 0.0
    partials = [(3150.0, 0.0), (4270.0, 1.0), (5830.0, 2.0), (7410.0, 0.5)]
    for i in range(length):
        t = i / rate
        n = noise.next()
        d, a = n - a, n
        metal = sum(math.copysign(1.0, math.sin(TWO_PI * f * t + ph)) for f, ph in partials) * 0.08
        env = math.exp(-t / p.get("decay", 0.42)) * (1.0 - math.exp(-t / 0.002))
        out.append((d * 0.8 + metal) * env)
    fade_tail(out, rate, 0.05)
    return Instrument("crash", normalise(out, 0.8), 24)


def tom(p):
    rate = rate_of(24)
    length = int(rate * p.get("len", 0.3))
    out, phase = [], 0.0
    hi, lo = p.get("hi", 190.0), p.get("lo", 110.0)
    for i in range(length):
        t = i / rate
        f = lo + (hi - lo) * math.exp(-t / 0.06)
        phase += TWO_PI * f / rate
        out.append(math.sin(phase) * math.exp(-t / p.get("decay", 0.12)))
    fade_tail(out, rate, 0.01)
    return Instrument("tom", normalise(out), 24)


def fade_tail(out, rate, seconds):
    n = min(len(out), int(rate * seconds))
    for i in range(n):
        out[len(out) - 1 - i] *= i / n


# --- pitched -------------------------------------------------------------------------------

def cycle_step(p, default):
    """Frames per cycle of our C (32, 64 or 128) and the matching relative note."""
    frames = int(p.get("cycle", default))
    return frames, {32: 0, 64: 12, 128: 24}[frames]


def with_attack(amps_for, frames, cutoff, p):
    """Cycles of a brighter wave that darken into the looped cycle: the attack's upper
    harmonics decay the way a plucked or struck string's do, then the loop holds the tone."""
    cycles = int(p.get("atk", 0))
    bright = p.get("bright", 3.0)
    data = []
    for c in range(cycles):
        k = bright ** (1.0 - c / cycles)
        data += harmonic_cycle(amps_for(cutoff * k), frames)
    data += harmonic_cycle(amps_for(cutoff), frames)
    return normalise(data), cycles * frames


def bass(p):
    frames, step = cycle_step(p, 128)
    count = frames // 2 - 1
    square = p.get("wave", "saw") == "square"
    sub = p.get("sub", 0.0)

    def amps_for(cut):
        if square:
            a = [(1.0 / h if h % 2 else 0.0) / math.sqrt(1 + (h / cut) ** 4) for h in range(1, count + 1)]
        else:
            a = saw_amps(count, cut)
        a[0] += sub
        return a
    data, loop = with_attack(amps_for, frames, p.get("cutoff", 9.0), p)
    inst = Instrument("bass", data, step, loop, frames)
    inst.envelope, inst.env_sustain = adsr(1, int(p.get("decay", 12)), int(p.get("sustain", 40)), 4)
    inst.fadeout = int(p.get("fade", 2048))
    return inst


def pulse_amps(duty, count, cutoff):
    amps = [math.sin(math.pi * h * duty) / h for h in range(1, count + 1)]
    return [a / math.sqrt(1 + (h / cutoff) ** 2) for h, a in enumerate(amps, 1)]


def pulse_lead(p):
    """A pulse wave; pwm= sweeps the duty cycle around duty= across a loop of 32 cycles."""
    frames, step = cycle_step(p, 64)
    duty = p.get("duty", 0.3)
    count = min(frames // 2 - 1, int(p.get("harm", 20)))
    cutoff = p.get("cutoff", 14.0)
    data, start = with_attack(lambda cut: pulse_amps(duty, count, cut), frames, cutoff, p)
    loop = frames
    if p.get("pwm", 0):
        data = data[:start]
        sweep = []
        for c in range(32):
            d = duty + p["pwm"] * math.sin(TWO_PI * c / 32)
            sweep += harmonic_cycle(pulse_amps(d, count, cutoff), frames)
        top = max(abs(v) for v in sweep) or 1.0
        data += [v * 0.9 / top for v in sweep]
        loop = 32 * frames
    inst = Instrument("lead", data, step, start, loop)
    inst.envelope, inst.env_sustain = adsr(int(p.get("attack", 2)), int(p.get("decay", 20)),
                                           int(p.get("sustain", 44)), int(p.get("release", 10)))
    inst.fadeout = int(p.get("fade", 1024))
    inst.vibrato = (0, int(p.get("vsweep", 24)), int(p.get("vdepth", 6)), int(p.get("vrate", 10)))
    return inst


def detuned_stack(p, default_cycle, default_cut, voices):
    """Several detuned saws in one loop; the loop holds 128 cycles of the middle voice."""
    frames, step = cycle_step(p, default_cycle)
    per = 128
    # the widest voice runs ~2% sharp: keep its top harmonic under the loop's Nyquist
    harm = min(int(p.get("harm", 48)), frames // 2 - 2)
    table = harmonic_cycle(saw_amps(harm, p.get("cutoff", default_cut)), 2048)
    cycles, weights = [], []
    for k, w in voices:
        cycles.append(k)
        weights.append(w)
    data = stack_loop(table, cycles, frames * per, weights)
    return normalise(data, 0.85), step, frames * per


def saw_lead(p):
    spread = int(p.get("spread", 1))
    data, step, loop = detuned_stack(p, 64, 12.0, [(128 - spread, 0.8), (128, 1.0), (128 + spread, 0.8)])
    inst = Instrument("sawlead", data, step, 0, loop)
    inst.envelope, inst.env_sustain = adsr(int(p.get("attack", 2)), int(p.get("decay", 24)),
                                           int(p.get("sustain", 46)), int(p.get("release", 12)))
    inst.fadeout = int(p.get("fade", 1024))
    inst.vibrato = (0, int(p.get("vsweep", 30)), int(p.get("vdepth", 4)), int(p.get("vrate", 9)))
    return inst


def pad(p):
    data, step, loop = detuned_stack(p, 128, p.get("cutoff", 6.0),
                                     [(127, 0.9), (128, 1.0), (129, 0.9), (256, 0.25)])
    inst = Instrument("pad", data, step, 0, loop)
    inst.envelope, inst.env_sustain = adsr(int(p.get("attack", 40)), int(p.get("decay", 30)),
                                           int(p.get("sustain", 50)), int(p.get("release", 40)))
    inst.fadeout = int(p.get("fade", 512))
    return inst


def strings(p):
    data, step, loop = detuned_stack(p, 128, p.get("cutoff", 14.0),
                                     [(126, 0.7), (127, 0.9), (128, 1.0), (129, 0.9), (130, 0.7)])
    inst = Instrument("strings", data, step, 0, loop)
    inst.envelope, inst.env_sustain = adsr(int(p.get("attack", 18)), int(p.get("decay", 20)),
                                           int(p.get("sustain", 54)), int(p.get("release", 30)))
    inst.fadeout = int(p.get("fade", 640))
    inst.vibrato = (0, 60, 2, 6)
    return inst


def choir(p):
    """An 'aah': harmonics weighted by three vowel formants, three detuned voices."""
    frames, step = cycle_step(p, 128)
    f0 = C4 * 2.0 ** (p.get("octave", 0))
    formants = [(730.0, 90.0, 1.0), (1090.0, 110.0, 0.5), (2440.0, 170.0, 0.25)]
    amps = []
    for h in range(1, 40):
        f = f0 * h
        a = sum(g / (1.0 + ((f - c) / bw) ** 2) for c, bw, g in formants)
        amps.append((a + 0.08 / h) / math.sqrt(h))
    table = harmonic_cycle(amps, 2048)
    data = stack_loop(table, [127, 128, 129], frames * 128, [0.9, 1.0, 0.9])
    inst = Instrument("choir", normalise(data, 0.85), step, 0, frames * 128)
    inst.envelope, inst.env_sustain = adsr(int(p.get("attack", 30)), 30, int(p.get("sustain", 52)),
                                           int(p.get("release", 40)))
    inst.fadeout = int(p.get("fade", 512))
    inst.vibrato = (0, 80, 3, 5)
    return inst


def bell(p):
    """Inharmonic partials, each decaying on its own; content sounds an octave above our C."""
    rate = rate_of(12)
    length = int(rate * p.get("len", 1.8))
    f0 = C4 * 2.0
    partials = [(1.0, 1.0, 1.0), (2.0, 0.45, 0.7), (2.76, 0.5, 0.45),
                (4.07, 0.25, 0.3), (5.40, 0.2, 0.2), (8.93, 0.08, 0.1)]
    out = []
    decay = p.get("decay", 0.9)
    for i in range(length):
        t = i / rate
        v = 0.0
        for ratio, amp, dscale in partials:
            v += amp * math.exp(-t / (decay * dscale)) * math.sin(TWO_PI * f0 * ratio * t)
        out.append(v * (1.0 - math.exp(-t / 0.001)))
    fade_tail(out, rate, 0.05)
    return Instrument("bell", normalise(out, 0.85), 0)


def pluck(p):
    """A filtered square held by an envelope: chip chords and arps; atk= gives it a bright pluck."""
    frames, step = cycle_step(p, 64)
    count = frames // 2 - 1
    duty = p.get("duty", 0.5)
    amps_for = lambda cut: [math.sin(math.pi * h * duty) / h / math.sqrt(1 + (h / cut) ** 2)
                            for h in range(1, count + 1)]
    data, loop = with_attack(amps_for, frames, p.get("cutoff", 10.0), p)
    inst = Instrument("pluck", data, step, loop, frames)
    inst.envelope, inst.env_sustain = adsr(1, int(p.get("decay", 16)), int(p.get("sustain", 24)),
                                           int(p.get("release", 8)))
    inst.fadeout = int(p.get("fade", 1536))
    return inst


def fm(p):
    """Two-operator FM, struck: the index falls as the note dies, so the attack is brightest.
    Electric pianos (ratio 1), glass and mallets (ratio 3.5 and up), plucked basses (ratio 0.5)."""
    octave = int(p.get("octave", 1))
    rate = rate_of(12 * octave) if octave >= 0 else rate_of(0)
    f0 = C4 * 2.0 ** max(0, octave)
    length = int(rate * p.get("len", 1.2))
    ratio, index, tail = p.get("ratio", 1.0), p.get("index", 3.0), p.get("index_end", 0.4)
    idecay, decay = p.get("idecay", 0.15), p.get("decay", 0.6)
    out = []
    for i in range(length):
        t = i / rate
        k = tail + (index - tail) * math.exp(-t / idecay)
        mod = k * math.sin(TWO_PI * f0 * ratio * t)
        env = math.exp(-t / decay) * (1.0 - math.exp(-t / 0.0008))
        out.append(env * math.sin(TWO_PI * f0 * t + mod))
    fade_tail(out, rate, 0.05)
    return Instrument("fm", normalise(out, 0.85), 0)


RECIPES = {
    "kick": kick, "snare": snare, "hat": hat, "crash": crash, "tom": tom,
    "bass": bass, "lead": pulse_lead, "sawlead": saw_lead, "pad": pad, "strings": strings,
    "choir": choir, "bell": bell, "pluck": pluck, "fm": fm,
}


def make(recipe, params):
    inst = RECIPES[recipe](params)
    inst.volume = int(params.get("vol", 48))
    inst.pan = int(params.get("pan", 128))
    if "fade" in params and inst.envelope:
        inst.fadeout = int(params["fade"])
    return inst
