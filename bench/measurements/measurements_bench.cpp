// Voltage and time measurements on 10^6 samples, beside numpy's mean + std of the same
// samples; the real FFT on 2^10, 2^16 and 2^20 points beside scipy.fft's rfft (and numpy's
// at 2^20); the spectrum node (amplitude and unwrapped phase) on 2^20 samples beside the same
// chain in numpy; FIR filters of 25 and 255 taps and order-8 Butterworth and Bessel band-passes
// on 10^6 samples beside scipy's convolve and sosfilt.
// The baselines are timed by numpy_baseline.py under Debian's python before the runs start.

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
#include "measurements/measRoutines.h"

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

constexpr int64_t kFftPoints = int64_t{1} << 20;

const std::vector<double>& fftSamples() {
  static const std::vector<double> v = [] {
    std::vector<double> s(kFftPoints);
    std::mt19937_64 rng(7);
    std::normal_distribution<double> noise(0.0, 0.1);
    for (int64_t i = 0; i < kFftPoints; ++i) s[i] = std::sin(2 * M_PI * i / 1000.0) + noise(rng);
    return s;
  }();
  return v;
}

// The transform of the first 2^range(0) samples in place on a fresh copy each time (numpy
// writes a new array as well); the tables are kept, as scipy keeps its plans, and made before
// the timing starts.
void BM_RealFft(benchmark::State& state) {
  const int64_t points = int64_t{1} << state.range(0);
  const std::vector<double>& s = fftSamples();
  std::vector<double> x(s.begin(), s.begin() + points);
  measKernels::FftTables tables;
  if (measKernels::realFft(x.data(), points, state.range(0), tables) != 0) {
    state.SkipWithError("transform failed");
    return;
  }
  for (auto _ : state) {
    std::copy(s.begin(), s.begin() + points, x.begin());
    if (measKernels::realFft(x.data(), points, state.range(0), tables) != 0) {
      state.SkipWithError("transform failed");
      return;
    }
    benchmark::DoNotOptimize(x.data());
  }
  state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(BM_RealFft)->Arg(10)->Arg(16)->Arg(20)->Unit(benchmark::kMicrosecond);

// The amplitude spectrum node (4003) and the phase spectrum it fills (4002) of a fresh
// waveform of 2^20 samples per iteration, both read out as a driver reads them.
void BM_SpectrumNode(benchmark::State& state) {
  measArray input;
  measLib engine{&input};
  const std::vector<double>& s = fftSamples();
  input.reserve(kFftPoints);
  std::copy(s.begin(), s.end(), input.data);
  input.count = kFftPoints;
  input.xIncrement = 1e-6;
  std::vector<double> amplitude(kFftPoints / 2), phase(kFftPoints / 2);
  const auto spectrum = [&] {
    engine.markNewData();
    uint32_t length = 0;
    double x0 = 0, dx = 0;
    return engine.arrayResult(4003, kFftPoints / 2, amplitude.data(), &length, &x0, &dx) == measOk &&
           engine.arrayResult(4002, kFftPoints / 2, phase.data(), &length, &x0, &dx) == measOk;
  };
  // The node's tables and buffers are made by a first waveform, before the timing.
  if (!spectrum()) {
    state.SkipWithError("spectrum failed");
    return;
  }
  for (auto _ : state) {
    if (!spectrum()) {
      state.SkipWithError("spectrum failed");
      return;
    }
    benchmark::DoNotOptimize(amplitude.data());
    benchmark::DoNotOptimize(phase.data());
  }
  state.SetItemsProcessed(state.iterations() * kFftPoints);
}
BENCHMARK(BM_SpectrumNode)->Unit(benchmark::kMillisecond);

// A filter node's array result on a fresh waveform per iteration, as a driver reads it.
void runFilter(benchmark::State& state, measFunction id, void (*configure)(measSettings&)) {
  Fixture f;
  configure(f.engine.currentSettings);
  std::vector<double> out(kSamples);
  for (auto _ : state) {
    f.engine.markNewData();
    uint32_t length = 0;
    double x0 = 0, dx = 0;
    if (f.engine.arrayResult(id, kSamples, out.data(), &length, &x0, &dx) != measOk) {
      state.SkipWithError("filter failed");
      return;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kSamples);
}

void BM_Fir25(benchmark::State& state) {
  runFilter(state, 4021, [](measSettings& s) {
    s.filterTaps = 25;
    s.filterCutoffFreq = 1e5;
  });
}
BENCHMARK(BM_Fir25)->Unit(benchmark::kMillisecond);

void BM_Fir255(benchmark::State& state) {
  runFilter(state, 4021, [](measSettings& s) {
    s.filterTaps = 255;
    s.filterCutoffFreq = 1e5;
  });
}
BENCHMARK(BM_Fir255)->Unit(benchmark::kMillisecond);

// A band-pass of order 8 around 100 kHz, 20 kHz wide, of the filter node `id`.
void bandPass8(benchmark::State& state, measFunction id) {
  runFilter(state, id, [](measSettings& s) {
    s.filterType = 2;
    s.filterOrder = 8;
    s.filterCenterFreq = 1e5;
    s.filterWidth = 2e4;
    s.filterTransientWaveformPercent = 0;
  });
}
void BM_ButterworthBandPass8(benchmark::State& state) { bandPass8(state, 4017); }
BENCHMARK(BM_ButterworthBandPass8)->Unit(benchmark::kMillisecond);
void BM_BesselBandPass8(benchmark::State& state) { bandPass8(state, 4022); }
BENCHMARK(BM_BesselBandPass8)->Unit(benchmark::kMillisecond);

// Baseline name -> seconds of one call, as numpy_baseline.py measured it.
std::map<std::string, double> baselines;

// A baseline as a benchmark of its own, so that it stands in the table beside the others.
void BM_Baseline(benchmark::State& state, const std::string& name, int64_t items) {
  const auto it = baselines.find(name);
  if (it == baselines.end() || it->second <= 0) {
    state.SkipWithError("numpy baseline unavailable");
    return;
  }
  for (auto _ : state) state.SetIterationTime(it->second);
  state.SetItemsProcessed(state.iterations() * items);
}

bool writeDoubles(char* path, const std::vector<double>& v) {
  const int fd = mkstemp(path);
  if (fd < 0) return false;
  const size_t bytes = v.size() * sizeof(double);
  const bool written = write(fd, v.data(), bytes) == static_cast<ssize_t>(bytes);
  close(fd);
  return written;
}

void timeBaselines() {
  char path[] = "/tmp/measurements_bench_XXXXXX";
  char fftPath[] = "/tmp/measurements_bench_fft_XXXXXX";
  if (writeDoubles(path, samples()) && writeDoubles(fftPath, fftSamples())) {
    const std::string command =
        std::string("/usr/bin/python3 '") + ZU_NUMPY_BASELINE + "' '" + path + "' '" + fftPath + "'";
    if (FILE* p = popen(command.c_str(), "r")) {
      char name[64];
      double seconds = 0;
      while (std::fscanf(p, "%63s %lf", name, &seconds) == 2) baselines[name] = seconds;
      pclose(p);
    }
  }
  unlink(path);
  unlink(fftPath);
}

// Prints the runs as usual and keeps their times, so that the ratio to the baseline can be
// shown.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // The median of repetitions when there are several, else the single run's time.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const std::string name = r.run_name.str();
      const double seconds = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
      if (r.run_type == Run::RT_Aggregate) {
        if (r.aggregate_name == "median") medians_[name] = seconds;
      } else if (r.iterations > 0) {
        seconds_[name] = seconds;
      }
    }
  }
  void printRatio(const std::string& name, const std::string& baseline, const char* what) const {
    const auto median = medians_.find(name);
    const auto single = seconds_.find(name);
    const auto b = baselines.find(baseline);
    if ((median == medians_.end() && single == seconds_.end()) || b == baselines.end() || b->second <= 0)
      return;
    const double seconds = median != medians_.end() ? median->second : single->second;
    std::printf("%s: %.4f ms, %s: %.4f ms, ratio %.2f\n", name.c_str(), seconds * 1e3, what, b->second * 1e3,
                seconds / b->second);
  }

 private:
  std::map<std::string, double> seconds_;
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  timeBaselines();
  const std::pair<const char*, int64_t> numpy[] = {{"mean_std", kSamples},
                                                   {"rfft", kFftPoints},
                                                   {"scipy_rfft10", 1024},
                                                   {"scipy_rfft16", 65536},
                                                   {"scipy_rfft20", kFftPoints},
                                                   {"spectrum_chain", kFftPoints},
                                                   {"spectrum_chain_numpy", kFftPoints},
                                                   {"convolve25", kSamples},
                                                   {"convolve255", kSamples},
                                                   {"sosfilt_bp8", kSamples}};
  for (const auto& [name, items] : numpy) {
    benchmark::RegisterBenchmark((std::string("BM_Numpy_") + name).c_str(), BM_Baseline, std::string(name),
                                 items)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("BM_VoltageSet", "mean_std", "numpy mean+std");
  reporter.printRatio("BM_TimeSet", "mean_std", "numpy mean+std");
  reporter.printRatio("BM_RealFft/20", "rfft", "numpy rfft");
  reporter.printRatio("BM_RealFft/10", "scipy_rfft10", "scipy.fft rfft");
  reporter.printRatio("BM_RealFft/16", "scipy_rfft16", "scipy.fft rfft");
  reporter.printRatio("BM_RealFft/20", "scipy_rfft20", "scipy.fft rfft");
  reporter.printRatio("BM_SpectrumNode", "spectrum_chain", "scipy.fft rfft + abs + arctan2 + unwrap");
  reporter.printRatio("BM_SpectrumNode", "spectrum_chain_numpy", "numpy rfft + abs + arctan2 + unwrap");
  reporter.printRatio("BM_Fir25", "convolve25", "scipy convolve");
  reporter.printRatio("BM_Fir255", "convolve255", "scipy convolve");
  reporter.printRatio("BM_ButterworthBandPass8", "sosfilt_bp8", "scipy sosfilt");
  reporter.printRatio("BM_BesselBandPass8", "sosfilt_bp8", "scipy sosfilt");
  benchmark::Shutdown();
  return 0;
}
