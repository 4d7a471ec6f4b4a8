// The second variant's own rules and builders: the offset limit and the allowed ranges of an
// input impedance, the connector's analog delay at the onboard sample clock rate, the
// per-channel anti-alias FIR filter (its design and its commit) and the configurable onboard
// sample clock rate.
#ifndef ZU4410API_BUILDERS_BRONTALBUILDERS_H
#define ZU4410API_BUILDERS_BRONTALBUILDERS_H

#include <cstdint>
#include <vector>

#include "midt/AttributeAccessors.h"
#include "midt/CoercedReaderAccessor.h"
#include "midt/CoercedWriterAccessor.h"
#include "midt/IntermediateNode.h"
#include "midt/builders/BuilderBase.h"
#include "zusdo/types/ExpertValueTypes.h"

namespace zusdo {
class HardwareInterface;
}

namespace zu4410API {

class ZephralHardwareInterface;

// One channel's filter state: written by the channel's FIR design, read by its FIR commit.
struct ChannelFilterNodes {
  ChannelFilterNodes();

  midt::IntermediateNode<bool> filterEnabled;
  // 15 taps while the filter is in use, empty otherwise.
  midt::IntermediateNode<std::vector<double> > filterCoefficients;
};

// The largest offset (volts) for the channel's range at its impedance (50 or 1e6 ohms).
void brontalMaximumOffset(midt::CoercedReaderAccessor<double>& range,
                          midt::CoercedReaderAccessor<double>& impedance,
                          midt::CoercedWriterAccessor<double>& maximumOffset);
// Seven ranges up to 80 V at 1 Mohm, five up to 10 V at 50 ohm, ascending.
void brontalAllowedVerticalRanges(midt::CoercedReaderAccessor<double>& impedance,
                                  midt::CoercedWriterAccessor<std::vector<double> >& ranges);
// The connector's analog delay (seconds) at the onboard sample clock rate.
void brontalAnalogDelayForRate(midt::CoercedReaderAccessor<double>& rate,
                               midt::CoercedWriterAccessor<double>& delay);

// The fixed 15-tap filter for 20 MHz at 250 MS/s, from its raw signed 18-bit words with one
// integer bit; the taps sum to 1.
std::vector<double> fixedFilterTaps20MHzAt250MSps();

class FIRFilterCoefficientBuilder : public midt::BuilderBase {
 public:
  FIRFilterCoefficientBuilder(midt::internal::DependencyInterface* root,
                              midt::CoercedReaderRecruiterInterface<double>& sampleRate,
                              midt::CoercedReaderRecruiterInterface<double>& bandwidth,
                              midt::CoercedReaderRecruiterInterface<double>& maximumBandwidth,
                              ChannelFilterNodes& filter);

  // At the maximum bandwidth the filter is off (no taps); 20 MHz at 250 MS/s takes the fixed
  // taps; any other pair the filter configuration's design. A pair the configuration cannot
  // serve is refused with 0xBFFA0010 before anything is written.
  void resolve() override;

 private:
  midt::CoercedReaderAccessor<double> sampleRate;
  midt::CoercedReaderAccessor<double> bandwidth;
  midt::CoercedReaderAccessor<double> maximumBandwidth;
  midt::CoercedWriterAccessor<bool> enabled;
  midt::CoercedWriterAccessor<std::vector<double> > coefficients;
};

class FIRFilterCommitBuilder : public midt::BuilderBase {
 public:
  // The hardware is not owned; it must be a ZephralHardwareInterface (else std::bad_cast).
  FIRFilterCommitBuilder(midt::internal::DependencyInterface* root, std::uint32_t channel,
                         zusdo::HardwareInterface* hardware, ChannelFilterNodes& filter);

  // commitFirFilter(channel, enabled, coefficients); the hardware's errors pass unchanged.
  void resolve() override;

 private:
  const std::uint32_t channel;
  ZephralHardwareInterface* modelHardware;
  midt::CoercedReaderAccessor<bool> enabled;
  midt::CoercedReaderAccessor<std::vector<double> > coefficients;
};

class OnboardSampleClockRateBuilder : public midt::BuilderBase {
 public:
  OnboardSampleClockRateBuilder(
      midt::internal::DependencyInterface* root,
      midt::CoercedReaderRecruiterInterface<zusdo::ClockingTerminal>& sampleClockSource,
      midt::DesiredReaderAttributeRecruiterInterface<double>& timebaseRate,
      midt::DesiredReaderAttributeRecruiterInterface<int>& timebaseDivisor,
      midt::DesiredReaderAttributeRecruiterInterface<int>& timebaseMultiplier,
      midt::CoercedWriterRecruiterInterface<double>& onboardRate);

  // The default rate unless the source is the configurable onboard clock; then the desired
  // timebase rate, which must be a valid rate (0xBFFA0010), with divisor and multiplier 1
  // (0xBFFA9126, the divisor checked first).
  void resolve() override;

 private:
  const std::vector<double> validRates;
  const double defaultRate;
  midt::CoercedReaderAccessor<zusdo::ClockingTerminal> source;
  midt::AttributeDesiredReaderAccessor<double> rate;
  midt::AttributeDesiredReaderAccessor<int> divisor;
  midt::AttributeDesiredReaderAccessor<int> multiplier;
  midt::CoercedWriterAccessor<double> onboardRate;
};

}  // namespace zu4410API

#endif
