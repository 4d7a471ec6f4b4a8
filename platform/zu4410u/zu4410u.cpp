// The device utility library of the simulation: device paths and fixed-logic versions of the
// simulated boards.
#include "zu4410u.h"

#include <cstdio>
#include <string>

#include "ZuFpgaSim.h"

namespace {

constexpr int32_t kErrorNoDevice = -63401;
constexpr int32_t kErrorInvalidArgument = -63402;

std::string pathOf(const zufpgasim::BoardIdentity& id) {
  char text[96];
  std::snprintf(text, sizeof text, "/dev/zu4410/pexa%u/%02x:%02x.%u", id.interfaceNumber, id.pciBus, id.pciDevice,
                id.pciFunction);
  return text;
}

}  // namespace

extern "C" int32_t zu4410u_getDevicePath(uint32_t interfaceNumber, uint32_t pciBus, uint32_t pciDevice,
                                         uint32_t pciFunction, char* path, uint32_t pathSize) {
  if (path == nullptr || pathSize == 0) return kErrorInvalidArgument;
  std::lock_guard<std::recursive_mutex> lock(zufpgasim::libraryMutex());
  for (zufpgasim::Board* board : zufpgasim::boards()) {
    const zufpgasim::BoardIdentity& id = board->identity;
    if (id.interfaceNumber != interfaceNumber || id.pciBus != pciBus || id.pciDevice != pciDevice ||
        id.pciFunction != pciFunction) {
      continue;
    }
    const int32_t fault = board->injected("zu4410u_getDevicePath");
    if (fault < 0) return fault;
    const std::string text = pathOf(id);
    if (text.size() + 1 > pathSize) return kErrorInvalidArgument;
    std::snprintf(path, pathSize, "%s", text.c_str());
    return fault;
  }
  return kErrorNoDevice;
}

extern "C" int32_t zu4410u_readFixedLogicVersion(const char* devicePath, uint32_t* currentRevision,
                                                 uint32_t* oldestCompatible) {
  if (devicePath == nullptr || currentRevision == nullptr || oldestCompatible == nullptr) return kErrorInvalidArgument;
  std::lock_guard<std::recursive_mutex> lock(zufpgasim::libraryMutex());
  for (zufpgasim::Board* board : zufpgasim::boards()) {
    if (pathOf(board->identity) != devicePath) continue;
    const int32_t fault = board->injected("zu4410u_readFixedLogicVersion");
    if (fault < 0) return fault;
    *currentRevision = board->identity.fixedLogicVersion;
    *oldestCompatible = board->identity.fixedLogicOldestCompatible;
    return fault;
  }
  return kErrorNoDevice;
}
