/*
 * Converts terminal texts between three forms: attribute values such as "VAL_PFI_0", the route
 * terminals they stand for such as "PFI0", and device-qualified names "/<device>/<terminal>".
 * routeTerminalFromValue scans one fixed table, and isNoRouteTerminal and splitTerminalList build
 * on it to drop entries that name no route. The two qualify functions only format names, and no
 * function keeps state.
 */
#include "zusdo/expert/TerminalNames.h"

#include <cstddef>

#include "zusdo/strings/Trim.h"

namespace zusdo {

namespace {

// One row of the table below: an exact attribute value and its route terminal, where "" means no
// route. Several values share a terminal: "VAL_VOKA_5", "VAL_TTL5" and "VAL_ECL0" all give
// "PXI_Trig5".
struct TerminalMapping {
  const char* value;
  const char* terminal;
};

// In the order they are tested.
const TerminalMapping kTerminalMappings[] = {
    {"VAL_IMMEDIATE", ""},
    {"VAL_NO_SOURCE", ""},
    {"VAL_PFI_0", "PFI0"},
    {"VAL_PFI_1", "PFI1"},
    {"VAL_PFI_2", "PFI2"},
    {"VAL_PFI_3", "PFI3"},
    {"VAL_PFI_4", "PFI4"},
    {"VAL_PFI_5", "PFI5"},
    {"VAL_PFI_6", "PFI6"},
    {"VAL_PFI_7", "PFI7"},
    {"VAL_AUX_0_PFI_0", "AUX0/PFI0"},
    {"VAL_AUX_0_PFI_1", "AUX0/PFI1"},
    {"VAL_AUX_0_PFI_2", "AUX0/PFI2"},
    {"VAL_AUX_0_PFI_3", "AUX0/PFI3"},
    {"VAL_AUX_0_PFI_4", "AUX0/PFI4"},
    {"VAL_AUX_0_PFI_5", "AUX0/PFI5"},
    {"VAL_AUX_0_PFI_6", "AUX0/PFI6"},
    {"VAL_AUX_0_PFI_7", "AUX0/PFI7"},
    {"VAL_VOKA_0", "PXI_Trig0"},
    {"VAL_TTL0", "PXI_Trig0"},
    {"VAL_VOKA_1", "PXI_Trig1"},
    {"VAL_TTL1", "PXI_Trig1"},
    {"VAL_VOKA_2", "PXI_Trig2"},
    {"VAL_TTL2", "PXI_Trig2"},
    {"VAL_VOKA_3", "PXI_Trig3"},
    {"VAL_TTL3", "PXI_Trig3"},
    {"VAL_VOKA_4", "PXI_Trig4"},
    {"VAL_TTL4", "PXI_Trig4"},
    {"VAL_VOKA_5", "PXI_Trig5"},
    {"VAL_TTL5", "PXI_Trig5"},
    {"VAL_ECL0", "PXI_Trig5"},
    {"VAL_VOKA_6", "PXI_Trig6"},
    {"VAL_TTL6", "PXI_Trig6"},
    {"VAL_ECL1", "PXI_Trig6"},
    {"VAL_VOKA_7", "PXI_Trig7"},
    {"VAL_TTL7", "PXI_Trig7"},
    {"VAL_PXI_STAR", "PXI_Star"},
};

}  // namespace

std::string routeTerminalFromValue(const std::string& value) {
  for (const TerminalMapping& mapping : kTerminalMappings) {
    // The whole string is compared byte for byte, so "val_pfi_0" or " VAL_PFI_0" match no row.
    if (value == mapping.value) return mapping.terminal;
  }
  // Unknown values come back as they are, including texts that already are route terminals such as
  // "PFI0". An empty value also comes back empty, so it counts as no route.
  return value;
}

bool isNoRouteTerminal(const std::string& value) { return routeTerminalFromValue(value).empty(); }

std::set<std::string, atat::CaseInsensitiveLess> splitTerminalList(const std::string& list) {
  std::set<std::string, atat::CaseInsensitiveLess> entries;
  std::size_t begin = 0;
  // Using <= lets the text after the last comma be read even when it is empty, and an empty list
  // gives one empty entry. After the last entry, begin becomes size + 1, which ends the loop.
  while (begin <= list.size()) {
    std::size_t end = list.find(',', begin);
    if (end == std::string::npos) end = list.size();
    const std::string entry = list.substr(begin, end - begin);
    // Example: "PFI0,,VAL_IMMEDIATE,pfi0" yields {"PFI0"}. The empty entry and the no-route value
    // are skipped, and "pfi0" is caselessly equal to "PFI0", so the insert keeps the first.
    if (!entry.empty() && !isNoRouteTerminal(entry)) entries.insert(entry);
    begin = end + 1;
  }
  return entries;
}

std::string qualifyTerminalName(const std::string& deviceName, const std::string& terminalName) {
  std::string trimmed = terminalName;
  trimRight(trimmed);
  trimLeft(trimmed);
  // Example: device "Dev1" and terminal " PFI0 " give "/Dev1/PFI0".
  return "/" + deviceName + "/" + trimmed;
}

void qualifyExportedTerminalNames(midt::CoercedReaderAccessor<std::string>& deviceName,
                                  midt::CoercedWriterAccessor<std::string>& startTrigger,
                                  midt::CoercedWriterAccessor<std::string>& advanceTrigger,
                                  midt::CoercedWriterAccessor<std::string>& referenceTrigger,
                                  midt::CoercedWriterAccessor<std::string>& endOfAcquisition,
                                  midt::CoercedWriterAccessor<std::string>& endOfRecord,
                                  midt::CoercedWriterAccessor<std::string>& readyForStart,
                                  midt::CoercedWriterAccessor<std::string>& readyForAdvance,
                                  midt::CoercedWriterAccessor<std::string>& readyForReference) {
  // The device name is read once, so all eight names share it; for "Dev1" they run from
  // "/Dev1/ExportedStartTrigger" to "/Dev1/ReadyForReference".
  const std::string name = deviceName.read();
  startTrigger.write(qualifyTerminalName(name, "ExportedStartTrigger"));
  advanceTrigger.write(qualifyTerminalName(name, "ExportedAdvanceTrigger"));
  referenceTrigger.write(qualifyTerminalName(name, "ExportedReferenceTrigger"));
  endOfAcquisition.write(qualifyTerminalName(name, "Done"));
  endOfRecord.write(qualifyTerminalName(name, "EndOfRecord"));
  readyForStart.write(qualifyTerminalName(name, "ReadyForStart"));
  readyForAdvance.write(qualifyTerminalName(name, "ReadyForAdvance"));
  readyForReference.write(qualifyTerminalName(name, "ReadyForReference"));
}

}  // namespace zusdo
