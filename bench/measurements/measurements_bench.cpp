// Voltage and time measurements on 10^6 samples, beside numpy's mean + std of the same
// samples (timed by numpy_baseline.py under Debian's python before the runs start).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "measurements/measArray.h"
#include "measurements/measLib.h"

namespace {

constexpr uint32_t kSamples = 1000000;

// A 1 kHz sine sampled at 1 MHz with noise well above the default hysteresis.
const std::vector<double>& samples() {
  static const std::vector<double> v = [] {
    std::vector<double> s(kSamples);
    std::mt19937_64 rng(42);
    std::normal_distribution<double> noise(0.0, 0.02);
    for (uint32_t i = 0; i < kSamples; ++i) {
      s[i] = 0.2 + std::sin(2 * M_PI * i / 1000.0) + noise(rng);
    }
    return s;
  }();
  return v;
}

struct Fixture {
  measArray input;
  measLib engine{&input};
  Fixture() {
    const std::vector<double>& s = samples();
    input.reserve(kSamples);
    std::copy(s.begin(), s.end(), input.data);
    input.count = kSamples;
    input.xIncrement = 1e-6;
  }
};

const measFunction kVoltageSet[] = {6,    7,    5,    8,  9, 15,   1006, 1007, 1017,
                                    1000, 1001, 1002, 10, 4, 1003, 1005, 1013, 1012};
const measFunction kTimeSet[] = {3, 2, 1015, 1016, 12, 11, 14, 13, 0, 1, 1010, 1011, 17, 16, 1004, 18, 19};

void runSet(benchmark::State& state, const measFunction* ids, size_t count) {
  Fixture f;
  for (auto _ : state) {
    f.engine.markNewData();
    for (size_t i = 0; i < count; ++i) {
      double v;
      if (f.engine.scalarResult(ids[i], &v) != measOk) {
        state.SkipWithError("measurement failed");
        return;
      }
      benchmark::DoNotOptimize(v);
    }
  }
  state.SetItemsProcessed(state.iterations() * kSamples);
}

void BM_VoltageSet(benchmark::State& state) {
  runSet(state, kVoltageSet, sizeof(kVoltageSet) / sizeof(kVoltageSet[0]));
}
BENCHMARK(BM_VoltageSet)->Unit(benchmark::kMillisecond);

// The time set needs the middle reference level, so it recomputes the extremes and the
// histogram levels on every waveform as well.
void BM_TimeSet(benchmark::State& state) { runSet(state, kTimeSet, sizeof(kTimeSet) / sizeof(kTimeSet[0])); }
BENCHMARK(BM_TimeSet)->Unit(benchmark::kMillisecond);

// Single measurements with their providers, one fresh waveform per iteration.
void BM_Single(benchmark::State& state) {
  const measFunction id = static_cast<measFunction>(state.range(0));
  runSet(state, &id, 1);
}
BENCHMARK(BM_Single)
    ->Arg(6)     // extremes
    ->Arg(4001)  // histogram, with the extremes
    ->Arg(10)    // average
    ->Arg(4)     // RMS
    ->Arg(1005)  // integral
    ->Arg(1013)  // DC estimate
    ->Arg(1001)  // middle reference level
    ->Arg(1015)  // average period, with the middle level
    ->Unit(benchmark::kMillisecond);

double numpySeconds = -1;

// numpy's mean + std of the same samples; the time is the one the script measured.
void BM_NumpyMeanStd(benchmark::State& state) {
  if (numpySeconds <= 0) {
    state.SkipWithError("numpy baseline unavailable");
    return;
  }
  for (auto _ : state) state.SetIterationTime(numpySeconds);
  state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_NumpyMeanStd)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

double timeNumpy() {
  char path[] = "/tmp/measurements_bench_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return -1;
  const std::vector<double>& s = samples();
  const size_t bytes = s.size() * sizeof(double);
  const bool written = write(fd, s.data(), bytes) == static_cast<ssize_t>(bytes);
  close(fd);
  double seconds = -1;
  if (written) {
    const std::string command = std::string("/usr/bin/python3 '") + ZU_NUMPY_BASELINE + "' '" + path + "'";
    if (FILE* p = popen(command.c_str(), "r")) {
      if (std::fscanf(p, "%lf", &seconds) != 1) seconds = -1;
      pclose(p);
    }
  }
  unlink(path);
  return seconds;
}

// Prints the runs as usual and keeps their times, so that the ratio to numpy can be shown.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.iterations > 0) seconds_[r.benchmark_name()] = r.GetAdjustedRealTime() / 1e3;
    }
  }
  void printRatio(const std::string& name) const {
    const auto it = seconds_.find(name);
    if (it == seconds_.end() || numpySeconds <= 0) return;
    std::printf("%s: %.3f ms, numpy mean+std: %.3f ms, ratio %.2f\n", name.c_str(), it->second * 1e3,
                numpySeconds * 1e3, it->second / numpySeconds);
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  numpySeconds = timeNumpy();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_VoltageSet");
  reporter.printRatio("BM_TimeSet");
  benchmark::Shutdown();
  return 0;
}
