// What the two model experts wire alike: the builders of a channel's capabilities, its actual
// range and its commit, and the device-wide constants, each registered at once on its root.
// Only the model experts' constructors use it.
#ifndef ZU4410API_MODELEXPERTWIRING_H
#define ZU4410API_MODELEXPERTWIRING_H

#include <cstdint>
#include <vector>

#include "source/zu4410API/builders/ChannelBuilders.h"
#include "zusdo/expert/ScopeExpert.h"

namespace zu4410API {

class ModelExpertWiring {
 public:
  ModelExpertWiring(zusdo::ScopeExpert& expert, zusdo::ScopeAttributeSet& attributeSet,
                    zusdo::HardwareInterface* hardware);

  // Channel c's allowed impedances, its allowed bandwidths (a copy of the model's list), its
  // default bandwidth of 100 MHz, the enforcers of the high-pass filter frequency, the
  // interleaving offset correction and TIS, and its datapath resolution, in that order.
  void addChannelCapabilities(std::uint32_t c, const std::vector<double>& impedances,
                              midt::CoercedReaderRecruiterInterface<std::vector<double> >& modelBandwidths);
  // Channel c's model actual range builder (verify root).
  void addActualRange(std::uint32_t c);
  // Channel c's model channel commit builder (commit root).
  void addChannelCommit(std::uint32_t c);
  // The enforcers of attributes 1100147 and 1100149.
  void addCalibrationEnforcers();
  // The FPGA timing constants after the two analog delays, the clock ratio and the ADC rate:
  // rearm time, minimum ref-to-ref holdoff, last pre-trigger sample to ready, dead time,
  // minimum start-to-ref holdoff, the clock ratio and the samples per FPGA clock, the ADC
  // sample rate from the sample clock rate.
  void addTimingConstants(unsigned int rearmTimeCycles);
  // The external clock range, the four clock terminal lists, the trigger couplings, the
  // default trigger hysteresis and the TIS factor.
  void addClockAndTriggerConstants(const std::vector<zusdo::ClockingTerminal>& sampleClockSources);

  zusdo::ChannelSettingSources channelSettings(std::uint32_t c);
  midt::RootNode& verifyRoot() noexcept { return expert.getVerifyRoot(); }
  midt::RootNode& commitRoot() noexcept { return expert.getCommitRoot(); }
  midt::internal::DependencyInterface* verifyVertex() { return &expert.getVerifyRoot().getDependency(); }
  midt::internal::DependencyInterface* commitVertex() { return &expert.getCommitRoot().getDependency(); }

  zusdo::ScopeExpert& expert;
  zusdo::ScopeAttributeSet& attributes;
  zusdo::HardwareInterface* hardware;
  zusdo::ExpertIntermediateNodes& intermediate;
  zusdo::ExpertCommitNodes& commit;
};

// Deletes the builders of the roots that read a model's own nodes; what a model expert's
// destructor, and its constructor's failure, do before the model nodes go.
void clearModelReaders(midt::RootNode& verifyRoot, midt::RootNode* commitRoot) noexcept;

}  // namespace zu4410API

#endif
