// Status records become IVI statuses here: the code mapped into the driver's range, foreign
// errors wrapped, and the IVI error information set with a translated elaboration.
#ifndef WAVEXSDI_UTILITIES_STATUSCONVERSION_H
#define WAVEXSDI_UTILITIES_STATUSCONVERSION_H

#include <cstdint>

#include "support/iviengine/IviEngineTypes.h"
#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"

namespace wavexsdi {

using zuivi::ViAttr;
using zuivi::ViBoolean;
using zuivi::ViInt32;
using zuivi::ViSession;
using zuivi::ViStatus;

// The driver's attribute that holds the session's message language (0 to 5).
constexpr ViAttr kAttrMessageLanguage = 1199999;
// The translator of the driver library.
constexpr const char* kTranslatorName = "mxlator_wavex";

// The session's message language: the attribute's value clamped to 0..5 (anything else, and a
// failed read, gives English, 0). Returns the engine's status of the read; language may be null.
ViStatus getSessionLanguage(ViSession vi, ViInt32* language) noexcept;

// Maps the record's code in place (platform codes into 0xBFFA94xx/0x3FFA94xx, 0xBFFA8117 to
// 0xBFFA2003), wraps an error of a foreign range into 0xBFFA4001 with the original as its
// "nested_error", and, for any non-zero result, sets the session's IVI error information
// (without overwriting) with the device line and the message in the session's language.
// Returns the code; 0 touches nothing. The record keeps the mapped or wrapped code and text.
ViStatus convertStatusToIviStatus(ViSession vi, zuerr::Status* status) noexcept;

// Ivi_SetErrorInfo with the text of the message id (empty when the id is 0 or the text cannot
// be had); returns the engine's answer.
ViStatus setErrorInfoWithElaboration(ViSession vi, ViBoolean overwrite, ViStatus primary, ViStatus secondary,
                                     ViInt32 elaborationId) noexcept;

// The text of the message id in the session's language (empty for id 0); 0, or the code of a
// translation that failed.
ViStatus getElaborationText(ViSession vi, ViInt32 elaborationId, zuhtl::String& text) noexcept;

// Read callback of attributes the device does not support: 0xBFFA0012 naming the attribute.
template <class T>
ViStatus unsupportedAttributeReadCallback(ViSession vi, ViSession io, zuivi::ViConstString channel,
                                          ViAttr attributeId, T* value) noexcept;
// The string form has the engine's string read-callback signature.
ViStatus unsupportedStringAttributeReadCallback(ViSession vi, ViSession io, zuivi::ViConstString channel,
                                                ViAttr attributeId, zuivi::ViConstString cacheValue) noexcept;

}  // namespace wavexsdi

#endif
