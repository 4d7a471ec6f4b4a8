// Attribute reads and writes through the device API on a simulated 8-channel session (one
// double attribute of one channel; the read asks for the desired value, options 1), beside
// zu4410API_GetSessionState, the lightest call on the same session, as the baseline of the
// call frame. Each reports calls per second; after the run the program prints the medians of
// the repetitions and each call's rate as a ratio of the baseline's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "zu4410API.h"
#include "bench/common/Medians.h"

namespace {

constexpr std::int32_t kVerticalRange = 1250001;
constexpr int kRepetitions = 5;

// One simulated session for the whole run.
std::uint64_t session() {
  static const std::uint64_t handle = [] {
    std::uint64_t h = 0;
    if (zu4410API_OpenSimulatedSession("", "BenchSim", 0x7795, &h, 0, nullptr) != 0) std::abort();
    return h;
  }();
  return handle;
}

void sessionState(benchmark::State& state) {
  const std::uint64_t handle = session();
  std::int32_t value = 0;
  for (auto _ : state) {
    if (zu4410API_GetSessionState(handle, &value, nullptr) != 0)
      state.SkipWithError("GetSessionState failed");
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(state.iterations());
}

void readDouble(benchmark::State& state) {
  const std::uint64_t handle = session();
  double value = 0.0;
  for (auto _ : state) {
    if (zu4410API_GetAttributeWithOptionsDouble(handle, "3", kVerticalRange, 1, &value, nullptr) != 0) {
      state.SkipWithError("GetAttributeWithOptionsDouble failed");
    }
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(state.iterations());
}

void writeDouble(benchmark::State& state) {
  const std::uint64_t handle = session();
  double value = 1.0;
  for (auto _ : state) {
    // Two values in turn, so that every write changes the attribute.
    value = value == 1.0 ? 2.0 : 1.0;
    if (zu4410API_SetAttributeDouble(handle, "3", kVerticalRange, value, nullptr) != 0) {
      state.SkipWithError("SetAttributeDouble failed");
    }
  }
  state.SetItemsProcessed(state.iterations());
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (!zubench::isMedian(run)) continue;
      const auto items = run.counters.find("items_per_second");
      if (items == run.counters.end()) continue;
      const std::string name = zubench::nameWithoutRepeats(run);
      medians[name] = items->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios() const {
    const auto baseline = medians.find("sessionState");
    std::printf("\n%-14s %16s %8s\n", "call", "calls per second", "ratio");
    for (const auto& [name, rate] : medians) {
      const double ratio = baseline != medians.end() && baseline->second > 0 ? rate / baseline->second : 0.0;
      std::printf("%-14s %16.4g %8.2f\n", name.c_str(), rate, ratio);
    }
  }

 private:
  std::map<std::string, double> medians;
};

}  // namespace

BENCHMARK(sessionState)->Repetitions(kRepetitions)->DisplayAggregatesOnly();
BENCHMARK(readDouble)->Repetitions(kRepetitions)->DisplayAggregatesOnly();
BENCHMARK(writeDouble)->Repetitions(kRepetitions)->DisplayAggregatesOnly();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  zu4410API_CloseSession(session(), nullptr);
  benchmark::Shutdown();
  return 0;
}
