// Registers, DMA FIFOs and the bitfile lookup over a session of the simulated board.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ZuFpgaDll.h"
#include "ZuFpgaSim.h"
#include "support/jsonz/jsonz.h"
#include "support/zuerr/Exception.h"
#include "zuisl/Bitfile.h"
#include "zuisl/Fifo.h"
#include "zuisl/Register.h"

namespace {

using nZUAPALS100::tStatus;

// SetUp adds two resources to the digitizer design: a plain 32-bit register preset to 0x1234 and a
// host-to-FPGA byte FIFO. It then opens a session on that design and reads its bitfile. TearDown
// resets the simulator so no board state carries into the next test.
class FpgaResources : public ::testing::Test {
 protected:
  void SetUp() override {
    zufpgasim::reset();
    zufpgasim::Design design = zufpgasim::digitizerDesign();
    design.registers.push_back({"plain u32", 32, zufpgasim::RegisterRole::Plain, 0, 0x1234});
    design.fifos.push_back({"host to fpga u8", zufpgasim::Direction::HostToTarget, 1, false, 0});
    zufpgasim::registerBitfile("resources.wirobitx", design);
    // A fatal failure here stops the test before its body runs, so the tests can rely on session
    // and board.
    ASSERT_EQ(0, ZuFpgaDll_Open("resources.wirobitx", nullptr, "PXI1Slot3", 0x80000000u, &session));
    board = zufpgasim::boardOfSession(session);
    bitfile = std::make_unique<zuisl::BitfilePexaShared>(session);
  }
  void TearDown() override { zufpgasim::reset(); }

  std::uint32_t session = 0;
  zufpgasim::Board* board = nullptr;
  std::unique_ptr<zuisl::BitfilePexaShared> bitfile;
};

// Returns one string member of the status's JSON text, built from the pointer and the length that
// jsonz reports.
std::string member(const zuerr::Status& status, const char* key) {
  std::size_t length = 0;
  const char* text = jsonz_getString(jsonz_findMember(status.jsonText(), key), "", &length);
  return std::string(text, length);
}

TEST_F(FpgaResources, BitfileSignatureIsReadAtConstruction) {
  EXPECT_EQ(0, std::memcmp(bitfile->signature, board->design().signature, sizeof bitfile->signature));
}

// findResource picks the library call from the type code. Codes 36 to 71 use the FIFO lookup and
// all other codes use the register lookup; the pairs 35/36 and 71/72 test the edges. Each case
// must make exactly one library call.
TEST_F(FpgaResources, TypeCodeChoosesFifoOrRegisterLookupAtTheBoundaries) {
  struct Case {
    std::uint32_t type;
    bool fifo;
  } cases[] = {{35, false}, {36, true}, {71, true}, {72, false}, {15, false}, {53, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    board->calls.clear();
    // The name has to exist for the chosen kind so that the lookup succeeds and exactly one call
    // is logged.
    const char* name = c.fifo ? "acq.fetch fifo 0" : "fifo reg bus ctrl 0";
    EXPECT_NO_THROW(bitfile->findResource(name, c.type));
    ASSERT_EQ(1u, board->calls.size());
    EXPECT_EQ(c.fifo ? "ZuFpgaDll_FindFifoPrivate" : "ZuFpgaDll_FindRegisterPrivate", board->calls[0]);
  }
}

TEST_F(FpgaResources, MissingResourceThrowsTheLibraryCodeWithItsSite) {
  try {
    // The thrown status carries the library's not-found code, the component and the source file
    // that threw. The test reads the last two back from the status JSON.
    bitfile->findResource("no such fifo", zuisl::kResourceFetchFifo);
    FAIL() << "no exception";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(zufpgasim::kErrorResourceNotFound, e.status.code);
    EXPECT_EQ("zu4410api", member(e.status, "component"));
    EXPECT_NE(std::string::npos, member(e.status, "file").find("zuisl/Bitfile.cpp"));
  }
}

TEST_F(FpgaResources, SessionWithBit13IsRefusedBeforeTheLibraryIsAsked) {
  board->calls.clear();
  try {
    // 0x2000 is bit 13. The constructor rejects such a handle with -52 before any library call, so
    // board->calls stays empty.
    zuisl::BitfilePexaShared refused(session | 0x2000u);
    FAIL() << "no exception";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(-52, e.status.code);
    EXPECT_EQ("-52", member(e.status, "error_constant"));
    EXPECT_EQ("Invalid Pexa handle!", member(e.status, "reason:"));
    EXPECT_EQ("zu4410api", member(e.status, "component"));
  }
  EXPECT_TRUE(board->calls.empty());
}

TEST_F(FpgaResources, FailingSignatureReadThrows) {
  // The signature is read in the constructor, so a failure there surfaces as the code of the
  // exception.
  board->failCall("ZuFpgaDll_GetBitfileSignature", -63100);
  try {
    zuisl::BitfilePexaShared failed(session);
    FAIL() << "no exception";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(-63100, e.status.code);
  }
}

// A read returns 0 in two cases: when the status already holds an error, in which case no library
// call is made, and when the library call fails. In the second case the failure's code and
// component are recorded in the status.
TEST_F(FpgaResources, RegisterReadSkipsOnEarlierErrorAndKeepsTheLibraryValueOnFailure) {
  zuisl::RegisterFpgaHw<unsigned int> reg(session, bitfile->findResource("plain u32", 1));
  tStatus ok;
  EXPECT_EQ(0x1234u, reg.read(ok));
  EXPECT_EQ(0, ok.code);

  tStatus failed;
  failed.code = -1;
  board->calls.clear();
  EXPECT_EQ(0u, reg.read(failed));
  EXPECT_TRUE(board->calls.empty());

  tStatus status;
  board->failCall("ZuFpgaDll_ReadU32", -63101);
  EXPECT_EQ(0u, reg.read(status));
  EXPECT_EQ(-63101, status.code);
  EXPECT_STREQ("zu4410api", status.component);
  // Later operations on the same status are skipped.
  reg.write(7, status);
  // The write is skipped because the status still holds -63101, so the board's register keeps
  // 0x1234.
  EXPECT_EQ(0x1234u, board->registers.back().value);
}

TEST_F(FpgaResources, LibraryWarningIsRecordedAndTheCallStillRuns) {
  zuisl::RegisterFpgaHw<unsigned int> reg(session, bitfile->findResource("plain u32", 1));
  tStatus status;
  // A positive code is only a warning. It is stored in the status, the write still lands, and the
  // next read on the same status still runs and returns 0x55.
  board->failCall("ZuFpgaDll_WriteU32", 63001);
  reg.write(0x55, status);
  EXPECT_EQ(63001, status.code);
  EXPECT_EQ(0x55u, reg.read(status));
}

// restart stops the FIFO and then starts it. When the stop fails, the start is not attempted; with
// a clean status, both calls are made in that order.
TEST_F(FpgaResources, RestartWithFailingStopDoesNotStart) {
  zuisl::FifoFpgaHw<unsigned long> fifo(session, bitfile->findResource("acq.status fifo 0", 44));
  board->failCall("ZuFpgaDll_StopFifo", -63102);
  board->calls.clear();
  tStatus status;
  fifo.restart(status);
  EXPECT_EQ(-63102, status.code);
  EXPECT_EQ(std::vector<std::string>{"ZuFpgaDll_StopFifo"}, board->calls);

  tStatus fine;
  board->calls.clear();
  fifo.restart(fine);
  EXPECT_EQ((std::vector<std::string>{"ZuFpgaDll_StopFifo", "ZuFpgaDll_StartFifo"}), board->calls);
}

// For each element type, both reserved calls fail with -52002. They leave the outputs at their
// preset values (nullptr, 7 and 9) and make no library call.
template <typename T>
void expectReservedUnsupported(zuisl::Fifo<T>& fifo, zufpgasim::Board& board) {
  for (int which = 10; which <= 11; ++which) {
    tStatus status;
    T* elements = nullptr;
    std::size_t acquired = 7, remaining = 9;
    board.calls.clear();
    if (which == 10)
      fifo.reserved10(&elements, 4, 0, &acquired, &remaining, status);
    else
      fifo.reserved11(&elements, 4, 0, &acquired, &remaining, status);
    EXPECT_EQ(-52002, status.code);
    EXPECT_EQ(nullptr, elements);
    EXPECT_EQ(7u, acquired);
    EXPECT_EQ(9u, remaining);
    EXPECT_TRUE(board.calls.empty());
  }
}

TEST_F(FpgaResources, ReservedOperationsAreUnsupportedForBothElementTypes) {
  // Type codes 38 and 44 both lie in the FIFO range, so both names resolve as FIFOs.
  zuisl::FifoFpgaHw<unsigned char> bytes(session, bitfile->findResource("acq.fetch fifo 0", 38));
  zuisl::FifoFpgaHw<unsigned long> words(session, bitfile->findResource("acq.status fifo 0", 44));
  expectReservedUnsupported(bytes, *board);
  expectReservedUnsupported(words, *board);
}

TEST_F(FpgaResources, BoardFilledFifoIsReadInPlaceAndAcrossTheRingsEnd) {
  zuisl::FifoFpgaHw<unsigned char> fifo(session, bitfile->findResource("acq.fetch fifo 0", 38));
  tStatus status;
  std::size_t depth = 0;
  fifo.configure(8, &depth, status);
  fifo.start(status);
  // The wrap-around below depends on this depth of 8 elements.
  ASSERT_EQ(8u, depth);
  zufpgasim::DmaFifo* model = board->fifo("acq.fetch fifo 0");
  const std::uint8_t first[6] = {1, 2, 3, 4, 5, 6};
  model->push(first, 6);

  unsigned char* data = nullptr;
  std::size_t acquired = 0, remaining = 0;
  // The first six bytes fill slots 0 to 5 and are acquired in place, straight from the host
  // buffer.
  fifo.acquireReadElements(&data, 6, 0, &acquired, &remaining, status);
  ASSERT_EQ(0, status.code);
  ASSERT_EQ(6u, acquired);
  EXPECT_EQ(0u, remaining);
  EXPECT_EQ(std::vector<unsigned char>(first, first + 6), std::vector<unsigned char>(data, data + 6));
  fifo.releaseElements(4, status);  // 5 and 6 stay acquired

  // Four more elements wrap around the host buffer: an acquire gets the run up to its end.
  const std::uint8_t second[4] = {7, 8, 9, 10};
  model->push(second, 4);
  // After releasing 4 elements, 2 are still acquired and the next read starts at slot 6. The new
  // bytes go to slots 6, 7, 0 and 1, so this acquire stops at the end of the buffer with 2
  // elements, and the next one gets the wrapped 2.
  fifo.acquireReadElements(&data, 4, 0, &acquired, &remaining, status);
  EXPECT_EQ(2u, acquired);
  EXPECT_EQ(7, data[0]);
  EXPECT_EQ(8, data[1]);
  fifo.acquireReadElements(&data, 2, 0, &acquired, &remaining, status);
  EXPECT_EQ(2u, acquired);
  EXPECT_EQ(9, data[0]);
  // Releasing 6 covers the 2 left over from the first batch plus the 4 new ones, which leaves
  // nothing acquired.
  fifo.releaseElements(6, status);
  EXPECT_EQ(0, status.code);
  EXPECT_EQ(0u, model->acquiredElements());

  // Releasing more than acquired is the library's error.
  fifo.releaseElements(1, status);
  EXPECT_EQ(zufpgasim::kErrorElementsNotAcquired, status.code);
}

TEST_F(FpgaResources, ReadWaitsForTheBoardsProducerAndTimesOutWithout) {
  zuisl::FifoFpgaHw<unsigned long> fifo(session, bitfile->findResource("acq.status fifo 0", 44));
  zufpgasim::DmaFifo* model = board->fifo("acq.status fifo 0");
  unsigned long words[3] = {};
  std::size_t remaining = 0;
  tStatus timedOut;
  // With no producer and timeout 0, the read fails with the library's timeout code.
  fifo.read(words, 3, 0, &remaining, timedOut);
  EXPECT_EQ(zufpgasim::kErrorTimeout, timedOut.code);

  std::uint64_t next = 100;
  // The producer pushes one counter value per wanted element, so three reads return 100, 101 and
  // 102.
  model->producer = [&next](zufpgasim::DmaFifo& f, std::size_t wanted) {
    for (std::size_t i = 0; i < wanted; ++i, ++next) f.push(&next, 1);
  };
  tStatus status;
  fifo.read(words, 3, 0, &remaining, status);
  EXPECT_EQ(0, status.code);
  EXPECT_EQ(100u, words[0]);
  EXPECT_EQ(102u, words[2]);
}

// Written elements and elements filled in place reach the FPGA in order. The 3 bytes passed to
// write come first, and the 2 bytes filled in place follow once they are released.
TEST_F(FpgaResources, HostToFpgaFifoDeliversWrittenAndReleasedElements) {
  zuisl::FifoFpgaHw<unsigned char> fifo(session, bitfile->findResource("host to fpga u8", 40));
  tStatus status;
  const unsigned char bytes[3] = {9, 8, 7};
  std::size_t empty = 0;
  fifo.write(bytes, 3, 100, &empty, status);
  unsigned char* slot = nullptr;
  std::size_t acquired = 0, remaining = 0;
  fifo.acquireWriteElements(&slot, 2, 100, &acquired, &remaining, status);
  ASSERT_EQ(2u, acquired);
  slot[0] = 1;
  slot[1] = 2;
  fifo.releaseElements(2, status);
  EXPECT_EQ(0, status.code);
  EXPECT_EQ((std::vector<std::uint8_t>{9, 8, 7, 1, 2}), board->fifo("host to fpga u8")->takeReceived());
}

TEST_F(FpgaResources, PropertiesAndEndpointPassThrough) {
  zuisl::FifoFpgaHw<unsigned char> fifo(session, bitfile->findResource("acq.fetch fifo 0", 38));
  tStatus status;
  // Each property id round-trips its value through set and get, for u64, i32 and pointer values.
  // The peer-to-peer endpoint is only required to be nonzero.
  fifo.setPropertyU64(4, 0x1122334455667788u, status);
  EXPECT_EQ(0x1122334455667788u, fifo.getPropertyU64(4, status));
  fifo.setPropertyI32(5, -3, status);
  EXPECT_EQ(-3, fifo.getPropertyI32(5, status));
  int anchor = 0;
  fifo.setPropertyPointer(6, &anchor, status);
  EXPECT_EQ(&anchor, fifo.getPropertyPointer(6, status));
  fifo.commitConfiguration(status);
  EXPECT_NE(0u, fifo.getPeerToPeerEndpoint(status));
  EXPECT_EQ(0, status.code);
}

}  // namespace
