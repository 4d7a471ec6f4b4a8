// Value translations between the synchronisation service and the session: trigger types,
// source names, and string lists carried as one comma-separated string; and the check of a
// status that the synchronisation operations begin with.
#ifndef ZUSDO_TANDO_TANDOUTILITIES_H
#define ZUSDO_TANDO_TANDOUTILITIES_H

#include <cstdint>
#include <string>
#include <vector>

#include "support/zuerr/Status.h"

namespace zusdo {

constexpr std::int32_t kServiceTriggerTypeId = 0x1419;
constexpr std::int32_t kErrorNullStringList = static_cast<std::int32_t>(0xBFFF003Cu);

// Whether an operation may run: a status is given and holds no error.
inline bool mayRun(const zuerr::Status* status) noexcept { return status != nullptr && status->code >= 0; }

// The service's trigger type as the session's: only 2 (Digital, 1002) has one. Any other
// value, or a service id other than the trigger type's, raises 0xBFFA0010.
std::int32_t serviceTriggerTypeToDriver(std::int32_t serviceId, std::int32_t value);
// The session's trigger type as the service's; 0xBFFA0010 for a type without one or another
// service id.
std::int32_t driverTriggerTypeToService(std::int32_t serviceId, std::int32_t value);

// A source name the service writes: the reference clock, start trigger, trigger and sync
// pulse sources accept it ("" means "VAL_NO_SOURCE"); any other id raises 0xBFFA0010.
std::string serviceSourceToDriver(std::int32_t serviceId, const std::string& value);
// A source name the session holds, as the service reads it; 0xBFFA0010 for an id without a rule.
std::string driverSourceToService(std::int32_t serviceId, const std::string& value);

// The strings joined with "," in order; count 0 gives "". A null array raises 0xBFFF003C.
std::string joinStringList(const char* const* values, std::uint32_t count);
// The value cut at every ","; empty pieces dropped, none trimmed; one "" when none remains.
std::vector<std::string> splitStringList(const std::string& value);

}  // namespace zusdo

#endif
