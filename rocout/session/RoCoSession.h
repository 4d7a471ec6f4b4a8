#pragma once
// The route-control session of a real device: loads "libzurocoapi.so.1" when constructed,
// binds all of its functions, and creates the library's own session on first use.
//
// Construction never fails because of the library: a library or function that cannot be
// found is kept as the load status and thrown (zuerr::Exception, -52005 with the loader's
// elaboration) by every operation that needs a library session, a device reset or a missing
// function. The walk operations (begin, next, isEnd, container and attribute destruction)
// answer an unbound function with the end of the walk or nothing instead. A library call that
// reports an error is thrown as a zuerr::Exception carrying the library's status, unless an
// exception is already propagating; a warning is dropped.

#include <cstdint>
#include <string>
#include <vector>

#include "rocout/session/RoCoLib.h"
#include "rocout/session/RoCoSessionInterface.h"
#include "support/zudynlib/AutoLib.h"
#include "support/zuerr/Status.h"

namespace rocout {

class RoCoSession final : public RoCoSessionInterface {
 public:
  // The library's name as the loader looks it up.
  static constexpr const char* kLibraryName = "libzurocoapi.so.1";

  RoCoSession() noexcept;
  // Destroys the library session and the device-reset session, then unloads the library.
  ~RoCoSession() override;
  RoCoSession(const RoCoSession&) = delete;
  RoCoSession& operator=(const RoCoSession&) = delete;

  std::uint32_t calculateRoute(const char* source, const char* destination,
                               zurocoapi::RouteAttributesHandle attributes) override;
  void reserveRoute(std::uint32_t routeId) override;
  void programRoute(std::uint32_t routeId) override;
  void unprogramRoute(std::uint32_t routeId) override;
  void unreserveRoute(std::uint32_t routeId) override;
  void destroyRoute(std::uint32_t routeId) override;
  void resetTerminal(const char* terminal, const char* resetState) override;
  std::uint32_t calculateResetTerminal(const char* first, const char* second) override;
  void destroyImmediateRoute(const char* first, const char* second) override;
  // Destroys the previous device-reset session, if any, and starts a new one.
  void initiateDeviceReset(const char* deviceName) override;
  void completeDeviceReset(const char* deviceName) override;

  zurocoapi::TerminalContainerHandle getTerminalNamesAndAttributesForDevice(
      const char* deviceName, const std::vector<std::string>& attributeNames) override;
  zurocoapi::TerminalIteratorHandle terminalContainerBegin(
      zurocoapi::TerminalContainerHandle container) noexcept override;
  void terminalIteratorNext(zurocoapi::TerminalIteratorHandle* iterator) noexcept override;
  bool terminalIteratorIsEnd(zurocoapi::TerminalContainerHandle container,
                             zurocoapi::TerminalIteratorHandle iterator) noexcept override;
  void terminalContainerDestroy(zurocoapi::TerminalContainerHandle container) noexcept override;
  const char* terminalIteratorGetStringAttribute(zurocoapi::TerminalContainerHandle container,
                                                 zurocoapi::TerminalIteratorHandle iterator,
                                                 const char* attributeName) override;
  std::uint32_t terminalIteratorGetBoolAttribute(zurocoapi::TerminalContainerHandle container,
                                                 zurocoapi::TerminalIteratorHandle iterator,
                                                 const char* attributeName) override;

  zurocoapi::RouteAttributesHandle routeAttributesNew() override;
  void routeAttributesDestroy(zurocoapi::RouteAttributesHandle attributes) noexcept override;
  void routeAttributesSetCalculationTargetState(zurocoapi::RouteAttributesHandle attributes,
                                                std::uint32_t targetState) override;

  std::uint32_t validateTerminalURI(const char* uri) override;
  std::uint32_t areTerminalURIsEqual(const char* first, const char* second) override;

  // The outcome of loading the library and binding its functions; unchanged for the
  // object's whole life.
  const zuerr::Status& loadStatus() const noexcept { return loadStatus_; }
  const zurocoapi::dynlib::RoCoLib& bindings() const noexcept { return *table_; }

 private:
  // The library session, created on first use.
  zurocoapi::SessionHandle librarySession();
  // A new library session; throws the load status or the library's failure.
  zurocoapi::SessionHandle createLibrarySession();
  // The bound address, or a throw of the load status when it is not bound.
  template <class Function>
  Function* require(Function* function) const;
  [[noreturn]] void throwLoadStatus() const;

  zurocoapi::SessionHandle session_ = nullptr;
  zurocoapi::SessionHandle resetSession_ = nullptr;
  zuerr::Status loadStatus_;
  zudynlib::AutoLibWithInterface<zurocoapi::dynlib::RoCoLib> library_;
  zurocoapi::dynlib::RoCoLib* table_ = nullptr;
};

}  // namespace rocout
