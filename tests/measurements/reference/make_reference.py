#!/usr/bin/python3
"""Writes reference_cases.txt: synthetic waveforms and the results the measurement engine
must give for them.

Run with Debian's interpreter (it has numpy and scipy):
    /usr/bin/python3 tests/measurements/reference/make_reference.py

Maximum, minimum, peak to peak, mean, RMS and area come from numpy; the integral from
scipy.integrate.simpson(even='first'), which on scipy 1.10 applies Simpson's rule to the
first N-1 samples of an even record and a trapezoid to the last interval, and gives 0 for a
single sample. Everything else (histogram levels, reference levels, the level-crossing
state machine with hysteresis and what is built on it, overshoot, preshoot and the
Hann-windowed estimates) is ported here in plain Python, one sample at a time. The
Hann-windowed estimates weight sample k by sin^2(k pi / N), the angle accumulated in steps
of pi / N; the middle sample of an even record takes part with its weight, so a constant
estimates to itself.

Every number is written as a hexadecimal float so that the test reads back the very bits.
"""

import math
import os
import sys

import numpy as np
import scipy
from scipy.integrate import simpson

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reference_cases.txt")


class Fail(Exception):
    def __init__(self, status):
        super().__init__(status)
        self.status = status


class Settings:
    def __init__(self, units=1, method=2, low=10.0, mid=50.0, high=90.0, hysteresis=0.001,
                 bins=256):
        self.units = units
        self.method = method
        self.low = low
        self.mid = mid
        self.high = high
        self.hysteresis = hysteresis
        self.bins = bins


class Channel:
    """One channel's waveform with memoised results, failures included."""

    def __init__(self, v, dx, settings, other=None):
        self.v = [float(x) for x in v]
        self.a = np.array(self.v, dtype=np.float64)
        self.n = len(self.v)
        self.dx = dx
        self.s = settings
        self.other = other
        self.memo = {}

    def get(self, what):
        if what not in self.memo:
            try:
                self.memo[what] = getattr(self, "m_" + str(what))()
            except Fail as f:
                self.memo[what] = f
        r = self.memo[what]
        if isinstance(r, Fail):
            raise r
        return r

    # --- voltage -----------------------------------------------------------------------
    def m_max(self):
        return float(np.max(self.a))

    def m_min(self):
        return float(np.min(self.a))

    def m_ptp(self):
        return float(np.ptp(self.a))

    def m_mean(self):
        return float(np.mean(self.a))

    def m_rms(self):
        return float(np.sqrt(np.mean(self.a * self.a)))

    def m_area(self):
        return self.get("mean") * self.n * self.dx

    def m_integral(self):
        return float(simpson(self.a, dx=self.dx, even="first"))

    def m_histogram(self):
        lo = self.get("min")
        rng = self.get("ptp")
        bins = self.s.bins
        w = rng / bins
        if w == 0:
            raise Fail(2)
        inv = 1.0 / w
        counts = [0] * bins
        for x in self.v:
            b = (x - lo) * inv
            if b >= bins:
                i = bins - 1
            elif b >= 0:
                i = math.trunc(b)
            else:
                i = 0
            counts[i] += 1
        first_x = lo + w / 2
        return counts, w, first_x

    def bin_x(self, i):
        counts, w, first_x = self.get("histogram")
        return i * w + first_x

    def m_lo(self):
        counts, _, _ = self.get("histogram")
        m = math.trunc(len(counts) * 0.4)
        if m == 0:
            return self.bin_x(0), False
        best, best_count = 0, 0
        for i in range(m):
            if counts[i] > best_count:
                best, best_count = i, counts[i]
        return self.bin_x(best), best_count > 0.05 * self.n

    def m_hi(self):
        counts, _, _ = self.get("histogram")
        first = math.trunc(len(counts) * 0.6)
        best, best_count = first, 0
        for i in range(first, len(counts)):
            if counts[i] >= best_count:
                best, best_count = i, counts[i]
        return self.bin_x(best), best_count > 0.05 * self.n

    def m_base(self):
        level, significant = self.get("lo")
        return level if significant else self.get("min")

    def m_top(self):
        level, significant = self.get("hi")
        return level if significant else self.get("max")

    def m_amplitude(self):
        return self.get("hi")[0] - self.get("lo")[0]

    def m_topbase(self):
        return self.get("top") - self.get("base")

    def ref_volts(self, level):
        if self.s.units == 0:
            return level
        if self.s.method == 2:
            span, bottom = self.get("topbase"), self.get("base")
        elif self.s.method == 0:
            span, bottom = self.get("amplitude"), self.get("lo")[0]
        else:
            span, bottom = self.get("ptp"), self.get("min")
        return level * 0.01 * span + bottom

    def m_lowref(self):
        return self.ref_volts(self.s.low)

    def m_midref(self):
        return self.ref_volts(self.s.mid)

    def m_highref(self):
        return self.ref_volts(self.s.high)

    def hann(self):
        # The angle is accumulated, pi/N per step.
        n = self.n
        w = [0.0]
        angle = 0.0
        for _ in range(1, n // 2 + 1):
            angle += math.pi / n
            w.append(math.sin(angle) ** 2)
        return w

    def hann_terms(self):
        n = self.n
        m = n // 2 - 1 if n % 2 == 0 else n // 2
        pairs = [(k, n - k) for k in range(1, m + 1)]
        middle = n // 2 if n % 2 == 0 else None
        return pairs, middle

    def m_dc(self):
        w = self.hann()
        pairs, middle = self.hann_terms()
        total = 0.0
        for k, j in pairs:
            total += w[k] * (self.v[k] + self.v[j])
        if middle is not None:
            total += w[middle] * self.v[middle]
        return 2 * total / self.n

    def m_ac(self):
        dc = self.get("dc")
        w = self.hann()
        pairs, middle = self.hann_terms()
        total = 0.0
        for k, j in pairs:
            total += ((self.v[k] - dc) * w[k]) ** 2 + ((self.v[j] - dc) * w[k]) ** 2
        if middle is not None:
            total += ((self.v[middle] - dc) * w[middle]) ** 2
        return math.sqrt(total / self.n / 0.375)

    # --- time --------------------------------------------------------------------------
    def crossings(self, capacity, v=None, dx=None, level=None, hysteresis=None):
        """Middle-level crossings: (time, rising) pairs."""
        v = self.v if v is None else v
        dx = self.dx if dx is None else dx
        level = self.get("midref") if level is None else level
        h = self.s.hysteresis if hysteresis is None else hysteresis
        found = []
        if len(v) < 2 or capacity == 0:
            return found
        state = None  # None undecided, "high", "low"
        armed = False
        for i in range(1, len(v)):
            a, b = v[i - 1], v[i]
            if state != "high" and a >= level + h:
                state, armed = "high", True
            elif a <= level - h and state != "low":
                state, armed = "low", True
            elif not armed:
                continue
            if (b - level) * (a - level) <= 0:
                d = a - b if a != b else 1.0
                found.append((((i - 1) + (a - level) / d) * dx, state == "low"))
                armed = False
                if len(found) == capacity:
                    break
        return found

    def m_period(self):
        c = self.crossings(3)
        if len(c) < 3:
            raise Fail(1)
        return c[2][0] - c[0][0]

    def m_avgperiod(self):
        c = self.crossings(256)
        if len(c) <= 2:
            raise Fail(1)
        k = (len(c) - 1) // 2
        return (c[2 * k][0] - c[0][0]) / k

    def m_frequency(self):
        return 1.0 / self.get("period")

    def m_avgfrequency(self):
        return 1.0 / self.get("avgperiod")

    def widths(self):
        """(positive, negative) widths of the first three crossings; None where undefined."""
        c = self.crossings(3)
        if len(c) < 2:
            raise Fail(1)
        t = [x[0] for x in c]
        first_then = t[1] - t[0]
        second_then = t[2] - t[1] if len(c) == 3 else 0.0
        if c[0][1]:
            return first_then, second_then
        return second_then, first_then

    def m_poswidth(self):
        w = self.widths()[0]
        if w <= 0:
            raise Fail(1)
        return w

    def m_negwidth(self):
        w = self.widths()[1]
        if w <= 0:
            raise Fail(1)
        return w

    def m_posduty(self):
        p = self.get("period")
        if p == 0:
            raise Fail(1)
        return self.get("poswidth") * 100 / p

    def m_negduty(self):
        return 100 - self.get("posduty")

    def edge_time(self, start, end):
        v = self.v
        t_start = None
        for i in range(len(v) - 1):
            a, b = v[i], v[i + 1]
            if (a - start) * (b - start) <= 0:
                d = a - b if a != b else 1.0
                t_start = (i + (a - start) / d) * self.dx
            if t_start is not None and (a - end) * (b - end) <= 0:
                d = a - b if a != b else 1.0
                t_end = (i + (a - end) / d) * self.dx
                if t_end >= t_start:
                    return t_end - t_start
        raise Fail(3)

    def m_rise(self):
        return self.edge_time(self.get("lowref"), self.get("highref"))

    def m_fall(self):
        return self.edge_time(self.get("highref"), self.get("lowref"))

    def m_riseslew(self):
        t = self.get("rise")
        if t == 0:
            raise Fail(20)
        return (self.get("highref") - self.get("lowref")) / t

    def m_fallslew(self):
        t = self.get("fall")
        if t == 0:
            raise Fail(20)
        return (self.get("lowref") - self.get("highref")) / t

    def cycle_samples(self):
        n = math.trunc(self.get("period") / self.dx + 0.5)
        if n == 0:
            raise Fail(12)
        return min(n, self.n)

    def m_cycleavg(self):
        n = self.cycle_samples()
        return float(np.mean(self.a[:n]))

    def m_cyclerms(self):
        n = self.cycle_samples()
        return float(np.sqrt(np.mean(self.a[:n] ** 2)))

    def m_cyclearea(self):
        n = self.cycle_samples()
        return self.get("cycleavg") * n * self.dx

    def m_delay(self):
        mine = self.crossings(1)
        if not mine:
            raise Fail(1)
        o = self.other
        theirs = self.crossings(2, v=o.v, dx=o.dx, level=o.get("midref"),
                                hysteresis=o.s.hysteresis)
        if not theirs:
            raise Fail(1)
        if theirs[0][1] == mine[0][1]:
            return theirs[0][0] - mine[0][0]
        if len(theirs) == 2:
            return theirs[1][0] - mine[0][0]
        raise Fail(1)

    def m_phase(self):
        return self.get("delay") / self.get("period") * 360

    # --- overshoot and preshoot --------------------------------------------------------
    def first_edge(self, start, low, high):
        v = self.v
        lo_i = hi_i = None
        rising = False
        for i in range(start, len(v) - 1):
            a, b = v[i], v[i + 1]
            if (a - low) * (b - low) <= 0:
                lo_i, rising = i, False
            if (a - high) * (b - high) <= 0:
                hi_i = i
                if b > low:
                    rising = True
            if lo_i is not None and hi_i is not None:
                return lo_i, hi_i, rising, i
        return None

    def m_overshoot(self):
        low, high, mid = self.get("lowref"), self.get("highref"), self.get("midref")
        # The walk as described: one index, moved by every low crossing and by a high
        # crossing only when the next sample is above the low level.
        v = self.v
        idx, rising, seen_low, seen_high, last = 0, False, False, False, None
        for i in range(self.n - 1):
            a, b = v[i], v[i + 1]
            if (a - low) * (b - low) <= 0:
                seen_low, idx, rising = True, i, False
            if (a - high) * (b - high) <= 0:
                seen_high = True
                if b > low:
                    idx, rising = i, True
            if seen_low and seen_high:
                last = i
                break
        if last is None:
            raise Fail(3)
        length = self.n - idx
        for k in range(last + 1, self.n - 1):
            if (self.v[k] - mid) * (self.v[k + 1] - mid) <= 0:
                length = (k + 1 - idx) // 2
                break
        window = self.v[idx:idx + length]
        if rising:
            r = (max(window) - self.get("hi")[0]) * 100 / self.get("amplitude")
        else:
            r = (self.get("lo")[0] - min(window)) * 100 / self.get("amplitude")
        if not math.isfinite(r):
            raise Fail(48)
        return r

    def m_preshoot(self):
        low, high = self.get("lowref"), self.get("highref")
        first = self.first_edge(0, low, high)
        if first is None:
            raise Fail(3)
        lo1, hi1, rising1, last = first
        second = self.first_edge(last + 1, low, high)
        if second is not None:
            lo2, hi2, rising, _ = second
            if hi2 > lo2:
                window = self.v[(lo1 + lo2) // 2:lo2 + 1]
            else:
                window = self.v[(hi1 + hi2) // 2:hi2 + 1]
        else:
            rising = rising1
            window = self.v[0:min(lo1, hi1) + 1]
        if rising:
            r = (self.get("lo")[0] - min(window)) * 100 / self.get("amplitude")
        else:
            r = (max(window) - self.get("hi")[0]) * 100 / self.get("amplitude")
        if not math.isfinite(r):
            raise Fail(48)
        return r


# id -> (memo key, tolerance kind)
MEASUREMENTS = [
    (6, "max", "exact"), (7, "min", "exact"), (5, "ptp", "exact"),
    (10, "mean", "sum"), (4, "rms", "sum"), (1003, "area", "integral"), (1005, "integral", "integral"),
    (8, "hi", "level"), (9, "lo", "level"), (15, "amplitude", "level"),
    (1006, "base", "level"), (1007, "top", "level"), (1017, "topbase", "level"),
    (1000, "lowref", "level"), (1001, "midref", "level"), (1002, "highref", "level"),
    (1013, "dc", "sum"), (1012, "ac", "sum"),
    (3, "period", "time"), (1015, "avgperiod", "time"), (2, "frequency", "value"),
    (1016, "avgfrequency", "value"), (12, "poswidth", "time"), (11, "negwidth", "time"),
    (14, "posduty", "value"), (13, "negduty", "value"), (0, "rise", "time"), (1, "fall", "time"),
    (1010, "riseslew", "value"), (1011, "fallslew", "value"), (17, "cycleavg", "sum"),
    (16, "cyclerms", "sum"), (1004, "cyclearea", "integral"), (18, "overshoot", "value"),
    (19, "preshoot", "value"),
]
TWO_CHANNEL = [(1014, "delay", "time"), (1018, "phase", "value")]


def tolerance(ch, kind, value):
    if kind == "exact" or not math.isfinite(value):
        return 0.0
    scale = abs(value)
    if kind in ("sum", "level"):
        scale = max(scale, float(np.max(np.abs(ch.a))))
    elif kind == "integral":
        scale = max(scale, float(np.max(np.abs(ch.a))) * ch.n * ch.dx)
    elif kind == "time":
        scale = max(scale, ch.dx)
    return 1e-12 * scale


def hexf(x):
    if math.isnan(x):
        return "nan"
    if math.isinf(x):
        return "inf" if x > 0 else "-inf"
    return float(x).hex()


def emit(out, name, ch, measurements):
    s = ch.s
    out.append(f"case {name}")
    out.append(f"settings {s.units} {s.method} {hexf(s.low)} {hexf(s.mid)} {hexf(s.high)} "
               f"{hexf(s.hysteresis)} {s.bins}")
    out.append(f"wave {hexf(ch.dx)} {ch.n} " + " ".join(hexf(x) for x in ch.v))
    if ch.other is not None:
        o = ch.other
        out.append(f"other {hexf(o.dx)} {o.n} " + " ".join(hexf(x) for x in o.v))
    for mid, key, kind in measurements:
        try:
            value = ch.get(key)
            if isinstance(value, tuple):
                value = value[0]
            status = 48 if math.isnan(value) else 0
            out.append(f"expect {mid} {status} {hexf(value)} {hexf(tolerance(ch, kind, value))}")
        except Fail as f:
            out.append(f"expect {mid} {f.status} {hexf(0.0)} {hexf(0.0)}")
    out.append("end")


def main():
    rng = np.random.default_rng(20240611)
    cases = []

    def add(name, v, dx, settings=None, other=None):
        settings = settings or Settings()
        ch = Channel(v, dx, settings)
        meas = list(MEASUREMENTS)
        if other is not None:
            ch.other = Channel(other, dx, settings)
            meas += TWO_CHANNEL
        cases.append((name, ch, meas))

    # Sine: 2.6 periods over 600 samples.
    t = np.arange(600)
    sine = 0.1 + np.sin(2 * np.pi * t / 228.8 + 0.3)
    add("sine", sine, 1e-6)

    # The same in volt units with min-max percentages ignored and a wide hysteresis.
    add("sine_volts", sine, 1e-6, Settings(units=0, method=1, low=-0.5, mid=0.1, high=0.6,
                                           hysteresis=0.05))

    # Sine against a copy 37.5 samples later: delay and phase to the other channel.
    add("sine_delay", sine, 1e-6, other=0.1 + np.sin(2 * np.pi * (t - 37.5) / 228.8 + 0.3))

    # Sine against an inverted copy: the other's first crossing runs the other way.
    add("sine_inverted", sine, 1e-6, other=0.1 - np.sin(2 * np.pi * t / 228.8 + 0.3))

    # Square wave with ringing after each edge and a little noise; rising first.
    square = np.where((t // 100) % 2 == 0, -0.5, 1.5).astype(np.float64)
    square[:10] = -0.5
    ring = np.zeros_like(square)
    for edge in range(100, 600, 100):
        k = np.arange(600 - edge)
        sign = 1.0 if square[edge] > square[edge - 1] else -1.0
        ring[edge:] += sign * 0.25 * np.exp(-k / 6.0) * np.cos(k * 0.9)
    square = square + ring + rng.normal(0, 0.01, 600)
    add("square", square, 2e-9)

    # Falling first, with the low-high percentage method.
    add("square_falling", -square, 2e-9, Settings(method=0))

    # Min-max percentages with other levels.
    add("square_minmax", square, 2e-9, Settings(method=1, low=20, mid=40, high=80,
                                                hysteresis=0.02))

    # A ramp: the histogram is flat, so base and top fall back to the extremes.
    add("ramp", np.linspace(0.0, 1.0, 500), 1e-3)

    # Gaussian noise: many crossings, no clear levels.
    add("noise", rng.normal(0.05, 0.3, 400), 1e-6)

    # Noise below the hysteresis: no crossing at all.
    add("quiet_noise", rng.uniform(-0.0004, 0.0004, 300), 1e-6,
        Settings(units=0, method=2, low=-0.1, mid=0.0, high=0.1))

    # One rising step with a preshoot dip and ringing after it.
    k = np.arange(400)
    step = np.where(k < 150, 0.0, 1.0).astype(np.float64)
    step[140:150] = -0.04 * np.sin(np.pi * (k[140:150] - 140) / 10)
    step[150:] += 0.12 * np.exp(-(k[150:] - 150) / 15.0) * np.cos((k[150:] - 150) * 0.5)
    add("step", step, 1e-8)

    # The same step falling: preshoot looks before the only edge, overshoot to the end.
    add("step_falling", 1.0 - step, 1e-8)

    # Short records.
    add("one_sample", [0.7], 1e-3)
    add("two_samples", [0.0, 1.0], 1e-3)
    add("three_equal", [1.0, 1.0, 1.0], 1.0)
    add("four_mixed", [0.25, -1.0, 2.0, 0.5], 0.5)
    add("four_constant", [3.0, 3.0, 3.0, 3.0], 1.0)
    add("five_constant", [3.0, 3.0, 3.0, 3.0, 3.0], 1.0,
        Settings(method=1))

    out = [
        "# Reference results for the measurement engine tests.",
        f"# Generated by make_reference.py (numpy {np.__version__}, scipy {scipy.__version__});"
        " do not edit.",
    ]
    for name, ch, meas in cases:
        emit(out, name, ch, meas)
    text = "\n".join(out) + "\n"
    if "--check" in sys.argv[1:]:
        # The committed file must be what this script writes now.
        with open(OUT) as f:
            if f.read() != text:
                print(f"{OUT} is stale: run make_reference.py", file=sys.stderr)
                sys.exit(1)
        return
    with open(OUT, "w") as f:
        f.write(text)
    print(f"wrote {len(cases)} cases to {OUT}", file=sys.stderr)


if __name__ == "__main__":
    main()
