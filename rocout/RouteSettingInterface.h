#pragma once
// Keeps one source terminal of a device routed to a set of destination terminals.

#include <string>

namespace rocout {

class RouteSettingInterface {
 public:
  virtual ~RouteSettingInterface() = default;

  // Replaces the source terminal; a name that is not "/<device>/<terminal>" already is
  // qualified with the setting's device. An empty name means no source. No library call.
  virtual void setSourceTerminal(const std::string& name) = 0;
  // Replaces the destinations by a comma-separated list, each entry trimmed and qualified
  // like the source; entries that differ only in letter case count once. No library call.
  virtual void setDestinationTerminals(const std::string& list) = 0;
  // Unprograms and unreserves every route of the last committed source and resets its
  // destination terminal to "default". Failures of the library are swallowed.
  virtual void releaseAll() = 0;
  // Releases what the current source and destinations no longer ask for (everything when the
  // source changed). Failures of the library are swallowed.
  virtual void update() = 0;
  // Makes a programmed route from the source to every destination; with no source, nothing.
  // A failure to calculate a route throws zuerr::Exception; routes made before it stay, and
  // a later release gives them back.
  virtual void commit() = 0;

  // update, then commit.
  void apply() {
    update();
    commit();
  }
};

}  // namespace rocout
