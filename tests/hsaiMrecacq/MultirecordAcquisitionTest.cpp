// The acquisition engine facade over the simulated board, from configure to fetched bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hsaiMrecacq/MultirecordAcquisition.h"
#include "wavexFPGA_cpp/ScopeFpga.h"
#include "zumrecacq/EngineErrors.h"

namespace {

using hsaiMrecacq::MultirecordAcquisition;
using namespace zumrecacq;

// A consumer that keeps every byte it is handed; init and getConsumed do nothing.
class RecordingConsumer : public DataConsumerStrategyInterface {
 public:
  void consume(const std::uint8_t* data, std::uint64_t length, std::uint64_t offset) override {
    // Copies data[offset, length), so length counts from the buffer start and the first offset
    // bytes are skipped.
    bytes.insert(bytes.end(), data + offset, data + length);
  }
  void init(void**, std::uint32_t, std::uint64_t) override {}
  void getConsumed(std::uint64_t*, std::uint64_t*) const override {}
  std::vector<std::uint8_t> bytes;
};

class Facade : public ::testing::Test {
 protected:
  // fpga is declared before engine, so the simulated board exists when the engine is built and is
  // destroyed after it.
  Facade() { engine = std::make_unique<MultirecordAcquisition>(fpga.sim.session, fpga.sim.bus.get(), fpga.scope, 0); }
  std::vector<std::uint8_t> expected(std::uint64_t record, std::uint64_t samples) {
    // Takes the simulated board's own stream of the record from sample 0 and sizes it to 8 bytes
    // per sample, e.g. 1000 samples are 8000 bytes.
    std::vector<std::uint8_t> bytes = fpga.sim.board->engine->streamOf(record, 0, samples);
    bytes.resize(samples * 8);
    return bytes;
  }
  zutest::ScopeFpga fpga;
  std::unique_ptr<MultirecordAcquisition> engine;
};

TEST_F(Facade, ThreeRecordsFromConfigureToBytes) {
  ASSERT_TRUE(engine->isInitialized());
  engine->setEngineOption(1);
  // The dry run rounds the request up: 10 pretrigger samples become 12 and 1000 samples become
  // 1004.
  const hsaiMrecacq::CalculatedSettings dry =
      engine->calculateSettings(true, true, 3, 1000, 10, 0, false, 2, 10000, 0, true);
  EXPECT_EQ(12u, dry.pretriggerSamples);
  EXPECT_EQ(1004u, dry.numberOfSamples);
  EXPECT_EQ(3u, dry.recordSlots);
  std::uint64_t fit = 0, extra = 0;
  engine->configure(true, true, 3, 1000, 10, 0, false, 2, 10000, &fit, &extra);
  // configure must report the same number of records that fit as the dry run did.
  EXPECT_EQ(dry.recordsThatFit, fit);
  EXPECT_EQ(10u, fpga.sim.board->engine->setting(5));   // pretrigger as requested
  // 990 is the 1000 requested samples minus the 10 pretrigger samples, so the board gets the
  // request rather than the rounded 12 and 1004.
  EXPECT_EQ(990u, fpga.sim.board->engine->setting(6));  // posttrigger
  engine->initiate();
  for (std::uint64_t record = 0; record < 3; ++record) {
    SCOPED_TRACE(record);
    RecordingConsumer consumer;
    // first starts at 9 so the check below proves the fetch overwrote it with 0.
    std::uint64_t first = 9, stamps[2] = {}, count = 0;
    engine->fetchRecord(record, kFirstPretriggerSample, 1000, 1000, 0, consumer, &first, stamps, 2, 2, &count, true);
    EXPECT_EQ(0u, first);
    EXPECT_EQ(expected(record, 1000), consumer.bytes);
    EXPECT_EQ(2u, count);
    // The first timestamp has bit 61 set and record * 10000 below it, e.g. record 2 gives (1 <<
    // 61) | 20000.
    EXPECT_EQ(std::uint64_t{1} << 61 | record * 10000, stamps[0]);
  }
  const AcquisitionProgress progress = engine->getAcquisitionProgress();
  // After the three fetches the progress shows every record done and the acquisition finished.
  EXPECT_EQ(3u, progress.recordsDone);
  EXPECT_EQ(1, progress.acquisitionDone);
}

TEST_F(Facade, WithoutAWaitingSampleTheTimestampsAndTheResolvedStartComeBack) {
  // With no trigger at start the board writes no record, so every fetch and wait below finds no
  // data.
  fpga.sim.board->engine->triggerOnStart = false;
  engine->configure(true, true, 2, 100, 0, 0, false, 2, 10000, nullptr, nullptr);
  engine->initiate();
  RecordingConsumer consumer;
  std::uint64_t first = 9, stamps[2] = {}, count = 9;
  // A fetch with 0 where the working fetch passes 1000 returns at once. It hands no bytes to the
  // consumer and resets count from 9 to 0.
  engine->fetchRecord(0, kFirstSample, 10, 0, 5, consumer, &first, stamps, 2, 2, &count, false);
  EXPECT_TRUE(consumer.bytes.empty());
  EXPECT_EQ(0u, count);
  // An abort ends an unlimited wait after its first poll.
  engine->abort();
  engine->fetchRecord(0, kFirstSample, 10, -1, 0, consumer, &first, stamps, 2, 2, &count, false);
  EXPECT_TRUE(consumer.bytes.empty());
  std::string json;
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA810Du),
            zutest::codeOf([&] { engine->waitForRecordData(0, kFirstSample, 10, 0, -2, &first, &count); }, &json));
  // The refusal's JSON has an empty zumrecacq_debug member.
  EXPECT_EQ("", zutest::member(json.c_str(), "zumrecacq_debug"));
  std::uint64_t none = 0;
  // A fetch given no timestamp buffer, with both of its sizes 0, is refused with -52003.
  EXPECT_EQ(-52003,
            zutest::codeOf([&] { engine->fetchRecord(0, kFirstSample, 1, 0, 0, consumer, &first, nullptr, 0, 0, &none,
                                                     false); }));
}

// A record still being written, with exactly the samples asked for written, is ready: the wait
// does not run into its time-out; one sample fewer does.
TEST_F(Facade, AWindowOfExactlyTheWrittenSamplesIsReady) {
  zufpgasim::AcquisitionEngine& board = *fpga.sim.board->engine;
  board.triggerOnStart = false;
  engine->configure(true, true, 2, 1000, 0, 0, false, 0, 10000, nullptr, nullptr);
  engine->initiate();
  // The hooked status answer below reports positions counted from this record-0 start address in
  // 64 units per sample.
  const std::uint64_t start = board.recordStartAddress(0);
  const std::uint64_t bitsPerSampleTime = 64;
  std::uint64_t written = 0;
  // The engine's answer to a status request: how far record 0 is written.
  auto command = board.registers().onWrite[2];
  // Only the word 0x08 is intercepted; every other write to register 2 goes to the saved handler.
  board.registers().onWrite[2] = [&](std::uint64_t word) {
    if (word != 0x08) return command(word);
    // written is captured by reference, so each case's value is used, e.g. 500 gives start +
    // 32000.
    const std::uint64_t message[2] = {5, start + written * bitsPerSampleTime};
    fpga.sim.board->fifo("acq.status fifo 0")->push(message, 2);
  };
  const std::uint64_t messages[] = {2, start, 7, std::uint64_t{1000} << 32, 4, start, 6, 0};
  // Status messages queued before the first wait, ahead of any answer the hook pushes.
  fpga.sim.board->fifo("acq.status fifo 0")->push(messages, 8);
  struct Case {
    std::uint64_t written;
    std::int32_t code;
  } cases[] = {{500, 0}, {499, static_cast<std::int32_t>(0xBFFA8117u)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    written = c.written;
    std::uint64_t first = 9, available = 9;
    EXPECT_EQ(c.code,
              zutest::codeOf([&] { engine->waitForRecordData(0, kFirstSample, 500, 0, 200, &first, &available); }));
    if (c.code == 0) {
      EXPECT_EQ(0u, first);
      EXPECT_EQ(500u, available);
    }
  }
  // The saved handler is restored so no later write to register 2 reaches a lambda whose captures
  // are locals of this test.
  board.registers().onWrite[2] = command;
}

// Every platform call of a record fetch made to fail in turn, for one, two and three calls in
// a row: the fetch and the ones after it either fail with a clear error or return their own
// window, never another one; once the fault has passed, a new initiate acquires again and every
// record comes back.
TEST(FacadeFaults, FailingEachCallOfAFetchNeverYieldsAnotherWindow) {
  // Expected bytes of a 100-sample record at 8 bytes per sample, the same rule as
  // Facade::expected.
  const auto expected = [](zufpgasim::Board& board, std::uint64_t record) {
    std::vector<std::uint8_t> bytes = board.engine->streamOf(record, 0, 100);
    bytes.resize(100 * 8);
    return bytes;
  };
  constexpr std::int32_t kFault = -63160;
  const std::int32_t kOutOfStep = zumrecacq_errors::kErrorFetchOutOfStep;
  // Filled on the first pass with times == 1, which starts at k = 0, and reused by every later
  // pass.
  std::vector<std::string> calls;  // the calls of a fetch of record 1 that works
  for (int times = 1; times <= 3; ++times) {
    // Every k gets a fresh board and engine, so one case's faults cannot reach the next.
    for (std::size_t k = calls.empty() ? 0 : 1; k <= calls.size(); ++k) {
      zutest::ScopeFpga fpga;
      zufpgasim::Board& board = *fpga.sim.board;
      MultirecordAcquisition engine(fpga.sim.session, fpga.sim.bus.get(), fpga.scope, 0);
      engine.configure(true, true, 4, 100, 0, 0, false, 0, 10000, nullptr, nullptr);
      engine.initiate();
      const auto fetch = [&](std::uint64_t record, std::vector<std::uint8_t>& bytes) {
        RecordingConsumer consumer;
        std::uint64_t first = 0, stamps[1] = {}, count = 0;
        const std::int32_t code = zutest::codeOf([&] {
          engine.fetchRecord(record, kFirstSample, 100, 1000, 0, consumer, &first, stamps, 1, 0, &count, false);
        });
        bytes = consumer.bytes;
        return code;
      };
      std::vector<std::uint8_t> bytes;
      // Record 0 is fetched before the call log is cleared, so the log holds only the calls of
      // fetching record 1.
      ASSERT_EQ(0, fetch(0, bytes));
      board.calls.clear();
      if (calls.empty()) {
        ASSERT_EQ(0, fetch(1, bytes));
        calls = board.calls;
        ASSERT_FALSE(calls.empty());
        continue;
      }
      const std::string& failing = calls[k - 1];
      // Counts the calls of the same name before position k. E.g. for calls {read, write, read}
      // and k = 3, failing is read and before is 1, which failCall receives along with times.
      const int before = static_cast<int>(
          std::count(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(k - 1), failing));
      SCOPED_TRACE(::testing::Message() << "call " << k << " " << failing << " after " << before << ", "
                                        << times << " times");
      board.failCall(failing, kFault, times, before);
      // Records 1 and 0 are fetched again after others, so a window is checked after a fault has
      // struck near it.
      for (const std::uint64_t record : {1, 2, 1, 3, 0}) {
        SCOPED_TRACE(record);
        const std::int32_t code = fetch(record, bytes);
        // A successful fetch must return exactly its own record. kFault itself is allowed, and any
        // other failure must be kOutOfStep.
        if (code == 0) {
          EXPECT_EQ(expected(board, record), bytes);
        } else if (code != kFault) {
          // Refused until the next initiate, with the code that says so.
          EXPECT_EQ(kOutOfStep, code);
        }
      }
      // An initiate that the fault still reaches fails with it; once it has passed, the next
      // one acquires again and every record comes back.
      std::int32_t initiated = kFault;
      // At most times attempts are made; the assertion after the loop requires one to have
      // succeeded.
      for (int attempt = 0; attempt < times && initiated == kFault; ++attempt) {
        initiated = zutest::codeOf([&] { engine.initiate(); });
      }
      ASSERT_EQ(0, initiated);
      for (const std::uint64_t record : {2, 0}) {
        SCOPED_TRACE(::testing::Message() << "initiated again " << record);
        ASSERT_EQ(0, fetch(record, bytes));
        EXPECT_EQ(expected(board, record), bytes);
      }
    }
  }
}

TEST_F(Facade, CommitPortionsAndDryRuns) {
  // request() hands out a copy that commitSettings takes over below.
  SettingsRequest request = engine->request();
  request.numberOfSamples = 500;
  HardwareTraits traits;
  engine->hub()->getHardwareTraits(traits, false);
  std::string json;
  // Commit portion 6 is refused with -52005, and the JSON explains why in zumrecacq_debug.
  EXPECT_EQ(-52005, zutest::codeOf([&] { engine->commitSettings(request, 6, traits); }, &json));
  EXPECT_EQ("invalid commit portion", zutest::member(json.c_str(), "zumrecacq_debug"));
  EXPECT_EQ(500u, engine->request().numberOfSamples);  // already taken over
  // The same code comes back when calculateSettings is given 3 where the accepted call below
  // passes 2.
  EXPECT_EQ(-52005, zutest::codeOf([&] {
              engine->calculateSettings(true, true, 1, 100, 0, 0, false, 0, 10000, 3, true);
            }));
  const hsaiMrecacq::CalculatedSettings two =
      engine->calculateSettings(true, true, 1, 100, 3, 0, false, 0, 10000, 2, true);
  EXPECT_EQ(8u, two.pretriggerSamples);  // 4 channels x 4 samples per clock over 2 channels: 8 per clock
  EXPECT_EQ(std::uint64_t{1} << 31, engine->getHardwareTraits());
}

TEST(FacadeWithoutEngine, EveryOperationFailsButConstructionSucceeds) {
  zufpgasim::Design design = zufpgasim::digitizerDesign();
  for (auto& table : design.tables) {
    for (auto& entry : table.entries) {
      // Renumbers every entry with uid 100 in every table, so the design no longer offers one with
      // that uid.
      if (entry.uid == 100) entry.uid = 101;
    }
  }
  zutest::SimulatedBus sim(design);
  nZUAPALS100::tStatus status;
  zuifw::SubsystemMap map(sim.bus.get(), status);
  auto* scope = map.getContext(0, status)->findSubsystem(2000, 0, status);
  // Construction succeeds even so; the failure only shows in isInitialized and in each operation.
  MultirecordAcquisition engine(sim.session, sim.bus.get(), scope, 0);
  EXPECT_FALSE(engine.isInitialized());
  std::string json;
  // The JSON names the resource status behind the refusal in its error_constant member.
  EXPECT_EQ(-52006, zutest::codeOf([&] { engine.initiate(); }, &json));
  EXPECT_EQ("nZUAPALS100_tStatus_kResourceNotFound", zutest::member(json.c_str(), "error_constant"));
  EXPECT_EQ(-52006, zutest::codeOf([&] { engine.getHardwareTraits(); }));
  EXPECT_EQ(-52006, zutest::codeOf([&] { engine.abort(); }));
}

}  // namespace
