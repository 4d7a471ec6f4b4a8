#pragma once

#include <cstdint>

#include "support/zuapal/zuapalerr.h"

// Codes that the parsers of this library raise. They are spelled as the driver's error
// tables name them because a raise records the code argument's text as its error constant.
namespace zuslid {

namespace ivierrors {
constexpr std::int32_t ERR_VALUE_NOT_SUPPORTED = static_cast<std::int32_t>(0xBFFA0013);
constexpr std::int32_t ERR_UNKNOWN_CHANNEL_NAME = static_cast<std::int32_t>(0xBFFA0020);
constexpr std::int32_t ERR_DUPLICATE_CHANNEL_STRING = static_cast<std::int32_t>(0xBFFA003E);
constexpr std::int32_t ERR_BAD_OPTION_VALUE = static_cast<std::int32_t>(0xBFFA004C);
constexpr std::int32_t ERR_BAD_CHANNEL_NAME = static_cast<std::int32_t>(0xBFFA0054);
constexpr std::int32_t ERR_OUT_OF_MEMORY = static_cast<std::int32_t>(0xBFFA0056);
}  // namespace ivierrors

namespace zumxl {
constexpr std::int32_t kErrorDeviceEntryNotFound = static_cast<std::int32_t>(0xBFFA917F);
constexpr std::int32_t kErrorPlomarCantUseStringDueToUnknownChar = static_cast<std::int32_t>(0xBFFA914D);
}  // namespace zumxl

// An index list that names no index at all; raised as the bare code, without elaboration.
constexpr std::int32_t kErrorIndexListSelectsNothing = static_cast<std::int32_t>(0xBFFA003D);

// The device is used by another session that may not be closed (the session open's code).
constexpr std::int32_t kErrorDeviceReserved = static_cast<std::int32_t>(0xBFFA402E);
// A file or directory of the shared session state is a link, of the wrong kind, has more than
// one name, or is owned or writable by another user.
constexpr std::int32_t kErrorUnsafeStateFile = static_cast<std::int32_t>(0xBFFA4140);
// No device of the system configuration matches a resource name.
constexpr std::int32_t kErrorResourceNotFound = static_cast<std::int32_t>(0xBFFA0060);

// Elaborations of refused shared contents: a table whose words do not fit its mapping, and a
// shared file whose size disagrees with what its size word or its kind promises.
constexpr const char* kUsageOversizedTable = "Oversized session information table data section";
constexpr const char* kUsageCorruptSharedMemory = "Invalid shared memory size";

// The translator that explains every raise of this library except -52000.
constexpr const char* kTranslatorName = "mxlator_wavex";

// Usage keys of the translator's common terms.
constexpr const char* kUsageTypeChannelName = "kUsageTypeChannelName";
constexpr const char* kUsageTypeDevice = "kUsageTypeDevice";

}  // namespace zuslid
