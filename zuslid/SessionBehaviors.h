#pragma once

#include <cstdint>

namespace zuslid {

// Who may close a session automatically when another session needs its device
// (DriverSetup texts "Never", "SameProcess", "AnyProcess").
enum AutoCloseBehavior : std::int32_t {
  kAutoCloseNever = 0,
  kAutoCloseSameProcess = 1,
  kAutoCloseAnyProcess = 2,
};

// How a new session treats the sessions that already hold its device (DriverSetup texts
// "RespectAutoCloseBehavior", "AllowSessionOverlapSameProcess").
enum CoexistenceBehavior : std::int32_t {
  kCoexistRespectAutoCloseBehavior = 0,
  kCoexistAllowSessionOverlapSameProcess = 1,
};

}  // namespace zuslid
