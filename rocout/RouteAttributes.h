#pragma once
// Owner of one route-attributes handle of the route-control library.

#include "rocout/session/RoCoHandles.h"

namespace rocout {

class RoCoSessionInterface;

class RouteAttributes {
 public:
  // Creates the attributes (routeAttributesNew); throws zuerr::Exception on failure.
  explicit RouteAttributes(RoCoSessionInterface* session);
  ~RouteAttributes();
  RouteAttributes(const RouteAttributes&) = delete;
  RouteAttributes& operator=(const RouteAttributes&) = delete;

  zurocoapi::RouteAttributesHandle handle() const noexcept { return handle_; }

 private:
  RoCoSessionInterface* session_;
  zurocoapi::RouteAttributesHandle handle_;
};

}  // namespace rocout
