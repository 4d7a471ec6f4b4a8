// IVI range tables that the driver builds in memory: the engine's coerced layout over entries
// the table owns.
#ifndef WAVEXSDI_UTILITIES_IVIRANGETABLEBUILDER_H
#define WAVEXSDI_UTILITIES_IVIRANGETABLEBUILDER_H

#include <cstdint>

#include "support/iviengine/IviEngineTypes.h"
#include "support/zuhtl/Vector.h"

namespace wavexsdi {

// One value range of a coerced range table: {discrete or minimum, maximum, coerced}.
struct IviRangeTriple {
  zuivi::ViReal64 discreteOrMinValue;
  zuivi::ViReal64 maxValue;
  zuivi::ViReal64 coercedValue;
};

// An IVI range table whose entries it owns; table() is what the engine is handed.
class IviRangeTableHolder {
 public:
  IviRangeTableHolder() noexcept = default;
  IviRangeTableHolder(const IviRangeTableHolder&) = delete;
  IviRangeTableHolder& operator=(const IviRangeTableHolder&) = delete;

  zuivi::IviRangeTable* table() noexcept { return &header_; }
  const zuhtl::Vector<zuivi::IviRangeTableEntry>& entries() const noexcept { return entries_; }

 private:
  friend zuivi::ViStatus buildIviRangeTable(IviRangeTableHolder& holder,
                                            const zuhtl::Vector<IviRangeTriple>& source) noexcept;
  friend zuivi::ViStatus appendIviRangeTableEntry(IviRangeTableHolder& holder, const IviRangeTriple& triple,
                                                  std::uintptr_t commandStringWord) noexcept;

  zuivi::IviRangeTable header_{};
  zuhtl::Vector<zuivi::IviRangeTableEntry> entries_;
};

// Makes the holder a coerced table (type 2, minimum and maximum) of the source's triples in
// order, ended by the end marker. No memory: 0xBFFF003C, and the table holds only the end
// marker, so the engine never reads past it.
zuivi::ViStatus buildIviRangeTable(IviRangeTableHolder& holder,
                                   const zuhtl::Vector<IviRangeTriple>& source) noexcept;
// Appends {triple, command string = the word, command value 0}. No memory: 0xBFFF003C, nothing
// appended.
zuivi::ViStatus appendIviRangeTableEntry(IviRangeTableHolder& holder, const IviRangeTriple& triple,
                                         std::uintptr_t commandStringWord) noexcept;

}  // namespace wavexsdi

#endif
