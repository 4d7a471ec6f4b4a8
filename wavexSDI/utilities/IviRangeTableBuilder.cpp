/*
 * Builds coerced IVI range tables inside a holder. buildIviRangeTable empties the holder's entries
 * and appends one entry per source triple through appendIviRangeTableEntry. It then appends a
 * closing entry whose command-string word has every bit set and points the header at the entries.
 * When memory runs out, the partial entries are dropped and the header points at a static table
 * holding only the end marker.
 */
#include "wavexSDI/utilities/IviRangeTableBuilder.h"

#include "support/iviengine/IviEngine.h"
#include "support/zuerr/Status.h"
#include "wavexSDI/utilities/DriverErrors.h"

namespace wavexsdi {

using zuivi::ViStatus;

ViStatus appendIviRangeTableEntry(IviRangeTableHolder& holder, const IviRangeTriple& triple,
                                  std::uintptr_t commandStringWord) noexcept {
  const zuivi::IviRangeTableEntry entry{triple.discreteOrMinValue, triple.maxValue, triple.coercedValue,
                                        reinterpret_cast<zuivi::ViString>(commandStringWord), 0};
  zuerr::Status memory;
  // Inserting one copy at size() appends the entry as the last one.
  holder.entries_.insertFill(holder.entries_.size(), 1, entry, &memory);
  // Only the allocation status matters; a negative code becomes kErrorOutOfMemory.
  return memory.code < 0 ? kErrorOutOfMemory : 0;
}

ViStatus buildIviRangeTable(IviRangeTableHolder& holder,
                            const zuhtl::Vector<IviRangeTriple>& source) noexcept {
  // Static, so the header can still point at it after return; it is used only when building
  // failed.
  static zuivi::IviRangeTableEntry endOnly[] = {{0.0, 0.0, 0.0, zuivi::rangeTableLastEntry(), 0}};
  // Swapping with an empty vector frees the old storage, not just its elements.
  zuhtl::Vector<zuivi::IviRangeTableEntry>().swap(holder.entries_);
  ViStatus result = 0;
  for (const IviRangeTriple& triple : source) {
    result = appendIviRangeTableEntry(holder, triple, 0);
    if (result < 0) break;
  }
  // Skipped when a source entry failed; otherwise the closing entry carries an all-ones
  // command-string word.
  if (result >= 0) result = appendIviRangeTableEntry(holder, {0.0, 0.0, 0.0}, ~std::uintptr_t{0});
  // Any failure discards partial entries, so the header never points into a half-built table.
  if (result < 0) zuhtl::Vector<zuivi::IviRangeTableEntry>().swap(holder.entries_);
  // The header always gets coerced type and both minimum and maximum flags; only its entry pointer
  // depends on success.
  holder.header_ = {zuivi::kValCoerced, zuivi::kViTrue, zuivi::kViTrue, nullptr,
                    result < 0 ? endOnly : holder.entries_.data()};
  return result;
}

}  // namespace wavexsdi
