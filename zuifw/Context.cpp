/*
 * Implements a node of the subsystem table. Requests add the node's base to an offset, the
 * identity packs four fields into one word, and lookups search the direct children only. Any
 * operation taking a status returns at once if it already holds an error. checkVersion delegates
 * the comparison to checkCompatibility, whose order decides which code is recorded.
 */
#include "zuifw/Context.h"

#include <new>

#include "zuifw/zuifwErrors.h"

namespace zuifw {

Compatibility checkCompatibility(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d,
                                 std::int64_t tooOldCode, std::int64_t tooNewCode, std::int64_t callerInconsistentCode,
                                 std::int64_t targetInconsistentCode) noexcept {
  // tooOld means the target's current version is below the caller's oldest; tooNew means the
  // caller's current is below the target's oldest. Example: caller (3, 2) and target (1, 0) give
  // tooOld, since 1 < 2.
  Compatibility result{c < b, a < d, 0};
  if (result.tooOld && tooOldCode != 0) result.code = tooOldCode;
  if (result.tooNew && tooNewCode != 0) result.code = tooNewCode;
  // Later assignments win: an inconsistent caller pair outranks an inconsistent target pair, which
  // outranks tooNew and tooOld.
  if (c < d && targetInconsistentCode != 0) result.code = targetInconsistentCode;
  if (a < b && callerInconsistentCode != 0) result.code = callerInconsistentCode;
  return result;
}

ReadRequest Context::makeReadRequest(std::uint64_t offset) const { return {target, base + offset}; }

WriteRequest Context::makeWriteRequest(std::uint64_t offset, std::uint64_t value) const {
  return {target, base + offset, value};
}

std::uint64_t Context::getIdentity() const {
  // Example: uid 0x12, instance 3, version 1 and oldest 0 give 0x0000000100030012; bits 24-31 stay
  // zero.
  return std::uint64_t{uid} | (std::uint64_t{instance} << 16) | (std::uint64_t{version} << 32) |
         (std::uint64_t{oldestCompatibleVersion} << 48);
}

void Context::getTargetAndBase(std::uint8_t* targetOut, std::uint64_t* baseOut, nZUAPALS100::tStatus& status) const {
  if (status.isError()) return;
  if (targetOut) *targetOut = target;
  if (baseOut) *baseOut = base;
}

void Context::checkVersion(std::uint16_t currentVersion, std::uint16_t oldestVersion, bool raiseError, bool* tooOld,
                           bool* tooNew, nZUAPALS100::tStatus& status) const {
  if (status.isError()) return;
  // Without raiseError the flags are the only result, so both outputs are required.
  if (!raiseError && (tooOld == nullptr || tooNew == nullptr)) {
    raiseStatus(status, nZUAPALS100_tStatus_kInvalidParameter);
    return;
  }
  const Compatibility result =
      checkCompatibility(currentVersion, oldestVersion, version, oldestCompatibleVersion,
                         raiseError ? zuifw_errors::kErrorAddressSpaceTooOld : 0,
                         raiseError ? zuifw_errors::kErrorAddressSpaceTooNew : 0,
                         nZUAPALS100_tStatus_kInvalidParameter, nZUAPALS100_tStatus_kSoftwareFault);
  raiseStatus(status, result.code);
  // The flags are written even when a code was recorded.
  if (tooOld) *tooOld = result.tooOld;
  if (tooNew) *tooNew = result.tooNew;
}

ContextInterface* Context::findSubsystem(std::uint16_t wantedUid, std::uint8_t wantedInstance,
                                         nZUAPALS100::tStatus& status) const {
  if (status.isError()) return nullptr;
  for (Context* child : children) {
    // Children are searched in order, so the first match wins if a uid and instance pair repeats.
    if (child->uid == wantedUid && child->instance == wantedInstance) return child;
  }
  raiseStatus(status, zuifw_errors::kErrorSubsystemNotFound);
  return nullptr;
}

void Context::findSubsystems(std::uint16_t wantedUid, ContextList& list, nZUAPALS100::tStatus& status) const {
  if (status.isError()) return;
  list.clear();
  try {
    for (Context* child : children) {
      if (child->uid == wantedUid) list.push_back(child);
    }
  } catch (const std::bad_alloc&) {
    raiseStatus(status, nZUAPALS100_tStatus_kMemoryFull);
  }
}

void Context::getSubsystems(ContextList& list, nZUAPALS100::tStatus& status) const {
  if (status.isError()) return;
  list.clear();
  try {
    list.assign(children.begin(), children.end());
  } catch (const std::bad_alloc&) {
    raiseStatus(status, nZUAPALS100_tStatus_kMemoryFull);
  }
}

}  // namespace zuifw
