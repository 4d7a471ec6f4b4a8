// The route-control stand-in, loaded by path so that the session's loader finds it by name,
// with its log of device resets.
#ifndef ZU4410API_TESTS_ROUTECONTROLSTANDIN_H
#define ZU4410API_TESTS_ROUTECONTROLSTANDIN_H

#include <dlfcn.h>

#include <cstddef>
#include <string>
#include <vector>

namespace boardfakes {

struct RouteControlStandIn {
  RouteControlStandIn() {
    handle = dlopen(ZU_ZUROCOAPI_STANDIN_DIR "/libzurocoapi.so.1", RTLD_NOW | RTLD_GLOBAL);
    if (handle != nullptr) {
      logSize = reinterpret_cast<std::size_t (*)()>(dlsym(handle, "zurocoapistandin_logSize"));
      logEntry = reinterpret_cast<const char* (*)(std::size_t)>(dlsym(handle, "zurocoapistandin_logEntry"));
      clearLog = reinterpret_cast<void (*)()>(dlsym(handle, "zurocoapistandin_clearLog"));
    }
  }
  // The device-reset calls logged, in order, without their arguments.
  std::vector<std::string> resets() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < logSize(); ++i) {
      const std::string line = logEntry(i);
      if (line.find("DeviceReset") != std::string::npos) out.push_back(line.substr(0, line.find(' ')));
    }
    return out;
  }
  void* handle = nullptr;
  std::size_t (*logSize)() = nullptr;
  const char* (*logEntry)(std::size_t) = nullptr;
  void (*clearLog)() = nullptr;
};

}  // namespace boardfakes

#endif
