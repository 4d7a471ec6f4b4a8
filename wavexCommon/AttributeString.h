// Reads a string attribute of any length.
#ifndef WAVEXCOMMON_ATTRIBUTESTRING_H
#define WAVEXCOMMON_ATTRIBUTESTRING_H

#include "support/iviengine/IviEngineTypes.h"
#include "support/zuhtl/BasicString.h"

namespace wavexcommon {

// Reads through the driver's wavex4410_GetAttributeWithOptionsViString with the caller's options
// (1: the desired value). Empties the string, asks for the size, then reads the value. A negative
// size answer sets the session's error information and is returned; an empty value gives 0; no
// memory 0xBFFF003C.
zuivi::ViStatus getAttributeString(zuivi::ViSession vi, zuivi::ViConstString channel, zuivi::ViAttr id,
                                   zuivi::ViInt32 options, zuhtl::String& value) noexcept;

}  // namespace wavexcommon

#endif
