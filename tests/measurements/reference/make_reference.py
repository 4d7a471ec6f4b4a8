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

The array part (array_cases.txt) checks spectra, windows, filters, histograms and array
processing: spectra against numpy.fft.rfft (phase by numpy.unwrap), the windows against
scipy.signal.get_window (the flat top and the triangle from their formulas), the FIR filter
against scipy.signal.firwin and numpy.convolve, the Butterworth and Chebyshev filters
against scipy.signal.butter and cheby1 as second-order sections run by sosfilt, the Bessel
filter through scipy's zpk transformations of its own pole set (s^2 + 2 d s + 1 with
d = sqrt(1 - c^2), c = 1 - (2k + 1)/K; it is not scipy's Bessel), and the histogram
statistics as weighted statistics of the bin centres.

    make_reference.py --check   regenerates in memory and fails when a committed file differs.

Every number is written as a hexadecimal float so that the test reads back the very bits.
"""

import math
import os
import sys

import numpy as np
import scipy
from scipy.integrate import simpson

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "reference_cases.txt")
ARRAY_OUT = os.path.join(HERE, "array_cases.txt")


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
    return "\n".join(out) + "\n"


def write_or_check(path, text, check):
    if check:
        with open(path) as f:
            if f.read() != text:
                print(f"{path} is stale: run make_reference.py", file=sys.stderr)
                return False
        return True
    with open(path, "w") as f:
        f.write(text)
    print(f"wrote {path}", file=sys.stderr)
    return True


# --- array part: spectra, windows, filters, histograms, array processing --------------------

import scipy.signal as signal
from scipy.interpolate import KroghInterpolator

# Settings fields the array cases set, by the name the engine gives them.
SETTINGS_DEFAULTS = dict(
    voltageHistogramSize=256, voltageHistogramLowVolts=-10.0, voltageHistogramHighVolts=10.0,
    timeHistogramSize=256, timeHistogramLowTime=-0.0005, timeHistogramHighTime=0.0005,
    timeHistogramLowVolts=-10.0, timeHistogramHighVolts=10.0,
    polynomialInterpolationOrder=1, interpolationSamplingFactor=5.0,
    filterCutoffFreq=500000.0, filterCenterFreq=500000.0, filterWidth=100000.0,
    filterRipple=0.1, filterTransientWaveformPercent=20.0, filterType=0, filterOrder=2,
    filterTaps=25, firFilterWindow=0, arrayOffset=0.0, arrayGain=1.0)

BTYPES = ["lowpass", "highpass", "bandpass", "bandstop"]


def edges(s):
    if s["filterType"] < 2:
        return s["filterCutoffFreq"], s["filterCutoffFreq"]
    return (s["filterCenterFreq"] - s["filterWidth"] / 2,
            s["filterCenterFreq"] + s["filterWidth"] / 2)


def scipy_edges(s):
    f1, f2 = edges(s)
    return f1 if s["filterType"] < 2 else [f1, f2]


class ArrayCase:
    """A script of settings, waveforms, steps and expected results, as the test runs it."""

    def __init__(self, name):
        self.name = name
        self.lines = [f"case {name}"]
        self.s = dict(SETTINGS_DEFAULTS)

    def set(self, **fields):
        for k, v in fields.items():
            self.s[k] = v
            value = str(int(v)) if isinstance(v, int) else hexf(float(v))
            self.lines.append(f"set {k} {value}")

    def wave(self, v, dx, x0=0.0, other=False):
        v = np.asarray(v, dtype=np.float64)
        kind = "other" if other else "wave"
        self.lines.append(f"{kind} {hexf(dx)} {hexf(x0)} {len(v)} " + " ".join(hexf(x) for x in v))

    def step(self, mid):
        self.lines.append(f"step {mid}")

    def array(self, mid, capacity, result, tol):
        """result: (values, x0, dx) or an int status."""
        if isinstance(result, int):
            self.lines.append(f"array {mid} {capacity} {result} 0x0.0p+0 0x0.0p+0 0x0.0p+0 0")
            return
        values, x0, dx = result
        values = np.asarray(values, dtype=np.float64)[:capacity]
        self.lines.append(f"array {mid} {capacity} 0 {hexf(tol)} {hexf(x0)} {hexf(dx)} {len(values)} "
                          + " ".join(hexf(x) for x in values))

    def scalar(self, mid, result, tol):
        if isinstance(result, Fail):
            self.lines.append(f"scalar {mid} {result.status} 0x0.0p+0 0x0.0p+0")
            return
        self.lines.append(f"scalar {mid} 0 {hexf(tol)} {hexf(float(result))}")

    def text(self):
        return "\n".join(self.lines + ["end"])


# Spectra ------------------------------------------------------------------------------------

def spectrum(v, dx):
    n = len(v)
    if n < 2:
        raise Fail(49)
    p = 1 << (n - 1).bit_length()
    x = np.fft.rfft(np.concatenate([v, np.zeros(p - n)]))[: p // 2]
    amp = np.abs(x) / n
    amp[1:] *= math.sqrt(2)
    phase = np.angle(x)
    phase[0] = 0.0 if x[0].real >= 0 else math.pi
    if len(phase) != 2:
        phase = np.unwrap(phase)
    return amp, phase, 1.0 / (p * dx)


def spectrum_case(name, v, dx, capacity=None):
    c = ArrayCase(name)
    c.wave(v, dx)
    try:
        amp, phase, df = spectrum(np.asarray(v, dtype=np.float64), dx)
    except Fail as f:
        c.array(4003, 8, f.status, 0)
        c.array(4002, 8, f.status, 0)
        c.scalar(1008, f, 0)
        return c
    cap = capacity or len(amp)
    scale = float(np.max(np.abs(v)))
    c.array(4003, cap, (amp, 0.0, df), 1e-12 * scale)
    c.array(4002, cap, (phase, 0.0, df), 1e-8)
    if len(amp) > 2:
        peak = 1 + int(np.argmax(amp[1:]))
        c.scalar(1008, peak * df, 1e-9 * df)
        c.scalar(1009, amp[peak], 1e-12 * scale)
        c.array(4019, cap, (20 * np.log10(amp / amp[peak]), 0.0, df), 1e-8)
    else:
        c.scalar(1008, Fail(49), 0)
    return c


# Windows ------------------------------------------------------------------------------------

def flat_top(n):
    c = np.cos(2 * np.pi * np.arange(n) / n)
    return 0.0830248939 - 0.5208971735 * c + 0.3960779326 * c * c


def triangle(n):
    half = n // 2
    i = np.arange(n)
    return np.where(i <= half, i, n - i) / half if half else np.zeros(n)


def window(code, n):
    if code == 409:
        return signal.get_window("hann", n, fftbins=True)
    if code == 420:
        return signal.get_window("hamming", n, fftbins=True)
    if code == 424:
        return signal.get_window("blackman", n, fftbins=True)
    if code == 410:
        return flat_top(n)
    return triangle(n)


# Filters ------------------------------------------------------------------------------------

def fir_coefficients(s, fs):
    t = s["filterTaps"]
    ftype = s["filterType"]
    if ftype in (1, 3) and t % 2 == 0:
        raise Fail(36)
    code = s["firFilterWindow"]
    if code not in (0, 409, 410, 420, 423, 424):
        raise Fail(45)
    if code != 0 and t == 1:
        raise Fail(7)
    if code == 0:
        win = "boxcar"
    else:
        # The periodic window over T - 1 points with its first value repeated: scipy's
        # symmetric window of T points.
        w = window(code, t - 1)
        win = None
        w = np.append(w, w[0])
    h = signal.firwin(t, scipy_edges(s), window=win if win else "boxcar",
                      pass_zero=BTYPES[ftype], scale=False, fs=fs)
    if win is None:
        h = h * w
    return h


def iir_sos(s, fs, family):
    k = s["filterOrder"]
    btype = BTYPES[s["filterType"]]
    wn = scipy_edges(s)
    if family == "butter":
        return signal.butter(k, wn, btype=btype, output="sos", fs=fs)
    if family == "cheby1":
        if k == 1 and s["filterType"] >= 2:
            # A band filter of order 1 takes the real pole at -1: the Butterworth section.
            return signal.butter(k, wn, btype=btype, output="sos", fs=fs)
        return signal.cheby1(k, s["filterRipple"], wn, btype=btype, output="sos", fs=fs)
    # The Bessel-type prototype of the engine, mapped by scipy's zpk transformations.
    poles = []
    if k % 2 == 1:
        poles.append(-1.0)
    for j in range(k // 2):
        ck = 1 - (2 * j + 1) / k
        dk = math.sqrt(1 - ck * ck)
        poles += [complex(-dk, ck), complex(-dk, -ck)]
    z, p, g = np.array([]), np.array(poles), 1.0
    f1, f2 = edges(s)
    w1 = 4 * math.tan(math.pi * f1 / fs)
    w2 = 4 * math.tan(math.pi * f2 / fs)
    if s["filterType"] == 0:
        z, p, g = signal.lp2lp_zpk(z, p, g, wo=w1)
    elif s["filterType"] == 1:
        z, p, g = signal.lp2hp_zpk(z, p, g, wo=w1)
    elif s["filterType"] == 2:
        z, p, g = signal.lp2bp_zpk(z, p, g, wo=math.sqrt(w1 * w2), bw=w2 - w1)
    else:
        z, p, g = signal.lp2bs_zpk(z, p, g, wo=math.sqrt(w1 * w2), bw=w2 - w1)
    z, p, g = signal.bilinear_zpk(z, p, g, fs=2)
    return signal.zpk2sos(z, p, g)


def recursive_output(c, mid, family, v, dx, x0, capacity):
    s = c.s
    n = len(v)
    sos = iir_sos(s, 1 / dx, family)
    y = signal.sosfilt(sos, v)
    keep = math.trunc((1 - 0.01 * s["filterTransientWaveformPercent"]) * n)
    count = min(keep, capacity)
    scale = float(np.max(np.abs(v)))
    c.array(mid, capacity, (y[n - count:], x0 + (n - count) * dx, dx), 1e-9 * scale)


def fir_output(c, v, dx, x0, capacity):
    s = c.s
    try:
        h = fir_coefficients(s, 1 / dx)
    except Fail as f:
        c.array(4021, capacity, f.status, 0)
        return
    t = len(h)
    full = np.convolve(v, h)
    length = max(len(v) - t + 1, 0)
    count = min(length, capacity)
    tol = 1e-12 * float(np.sum(np.abs(h))) * float(np.max(np.abs(v)))
    c.array(4021, capacity, (full[t - 1: t - 1 + count], x0 + (t - 1) * dx, dx), tol)


# Histograms ---------------------------------------------------------------------------------

class RunHistogram:
    def __init__(self, lo, hi, bins):
        self.lo, self.w, self.bins = lo, (hi - lo) / bins, bins
        self.counts = np.zeros(bins)

    def add(self, positions):
        b = np.trunc((np.asarray(positions) - self.lo) * (1.0 / self.w))
        b = b[(b >= 0) & (b < self.bins)].astype(np.int64)
        self.counts += np.bincount(b, minlength=self.bins)
        return len(b)

    def centres(self):
        return self.lo + self.w / 2 + np.arange(self.bins) * self.w

    def statistics(self, base, added):
        c, u = self.counts, self.centres()
        hits = float(np.sum(c))
        out = {base + 11: added, base + 4: hits}
        if hits < 2:
            return {k: Fail(16) for k in range(base, base + 11)} | {base + 11: added}
        mean = float(np.average(u, weights=c))
        sd = math.sqrt(float(np.sum(c * (u - mean) ** 2)) / (hits - 1))
        occupied = np.nonzero(c)[0]
        median = u[int(np.searchsorted(np.cumsum(c), math.ceil(hits / 2)))]
        share = [float(np.sum(c[(u > mean - m * sd) & (u < mean + m * sd)])) * 100 / hits
                 for m in (1, 2, 3)]
        out.update({base: mean, base + 1: sd, base + 3: median, base + 5: u[occupied[-1]],
                    base + 6: u[occupied[0]], base + 2: u[occupied[-1]] - u[occupied[0]],
                    base + 7: share[0], base + 8: share[1], base + 9: share[2],
                    base + 10: u[int(np.argmax(c))]})
        return out


def histogram_case(name, waves, dx, settings):
    c = ArrayCase(name)
    c.set(**settings)
    s = c.s
    volts = RunHistogram(s["voltageHistogramLowVolts"], s["voltageHistogramHighVolts"],
                         s["voltageHistogramSize"])
    times = RunHistogram(s["timeHistogramLowTime"], s["timeHistogramHighTime"],
                         s["timeHistogramSize"])
    for v, x0 in waves:
        v = np.asarray(v, dtype=np.float64)
        c.wave(v, dx, x0)
        added_v = volts.add(v)
        inside = (v > s["timeHistogramLowVolts"]) & (v < s["timeHistogramHighVolts"])
        added_t = times.add((np.arange(len(v)) * dx + x0)[inside])
        for base, h, added, unit in ((2000, volts, added_v, 1.0), (3000, times, added_t, dx)):
            for mid, value in sorted(h.statistics(base, added).items()):
                scale = abs(value) if not isinstance(value, Fail) else 0
                if mid in (base + 7, base + 8, base + 9):
                    tol = 1e-9
                else:
                    tol = 1e-12 * max(scale, abs(h.lo) + h.w * h.bins, 1.0 if unit == 1.0 else 0)
                c.scalar(mid, value, tol)
        c.array(4004, volts.bins, (volts.counts, volts.lo + volts.w / 2, volts.w), 0)
        c.array(4005, times.bins, (times.counts, times.lo + times.w / 2, times.w), 0)
    return c


# Array processing ----------------------------------------------------------------------------

def running_integral(v, dx):
    inner = v[1:-1]
    before = v[:-2]
    after = v[2:]
    return np.cumsum((before + 4 * inner + after) * dx / 6)


def interpolate(v, dx, x0, order, factor, capacity):
    n = len(v)
    m = n * factor
    half = (order - 1) * 0.5
    start, end = half * dx + x0, ((n - 1) - half) * dx + x0
    if not start < end:
        return 21
    interval = (end - start) / (m - 1)
    count = min(math.trunc(m), capacity)
    out = []
    t, j = start, 0
    xs = np.arange(n) * dx + x0
    for _ in range(count):
        out.append(float(KroghInterpolator(xs[j:j + order + 1], v[j:j + order + 1])(t)))
        t += interval
        while (2 * j + order + 1) * dx * 0.5 + x0 < t and j + order < n - 1:
            j += 1
    return np.array(out), start, interval


def main_arrays():
    rng = np.random.default_rng(20240612)
    cases = []

    # Spectra.
    t = np.arange(1024)
    cases.append(spectrum_case("spectrum_noise_1000", rng.normal(0.2, 1.0, 1000), 1e-6))
    cases.append(spectrum_case("spectrum_sine_noise_1024",
                               1.5 * np.sin(2 * np.pi * 64 * t / 1024) + rng.normal(0, 0.1, 1024), 1e-6))
    cases.append(spectrum_case("spectrum_short_capacity", rng.normal(0, 1, 300), 2e-9, capacity=100))
    cases.append(spectrum_case("spectrum_three", [1.0, -2.0, 0.5], 1e-3))
    cases.append(spectrum_case("spectrum_two", [1.0, 3.0], 1e-3))
    cases.append(spectrum_case("spectrum_one", [1.0], 1e-3))

    # Windows, whole and over a shorter buffer.
    v = rng.normal(0.5, 1.0, 257)
    for code in (409, 410, 420, 423, 424):
        for n, capacity in ((257, 257), (256, 256), (257, 100)):
            c = ArrayCase(f"window_{code}_{n}_{capacity}")
            c.wave(v[:n], 1e-6, 2e-6)
            w = window(code, min(n, capacity))
            c.array(code + 3600, capacity, (v[:min(n, capacity)] * w, 2e-6, 1e-6),
                    1e-13 * float(np.max(np.abs(v))))
            cases.append(c)

    # FIR filters.
    x = np.sin(2 * np.pi * 0.01 * np.arange(800)) + rng.normal(0, 0.3, 800)
    fir = [("lowpass_25", dict(filterType=0, filterTaps=25, filterCutoffFreq=1e5), 1000),
           ("lowpass_25_hamming", dict(filterType=0, filterTaps=25, firFilterWindow=420,
                                       filterCutoffFreq=1e5), 2000),
           ("highpass_31_hanning", dict(filterType=1, filterTaps=31, firFilterWindow=409,
                                        filterCutoffFreq=2e5), 2000),
           ("bandpass_40_blackman", dict(filterType=2, filterTaps=40, firFilterWindow=424,
                                         filterCenterFreq=2e5, filterWidth=1e5), 2000),
           ("bandstop_21_flattop", dict(filterType=3, filterTaps=21, firFilterWindow=410,
                                        filterCenterFreq=2.5e5, filterWidth=1e5), 2000),
           ("lowpass_15_triangle", dict(filterType=0, filterTaps=15, firFilterWindow=423,
                                        filterCutoffFreq=3e5), 500),
           ("highpass_even_taps", dict(filterType=1, filterTaps=24), 2000),
           ("unknown_window", dict(filterTaps=25, firFilterWindow=5, filterCutoffFreq=1e5), 2000),
           ("one_tap_hanning", dict(filterTaps=1, firFilterWindow=409, filterCutoffFreq=1e5), 2000),
           ("more_taps_than_samples", dict(filterTaps=801, filterCutoffFreq=1e5), 2000),
           ("all_taps_on_one_sample", dict(filterTaps=800, filterCutoffFreq=1e5), 2000)]
    for name, settings, capacity in fir:
        c = ArrayCase("fir_" + name)
        c.set(**settings)
        c.wave(x, 1e-6, -1e-4)
        fir_output(c, x, 1e-6, -1e-4, capacity)
        cases.append(c)

    # Recursive filters: (family, id, settings, capacity).
    iir = [("butter", 4017, dict(filterType=0, filterOrder=1, filterCutoffFreq=1e5), 2000),
           ("butter", 4017, dict(filterType=0, filterOrder=5, filterCutoffFreq=1.5e5), 2000),
           ("butter", 4017, dict(filterType=1, filterOrder=4, filterCutoffFreq=5e4), 2000),
           ("butter", 4017, dict(filterType=2, filterOrder=3, filterCenterFreq=1e5, filterWidth=4e4), 2000),
           ("butter", 4017, dict(filterType=3, filterOrder=4, filterCenterFreq=1e5, filterWidth=4e4), 2000),
           ("butter", 4017, dict(filterType=0, filterOrder=2, filterCutoffFreq=1e5,
                                 filterTransientWaveformPercent=0.0), 2000),
           ("butter", 4017, dict(filterType=0, filterOrder=2, filterCutoffFreq=1e5), 500),
           ("cheby1", 4018, dict(filterType=0, filterOrder=2, filterRipple=3.0, filterCutoffFreq=1e5), 2000),
           ("cheby1", 4018, dict(filterType=0, filterOrder=3, filterRipple=0.5, filterCutoffFreq=1e5), 2000),
           ("cheby1", 4018, dict(filterType=1, filterOrder=4, filterRipple=1.0, filterCutoffFreq=1e5), 2000),
           ("cheby1", 4018, dict(filterType=2, filterOrder=2, filterRipple=1.0, filterCenterFreq=1e5,
                                 filterWidth=4e4), 2000),
           ("cheby1", 4018, dict(filterType=3, filterOrder=3, filterRipple=0.2, filterCenterFreq=1e5,
                                 filterWidth=4e4), 2000),
           ("cheby1", 4018, dict(filterType=2, filterOrder=1, filterRipple=1.0, filterCenterFreq=1e5,
                                 filterWidth=4e4), 2000),
           ("bessel", 4022, dict(filterType=0, filterOrder=4, filterCutoffFreq=1e5), 2000),
           ("bessel", 4022, dict(filterType=1, filterOrder=3, filterCutoffFreq=1e5), 2000),
           ("bessel", 4022, dict(filterType=2, filterOrder=2, filterCenterFreq=1e5, filterWidth=4e4), 2000),
           ("bessel", 4022, dict(filterType=3, filterOrder=5, filterCenterFreq=1e5, filterWidth=4e4), 700)]
    for i, (family, mid, settings, capacity) in enumerate(iir):
        c = ArrayCase(f"{family}_{i}")
        c.set(**settings)
        c.wave(x, 1e-6, 5e-6)
        recursive_output(c, mid, family, x, 1e-6, 5e-6, capacity)
        cases.append(c)

    # A filter step, then voltage measurements of the filtered waveform.
    c = ArrayCase("butterworth_step_then_voltages")
    c.set(filterType=2, filterOrder=4, filterCenterFreq=1e4, filterWidth=4e3)
    c.step(4017)
    c.wave(x, 1e-6)
    y = signal.sosfilt(iir_sos(c.s, 1e6, "butter"), x)[160:]
    scale = float(np.max(np.abs(x)))
    for mid, value in ((6, np.max(y)), (7, np.min(y)), (10, np.mean(y)),
                       (4, np.sqrt(np.mean(y * y)))):
        c.scalar(mid, float(value), 1e-9 * scale)
    c.array(4000, 1000, (y, 160e-6, 1e-6), 1e-9 * scale)
    cases.append(c)

    # Histograms over two acquisitions.
    k = np.arange(800)
    first = 2.0 * np.sin(2 * np.pi * k / 97.0) + rng.normal(0, 0.2, 800)
    second = 1.5 * np.sin(2 * np.pi * k / 61.0) + rng.normal(0.3, 0.2, 800)
    cases.append(histogram_case("histograms_default", [(first, 0.0), (second, 0.0)], 1e-6, {}))
    cases.append(histogram_case(
        "histograms_ranges", [(first, -2e-4), (second, -1e-4)], 1e-6,
        dict(voltageHistogramSize=40, voltageHistogramLowVolts=-1.0, voltageHistogramHighVolts=2.5,
             timeHistogramSize=64, timeHistogramLowTime=-1e-4, timeHistogramHighTime=5e-4,
             timeHistogramLowVolts=0.5, timeHistogramHighVolts=3.0)))
    cases.append(histogram_case("histograms_one_hit", [(np.array([0.05, 50.0]), 0.0)], 1e-6,
                                dict(timeHistogramLowVolts=0.0, timeHistogramHighVolts=1.0)))

    # Array processing.
    v = rng.normal(0.0, 1.0, 200)
    o = rng.normal(0.5, 1.0, 150)
    c = ArrayCase("array_processing")
    c.set(arrayOffset=0.25, arrayGain=-3.0, polynomialInterpolationOrder=3,
          interpolationSamplingFactor=2.5)
    c.wave(o, 1e-6, 7e-6, other=True)
    c.wave(v, 2e-6, 1e-6)
    tol = 1e-13 * float(np.max(np.abs(v)))
    c.array(4007, 200, ((v[2:] - v[:-2]) * (0.5 / 2e-6), 3e-6, 2e-6), tol / 2e-6)
    c.array(4006, 200, (running_integral(v, 2e-6), 3e-6, 2e-6), 1e-12 * float(np.sum(np.abs(v))) * 2e-6)
    c.array(4008, 200, (1 / v, 1e-6, 2e-6), 1e-12 * float(np.max(np.abs(1 / v))))
    c.array(4025, 200, (v + 0.25, 1e-6, 2e-6), tol)
    c.array(4026, 200, (v * -3.0, 1e-6, 2e-6), tol * 3)
    padded = np.concatenate([o, np.zeros(50)])
    c.array(4012, 200, (v * padded, 1e-6, 2e-6), tol * 4)
    c.array(4013, 200, (v + padded, 1e-6, 2e-6), tol * 4)
    c.array(4014, 200, (v - padded, 1e-6, 2e-6), tol * 4)
    quotient = np.where(padded == 0, np.finfo(np.float64).max, v / np.where(padded == 0, 1, padded))
    c.array(4015, 200, (quotient, 1e-6, 2e-6), 0)
    values, start, interval = interpolate(v, 2e-6, 1e-6, 3, 2.5, 500)
    c.array(4011, 500, (values, start, interval), 1e-10 * float(np.max(np.abs(v))))
    cases.append(c)

    # Running average over three acquisitions.
    c = ArrayCase("running_average")
    waves = [rng.normal(0, 1, 64) for _ in range(3)]
    for i, w in enumerate(waves):
        c.wave(w, 1e-6)
        c.array(4016, 64, (np.mean(waves[:i + 1], axis=0), 0.0, 1e-6), 1e-13 * 4)
    cases.append(c)

    out = ["# Array reference results for the measurement engine tests.",
           f"# Generated by make_reference.py (numpy {np.__version__}, scipy {scipy.__version__});"
           " do not edit."]
    out += [c.text() for c in cases]
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    check = "--check" in sys.argv[1:]
    ok = write_or_check(OUT, main(), check)
    ok = write_or_check(ARRAY_OUT, main_arrays(), check) and ok
    sys.exit(0 if ok else 1)
