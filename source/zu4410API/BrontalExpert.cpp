/*
 * Builds the verify and commit builder graphs of the Brontal variant on top of ScopeExpert. The
 * constructor first creates one ChannelFilterNodes record per channel. It then registers, for each
 * channel, the offset and range builders, the shared capabilities, actual range and commit
 * builders, and a FIR coefficient and FIR commit builder pair that share that channel's record.
 * The device-wide delays, timing constants, sample clock rate and clock terminals come last. A
 * failure during wiring, and the destructor, clear the builders of both roots before the model's
 * own nodes are destroyed.
 */
#include "source/zu4410API/BrontalExpert.h"

#include "source/zu4410API/ModelExpertWiring.h"
#include "source/zu4410API/builders/ZephralBuilders.h"
#include "zusdo/builders/BuilderAdapter.h"
#include "zusdo/builders/ConstBuilder.h"

namespace zu4410API {

BrontalExpert::BrontalExpert(zusdo::ScopeAttributeSet& attributes,
                             zusdo::HardwareInterface* hardwareInterface,
                             rocout::RoCoSessionInterface* routeControlSession,
                             const std::string& resourceName, const std::string& routeDevice,
                             std::uint32_t iviSessionNumber)
    : ScopeExpert(attributes, hardwareInterface, routeControlSession, resourceName, routeDevice,
                  iviSessionNumber, &translateAuxTerminalName),
      allowedBandwidths("Allowed Bandwidths", {2e7, 4e7, 8e7, 1e8}),
      maxBandwidth("Max Bandwidth", 1e8),
      filters() {
  // Builders registered on the roots refer to allowedBandwidths, maxBandwidth and the filter
  // records, so any throw below must unregister them before these members unwind.
  try {
    const std::uint32_t channels = attributes.channelCount;
    // Each record sits behind a unique_ptr, so the references the FIR builders take to *filters[c]
    // stay valid however the vector grows.
    filters.reserve(channels);
    for (std::uint32_t c = 0; c < channels; ++c) filters.emplace_back(new ChannelFilterNodes());

    ModelExpertWiring wiring(*this, attributes, hardware);
    midt::internal::DependencyInterface* verify = &verifyRoot.getDependency();
    midt::internal::DependencyInterface* commitVertex = &commitRoot.getDependency();
    for (std::uint32_t c = 0; c < channels; ++c) {
      zusdo::ChannelIntermediateNodes& nodes = *intermediateNodes.channels[c];
      zusdo::ChannelCommitNodes& settings = *commitNodes.channels[c];
      // The channel's maximum offset is derived from its vertical range and impedance settings
      // through brontalMaximumOffset.
      verifyRoot.addBuilder(zusdo::makeBuilderAdapter3(verify, &brontalMaximumOffset, settings.verticalRange,
                                                       settings.impedance, nodes.maximumOffset));
      verifyRoot.addBuilder(zusdo::makeBuilderAdapter2(verify, &brontalAllowedVerticalRanges,
                                                       settings.impedance, nodes.allowedVerticalRanges));
      // The two impedances are 50 ohm and 1 Mohm; the allowed bandwidths are copied from the 20,
      // 40, 80 and 100 MHz list.
      wiring.addChannelCapabilities(c, {50.0, 1e6}, allowedBandwidths);
      wiring.addActualRange(c);
      wiring.addChannelCommit(c);
      // The verify builder writes the coefficients into filters[c] from the ADC rate, the
      // channel's bandwidth and maxBandwidth; the commit builder below reads the same record and
      // loads it into channel c.
      verifyRoot.addBuilder(new FIRFilterCoefficientBuilder(verify, intermediateNodes.adcSampleRate,
                                                            settings.bandwidth, maxBandwidth, *filters[c]));
      commitRoot.addBuilder(new FIRFilterCommitBuilder(commitVertex, c, hardware, *filters[c]));
    }

    wiring.addCalibrationEnforcers();
    // The analog delay for bandwidth is a constant 0 here, whereas the Zephral variant derives it
    // from the channels' bandwidths.
    verifyRoot.addBuilder(zusdo::makeConstBuilder(verify, 0.0, intermediateNodes.analogDelayForBandwidth));
    verifyRoot.addBuilder(zusdo::makeBuilderAdapter2(verify, &brontalAnalogDelayForRate,
                                                     intermediateNodes.onboardSampleClockRate,
                                                     intermediateNodes.ioConnectorAnalogDelay));
    // The Brontal variant rearms in 42 cycles; the Zephral variant passes 111.
    wiring.addTimingConstants(42u);
    zusdo::ClockAttributeGroup& clock = attributes.clock;
    // The onboard sample clock rate is derived from the selected source and the timebase rate,
    // divisor and multiplier attributes.
    verifyRoot.addBuilder(new OnboardSampleClockRateBuilder(
        verify, intermediateNodes.sampleClockSource, clock.sampleClockTimebaseRate,
        clock.sampleClockTimebaseDivisor, clock.sampleClockTimebaseMultiplier,
        intermediateNodes.onboardSampleClockRate));
    // These six sources add the onboard configurable rate clock to the five the Zephral variant
    // allows.
    wiring.addClockAndTriggerConstants(
        {zusdo::kClockingTerminalNoSource, zusdo::kClockingTerminalInternalTimebase,
         zusdo::kClockingTerminalAux0ClkIn, zusdo::kClockingTerminalClkIn, zusdo::kClockingTerminalPxieDstarA,
         zusdo::kClockingTerminalOnboardConfigurableRateClk});
  } catch (...) {
    clearModelReaders(verifyRoot, &commitRoot);
    throw;
  }
}

BrontalExpert::~BrontalExpert() {
  // Builders go first, since they hold references into the filter records released on the next
  // line.
  clearModelReaders(verifyRoot, &commitRoot);
  for (auto& filter : filters) filter.reset();
}

}  // namespace zu4410API
