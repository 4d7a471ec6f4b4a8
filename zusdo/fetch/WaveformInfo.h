#pragma once

#include <cstdint>

// Per-waveform result of a fetch, written by the device API into the caller's
// records; offset and gain turn the returned samples into volts.
struct WaveformInfo {
  double absoluteInitialX;
  double relativeInitialX;
  double xIncrement;
  std::int32_t actualSamples;
  double offset;
  double gain;
  double reserved1;
  double reserved2;
};

static_assert(sizeof(WaveformInfo) == 64, "callers lay out arrays of 64-byte records");
