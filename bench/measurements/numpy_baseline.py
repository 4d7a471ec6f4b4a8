#!/usr/bin/python3
"""Times numpy's mean and standard deviation of a file of native doubles.

Usage: numpy_baseline.py <samples file>
Prints the best time of one mean + std call, in seconds.
"""

import sys
import timeit

import numpy as np

samples = np.fromfile(sys.argv[1], dtype=np.float64)


def mean_and_std():
    return np.mean(samples), np.std(samples)


calls = 20
best = min(timeit.repeat(mean_and_std, number=calls, repeat=7)) / calls
print(f"{best:.9e}")
