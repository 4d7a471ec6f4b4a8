// What the open and close functions of the driver share: the accessory attributes and the
// close of a session's driver object and accessory.
#ifndef WAVEXCOMMON_SESSIONPARTS_H
#define WAVEXCOMMON_SESSIONPARTS_H

#include "wavex4410.h"

namespace wavexcommon {

constexpr ViAttr kAttrAccessorySessionForScope = 1150323;
constexpr ViAttr kAttrAccessoryTypeOfScope = 1150324;
constexpr ViAttr kAttrAccessoryName = 1150325;
constexpr ViAttr kAttrScopeSessionOfAccessory = 1150326;

// Closes and deletes the session's driver object (if any) and clears its attribute: the close's
// error, else the warning of the object's read, else the close's result.
ViStatus closeDriverObject(ViSession vi) noexcept;

// Closes the scope's accessory session and clears the scope's three accessory attributes.
ViStatus closeAccessorySession(ViSession vi) noexcept;

// Opens the accessory of a scope session and ties the two together; the accessory is closed
// again on every failure after its open.
ViStatus openAccessorySession(ViSession scope, ViConstString accessoryName) noexcept;

}  // namespace wavexcommon

#endif
