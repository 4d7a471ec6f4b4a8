// Throughput of the fetch data consumers on FIFO blocks of 256 KiB, beside memcpy of the bytes
// each conversion must stream: the larger of its input block and its output. Both report those
// bytes per second; after the run the program prints, per converter and channel count, the
// ratio of the medians of the repetitions (conversion over memcpy of the same byte count).
//
// ZU_KERNEL_SET=baseline|avx2|avx512 caps the kernel set for the whole run, so
// each set can be measured on a CPU that has a wider one; the set in use is
// printed in the run's context.

#include <benchmark/benchmark.h>

#include "bench/common/MemcpyRatioReporter.h"

#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "zusdo/fetch/DataConsumer.h"
#include "zusdo/fetch/KernelSet.h"

namespace {

constexpr std::size_t kBlockBytes = 256 * 1024;

std::vector<std::uint8_t> randomBlock() {
  std::vector<std::uint8_t> block(kBlockBytes);
  std::mt19937 rng(42);
  for (auto& b : block) {
    b = static_cast<std::uint8_t>(rng());
  }
  return block;
}

template <class Entry>
std::vector<Entry> tableFor(std::size_t channels, Entry entry) {
  return std::vector<Entry>(channels, entry);
}

template <class T, class Modifier>
void convert(benchmark::State& state, unsigned rawBytes,
             typename zusdo::ModifierTable<Modifier>::Entry entry) {
  const std::size_t channels = static_cast<std::size_t>(state.range(0));
  const std::vector<std::uint8_t> block = randomBlock();
  const std::size_t perChannel = kBlockBytes / rawBytes / channels;
  const auto table = tableFor(channels, entry);
  std::vector<std::vector<T>> arrays(channels, std::vector<T>(perChannel));
  std::vector<void*> pointers;
  for (auto& a : arrays) {
    pointers.push_back(a.data());
  }
  zusdo::DataConsumer<T, Modifier> consumer(rawBytes, &table);
  for (auto _ : state) {
    consumer.init(pointers.data(), static_cast<std::uint32_t>(channels), perChannel);
    consumer.consume(block.data(), block.size(), 0);
    benchmark::ClobberMemory();
  }
  const std::size_t streamed = std::max(kBlockBytes, perChannel * channels * sizeof(T));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(streamed));
  state.counters["memcpy_bytes"] = static_cast<double>(streamed);
}

void memcpyBaseline(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0));
  std::vector<std::uint8_t> source(bytes, 0x5A);
  std::vector<std::uint8_t> destination(bytes);
  for (auto _ : state) {
    std::memcpy(destination.data(), source.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}

using zudatamanip::StaticCastModifier;
using zusdo::LeftShiftModifier;
using zusdo::RightShiftModifier;
using zusdo::ScalingCoefficients;

void doubleFrom8(benchmark::State& s) { convert<double, ScalingCoefficients>(s, 1, {0.0078125, -0.25}); }
void doubleFrom16(benchmark::State& s) {
  convert<double, ScalingCoefficients>(s, 2, {3.0517578125e-05, -0.25});
}
void int8CastFrom8(benchmark::State& s) { convert<signed char, StaticCastModifier>(s, 1, 0); }
void int8ShiftFrom16(benchmark::State& s) { convert<signed char, RightShiftModifier>(s, 2, 8); }
void int16ShiftFrom8(benchmark::State& s) { convert<short, LeftShiftModifier>(s, 1, 8); }
void int16CastFrom16(benchmark::State& s) { convert<short, StaticCastModifier>(s, 2, 0); }
void int32ShiftFrom8(benchmark::State& s) { convert<int, LeftShiftModifier>(s, 1, 24); }
void int32ShiftFrom16(benchmark::State& s) { convert<int, LeftShiftModifier>(s, 2, 16); }

constexpr int kRepetitions = 5;

void channelCounts(benchmark::internal::Benchmark* b) {
  b->ArgName("channels")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Repetitions(kRepetitions)->DisplayAggregatesOnly();
}

const char* kernelSetName(zusdo::kernels::KernelSet set) {
  switch (set) {
    case zusdo::kernels::KernelSet::baseline:
      return "baseline";
    case zusdo::kernels::KernelSet::avx2:
      return "avx2";
    case zusdo::kernels::KernelSet::avx512:
      return "avx512";
  }
  return "?";
}

// Applies ZU_KERNEL_SET; false for a name that is no kernel set.
bool limitKernelSetFromEnvironment() {
  using zusdo::kernels::KernelSet;
  const char* wanted = std::getenv("ZU_KERNEL_SET");
  if (wanted == nullptr || *wanted == '\0') {
    return true;
  }
  for (KernelSet set : {KernelSet::baseline, KernelSet::avx2, KernelSet::avx512}) {
    if (std::strcmp(wanted, kernelSetName(set)) == 0) {
      zusdo::kernels::limitKernelSet(set);
      return true;
    }
  }
  std::cerr << "ZU_KERNEL_SET must be baseline, avx2 or avx512, not " << wanted << "\n";
  return false;
}

}  // namespace

BENCHMARK(doubleFrom8)->Apply(channelCounts);
BENCHMARK(doubleFrom16)->Apply(channelCounts);
BENCHMARK(int8CastFrom8)->Apply(channelCounts);
BENCHMARK(int8ShiftFrom16)->Apply(channelCounts);
BENCHMARK(int16ShiftFrom8)->Apply(channelCounts);
BENCHMARK(int16CastFrom16)->Apply(channelCounts);
BENCHMARK(int32ShiftFrom8)->Apply(channelCounts);
BENCHMARK(int32ShiftFrom16)->Apply(channelCounts);
// memcpy of every byte count a conversion streams: the 256 KiB input block, and the outputs
// of the conversions that widen (512 KiB, 1 MiB and 2 MiB).
BENCHMARK(memcpyBaseline)
    ->ArgName("bytes")
    ->Arg(256 << 10)
    ->Arg(512 << 10)
    ->Arg(1 << 20)
    ->Arg(2 << 20)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly();

int main(int argc, char** argv) {
  if (!limitKernelSetFromEnvironment()) {
    return 2;
  }
  benchmark::AddCustomContext("kernel set", kernelSetName(zusdo::kernels::activeKernelSet()));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  zubench::MemcpyRatioReporter reporter("conversion", 34);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
