// The engine callbacks that attribute registration installs beside the plain forwarding ones, and
// the IVI range tables the driver builds in memory.
#ifndef WAVEXSDI_ATTRIBUTEREGISTRATION_H
#define WAVEXSDI_ATTRIBUTEREGISTRATION_H

#include <cstdint>

#include "support/iviengine/IviEngineTypes.h"
#include "support/zuhtl/Vector.h"

namespace wavexsdi {

// On an accessory's session: the scope session the accessory serves (ViSession, kept by the engine).
constexpr zuivi::ViAttr kAttrScopeSessionOfAccessory = 1150326;

// Trigger source: a channel name is passed on as the physical channel's name; any other text (a
// terminal name, "VAL_IMMEDIATE") is passed on unchanged and leaves no error information.
zuivi::ViStatus writeTriggerSourceCallback(zuivi::ViSession vi, zuivi::ViSession io,
                                           zuivi::ViConstString channel, zuivi::ViAttr id,
                                           zuivi::ViConstString value);
// Minimum sample rate and time per record exclude each other: writing one first resets the other
// (engine value, stored default and device attribute) when the user had set it.
zuivi::ViStatus writeMinSampleRateCallback(zuivi::ViSession vi, zuivi::ViSession io,
                                           zuivi::ViConstString channel, zuivi::ViAttr id,
                                           zuivi::ViReal64 value);
zuivi::ViStatus writeTimePerRecordCallback(zuivi::ViSession vi, zuivi::ViSession io,
                                           zuivi::ViConstString channel, zuivi::ViAttr id,
                                           zuivi::ViReal64 value);
// The session-wide measurement reference levels write their value to every channel's level.
zuivi::ViStatus writeLowReferenceCallback(zuivi::ViSession vi, zuivi::ViSession io,
                                          zuivi::ViConstString channel, zuivi::ViAttr id,
                                          zuivi::ViReal64 value);
zuivi::ViStatus writeMidReferenceCallback(zuivi::ViSession vi, zuivi::ViSession io,
                                          zuivi::ViConstString channel, zuivi::ViAttr id,
                                          zuivi::ViReal64 value);
zuivi::ViStatus writeHighReferenceCallback(zuivi::ViSession vi, zuivi::ViSession io,
                                           zuivi::ViConstString channel, zuivi::ViAttr id,
                                           zuivi::ViReal64 value);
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
