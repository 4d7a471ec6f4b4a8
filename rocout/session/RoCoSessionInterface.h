#pragma once
// A device session's access to the route-control library: routes between named terminals
// (qualified as "/<device>/<terminal>"), terminal resets, the terminal list of a device and
// the device reset that brackets an FPGA download.
//
// Implementations: RoCoSession (real devices, through the library loaded at run time) and
// RoCoSessionNull (simulated devices, answered locally). No operation locks: every caller
// holds the device session's lock, so calls on one session never overlap.

#include <cstdint>
#include <string>
#include <vector>

#include "rocout/session/RoCoHandles.h"

namespace rocout {

class RoCoSessionInterface {
 public:
  virtual ~RoCoSessionInterface() = default;

  // Calculates a route from source to destination with the given attributes (null: the
  // library's defaults) and returns its id. Failures of the library throw zuerr::Exception
  // with the library's status; so do the other operations that are not marked noexcept.
  virtual std::uint32_t calculateRoute(const char* source, const char* destination,
                                       zurocoapi::RouteAttributesHandle attributes) = 0;
  // The steps of a route's life: calculated -> reserved -> programmed and back; destroy
  // gives up the route whatever its state.
  virtual void reserveRoute(std::uint32_t routeId) = 0;
  virtual void programRoute(std::uint32_t routeId) = 0;
  virtual void unprogramRoute(std::uint32_t routeId) = 0;
  virtual void unreserveRoute(std::uint32_t routeId) = 0;
  virtual void destroyRoute(std::uint32_t routeId) = 0;
  // Puts the terminal into the reset state ("default" is the one this system uses).
  virtual void resetTerminal(const char* terminal, const char* resetState) = 0;
  // Both arguments are passed to the library unchanged.
  virtual std::uint32_t calculateResetTerminal(const char* first, const char* second) = 0;
  virtual void destroyImmediateRoute(const char* first, const char* second) = 0;
  // Bracket the opening of the device's FPGA and any bitfile download. initiate starts a new
  // device-reset library session each time; complete creates one when none exists.
  virtual void initiateDeviceReset(const char* deviceName) = 0;
  virtual void completeDeviceReset(const char* deviceName) = 0;

  // The terminals of a device with the named attributes (none needed for "name"); the
  // caller destroys the container with terminalContainerDestroy.
  virtual zurocoapi::TerminalContainerHandle getTerminalNamesAndAttributesForDevice(
      const char* deviceName, const std::vector<std::string>& attributeNames) = 0;
  // Walking a container: begin, then next until isEnd. A container or iterator the library
  // cannot use ends the walk; these never throw.
  virtual zurocoapi::TerminalIteratorHandle terminalContainerBegin(
      zurocoapi::TerminalContainerHandle container) noexcept = 0;
  virtual void terminalIteratorNext(zurocoapi::TerminalIteratorHandle* iterator) noexcept = 0;
  virtual bool terminalIteratorIsEnd(zurocoapi::TerminalContainerHandle container,
                                     zurocoapi::TerminalIteratorHandle iterator) noexcept = 0;
  virtual void terminalContainerDestroy(zurocoapi::TerminalContainerHandle container) noexcept = 0;
  // An attribute of the terminal at the iterator; the text belongs to the container.
  virtual const char* terminalIteratorGetStringAttribute(zurocoapi::TerminalContainerHandle container,
                                                         zurocoapi::TerminalIteratorHandle iterator,
                                                         const char* attributeName) = 0;
  virtual std::uint32_t terminalIteratorGetBoolAttribute(zurocoapi::TerminalContainerHandle container,
                                                         zurocoapi::TerminalIteratorHandle iterator,
                                                         const char* attributeName) = 0;

  // Route attributes: created empty, destroyed by the caller (never throws).
  virtual zurocoapi::RouteAttributesHandle routeAttributesNew() = 0;
  virtual void routeAttributesDestroy(zurocoapi::RouteAttributesHandle attributes) noexcept = 0;
  // The state a calculation leaves the route in (2: programmed at once).
  virtual void routeAttributesSetCalculationTargetState(zurocoapi::RouteAttributesHandle attributes,
                                                        std::uint32_t targetState) = 0;

  virtual std::uint32_t validateTerminalURI(const char* uri) = 0;
  virtual std::uint32_t areTerminalURIsEqual(const char* first, const char* second) = 0;
};

}  // namespace rocout
