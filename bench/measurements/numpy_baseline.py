#!/usr/bin/python3
"""Times the numpy and scipy counterparts of the measurement benchmarks.

Usage: numpy_baseline.py <samples file> <FFT samples file>
Both files hold native doubles. Prints one line per baseline, "<name> <seconds>", the best
time of one call:
  mean_std    numpy mean + std of the samples
  rfft        numpy.fft.rfft of the FFT samples (2^20)
  scipy_rfftN scipy.fft.rfft of the first 2^N of them, N = 10, 16, 20 (numpy's own rfft is
              slow on some builds)
  spectrum_chain        amplitude and unwrapped phase of the 2^20 samples: scipy.fft.rfft,
                        abs, arctan2 and unwrap
  spectrum_chain_numpy  the same with numpy.fft.rfft
  convolve25  numpy.convolve of the samples with 25 firwin taps (what scipy.signal.convolve
  convolve255 picks for these sizes as well), and with 255
  sosfilt_bp8 scipy.signal.sosfilt of an order-8 Butterworth band-pass (second-order sections)
"""

import sys
import timeit

import numpy as np
import scipy.fft
import scipy.signal as signal

samples = np.fromfile(sys.argv[1], dtype=np.float64)
fft_samples = np.fromfile(sys.argv[2], dtype=np.float64)
taps25 = signal.firwin(25, 1e5, fs=1e6)
taps255 = signal.firwin(255, 1e5, fs=1e6)
sos = signal.butter(8, [9e4, 1.1e5], btype="bandpass", output="sos", fs=1e6)


def best(f, calls):
    return min(timeit.repeat(f, number=calls, repeat=5)) / calls


print(f"mean_std {best(lambda: (np.mean(samples), np.std(samples)), 20):.9e}")
print(f"rfft {best(lambda: np.fft.rfft(fft_samples), 10):.9e}")
for bits, calls in ((10, 2000), (16, 100), (20, 10)):
    part = fft_samples[: 1 << bits].copy()
    print(f"scipy_rfft{bits} {best(lambda: scipy.fft.rfft(part), calls):.9e}")


def spectrum(rfft):
    X = rfft(fft_samples)
    return np.abs(X), np.unwrap(np.arctan2(X.imag, X.real))


print(f"spectrum_chain {best(lambda: spectrum(scipy.fft.rfft), 10):.9e}")
print(f"spectrum_chain_numpy {best(lambda: spectrum(np.fft.rfft), 5):.9e}")
print(f"convolve25 {best(lambda: signal.convolve(samples, taps25, method='direct'), 5):.9e}")
print(f"convolve255 {best(lambda: signal.convolve(samples, taps255, method='direct'), 2):.9e}")
print(f"sosfilt_bp8 {best(lambda: signal.sosfilt(sos, samples), 5):.9e}")
