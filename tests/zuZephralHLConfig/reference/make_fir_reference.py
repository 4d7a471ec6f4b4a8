#!/usr/bin/python3
"""Writes fir_cases.txt: the anti-alias filter's 15 coefficients for bandwidth and sample-rate
pairs, computed independently of the driver's design.

Run with Debian's interpreter (it has numpy and scipy):
    /usr/bin/python3 tests/zuZephralHLConfig/reference/make_fir_reference.py

The ideal low pass is sampled on 500 points spanning one sample rate (n points from 0 up to the
cutoff, n = ceil(cutoff / (rate / 2) * 250), and n points at the top of the grid); its impulse
response is the real part of numpy.fft.ifft, the 15 taps are the last 7 and the first 8
points, weighted by scipy.signal.windows.gaussian(15, std = width * 15) and scaled to unit sum.

    make_fir_reference.py --check   regenerates in memory and fails when the committed file differs.

Each line: bandwidth rate then the 15 coefficients, all as hexadecimal floats so that the test
reads back the very bits.
"""

import math
import os
import sys

import numpy as np
from scipy.signal import windows

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "fir_cases.txt")

# bandwidth -> (cutoff, window width) of the rows that serve any rate; 80 MHz at 250 MS/s has
# its own row.
ANY_RATE = {20e6: (27e6, 0.275), 40e6: (46e6, 0.28), 80e6: (85e6, 0.3)}
OWN_RATE = {(80e6, 250e6): (89e6, 0.3)}
RATES = [150e6 + 1e6 * k for k in list(range(0, 101, 10)) + [23, 49, 99]]
GRID = 500
TAPS = 15


def design(cutoff, rate, width):
    n = math.ceil(cutoff / (0.5 * rate) * (GRID // 2))
    response = np.zeros(GRID)
    response[:n] = 1.0
    response[GRID - n:] = 1.0
    impulse = np.fft.ifft(response).real
    taps = np.concatenate((impulse[GRID - 7:], impulse[:8]))
    taps = taps * windows.gaussian(TAPS, std=width * TAPS)
    return taps / taps.sum()


def lines():
    out = []
    for bandwidth in sorted(ANY_RATE):
        for rate in sorted(RATES):
            cutoff, width = OWN_RATE.get((bandwidth, rate), ANY_RATE[bandwidth])
            if cutoff >= 0.5 * rate:
                continue  # not usable: the driver refuses to design it
            taps = design(cutoff, rate, width)
            out.append(" ".join(float(x).hex() for x in [bandwidth, rate] + list(taps)))
    return "\n".join(out) + "\n"


def main():
    text = lines()
    if len(sys.argv) > 1 and sys.argv[1] == "--check":
        with open(OUT, encoding="ascii") as f:
            if f.read() != text:
                sys.exit("%s is stale: run %s" % (OUT, os.path.basename(__file__)))
        return
    with open(OUT, "w", encoding="ascii") as f:
        f.write(text)


if __name__ == "__main__":
    main()
