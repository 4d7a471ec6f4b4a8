#pragma once
// The route-control session of a simulated device: answered locally, without the library.
// Routes get the ids 1, 2, 3, ... and take effect nowhere, a terminal walk ends at once and
// device resets do nothing. Only the terminal-attribute queries and the URI comparison,
// which have no local answer, throw (-52005).

#include <cstdint>
#include <string>
#include <vector>

#include "rocout/session/RoCoSessionInterface.h"

namespace rocout {

class RoCoSessionNull final : public RoCoSessionInterface {
 public:
  RoCoSessionNull() noexcept = default;

  // Both count on one counter: the first call of either returns 1.
  std::uint32_t calculateRoute(const char* source, const char* destination,
                               zurocoapi::RouteAttributesHandle attributes) noexcept override;
  std::uint32_t calculateResetTerminal(const char* first, const char* second) noexcept override;

  void reserveRoute(std::uint32_t) noexcept override {}
  void programRoute(std::uint32_t) noexcept override {}
  void unprogramRoute(std::uint32_t) noexcept override {}
  void unreserveRoute(std::uint32_t) noexcept override {}
  void destroyRoute(std::uint32_t) noexcept override {}
  void resetTerminal(const char*, const char*) noexcept override {}
  void destroyImmediateRoute(const char*, const char*) noexcept override {}
  void initiateDeviceReset(const char*) noexcept override {}
  void completeDeviceReset(const char*) noexcept override {}

  zurocoapi::TerminalContainerHandle getTerminalNamesAndAttributesForDevice(
      const char*, const std::vector<std::string>&) noexcept override {
    return nullptr;
  }
  zurocoapi::TerminalIteratorHandle terminalContainerBegin(
      zurocoapi::TerminalContainerHandle) noexcept override {
    return nullptr;
  }
  void terminalIteratorNext(zurocoapi::TerminalIteratorHandle* iterator) noexcept override;
  bool terminalIteratorIsEnd(zurocoapi::TerminalContainerHandle,
                             zurocoapi::TerminalIteratorHandle) noexcept override {
    return true;
  }
  void terminalContainerDestroy(zurocoapi::TerminalContainerHandle) noexcept override {}
  const char* terminalIteratorGetStringAttribute(zurocoapi::TerminalContainerHandle container,
                                                 zurocoapi::TerminalIteratorHandle iterator,
                                                 const char* attributeName) override;
  std::uint32_t terminalIteratorGetBoolAttribute(zurocoapi::TerminalContainerHandle container,
                                                 zurocoapi::TerminalIteratorHandle iterator,
                                                 const char* attributeName) override;

  zurocoapi::RouteAttributesHandle routeAttributesNew() noexcept override { return nullptr; }
  void routeAttributesDestroy(zurocoapi::RouteAttributesHandle) noexcept override {}
  void routeAttributesSetCalculationTargetState(zurocoapi::RouteAttributesHandle,
                                                std::uint32_t) noexcept override {}

  std::uint32_t validateTerminalURI(const char*) noexcept override { return 0; }
  std::uint32_t areTerminalURIsEqual(const char* first, const char* second) override;

 private:
  std::int32_t counter_ = 0;
};

}  // namespace rocout
