/*
 * Builds the verify graph of the Zephral variant on top of ScopeExpert. The allowed bandwidths and
 * their analog delays are chosen from whether the hardware has a fixed bandwidth. The constructor
 * then registers per-channel offset, range, impedance and skeilon builders through
 * ModelExpertWiring, followed by device-wide calibration, delay, timing, clock-rate and clock
 * terminal builders. A failure during wiring, and the destructor, clear only the verify root's
 * builders.
 */
#include "source/zu4410API/ZephralExpert.h"

#include "midt/builders/BuilderFactories.h"
#include "source/zu4410API/ModelExpertWiring.h"
#include "source/zu4410API/builders/ZephralBuilders.h"
#include "zusdo/builders/ConstBuilder.h"
#include "zusdo/expert/ScopeExpert.h"
#include "zusdo/hardware/HardwareInterface.h"

namespace zu4410API {

namespace {

// Without the full-bandwidth path only the 100 MHz path is there.
std::vector<double> bandwidthsFor(zusdo::HardwareInterface& hardware) {
  // The two lists run in parallel, so a bandwidth's delay sits at the same index: 100 MHz pairs
  // with 4.35 ns and 270 MHz with 0.
  if (hardware.hasFixedBandwidth()) return {1e8};
  return {1e8, 2.7e8};
}
std::vector<double> delaysFor(zusdo::HardwareInterface& hardware) {
  if (hardware.hasFixedBandwidth()) return {4.35e-9};
  return {4.35e-9, 0.0};
}

}  // namespace

ZephralExpert::ZephralExpert(zusdo::ScopeAttributeSet& attributes,
                             zusdo::HardwareInterface* hardwareInterface,
                             rocout::RoCoSessionInterface* routeControlSession,
                             const std::string& resourceName, const std::string& routeDevice,
                             std::uint32_t iviSessionNumber)
    : ScopeExpert(attributes, hardwareInterface, routeControlSession, resourceName, routeDevice,
                  iviSessionNumber, &translateAuxTerminalName),
      allowedBandwidths("Allowed Bandwidths", bandwidthsFor(*hardware)),
      analogDelays("Analog delays for bandwidths", delaysFor(*hardware)) {
  constexpr std::int32_t kInvalidValue = static_cast<std::int32_t>(0xBFFA0010u);
  try {
    ModelExpertWiring wiring(*this, attributes, hardware);
    midt::internal::DependencyInterface* verify = &verifyRoot.getDependency();
    const std::uint32_t channels = attributes.channelCount;
    for (std::uint32_t c = 0; c < channels; ++c) {
      zusdo::ChannelIntermediateNodes& nodes = *intermediateNodes.channels[c];
      zusdo::ChannelAttributeGroup& group = attributes.channelGroups[c];
      // This variant allows no offset, so the maximum offset is 0, with five vertical ranges from
      // 0.2 to 5.
      verifyRoot.addBuilder(zusdo::makeConstBuilder(verify, 0.0, nodes.maximumOffset));
      verifyRoot.addBuilder(zusdo::makeConstBuilder(verify, std::vector<double>{0.2, 0.4, 1.0, 2.0, 5.0},
                                                    nodes.allowedVerticalRanges));
      // Only 50 ohm is offered here, against the 50 ohm and 1 Mohm of the Brontal variant.
      wiring.addChannelCapabilities(c, {50.0}, allowedBandwidths);
      // The skeilon voltage is fixed at 0 and the skeilon mode is held to its default.
      verifyRoot.addBuilder(zusdo::makeConstBuilder(verify, 0.0, group.skeilonVoltage));
      verifyRoot.addBuilder(
          midt::makeDefaultEnforcerBuilder<zusdo::SkeilonMode>(verify, group.skeilonMode, kInvalidValue));
      wiring.addActualRange(c);
      wiring.addChannelCommit(c);
    }

    wiring.addCalibrationEnforcers();
    // The analog delay builder reads every channel's bandwidth together with the enabled channel
    // mask, so the node pointers of all channels are gathered first.
    std::vector<midt::CoercedReaderRecruiterInterface<double>*> channelBandwidths;
    for (std::uint32_t c = 0; c < channels; ++c)
      channelBandwidths.push_back(&commitNodes.channels[c]->bandwidth);
    verifyRoot.addBuilder(new zusdo::analogDelayForBandwidthBuilder(
        verify, analogDelays, allowedBandwidths, channelBandwidths, commitNodes.enabledChannelMask,
        intermediateNodes.analogDelayForBandwidth));
    verifyRoot.addBuilder(
        zusdo::makeConstBuilder(verify, 4.5265e-7, intermediateNodes.ioConnectorAnalogDelay));
    // The Zephral variant rearms in 111 cycles, against 42 for Brontal.
    wiring.addTimingConstants(111u);
    // The onboard sample clock is fixed at 250 MHz, whereas the Brontal variant derives its rate
    // from the clock attributes.
    verifyRoot.addBuilder(zusdo::makeConstBuilder(verify, 2.5e8, intermediateNodes.onboardSampleClockRate));
    wiring.addClockAndTriggerConstants({zusdo::kClockingTerminalNoSource,
                                        zusdo::kClockingTerminalInternalTimebase,
                                        zusdo::kClockingTerminalAux0ClkIn, zusdo::kClockingTerminalClkIn,
                                        zusdo::kClockingTerminalPxieDstarA});
  } catch (...) {
    // Only the verify root is cleared; the commit root's builders stay registered.
    clearModelReaders(verifyRoot, nullptr);
    throw;
  }
}

ZephralExpert::~ZephralExpert() { clearModelReaders(verifyRoot, nullptr); }

}  // namespace zu4410API
