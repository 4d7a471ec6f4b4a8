#pragma once
// The position of a terminal walk, handed to the action run for each terminal.

#include "rocout/session/RoCoHandles.h"

namespace rocout {

class RoCoSessionInterface;

struct TerminalIteratorState {
  TerminalIteratorState(RoCoSessionInterface& session, zurocoapi::TerminalContainerHandle container,
                        zurocoapi::TerminalIteratorHandle iterator) noexcept
      : session(session), container(container), iterator(iterator) {}

  RoCoSessionInterface& session;
  zurocoapi::TerminalContainerHandle container;
  zurocoapi::TerminalIteratorHandle iterator;
};

}  // namespace rocout
