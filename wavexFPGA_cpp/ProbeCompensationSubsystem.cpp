/*
 * Sets the fields of the probe compensation generator one write at a time. Each write throws on a
 * failed status only while no other exception is unwinding.
 */
#include "wavexFPGA_cpp/ProbeCompensationSubsystem.h"

#include "wavexFPGA_cpp/SubsystemErrors.h"

namespace wavexFPGA {

using ProbeCompensationMap = ProbeCompensationSubsystem_regmap::tProbeCompensationSubsystem;

ProbeCompensationSubsystem::ProbeCompensationSubsystem(zuifw::FIFORegBus* bus, zuifw::ContextInterface* context)
    : access_(bus, context, true), map_(&access_) {}

// Every setter goes through this helper, so all of them follow the same unwinding rule.
void ProbeCompensationSubsystem::write(std::uint32_t fieldId, std::uint64_t value) {
  nZUAPALS100::tStatus status;
  map_.writeField(fieldId, value, false, status);
  throwIfFailedUnlessUnwinding(status);
}

void ProbeCompensationSubsystem::setFirstCount(std::uint32_t count) {
  // The zero check uses the masked value: 0x10000 throws, while 0x10005 writes 5.
  if ((count & 0xFFFF) == 0) throwSoftwareFault(ZUERR_CONSTANT_SITE(nZUAPALS100_tStatus_kSoftwareFault));
  write(ProbeCompensationMap::kFirstCount, count & 0xFFFF);
}

void ProbeCompensationSubsystem::setSecondCount(std::uint32_t count) {
  if ((count & 0xFFFF) == 0) throwSoftwareFault(ZUERR_CONSTANT_SITE(nZUAPALS100_tStatus_kSoftwareFault));
  write(ProbeCompensationMap::kSecondCount, count & 0xFFFF);
}

void ProbeCompensationSubsystem::setOutputEnable(bool on) {
  write(ProbeCompensationMap::kOutputEnable, on ? 1 : 0);
}

void ProbeCompensationSubsystem::setPulseBit(bool bit) {
  write(ProbeCompensationMap::kPulseBit, bit ? 1 : 0);
}

}  // namespace wavexFPGA
