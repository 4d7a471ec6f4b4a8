// The engine hub over the simulated board: recording and committing settings, tables,
// state checks and the data pump.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "wavexFPGA_cpp/ScopeFpga.h"
#include "zumrecacq/EngineErrors.h"
#include "zumrecacq/HWControl.h"

namespace {

using namespace zumrecacq;

// Keeps every byte it is given.
class RecordingConsumer : public DataConsumerStrategyInterface {
 public:
  // Appends the bytes from data+offset up to data+length, so offset is the first byte to keep and
  // length is the buffer's end, not a count; calls counts every call, empty ones included.
  void consume(const std::uint8_t* data, std::uint64_t length, std::uint64_t offset) override {
    bytes.insert(bytes.end(), data + offset, data + length);
    ++calls;
  }
  // Both are no-ops; the tests read bytes and calls directly.
  void init(void**, std::uint32_t, std::uint64_t) override {}
  void getConsumed(std::uint64_t*, std::uint64_t*) const override {}
  std::vector<std::uint8_t> bytes;
  int calls = 0;
};

// Fails at its nth call (counted from 1) with an engine error.
class FailingConsumer : public RecordingConsumer {
 public:
  explicit FailingConsumer(int failingCall) : failingCall_(failingCall) {}
  // The failing call is counted before throwing and keeps none of its bytes; later calls go on
  // counting from it.
  void consume(const std::uint8_t* data, std::uint64_t length, std::uint64_t offset) override {
    if (calls + 1 == failingCall_) {
      ++calls;
      throwEngineError(-52005, ZUERR_CONSTANT_SITE(zuapalerr_invalidParameter), "consumer refused");
    }
    RecordingConsumer::consume(data, length, offset);
  }

 private:
  int failingCall_;
};

// Takes every record by a direct transfer of its own.
class DirectConsumer : public RecordingConsumer {
 public:
  // Asks for a direct transfer; completions counts completeDirectTransfer calls and stays zero
  // when the hub refuses.
  bool prepareDirectTransfer() override { return true; }
  void completeDirectTransfer(std::uint32_t, const std::uint8_t*, std::uint64_t) override { ++completions; }
  int completions = 0;
};

class Hub : public ::testing::Test {
 protected:
  // map is built from fpga and mapStatus, which are declared before it; members initialize in
  // declaration order, so declaring map above them would use them unconstructed.
  Hub() : map(fpga.sim.bus.get(), mapStatus) {
    nZUAPALS100::tStatus status;
    // The engine's context is found by walking two nested subsystems of context 0, and
    // CommandControl drives it over the simulated bus.
    auto* engineContext = map.getContext(0, status)->findSubsystem(2000, 0, status)->findSubsystem(100, 0, status);
    control = std::make_unique<CommandControl>(engineContext, fpga.sim.bus.get(), status);
    statusFifo = std::make_unique<zuisl::FifoFpgaHw<unsigned long>>(
        fpga.sim.session, fpga.sim.bitfile->findResource("acq.status fifo 0", 44));
    fetchFifo = std::make_unique<zuisl::FifoFpgaHw<unsigned char>>(
        fpga.sim.session, fpga.sim.bitfile->findResource("acq.fetch fifo 0", 38));
    // hub is declared last, so it is destroyed first, before the control and FIFOs it was given.
    hub = std::make_unique<HWControl>(*control, statusFifo.get(), fetchFifo.get());
  }

  // Builds committable settings from a request: traits first, because the calculator needs them,
  // then the settings, the fetch FIFO configuration and the commit, which leave the hub
  // configured.
  void configure(std::uint64_t records, std::uint64_t samples, std::uint64_t pretrigger) {
    HardwareTraits traits;
    hub->getHardwareTraits(traits, false);
    SettingsRequest request;
    request.numberOfRecords = records;
    request.numberOfSamples = samples;
    request.pretriggerSamples = pretrigger;
    request.finiteRecords = request.finiteSamples = 1;
    request.timestampsPerRecord = 2;
    request.memoryReadGrantTime = request.memoryWriteGrantTime = 100;
    request.engineOption = 1;
    SettingsRequest calculated;
    AcquisitionSettings settings;
    // calculated gets the adjusted request and is discarded; only settings reach the hub.
    SettingsCalculator(traits).calculateForCommit(request, true, calculated, settings);
    hub->setAllSettings(settings);
    hub->setFetchFifoConfiguration({4096, 0});
    hub->commitSettings(1);
  }

  // Fetches one whole record: waitForData reports the window available from the first pretrigger
  // sample, that window is requested, and a transfer of up to ~0 samples moves all of it into a
  // fresh consumer.
  std::vector<std::uint8_t> fetchRecord(std::uint64_t record, std::uint64_t samples) {
    std::uint64_t start = 0, count = 0;
    EXPECT_TRUE(hub->waitForData(record, kFirstPretriggerSample, samples, 0, 1000, &start, &count));
    hub->requestRecord(record, start, count, RecordRequestOptions());
    RecordingConsumer consumer;
    FetchChunkInfo chunk;
    hub->transferRecordData(~std::uint64_t{0}, 1, 1000, consumer, chunk);
    return consumer.bytes;
  }
  // Reference bytes from the simulated engine, resized to 8 bytes per sample time; resize pads
  // with zeros or truncates, so the comparison covers exactly that length.
  std::vector<std::uint8_t> expected(std::uint64_t record, std::uint64_t samples) {
    std::vector<std::uint8_t> bytes = fpga.sim.board->engine->streamOf(record, 0, samples);
    bytes.resize(samples * 8);
    return bytes;
  }

  zutest::ScopeFpga fpga;
  nZUAPALS100::tStatus mapStatus;
  zuifw::SubsystemMap map;
  std::unique_ptr<CommandControl> control;
  std::unique_ptr<zuisl::FifoFpgaHw<unsigned long>> statusFifo;
  std::unique_ptr<zuisl::FifoFpgaHw<unsigned char>> fetchFifo;
  std::unique_ptr<HWControl> hub;
};

TEST_F(Hub, ConfigureInitiateAndFetchEveryRecord) {
  configure(3, 1000, 10);
  EXPECT_EQ(kConfigured, hub->state());
  hub->prepareForInitiate();
  hub->initiate();
  for (std::uint64_t record = 0; record < 3; ++record) {
    SCOPED_TRACE(record);
    EXPECT_EQ(expected(record, 1000), fetchRecord(record, 1000));
  }
  // Starts at 9 so that a call which left it unset could not pass as zero.
  std::uint64_t pendingCount = 9;
  hub->getPendingRequestCount(pendingCount);
  EXPECT_EQ(0u, pendingCount);
}

TEST_F(Hub, AbortInTheMiddleOfAFetchLeavesNothingForTheNextAcquisition) {
  configure(2, 1000, 0);
  hub->prepareForInitiate();
  hub->initiate();
  hub->requestRecord(0, 0, 1000, RecordRequestOptions());
  hub->requestRecord(1, 0, 1000, RecordRequestOptions());
  const std::uint8_t* data = nullptr;
  std::uint64_t bytes = 0;
  FetchChunkInfo chunk;
  bool done = false;
  std::uint32_t sampleBytes = 0;
  // Only the first chunk of record 0 is taken, so the fetch is left mid-record when the
  // acquisition is aborted.
  hub->fetchData(~std::uint64_t{0}, true, 1000, &data, &bytes, chunk, &done, &sampleBytes);
  ASSERT_FALSE(done);
  hub->abort();
  hub->abortFetch();

  // The session initiates again: the old requests, bytes and replies are gone.
  hub->prepareForInitiate();
  hub->initiate();
  std::uint64_t outstanding = 9;
  hub->outstandingRequestCount(outstanding);
  EXPECT_EQ(0u, outstanding);
  // Records are fetched out of order, 1 before 0, so no leftover of the aborted fetch of record 0
  // can pass as the data of either.
  EXPECT_EQ(expected(1, 1000), fetchRecord(1, 1000));
  EXPECT_EQ(expected(0, 1000), fetchRecord(0, 1000));
}

// A record fetch that fails on the way gives up its request: the next fetch returns its own
// window, never the rest of the failed one.
TEST_F(Hub, AFetchAfterAFailedOneReturnsItsOwnWindow) {
  configure(3, 1000, 0);
  hub->prepareForInitiate();
  hub->initiate();
  zufpgasim::Board& board = *fpga.sim.board;
  struct Case {
    const char* failing;
    int after;  // calls of that function that work first
  } cases[] = {
      {"ZuFpgaDll_AcquireFifoReadElementsU8", 0},  // the first run of the record
      {"ZuFpgaDll_AcquireFifoReadElementsU8", 1},  // the second run
      {"ZuFpgaDll_ReleaseFifoElements", 0},        // giving back the first run
      {"ZuFpgaDll_ReadFifoU64", 0},                // the status FIFO, waiting for the reply
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.failing << " after " << c.after);
    // Arms the named simulated call to fail with -63150 after c.after working calls; the code must
    // come out of fetchRecord unchanged.
    board.failCall(c.failing, -63150, 1, c.after);
    EXPECT_EQ(-63150, zutest::codeOf([&] { fetchRecord(0, 1000); }));
    std::uint64_t outstanding = 9;
    hub->outstandingRequestCount(outstanding);
    // The failed request is given up, so nothing is outstanding and records 1 and 2, then record 0
    // again, arrive intact within the same acquisition.
    EXPECT_EQ(0u, outstanding);
    EXPECT_EQ(expected(1, 1000), fetchRecord(1, 1000));
    EXPECT_EQ(expected(2, 1000), fetchRecord(2, 1000));
    EXPECT_EQ(expected(0, 1000), fetchRecord(0, 1000));
  }
  // After every case the fetch FIFO holds no outstanding elements.
  EXPECT_EQ(0u, hub->fetchManager().fetchFifo().outstanding());
}

TEST_F(Hub, AConsumerThatThrowsGivesItsBytesBackAndTheRestOfTheRecord) {
  configure(2, 1000, 0);
  hub->prepareForInitiate();
  hub->initiate();
  // A failure on the first call comes before any bytes are consumed, one on the second comes after
  // a call that worked; both must end with the same clean FIFO.
  for (int failingCall = 1; failingCall <= 2; ++failingCall) {
    SCOPED_TRACE(failingCall);
    std::uint64_t start = 0, count = 0;
    ASSERT_TRUE(hub->waitForData(0, kFirstSample, 1000, 0, 1000, &start, &count));
    hub->requestRecord(0, start, count, RecordRequestOptions());
    FailingConsumer consumer(failingCall);
    FetchChunkInfo chunk;
    // What the transfer throws is the consumer's code, not a FIFO error.
    EXPECT_EQ(-52005, zutest::codeOf([&] { hub->transferRecordData(~std::uint64_t{0}, 1, 1000, consumer, chunk); }));
    EXPECT_EQ(0u, hub->fetchManager().fetchFifo().outstanding());
    zufpgasim::DmaFifo* model = fpga.sim.board->fifo("acq.fetch fifo 0");
    EXPECT_EQ(0u, model->acquiredElements());
    // Nothing of record 0 stays acquired, on the host or in the backlog, so the next fetch starts
    // on its own bytes.
    EXPECT_EQ(0u, model->hostElements() + model->backlogElements());
    EXPECT_EQ(expected(1, 1000), fetchRecord(1, 1000));
  }
}

// provideSettings leaves out engineOption, which only provideAllSettings reports; setRecordLayout
// replaces the whole layout portion, so wordsPerSlot falls back to the default RecordLayout's
// zero.
TEST_F(Hub, SettingsPortionsAndTheEngineOption) {
  AcquisitionSettings all;
  all.recordSlots = 4;
  all.wordsPerSlot = 100;
  all.pretriggerSamples = 7;
  all.engineOption = 1;
  hub->setAllSettings(all);
  AcquisitionSettings without;
  hub->provideSettings(without);
  EXPECT_EQ(0, without.engineOption);
  EXPECT_EQ(7u, without.pretriggerSamples);
  AcquisitionSettings with;
  hub->provideAllSettings(with);
  EXPECT_EQ(1, with.engineOption);

  RecordLayout layout;
  layout.recordSlots = 9;
  hub->setRecordLayout(layout);
  hub->provideAllSettings(with);
  EXPECT_EQ(9u, with.recordSlots);
  EXPECT_EQ(0u, with.wordsPerSlot);
  EXPECT_EQ(7u, with.pretriggerSamples);  // other portions unchanged
}

TEST_F(Hub, TablesAreBuiltAtPrepareEvenWhenTheStateRefusesAndDroppedAtUnconfigure) {
  AcquisitionSettings settings;
  settings.recordSlots = 5;
  settings.timestampsPerRecord = 4;
  hub->setAllSettings(settings);
  // The settings were set but never committed, so prepareForInitiate fails on the state; the
  // tables are built anyway, one entry per record slot, each with timestampsPerRecord entries.
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8101u), zutest::codeOf([&] { hub->prepareForInitiate(); }));
  EXPECT_EQ(5u, hub->recordTable().size());
  ASSERT_EQ(5u, hub->timestampTable().size());
  EXPECT_EQ(4u, hub->timestampTable()[4].size());
  // unconfigure drops both tables, and the hub then reports it is not initiated through the JSON
  // debug member.
  hub->unconfigure();
  EXPECT_TRUE(hub->recordTable().empty());
  EXPECT_TRUE(hub->timestampTable().empty());
  std::uint64_t count = 0;
  std::string json;
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA810Bu), zutest::codeOf([&] { hub->getPendingRequestCount(count); }, &json));
  EXPECT_EQ("acquisition is not initiated", zutest::member(json.c_str(), "zumrecacq_debug"));
}

TEST_F(Hub, PumpWithoutSamplesOnlyMakesTheRequestCurrent) {
  configure(1, 100, 0);
  hub->prepareForInitiate();
  hub->initiate();
  hub->requestRecord(0, 0, 100, RecordRequestOptions());
  RecordingConsumer consumer;
  FetchChunkInfo chunk;
  // With a maximum of 0 samples the consumer is never called and the request stays outstanding.
  hub->transferRecordData(0, 1, 1000, consumer, chunk);
  EXPECT_EQ(0, consumer.calls);
  std::uint64_t outstanding = 0;
  hub->outstandingRequestCount(outstanding);
  EXPECT_EQ(1u, outstanding);
}

TEST_F(Hub, DirectTransferIsRefusedAndTheNextFetchOfTheRecordReturnsItsWindow) {
  configure(2, 1000, 0);
  hub->prepareForInitiate();
  hub->initiate();
  zufpgasim::DmaFifo* model = fpga.sim.board->fifo("acq.fetch fifo 0");
  std::uint64_t start = 0, count = 0;
  ASSERT_TRUE(hub->waitForData(0, kFirstSample, 1000, 0, 1000, &start, &count));
  hub->requestRecord(0, start, count, RecordRequestOptions());
  // Both records are requested with the window found for record 0.
  hub->requestRecord(1, start, count, RecordRequestOptions());
  DirectConsumer consumer;
  FetchChunkInfo chunk;
  std::string json;
  // The direct transfer is refused with -52002 and kFeatureUnsupported before
  // completeDirectTransfer or consume runs.
  EXPECT_EQ(-52002,
            zutest::codeOf([&] { hub->transferRecordData(~std::uint64_t{0}, 1, 1000, consumer, chunk); }, &json));
  EXPECT_EQ("nZUAPALS100::tStatus::kFeatureUnsupported", zutest::member(json.c_str(), "error_constant"));
  EXPECT_EQ(0, consumer.completions);
  EXPECT_EQ(0, consumer.calls);
  // Both requests are given up and their bytes drained, as after any failed fetch.
  std::uint64_t outstanding = 9;
  hub->outstandingRequestCount(outstanding);
  EXPECT_EQ(0u, outstanding);
  EXPECT_EQ(0u, model->acquiredElements());
  EXPECT_EQ(0u, model->hostElements() + model->backlogElements());
  EXPECT_EQ(expected(0, 1000), fetchRecord(0, 1000));
  EXPECT_EQ(expected(1, 1000), fetchRecord(1, 1000));
}

// Counting elements: 1001 sample times (odd, so that a count rounded down shows), 3 records.
TEST_F(Hub, ElementCountsOfEveryDataTypeAndChannelCount) {
  configure(1, 100, 0);
  hub->prepareForInitiate();
  hub->initiate();
  constexpr std::int32_t kRefused = -1;
  // The rows bear out the element sizes: type 0 is one element per sample, and types 1, 2 and 3
  // are 2, 4 and 8 bytes, rounded up. For 4 channels of 2 bytes, 1001 sample times are 8008 bytes,
  // so 4004, 4004, 2002 and 1001 elements; one channel is 2002 bytes, so type 3 needs 251. Three
  // 1-byte channels make 3003 bytes, or 1502 two-byte elements. channelSamples is the channel
  // count times the 3 records.
  struct Row {
    std::uint32_t channels;
    std::uint32_t sampleBytes;
    std::int32_t type;
    std::int64_t elements;      // fetchElementCount (all channels), or kRefused
    std::uint64_t oneChannel;   // elements of fetchSizes (one channel)
    std::uint64_t channelSamples;
  } rows[] = {
      {1, 2, 0, 1001, 1001, 3},  {1, 2, 1, 1001, 1001, 3}, {1, 2, 2, 501, 501, 3},    {1, 2, 3, 251, 251, 3},
      {4, 2, 0, 4004, 1001, 12}, {4, 2, 1, 4004, 1001, 12}, {4, 2, 2, 2002, 501, 12}, {4, 2, 3, 1001, 251, 12},
      {8, 1, 0, 8008, 1001, 24}, {8, 1, 1, 4004, 501, 24}, {8, 1, 2, 2002, 251, 24},  {8, 1, 3, 1001, 126, 24},
      // Three bytes a sample time in elements of 2 and 8 bytes: enough elements for every byte.
      {3, 1, 1, 1502, 501, 9},   {3, 1, 3, 376, 126, 9},
      {4, 2, 4, kRefused, 0, 0}, {4, 2, 8, kRefused, 0, 0}, {4, 2, -1, kRefused, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.channels << " channels of " << row.sampleBytes << " bytes, type "
                                      << row.type);
    // Format words: bits per sample, 0, channel count and bytes per sample, filled from the row.
    const std::uint32_t format[4] = {row.sampleBytes * 8, 0, row.channels, row.sampleBytes};
    hub->updateFetchFormat(format, false);
    std::uint64_t elements = 0, oneChannel = 0, channelSamples = 0, current = 0;
    // Types 4, 8 and -1 are refused by all three calls with -52005 and the invalid-type debug
    // text.
    if (row.elements == kRefused) {
      std::string json;
      EXPECT_EQ(-52005, zutest::codeOf([&] { hub->fetchElementCount(row.type, 1001, &elements); }, &json));
      EXPECT_EQ("invalid fetchSampleDataType", zutest::member(json.c_str(), "zumrecacq_debug"));
      EXPECT_EQ("nZUAPALS100_tStatus_kInvalidParameter", zutest::member(json.c_str(), "error_constant"));
      EXPECT_EQ(-52005, zutest::codeOf([&] { hub->fetchSizes(row.type, 1001, 3, &channelSamples, &oneChannel); }));
      EXPECT_EQ(-52005, zutest::codeOf([&] { hub->fetchElementCountOfCurrent(row.type, -1, &current); }));
      continue;
    }
    hub->fetchElementCount(row.type, 1001, &elements);
    EXPECT_EQ(static_cast<std::uint64_t>(row.elements), elements);
    hub->fetchSizes(row.type, 1001, 3, &channelSamples, &oneChannel);
    EXPECT_EQ(row.oneChannel, oneChannel);
    EXPECT_EQ(row.channelSamples, channelSamples);
    // Counting the current request with an explicit 1001 must agree with fetchElementCount.
    hub->fetchElementCountOfCurrent(row.type, 1001, &current);
    EXPECT_EQ(elements, current);
  }
}

TEST_F(Hub, ElementCountOfTheCurrentRequestMakesItCurrentWithoutReadingData) {
  configure(2, 1000, 0);
  hub->prepareForInitiate();
  hub->initiate();
  HardwareTraits traits;
  hub->getHardwareTraits(traits, false);
  zufpgasim::DmaFifo* model = fpga.sim.board->fifo("acq.fetch fifo 0");
  hub->requestRecord(0, 0, 1000, RecordRequestOptions());
  hub->requestRecord(1, 0, 1000, RecordRequestOptions());
  const std::size_t acquires = model->acquireCount;
  const std::size_t releases = model->releaseCount;
  std::uint64_t elements = 0;
  // A count of -1 counts the current request's window: 1000 sample times at type 0, one element
  // per sample, times the channel count.
  hub->fetchElementCountOfCurrent(0, -1, &elements);
  EXPECT_EQ(1000u * traits.fetchChannelCount, elements);
  // No FIFO element is acquired or released, yet record 0 becomes the current request, in
  // progress, with both requests still outstanding.
  EXPECT_EQ(acquires, model->acquireCount);
  EXPECT_EQ(releases, model->releaseCount);
  EXPECT_TRUE(hub->fetchManager().current().inProgress);
  EXPECT_EQ(0u, hub->fetchManager().current().request.recordNumber);
  std::uint64_t outstanding = 0;
  hub->outstandingRequestCount(outstanding);
  EXPECT_EQ(2u, outstanding);

  // Record 0 is read in runs of the FIFO's depth; counting again in the middle of it reads
  // nothing either, and the record still arrives whole.
  const std::uint8_t* data = nullptr;
  std::uint64_t bytes = 0;
  FetchChunkInfo chunk;
  bool done = false;
  std::uint32_t sampleBytes = 0;
  std::vector<std::uint8_t> record;
  hub->fetchData(~std::uint64_t{0}, true, 1000, &data, &bytes, chunk, &done, &sampleBytes);
  ASSERT_FALSE(done);
  record.insert(record.end(), data, data + bytes);
  hub->release(bytes);
  const std::size_t acquiresBefore = model->acquireCount;
  // Counting again after a partial read still acquires nothing and leaves the remaining chunks in
  // place.
  hub->fetchElementCountOfCurrent(0, -1, &elements);
  EXPECT_EQ(1000u * traits.fetchChannelCount, elements);
  EXPECT_EQ(acquiresBefore, model->acquireCount);
  while (!done) {
    hub->fetchData(~std::uint64_t{0}, true, 1000, &data, &bytes, chunk, &done, &sampleBytes);
    record.insert(record.end(), data, data + bytes);
    hub->release(bytes);
  }
  EXPECT_EQ(expected(0, 1000), record);
  RecordingConsumer consumer;
  // Record 1 then arrives through an ordinary transfer, so counting left the request queue intact.
  hub->transferRecordData(~std::uint64_t{0}, 1, 1000, consumer, chunk);
  EXPECT_EQ(expected(1, 1000), consumer.bytes);
}

TEST_F(Hub, DirectTransfersAndElementCountsNeedAnInitiatedEngine) {
  configure(1, 100, 0);
  const std::uint8_t* data = nullptr;
  std::uint64_t a = 0, b = 0;
  std::uint32_t sampleBytes = 0;
  FetchChunkInfo chunk;
  const std::function<void()> calls[] = {
      [&] { hub->fetchDataDirect(~std::uint64_t{0}, true, 1000, &data, &a, chunk, &sampleBytes); },
      [&] { hub->fetchElementCount(0, 10, &a); },
      [&] { hub->fetchSizes(0, 10, 1, &a, &b); },
      [&] { hub->fetchElementCountOfCurrent(0, -1, &a); },
  };
  // Before initiate, each call fails with the not-initiated code that getPendingRequestCount also
  // reports after unconfigure.
  for (std::size_t i = 0; i < std::size(calls); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(static_cast<std::int32_t>(0xBFFA810Bu), zutest::codeOf(calls[i]));
  }
}

}  // namespace
