// The device utility library of the simulation: device paths and fixed-logic versions of the
// simulated boards.
#include "zu4410u.h"

#include <cstdio>
#include <map>
#include <string>

#include "ZuFpgaSim.h"

namespace {

// Codes returned when no board matches the request or an argument is out of bounds; a negative
// fault injected into a board is passed back unchanged instead.
constexpr int32_t kErrorNoDevice = -63401;
constexpr int32_t kErrorInvalidArgument = -63402;

// Formats the path from the four identity fields, bus and device as two hex digits; e.g. interface
// 2, bus 0x1a, device 0, function 1 gives "/dev/zu4410/pexa2/1a:00.1".
std::string pathOf(const zufpgasim::BoardIdentity& id) {
  char text[96];
  std::snprintf(text, sizeof text, "/dev/zu4410/pexa%u/%02x:%02x.%u", id.interfaceNumber, id.pciBus, id.pciDevice,
                id.pciFunction);
  return text;
}

// Finds the first board whose formatted path equals the given one, or null; the callers shown hold
// the library mutex around it.
zufpgasim::Board* boardAt(const char* devicePath) {
  for (zufpgasim::Board* board : zufpgasim::boards()) {
    if (pathOf(board->identity) == devicePath) return board;
  }
  return nullptr;
}

// A clocking fault of a board and the download count at which it was set: a download of the
// bitfile brings the clocks up again.
struct ClockingFault {
  std::uint32_t status;
  // The board's download count when the status was set; a later download makes the count differ
  // and the status stop applying.
  std::size_t downloadCount;
};

// Keyed by resource name: the simulation may forget its boards and create new ones.
std::map<std::string, ClockingFault>& clockingFaults() {
  // Function-local static, so it is built on first use and keeps its entries when boards are
  // replaced.
  static std::map<std::string, ClockingFault> faults;
  return faults;
}

// Valid selectors are 0 to kSelectors - 1.
constexpr int32_t kSelectors = 8;

// Readings set by a test, keyed by resource name and selector.
struct Readings {
  std::map<std::pair<std::string, int32_t>, double> power;
  std::map<std::pair<std::string, int32_t>, double> temperature;
};

Readings& readings() {
  static Readings stored;
  return stored;
}

// Rejects bad arguments before locking. A negative injected fault returns without touching *value,
// while a warning or 0 still fills it. Without a stored reading the value is base + selector, e.g.
// temperature selector 3 gives 43.0.
int32_t readSensor(const char* function, const char* devicePath, int32_t selector, double* value,
                   std::map<std::pair<std::string, int32_t>, double> Readings::*table, double base) {
  if (devicePath == nullptr || value == nullptr || selector < 0 || selector >= kSelectors) {
    return kErrorInvalidArgument;
  }
  // Holding the library mutex keeps the board list from changing during the lookup and the table
  // access.
  std::lock_guard<std::recursive_mutex> lock(zufpgasim::libraryMutex());
  zufpgasim::Board* board = boardAt(devicePath);
  if (board == nullptr) return kErrorNoDevice;
  const int32_t fault = board->injected(function);
  if (fault < 0) return fault;
  // The member pointer picks the power or the temperature table.
  const auto& values = readings().*table;
  const auto it = values.find({board->resource, selector});
  *value = it != values.end() ? it->second : base + selector;
  return fault;
}

// Does nothing for a null path or an unknown board; the selector is not range-checked here, but
// readSensor rejects such selectors.
void setSensor(const char* devicePath, int32_t selector, double value,
               std::map<std::pair<std::string, int32_t>, double> Readings::*table) {
  if (devicePath == nullptr) return;
  std::lock_guard<std::recursive_mutex> lock(zufpgasim::libraryMutex());
  zufpgasim::Board* board = boardAt(devicePath);
  if (board == nullptr) return;
  (readings().*table)[{board->resource, selector}] = value;
}

}  // namespace

// Matches on all four identity fields and consults the injected fault only of the matching board.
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
    // The path needs room for its terminating NUL: a 25-character path requires pathSize of at
    // least 26. Otherwise the buffer is left unwritten.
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
    // Same lookup as boardAt, written inline.
    if (pathOf(board->identity) != devicePath) continue;
    const int32_t fault = board->injected("zu4410u_readFixedLogicVersion");
    if (fault < 0) return fault;
    *currentRevision = board->identity.fixedLogicVersion;
    *oldestCompatible = board->identity.fixedLogicOldestCompatible;
    return fault;
  }
  return kErrorNoDevice;
}

extern "C" int32_t zu4410u_readClockingStatus(const char* devicePath, uint32_t* clockingStatus) {
  if (devicePath == nullptr || clockingStatus == nullptr) return kErrorInvalidArgument;
  std::lock_guard<std::recursive_mutex> lock(zufpgasim::libraryMutex());
  zufpgasim::Board* board = boardAt(devicePath);
  if (board == nullptr) return kErrorNoDevice;
  const int32_t fault = board->injected("zu4410u_readClockingStatus");
  if (fault < 0) return fault;
  *clockingStatus = 0;
  auto it = clockingFaults().find(board->resource);
  // A stale entry stays in the map but is ignored once downloadCount has moved on.
  if (it != clockingFaults().end() && it->second.downloadCount == board->downloadCount) {
    *clockingStatus = it->second.status;
  }
  return fault;
}

extern "C" void zu4410ustandin_setClockingStatus(const char* devicePath, uint32_t clockingStatus) {
  if (devicePath == nullptr) return;
  std::lock_guard<std::recursive_mutex> lock(zufpgasim::libraryMutex());
  zufpgasim::Board* board = boardAt(devicePath);
  if (board == nullptr) return;
  // Replaces any earlier status and records the current download count; setting 0 clears the
  // fault.
  clockingFaults()[board->resource] = {clockingStatus, board->downloadCount};
}

extern "C" void zu4410ustandin_reset(void) {
  std::lock_guard<std::recursive_mutex> lock(zufpgasim::libraryMutex());
  // Boards are untouched; only the data kept by resource name is dropped.
  clockingFaults().clear();
  // Assigning a fresh Readings empties both tables at once.
  readings() = Readings{};
}

extern "C" int32_t zu4410u_readPower(const char* devicePath, int32_t selector, double* value) {
  // Unset power readings default to 10 + selector.
  return readSensor("zu4410u_readPower", devicePath, selector, value, &Readings::power, 10.0);
}

extern "C" int32_t zu4410u_readTemperature(const char* devicePath, int32_t selector, double* value) {
  // Unset temperatures default to 40 + selector.
  return readSensor("zu4410u_readTemperature", devicePath, selector, value, &Readings::temperature, 40.0);
}

extern "C" void zu4410ustandin_setPower(const char* devicePath, int32_t selector, double value) {
  setSensor(devicePath, selector, value, &Readings::power);
}

extern "C" void zu4410ustandin_setTemperature(const char* devicePath, int32_t selector, double value) {
  setSensor(devicePath, selector, value, &Readings::temperature);
}
