// Terminal names as attribute values name them ("VAL_PFI_0") and as the route-control library
// knows them ("PFI0"), and the qualified names "/<device>/<terminal>" the device publishes.
#ifndef ZUSDO_EXPERT_TERMINALNAMES_H
#define ZUSDO_EXPERT_TERMINALNAMES_H

#include <set>
#include <string>

#include "atat/ranges/CaseInsensitiveLess.h"
#include "midt/CoercedReaderAccessor.h"
#include "midt/CoercedWriterAccessor.h"

namespace zusdo {

// The route terminal of an attribute terminal value: "" for "VAL_IMMEDIATE" and
// "VAL_NO_SOURCE" (no route), "PFI<n>", "AUX0/PFI<n>", "PXI_Trig<n>" or "PXI_Star" for the
// device API's texts; any other text unchanged. Exact, case-sensitive comparison.
std::string routeTerminalFromValue(const std::string& value);

// True when the value maps to no route: exactly "VAL_IMMEDIATE", "VAL_NO_SOURCE" and "".
bool isNoRouteTerminal(const std::string& value);

// The comma-separated entries that are neither empty nor no-route values, untrimmed; of
// entries that differ only in letter case the first one stays.
std::set<std::string, atat::CaseInsensitiveLess> splitTerminalList(const std::string& list);

// "/" + device name + "/" + the terminal name trimmed on both sides; the device name is used
// as it is.
std::string qualifyTerminalName(const std::string& deviceName, const std::string& terminalName);

// Writes the device's qualified names of its exported start, advance and reference triggers and
// of its done, end-of-record, ready-for-start, ready-for-advance and ready-for-reference events
// to the eight writers, in that order; the device name comes from the reader.
void qualifyExportedTerminalNames(midt::CoercedReaderAccessor<std::string>& deviceName,
                                  midt::CoercedWriterAccessor<std::string>& startTrigger,
                                  midt::CoercedWriterAccessor<std::string>& advanceTrigger,
                                  midt::CoercedWriterAccessor<std::string>& referenceTrigger,
                                  midt::CoercedWriterAccessor<std::string>& endOfAcquisition,
                                  midt::CoercedWriterAccessor<std::string>& endOfRecord,
                                  midt::CoercedWriterAccessor<std::string>& readyForStart,
                                  midt::CoercedWriterAccessor<std::string>& readyForAdvance,
                                  midt::CoercedWriterAccessor<std::string>& readyForReference);

}  // namespace zusdo

#endif
