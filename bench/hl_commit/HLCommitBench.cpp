// What the high-level commit's frequent reads cost over a bus whose every instruction takes
// 5 us (the direct bus onto the simulated board with a fixed latency): the skip path of an
// unchanged clock commit and the status flags read. Each is measured beside its baseline in
// the same run, the same number of bare register reads over the same bus; the ratio printed at
// the end is the operation's median time over the baseline's (1.0: nothing but the bus).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "zu4410u.h"
#include "zuZephralHLConfig/GroupAHLCommitHardware.h"
#include "zuzephralconfig/BoardBus.h"
#include "zuzephralconfig/ConfigPrimitives.h"
#include "bench/common/Medians.h"

namespace {

// One board with its primitives and commit, the clock committed at 250 MHz, then 5 us per
// instruction.
struct Bench {
  Bench() {
    char path[128] = {};
    const zufpgasim::BoardIdentity& id = board.board.identity;
    zu4410u_getDevicePath(id.interfaceNumber, id.pciBus, id.pciDevice, id.pciFunction, path, sizeof path);
    primitives = zuzephralconfig::createConfigPrimitives(1, board.bus.get(), board.root, 4, path);
    commit = std::make_unique<zuZephralHLConfig::GroupAHLCommitHardware>(primitives.get(), path, 100);
    settings.sampleClockRate = 250e6;
    commit->commitClockSettings(settings);
    board.model().clearLogs();
    board.bus->latency = std::chrono::microseconds(5);
  }
  // Bus instructions of one call.
  std::uint64_t instructionsOf(void (*call)(Bench&)) {
    board.bus->instructions = 0;
    call(*this);
    board.model().clearLogs();
    return board.bus->instructions;
  }
  zutest::DirectBoard board;
  std::unique_ptr<zuzephralconfig::ConfigPrimitives> primitives;
  std::unique_ptr<zuZephralHLConfig::GroupAHLCommitHardware> commit;
  hsaiGroupA::ClockSettings settings;
};

Bench& bench() {
  static Bench b;
  return b;
}

void unchangedClockCommit(Bench& b) { b.commit->commitClockSettings(b.settings); }
void statusFlags(Bench& b) { benchmark::DoNotOptimize(b.commit->getStatusFlags()); }

void run(benchmark::State& state, void (*call)(Bench&)) {
  Bench& b = bench();
  const std::uint64_t instructions = b.instructionsOf(call);
  std::uint64_t n = 0;
  for (auto _ : state) {
    call(b);
    if (++n % 256 == 0) {
      state.PauseTiming();
      b.board.model().clearLogs();
      state.ResumeTiming();
    }
  }
  state.counters["instructions"] = static_cast<double>(instructions);
}

// The same number of bare reads of one board register over the same bus.
void bareReads(benchmark::State& state, void (*call)(Bench&)) {
  Bench& b = bench();
  const std::uint64_t instructions = b.instructionsOf(call);
  zuifw::ContextInterface* records = b.board.context(400);
  const zuifw::ReadRequest request = records->makeReadRequest(1);
  std::uint64_t n = 0;
  for (auto _ : state) {
    for (std::uint64_t i = 0; i < instructions; ++i) {
      std::uint64_t value = 0;
      nZUAPALS100::tStatus status;
      b.board.bus->read(&request, &value, status, 1000);
      benchmark::DoNotOptimize(value);
    }
    if (++n % 256 == 0) {
      state.PauseTiming();
      b.board.model().clearLogs();
      state.ResumeTiming();
    }
  }
  state.counters["instructions"] = static_cast<double>(instructions);
}

void BM_UnchangedClockCommit(benchmark::State& state) { run(state, unchangedClockCommit); }
void BM_UnchangedClockCommitBaseline(benchmark::State& state) { bareReads(state, unchangedClockCommit); }
void BM_StatusFlags(benchmark::State& state) { run(state, statusFlags); }
void BM_StatusFlagsBaseline(benchmark::State& state) { bareReads(state, statusFlags); }

BENCHMARK(BM_UnchangedClockCommit)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_UnchangedClockCommitBaseline)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StatusFlags)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StatusFlagsBaseline)->Repetitions(5)->ReportAggregatesOnly(true);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (!zubench::isMedian(run)) continue;
      const std::string name = zubench::nameWithoutRepeats(run);
      medians_[name] = run.GetAdjustedRealTime();
      const auto instructions = run.counters.find("instructions");
      if (instructions != run.counters.end()) instructions_[name] = instructions->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void printRatios() const {
    std::printf("\n%-26s %12s %14s %14s %7s\n", "operation", "instructions", "median ns", "baseline ns", "ratio");
    for (const char* name : {"BM_UnchangedClockCommit", "BM_StatusFlags"}) {
      const auto measured = medians_.find(name);
      const auto baseline = medians_.find(std::string(name) + "Baseline");
      const auto instructions = instructions_.find(name);
      if (measured == medians_.end() || baseline == medians_.end() || baseline->second <= 0) continue;
      std::printf("%-26s %12.0f %14.4g %14.4g %7.3f\n", name,
                  instructions != instructions_.end() ? instructions->second : 0.0, measured->second,
                  baseline->second, measured->second / baseline->second);
    }
  }

 private:
  std::map<std::string, double> medians_;
  std::map<std::string, double> instructions_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
