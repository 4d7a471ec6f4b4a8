// The simulated board behind the CPLD: the selection oracle, the chips' logs, scripted polls
// and the trace, over a direct bus and over the FPGA's own register bus.
#include <gtest/gtest.h>

#include "ZuFpgaDll.h"
#include "zuifw/SimulatedBus.h"
#include "zuzephralconfig/BoardTest.h"
#include "zuzephralconfig/CPLDPrimitive.h"

namespace {

using zutest::R;
using zutest::Select;
using zutest::W;

class BoardModel : public zutest::BoardTest {
 protected:
  // Sends one read or write straight through the board's bus with completion wait and a 1000 ms
  // time-out and expects status 0. ASSERT_NE returns only from this helper, so a missing context
  // ends the helper, not the test.
  void access(bool write, std::uint16_t uid, std::uint8_t instance, std::uint32_t offset, std::uint64_t value = 0) {
    nZUAPALS100::tStatus status;
    zuifw::ContextInterface* context = board.context(uid, instance);
    ASSERT_NE(nullptr, context);
    if (write) {
      const zuifw::WriteRequest request = context->makeWriteRequest(offset, value);
      board.bus->write(&request, true, status, 1000);
    } else {
      const zuifw::ReadRequest request = context->makeReadRequest(offset);
      std::uint64_t result = 0;
      board.bus->read(&request, &result, status, 1000);
    }
    EXPECT_EQ(0, status.code);
  }
  // Swapping empties the model's list, so each check counts only new violations and BoardTest's
  // TearDown finds none left.
  std::vector<std::string> takeViolations() {
    std::vector<std::string> v;
    v.swap(board.model().violations);
    return v;
  }
};

TEST_F(BoardModel, EachSerialChipAnswersOnlyWhenTheCpldSelectsIt) {
  // A fresh board selects nothing.
  EXPECT_EQ(22, board.model().selectedDevice());
  struct Case {
    std::uint16_t block;
    std::uint8_t instance;
    std::uint8_t device;
  } cases[] = {{404, 0, 0}, {404, 3, 3}, {403, 0, 4}, {405, 0, 5}, {420, 0, 6},
               {420, 7, 13}, {421, 0, 14}, {421, 7, 21}};
  for (const Case& c : cases) {
    // For example, 404 instance 3 is labelled 40403.
    SCOPED_TRACE(c.block * 100 + c.instance);
    access(true, 402, 0, 11, c.device);
    access(true, c.block, c.instance, 1, 0x55);
    EXPECT_TRUE(takeViolations().empty());
    // One code off either way, or no device at all, is a violation.
    for (std::uint8_t other : {static_cast<std::uint8_t>(c.device + 1), static_cast<std::uint8_t>(c.device - 1),
                               std::uint8_t{22}}) {
      access(true, 402, 0, 11, other);
      access(true, c.block, c.instance, 1, 0x55);
      EXPECT_EQ(1u, takeViolations().size());
    }
  }
}

// Selects the clock chip with code 4, then ADC 2 with code 2, then front end 421/3 with code 14 +
// 3 = 17, writing and reading each one.
TEST_F(BoardModel, ChipsKeepTheirLogsAndAnswers) {
  access(true, 402, 0, 11, 4);
  access(true, 403, 0, 0x142, 0x01);
  access(false, 403, 0, 0x142);  // the clock chip is write-only
  EXPECT_EQ(1u, takeViolations().size());
  access(true, 402, 0, 11, 2);
  access(true, 404, 2, 0x5F, 0x15);
  board.model().adcPllStatus[2] = 0x80;
  access(false, 404, 2, 0x0A);
  access(true, 402, 0, 11, 14 + 3);
  access(true, 421, 3, 0, 0xAB123456);
  board.model().frontEndTopByte[3] = 0x7E;
  access(false, 421, 3, 0);
  // The refused read of the write-only clock chip leaves its log with the write alone.
  EXPECT_EQ((std::vector<zufpgasim::ChipWrite>{{0x142, 0x01}}), board.model().clockChip);
  EXPECT_EQ((std::vector<zufpgasim::ChipWrite>{{0x5F, 0x15}}), board.model().adc[2]);
  // The front end keeps only the low 24 bits of the written 0xAB123456.
  EXPECT_EQ(0x123456u, board.model().frontEnd[3]);
  // Entry 5 is the ADC status read: 0 select, 1 clock write, 2 refused clock read, 3 select, 4 ADC
  // write.
  EXPECT_EQ(R(404, 2, 0x0A, 0x80), trace()[5]);
  // A front-end read joins frontEndTopByte as the top byte with the 24 bits last written.
  EXPECT_EQ(R(421, 3, 0, 0x7E123456), trace().back());
}

// Accesses here pass through the FPGA's own register bus instead of a BoardBus, and the test
// checks that the model traces them and that a plain register keeps its value for a later session
// on the same board.
TEST(BoardModelOverTheFpga, TheFpgasBusIsTracedAndPlainRegistersOutliveTheSession) {
  zufpgasim::Board* first = nullptr;
  {
    zutest::SimulatedBus sim;
    first = sim.board;
    ASSERT_NE(nullptr, sim.board->model);
    nZUAPALS100::tStatus status;
    zuifw::SubsystemMap map(sim.bus.get(), status);
    zuifw::ContextInterface* scope = map.getContext(0, status)->findSubsystem(2000, 0, status);
    sim.board->model->clearLogs();
    zuzephralconfig::CPLDPrimitive cpld(sim.bus.get(), scope);
    cpld.selectSerialDevice(4);
    zuifw::ContextInterface* records = scope->findSubsystem(400, 0, status);
    const zuifw::WriteRequest write = records->makeWriteRequest(8, 0x41A1E1A300000000u);
    sim.bus->write(&write, true, status, 1000);
    ASSERT_EQ(0, status.code);
    // Over the FPGA's bus the model sees completion wait set but does not learn the time-out, so
    // each expected entry carries kTimeoutUnknown.
    const zufpgasim::BoardAccess unknown = {true, 0, 0, 0, 0, true, zufpgasim::BoardAccess::kTimeoutUnknown, false};
    zutest::Trace expected = {unknown, unknown};
    expected[0].block = 402;
    expected[0].offset = 11;
    expected[0].value = 4;
    expected[1].block = 400;
    expected[1].offset = 8;
    expected[1].value = 0x41A1E1A300000000u;
    EXPECT_EQ(expected, sim.board->model->trace) << zutest::describe(sim.board->model->trace);
    EXPECT_TRUE(sim.board->model->violations.empty());
    // A second session on the same board, without a download, finds the records.
    std::uint32_t second = 0;
    ASSERT_EQ(0, ZuFpgaDll_Open("simulated.wirobitx", nullptr, "PXI1Slot2", 0x80000000u, &second));
    // The second session, opened on another resource name, resolves to the same board object as
    // the first.
    EXPECT_EQ(first, zufpgasim::boardOfSession(second));
    EXPECT_EQ(0x41A1E1A300000000u, first->model->value(400, 0, 8));
    // The second session is closed inside the scope, before sim is destroyed.
    ZuFpgaDll_Close(second, 1);
  }
}

}  // namespace
