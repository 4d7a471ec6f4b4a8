#pragma once
// Status codes of the platform layer. The same numbers are raised into
// zuerr::Status records (under these names as error constants) and into
// nZUAPALS100::tStatus (under its k* names).

#include <cstdint>

// Memory cannot be allocated.
inline constexpr std::int32_t zuapalerr_memoryFull = -52000;
// The operating system does not provide the function.
inline constexpr std::int32_t zuapalerr_featureUnsupported = -52002;
// The operating system refuses permission or detects a deadlock.
inline constexpr std::int32_t zuapalerr_softwareFaultAPALInternalUseOnly = -52003;
// An argument is invalid or a name is too long.
inline constexpr std::int32_t zuapalerr_invalidParameter = -52005;
// A file, directory or entry does not exist.
inline constexpr std::int32_t zuapalerr_resourceNotFound = -52006;
// A semaphore wait timed out, or a try found the count at zero.
inline constexpr std::int32_t zuapalerr_timeout = -52007;
// Any other operating-system failure.
inline constexpr std::int32_t zuapalerr_osFault = -52008;
// A named semaphore opened without creating it does not exist.
inline constexpr std::int32_t zuapalerr_objectNotFound = -52010;
// An object of that name exists already.
inline constexpr std::int32_t zuapalerr_objectNameCollision = -52013;
// A semaphore wait failed for any other reason.
inline constexpr std::int32_t zuapalerr_unexpectedFault = -52015;
// A thread controller is started while its thread runs.
inline constexpr std::int32_t zuapalerr_alreadyRunning = -52016;
// A translator was asked for an elaboration format it does not speak.
inline constexpr std::int32_t zuapalerr_unsupportedFormat = -52029;
