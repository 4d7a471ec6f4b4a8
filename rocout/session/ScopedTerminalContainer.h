#pragma once
// Owns the terminal container of one device for the length of a terminal walk:
//
//   ScopedTerminalContainer terminals(session, deviceName, {});
//   auto iterator = session.terminalContainerBegin(terminals.get());
//   while (!session.terminalIteratorIsEnd(terminals.get(), iterator)) {
//     act(TerminalIteratorState(session, terminals.get(), iterator));
//     session.terminalIteratorNext(&iterator);
//   }

#include <string>
#include <vector>

#include "rocout/session/RoCoHandles.h"

namespace rocout {

class RoCoSessionInterface;

class ScopedTerminalContainer {
 public:
  // Asks the session for the device's terminals with the named attributes; throws what the
  // session throws.
  ScopedTerminalContainer(RoCoSessionInterface& session, const char* deviceName,
                          const std::vector<std::string>& attributeNames);
  // Destroys the container through the session.
  ~ScopedTerminalContainer();
  ScopedTerminalContainer(const ScopedTerminalContainer&) = delete;
  ScopedTerminalContainer& operator=(const ScopedTerminalContainer&) = delete;

  zurocoapi::TerminalContainerHandle get() const noexcept { return container_; }

 private:
  RoCoSessionInterface& session_;
  zurocoapi::TerminalContainerHandle container_;
};

}  // namespace rocout
