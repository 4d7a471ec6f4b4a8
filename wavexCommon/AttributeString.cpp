#include "wavexCommon/AttributeString.h"

// With the driver's public header (and the engine's C header it includes) rather than the
// engine declarations of the rest of the layer: the two cannot meet in one unit.
#include "wavex4410.h"
#include "wavexSDI/utilities/DriverErrors.h"

namespace wavexcommon {

zuivi::ViStatus getAttributeString(zuivi::ViSession vi, zuivi::ViConstString channel, zuivi::ViAttr id,
                                   zuivi::ViInt32 options, zuhtl::String& value) noexcept {
  value.clear();
  const auto word = static_cast<ViUInt32>(options);
  const zuivi::ViStatus needed = wavex4410_GetAttributeWithOptionsViString(vi, channel, id, word, 0, nullptr);
  if (needed < 0) {
    Ivi_SetErrorInfo(vi, VI_FALSE, needed, 0, VI_NULL);
    return needed;
  }
  if (needed <= 1) return 0;
  zuerr::Status memory;
  value.resize(static_cast<std::size_t>(needed - 1), '\0', &memory);
  if (memory.code < 0) return wavexsdi::kErrorOutOfMemory;
  return wavex4410_GetAttributeWithOptionsViString(vi, channel, id, word, needed, value.data());
}

}  // namespace wavexcommon
