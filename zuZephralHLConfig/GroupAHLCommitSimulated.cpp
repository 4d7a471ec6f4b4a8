/*
 * Gives the simulated board's only non-empty answers: a clock configuration that is never valid,
 * fixed power and temperature figures picked by kind, and an all-zero CPLD revision, skipping any
 * null output pointer.
 */
#include "zuZephralHLConfig/GroupAHLCommitSimulated.h"

namespace zuZephralHLConfig {

void GroupAHLCommitSimulated::getClockConfiguration(std::int32_t*, std::int32_t*, std::int32_t*, double*,
                                                    bool* valid) {
  // Only *valid is written; the interface fills the other outputs only for a valid configuration,
  // so they keep what the caller put there.
  if (valid != nullptr) *valid = false;
}

double GroupAHLCommitSimulated::readPower(std::uint32_t kind) {
  switch (kind) {
    case 1:
      return 18.25;
    case 2:
    case 3:
    case 4:
      return 38.25;
    default:
      return 20.0;
  }
}

double GroupAHLCommitSimulated::readTemperature(std::uint32_t kind) { return kind == 3 ? 80.0 : 40.0; }

void GroupAHLCommitSimulated::readCpldRevision(std::uint8_t* year, std::uint8_t* month, std::uint8_t* day,
                                               std::uint8_t* hour) {
  for (std::uint8_t* out : {year, month, day, hour}) {
    if (out != nullptr) *out = 0;
  }
}

}  // namespace zuZephralHLConfig
