// The register bus against the simulated board's side of the protocol.
#include <gtest/gtest.h>

#include <vector>

#include "zuifw/FIFORegBus.h"
#include "zuifw/RegisterAccess.h"
#include "zuifw/SimulatedBus.h"
#include "zuifw/zuifwErrors.h"

namespace {

using nZUAPALS100::tStatus;
using zufpgasim::BusEvent;

// The expected words show the layout: the top byte names the word kind, the next 16 bits the low
// address bits, the next 32 the low value bits and the low byte the target; an address beyond 16
// bits or a value beyond 32 bits adds an extension word first with the high parts in the same
// fields.
TEST(RegisterBusEncoding, WordsOfReadsAndWrites) {
  struct ReadCase {
    std::uint8_t target;
    std::uint64_t address;
    std::vector<std::uint64_t> words;
  } reads[] = {
      {1, 0x12345, {0x0600010000000001, 0x0223450000000001}},
      {3, 0xFFFF, {0x02FFFF0000000003}},
      {3, 0x10000, {0x0600010000000003, 0x0200000000000003}},
  };
  // 0xFFFF fits one word, while 0x10000 needs the extension word.
  for (const ReadCase& c : reads) {
    std::vector<std::uint64_t> words;
    zuifw::encodeRead({c.target, c.address}, words);
    EXPECT_EQ(c.words, words);
  }
  struct WriteCase {
    zuifw::WriteRequest request;
    bool completion;
    std::vector<std::uint64_t> words;
  } writes[] = {
      {{2, 0x10, 0x1000000FF}, true, {0x0400000000000102, 0x010010000000FF02}},
      {{2, 0x10, 0xFFFFFFFF}, false, {0x000010FFFFFFFF02}},
      {{2, 0x10, 0x100000000}, false, {0x0400000000000102, 0x0000100000000002}},
      {{2, 0xFFFF, 5}, false, {0x00FFFF0000000502}},
      {{2, 0x10000, 5}, false, {0x0400010000000002, 0x0000000000000502}},
  };
  // 0xFFFFFFFF fits one word and 0x100000000 needs an extension; only the main word carries the
  // completion request, as the 0x01 top byte of the first case shows.
  for (const WriteCase& c : writes) {
    std::vector<std::uint64_t> words;
    zuifw::encodeWrite(c.request, c.completion, words);
    EXPECT_EQ(c.words, words);
  }
}

// Each test gets a fresh simulated board and bus; trigger() is the register file of subsystem 2002
// and triggerBase() its address, so requests built on it land in that file.
class RegisterBus : public ::testing::Test {
 protected:
  zutest::SimulatedBus sim;
  zufpgasim::RegisterFile& trigger() { return *sim.board->subsystem(2002); }
  std::uint64_t triggerBase() const { return zufpgasim::digitizerBase(2002); }
};

TEST_F(RegisterBus, ConstructionConfiguresTheInstructionFifo) {
  EXPECT_EQ(0, sim.constructionStatus.code);
  // Construction sizes the host instruction FIFO, and the depth the bus reports matches the
  // board's.
  EXPECT_EQ(10240u, sim.bus->getFifoDepth());
  EXPECT_EQ(10240u, sim.board->fifo("reg.host instruction fifo 0")->depth());
}

TEST_F(RegisterBus, WritesReachTheRegisterFileAndReadsReturnIt) {
  tStatus status;
  const zuifw::WriteRequest writes[] = {{1, triggerBase() + 3, 0x123456789}, {1, triggerBase() + 5, 0x42}};
  sim.bus->writeMany(writes, 2, true, status, 1000);
  const zuifw::ReadRequest reads[] = {{1, triggerBase() + 5}, {1, triggerBase() + 3}};
  std::uint64_t values[2] = {};
  sim.bus->readMany(reads, 2, values, status, 1000);
  EXPECT_EQ(0, status.code);
  EXPECT_EQ(0x42u, values[0]);
  EXPECT_EQ(0x123456789u, values[1]);
  // Values come back in request order, not address order, the 33-bit value survives through the
  // extension word, and control ends at 0.
  EXPECT_EQ(0u, sim.fpga().control());
}

TEST_F(RegisterBus, AllReadsOfABatchAreQueuedBeforeTheFirstResult) {
  tStatus status;
  std::vector<zuifw::ReadRequest> reads;
  for (std::uint64_t i = 0; i < 8; ++i) reads.push_back({1, triggerBase() + i});
  std::vector<std::uint64_t> values(reads.size());
  sim.bus->readMany(reads.data(), reads.size(), values.data(), status, 1000);
  ASSERT_EQ(0, status.code);
  // Counts instruction words logged before the first data read; all 8 means the whole batch was
  // queued first, as one chunk of 8.
  std::size_t wordsBeforeFirstResult = 0;
  for (const BusEvent& e : sim.fpga().events) {
    if (e.kind == BusEvent::DataRead) break;
    if (e.kind == BusEvent::InstructionWord) ++wordsBeforeFirstResult;
  }
  EXPECT_EQ(8u, wordsBeforeFirstResult);
  EXPECT_EQ(std::vector<std::size_t>{8}, sim.fpga().chunks);
}

TEST_F(RegisterBus, LongBatchesGoOutInChunksThatNeverSplitARequest) {
  tStatus status;
  std::vector<zuifw::WriteRequest> oneWord(300, zuifw::WriteRequest{1, triggerBase() + 1, 1});
  sim.bus->writeMany(oneWord.data(), oneWord.size(), false, status, 1000);
  // A chunk goes out once it holds 255 words, so 300 one-word writes split into 255 and 45.
  EXPECT_EQ((std::vector<std::size_t>{255, 45}), sim.fpga().chunks);

  sim.fpga().clearLogs();
  // 254 one-word requests leave room below the threshold; a two-word request then fills 256.
  std::vector<zuifw::WriteRequest> mixed(254, zuifw::WriteRequest{1, triggerBase() + 1, 1});
  mixed.push_back({1, triggerBase() + 1, 0x100000000u});
  for (int i = 0; i < 10; ++i) mixed.push_back({1, triggerBase() + 1, (i % 2) ? 0x100000000u : 1u});
  sim.bus->writeMany(mixed.data(), mixed.size(), false, status, 1000);
  EXPECT_EQ(0, status.code);
  std::size_t total = 0;
  for (std::size_t chunk : sim.fpga().chunks) {
    // No chunk exceeds 256 words, and the chunks together account for every word written.
    EXPECT_LE(chunk, 256u);
    total += chunk;
  }
  EXPECT_EQ(sim.fpga().words.size(), total);
  EXPECT_EQ(256u, sim.fpga().chunks.front());
  // Every extension word is followed by its main word in the same chunk.
  std::size_t at = 0;
  for (std::size_t chunk : sim.fpga().chunks) {
    // A chunk ending in an extension word (top byte 0x04) would split a request across chunks.
    EXPECT_NE(0x04u, sim.fpga().words[at + chunk - 1] >> 56);
    at += chunk;
  }
}

TEST_F(RegisterBus, OnlyTheLastWriteAsksForCompletion) {
  tStatus status;
  const zuifw::WriteRequest writes[] = {{1, triggerBase(), 1}, {1, triggerBase() + 1, 2}, {1, triggerBase() + 2, 3}};
  sim.bus->writeMany(writes, 3, true, status, 1000);
  ASSERT_EQ(3u, sim.fpga().words.size());
  // Top byte 0x00 is a write without completion and 0x01 with it; the batch asks once, on its last
  // word.
  EXPECT_EQ(0x00u, sim.fpga().words[0] >> 56);
  EXPECT_EQ(0x00u, sim.fpga().words[1] >> 56);
  EXPECT_EQ(0x01u, sim.fpga().words[2] >> 56);

  sim.fpga().clearLogs();
  sim.bus->writeMany(writes, 3, false, status, 1000);
  for (std::uint64_t w : sim.fpga().words) EXPECT_EQ(0x00u, w >> 56);
  // Without completion only instruction words are logged: no status or data wait follows.
  for (const BusEvent& e : sim.fpga().events) EXPECT_EQ(BusEvent::InstructionWord, e.kind);
  EXPECT_EQ(0, status.code);
}

TEST_F(RegisterBus, TimeoutZeroReadsTheStatusOnceThenTimesOut) {
  // The stalled FPGA never reports a result, so the read can only time out.
  sim.fpga().stalled = true;
  tStatus status;
  const zuifw::ReadRequest read{1, triggerBase()};
  std::uint64_t value = 99;
  sim.bus->read(&read, &value, status, 0);
  EXPECT_EQ(-52007, status.code);
  EXPECT_STREQ("zu4410api", status.component);
  // The output is zeroed on failure, replacing the 99 it held.
  EXPECT_EQ(0u, value);
  std::size_t statusReads = 0;
  for (const BusEvent& e : sim.fpga().events) statusReads += e.kind == BusEvent::StatusRead;
  // A zero timeout polls the status exactly once rather than failing without looking.
  EXPECT_EQ(1u, statusReads);
  // The control register is returned to idle even after the failure.
  EXPECT_EQ(BusEvent::ControlWrite, sim.fpga().events.back().kind);
  EXPECT_EQ(0u, sim.fpga().events.back().value);
}

TEST_F(RegisterBus, ErrorBitGivesTheFpgasCode) {
  // An error on a read makes the data register carry the cause: 1 maps to the reported-error code,
  // 0 and other positive values to the unknown-error code, and a negative value becomes the status
  // code itself.
  struct Case {
    std::int64_t dataValue;
    std::int64_t code;
  } cases[] = {{1, zuifw_errors::kErrorFpgaReportedError},
               {0, zuifw_errors::kErrorFpgaUnknownError},
               {7, zuifw_errors::kErrorFpgaUnknownError},
               {-61234, -61234}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataValue);
    sim.fpga().errorAt[{1, triggerBase() + 2}] = c.dataValue;
    tStatus status;
    const zuifw::ReadRequest read{1, triggerBase() + 2};
    std::uint64_t value = 0;
    sim.bus->read(&read, &value, status, 1000);
    EXPECT_EQ(c.code, status.code);
    // The bus recovers: the next transaction works.
    sim.fpga().errorAt.clear();
    tStatus next;
    sim.bus->read(&read, &value, next, 1000);
    EXPECT_EQ(0, next.code);
  }
}

TEST_F(RegisterBus, WriteCompletionErrorIsReported) {
  // The completion of a write reports an error through the same path as a read result.
  sim.fpga().errorAt[{1, triggerBase() + 4}] = 1;
  tStatus status;
  const zuifw::WriteRequest write{1, triggerBase() + 4, 5};
  sim.bus->write(&write, true, status, 1000);
  EXPECT_EQ(zuifw_errors::kErrorFpgaReportedError, status.code);
  EXPECT_EQ(0u, sim.fpga().control());
}

TEST_F(RegisterBus, EmptyBatchOrEarlierErrorTouchesNothing) {
  tStatus status;
  // Zero-length batches return at once, and a status that already holds an error makes read do
  // nothing and keep that code.
  sim.bus->readMany(nullptr, 0, nullptr, status, 1000);
  sim.bus->writeMany(nullptr, 0, true, status, 1000);
  tStatus failed;
  failed.code = -5;
  const zuifw::ReadRequest read{1, triggerBase()};
  std::uint64_t value = 0;
  sim.bus->read(&read, &value, failed, 1000);
  // None of the three calls logged any bus event.
  EXPECT_TRUE(sim.fpga().events.empty());
  EXPECT_EQ(0, status.code);
  EXPECT_EQ(-5, failed.code);
}

TEST_F(RegisterBus, NegativeTimeoutOtherThanMinusOneIsRefused) {
  tStatus status;
  const zuifw::ReadRequest read{1, triggerBase()};
  std::uint64_t value = 0;
  // -2 is refused with its own code, while -1, waiting without limit, succeeds.
  sim.bus->read(&read, &value, status, -2);
  EXPECT_EQ(-52005, status.code);
  tStatus forever;
  sim.bus->read(&read, &value, forever, -1);
  EXPECT_EQ(0, forever.code);
}

TEST_F(RegisterBus, FailingFifoWriteStopsTheCallButLeavesControlIdle) {
  // The FIFO write fails with the injected code, yet the last logged event is still a control
  // write.
  sim.board->failCall("ZuFpgaDll_WriteFifoU64", -63200);
  tStatus status;
  const zuifw::ReadRequest read{1, triggerBase()};
  std::uint64_t value = 0;
  sim.bus->read(&read, &value, status, 1000);
  EXPECT_EQ(-63200, status.code);
  ASSERT_FALSE(sim.fpga().events.empty());
  EXPECT_EQ(BusEvent::ControlWrite, sim.fpga().events.back().kind);
}

// A handshake step that fails leaves the FPGA holding a result or a completion; the bus resets
// itself so that the next transaction collects its own. A fault that lasts into that reset
// leaves the reset to the next transaction.
TEST_F(RegisterBus, AFailedHandshakeLeavesNothingForTheNextTransaction) {
  struct Case {
    const char* failing;  // its call number `after` + 1 in the transaction fails, and `times` in all
    bool write;           // a write with completion, else a read
    int times;
    int after;
  } cases[] = {
      {"ZuFpgaDll_ReadU32", false, 1, 0},   // the wait for the result
      {"ZuFpgaDll_WriteU32", false, 1, 0},  // the read acknowledgement
      {"ZuFpgaDll_ReadU64", false, 1, 0},   // the data register
      {"ZuFpgaDll_ReadU32", true, 1, 0},    // the wait for the completion
      {"ZuFpgaDll_WriteU32", true, 1, 0},   // the completion acknowledgement
      // The return of control to idle and the reset pulse: control stays at the acknowledgement.
      {"ZuFpgaDll_WriteU32", false, 2, 1},
      {"ZuFpgaDll_WriteU32", true, 2, 1},
      // The acknowledgement, the return to idle and the reset pulse.
      {"ZuFpgaDll_WriteU32", false, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.failing << (c.write ? " write" : " read") << " times " << c.times
                                      << " after " << c.after);
    // Registers 1 and 2 hold distinct values, so a stale result left by a failed read of register
    // 1 would show as 0xAAAA in place of the expected 0xBBBB.
    trigger().setValue(1, 0xAAAA);
    trigger().setValue(2, 0xBBBB);
    sim.board->failCall(c.failing, -63100, c.times, c.after);
    tStatus failed;
    if (c.write) {
      const zuifw::WriteRequest write{1, triggerBase() + 3, 0xCCCC};
      sim.bus->write(&write, true, failed, 1000);
    } else {
      const zuifw::ReadRequest read{1, triggerBase() + 1};
      std::uint64_t value = 0;
      sim.bus->read(&read, &value, failed, 1000);
    }
    EXPECT_EQ(-63100, failed.code);
    tStatus status;
    const zuifw::ReadRequest next{1, triggerBase() + 2};
    std::uint64_t value = 0;
    // Whatever step failed, the next read must return its own register's value and leave control
    // at 0.
    sim.bus->read(&next, &value, status, 1000);
    EXPECT_EQ(0, status.code);
    EXPECT_EQ(0xBBBBu, value);
    EXPECT_EQ(0u, sim.fpga().control());
    // And a write with completion after it is acknowledged as its own.
    const zuifw::WriteRequest write{1, triggerBase() + 4, 0xDDDD};
    sim.bus->write(&write, true, status, 1000);
    EXPECT_EQ(0, status.code);
    EXPECT_EQ(0xDDDDu, trigger().value(4));
  }
}

TEST_F(RegisterBus, ResetRestartsTheFifoAndPulsesControl) {
  // Cleared first so that indices 0 and 1 hold the reset's own calls.
  sim.board->calls.clear();
  tStatus status;
  sim.bus->reset(status);
  EXPECT_EQ(0, status.code);
  std::vector<std::uint64_t> controls;
  for (const BusEvent& e : sim.fpga().events) {
    if (e.kind == BusEvent::ControlWrite) controls.push_back(e.value);
  }
  EXPECT_EQ((std::vector<std::uint64_t>{3, 0}), controls);
  EXPECT_EQ("ZuFpgaDll_StopFifo", sim.board->calls.at(0));
  EXPECT_EQ("ZuFpgaDll_StartFifo", sim.board->calls.at(1));
}

TEST_F(RegisterBus, RegisterAccessNarrowsAndMasks) {
  zufpgasim::Board& board = *sim.board;
  zuifw::Context context;
  context.target = 1;
  context.base = triggerBase();
  zuifw::RegisterAccess access(sim.bus.get(), &context, true);
  tStatus status;
  // A uint8 write keeps only the low byte: 0x1FF is stored as 0xFF.
  access.write<std::uint8_t>(1, static_cast<std::uint8_t>(0x1FF), status);
  EXPECT_EQ(0xFFu, trigger().value(1));
  trigger().setValue(2, 0x1122334455667788u);
  // Narrow reads return the low bits of the 64-bit register; the full-width read returns it
  // unchanged.
  EXPECT_EQ(0x55667788u, access.read<std::uint32_t>(2, status));
  EXPECT_EQ(0x88u, access.read<std::uint8_t>(2, status));
  EXPECT_EQ(0x1122334455667788u, access.read<std::uint64_t>(2, status));
  EXPECT_EQ(0, status.code);
  (void)board;
}

}  // namespace
