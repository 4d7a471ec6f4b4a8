#pragma once
// Codes the configuration primitives raise, and how they turn a register sequence's platform
// status into an exception.

#include <cstddef>
#include <cstdint>

#include "support/zuapal/tStatus.h"
#include "support/zuerr/Status.h"
#include "zuifw/Context.h"

namespace hsaiConfigErrors {
inline constexpr std::int32_t kErrorConfiguration = static_cast<std::int32_t>(0xBFFA8300u);
inline constexpr std::int32_t kErrorFpgaPllUnlocked = static_cast<std::int32_t>(0xBFFA8303u);
inline constexpr std::int32_t kErrorAdcPllUnlocked = static_cast<std::int32_t>(0xBFFA8304u);
inline constexpr std::int32_t kErrorAdcConfig = static_cast<std::int32_t>(0xBFFA8305u);
inline constexpr std::int32_t kErrorInvalidValue = static_cast<std::int32_t>(0xBFFA8306u);
inline constexpr std::int32_t kErrorVersionTooOld = static_cast<std::int32_t>(0xBFFA830Au);
}  // namespace hsaiConfigErrors

namespace hsaiDevCapsErrors {
inline constexpr std::int32_t kErrorInvalidVerticalRange = static_cast<std::int32_t>(0xBFFA8320u);
}  // namespace hsaiDevCapsErrors

namespace zuhsaiconfig {

// The register timeout of every primitive's access.
inline constexpr std::int32_t kRegisterTimeoutMs = 1000;

// Throws the status as zuerr::Exception (code, component, file and line) when it holds an error.
void throwIfFailed(const nZUAPALS100::tStatus& status);
// The same, unless another exception is already propagating: for reads, flag writes and
// selections that may run on clean-up paths.
void throwIfFailedQuietly(const nZUAPALS100::tStatus& status);

// Raises code at the site, for the device API's translator, with at most one ordered item:
// a text, or a {"type": "comment"} object.
[[noreturn]] void raiseTranslated(std::int32_t code, const zuerr::ErrorConstantSite& site, const char* text = nullptr);
[[noreturn]] void raiseWithComment(std::int32_t code, const zuerr::ErrorConstantSite& site, const char* comment);

// Checks a block's version against the primitive's pair without the report flag: too old
// raises 0xBFFA8186 "Target Version is too old", too new 0xBFFA8187 "Target Version is too
// new" (at the caller's site); an error of the check itself is thrown unchanged.
void checkBlockVersion(const zuifw::ContextInterface& block, std::uint16_t version, std::uint16_t oldestCompatible,
                       const char* file = __builtin_FILE(), int line = __builtin_LINE());

// Finds a child block of the parent; a failure is thrown.
zuifw::ContextInterface* findBlock(const zuifw::ContextInterface& parent, std::uint16_t uid, std::uint8_t instance);

// Refuses an index not below count as std::vector::at does (std::out_of_range).
void checkIndex(std::size_t index, std::size_t count);

}  // namespace zuhsaiconfig
