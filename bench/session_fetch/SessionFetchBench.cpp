// A simulated session's fetch of one record of 8 channels x 1 M samples, as int16 and as
// doubles, beside memcpy of the larger of the raw (16-bit) and the output bytes, and the
// simulated board's waveform generator alone, which the simulated fetch includes. Prints the
// ratio of the medians of the repetitions (fetch over memcpy, generator over memcpy).
#include <benchmark/benchmark.h>

#include "bench/common/MemcpyRatioReporter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "source/zu4410API/hardware/ZephralSimulated.h"
#include "zusdo/expert/RecordingRouteControl.h"
#include "zusdo/fetch/WaveformInfo.h"
#include "zusdo/session/ModelSessions.h"
#include "zusdo/simulated/SimulatedWaveformGenerator.h"

namespace {

constexpr std::uint32_t kChannels = 8;
constexpr std::int64_t kSamples = 1 << 20;
constexpr int kRepetitions = 5;

// One committed and initiated 8-channel simulated session with one record of kSamples.
struct Session {
  Session()
      : hardware(zu4410API::makeZephralSimulated(0x7791)),
        routeControl(std::make_shared<zusdo_test::RecordingRouteControl>()),
        session(hardware, routeControl, "PXI1Slot2", "Dev1", "Dev1", 7) {
    for (std::uint32_t c = 0; c < kChannels; ++c) {
      const std::string name = std::to_string(c);
      session.registry.getPublicAPIAttribute<bool>(1250005, name.c_str()).set(true);
      session.registry.getPublicAPIAttribute<bool>(1150501, name.c_str()).set(true);
    }
    session.registry.getPublicAPIAttribute<std::int64_t>(1250009, "").set(kSamples);
    session.registry.getPublicAPIAttribute<double>(1150009, "").set(2.5e8);
    session.commit();
    session.initiate();
    // The buffers hold kSamples per waveform: a longer record would not fit them.
    if (session.registry.getPublicAPIAttribute<std::int64_t>(1250008, "").get() != kSamples) std::abort();
  }
  std::shared_ptr<zusdo::HardwareInterface> hardware;
  std::shared_ptr<zusdo_test::RecordingRouteControl> routeControl;
  zu4410API::ZephralSession session;
};

Session& shared() {
  static Session s;
  return s;
}

template <typename T>
void fetch(benchmark::State& state, std::int32_t dataType) {
  Session& s = shared();
  s.session.registry.getPublicAPIAttribute<std::int32_t>(1150502, "").set(dataType);
  std::vector<std::vector<T> > data(kChannels, std::vector<T>(kSamples));
  std::vector<WaveformInfo> info(kChannels);
  std::vector<void*> dataPointers, infoPointers;
  for (std::uint32_t c = 0; c < kChannels; ++c) {
    dataPointers.push_back(data[c].data());
    infoPointers.push_back(&info[c]);
  }
  for (auto _ : state) {
    s.session.fetch(dataPointers.data(), infoPointers.data(), -1.0);
    benchmark::DoNotOptimize(data[0].data());
  }
  const std::int64_t output = kChannels * kSamples * static_cast<std::int64_t>(sizeof(T));
  const std::int64_t raw = kChannels * kSamples * 2;
  state.SetBytesProcessed(state.iterations() * output);
  state.counters["memcpy_bytes"] = static_cast<double>(output > raw ? output : raw);
}

template <typename T>
void generate(benchmark::State& state, std::int32_t dataType) {
  zusdo::SimulatedWaveformGenerator generator(kChannels);
  // As the session configures its board: 14 bits and the default noise of 0.04.
  generator.setResolutionBits(14);
  generator.setNoise(0.04);
  // The session's default trigger is immediate: every record starts at a random point of the
  // waveform, which makes the sine's arguments large.
  generator.setImmediateTrigger(true);
  generator.setSampleRate(2.5e8);
  generator.setRecordLength(kSamples);
  std::vector<std::vector<T> > data(kChannels, std::vector<T>(kSamples));
  double absoluteX = 0.0, relativeX = 0.0;
  for (auto _ : state) {
    for (std::uint32_t c = 0; c < kChannels; ++c) {
      generator.generate(c, 0, kSamples, 0, 482, dataType, data[c].data(), absoluteX, relativeX);
    }
    benchmark::DoNotOptimize(data[0].data());
  }
  const std::int64_t output = kChannels * kSamples * static_cast<std::int64_t>(sizeof(T));
  const std::int64_t raw = kChannels * kSamples * 2;
  state.SetBytesProcessed(state.iterations() * output);
  state.counters["memcpy_bytes"] = static_cast<double>(output > raw ? output : raw);
}

void fetchInt16(benchmark::State& s) { fetch<std::int16_t>(s, 2); }
void fetchDouble(benchmark::State& s) { fetch<double>(s, 8); }
void generatorInt16(benchmark::State& s) { generate<std::int16_t>(s, 2); }
void generatorDouble(benchmark::State& s) { generate<double>(s, 8); }

void memcpyBaseline(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0));
  std::vector<char> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}

}  // namespace

BENCHMARK(fetchInt16)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->DisplayAggregatesOnly();
BENCHMARK(fetchDouble)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->DisplayAggregatesOnly();
BENCHMARK(generatorInt16)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->DisplayAggregatesOnly();
BENCHMARK(generatorDouble)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->DisplayAggregatesOnly();
// The int16 fetch moves 16 MiB, the double fetch writes 64 MiB.
BENCHMARK(memcpyBaseline)
    ->ArgName("bytes")
    ->Arg(kChannels* kSamples * 2)
    ->Arg(kChannels* kSamples * 8)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  zubench::MemcpyRatioReporter reporter("operation", 18);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
