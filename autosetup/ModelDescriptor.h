// What auto setup needs to know of a model: the vertical ranges that bound its search, the
// detection thresholds that decide whether a signal fills a range, the sample rates and record
// lengths its timing step may choose, and six flags. All tables are IVI range tables in the
// engine's layout, built once when the driver library is loaded and read-only afterwards.
#ifndef AUTOSETUP_MODELDESCRIPTOR_H
#define AUTOSETUP_MODELDESCRIPTOR_H

#include <cstdint>

#include "support/iviengine/IviEngineTypes.h"

namespace wavexautosetup {

struct ModelDescriptor {
  zuivi::IviRangeTable* defaultRanges = nullptr;  // at the session's default input impedance
  zuivi::IviRangeTable* otherRanges = nullptr;    // any other impedance; null: none supported
  zuivi::IviRangeTable* sampleRates = nullptr;
  zuivi::IviRangeTable* recordLengths = nullptr;
  zuivi::IviRangeTable* defaultThresholds = nullptr;  // one fraction per entry of defaultRanges
  zuivi::IviRangeTable* otherThresholds = nullptr;    // one fraction per entry of otherRanges
  bool edgeTrigger = true;  // false: immediate trigger
  bool impedanceVariant = false;
  bool resetTimeInterleavedSampling = false;
  bool resetMinSampleRate = false;
  bool resetMinNumPoints = false;
  bool resetTimePerRecord = false;

  // A descriptor without tables (a model auto setup cannot serve) must not reach the engine.
  bool hasTables() const noexcept {
    return defaultRanges != nullptr && sampleRates != nullptr && recordLengths != nullptr &&
           defaultThresholds != nullptr;
  }
};

// The product codes of the 3511 and 3514 models for which the search retries at 1 MOhm and the
// maximum input frequency is not reset.
constexpr std::int32_t kRetryProductCode3511 = 0x1033;
constexpr std::int32_t kRetryProductCode3514 = 0x1032;

inline bool isRetryProductCode(std::int32_t productCode) noexcept {
  return productCode == kRetryProductCode3511 || productCode == kRetryProductCode3514;
}

// The descriptor of a product code, or null when auto setup does not know the model.
const ModelDescriptor* findModelDescriptor(std::int32_t productCode) noexcept;

}  // namespace wavexautosetup

#endif
