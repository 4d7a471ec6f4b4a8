// The command channel to the simulated board's acquisition engine.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "wavexFPGA_cpp/ScopeFpga.h"
#include "zumrecacq/CommandControl.h"
#include "zumrecacq/EngineErrors.h"

namespace {

using nZUAPALS100::tStatus;
using zumrecacq::CommandControl;
using zutest::Writes;

// Rewrites every table entry whose uid is 100 so that this subsystem advertises the given version
// and oldest compatible version. The Engine fixture later opens uid 100 under subsystem 2000. All
// other entries keep the values digitizerDesign gives them.
zufpgasim::Design designWithEngine(std::uint16_t version, std::uint16_t oldest) {
  zufpgasim::Design design = zufpgasim::digitizerDesign();
  for (auto& table : design.tables) {
    for (auto& entry : table.entries) {
      if (entry.uid == 100) {
        entry.version = version;
        entry.oldestCompatibleVersion = oldest;
      }
    }
  }
  return design;
}

// The scope FPGA with its engine, the engine's traits set before the command control reads them.
class Engine {
 public:
  // The defaults, version 4 and oldest 2, give an engine that the control accepts with the engine
  // option supported, as the cases in EngineInterfaceVersions show.
  explicit Engine(std::uint16_t version = 4, std::uint16_t oldest = 2,
                  const zufpgasim::EngineTraits& traits = zufpgasim::EngineTraits())
      : sim(designWithEngine(version, oldest)), map(sim.bus.get(), mapStatus) {
    sim.board->engine->traits = traits;
    tStatus status;
    // The engine's context is reached from context 0 through subsystem 2000 and then subsystem
    // 100. Every control in these tests is built on this pointer.
    context = map.getContext(0, status)->findSubsystem(2000, 0, status)->findSubsystem(100, 0, status);
    // Clearing here keeps the map's own bus traffic out of the logs. A test that builds a
    // CommandControl directly then sees only that control's reads, which the chunk check in
    // TraitsComeFromTheEngineRegistersInOneBatch relies on.
    sim.fpga().clearLogs();
  }
  // The limit is passed to the control unchanged. Afterwards the FPGA logs, the register write log
  // and the command list are emptied, so the trait reads made during construction are invisible
  // and each test checks only what happens after make.
  std::unique_ptr<CommandControl> make(tStatus& status, std::uint64_t limit = 0) {
    auto control = std::make_unique<CommandControl>(context, sim.bus.get(), status, limit);
    sim.fpga().clearLogs();
    engine().registers().writes.clear();
    engine().commands.clear();
    return control;
  }
  zufpgasim::AcquisitionEngine& engine() { return *sim.board->engine; }
  Writes& writes() { return engine().registers().writes; }
  // Completion flags of the write words, in order.
  std::vector<bool> acknowledged() {
    std::vector<bool> flags;
    for (std::uint64_t w : sim.fpga().words) {
      // The top byte of each word is its opcode. Only opcodes 0x00 and 0x01 are write words, and
      // 0x01 is the one that asks for completion. For example, 0x0100000000000000 yields true, and
      // a word with any other top byte is skipped.
      const auto opcode = w >> 56;
      if (opcode == 0x00 || opcode == 0x01) flags.push_back(opcode == 0x01);
    }
    return flags;
  }

  // The simulated bus and board that every access by the map and the control goes through.
  zutest::SimulatedBus sim;
  tStatus mapStatus;
  zuifw::SubsystemMap map;
  // Stays null until the constructor looks up the engine subsystem.
  zuifw::ContextInterface* context = nullptr;
};

TEST(CommandControl, TraitsComeFromTheEngineRegistersInOneBatch) {
  zufpgasim::EngineTraits traits;
  traits.fetchSampleBits = 12;
  traits.capabilities = 0x5;
  traits.fetchFifoNumber = 3;
  traits.statusFifoNumber = 7;
  // Only the four fields set above differ from the EngineTraits defaults. The memory size, samples
  // per clock and bits per sample time checked below come from those defaults.
  Engine e(4, 2, traits);
  tStatus status;
  CommandControl control(e.context, e.sim.bus.get(), status);
  ASSERT_EQ(0, status.code);
  // Each entry of chunks is the size of one transfer, so the traits arrive in two transfers rather
  // than one read per register.
  EXPECT_EQ((std::vector<std::size_t>{12, 1}), e.sim.fpga().chunks);  // twelve traits, then register 44
  zumrecacq::HardwareTraits t;
  control.getHardwareTraits(t, status, false);
  EXPECT_EQ(12u, t.fetchSampleBits);
  // Twelve bits round up to two whole bytes per sample.
  EXPECT_EQ(2u, t.fetchSampleBytes);
  EXPECT_EQ(64u, t.bitsPerSampleTime);
  EXPECT_EQ(4u, t.samplesPerClock);
  EXPECT_EQ(3, t.fetchFifoNumber);
  EXPECT_EQ(7, t.statusFifoNumber);
  EXPECT_EQ(std::uint64_t{1} << 31, t.memoryBytes);
  // engineOptionSupported follows the engine version, not capabilities: EngineInterfaceVersions
  // gets 1 with capabilities 0.
  EXPECT_EQ(1, t.engineOptionSupported);
  // capabilities 0x5 has two bits set, and exactly two capability flags come out as 1:
  // variable-sized records and the immediate advance trigger.
  EXPECT_EQ(1, t.variableSizedRecordsSupported);
  EXPECT_EQ(0, t.immediateStartTriggerSupported);
  EXPECT_EQ(1, t.immediateAdvanceTriggerSupported);
  EXPECT_EQ(0, t.immediateReferenceTriggerSupported);
}

TEST(CommandControl, FetchSampleBytesRoundUp) {
  // Each pair is bits, then bytes. Bits round up to whole bytes, so 16 bits stay 2 bytes while 17
  // need 3.
  for (auto [bits, bytes] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{{12, 2}, {16, 2}, {17, 3}, {8, 1}}) {
    EXPECT_EQ(bytes, zumrecacq::sampleBytesOf(bits));
  }
}

TEST(CommandControl, EngineInterfaceVersions) {
  // Below version 2 the engine is refused as too old, and an oldest compatible version of 5 is
  // refused as too new. The engine option is expected only from version 3 on.
  struct Case {
    std::uint16_t version, oldest;
    std::int64_t code;
    std::uint8_t optionSupported;
  } cases[] = {{4, 2, 0, 1},
               {3, 2, 0, 1},
               {2, 2, 0, 0},
               {1, 1, zumrecacq_errors::kErrorEngineTooOld, 0},
               {5, 5, zumrecacq_errors::kErrorEngineTooNew, 0}};
  for (const Case& c : cases) {
    // Tags failures with both numbers, e.g. 42 for version 4 with oldest 2.
    SCOPED_TRACE(c.version * 10 + c.oldest);
    zufpgasim::EngineTraits traits;
    // With no capability bits, a version-4 engine reports the start trigger as unsupported, which
    // sets it apart from the versions below 4 in the last check.
    traits.capabilities = 0;
    Engine e(c.version, c.oldest, traits);
    tStatus status;
    auto control = e.make(status);
    EXPECT_EQ(c.code, status.code);
    // A refused control has no traits to inspect.
    if (c.code != 0) continue;
    zumrecacq::HardwareTraits t;
    control->getHardwareTraits(t, status, false);
    EXPECT_EQ(c.optionSupported, t.engineOptionSupported);
    // Without register 44 (below version 4) every capability is there.
    EXPECT_EQ(c.version < 4 ? 1 : 0, t.immediateStartTriggerSupported);
  }
}

TEST(CommandControl, ContextOfAnotherSubsystemIsRefused) {
  Engine e;
  tStatus status;
  // Subsystem 2002 sits beside the engine under subsystem 2000, so the control is handed a context
  // that is not uid 100.
  zuifw::ContextInterface* trigger = e.map.getContext(0, status)->findSubsystem(2000, 0, status)->findSubsystem(
      2002, 0, status);
  CommandControl control(trigger, e.sim.bus.get(), status);
  // The refusal happens before any bus access: no write word reaches the FPGA after the Engine
  // constructor cleared the logs.
  EXPECT_EQ(-52003, status.code);
  EXPECT_TRUE(e.sim.fpga().words.empty());
}

TEST(CommandControl, InconsistentTraitsKeepThePreviousOnes) {
  Engine e;
  tStatus status;
  auto control = e.make(status);
  // This is changed after construction, so the traits the control read earlier still say 4.
  e.engine().traits.samplesPerClock = 3;
  zumrecacq::HardwareTraits t;
  // The forced read goes back to the registers, which is how the changed value reaches the
  // control.
  control->getHardwareTraits(t, status, true);
  EXPECT_EQ(zumrecacq_errors::kErrorInconsistentEngineTraits, status.code);
  // The out-parameter keeps the previously read value, not the inconsistent one.
  EXPECT_EQ(4u, t.samplesPerClock);
  EXPECT_FALSE(control->traitsValid());
}

TEST(CommandControl, SoftwareMemoryLimit) {
  Engine e;
  tStatus larger;
  // A limit one byte above the hardware's 1 << 31 bytes is refused.
  e.make(larger, (std::uint64_t{1} << 31) + 1);
  EXPECT_EQ(-52003, larger.code);
  tStatus smaller;
  auto control = e.make(smaller, 1 << 20);
  EXPECT_EQ(0, smaller.code);
  zumrecacq::HardwareTraits t;
  control->getHardwareTraits(t, smaller, false);
  // Below the hardware size, the limit replaces it: 1 << 20 bytes.
  EXPECT_EQ(1u << 20, t.memoryBytes);
  // The limited memory becomes one slot of 512-bit words: 1048576 * 8 / 512 = 16384.
  EXPECT_EQ((std::uint64_t{1} << 20) * 8 / 512, control->pendingSettings().wordsPerSlot);
}

TEST(CommandControl, DefaultsAndAMemoryThatCannotHoldOneRecord) {
  Engine e;
  tStatus status;
  auto control = e.make(status);
  const zumrecacq::AcquisitionSettings& s = control->pendingSettings();
  // These are the pending settings of a fresh control, before any setter runs.
  EXPECT_EQ(1u, s.numberOfRecords);
  EXPECT_EQ(1000u, s.posttriggerSamples);
  EXPECT_EQ(1u, s.recordSlots);
  EXPECT_EQ(100u, s.memoryReadGrantTime);
  EXPECT_EQ(0u, s.posttriggerRemainderBits);

  // 1004 samples at 8 per 512-bit word need 126 words, plus three.
  zufpgasim::EngineTraits tiny;
  // memoryBytes counts bytes, 64 to a 512-bit word, so this memory holds 128 words and the one
  // below holds 127. The boundary for one default record lies between the two.
  tiny.memoryBytes = 128 * 64;
  Engine small(4, 2, tiny);
  tStatus fits;
  small.make(fits);
  EXPECT_EQ(0, fits.code);
  tiny.memoryBytes = 127 * 64;
  Engine smaller(4, 2, tiny);
  tStatus tooSmall;
  smaller.make(tooSmall);
  EXPECT_EQ(zumrecacq_errors::kErrorMemoryTooSmallForRecord, tooSmall.code);
}

TEST(CommandControl, PortionWrittenUnchangedIsSkippedUnlessForced) {
  Engine e;
  tStatus status;
  auto control = e.make(status);
  // The default layout produces nine writes. Register 4 holds the whole memory as one slot: (1 <<
  // 31) * 8 / 512 = 33554432 words. Register 9's 0x25 means finite records, finite samples and
  // fixed-size records, decoded as in RecordFlagsAreOneHotPairs.
  control->writeRecordLayout(status, false);
  const Writes first = e.writes();
  ASSERT_EQ(9u, first.size());
  EXPECT_EQ((Writes{{25, 256}, {3, 1}, {4, (std::uint64_t{1} << 31) * 8 / 512}, {7, 1}, {9, 0x25}, {8, 0}, {34, 16},
                    {35, 4}, {36, 4}}),
            first);
  // The layout is unchanged and the write is unforced, so nothing is written and the count stays
  // at nine.
  control->writeRecordLayout(status, false);
  EXPECT_EQ(9u, e.writes().size());
  // A forced write sends the same nine registers again, eighteen in all.
  control->writeRecordLayout(status, true);
  EXPECT_EQ(18u, e.writes().size());

  // Empties the log so the trigger window's writes are counted alone.
  e.writes().clear();
  control->writeTriggerWindow(status, false);
  // The second unforced call adds nothing, so only four writes appear.
  control->writeTriggerWindow(status, false);
  EXPECT_EQ((Writes{{6, 1000}, {5, 0}, {31, 0}, {2, 0x20}}), e.writes());
  // After invalidation, the next unforced write sends all four registers again, eight in all.
  control->invalidateTriggerWindow(status);
  control->writeTriggerWindow(status, false);
  EXPECT_EQ(8u, e.writes().size());
  EXPECT_EQ(0, status.code);
}

// Each record flag is a one-hot pair of its own: 01 set, 10 clear.
TEST(CommandControl, RecordFlagsAreOneHotPairs) {
  struct Case {
    std::uint8_t finiteRecords, finiteSamples, variableSized;
    std::uint64_t flags;
  } cases[] = {{1, 1, 1, 0x15}, {0, 0, 0, 0x2A}, {1, 0, 0, 0x29}, {0, 1, 0, 0x26}, {1, 1, 0, 0x25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.finiteRecords) << int(c.finiteSamples) << int(c.variableSized));
    Engine e;
    tStatus status;
    auto control = e.make(status);
    zumrecacq::RecordLayout layout;
    layout.recordSlots = 1;
    layout.wordsPerSlot = 100;
    layout.numberOfRecords = 1;
    layout.finiteRecords = c.finiteRecords;
    layout.finiteSamples = c.finiteSamples;
    layout.variableSizedRecords = c.variableSized;
    control->setRecordLayout(layout, status);
    // Forced, so the layout reaches the engine whether or not the control sees it as changed.
    control->writeRecordLayout(status, true);
    ASSERT_EQ(0, status.code);
    // setting reads back what the simulated engine holds in register 9.
    EXPECT_EQ(c.flags, e.engine().setting(9));
  }
}

// With portions 1 to 3 and the engine option 1 written, a forced read refreshes the sample and
// fetch geometry only (six registers), although the grant times were never written; without
// the option written it reads all traits again.
TEST(CommandControl, ForcedTraitReadIsPartialOnceTheEngineOptionIsWritten) {
  for (const bool optionWritten : {true, false}) {
    SCOPED_TRACE(optionWritten);
    Engine e;
    tStatus status;
    auto control = e.make(status);
    control->setEngineOption(1, status);
    control->writeRecordLayout(status, true);
    control->writeTriggerWindow(status, true);
    control->writeImmediateTriggers(status, true);
    if (optionWritten) control->writeEngineOption(status, true);
    ASSERT_EQ(0, status.code);
    // Reset so that only the forced read below is counted.
    e.engine().registers().readCount = 0;
    zumrecacq::HardwareTraits traits;
    control->getHardwareTraits(traits, status, true);
    ASSERT_EQ(0, status.code);
    // 13 is a full read: the twelve trait registers plus register 44, the same as the batch read
    // at construction.
    EXPECT_EQ(optionWritten ? 6u : 13u, e.engine().registers().readCount);
  }
}

TEST(CommandControl, FullCommitAcknowledgesOnlyTheEngineOption) {
  Engine e;
  tStatus status;
  auto control = e.make(status);
  control->setEngineOption(1, status);
  control->writeSettings(status, true);
  ASSERT_EQ(0, status.code);
  // The whole commit is sixteen write words, and only the last one asks for completion.
  std::vector<bool> expected(9 + 4 + 1 + 1 + 1, false);
  expected.push_back(true);
  EXPECT_EQ(expected, e.acknowledged());
  // That last write is register 43 carrying the option value 1.
  EXPECT_EQ((std::pair<std::uint32_t, std::uint64_t>{43, 1}), e.writes().back());
  // Nothing changed: a second commit without force writes nothing.
  e.sim.fpga().clearLogs();
  control->writeSettings(status, false);
  EXPECT_TRUE(e.sim.fpga().words.empty());
}

TEST(CommandControl, EngineOptionOnOlderEngines) {
  Engine v3(3, 2);
  tStatus status;
  auto control = v3.make(status);
  // On version 3, an unforced write on a fresh control still sends all three option registers, and
  // only the last one asks for completion.
  control->writeEngineOption(status, false);
  EXPECT_EQ((Writes{{42, 32}, {41, 32}, {43, 2}}), v3.writes());
  EXPECT_EQ((std::vector<bool>{false, false, true}), v3.acknowledged());

  Engine v2(2, 2);
  // On version 2 the option is unsupported: the status ends as -52002 and no register is written.
  tStatus unsupported;
  auto old = v2.make(unsupported);
  old->setEngineOption(1, unsupported);
  old->writeEngineOption(unsupported, true);
  EXPECT_EQ(-52002, unsupported.code);
  EXPECT_TRUE(v2.writes().empty());
}

TEST(CommandControl, RecordRequestSplitsTheBitWindowIntoMemoryWords) {
  Engine e;
  tStatus status;
  auto control = e.make(status);
  zumrecacq::RecordReadout r;
  r.slotBaseWord = 40;
  r.startBit = 100;
  r.lengthBits = 300;
  r.absoluteStartBit = 123456;
  r.recordNumber = 2;
  r.options = {7, 0x12345};
  // The request reaches the engine as write words, and the simulated engine keeps what it decoded
  // from them.
  control->requestRecord(r, status);
  ASSERT_EQ(0, status.code);
  ASSERT_EQ(1u, e.engine().requests.size());
  const zufpgasim::EngineRecordRequest& got = e.engine().requests[0];
  EXPECT_EQ(40u, got.baseWord);
  // 100 / 512 rounds down to 0, so the window begins in the slot's first word at bit 100.
  EXPECT_EQ(0u, got.firstWord);
  EXPECT_EQ(100u, got.startBit);
  // 100 + 300 = 400 bits, which stays within one 512-bit word.
  EXPECT_EQ(1u, got.words);
  EXPECT_EQ(300u, got.lengthBits);
  EXPECT_EQ(123456u, got.absoluteStartBit);
  EXPECT_EQ(2u, got.recordNumber);
  EXPECT_EQ(7u, got.option8);
  EXPECT_EQ(0x12345u, got.option32);
  // The request consists of ten write words, none of which asks for completion.
  EXPECT_EQ(std::vector<bool>(10, false), e.acknowledged());

  // The window crosses a word boundary: start bit 500 of 512, 300 bits long.
  r.startBit = 1024 + 500;
  control->requestRecord(r, status);
  // 1524 = 2 * 512 + 500, so the window starts in word 2 at bit 500. Since 500 + 300 = 800 passes
  // 512, it spans two words.
  EXPECT_EQ(2u, e.engine().requests[1].firstWord);
  EXPECT_EQ(500u, e.engine().requests[1].startBit);
  EXPECT_EQ(2u, e.engine().requests[1].words);
}

TEST(CommandControl, RecordRequestOnTraitsThatCannotDescribeASampleIsRefused) {
  zufpgasim::EngineTraits traits;
  // With no fetch channels, the traits cannot describe a sample.
  traits.fetchChannels = 0;
  Engine e(4, 2, traits);
  tStatus status;
  auto control = e.make(status);
  control->requestRecord(zumrecacq::RecordReadout(), status);
  EXPECT_EQ(zumrecacq_errors::kErrorInconsistentEngineTraits, status.code);
  // No request reaches the engine's list.
  EXPECT_TRUE(e.engine().requests.empty());
}

TEST(CommandControl, Commands) {
  Engine e;
  tStatus status;
  auto control = e.make(status);
  control->startAcquisition(status);
  control->requestStatus(status);
  // Two calls produce three command words, in this order.
  EXPECT_EQ((std::vector<std::uint64_t>{0x10, 0x02, 0x08}), e.engine().commands);

  tStatus failed;
  failed.code = -9;
  // Both calls run with a status that has already failed.
  control->requestStatus(failed);
  control->abortAcquisition(failed);
  // abortAcquisition still sends its command, and the earlier code -9 is kept.
  EXPECT_EQ(0x04u, e.engine().commands.back());
  EXPECT_EQ(-9, failed.code);

  control->setMemoryReadGrantTime(55, status);
  control->writeMemoryReadGrantTime(status, false);
  e.engine().commands.clear();
  e.sim.fpga().clearLogs();
  // The reset comes after the grant time was set to 55 and written.
  control->resetEngine(status);
  EXPECT_EQ(std::vector<std::uint64_t>{0x01}, e.engine().commands);
  // The reset puts the pending grant time back to its default of 100.
  EXPECT_EQ(100u, control->pendingSettings().memoryReadGrantTime);
  EXPECT_EQ(0, status.code);
  EXPECT_EQ(std::vector<std::size_t>({1, 12, 1}), e.sim.fpga().chunks);  // reset, then the traits again
}

TEST(CommandControl, StatusBits) {
  Engine e;
  tStatus status;
  auto control = e.make(status);
  // Both start at 9, so a read that stored nothing would show up.
  std::uint8_t bit0 = 9, bit2 = 9;
  e.engine().statusBits = 0x4;
  // 0x4 has only bit 2 set; 0x1 below has only bit 0.
  control->readStatusBit0(&bit0, status);
  control->readStatusBit2(&bit2, status);
  EXPECT_EQ(0, bit0);
  EXPECT_EQ(1, bit2);
  e.engine().statusBits = 0x1;
  control->readStatusBit0(&bit0, status);
  control->readStatusBit2(&bit2, status);
  EXPECT_EQ(1, bit0);
  EXPECT_EQ(0, bit2);
}

// The simulated engine acquires on start and answers record requests through its FIFOs.
TEST(SimulatedEngine, StartReportsEachRecordThroughTheStatusFifo) {
  Engine e;
  tStatus status;
  auto control = e.make(status);
  zumrecacq::AcquisitionSettings settings = control->pendingSettings();
  settings.numberOfRecords = 2;
  settings.recordSlots = 2;
  settings.wordsPerSlot = 1000;
  settings.pretriggerSamples = 10;
  // 10 + 990 = 1000 samples per record.
  settings.posttriggerSamples = 990;
  settings.timestampsPerRecord = 2;
  control->setSettings(settings, status);
  control->writeSettings(status, true);
  control->startAcquisition(status);
  ASSERT_EQ(0, status.code);
  zufpgasim::DmaFifo* fifo = e.sim.board->fifo("acq.status fifo 0");
  // Sized to everything the FIFO holds, so one read with timeout 0 drains it.
  std::vector<std::uint64_t> words(fifo->backlogElements() + fifo->hostElements());
  std::size_t remaining = 0;
  ASSERT_EQ(0, fifo->read(words.data(), words.size(), 0, &remaining));
  ASSERT_EQ(2u * 2 * 8, words.size());  // two records of eight messages
  const std::uint64_t second = 1000 * 512;  // bit address of slot 1
  // Tag and value pairs of the second record. The pre- and post-trigger counts share one word,
  // with 990 in the high half. The values 10 * 64 and 1000 * 64 are 10 and 1000 sample times of 64
  // bits each, added to the slot's address.
  const std::vector<std::uint64_t> expected = {2, second,
                                               7, 10 | 990ull << 32,
                                               4, second + 10 * 64,
                                               1, 1ull << 61 | 10000,
                                               1, 2ull << 61 | 10010,
                                               6, 0,
                                               5, second + 1000 * 64,
                                               3, 0};
  // Words from index 16 on belong to the second record.
  EXPECT_EQ(expected, std::vector<std::uint64_t>(words.begin() + 16, words.end()));
  EXPECT_EQ(2u, e.engine().recordsAcquired());
  EXPECT_FALSE(e.engine().running());
}

TEST(SimulatedEngine, RecordRequestStreamsTheWindowIntoTheFetchFifo) {
  zufpgasim::EngineTraits traits;
  traits.fetchChannels = 2;
  traits.fetchWordBits = 128;  // four sample groups of two 16-bit samples per word
  Engine e(4, 2, traits);
  tStatus status;
  auto control = e.make(status);
  control->writeSettings(status, true);
  control->startAcquisition(status);
  zumrecacq::RecordReadout r;
  // The window starts at sample time 2 and covers ten sample times of 64 bits each.
  r.startBit = 2 * 64;
  r.absoluteStartBit = 2 * 64;
  r.lengthBits = 10 * 64;
  r.recordNumber = 0;
  control->requestRecord(r, status);
  ASSERT_EQ(0, status.code);
  zufpgasim::DmaFifo* fetch = e.sim.board->fifo("acq.fetch fifo 0");
  // Sized so that one read drains the FIFO.
  std::vector<std::uint8_t> bytes(fetch->backlogElements() + fetch->hostElements());
  std::size_t remaining = 0;
  ASSERT_EQ(0, fetch->read(bytes.data(), bytes.size(), 0, &remaining));
  // Each group is two channels of 2 bytes, so ten groups take 40 bytes. A 128-bit word holds four
  // groups, so the window fills three words, twelve groups, and the last two groups are zero
  // padding.
  ASSERT_EQ(40u + 8u, bytes.size());  // ten sample groups and two pad groups
  // Sample 2 of channel 1, then sample 3 of channel 0, little-endian.
  const std::uint16_t s2c1 = static_cast<std::uint16_t>(e.engine().waveform(1, 0, 2));
  EXPECT_EQ(s2c1, bytes[2] | bytes[3] << 8);
  const std::uint16_t s3c0 = static_cast<std::uint16_t>(e.engine().waveform(0, 0, 3));
  EXPECT_EQ(s3c0, bytes[4] | bytes[5] << 8);
  EXPECT_EQ(std::vector<std::uint8_t>(8, 0), std::vector<std::uint8_t>(bytes.end() - 8, bytes.end()));
  // The request's answer closes the status FIFO's messages: the record is still in memory.
  zufpgasim::DmaFifo* statusFifo = e.sim.board->fifo("acq.status fifo 0");
  std::vector<std::uint64_t> words(statusFifo->backlogElements() + statusFifo->hostElements());
  ASSERT_EQ(0, statusFifo->read(words.data(), words.size(), 0, &remaining));
  EXPECT_EQ((std::vector<std::uint64_t>{0, 0}), std::vector<std::uint64_t>(words.end() - 2, words.end()));
}

}  // namespace
