"""Signal pieces the instrument recipes are built from: noise, wavetables, filters, a small room.

Everything is plain Python floats and lists, seeded, so every run writes the same bytes.
"""
import math

TWO_PI = 2.0 * math.pi
TABLE = 2048  # frames of one wavetable cycle


class Noise:
    """xorshift32: the same stream for the same seed on every machine."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0


def phases_for(count, seed):
    """Fixed scattered phases: the same spectrum with a lower peak than all-zero phases."""
    n = Noise(seed)
    return [math.pi * (n.next() + 1.0) for _ in range(count)]


def wavetable(amps, phases=None, size=TABLE):
    """One cycle of `size` frames from harmonic amplitudes, amps[0] the fundamental."""
    out = [0.0] * size
    for h, a in enumerate(amps, 1):
        if a == 0.0 or h >= size // 2:
            continue
        ph = phases[h - 1] if phases else 0.0
        w = TWO_PI * h / size
        for i in range(size):
            out[i] += a * math.sin(w * i + ph)
    return out


def normalise(data, peak=0.9):
    top = max(abs(v) for v in data) or 1.0
    return [v * peak / top for v in data]


class Biquad:
    """RBJ cookbook filters; kind is 'lp', 'hp' or 'bp' (constant peak gain)."""

    def __init__(self, kind, freq, q, rate):
        w = TWO_PI * min(freq, rate * 0.45) / rate
        cw, sw = math.cos(w), math.sin(w)
        alpha = sw / (2.0 * q)
        if kind == "lp":
            b = [(1 - cw) / 2, 1 - cw, (1 - cw) / 2]
        elif kind == "hp":
            b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
        else:
            b = [alpha, 0.0, -alpha]
        a0 = 1 + alpha
        self.b0, self.b1, self.b2 = b[0] / a0, b[1] / a0, b[2] / a0
        self.a1, self.a2 = -2 * cw / a0, (1 - alpha) / a0
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0

    def run(self, x):
        y = self.b0 * x + self.b1 * self.x1 + self.b2 * self.x2 - self.a1 * self.y1 - self.a2 * self.y2
        self.x2, self.x1, self.y2, self.y1 = self.x1, x, self.y1, y
        return y


def filtered_noise(count, seed, rate, kind, freq, q=0.8):
    noise, f = Noise(seed), Biquad(kind, freq, q, rate)
    return [f.run(noise.next()) for _ in range(count)]


def looped_noise(count, seed, rate, kind, freq, q=0.8):
    """Filtered noise whose end runs into its start without a seam (crossfaded over a tenth)."""
    x = max(1, count // 10)
    raw = filtered_noise(count + x, seed, rate, kind, freq, q)
    out = raw[:count]
    for i in range(x):
        k = i / x
        out[i] = raw[i] * k + raw[count + i] * (1.0 - k)
    return out


def room(dry, rate, size=1.0, mix=0.25, damp=0.4):
    """A small Schroeder room (four combs, two all-passes) mixed under the dry sound."""
    combs = [int(rate * s * size) for s in (0.0297, 0.0371, 0.0411, 0.0437)]
    bufs = [[0.0] * n for n in combs]
    idx = [0] * 4
    lows = [0.0] * 4
    aps = [[0.0] * int(rate * s) for s in (0.005, 0.0017)]
    apos = [0, 0]
    out = []
    for x in dry:
        acc = 0.0
        for c in range(4):
            buf, i = bufs[c], idx[c]
            y = buf[i]
            lows[c] = y * (1 - damp) + lows[c] * damp
            buf[i] = x + lows[c] * 0.72
            idx[c] = (i + 1) % len(buf)
            acc += y
        acc *= 0.25
        for a in range(2):
            buf, i = aps[a], apos[a]
            b = buf[i]
            v = acc + b * 0.5
            buf[i] = v
            acc = b - v * 0.5
            apos[a] = (i + 1) % len(buf)
        out.append(x + mix * acc)
    return out


def attack_noise(out, rate, level, decay, seed, tilt_hz=6000.0):
    """A pick's scrape or a hammer's knock: broad noise `level` times the first 30 ms' RMS, dying
    with time constant `decay` s, added over the start of a one-shot. Broad rather than
    band-passed, since a real attack is noisy across the spectrum, not in one band."""
    if level <= 0.0 or not out:
        return out
    head = out[:max(1, int(rate * 0.03))]
    rms = math.sqrt(sum(v * v for v in head) / len(head))
    count = min(len(out), int(rate * decay * 6.0))
    noise = filtered_noise(count, seed, rate, "lp", tilt_hz, 0.6)
    nrms = math.sqrt(sum(v * v for v in noise[:len(head)]) / max(1, min(len(head), count))) or 1.0
    rise = max(1.0, rate * 0.0005)
    for i in range(count):
        out[i] += level * rms / nrms * noise[i] * math.exp(-i / (rate * decay)) * min(1.0, i / rise)
    return out


def fade_tail(out, rate, seconds):
    n = min(len(out), int(rate * seconds))
    for i in range(n):
        out[len(out) - 1 - i] *= i / n


def saturate(data, drive):
    """Soft clipping: a denser body under the same peak."""
    if drive <= 0.0:
        return data
    data = normalise(data, 1.0)
    k = math.tanh(drive)
    return [math.tanh(drive * v) / k for v in data]


def dc_block(data, pole=0.995):
    """A one-pole high-pass under 30 Hz: a one-shot's offset goes without a step at its start."""
    out, x1, y1 = [], 0.0, 0.0
    for x in data:
        y1 = x - x1 + pole * y1
        x1 = x
        out.append(y1)
    return out


def centre_loop(data, start):
    """Shifts a looped sample so its loop averages zero; the shift is the same everywhere, so
    the loop's join is untouched."""
    loop = data[start:]
    mean = sum(loop) / max(1, len(loop))
    return [v - mean for v in data]
