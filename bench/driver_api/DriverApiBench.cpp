// A double attribute read through the driver (wavex4410_GetAttributeViReal64 on a simulated IVI
// session) beside the same read through the device API (zu4410API_GetAttributeDouble on a
// simulated session of the same model), for a session-wide attribute (1150009) and a channel
// attribute (1250001 on "0"). After the run (the repetitions of the four alternate) the program
// prints the median CPU time per read of each, each driver read's time as a ratio of the device
// API's (the driver adds its frame, the engine and the attribute callback), and the time of a
// simulated open of the driver.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/common/AlternatingRepetitions.h"
#include "wavex4410.h"
#include "zu4410API.h"
#include "bench/common/Medians.h"

namespace {

constexpr int kRepetitions = 9;
constexpr std::uint32_t kModel = 0x7795;
const char* const kOptions = "Simulate=1,DriverSetup=Model:4412 (8CH - 410T)";

struct Attribute {
  const char* channel;
  std::int32_t id;
};
constexpr Attribute kSessionWide{"", 1150009};
constexpr Attribute kChannel{"0", 1250001};

[[noreturn]] void stop(const char* what, ViSession vi, ViStatus status) {
  char text[1024] = "";
  wavex4410_GetError(vi, nullptr, sizeof text, text);
  std::fprintf(stderr, "%s failed (%d): %s\n", what, status, text);
  std::exit(1);
}

ViSession driverSession() {
  static const ViSession vi = [] {
    ViSession opened = 0;
    const ViStatus status =
        wavex4410_InitWithOptions(const_cast<char*>("BenchSim"), VI_FALSE, VI_FALSE, kOptions, &opened);
    if (status < 0) stop("the driver's simulated open", 0, status);
    return opened;
  }();
  return vi;
}

std::uint64_t deviceSession() {
  static const std::uint64_t handle = [] {
    std::uint64_t h = 0;
    if (zu4410API_OpenSimulatedSession("", "BenchSim", kModel, &h, 0, nullptr) != 0) std::abort();
    return h;
  }();
  return handle;
}

void driverRead(benchmark::State& state, Attribute attribute) {
  const ViSession vi = driverSession();
  ViReal64 value = 0.0;
  for (auto _ : state) {
    if (wavex4410_GetAttributeViReal64(vi, attribute.channel, attribute.id, &value) < 0)
      state.SkipWithError("wavex4410_GetAttributeViReal64 failed");
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(state.iterations());
}

void deviceRead(benchmark::State& state, Attribute attribute) {
  const std::uint64_t handle = deviceSession();
  double value = 0.0;
  for (auto _ : state) {
    if (zu4410API_GetAttributeDouble(handle, attribute.channel, attribute.id, &value, nullptr) != 0)
      state.SkipWithError("zu4410API_GetAttributeDouble failed");
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(state.iterations());
}

// Keeps the median CPU time per read of every benchmark and prints, after the run, the driver's
// time beside the device API's for each attribute, and their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (!zubench::isMedian(run)) continue;
      const std::string name = zubench::nameWithoutRepeats(run);
      nanoseconds_[name] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios() const {
    std::printf("\n%-10s %16s %16s %8s\n", "attribute", "driver ns/read", "device ns/read", "ratio");
    for (const char* which : {"session", "channel"}) {
      const auto driver = nanoseconds_.find(std::string("driverRead/") + which);
      const auto device = nanoseconds_.find(std::string("deviceRead/") + which);
      if (driver == nanoseconds_.end() || device == nanoseconds_.end() || device->second <= 0) continue;
      std::printf("%-10s %16.1f %16.1f %8.2f\n", which, driver->second, device->second,
                  driver->second / device->second);
    }
  }

 private:
  std::map<std::string, double> nanoseconds_;
};

// Median time of a simulated open and close of the driver, in milliseconds.
double openMilliseconds() {
  std::vector<double> times;
  for (int i = 0; i < 5; ++i) {
    ViSession vi = 0;
    const auto start = std::chrono::steady_clock::now();
    const ViStatus status = wavex4410_InitWithOptions(const_cast<char*>("BenchOpen"), VI_FALSE, VI_FALSE, kOptions, &vi);
    const auto end = std::chrono::steady_clock::now();
    if (status < 0) stop("the driver's simulated open", 0, status);
    wavex4410_close(vi);
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

BENCHMARK_CAPTURE(driverRead, session, kSessionWide)->Repetitions(kRepetitions)->DisplayAggregatesOnly();
BENCHMARK_CAPTURE(deviceRead, session, kSessionWide)->Repetitions(kRepetitions)->DisplayAggregatesOnly();
BENCHMARK_CAPTURE(driverRead, channel, kChannel)->Repetitions(kRepetitions)->DisplayAggregatesOnly();
BENCHMARK_CAPTURE(deviceRead, channel, kChannel)->Repetitions(kRepetitions)->DisplayAggregatesOnly();

int main(int argc, char** argv) {
  if (!zubench::initializeWithAlternatingRepetitions(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  std::printf("\nsimulated open of the driver: %.2f ms (median of 5)\n", openMilliseconds());
  wavex4410_close(driverSession());
  zu4410API_CloseSession(deviceSession(), nullptr);
  benchmark::Shutdown();
  return 0;
}
