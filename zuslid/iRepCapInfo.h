#pragma once

#include <cstdint>

namespace zuslid {

// The names of one repeated capability (channels, streams) of one device. The channel-list
// parsers only read it and never own it; the driver core supplies the implementation.
class iRepCapInfo {
 public:
  // Zero-based index of the name, or -1 when the name is not valid for the device.
  virtual std::int32_t getIndex(const char* name) const = 0;
  // The name at a zero-based index; "" (never null) when the index is out of range.
  virtual const char* getName(std::uint32_t index) const = 0;
  // Name of the repeated capability; "" (never null) when unset.
  virtual const char* getRepCapName() const = 0;
  // Number of names, or -1 when the object is not set up.
  virtual std::int32_t getCount() const = 0;
  virtual ~iRepCapInfo() = default;
};

}  // namespace zuslid
