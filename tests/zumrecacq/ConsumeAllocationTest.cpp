// Converting samples must not allocate: consume runs once per FIFO block, for
// every block of every record. This executable replaces the global allocation
// functions to count the allocations made while consume runs.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "zumrecacq/RawStream.h"
#include "zusdo/fetch/PowerOfTwoFetchStrategy.h"

namespace {

// Only allocations made while this is true are counted. The allocations of gtest, of the fetch
// plan and of the test buffers stay out of the count.
std::atomic<bool> counting{false};
// Never reset, so once any case allocates, the check fails for that case and for every later one.
std::atomic<long> allocations{0};

void* allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) {
    allocations.fetch_add(1, std::memory_order_relaxed);
  }
  // A size of 0 is raised to 1, because operator new must return a usable pointer even then. A
  // null result from malloc becomes bad_alloc.
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}

}  // namespace

// Every global form of new goes through allocate, so the count also sees allocations made by any
// library code that consume calls.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
// The nothrow forms turn bad_alloc into a null return.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
// All memory here comes from malloc, so every delete form, sized or not, releases it with free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

TEST(ConsumeAllocation, ConsumeNeverAllocates) {
  // 4 data types, 2 widths and 6 masks make 48 cases.
  for (std::int32_t dataType : {1, 2, 4, 8}) {
    for (std::int32_t width : {8, 16}) {
      for (std::uint64_t mask : {0x1ull, 0x3ull, 0xFull, 0xFFull, 0x7ull, 0xFFFFull}) {
        SCOPED_TRACE("data type " + std::to_string(dataType) + ", width " + std::to_string(width) +
                     ", mask " + std::to_string(mask));
        zusdo::FetchParameters p;
        p.numberOfSamples = 64;
        p.numberOfRecords = 2;
        p.channelMask = mask;
        // One channel per set mask bit: 0x7 gives 3, 0xFFFF gives 16.
        p.numberOfChannels = static_cast<std::uint64_t>(__builtin_popcountll(mask));
        p.dataType = dataType;
        p.binarySampleWidth = width;
        p.decimatedSampleRate = 1e9;
        // Sixteen entries cover the widest mask, 0xFFFF.
        p.scaling.assign(16, {0.5, 0.25});
        const std::size_t waveforms = p.numberOfChannels * 2;
        std::vector<std::vector<double>> data(waveforms, std::vector<double>(64));
        std::vector<WaveformInfo> infos(waveforms);
        std::vector<void*> dataPointers;
        std::vector<WaveformInfo*> infoPointers;
        for (std::size_t k = 0; k < waveforms; ++k) {
          dataPointers.push_back(data[k].data());
          infoPointers.push_back(&infos[k]);
        }
        zusdo::PowerOfTwoFetchStrategy strategy;
        std::vector<zusdo::FetchRecord> records =
            strategy.planFetch(p, nullptr, p.scaling, dataPointers.data(), infoPointers.data());
        const unsigned rawBytes = width == 8 ? 1 : 2;
        // 1280 samples make 80 groups for the 16-channel mask and more for fewer channels, so
        // every mask can fill 64 samples per channel.
        const auto bytes = zutest::rawStream(zutest::randomSamples(16 * 80, rawBytes, 1), rawBytes);
        for (zusdo::FetchRecord& record : records) {
          // The consumer is prepared before counting starts, so only consume itself is measured.
          zusdo::DataConsumerInterface* consumer = record.prepareConsumer();
          // Blocks of odd sizes leave incomplete groups; the last ones overrun the capacity.
          counting = true;
          for (std::size_t at = 0; at < bytes.size(); at += 37) {
            consumer->consume(bytes.data() + at, std::min<std::size_t>(37, bytes.size() - at), 0);
          }
          counting = false;
          std::uint64_t samples = 0;
          consumer->getConsumed(nullptr, &samples);
          // Each record fills its destinations to their capacity of 64 samples.
          EXPECT_EQ(samples, 64u);
        }
        EXPECT_EQ(allocations.load(), 0);
      }
    }
  }
}
