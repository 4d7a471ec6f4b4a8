// What opening a real board costs over the simulated FPGA, through the production objects of
// the hardware back end: the first open of an unprogrammed board (phase DAC, clock chip and
// converters brought up) beside the open of a board that keeps its clock (the skip path), and
// the board-status read of every commit (readHardwareStatus) beside the same number of bare
// register reads over a FIFO register bus of its own on the same board. The back end's fixed
// sleeps (the waits the clock chip and the converters ask for) are taken out of the open times
// and reported on their own: they cost the same on the real board.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <time.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ZuFpgaBoardModel.h"
#include "ZuFpgaDll.h"
#include "ZuFpgaSim.h"
#include "source/zu4410API/hardware/ZephralHardware.h"
#include "zuifw/FIFORegBus.h"
#include "zuifw/RegisterBusFpgaResources.h"
#include "zuisl/Bitfile.h"
#include "zusdo/expert/RecordingRouteControl.h"
#include "zusdo/hardware/HardwareStatus.h"
#include "bench/common/Medians.h"

namespace {

std::atomic<std::int64_t> sleptNs{0};

}  // namespace

// Every sleep of the back end passes here: the time asked for is counted, then slept.
extern "C" int nanosleep(const timespec* request, timespec* remaining) {
  using Sleep = int (*)(const timespec*, timespec*);
  static const Sleep real = reinterpret_cast<Sleep>(dlsym(RTLD_NEXT, "nanosleep"));
  if (request != nullptr) sleptNs += std::int64_t{request->tv_sec} * 1000000000 + request->tv_nsec;
  return real(request, remaining);
}

namespace {

constexpr const char* kBenchBitfile = "bench.wirobitx";
constexpr const char* kBenchResource = "PXI1Slot7";

// A fresh board of the 4-channel second variant, as after power-up.
zufpgasim::Board& freshBoard() {
  zufpgasim::reset();
  zufpgasim::registerBitfile(kBenchBitfile, zufpgasim::digitizerDesign());
  zufpgasim::Board& board = zufpgasim::board(kBenchResource);
  board.identity.productId = 0x7794;
  return board;
}

std::shared_ptr<zusdo::HardwareInterface> openBoard() {
  return zu4410API::makeZephralHardware(kBenchResource, kBenchBitfile, false,
                                        std::make_shared<zusdo_test::RecordingRouteControl>(),
                                        kBenchResource);
}

// The simulation logs every access; long runs drop them now and then.
void dropLogs(zufpgasim::Board& board) {
  board.bus(0).clearLogs();
  if (board.model) board.model->clearLogs();
  board.calls.clear();
}

void reportSleeps(benchmark::State& state, std::int64_t slept) {
  state.counters["sleep_ms"] =
      benchmark::Counter(static_cast<double>(slept) / 1e6 / static_cast<double>(state.iterations()));
}

void BM_FirstOpen(benchmark::State& state) {
  std::int64_t slept = 0;
  for (auto _ : state) {
    state.PauseTiming();
    freshBoard();
    const std::int64_t before = sleptNs;
    state.ResumeTiming();
    benchmark::DoNotOptimize(openBoard());
    state.PauseTiming();
    slept += sleptNs - before;
    state.ResumeTiming();
  }
  reportSleeps(state, slept);
}

void BM_ConfiguredOpen(benchmark::State& state) {
  zufpgasim::Board& board = freshBoard();
  openBoard();
  std::int64_t slept = 0;
  for (auto _ : state) {
    const std::int64_t before = sleptNs;
    benchmark::DoNotOptimize(openBoard());
    slept += sleptNs - before;
    state.PauseTiming();
    dropLogs(board);
    state.ResumeTiming();
  }
  reportSleeps(state, slept);
}

// Bus transactions of one status read.
std::size_t transactionsOfStatusRead(zufpgasim::Board& board, zusdo::HardwareInterface& hardware) {
  dropLogs(board);
  zusdo::HardwareStatus status{};
  hardware.readHardwareStatus(status);
  const std::size_t n = board.bus(0).transactions.size();
  dropLogs(board);
  return n;
}

void BM_ReadHardwareStatus(benchmark::State& state) {
  zufpgasim::Board& board = freshBoard();
  const std::shared_ptr<zusdo::HardwareInterface> hardware = openBoard();
  const std::size_t transactions = transactionsOfStatusRead(board, *hardware);
  std::uint64_t n = 0;
  for (auto _ : state) {
    zusdo::HardwareStatus status{};
    hardware->readHardwareStatus(status);
    benchmark::DoNotOptimize(status);
    if (++n % 256 == 0) dropLogs(board);
  }
  state.counters["transactions"] = static_cast<double>(transactions);
}

// The same number of reads of one register of the board's configuration records, over a FIFO
// register bus of this benchmark's own FPGA session on the same board.
void BM_ReadHardwareStatusBaseline(benchmark::State& state) {
  zufpgasim::Board& board = freshBoard();
  const std::shared_ptr<zusdo::HardwareInterface> hardware = openBoard();
  const std::size_t transactions = transactionsOfStatusRead(board, *hardware);
  ZuFpgaSession session = 0;
  ZuFpgaDll_Open(kBenchBitfile, nullptr, kBenchResource, 0x80000000u, &session);
  zuisl::BitfilePexaShared bitfile(session);
  zuifw::RegisterBusFpgaResourcesHw resources(bitfile, session, 0);
  nZUAPALS100::tStatus created;
  zuifw::FIFORegBus bus(resources.controlRegister(), resources.statusRegister(), resources.dataRegister(),
                        resources.instructionFifo(), created, false);
  const zuifw::ReadRequest request{1, zufpgasim::digitizerBase(400) + 1};
  std::uint64_t n = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < transactions; ++i) {
      std::uint64_t value = 0;
      nZUAPALS100::tStatus status;
      bus.read(&request, &value, status, 1000);
      benchmark::DoNotOptimize(value);
    }
    if (++n % 256 == 0) dropLogs(board);
  }
  ZuFpgaDll_Close(session, 1);
  state.counters["transactions"] = static_cast<double>(transactions);
}

BENCHMARK(BM_FirstOpen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ConfiguredOpen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadHardwareStatus)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadHardwareStatusBaseline)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Keeps the medians and prints the open times with and without their sleeps and the status
// read beside its baseline.
class OpenReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (!zubench::isMedian(run)) continue;
      const std::string name = zubench::nameWithoutRepeats(run);
      // Seconds per iteration, whatever the unit shown.
      medians_[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
      for (const char* counter : {"sleep_ms", "transactions"}) {
        const auto found = run.counters.find(counter);
        if (found != run.counters.end()) counters_[name + "/" + counter] = found->second.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printSummary() const {
    const double first = medianOf("BM_FirstOpen") * 1e3;
    const double configured = medianOf("BM_ConfiguredOpen") * 1e3;
    const double firstSleep = counterOf("BM_FirstOpen/sleep_ms");
    const double configuredSleep = counterOf("BM_ConfiguredOpen/sleep_ms");
    std::printf("\n%-18s %10s %10s %14s\n", "open", "ms", "sleep ms", "ms w/o sleeps");
    std::printf("%-18s %10.3f %10.3f %14.3f\n", "first open", first, firstSleep, first - firstSleep);
    std::printf("%-18s %10.3f %10.3f %14.3f\n", "configured open", configured, configuredSleep,
                configured - configuredSleep);
    if (first - firstSleep > 0)
      std::printf("configured / first, without sleeps: %.3f\n",
                  (configured - configuredSleep) / (first - firstSleep));
    const double status = medianOf("BM_ReadHardwareStatus") * 1e6;
    const double baseline = medianOf("BM_ReadHardwareStatusBaseline") * 1e6;
    std::printf("\n%-22s %12s %10s %12s %7s\n", "operation", "transactions", "us", "baseline us", "ratio");
    if (baseline > 0)
      std::printf("%-22s %12.0f %10.3f %12.3f %7.3f\n", "readHardwareStatus",
                  counterOf("BM_ReadHardwareStatus/transactions"), status, baseline, status / baseline);
  }

 private:
  double medianOf(const std::string& name) const {
    const auto found = medians_.find(name);
    return found == medians_.end() ? 0.0 : found->second;
  }
  double counterOf(const std::string& name) const {
    const auto found = counters_.find(name);
    return found == counters_.end() ? 0.0 : found->second;
  }
  std::map<std::string, double> medians_;
  std::map<std::string, double> counters_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  OpenReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printSummary();
  benchmark::Shutdown();
  zufpgasim::reset();
  return 0;
}
