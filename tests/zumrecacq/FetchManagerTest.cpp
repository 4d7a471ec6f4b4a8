// Fetching records of the simulated engine: the engine's components wired by hand as the
// hub wires them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "wavexFPGA_cpp/ScopeFpga.h"
#include "zumrecacq/EngineErrors.h"
#include "zumrecacq/FetchManager.h"

namespace {

using namespace zumrecacq;

// The board's fetch FIFO, noting the time-out of every acquisition.
class TimedFifo : public zuisl::FifoFpgaHw<unsigned char> {
 public:
  using zuisl::FifoFpgaHw<unsigned char>::FifoFpgaHw;
  void acquireReadElements(unsigned char** elements, std::size_t count, std::uint32_t timeoutMs, std::size_t* acquired,
                           std::size_t* remaining, nZUAPALS100::tStatus& status) override {
    // Each time-out is noted before the base call, so it is recorded even when the acquisition
    // fails.
    timeouts.push_back(timeoutMs);
    zuisl::FifoFpgaHw<unsigned char>::acquireReadElements(elements, count, timeoutMs, acquired, remaining, status);
  }
  std::vector<std::uint32_t> timeouts;
};

class Fetching : public ::testing::Test {
 protected:
  explicit Fetching(zufpgasim::EngineTraits traits = zufpgasim::EngineTraits()) : map(fpga.sim.bus.get(), mapStatus) {
    // The engine's traits are set before any hardware traits are read, so every component below
    // sees them.
    fpga.sim.board->engine->traits = traits;
    nZUAPALS100::tStatus status;
    // The status of these lookups is not checked; a missing subsystem would surface in the calls
    // that follow.
    auto* engineContext = map.getContext(0, status)->findSubsystem(2000, 0, status)->findSubsystem(100, 0, status);
    control = std::make_unique<CommandControl>(engineContext, fpga.sim.bus.get(), status);
    statusFifo = std::make_unique<zuisl::FifoFpgaHw<unsigned long>>(
        fpga.sim.session, fpga.sim.bitfile->findResource("acq.status fifo 0", 44));
    fetchFifo = std::make_unique<TimedFifo>(
        fpga.sim.session, fpga.sim.bitfile->findResource("acq.fetch fifo 0", 38));
    // The processor and the manager receive the same pending queue, record table and timestamp
    // table, so requests queued by the manager are answered through the processor's status
    // handling.
    processor = std::make_unique<AcquisitionStatusProcessor>(control.get(), statusFifo.get(), pending, records,
                                                             timestamps, 2);
    manager = std::make_unique<FetchManager>(control.get(), processor.get(), fetchFifo.get(), records, timestamps,
                                             pending, 2);
    // The traits are read once from the control and handed to both components, which need them
    // before any settings arrive.
    control->getHardwareTraits(traits_, status, false);
    processor->receiveHardwareTraits(traits_);
    manager->receiveHardwareTraits(traits_);
  }

  // Records of `samples` samples with `pretrigger` pretrigger samples, acquired at once.
  void acquire(std::uint64_t numberOfRecords, std::uint64_t samples, std::uint64_t pretrigger,
               std::uint64_t fifoDepth = 4096) {
    SettingsRequest request;
    request.numberOfRecords = numberOfRecords;
    request.numberOfSamples = samples;
    request.pretriggerSamples = pretrigger;
    // Finite records and samples; ValidateFetch later clears both to test the unbounded case.
    request.finiteRecords = request.finiteSamples = 1;
    request.timestampsPerRecord = 2;
    request.memoryReadGrantTime = request.memoryWriteGrantTime = 100;
    SettingsCalculator calculator(traits_);
    calculator.calculateForCommit(request, true, calculated, settings);
    nZUAPALS100::tStatus status;
    // The settings are written to the hardware and checked before the processor and the manager
    // receive them.
    control->setSettings(settings, status);
    control->writeSettings(status, true);
    ASSERT_EQ(0, status.code);
    processor->receiveAllSettings(settings);
    manager->receiveAllSettings(settings);
    // The fetch FIFO configuration is set before commit, so the prepare for initiate starts the
    // FIFO at this depth.
    manager->setFetchFifoConfiguration({fifoDepth, 0});
    processor->commitSettings(1);
    manager->commitSettings(1);
    // The tables are sized after the commit, from the committed number of record slots, with room
    // for the settings' timestamps in each slot.
    records.assign(settings.recordSlots, RecordEntry());
    timestamps.assign(settings.recordSlots, std::vector<std::uint64_t>(settings.timestampsPerRecord));
    // Both components are prepared before the engine starts, and the processor is initiated only
    // after it has started.
    processor->prepareForInitiate();
    manager->prepareForInitiate();
    control->startAcquisition(status);
    processor->initiate();
  }

  // The window of a record, requested and read chunk by chunk: the bytes and the run sizes.
  std::vector<std::uint8_t> fetch(std::uint64_t record, std::uint64_t start, std::uint64_t count,
                                  std::vector<std::uint64_t>* runs = nullptr, std::int32_t timeoutMs = 1000) {
    // Each fetch queues one request; the loop reads it run by run until fetchData reports that the
    // chunk is done.
    manager->requestRecord(record, start, count, RecordRequestOptions());
    std::vector<std::uint8_t> bytes;
    bool chunkDone = false;
    while (!chunkDone) {
      const std::uint8_t* data = nullptr;
      std::uint64_t n = 0;
      FetchChunkInfo info;
      std::uint32_t sampleBytes = 0;
      // The all-ones byte limit puts no cap on a run, so run sizes come only from the FIFO's
      // depth, the ring's end and the pad.
      manager->fetchData(~std::uint64_t{0}, true, timeoutMs, &data, &n, info, &chunkDone, &sampleBytes);
      bytes.insert(bytes.end(), data, data + n);
      if (runs) runs->push_back(n);
      // Each run is released in full before the next fetchData.
      manager->release(n);
    }
    return bytes;
  }

  zufpgasim::AcquisitionEngine& engine() { return *fpga.sim.board->engine; }

  zutest::ScopeFpga fpga;
  nZUAPALS100::tStatus mapStatus;
  zuifw::SubsystemMap map;
  HardwareTraits traits_;
  std::unique_ptr<CommandControl> control;
  std::unique_ptr<zuisl::FifoFpgaHw<unsigned long>> statusFifo;
  std::unique_ptr<TimedFifo> fetchFifo;
  PendingRequestQueue pending;
  RecordTable records;
  TimestampTable timestamps;
  SettingsRequest calculated;
  AcquisitionSettings settings;
  std::unique_ptr<AcquisitionStatusProcessor> processor;
  std::unique_ptr<FetchManager> manager;
};

TEST_F(Fetching, ThreeRecordsOfTheSimulatedEngineWithExactBytes) {
  acquire(3, 1000, 10);
  EXPECT_EQ(10u, settings.pretriggerSamples);
  EXPECT_EQ(990u, settings.posttriggerSamples);
  // The calculated request is coerced to 12 pretrigger samples and 1004 samples, while the applied
  // settings keep 10 pretrigger and 990 posttrigger samples.
  EXPECT_EQ(12u, calculated.pretriggerSamples);
  EXPECT_EQ(1004u, calculated.numberOfSamples);
  for (std::uint64_t record = 0; record < 3; ++record) {
    SCOPED_TRACE(record);
    RecordStatus status;
    std::uint64_t start = 0, count = 0;
    ASSERT_TRUE(manager->waitForData(record, kFirstPretriggerSample, 1000, 0, 1000, status, &start, &count));
    EXPECT_EQ(0u, start);
    EXPECT_EQ(1000u, count);
    std::vector<std::uint64_t> runs;
    const std::vector<std::uint8_t> bytes = fetch(record, start, count, &runs);
    std::vector<std::uint8_t> expected = engine().streamOf(record, start, count);
    ASSERT_EQ(8000u, bytes.size());  // 1000 samples of 4 channels, 2 bytes each
    // The stream the engine produced may run past the window, so it is cut to the 8000 data bytes.
    expected.resize(8000);
    EXPECT_EQ(expected, bytes);
    // ceil(8000 / 4096) runs, none longer than the FIFO's depth.
    EXPECT_EQ((std::vector<std::uint64_t>{4096, 3904}), runs);
    EXPECT_EQ(0u, manager->outstandingRequestCount());
  }
  EXPECT_TRUE(pending.empty());
  // A fetch of the whole record moves the record's requested end to its sample count.
  EXPECT_EQ(1000u, records[2].requestedEnd);
}

TEST_F(Fetching, DepthThatDoesNotDivideTheRecordAndAPad) {
  acquire(1, 1000, 0, 3000);
  std::vector<std::uint64_t> runs;
  fetch(0, 0, 1000, &runs);
  // At a depth of 3000 the 8000 bytes come as 3000, 3000 and 2000.
  EXPECT_EQ((std::vector<std::uint64_t>{3000, 3000, 2000}), runs);
  // A window of 5 samples from sample 3 is 5 × 8 = 40 data bytes.
  const std::vector<std::uint8_t> window = fetch(0, 3, 5);
  std::vector<std::uint8_t> expected = engine().streamOf(0, 3, 5);
  expected.resize(40);
  EXPECT_EQ(expected, window);
}

TEST_F(Fetching, NothingQueued) {
  acquire(1, 100, 0);
  const std::uint8_t* data = nullptr;
  std::uint64_t n = 0;
  FetchChunkInfo info;
  bool done = false;
  std::uint32_t sampleBytes = 0;
  // With no request queued, fetchData fails at once instead of waiting, even though a record was
  // acquired.
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8116u),
            zutest::codeOf([&] { manager->fetchData(100, false, 0, &data, &n, info, &done, &sampleBytes); }));
}

TEST_F(Fetching, ValidateFetch) {
  acquire(10, 100, 0);
  struct Case {
    std::uint64_t first, count;
    RelativeTo relativeTo;
    std::uint64_t samples;
    std::int64_t offset;
    std::int32_t code;
  } cases[] = {
      {8, 2, kFirstSample, 10, 0, 0},
      {9, 2, kFirstSample, 10, 0, static_cast<std::int32_t>(0xBFFA8125u)},
      {0, 1, kFirstSample, 4294967295u, 0, 0},
      {0, 1, kFirstSample, 4294967296u, 0, static_cast<std::int32_t>(0xBFFA811Bu)},
      {0, 1, kFirstSample, 10, -1, static_cast<std::int32_t>(0xBFFA8109u)},
      {0, 1, kMostRecentSample, 10, 1, static_cast<std::int32_t>(0xBFFA810Au)},
      {0, 1, kMostRecentSample, 10, -1, 0},
  };
  // Each case checks records first..first+count against the 10 acquired, the sample count against
  // its limit of 4294967295, and the sign of the offset against the reference point.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << "+" << c.count << " " << c.samples << " " << c.offset);
    EXPECT_EQ(c.code,
              zutest::codeOf([&] { manager->validateFetch(c.first, c.count, c.relativeTo, c.samples, c.offset); }));
  }
  AcquisitionSettings unbounded = settings;
  unbounded.finiteRecords = 0;
  unbounded.finiteSamples = 0;
  // With finite records and samples cleared, a count of 2147483648 records is still refused, but a
  // negative offset from the first sample is now accepted.
  manager->receiveAllSettings(unbounded);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8125u),
            zutest::codeOf([&] { manager->validateFetch(0, 2147483648u, kFirstSample, 1, 0); }));
  EXPECT_EQ(0, zutest::codeOf([&] { manager->validateFetch(0, 1, kFirstSample, 1, -1); }));
  // The reference-trigger reference point is refused in this configuration.
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA810Cu),
            zutest::codeOf([&] { manager->validateFetch(0, 1, kReferenceTrigger, 1, 0); }));
}

TEST_F(Fetching, StartsAndOffsets) {
  acquire(1, 100, 0);
  RecordStatus status;
  std::uint64_t start = 7, count = 7;
  // From the most recent sample of a 100-sample record, an offset of -100 lands on sample 0; -101
  // would land before the record.
  manager->waitForData(0, kMostRecentSample, 1, -100, 0, status, &start, &count);
  EXPECT_EQ(0u, start);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA810Fu),
            zutest::codeOf([&] { manager->waitForData(0, kMostRecentSample, 1, -101, 0, status, &start, &count); }));
  // The last sample is 99: a start of 100 is accepted, 101 is past the record.
  EXPECT_EQ(0, zutest::codeOf([&] { manager->waitForData(0, kFirstSample, 1, 100, 0, status, &start, &count); }));
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA810Eu),
            zutest::codeOf([&] { manager->waitForData(0, kFirstSample, 1, 101, 0, status, &start, &count); }));
  // From sample 0 the query reports 100 samples; from 101 it reports none, and record 5 of a
  // one-record acquisition is refused.
  EXPECT_EQ(100u, manager->queryRecord(0, kFirstSample, 0));
  EXPECT_EQ(0u, manager->queryRecord(0, kFirstSample, 101));
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8118u), zutest::codeOf([&] { manager->queryRecord(5, kFirstSample, 0); }));
  // Zero samples are satisfied at once.
  EXPECT_TRUE(manager->waitForData(0, kFirstSample, 0, 0, 1000, status, &start, &count));
  EXPECT_EQ(0u, count);
}

TEST_F(Fetching, AbortEndsAWaitingFetchOnceAndTimeoutsOtherwise) {
  // No record is acquired on start, so every wait below finds no data until acquireRecord.
  engine().triggerOnStart = false;
  acquire(2, 100, 0);
  RecordStatus status;
  std::uint64_t start = 0, count = 0;
  // An abort before the wait ends the first wait, even one with no time-out, with an abort error.
  manager->abortFetch();
  std::string json;
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8117u),
            zutest::codeOf([&] { manager->waitForData(0, kFirstSample, 10, 0, -1, status, &start, &count); }, &json));
  EXPECT_EQ("fetchAbortError", zutest::member(json.c_str(), "error_constant"));
  EXPECT_EQ("operation aborted", zutest::member(json.c_str(), "zumrecacq_debug"));
  // The abort is used up by the first wait, so the next one runs out its 5 ms and fails with a
  // time-out error under the same code.
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8117u),
            zutest::codeOf([&] { manager->waitForData(0, kFirstSample, 10, 0, 5, status, &start, &count); }, &json));
  EXPECT_EQ("zumrecacq_errors::kErrorTimeoutError", zutest::member(json.c_str(), "error_constant"));
  // Without a wait (timeout 0) what exists is returned without an error.
  EXPECT_FALSE(manager->waitForData(0, kFirstSample, 10, 0, 0, status, &start, &count));
  EXPECT_EQ(0u, count);
  // Once the engine acquires the record, a 10-sample wait is satisfied.
  engine().acquireRecord();
  EXPECT_TRUE(manager->waitForData(0, kFirstSample, 10, 0, 1000, status, &start, &count));
  EXPECT_EQ(10u, count);
}

// The FIFO wait of a fetch is never shorter than 10 s, so that a short fetch time-out does not
// give up on bytes that are on their way.
TEST_F(Fetching, TheFifoWaitsAtLeastTenSeconds) {
  acquire(1, 100, 0);
  struct Case {
    std::int32_t timeoutMs;
    std::uint32_t fifoTimeoutMs;
  } cases[] = {{500, 10000}, {0, 10000}, {9999, 10000}, {10000, 10000}, {20000, 20000}, {-1, 0xFFFFFFFFu}};
  // Each case fetches 10 samples, one run, so exactly one FIFO time-out is recorded; -1 becomes
  // 0xFFFFFFFF rather than being raised to the floor.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeoutMs);
    fetchFifo->timeouts.clear();
    fetch(0, 0, 10, nullptr, c.timeoutMs);
    EXPECT_EQ(std::vector<std::uint32_t>{c.fifoTimeoutMs}, fetchFifo->timeouts);
  }
}

TEST_F(Fetching, AZeroSampleWaitStillReportsAnOverflow) {
  acquire(1, 100, 0);
  RecordStatus status;
  std::uint64_t start = 7, count = 7;
  // With status bit 1 set, even a zero-sample wait fails with that status's code.
  engine().statusBits = 1;
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8114u),
            zutest::codeOf([&] { manager->waitForData(0, kFirstSample, 0, 0, 1000, status, &start, &count); }));
  // With the bit cleared, the same wait succeeds and overwrites start and count, both set to 7,
  // with 0.
  engine().statusBits = 0;
  EXPECT_TRUE(manager->waitForData(0, kFirstSample, 0, 0, 1000, status, &start, &count));
  EXPECT_EQ(0u, start);
  EXPECT_EQ(0u, count);
}

// A failed acquisition from the fetch FIFO drops its request, and the bytes the board streamed
// for it go with it: the next request returns its own window.
TEST_F(Fetching, AFetchAfterAFailedAcquisitionReturnsItsOwnWindow) {
  acquire(3, 1000, 0);
  for (int after = 0; after < 2; ++after) {
    SCOPED_TRACE(after);
    // The acquisition from the fetch FIFO fails once, with the last argument varied by the loop
    // between 0 and 1.
    fpga.sim.board->failCall("ZuFpgaDll_AcquireFifoReadElementsU8", -63150, 1, after);
    EXPECT_EQ(-63150, zutest::codeOf([&] { fetch(0, 0, 1000); }));
    // The failed request is dropped, not left outstanding.
    EXPECT_EQ(0u, manager->outstandingRequestCount());
    std::vector<std::uint8_t> expected = engine().streamOf(1, 0, 1000);
    expected.resize(8000);
    EXPECT_EQ(expected, fetch(1, 0, 1000));
    expected = engine().streamOf(2, 100, 10);
    expected.resize(80);
    EXPECT_EQ(expected, fetch(2, 100, 10));
  }
  // The failed fetches' bytes were all drained, so fetching never fell out of step.
  EXPECT_FALSE(manager->outOfStep());
}

// A request whose write reports a failure may still have reached the engine, which then streams
// its window and answers it; either way the fetches that follow return their own windows.
TEST_F(Fetching, AFetchAfterAFailedRequestReturnsItsOwnWindow) {
  acquire(3, 1000, 0);
  for (const bool reached : {false, true}) {
    SCOPED_TRACE(reached ? "the request reached the engine" : "the request was lost");
    // The request's FIFO write fails, and `reached` decides whether the engine still received the
    // request.
    fpga.sim.board->failCall("ZuFpgaDll_WriteFifoU64", -63160, 1, 0, reached);
    EXPECT_EQ(-63160, zutest::codeOf([&] { fetch(0, 0, 100); }));
    EXPECT_EQ(0u, manager->outstandingRequestCount());
    // Record 1 is fetched before record 0 to show that a request the engine did receive does not
    // feed a different record's window.
    for (const std::uint64_t record : {1, 0}) {
      SCOPED_TRACE(record);
      RecordStatus status;
      std::uint64_t start = 0, count = 0;
      // Each window is 100 samples from sample 10, 800 bytes.
      ASSERT_TRUE(manager->waitForData(record, kFirstSample, 100, 10, 1000, status, &start, &count));
      std::vector<std::uint8_t> expected = engine().streamOf(record, 10, 100);
      expected.resize(800);
      EXPECT_EQ(expected, fetch(record, start, count));
    }
    EXPECT_TRUE(pending.empty());
    EXPECT_FALSE(manager->outOfStep());
  }
}

// When the failed fetch's bytes cannot all be drained (they may still be on their way), the
// fetches that follow are refused until the next initiate rather than fed with them, with the
// code and the message that say so.
TEST_F(Fetching, BytesThatCannotBeDrainedRefuseLaterFetchesUntilTheNextInitiate) {
  acquire(2, 1000, 0);
  // Both the acquisition and the read that would drain the leftover bytes fail, so they stay in
  // the FIFO.
  fpga.sim.board->failCall("ZuFpgaDll_AcquireFifoReadElementsU8", -63150);
  fpga.sim.board->failCall("ZuFpgaDll_ReadFifoU8", -63151);
  EXPECT_EQ(-63150, zutest::codeOf([&] { fetch(0, 0, 1000); }));
  EXPECT_TRUE(manager->outOfStep());
  std::string json;
  // Later fetches are refused with the out-of-step code instead of reading the leftover bytes.
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8111u), zutest::codeOf([&] { fetch(1, 0, 1000); }, &json));
  EXPECT_EQ("zumrecacq_errors::kErrorFetchOutOfStep", zutest::member(json.c_str(), "error_constant"));
  EXPECT_EQ("a failed fetch left bytes in the fetch fifo that belong to no request; fetches are refused until the "
            "acquisition is initiated again",
            zutest::member(json.c_str(), "zumrecacq_debug"));
  EXPECT_EQ(0u, manager->outstandingRequestCount());
  // Only prepare, start and initiate are repeated, not acquire(), and that clears the out-of-step
  // state.
  processor->prepareForInitiate();
  manager->prepareForInitiate();
  nZUAPALS100::tStatus status;
  control->startAcquisition(status);
  processor->initiate();
  std::vector<std::uint8_t> expected = engine().streamOf(1, 0, 1000);
  expected.resize(8000);
  EXPECT_EQ(expected, fetch(1, 0, 1000));
}

// Record 1 lives in the second of three slots of 64 memory words (512 samples each). A window's
// start is its bit within the slot's ring: one that begins past the slot's end begins at the
// slot's first word again.
TEST_F(Fetching, AWindowPastTheEndOfItsSlotStartsInTheSlotsRing) {
  zufpgasim::EngineTraits small;
  // 3 × 64 × 64 bytes give three slots of 64 words; the traits are read again so the settings are
  // calculated against this memory.
  small.memoryBytes = 3 * 64 * 64;
  engine().traits = small;
  nZUAPALS100::tStatus refreshed;
  control->getHardwareTraits(traits_, refreshed, true);
  processor->receiveHardwareTraits(traits_);
  manager->receiveHardwareTraits(traits_);
  acquire(3, 100, 0);
  ASSERT_EQ(3u, settings.recordSlots);
  ASSERT_EQ(64u, settings.wordsPerSlot);
  RecordStatus status;
  processor->getRecordStatus(1, true, status);
  struct Case {
    std::uint64_t first, samples, firstWord, startBit, words;
  } cases[] = {
      {511, 1, 63, 448, 1},  // the slot's last sample
      {512, 1, 0, 0, 1},     // one past it: the slot's first word
      {510, 4, 63, 384, 2},  // across the end: the slot's last word and its first
  };
  // A sample is 64 bits (4 channels × 2 bytes), so a 512-bit word holds 8: sample 511 is word 63
  // at bit (511 mod 8) × 64 = 448, and 512 wraps to word 0, bit 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    fetch(1, c.first, c.samples);
    const zufpgasim::EngineRecordRequest& r = engine().requests.back();
    // Record 1's slot begins at word 64, one slot of 64 words in.
    EXPECT_EQ(64u, r.baseWord);
    EXPECT_EQ(c.firstWord, r.firstWord);
    EXPECT_EQ(c.startBit, r.startBit);
    EXPECT_EQ(c.words, r.words);
    EXPECT_EQ(c.samples * 64, r.lengthBits);
    // The absolute start is the slot's base of 64 words × 512 bits = 32768 bits plus first × 64,
    // e.g. 32768 + 510 × 64 = 65408.
    EXPECT_EQ(32768 + c.first * 64, r.absoluteStartBit);
  }
}

class FetchingTwoChannels : public Fetching {
 protected:
  // Two channels of 2 bytes make 4-byte samples, and a 128-bit fetch word is 16 bytes.
  static zufpgasim::EngineTraits twoChannels() {
    zufpgasim::EngineTraits t;
    t.fetchChannels = 2;
    t.fetchWordBits = 128;
    return t;
  }
  FetchingTwoChannels() : Fetching(twoChannels()) {}
};

TEST_F(FetchingTwoChannels, PadCompletesTheLastFetchWord) {
  acquire(1, 100, 0);
  manager->requestRecord(0, 0, 10, RecordRequestOptions());
  ASSERT_EQ(1u, pending.size());
  // 10 samples × 4 bytes = 40 data bytes, padded by 8 to 48, three whole 16-byte words.
  EXPECT_EQ(40u, pending.front().byteCount);
  EXPECT_EQ(8u, pending.front().padBytes);
  const std::uint8_t* data = nullptr;
  std::uint64_t n = 0;
  FetchChunkInfo info;
  bool done = false;
  std::uint32_t sampleBytes = 0;
  // A single fetchData returns the 40 data bytes and reports the chunk done, with the pad taken in
  // the same run.
  manager->fetchData(~std::uint64_t{0}, false, 1000, &data, &n, info, &done, &sampleBytes);
  EXPECT_EQ(40u, n);
  EXPECT_TRUE(done);
  manager->release(n);
  // The release also gives back the 8 pad bytes: nothing is outstanding and the model holds
  // nothing.
  EXPECT_EQ(0u, manager->fetchFifo().outstanding());
  zufpgasim::DmaFifo* model = fpga.sim.board->fifo("acq.fetch fifo 0");
  EXPECT_EQ(0u, model->hostElements() + model->backlogElements());
}

}  // namespace
