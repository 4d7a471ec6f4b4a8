// The simulated board with the synchronisation subsystem 700 and its blocks: the Tando
// generator 701, the sync-pulse generator 702, the time-to-digital converter 703 and the two
// trigger synchronisers 704, each with a register file of its own.
#ifndef TESTS_ZUSYNCIDL_SYNCSUBSYSTEM_H
#define TESTS_ZUSYNCIDL_SYNCSUBSYSTEM_H

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ZuFpgaSim.h"
#include "zuifw/SimulatedBus.h"
#include "zuifw/SubsystemMap.h"

namespace zutest {

using Writes = std::vector<std::pair<std::uint32_t, std::uint64_t>>;

struct SyncBlockSpec {
  std::uint16_t uid;
  std::uint8_t instance;
  std::uint64_t base;
};

inline const std::vector<SyncBlockSpec>& syncBlocks() {
  static const std::vector<SyncBlockSpec> blocks{
      {701, 0, 0x3100}, {702, 0, 0x3110}, {703, 0, 0x3120}, {704, 0, 0x3130}, {704, 1, 0x3140}};
  return blocks;
}

// The digitizer's design with the blocks below subsystem 700 (all of them unless given).
inline zufpgasim::Design syncDesign(std::vector<SyncBlockSpec> blocks = syncBlocks()) {
  zufpgasim::Design design = zufpgasim::digitizerDesign();
  std::vector<zufpgasim::SubsystemEntry>& scope = design.tables.at(1).entries;
  for (std::size_t i = 0; i < scope.size(); ++i) {
    if (scope[i].uid != 700) continue;
    scope[i].childCount = static_cast<std::uint8_t>(blocks.size());
    std::vector<zufpgasim::SubsystemEntry> children;
    for (const SyncBlockSpec& b : blocks) children.push_back({b.uid, 0, 0, b.instance, 0, b.base, 16});
    scope.insert(scope.begin() + static_cast<std::ptrdiff_t>(i) + 1, children.begin(), children.end());
    break;
  }
  return design;
}

struct SyncFpga {
  explicit SyncFpga(std::vector<SyncBlockSpec> blocks = syncBlocks())
      : sim(syncDesign(std::move(blocks))), map(sim.bus.get(), status) {
    nZUAPALS100::tStatus s;
    sync = map.getContext(0, s)->findSubsystem(2000, 0, s)->findSubsystem(700, 0, s);
    EXPECT_EQ(0, s.code);
    sim.fpga().clearLogs();
  }
  zuifw::ContextInterface* block(std::uint16_t uid, std::uint8_t instance = 0) {
    nZUAPALS100::tStatus s;
    return sync->findSubsystem(uid, instance, s);
  }
  zufpgasim::RegisterFile& file(std::uint16_t uid, std::uint8_t instance = 0) {
    return *sim.board->subsystem(uid, instance);
  }

  SimulatedBus sim;
  nZUAPALS100::tStatus status;
  zuifw::SubsystemMap map;
  zuifw::ContextInterface* sync = nullptr;
};

}  // namespace zutest

#endif
