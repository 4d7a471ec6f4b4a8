// The simulated digitizer's synchronisation subsystem 700 and its blocks: the Tando generator
// 701, the sync-pulse generator 702, the time-to-digital converter 703 and the two trigger
// synchronisers 704, each with a register file of its own.
#ifndef TESTS_ZUSYNCIDL_SYNCSUBSYSTEM_H
#define TESTS_ZUSYNCIDL_SYNCSUBSYSTEM_H

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ZuFpgaSim.h"
#include "ZuFpgaSyncModel.h"
#include "zuifw/SimulatedBus.h"
#include "zuifw/SubsystemMap.h"

namespace zutest {

using Writes = std::vector<std::pair<std::uint32_t, std::uint64_t>>;

struct SyncFpga {
  explicit SyncFpga(const zufpgasim::Design& design = zufpgasim::digitizerDesign())
      : sim(design), map(sim.bus.get(), status) {
    nZUAPALS100::tStatus s;
    scope = map.getContext(0, s)->findSubsystem(2000, 0, s);
    EXPECT_EQ(0, s.code);
    sync = scope->findSubsystem(700, 0, s);
    sim.fpga().clearLogs();
  }
  zuifw::ContextInterface* block(std::uint16_t uid, std::uint8_t instance = 0) {
    nZUAPALS100::tStatus s;
    return sync->findSubsystem(uid, instance, s);
  }
  zufpgasim::RegisterFile& file(std::uint16_t uid, std::uint8_t instance = 0) {
    return *sim.board->subsystem(uid, instance);
  }
  zufpgasim::SyncBlocksModel& model() { return *sim.board->syncModel; }

  SimulatedBus sim;
  nZUAPALS100::tStatus status;
  zuifw::SubsystemMap map;
  zuifw::ContextInterface* scope = nullptr;
  zuifw::ContextInterface* sync = nullptr;
};

}  // namespace zutest

#endif
