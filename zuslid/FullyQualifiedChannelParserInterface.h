#pragma once

#include <cstdint>

#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"
#include "support/zuhtl/Vector.h"

namespace zuslid {

// Parses device-qualified channel lists ("Dev1/0-3, Dev1/5", or "0,1" when one device is
// known) and answers queries on the last selection. Every operation takes the caller's status
// last and does nothing when it already holds an error. A device argument compares
// caselessly; an unknown one is 0xBFFA917F. Each query clears its output first.
class FullyQualifiedChannelParserInterface {
 public:
  virtual ~FullyQualifiedChannelParserInterface() = default;

  // Replaces the selection by the channels of the list, in list order. A null or "" list
  // selects every channel of every device when allWhenEmpty is set, else nothing; a list of
  // blanks selects nothing. Errors: 0xBFFA0054 malformed, 0xBFFA0020 unknown name or missing
  // device, 0xBFFA003E channel selected twice, 0xBFFA917F unknown device, 0xBFFA0056 and -52000
  // out of memory; the entries accepted before an error stay.
  virtual void parse(const char* list, bool allWhenEmpty, zuerr::Status* status) = 0;
  // Device names of the selection without repetition, in order of first appearance.
  virtual void getDeviceNames(zuhtl::Vector<zuhtl::String>& names, zuerr::Status* status) const = 0;
  // Channel names of the device's selected channels, in selection order.
  virtual void getChannelNames(const char* device, zuhtl::Vector<zuhtl::String>& names,
                               zuerr::Status* status) const = 0;
  // getChannelNames joined with "," (no blanks).
  virtual void getChannelNamesAsList(const char* device, zuhtl::String& list,
                                     zuerr::Status* status) const = 0;
  // Device name, "/" and channel name of every selected channel (the "/" also for device "").
  virtual void getQualifiedChannelNames(zuhtl::Vector<zuhtl::String>& names, zuerr::Status* status) const = 0;
  // getQualifiedChannelNames joined with "," (no blanks).
  virtual void getQualifiedChannelNamesAsList(zuhtl::String& list, zuerr::Status* status) const = 0;
  // Zero-based indices of the device's selected channels, in selection order.
  virtual void getChannelIndices(const char* device, zuhtl::Vector<std::uint32_t>& indices,
                                 zuerr::Status* status) const = 0;
};

}  // namespace zuslid
