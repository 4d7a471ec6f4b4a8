#pragma once
// One route of the route-control library, as a route setting keeps it. Each operation makes
// one call on the session and changes the state only when the call returned, so a throwing
// call leaves the state as it was.

#include <cstdint>
#include <memory>
#include <string>

#include "rocout/RouteAttributes.h"
#include "rocout/session/RoCoHandles.h"

namespace rocout {

class RoCoSessionInterface;

class Route {
 public:
  enum State : std::int32_t { kNone = 0, kCalculated = 1, kReserved = 2, kProgrammed = 3 };

  explicit Route(RoCoSessionInterface* session) noexcept : session_(session) {}
  // Gives the route up (destroy), swallowing std::exception, then its attributes.
  ~Route();
  Route(const Route&) = delete;
  Route& operator=(const Route&) = delete;

  // Calculates the route with attributes that leave it programmed at once.
  void establish(const std::string& source, const std::string& destination);
  void reserve();
  void program();
  void unprogram();
  void unreserve();
  // destroyRoute when the route exists; afterwards state and id are 0.
  void destroy();

  bool isProgrammed() const noexcept { return state_ > kReserved; }
  std::int32_t state() const noexcept { return state_; }
  std::uint32_t routeId() const noexcept { return routeId_; }
  const std::string& source() const noexcept { return source_; }
  const std::string& destination() const noexcept { return destination_; }

 private:
  // Created on first use with the calculation target state "programmed".
  zurocoapi::RouteAttributesHandle attributes();

  RoCoSessionInterface* session_;
  std::int32_t state_ = kNone;
  std::uint32_t routeId_ = 0;
  std::string source_;
  std::string destination_;
  std::unique_ptr<RouteAttributes> attributes_;
};

}  // namespace rocout
