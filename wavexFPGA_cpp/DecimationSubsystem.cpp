/*
 * Writes the decimation factor field through the register map, keeping only the low 16 bits, so
 * 0x12345 is written as 0x2345.
 */
#include "wavexFPGA_cpp/DecimationSubsystem.h"

#include "wavexFPGA_cpp/SubsystemErrors.h"

namespace wavexFPGA {

using DecimationMap = DecimationSubsystem_regmap::tDecimationSubsystem;

DecimationSubsystem::DecimationSubsystem(zuifw::FIFORegBus* bus, zuifw::ContextInterface* context)
    : access_(bus, context, true), map_(&access_) {}

void DecimationSubsystem::setDecimationFactor(std::uint32_t factor) {
  nZUAPALS100::tStatus status;
  map_.writeField(DecimationMap::kDecimationFactor, factor & 0xFFFFu, false, status);
  throwIfFailedUnlessUnwinding(status);
}

}  // namespace wavexFPGA
