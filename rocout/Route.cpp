#include "rocout/Route.h"

#include <exception>

#include "rocout/session/RoCoSessionInterface.h"

namespace rocout {

namespace {

// The state a calculation with the route's attributes leaves it in: programmed.
constexpr std::uint32_t kCalculationTargetProgrammed = 2;

}  // namespace

Route::~Route() {
  try {
    destroy();
  } catch (const std::exception&) {
    // The record goes in any case; the library keeps what it could not give up.
  }
}

zurocoapi::RouteAttributesHandle Route::attributes() {
  if (!attributes_) {
    auto created = std::make_unique<RouteAttributes>(session_);
    session_->routeAttributesSetCalculationTargetState(created->handle(), kCalculationTargetProgrammed);
    attributes_ = std::move(created);
  }
  return attributes_->handle();
}

void Route::establish(const std::string& source, const std::string& destination) {
  const std::uint32_t id = session_->calculateRoute(source.c_str(), destination.c_str(), attributes());
  routeId_ = id;
  source_ = source;
  destination_ = destination;
  state_ = kProgrammed;
}

void Route::reserve() {
  session_->reserveRoute(routeId_);
  state_ = kReserved;
}

void Route::program() {
  session_->programRoute(routeId_);
  state_ = kProgrammed;
}

void Route::unprogram() {
  session_->unprogramRoute(routeId_);
  state_ = kReserved;
}

void Route::unreserve() {
  session_->unreserveRoute(routeId_);
  state_ = kCalculated;
}

void Route::destroy() {
  if (state_ != kNone) {
    session_->destroyRoute(routeId_);
  }
  state_ = kNone;
  routeId_ = 0;
}

}  // namespace rocout
