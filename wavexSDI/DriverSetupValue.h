// Reads one entry ("<tag>:<value>") of the session's DriverSetup text.
#ifndef WAVEXSDI_DRIVERSETUPVALUE_H
#define WAVEXSDI_DRIVERSETUPVALUE_H

#include "support/iviengine/IviEngineTypes.h"

namespace wavexsdi {

// Copies the value of the tag's entry (trailing blanks removed, at most size - 1 characters)
// into the buffer, or leaves it empty. A tag counts only where an entry starts: at the start of
// the text or after ";" and blanks, so "Model" is not found inside "AccModel:...". For
// "ParentResource" each "|" becomes ",". Returns the status of the DriverSetup read (0 or a
// warning, found or not); a failed read sets the session's error information and is returned.
zuivi::ViStatus getDriverSetupValue(zuivi::ViSession vi, const char* tag, zuivi::ViInt32 size,
                                    char* buffer) noexcept;

}  // namespace wavexsdi

#endif
