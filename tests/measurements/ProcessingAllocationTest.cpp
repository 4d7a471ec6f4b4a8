// Counts the allocations of the global allocation functions, which this program replaces,
// while a channel measures acquisition after acquisition through its processing chain.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "tests/measurements/MeasTestSupport.h"

namespace {

// Tally shared by every test; relaxed ordering is enough because only the total is read.
std::atomic<long> allocations{0};

void* counted(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which operator new would turn into bad_alloc; asking for 1 byte
  // gives the distinct pointer a zero-size new must return.
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

// Replacing the global forms routes every allocation in the program through counted, whether it
// comes from the engine or from the standard library.
void* operator new(std::size_t size) {
  if (void* p = counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = counted(size)) return p;
  throw std::bad_alloc();
}
// The nothrow forms return null where the throwing forms throw.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
// Every delete form uses free to match the malloc in counted; the sized forms ignore the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using meastest::Channel;

// 2000 samples of a slow sine plus a faster one; the phase k gives each acquisition different
// data.
std::vector<double> acquisition(int k) {
  std::vector<double> v(2000);
  for (size_t i = 0; i < v.size(); ++i) v[i] = std::sin(0.01 * i + k) + 0.2 * std::sin(1.3 * i);
  return v;
}

// Measures one acquisition: the processed waveform and a few scalars.
void measure(Channel& ch, const std::vector<double>& samples, std::vector<double>& buffer) {
  // dx 1e-6 is a 1 MHz sample rate, which puts the 5e4 cutoff well below the 5e5 Nyquist limit.
  ch.load(samples, 1e-6);
  uint32_t length = 0;
  double x0 = 0, dx = 0;
  // An ASSERT inside a void helper leaves only measure, but the failure still marks the test
  // failed.
  ASSERT_EQ(
      ch.engine.arrayResult(4000, static_cast<uint32_t>(buffer.size()), buffer.data(), &length, &x0, &dx),
      measOk);
  for (measFunction id : {6u, 7u, 10u, 4u}) {
    double v = 0;
    ASSERT_EQ(ch.scalar(id, &v), measOk) << id;
  }
}

// The first acquisition lies outside the counted window so the chain can size its buffers. The
// next three must then allocate nothing.
void expectNoAllocationAfterTheFirst(const std::vector<measFunction>& steps) {
  Channel ch;
  measSettings& s = ch.engine.currentSettings;
  s.arrayGain = 2;
  s.arrayOffset = 1;
  s.filterCutoffFreq = 5e4;
  s.filterTaps = 25;
  s.firFilterWindow = 420;
  for (measFunction id : steps) ASSERT_EQ(ch.engine.addProcessingStep(id), measOk);
  // The waveforms and output buffer are built before counting starts, so their own allocations are
  // not counted.
  std::vector<std::vector<double>> waves;
  for (int k = 0; k < 4; ++k) waves.push_back(acquisition(k));
  std::vector<double> buffer(2000);
  measure(ch, waves[0], buffer);
  const long before = allocations.load();
  for (int k = 1; k < 4; ++k) measure(ch, waves[k], buffer);
  EXPECT_EQ(allocations.load() - before, 0);
}

TEST(ProcessingAllocation, GainThenOffsetAllocatesNothingAfterTheFirstAcquisition) {
  expectNoAllocationAfterTheFirst({4026, 4025});
}

TEST(ProcessingAllocation, OffsetThenGainAllocatesNothingAfterTheFirstAcquisition) {
  expectNoAllocationAfterTheFirst({4025, 4026});
}

TEST(ProcessingAllocation, FilterStepsReuseTheirBuffers) {
  expectNoAllocationAfterTheFirst({4017, 4021, 4018, 4026});
}

TEST(ProcessingAllocation, EveryKindOfStepReusesItsBuffers) {
  for (const measFunction id : {4009u, 4010u, 4020u, 4023u, 4024u, 4007u, 4008u, 4006u, 4011u, 4016u, 4022u,
                                4003u, 4002u, 4019u, 4004u, 4005u, 4027u}) {
    SCOPED_TRACE(id);
    expectNoAllocationAfterTheFirst({id});
  }
}

TEST(ProcessingAllocation, ChannelArithmeticStepsReuseTheirBuffers) {
  for (const measFunction id : {4012u, 4013u, 4014u, 4015u}) {
    SCOPED_TRACE(id);
    // other is declared first, so it is destroyed after ch, which holds a pointer to its engine.
    Channel other;
    Channel ch;
    ch.engine.currentSettings.otherChannel = &other.engine;
    ASSERT_EQ(other.engine.addProcessingStep(4026), measOk);
    ASSERT_EQ(ch.engine.addProcessingStep(id), measOk);
    std::vector<std::vector<double>> waves, otherWaves;
    for (int k = 0; k < 4; ++k) {
      waves.push_back(acquisition(k));
      otherWaves.push_back(acquisition(k + 7));
    }
    std::vector<double> buffer(2000);
    long before = 0;
    for (int k = 0; k < 4; ++k) {
      // The count starts with the second iteration, after both channels have processed one
      // acquisition.
      if (k == 1) before = allocations.load();
      // The other channel gets new data each time, so its chain also runs on every acquisition.
      other.load(otherWaves[k], 1e-6);
      measure(ch, waves[k], buffer);
    }
    EXPECT_EQ(allocations.load() - before, 0);
  }
}

// Reading the array results and statistics of histograms, spectra and filters acquisition
// after acquisition reuses what the first acquisition made.
TEST(ProcessingAllocation, ArrayResultsAllocateNothingAfterTheFirstAcquisition) {
  Channel ch;
  ch.engine.currentSettings.filterCutoffFreq = 5e4;
  std::vector<std::vector<double>> waves;
  for (int k = 0; k < 4; ++k) waves.push_back(acquisition(k));
  std::vector<double> buffer(2000);
  long before = 0;
  for (int k = 0; k < 4; ++k) {
    // As above, the first pass through every array and scalar result is left uncounted.
    if (k == 1) before = allocations.load();
    ch.load(waves[k], 1e-6);
    for (const measFunction id :
         {4003u, 4002u, 4019u, 4004u, 4005u, 4016u, 4017u, 4018u, 4022u, 4021u, 4011u, 4009u, 4006u}) {
      uint32_t length = 0;
      double x0 = 0, dx = 0;
      ASSERT_EQ(ch.engine.arrayResult(id, 2000, buffer.data(), &length, &x0, &dx), measOk) << id;
    }
    for (const measFunction id : {1008u, 1009u, 2000u, 2003u, 2010u, 3000u, 3007u}) {
      double v = 0;
      ASSERT_EQ(ch.scalar(id, &v), measOk) << id;
    }
  }
  EXPECT_EQ(allocations.load() - before, 0);
}

// Checks that the replacement is really in effect; otherwise every zero difference above would
// pass with nothing counted.
TEST(ProcessingAllocation, TheCounterSeesTheEnginesAllocations) {
  const long before = allocations.load();
  { Channel ch; }
  EXPECT_GT(allocations.load(), before);
}

}  // namespace
