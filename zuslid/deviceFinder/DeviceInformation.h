#pragma once

#include <cstdint>
#include <cstring>

namespace zuslid {

// The identity of a device in the system configuration; the session table compares it field
// by field.
struct DeviceLocation {
  std::uint32_t first = 0;
  std::uint16_t second = 0;
  std::uint16_t third = 0;
  std::uint8_t rest[8] = {};

  friend bool operator==(const DeviceLocation& a, const DeviceLocation& b) noexcept {
    return a.first == b.first && a.second == b.second && a.third == b.third &&
           std::memcmp(a.rest, b.rest, sizeof a.rest) == 0;
  }
  friend bool operator!=(const DeviceLocation& a, const DeviceLocation& b) noexcept { return !(a == b); }
  bool isZero() const noexcept { return *this == DeviceLocation{}; }
};
static_assert(sizeof(DeviceLocation) == 16, "the location is 16 bytes in the table and the framework");

// What the driver needs to know of the device behind a resource name. A failed lookup gives an
// all-zero record.
struct DeviceInformation {
  DeviceLocation location;
  std::uint32_t productId = 0;
  bool isSimulated = false;
  std::int32_t serialNumber = 0;
};

}  // namespace zuslid
