// The acquisition engine's fetch of one record of 16 Mi samples (4 channels of 4 Mi 16-bit
// samples, 32 MiB) from the simulated board, beside memcpy of the same bytes; prints the ratio
// of the medians of the repetitions (fetch over memcpy).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hsaiMrecacq/MultirecordAcquisition.h"
#include "zuifw/SimulatedBus.h"
#include "zuifw/SubsystemMap.h"

namespace {

constexpr std::uint64_t kSamplesPerChannel = std::uint64_t{4} << 20;
constexpr std::uint64_t kBytes = kSamplesPerChannel * 4 * 2;
constexpr int kRepetitions = 3;

// Touches nothing: the fetch is timed, not a conversion.
class DiscardingConsumer : public zumrecacq::DataConsumerStrategyInterface {
 public:
  void consume(const std::uint8_t* data, std::uint64_t length, std::uint64_t offset) override {
    benchmark::DoNotOptimize(data);
    consumed += length - offset;
  }
  void init(void**, std::uint32_t, std::uint64_t) override {}
  void getConsumed(std::uint64_t*, std::uint64_t*) const override {}
  std::uint64_t consumed = 0;
};

void engineFetch(benchmark::State& state) {
  zutest::SimulatedBus sim;
  nZUAPALS100::tStatus status;
  zuifw::SubsystemMap map(sim.bus.get(), status);
  auto* scope = map.getContext(0, status)->findSubsystem(2000, 0, status);
  hsaiMrecacq::MultirecordAcquisition engine(sim.session, sim.bus.get(), scope, 0);
  engine.setEngineOption(1);
  engine.configure(true, true, 1, kSamplesPerChannel, 0, 0, false, 0, 10000, nullptr, nullptr);
  engine.rebindFetchFifo(std::uint64_t{1} << 22);
  engine.initiate();
  std::uint64_t stamps[1] = {};
  std::uint64_t count = 0;
  std::uint64_t first = 0;
  for (auto _ : state) {
    DiscardingConsumer consumer;
    engine.fetchRecord(0, zumrecacq::kFirstSample, kSamplesPerChannel, 10000, 0, consumer, &first, stamps, 1, 0,
                       &count, false);
    if (consumer.consumed != kBytes) state.SkipWithError("short fetch");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

void memcpyBaseline(benchmark::State& state) {
  std::vector<std::uint8_t> from(kBytes, 1);
  std::vector<std::uint8_t> to(kBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      const auto bytes = run.counters.find("bytes_per_second");
      if (bytes == run.counters.end()) continue;
      std::string name = run.run_name.str();
      name = name.substr(0, name.find('/'));
      medians[name] = bytes->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void printRatio() const {
    const auto fetch = medians.find("engineFetch");
    const auto copy = medians.find("memcpyBaseline");
    if (fetch == medians.end() || copy == medians.end() || copy->second <= 0) return;
    std::printf("\nengine fetch %.4g B/s, memcpy %.4g B/s, ratio %.3f\n", fetch->second, copy->second,
                fetch->second / copy->second);
  }

 private:
  std::map<std::string, double> medians;
};

}  // namespace

BENCHMARK(engineFetch)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->DisplayAggregatesOnly();
BENCHMARK(memcpyBaseline)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->DisplayAggregatesOnly();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio();
  benchmark::Shutdown();
  return 0;
}
