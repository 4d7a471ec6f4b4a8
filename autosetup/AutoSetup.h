// Auto setup: looks at the signals on every channel of an open session and sets, in this
// order, the vertical range of every channel, a trigger channel with its level, and the sample
// rate and record length, so that the next acquisition shows a few periods of the signal. It
// drives the instrument only through the general driver's public functions and uses the engine
// only for error information and range tables; every call passes the session it was made for.
#ifndef AUTOSETUP_AUTOSETUP_H
#define AUTOSETUP_AUTOSETUP_H

#include <cstdint>

#include "autosetup/Bindings.h"
#include "autosetup/ModelDescriptor.h"
#include "support/zuhtl/Vector.h"

namespace wavexautosetup {

using zuivi::ViStatus;

class AutoSetupInterface {
 public:
  virtual ~AutoSetupInterface() = default;
  // The whole run. Returns 0, the first warning, or the error that ended it. Takes the general
  // driver's session lock for the run (after the product code is known) and sleeps under it.
  virtual ViStatus autoSetup() = 0;
};

// Voltages and ranges in volts, already multiplied by the probe attenuation.
struct ChannelRecord {
  double minRange;
  double maxRange;
  double probeAttenuation;
  double range;
  std::uint16_t settled;
  std::uint16_t signalFound;
  double minVoltage;
  double maxVoltage;
  double triggerLevel;
  double inputImpedance;
  std::int32_t coupling;  // 0 AC, 1 DC, 2 Ground
  zuivi::IviRangeTable* rangeTable;
  zuivi::IviRangeTable* thresholdTable;
  std::uint16_t enabled;
};

class AutoSetup : public AutoSetupInterface {
 public:
  // The bindings belong to the driver object and outlive this object.
  AutoSetup(std::uint32_t session, std::int32_t channelCount, wavex_wrapper::WavexLibraryInterface* wavexLibrary,
            ivi_wrapper::IVILibraryInterface* iviLibrary) noexcept;

  ViStatus autoSetup() override;

  // A wait of the run: timeout in ms (0: do not wait, -1: no limit); done tells whether the
  // acquisition completed or the points were reached.
  ViStatus waitForAcquisition(std::int32_t timeoutMs, bool* done, double points);

  std::int32_t productCode() const noexcept { return productCode_; }
  double defaultInputImpedance() const noexcept { return defaultInputImpedance_; }

 private:
  ViStatus runLocked();
  ViStatus getChannelName(std::int32_t index);
  ViStatus saveChannelSettings(zuhtl::Vector<ChannelRecord>& records);
  ViStatus saveChannelSettingsByImpedance(zuhtl::Vector<ChannelRecord>& records);
  ViStatus restoreAttributes();
  ViStatus configureFreeRun();
  ViStatus searchVertical(std::int32_t* triggerChannel, double* triggerLevel, zuhtl::Vector<double>& peakToPeak,
                          const zuhtl::Vector<double>& probe);
  ViStatus searchVerticalWithImpedanceRetry(std::int32_t* triggerChannel, double* triggerLevel,
                                            zuhtl::Vector<double>& peakToPeak, const zuhtl::Vector<double>& probe);
  ViStatus configureTimingAndTrigger(std::int32_t triggerChannel, const zuhtl::Vector<double>& peakToPeak,
                                     double triggerLevel);
  ViStatus configureTrigger(const char* source, double level);
  ViStatus triggerAndWait(double points);
  // The merge rule of the run: an error ends the step (true); the first warning is kept by the
  // step and noted for the run.
  bool failed(ViStatus& kept, ViStatus status) noexcept;
  // Records status as the session's error information and returns it.
  ViStatus report(ViStatus status);
  // The coerced value of the entry with the index / of the entry enclosing the value.
  ViStatus entryFromIndex(zuivi::IviRangeTable* table, std::int32_t index, double* coerced);
  ViStatus entryFromValue(zuivi::IviRangeTable* table, double value, double* coerced, std::int32_t* index);
  const char* name() const noexcept { return nameBuffer_.data(); }

  std::uint32_t session_;
  wavex_wrapper::WavexLibraryInterface* wavexLibrary_;
  ivi_wrapper::IVILibraryInterface* iviLibrary_;
  ModelDescriptor descriptor_;
  std::int32_t productCode_ = -1;
  std::int32_t channelCount_;
  double defaultInputImpedance_ = 0.0;
  ViStatus runWarning_ = 0;          // the first warning of the run so far
  zuhtl::Vector<char> nameBuffer_;  // the channel name of the last getChannelName, during a run
};

}  // namespace wavexautosetup

#endif
