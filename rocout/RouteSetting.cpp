#include "rocout/RouteSetting.h"

#include <set>
#include <vector>

#include "rocout/TerminalNames.h"
#include "rocout/session/RoCoSessionInterface.h"
#include "support/zuerr/Exception.h"

namespace rocout {

RouteSetting::RouteSetting(RoCoSessionInterface* session, std::string deviceName)
    : session_(session), deviceName_(std::move(deviceName)) {}

RouteSetting::~RouteSetting() {
  // In key order, as everything else the setting does with its routes.
  for (auto& entry : routes_) entry.second.reset();
}

void RouteSetting::setSourceTerminal(const std::string& name) {
  sourceTerminal_ = normaliseTerminalName(deviceName_, name);
  sourceKey_ = terminalKey(sourceTerminal_);
}

void RouteSetting::setDestinationTerminals(const std::string& list) {
  destinations_ = parseDestinationList(deviceName_, list);
}

void RouteSetting::releaseRoute(Route& route) {
  if (!route.isProgrammed()) return;
  try {
    route.unprogram();
    route.unreserve();
    session_->resetTerminal(route.destination().c_str(), "default");
  } catch (const zuerr::Exception&) {
    // The route stays where it got; the next commit brings it back or recalculates it.
  }
}

void RouteSetting::releaseAll() {
  for (auto& [key, route] : routes_) {
    if (key.first == routedSourceKey_) releaseRoute(*route);
  }
}

void RouteSetting::update() {
  if (sourceKey_ != routedSourceKey_) {
    releaseAll();
    return;
  }
  for (auto& [key, route] : routes_) {
    if (key.first == routedSourceKey_ && destinations_.count(key.second) == 0) releaseRoute(*route);
  }
}

bool RouteSetting::hasProgrammedRoute(const std::string& sourceKey) const noexcept {
  for (const auto& [key, route] : routes_) {
    if (key.first == sourceKey && route->isProgrammed()) return true;
  }
  return false;
}

void RouteSetting::commit() {
  if (sourceTerminal_.empty()) return;
  try {
    // Bring back the released routes that are asked for; one that cannot be brought back is
    // calculated anew below.
    std::vector<RouteKey> failed;
    for (const auto& destination : destinations_) {
      const auto found = routes_.find(RouteKey(sourceKey_, destination.first));
      if (found == routes_.end() || found->second->isProgrammed()) continue;
      try {
        found->second->reserve();
        found->second->program();
      } catch (const zuerr::Exception&) {
        failed.push_back(found->first);
      }
    }
    for (const RouteKey& key : failed) routes_.erase(key);

    for (const auto& [destinationKey, destination] : destinations_) {
      RouteKey key(sourceKey_, destinationKey);
      if (routes_.count(key) != 0) continue;
      auto route = std::make_unique<Route>(session_);
      route->establish(sourceTerminal_, destination);
      routes_.emplace(std::move(key), std::move(route));
    }
  } catch (...) {
    // Routes this commit programmed before it failed belong to the routed source, or neither a
    // release nor a change of source would ever give them back.
    if (hasProgrammedRoute(sourceKey_)) routedSourceKey_ = sourceKey_;
    throw;
  }
  routedSourceKey_ = sourceKey_;
}

}  // namespace rocout
