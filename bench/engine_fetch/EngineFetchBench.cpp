// The acquisition engine's fetch of one record of 16 Mi samples (4 channels of 4 Mi 16-bit
// samples, 32 MiB) from the simulated board, beside memcpy of the same bytes in the same run.
//
// The board, its engine and the acquisition are set up once and kept across repetitions. Each
// iteration waits for the record and sends its record request outside the timed region: the
// simulated board then streams the record into the fetch FIFO's host buffer, which is the DMA's
// work on a real board and costs the host nothing. What is timed is the engine's part: taking
// the record out of the FIFO in place, handing it to the consumer, releasing it and collecting
// the FPGA's reply. Two consumers: one that copies the raw stream into the caller's buffer, and
// the device's own int16 conversion into one array per channel. A third figure times the whole
// record fetch including the simulated DMA's copies, for comparison only.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/common/MemcpyRatioReporter.h"
#include "hsaiMrecacq/MultirecordAcquisition.h"
#include "zuifw/SimulatedBus.h"
#include "zuifw/SubsystemMap.h"
#include "zusdo/fetch/DataConsumer.h"

namespace {

constexpr std::uint64_t kSamplesPerChannel = std::uint64_t{4} << 20;
constexpr std::uint32_t kChannels = 4;
constexpr std::uint64_t kBytes = kSamplesPerChannel * kChannels * 2;
constexpr int kRepetitions = 5;

// Copies the raw stream into one buffer of the caller.
class CopyingConsumer : public zumrecacq::DataConsumerStrategyInterface {
 public:
  void consume(const std::uint8_t* data, std::uint64_t length, std::uint64_t offset) override {
    std::memcpy(destination_ + written_, data + offset, length - offset);
    written_ += length - offset;
  }
  void init(void** destinations, std::uint32_t, std::uint64_t) override {
    destination_ = static_cast<std::uint8_t*>(destinations[0]);
    written_ = 0;
  }
  void getConsumed(std::uint64_t*, std::uint64_t* samples) const override {
    if (samples) *samples = written_;
  }
  std::uint64_t written() const noexcept { return written_; }

 private:
  std::uint8_t* destination_ = nullptr;
  std::uint64_t written_ = 0;
};

// The simulated board with one acquired record, kept for the whole run.
struct Rig {
  Rig() : map(sim.bus.get(), mapStatus) {
    scope = map.getContext(0, mapStatus)->findSubsystem(2000, 0, mapStatus);
    engine = std::make_unique<hsaiMrecacq::MultirecordAcquisition>(sim.session, sim.bus.get(), scope, 0);
    engine->setEngineOption(1);
    engine->configure(true, true, 1, kSamplesPerChannel, 0, 0, false, 0, 10000, nullptr, nullptr);
    // A host buffer that holds the whole record, as a DMA ring sized for it would.
    engine->rebindFetchFifo(kBytes);
    engine->initiate();
  }
  // Waits for the record and requests it: the board streams it into the FIFO.
  void request() {
    std::uint64_t first = 0, available = 0;
    engine->hub()->waitForData(0, zumrecacq::kFirstSample, kSamplesPerChannel, 0, 10000, &first, &available);
    engine->hub()->requestRecord(0, first, available, zumrecacq::RecordRequestOptions());
  }
  void transfer(zumrecacq::DataConsumerStrategyInterface& consumer) {
    zumrecacq::FetchChunkInfo chunk;
    engine->hub()->transferRecordData(~std::uint64_t{0}, 1, 10000, consumer, chunk);
  }

  zutest::SimulatedBus sim;
  nZUAPALS100::tStatus mapStatus;
  zuifw::SubsystemMap map;
  zuifw::ContextInterface* scope = nullptr;
  std::unique_ptr<hsaiMrecacq::MultirecordAcquisition> engine;
};

Rig& rig() {
  static Rig r;
  return r;
}

void setBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
  state.counters["memcpy_bytes"] = static_cast<double>(kBytes);
}

void engineFetch(benchmark::State& state) {
  std::vector<std::uint8_t> destination(kBytes);
  void* pointers[1] = {destination.data()};
  CopyingConsumer consumer;
  for (auto _ : state) {
    state.PauseTiming();
    rig().request();
    consumer.init(pointers, 1, kBytes);
    state.ResumeTiming();
    rig().transfer(consumer);
    benchmark::ClobberMemory();
  }
  if (consumer.written() != kBytes) state.SkipWithError("short fetch");
  setBytes(state);
}

void engineFetchInt16(benchmark::State& state) {
  const zusdo::DataConsumer<short, zudatamanip::StaticCastModifier>::Table table(kChannels, 0);
  std::vector<std::vector<short>> arrays(kChannels, std::vector<short>(kSamplesPerChannel));
  std::vector<void*> pointers;
  for (auto& a : arrays) pointers.push_back(a.data());
  zusdo::DataConsumer<short, zudatamanip::StaticCastModifier> consumer(2, &table);
  for (auto _ : state) {
    state.PauseTiming();
    rig().request();
    consumer.init(pointers.data(), kChannels, kSamplesPerChannel);
    state.ResumeTiming();
    rig().transfer(consumer);
    benchmark::ClobberMemory();
  }
  std::uint64_t samples = 0;
  consumer.getConsumed(nullptr, &samples);
  if (samples != kSamplesPerChannel) state.SkipWithError("short fetch");
  setBytes(state);
}

// For comparison: the whole record fetch, the simulated DMA's copies into the FIFO included.
void fetchRecordWithSimulatedDma(benchmark::State& state) {
  std::vector<std::uint8_t> destination(kBytes);
  void* pointers[1] = {destination.data()};
  CopyingConsumer consumer;
  std::uint64_t stamps[1] = {};
  std::uint64_t count = 0, first = 0;
  for (auto _ : state) {
    consumer.init(pointers, 1, kBytes);
    rig().engine->fetchRecord(0, zumrecacq::kFirstSample, kSamplesPerChannel, 10000, 0, consumer, &first, stamps, 1,
                              0, &count, false);
    benchmark::ClobberMemory();
  }
  if (consumer.written() != kBytes) state.SkipWithError("short fetch");
  setBytes(state);
}

void memcpyBaseline(benchmark::State& state) {
  std::vector<std::uint8_t> from(kBytes, 1);
  std::vector<std::uint8_t> to(kBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

}  // namespace

BENCHMARK(engineFetch)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->DisplayAggregatesOnly();
BENCHMARK(engineFetchInt16)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->DisplayAggregatesOnly();
BENCHMARK(fetchRecordWithSimulatedDma)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly();
BENCHMARK(memcpyBaseline)
    ->ArgName("bytes")
    ->Arg(static_cast<std::int64_t>(kBytes))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  zubench::MemcpyRatioReporter reporter("engine fetch", 28);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  std::printf("goals: engineFetch >= 0.8, engineFetchInt16 >= 0.7 (fetchRecordWithSimulatedDma: for comparison)\n");
  benchmark::Shutdown();
  return 0;
}
