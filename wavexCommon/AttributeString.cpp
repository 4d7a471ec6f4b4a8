#include "wavexCommon/AttributeString.h"

#include "support/iviengine/IviEngine.h"
#include "wavexSDI/utilities/DriverErrors.h"

namespace wavexcommon {

zuivi::ViStatus getAttributeString(zuivi::ViSession vi, zuivi::ViConstString channel, zuivi::ViAttr id,
                                   zuivi::ViInt32 options, zuhtl::String& value) noexcept {
  value.clear();
  if (options != 0) {
    zuivi::Ivi_SetErrorInfo(vi, zuivi::kViFalse, zuivi::kErrorFunctionNotSupported, 0, nullptr);
    return zuivi::kErrorFunctionNotSupported;
  }
  const zuivi::ViStatus needed = zuivi::Ivi_GetAttributeViString(vi, channel, id, options, 0, nullptr);
  if (needed < 0) {
    zuivi::Ivi_SetErrorInfo(vi, zuivi::kViFalse, needed, 0, nullptr);
    return needed;
  }
  if (needed <= 1) return 0;
  zuerr::Status memory;
  value.resize(static_cast<std::size_t>(needed - 1), '\0', &memory);
  if (memory.code < 0) return wavexsdi::kErrorOutOfMemory;
  return zuivi::Ivi_GetAttributeViString(vi, channel, id, options, needed, value.data());
}

}  // namespace wavexcommon
