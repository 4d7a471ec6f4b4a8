// A small stand-in for the memory manager of the Wiro run time, linked into the test programs
// that play the Wiro environment: handles of malloc'ed blocks, a count of each call and a switch
// that makes the next size requests fail.
#ifndef TESTS_WAVEXCOMMON_WIRO_FAKEWIRORUNTIME_H
#define TESTS_WAVEXCOMMON_WIRO_FAKEWIRORUNTIME_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "wavexCommon/WaveformDataTypeDestinations.h"

namespace fakewiro {

struct Counts {
  int created = 0;
  int resized = 0;
  int disposed = 0;
  int live = 0;
};

Counts& counts();
// The next n calls of DSSetHandleSize fail.
void failSetSize(int n);
// A handle of an array with the given dimension sizes and room for bytes after dataOffset.
void** makeArray(std::initializer_list<std::int32_t> sizes, std::size_t dataOffset, std::size_t bytes);
std::size_t blockSize(void** handle);
const std::int32_t* sizes(void** handle);
void dispose(void** handle);

// Waveform objects as the run time hands them: an array of waveforms, each with its samples (two
// doubles per complex sample) and its stored description, and a record of the calls.
struct FakeWaveform {
  wavexcommon::WiroWaveform object;
  std::vector<double> samples;
  wavexcommon::WiroWaveformDescription stored{};
  int stores = 0;
  int width = 1;
};

struct FakeWaveformArray {
  wavexcommon::WiroWaveform object;
  std::vector<std::unique_ptr<FakeWaveform>> elements;
  std::int32_t elementType = 0;
  int released = 0;
};

extern const wavexcommon::WiroWaveformOperations kFakeOperations;

}  // namespace fakewiro

#endif
