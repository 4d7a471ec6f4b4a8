// What a configuration document says about a session: rendered into every export and checked
// against every import.
#ifndef IMPEXP_SESSIONDESCRIPTION_H
#define IMPEXP_SESSIONDESCRIPTION_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace impexp {

// One device of a session: its alias and model number.
struct DeviceDescription {
  std::string alias;
  std::int32_t modelNumber;
};

// Takes every member by value and moves the strings and the device list into place, so temporaries
// passed in are not copied again.
struct SessionDescription {
  SessionDescription(std::string resourceName, std::string channels, std::string optionString,
                     std::vector<DeviceDescription> devices, std::int32_t formatVersion,
                     std::int32_t oldestCompatibleFormatVersion)
      : resourceName(std::move(resourceName)),
        channels(std::move(channels)),
        optionString(std::move(optionString)),
        devices(std::move(devices)),
        formatVersion(formatVersion),
        oldestCompatibleFormatVersion(oldestCompatibleFormatVersion) {}

  std::string resourceName;
  std::string channels;
  std::string optionString;
  std::vector<DeviceDescription> devices;
  // The constructor takes the two version numbers last, in this order; both are stored as given,
  // with no check between them.
  std::int32_t formatVersion;
  std::int32_t oldestCompatibleFormatVersion;
};

}  // namespace impexp

#endif
