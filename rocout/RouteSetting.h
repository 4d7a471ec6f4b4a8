#pragma once
// A route setting over a route-control session. It remembers every route it made, keyed by
// source and destination, so that a released route is brought back by reserving and
// programming it again; a route is calculated only when it is new or bringing it back failed.
// Used under the device session's lock.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "rocout/Route.h"
#include "rocout/RouteSettingInterface.h"

namespace rocout {

class RoCoSessionInterface;

class RouteSetting : public RouteSettingInterface {
 public:
  // The session is not owned and must outlive the setting.
  RouteSetting(RoCoSessionInterface* session, std::string deviceName);
  // Destroys every route record (destroyRoute) without releasing or resetting terminals.
  ~RouteSetting() override;
  RouteSetting(const RouteSetting&) = delete;
  RouteSetting& operator=(const RouteSetting&) = delete;

  void setSourceTerminal(const std::string& name) override;
  void setDestinationTerminals(const std::string& list) override;
  void releaseAll() override;
  void update() override;
  void commit() override;

  const std::string& sourceTerminal() const noexcept { return sourceTerminal_; }
  // The source whose routes a release gives back: that of the last commit that ran to its
  // end or programmed a route before it failed; empty before the first.
  const std::string& routedSourceKey() const noexcept { return routedSourceKey_; }
  // Key -> qualified name.
  const std::map<std::string, std::string>& destinations() const noexcept { return destinations_; }

 private:
  using RouteKey = std::pair<std::string, std::string>;  // source key, destination key

  // Unprograms, unreserves and resets the destination of a programmed route; a
  // zuerr::Exception ends it quietly where it got.
  void releaseRoute(Route& route);
  bool hasProgrammedRoute(const std::string& sourceKey) const noexcept;

  RoCoSessionInterface* session_;
  std::string deviceName_;
  std::string sourceTerminal_;
  std::string sourceKey_;
  std::string routedSourceKey_;
  std::map<std::string, std::string> destinations_;
  std::map<RouteKey, std::unique_ptr<Route>> routes_;
};

}  // namespace rocout
