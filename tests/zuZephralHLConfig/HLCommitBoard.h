// The high-level commit over the real configuration primitives of a simulated board reached
// through a direct bus (see tests/zuzephralconfig/BoardTest.h).
#pragma once

#include <memory>
#include <string>

#include "ZuFpgaSyncModel.h"
#include "tests/zuGroupAUtilities/RaisedError.h"
#include "zu4410u.h"
#include "zuZephralHLConfig/GroupAHLCommitHardware.h"
#include "zuzephralconfig/BoardTest.h"
#include "zuzephralconfig/ConfigPrimitives.h"

namespace zutest {

// The device path the device utility library gives the board.
inline std::string devicePathOf(const zufpgasim::Board& board) {
  char path[128] = {};
  const zufpgasim::BoardIdentity& id = board.identity;
  zu4410u_getDevicePath(id.interfaceNumber, id.pciBus, id.pciDevice, id.pciFunction, path, sizeof path);
  return path;
}

// A board of the digitizer's design with one block's versions changed, its model's primitives
// and the commit over them.
struct VersionedBoard {
  static zufpgasim::Design designOf(std::uint16_t uid, std::uint16_t version, std::uint16_t oldest) {
    zufpgasim::Design design = zufpgasim::digitizerDesign();
    zufpgasim::setSubsystemVersion(design, uid, 0, version, oldest);
    return design;
  }
  VersionedBoard(std::uint16_t uid, std::uint16_t version, std::uint16_t oldest, std::int32_t model)
      : board(designOf(uid, version, oldest)),
        path(devicePathOf(board.board)),
        primitives(zuzephralconfig::createConfigPrimitives(model, board.bus.get(), board.root, 4, path)),
        commit(primitives.get(), path, 100) {}
  DirectBoard board;
  std::string path;
  std::unique_ptr<zuzephralconfig::ConfigPrimitives> primitives;
  zuZephralHLConfig::GroupAHLCommitHardware commit;
};

class HLCommitTest : public BoardTest {
 protected:
  // The model's primitives (1: first variant, 4: second), with nothing traced.
  void build(std::int32_t model = 1, std::int32_t channels = 4) {
    devicePath = devicePathOf(board.board);
    primitives = zuzephralconfig::createConfigPrimitives(model, board.bus.get(), board.root, channels, devicePath);
    trace().clear();
  }
  // The commit over them; the start-up's accesses are cleared when asked.
  void open(std::int32_t model = 1, std::int32_t channels = 4, bool clearStartUp = true) {
    build(model, channels);
    commit = std::make_unique<zuZephralHLConfig::GroupAHLCommitHardware>(primitives.get(), devicePath, 100);
    if (clearStartUp) {
      trace().clear();
      board.model().clockChip.clear();
      board.model().phaseDac.clear();
      board.board.calls.clear();
    }
  }

  std::string devicePath;
  std::unique_ptr<zuzephralconfig::ConfigPrimitives> primitives;
  std::unique_ptr<zuZephralHLConfig::GroupAHLCommitHardware> commit;
};

}  // namespace zutest
