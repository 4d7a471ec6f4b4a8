/*
 * Owns a session's attribute wrappers as (id, wrapper) entries in a growable array and deletes
 * each one on destruction. Sorting is lazy: add clears sorted_, and find sorts before its binary
 * search, so both steps must compare ids the same way. The three walks share one loop that hands
 * each non-null wrapper to a visitor.
 */
#include "wavexCommon/attributes/APIAttributeMap.h"

#include <algorithm>
#include <cstdint>

#include "wavexSDI/utilities/DriverErrors.h"

namespace wavexcommon {

namespace {
constexpr zuivi::ViStatus kErrorInvalidAttribute = static_cast<zuivi::ViStatus>(0xBFFA000Cu);

// Ids compare as unsigned, so an id with the high bit set sorts after the others: 0x80000001
// follows 1000 even though it is negative as a signed value.
std::uint32_t unsignedId(zuivi::ViAttr id) noexcept { return static_cast<std::uint32_t>(id); }
}  // namespace

APIAttributeMap::~APIAttributeMap() {
  for (Entry& entry : entries_) delete entry.wrapper;
}

zuivi::ViStatus APIAttributeMap::add(iAPIAttributeTypeless* wrapper) noexcept {
  if (wrapper == nullptr) return wavexsdi::kErrorOutOfMemory;
  zuerr::Status memory;
  entries_.insertFill(entries_.size(), 1, Entry{wrapper->getAttributeId(), wrapper}, &memory);
  // On failure the wrapper is deleted, so the caller gives it up either way and must not use or
  // delete it after the call.
  if (memory.code < 0) {
    delete wrapper;
    return wavexsdi::kErrorOutOfMemory;
  }
  sorted_ = false;
  return 0;
}

void APIAttributeMap::sort() noexcept {
  if (sorted_) return;
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    return unsignedId(a.attributeId) < unsignedId(b.attributeId);
  });
  sorted_ = true;
}

zuivi::ViStatus APIAttributeMap::find(ViAttr attributeId, iAPIAttributeTypeless** wrapper) noexcept {
  if (wrapper != nullptr) *wrapper = nullptr;
  sort();
  const Entry* found = std::lower_bound(
      entries_.begin(), entries_.end(), unsignedId(attributeId),
      [](const Entry& entry, std::uint32_t id) { return unsignedId(entry.attributeId) < id; });
  // lower_bound yields the first entry whose id is not below the key, so an exact match still has
  // to be checked.
  if (found == entries_.end() || found->attributeId != attributeId) return kErrorInvalidAttribute;
  if (found->wrapper == nullptr) return wavexsdi::kErrorInternal;
  if (wrapper != nullptr) *wrapper = found->wrapper;
  return 0;
}

template <class Visit>
zuivi::ViStatus APIAttributeMap::walk(Visit visit) noexcept {
  ViStatus result = 0;
  for (Entry& entry : entries_) {
    // Null wrappers are skipped; a false return from mergeStatus ends the loop.
    if (entry.wrapper != nullptr && !mergeStatus(result, visit(*entry.wrapper))) break;
  }
  return result;
}

zuivi::ViStatus APIAttributeMap::resetAllIfSetByUser(zuivi::ViBoolean includeDefaulted) noexcept {
  return walk([&](iAPIAttributeTypeless& wrapper) { return wrapper.resetIfSetByUser(includeDefaulted); });
}

zuivi::ViStatus APIAttributeMap::exportAll() noexcept {
  return walk([](iAPIAttributeTypeless& wrapper) { return wrapper.exportValues(1); });
}

zuivi::ViStatus APIAttributeMap::importAll() noexcept {
  return walk([](iAPIAttributeTypeless& wrapper) { return wrapper.importValues(1, zuivi::kViTrue); });
}

}  // namespace wavexcommon
