/*
 * Binds one channel's seven coerced settings and, for the model forms, the sample rate, then
 * passes them to the hardware. The generic builders call commitChannel and getActualRange. The
 * Zephral subclasses reuse the base readers and resolve steps but call the model hardware, reading
 * the sample rate from ModelSampleRateReaders first. ActualRangeBuilder's run fixes the order
 * read, query, scale, write, and its virtual query is the only step the model form replaces.
 */
#include "source/zu4410API/builders/ChannelBuilders.h"

#include <typeinfo>

#include "source/zu4410API/hardware/ZephralHardwareInterface.h"
#include "zusdo/hardware/HardwareInterface.h"

namespace zusdo {

ChannelSettingReaders::ChannelSettingReaders(midt::DependencyEnabledInterface* builder,
                                             const ChannelSettingSources& sources)
    : impedance(builder, sources.impedance),
      range(builder, sources.range),
      offset(builder, sources.offset),
      bandwidth(builder, sources.bandwidth),
      coupling(builder, sources.coupling),
      correctionEnabled(builder, sources.correctionEnabled),
      rangeAdjust(builder, sources.rangeAdjust) {}

// Fields are read in reverse of their binding order, each through its coerced accessor.
ChannelSettingValues ChannelSettingReaders::read() {
  ChannelSettingValues values{};
  values.rangeAdjust = rangeAdjust.read();
  values.correctionEnabled = correctionEnabled.read();
  values.coupling = coupling.read();
  values.bandwidth = bandwidth.read();
  values.offset = offset.read();
  values.range = range.read();
  values.impedance = impedance.read();
  return values;
}

ModelSampleRateReaders::ModelSampleRateReaders(midt::DependencyEnabledInterface* builder,
                                               midt::CoercedReaderRecruiterInterface<double>& adcRate,
                                               midt::CoercedReaderRecruiterInterface<bool>& externalInUse)
    : adcSampleRate(builder, adcRate), externalSampleClockInUse(builder, externalInUse) {}

double ModelSampleRateReaders::read() {
  // With an external clock in use the fixed 2.5e8 is returned and the ADC rate is not read.
  if (externalSampleClockInUse.read()) return kExternalClockRate;
  return adcSampleRate.read();
}

ChannelCommitBuilder::ChannelCommitBuilder(midt::internal::DependencyInterface* root,
                                           std::uint32_t channelIndex, HardwareInterface* hardwareInterface,
                                           const ChannelSettingSources& sources)
    : BuilderBase(root, "ChannelCommitBuilder"),
      channel(channelIndex),
      hardware(hardwareInterface),
      settings(dependencyEnabled, sources) {}

void ChannelCommitBuilder::resolve() {
  const ChannelSettingValues v = settings.read();
  // The values go in the hardware's argument order, not the struct's field order.
  hardware->commitChannel(channel, v.coupling, v.correctionEnabled, v.impedance, v.range, v.offset,
                          v.bandwidth, v.rangeAdjust);
}

ActualRangeBuilder::ActualRangeBuilder(midt::internal::DependencyInterface* root, std::uint32_t channelIndex,
                                       HardwareInterface* hardwareInterface,
                                       const ChannelSettingSources& sources,
                                       midt::CoercedReaderRecruiterInterface<double>& probe,
                                       midt::CoercedReaderRecruiterInterface<unsigned int>& tis,
                                       midt::CoercedWriterRecruiterInterface<Interval>& actual)
    : BuilderBase(root, "ActualRangeBuilder"),
      channel(channelIndex),
      hardware(hardwareInterface),
      settings(dependencyEnabled, sources),
      probeAttenuation(dependencyEnabled, probe),
      tisFactor(dependencyEnabled, tis),
      actualRange(dependencyEnabled, actual) {}

void ActualRangeBuilder::resolve() { run(); }

void ActualRangeBuilder::run() {
  // The preset half range 1 and centre 0 are what query receives before the hardware fills them.
  double halfRange = 1.0;
  double centre = 0.0;
  const ChannelSettingValues values = settings.read();
  // The unsigned TIS factor is widened to double for the hardware call.
  const double tis = static_cast<double>(tisFactor.read());
  query(values, tis, halfRange, centre);
  const double attenuation = probeAttenuation.read();
  // Example: half range 0.5 V and centre 0.1 V with attenuation 10 become 5 and 1, written as the
  // interval [-4, 6].
  halfRange *= attenuation;
  centre *= attenuation;
  actualRange.write(Interval{centre - halfRange, centre + halfRange});
}

void ActualRangeBuilder::query(const ChannelSettingValues& v, double tis, double& halfRange, double& centre) {
  hardware->getActualRange(channel, v.coupling, tis, v.correctionEnabled, v.impedance, v.range, v.offset,
                           v.bandwidth, v.rangeAdjust, halfRange, centre);
}

}  // namespace zusdo

namespace zu4410API {

ZephralChannelCommitBuilder::ZephralChannelCommitBuilder(
    midt::internal::DependencyInterface* root, std::uint32_t channelIndex,
    zusdo::HardwareInterface* hardwareInterface, const zusdo::ChannelSettingSources& sources,
    midt::CoercedReaderRecruiterInterface<double>& adcSampleRate,
    midt::CoercedReaderRecruiterInterface<bool>& externalSampleClockInUse)
    : ChannelCommitBuilder(root, channelIndex, hardwareInterface, sources),
      modelHardware(modelOf(hardwareInterface)),
      sampleRate(dependencyEnabled, adcSampleRate, externalSampleClockInUse) {}

void ZephralChannelCommitBuilder::resolve() {
  // The rate is read before the channel settings.
  const double rate = sampleRate.read();
  const zusdo::ChannelSettingValues v = settings.read();
  modelHardware->commitChannelSettings(channel, v.coupling, v.correctionEnabled, v.impedance, v.range,
                                       v.offset, v.bandwidth, v.rangeAdjust, rate);
}

ZephralActualRangeBuilder::ZephralActualRangeBuilder(
    midt::internal::DependencyInterface* root, std::uint32_t channelIndex,
    zusdo::HardwareInterface* hardwareInterface, const zusdo::ChannelSettingSources& sources,
    midt::CoercedReaderRecruiterInterface<double>& probeAttenuation,
    midt::CoercedReaderRecruiterInterface<unsigned int>& tisFactor,
    midt::CoercedWriterRecruiterInterface<zusdo::Interval>& actualRange,
    midt::CoercedReaderRecruiterInterface<double>& adcSampleRate,
    midt::CoercedReaderRecruiterInterface<bool>& externalSampleClockInUse)
    : ActualRangeBuilder(root, channelIndex, hardwareInterface, sources, probeAttenuation, tisFactor,
                         actualRange),
      modelHardware(modelOf(hardwareInterface)),
      sampleRate(dependencyEnabled, adcSampleRate, externalSampleClockInUse) {}

void ZephralActualRangeBuilder::resolve() {
  // Stored in a member because query's signature, fixed by the base, has no rate parameter; it
  // must be set before run calls query.
  currentSampleRate = sampleRate.read();
  run();
}

// The model operation reports the half range as its gain output and the centre as its offset output.
void ZephralActualRangeBuilder::query(const zusdo::ChannelSettingValues& v, double tis, double& halfRange,
                                      double& centre) {
  modelHardware->getActualChannelRange(channel, v.coupling, tis, v.correctionEnabled, halfRange, v.impedance,
                                       v.range, v.offset, v.bandwidth, v.rangeAdjust, currentSampleRate,
                                       centre);
}

}  // namespace zu4410API
