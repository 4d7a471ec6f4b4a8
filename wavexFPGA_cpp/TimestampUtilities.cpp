/*
 * Decodes a list of tagged 64-bit trigger timestamp words into one TriggerTimestamps. The top
 * three bits of each word select the kind, and the rest carries the value; the sub-sample kind
 * instead uses the low 32 bits as signed fixed point. take guards each kind's presence flag, so a
 * second word of the same kind, like an unknown tag, throws through fail. The vector overload only
 * forwards to the pointer form.
 */
#include "wavexFPGA_cpp/TimestampUtilities.h"

#include <cmath>

#include "support/zuapal/tStatus.h"
#include "support/zuerr/Exception.h"

namespace wavexFPGA {

namespace TimestampUtilities {

namespace {

// Keeps bits 0-60, the 61 bits below the 3-bit tag.
constexpr std::uint64_t kValueBits = 0x1FFFFFFFFFFFFFFFu;
// The sub-sample timestamp is a signed fixed-point number of 32 bits with 5 integer bits.
constexpr int kSubSampleFractionBits = 27;

// The message is attached only when setting the status code succeeds; the exception is thrown
// either way.
[[noreturn]] void fail(const char* message) {
  zuerr::Exception error;
  if (error.status.setCodeWithConstant(nZUAPALS100_tStatus_kSoftwareFault,
                                       ZUERR_CONSTANT_SITE(nZUAPALS100_tStatus_kSoftwareFault))) {
    error.status.appendString(error.status.rootCursor(2), "msg", message);
  }
  throw error;
}

// Marks a kind as seen; a kind seen before throws, and the value already stored is then lost with
// the whole result.
void take(bool& present, const char* message) {
  if (present) fail(message);
  present = true;
}

}  // namespace

TriggerTimestamps decodeTriggerTimestamps(const std::uint64_t* words, std::size_t count) {
  TriggerTimestamps result;
  // A count of 0 returns the defaults, with every presence flag false.
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t word = words[i];
    // The shift leaves the tag 0-7; 0, 5, 6 and 7 throw. For example, 0x2000000000000005 has tag 1
    // and is a start trigger with value 5.
    switch (word >> 61) {
      case 1:
        take(result.hasStartTrigger, "Start trigger timestamp must be unique!");
        result.startTrigger = word & kValueBits;
        break;
      case 2:
        take(result.hasReferenceTrigger, "Reference trigger timestamp must be unique!");
        result.referenceTrigger = word & kValueBits;
        break;
      case 3:
        take(result.hasSubSampleReferenceTrigger, "Sub-sample reference trigger timestamp must be unique!");
        // The low 32 bits are read as int32 and scaled by 2^-27: 0x08000000 gives 1.0 and
        // 0xF8000000 gives -1.0.
        result.subSampleReferenceTrigger =
            std::ldexp(static_cast<double>(static_cast<std::int32_t>(word & 0xFFFFFFFFu)), -kSubSampleFractionBits);
        break;
      case 4:
        take(result.hasSynchronizedReferenceTrigger, "Synchronized reference trigger timestamp must be unique!");
        result.synchronizedReferenceTrigger = word & kValueBits;
        break;
      default:
        fail("Invalid timestamp ID!");
    }
  }
  return result;
}

TriggerTimestamps decodeTriggerTimestamps(const std::vector<std::uint64_t>& words) {
  // An empty vector gives count 0, so its data pointer is never dereferenced.
  return decodeTriggerTimestamps(words.data(), words.size());
}

}  // namespace TimestampUtilities

}  // namespace wavexFPGA
