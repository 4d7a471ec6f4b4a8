#pragma once
// The scope FPGA of the simulated digitizer: the register bus, the subsystem map read from
// the board, and the context of each scope subsystem.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/jsonz/jsonz.h"
#include "support/zuerr/Exception.h"
#include "zuifw/SimulatedBus.h"
#include "zuifw/SubsystemMap.h"

namespace zutest {

using Writes = std::vector<std::pair<std::uint32_t, std::uint64_t>>;

struct ScopeFpga {
  ScopeFpga() : map(sim.bus.get(), mapStatus) {
    scope = map.getContext(0, mapStatus)->findSubsystem(2000, 0, mapStatus);
    sim.fpga().clearLogs();
  }
  zuifw::ContextInterface* context(std::uint16_t uid) {
    nZUAPALS100::tStatus status;
    return scope->findSubsystem(uid, 0, status);
  }
  zufpgasim::RegisterFile& file(std::uint16_t uid) { return *sim.board->subsystem(uid); }
  std::vector<std::uint64_t>& words() { return sim.fpga().words; }
  // The word of a write that asks for completion, as the FPGA receives it.
  static std::uint64_t writeWord(std::uint8_t target, std::uint64_t address, std::uint64_t value) {
    return (std::uint64_t{1} << 56) | ((address & 0xFFFF) << 40) | ((value & 0xFFFFFFFFu) << 8) | target;
  }
  static std::uint64_t extensionWord(std::uint8_t target, std::uint64_t address, std::uint64_t value) {
    return (std::uint64_t{4} << 56) | ((address >> 16 & 0xFFFF) << 40) | ((value >> 32) << 8) | target;
  }

  SimulatedBus sim;
  nZUAPALS100::tStatus mapStatus;
  zuifw::SubsystemMap map;
  zuifw::ContextInterface* scope = nullptr;
};

inline std::string member(const char* json, const char* key) {
  std::size_t length = 0;
  const char* text = jsonz_getString(jsonz_findMember(json, key), "", &length);
  return std::string(text, length);
}

// Runs the call and returns the exception's status code (0 when nothing was thrown); the
// elaboration goes to json when given.
template <typename Call>
std::int32_t codeOf(Call call, std::string* json = nullptr) {
  try {
    call();
  } catch (const zuerr::Exception& e) {
    if (json) *json = e.status.jsonText();
    return e.status.code;
  }
  return 0;
}

}  // namespace zutest
