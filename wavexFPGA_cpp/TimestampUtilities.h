#pragma once
// Decoding of the tagged trigger timestamp words the FPGA reports for every record.

#include <cstdint>
#include <vector>

namespace wavexFPGA {

struct TriggerTimestamps {
  std::uint64_t startTrigger = 0;
  std::uint64_t referenceTrigger = 0;
  // Signed offset in [-16, 16) in the units of the other timestamps.
  double subSampleReferenceTrigger = 0.0;
  std::uint64_t synchronizedReferenceTrigger = 0;
  bool hasStartTrigger = false;
  bool hasReferenceTrigger = false;
  bool hasSubSampleReferenceTrigger = false;
  bool hasSynchronizedReferenceTrigger = false;
};

namespace TimestampUtilities {

// Bits 61-63 of a word: 1 start, 2 reference, 3 sub-sample reference, 4 synchronized reference
// trigger; each at most once. Throws zuerr::Exception -52003 with a "msg" for a repeated kind
// or an unknown tag; nothing of the list is returned then.
TriggerTimestamps decodeTriggerTimestamps(const std::vector<std::uint64_t>& words);
TriggerTimestamps decodeTriggerTimestamps(const std::uint64_t* words, std::size_t count);

}  // namespace TimestampUtilities

}  // namespace wavexFPGA
