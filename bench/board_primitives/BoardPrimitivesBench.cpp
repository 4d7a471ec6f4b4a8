// What the board primitives cost on the register bus: the bus instructions of each primitive
// operation, counted on a direct bus onto the simulated board, and the time of the status
// flags read (seven reads) over that direct bus with a fixed 5 us per instruction, beside the
// same read through the FIFO register bus over the simulated FPGA. The ratio printed at the
// end is FIFO bus time / direct bus time (medians).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "zephralRegMapsCPP/RsPublicRegs.h"
#include "zuifw/SimulatedBus.h"
#include "zuifw/SubsystemMap.h"
#include "zuzephralconfig/BoardBus.h"
#include "zuzephralconfig/CPLDPrimitive.h"
#include "zuzephralconfig/SettlingTimersPrimitive.h"
#include "zuzephralconfig/StatusPrimitive.h"
#include "bench/common/Medians.h"

namespace {

using zuzephralconfig::CPLDPrimitive;
using zuzephralconfig::SettlingTimersPrimitive;
using zuzephralconfig::StatusPrimitive;

// Looks up one child subsystem by uid and instance; the lookup's status is discarded, so callers
// see only the returned pointer.
zuifw::ContextInterface* child(zuifw::ContextInterface* parent, std::uint16_t uid, std::uint8_t instance = 0) {
  nZUAPALS100::tStatus status;
  return parent->findSubsystem(uid, instance, status);
}

// Each operation runs once, in table order, on one shared board, so any board state an operation
// leaves behind is what the next one starts from.
void printInstructionCounts() {
  zutest::DirectBoard board;
  CPLDPrimitive cpld(board.bus.get(), board.root);
  zephralRegMapsCPP::RsPublicRegs regs(board.bus.get(), board.context(401));
  StatusPrimitive status(&cpld, &regs);
  SettlingTimersPrimitive settling(board.bus.get(), board.context(400), 8);
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"StatusPrimitive::readStatusFlags", [&] { status.readStatusFlags(0xFF); }},
      {"StatusPrimitive::waitForPowerReady (ready)", [&] { status.waitForPowerReady(100); }},
      {"StatusPrimitive::readReadyFlag", [&] { status.readReadyFlag(); }},
      {"StatusPrimitive::clearOverload", [&] { status.clearOverload(); }},
      {"StatusPrimitive::isClockStatusGood", [&] { status.isClockStatusGood(); }},
      {"CPLDPrimitive::writeChannelConfig", [&] { cpld.writeChannelConfig({0, 1, 0, 7}, true, false); }},
      {"CPLDPrimitive::enableClockExport", [&] { cpld.enableClockExport(false); }},
      {"CPLDPrimitive::readRevisionDate", [&] { cpld.readRevisionDate(nullptr, nullptr, nullptr, nullptr); }},
      {"SettlingTimersPrimitive::writeSettlingTimes", [&] { settling.writeSettlingTimes({1, 2, 3, 4, 5}); }},
      {"SettlingTimersPrimitive::writeChannelSettlingConfig",
       [&] { settling.writeChannelSettlingConfig({0, 1, 2, 0, 3, 0x8000}, true); }},
      {"SettlingTimersPrimitive::readChannelRanges (8 channels)", [&] { settling.readChannelRanges(); }},
  };
  std::printf("%-55s %s\n", "operation", "bus instructions");
  for (const auto& [name, run] : operations) {
    // Zeroing the counter before each run makes every printed count that one operation's
    // instructions alone, not a running total.
    board.bus->instructions = 0;
    run();
    std::printf("%-55s %llu\n", name, static_cast<unsigned long long>(board.bus->instructions));
  }
  std::printf("\n");
}

// With a fixed latency per bus instruction, this benchmark's time grows with the number of
// instructions the read issues.
void BM_StatusFlagsDirectBus5us(benchmark::State& state) {
  zutest::DirectBoard board;
  board.bus->latency = std::chrono::microseconds(5);
  CPLDPrimitive cpld(board.bus.get(), board.root);
  zephralRegMapsCPP::RsPublicRegs regs(board.bus.get(), board.context(401));
  StatusPrimitive status(&cpld, &regs);
  for (auto _ : state) benchmark::DoNotOptimize(status.readStatusFlags(0xFF));
  // Runs once after the timed loop, so clearing the model's logs never enters the measured time.
  board.model().clearLogs();
  state.SetItemsProcessed(state.iterations());
}

// Reaches the same registers as the direct benchmark, but through a subsystem map built over the
// simulated FIFO bus.
void BM_StatusFlagsFifoBus(benchmark::State& state) {
  zutest::SimulatedBus sim;
  nZUAPALS100::tStatus mapStatus;
  zuifw::SubsystemMap map(sim.bus.get(), mapStatus);
  zuifw::ContextInterface* scope = child(map.getContext(0, mapStatus), 2000);
  CPLDPrimitive cpld(sim.bus.get(), scope);
  // The direct board hands out context 401 itself; here it is found by walking the tree from the
  // scope through 402 to 401.
  zephralRegMapsCPP::RsPublicRegs regs(sim.bus.get(), child(child(scope, 402), 401));
  StatusPrimitive status(&cpld, &regs);
  std::uint64_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(status.readStatusFlags(0xFF));
    // The simulation keeps logs of every instruction; keep them short.
    if (++n % 256 == 0) {
      state.PauseTiming();
      sim.fpga().clearLogs();
      sim.board->model->clearLogs();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}

// With aggregates only, the reporter sees just the summary rows of the five repetitions, among
// them the median that it keeps.
BENCHMARK(BM_StatusFlagsDirectBus5us)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StatusFlagsFifoBus)->Repetitions(5)->ReportAggregatesOnly(true);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Keeps each benchmark's median real time under its name with the "/repeats:" suffix removed, so
  // that printRatio can find it by the plain name.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (zubench::isMedian(run)) {
        const std::string name = zubench::nameWithoutRepeats(run);
        medians_[name] = run.GetAdjustedRealTime();
      }
    }
    // Passes every run on to the console reporter, so the normal results table is still printed.
    ConsoleReporter::ReportRuns(runs);
  }
  void printRatio() const {
    const auto direct = medians_.find("BM_StatusFlagsDirectBus5us");
    const auto fifo = medians_.find("BM_StatusFlagsFifoBus");
    // Prints nothing when either median is absent, for example after a filter on the command line,
    // or when the direct time is not positive, which would make the division meaningless.
    if (direct == medians_.end() || fifo == medians_.end() || direct->second <= 0) return;
    std::printf("\nreadStatusFlags: direct bus (5 us/instruction) %.4g ns, FIFO bus %.4g ns, ratio FIFO/direct %.2f\n",
                direct->second, fifo->second, fifo->second / direct->second);
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  // The counts are printed before the library is initialised, so they appear whatever benchmark
  // flags are given.
  printInstructionCounts();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Called after the run, because the medians are only filled in while the reporter receives runs.
  reporter.printRatio();
  benchmark::Shutdown();
  return 0;
}
