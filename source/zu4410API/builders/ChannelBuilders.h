// The builders that hand one channel's coerced vertical settings to the hardware and ask it
// for the input range those settings really give. The generic forms call the generic hardware
// operations; the model forms call the model's own operations with the sample rate as well.
// The model experts make only the model forms: this family refuses the generic operations.
#ifndef ZU4410API_BUILDERS_CHANNELBUILDERS_H
#define ZU4410API_BUILDERS_CHANNELBUILDERS_H

#include <cstdint>

#include "midt/CoercedReaderAccessor.h"
#include "midt/CoercedWriterAccessor.h"
#include "midt/builders/BuilderBase.h"
#include "zusdo/types/Enumerations.h"
#include "zusdo/types/ExpertValueTypes.h"

namespace zu4410API {
class ZephralHardwareInterface;
}

namespace zusdo {

class HardwareInterface;

// The coerced settings of one channel that both builders read, in the order they are bound.
struct ChannelSettingSources {
  midt::CoercedReaderRecruiterInterface<double>& impedance;  // ohms
  midt::CoercedReaderRecruiterInterface<double>& range;      // volts
  midt::CoercedReaderRecruiterInterface<double>& offset;     // volts
  midt::CoercedReaderRecruiterInterface<double>& bandwidth;  // hertz
  midt::CoercedReaderRecruiterInterface<VerticalCoupling>& coupling;
  midt::CoercedReaderRecruiterInterface<bool>& correctionEnabled;
  midt::CoercedReaderRecruiterInterface<double>& rangeAdjust;
};

// The channel's settings as read at one resolve.
struct ChannelSettingValues {
  double rangeAdjust;
  bool correctionEnabled;
  VerticalCoupling coupling;
  double bandwidth;
  double offset;
  double range;
  double impedance;
};

// The readers of ChannelSettingSources; a base of both builders.
class ChannelSettingReaders {
 public:
  ChannelSettingReaders(midt::DependencyEnabledInterface* builder, const ChannelSettingSources& sources);
  // Reads range adjust, correction, coupling, bandwidth, offset, range and impedance, in that order.
  ChannelSettingValues read();

 private:
  midt::CoercedReaderAccessor<double> impedance;
  midt::CoercedReaderAccessor<double> range;
  midt::CoercedReaderAccessor<double> offset;
  midt::CoercedReaderAccessor<double> bandwidth;
  midt::CoercedReaderAccessor<VerticalCoupling> coupling;
  midt::CoercedReaderAccessor<bool> correctionEnabled;
  midt::CoercedReaderAccessor<double> rangeAdjust;
};

// The sample rate the model operations get: the external clock's fixed rate while an external
// sample clock is in use, else the ADC sample rate.
class ModelSampleRateReaders {
 public:
  ModelSampleRateReaders(midt::DependencyEnabledInterface* builder,
                         midt::CoercedReaderRecruiterInterface<double>& adcSampleRate,
                         midt::CoercedReaderRecruiterInterface<bool>& externalSampleClockInUse);
  double read();

  static constexpr double kExternalClockRate = 2.5e8;

 private:
  midt::CoercedReaderAccessor<double> adcSampleRate;
  midt::CoercedReaderAccessor<bool> externalSampleClockInUse;
};

class ChannelCommitBuilder : public midt::BuilderBase {
 public:
  // The hardware is not owned and must outlive the builder.
  ChannelCommitBuilder(midt::internal::DependencyInterface* root, std::uint32_t channel,
                       HardwareInterface* hardware, const ChannelSettingSources& sources);

  // commitChannel(channel, coupling, correction, impedance, range, offset, bandwidth, range adjust).
  void resolve() override;

 protected:
  const std::uint32_t channel;
  HardwareInterface* hardware;
  ChannelSettingReaders settings;
};

class ActualRangeBuilder : public midt::BuilderBase {
 public:
  ActualRangeBuilder(midt::internal::DependencyInterface* root, std::uint32_t channel,
                     HardwareInterface* hardware, const ChannelSettingSources& sources,
                     midt::CoercedReaderRecruiterInterface<double>& probeAttenuation,
                     midt::CoercedReaderRecruiterInterface<unsigned int>& tisFactor,
                     midt::CoercedWriterRecruiterInterface<Interval>& actualRange);

  // Asks the hardware for the half range and centre at the device input (preset 1 and 0),
  // scales both by the probe attenuation and writes centre -+ half range.
  void resolve() override;

 protected:
  // The hardware's answer for the values read; the generic form asks getActualRange.
  virtual void query(const ChannelSettingValues& values, double tisFactor, double& halfRange, double& centre);
  void run();

  const std::uint32_t channel;
  HardwareInterface* hardware;
  ChannelSettingReaders settings;
  midt::CoercedReaderAccessor<double> probeAttenuation;
  midt::CoercedReaderAccessor<unsigned int> tisFactor;
  midt::CoercedWriterAccessor<Interval> actualRange;
};

}  // namespace zusdo

namespace zu4410API {

// The hardware must also be a ZephralHardwareInterface; otherwise construction throws std::bad_cast.
class ZephralChannelCommitBuilder : public zusdo::ChannelCommitBuilder {
 public:
  ZephralChannelCommitBuilder(midt::internal::DependencyInterface* root, std::uint32_t channel,
                              zusdo::HardwareInterface* hardware, const zusdo::ChannelSettingSources& sources,
                              midt::CoercedReaderRecruiterInterface<double>& adcSampleRate,
                              midt::CoercedReaderRecruiterInterface<bool>& externalSampleClockInUse);

  // commitChannelSettings with the channel's values and the sample rate.
  void resolve() override;

 private:
  ZephralHardwareInterface* modelHardware;
  zusdo::ModelSampleRateReaders sampleRate;
};

class ZephralActualRangeBuilder : public zusdo::ActualRangeBuilder {
 public:
  ZephralActualRangeBuilder(midt::internal::DependencyInterface* root, std::uint32_t channel,
                            zusdo::HardwareInterface* hardware, const zusdo::ChannelSettingSources& sources,
                            midt::CoercedReaderRecruiterInterface<double>& probeAttenuation,
                            midt::CoercedReaderRecruiterInterface<unsigned int>& tisFactor,
                            midt::CoercedWriterRecruiterInterface<zusdo::Interval>& actualRange,
                            midt::CoercedReaderRecruiterInterface<double>& adcSampleRate,
                            midt::CoercedReaderRecruiterInterface<bool>& externalSampleClockInUse);

  // The sample rate first, then the generic steps through getActualChannelRange.
  void resolve() override;

 private:
  void query(const zusdo::ChannelSettingValues& values, double tisFactor, double& halfRange,
             double& centre) override;

  ZephralHardwareInterface* modelHardware;
  zusdo::ModelSampleRateReaders sampleRate;
  double currentSampleRate = 0.0;
};

}  // namespace zu4410API

#endif
