// The accessor of a simulated session: fixed calibration facts, names made from the session.
#ifndef WAVEXSDI_SYSAPI_SIMULATEDSCOPESYSAPIIMPL_H
#define WAVEXSDI_SYSAPI_SIMULATEDSCOPESYSAPIIMPL_H

#include "wavexSDI/sysapi/ScopeSysapiInterface.h"

namespace wavexsdi {

class SimulatedScopeSysapiImpl final : public ScopeSysapiInterface {
 public:
  // The device name is "Simulated_<session>".
  SimulatedScopeSysapiImpl(ViSession vi, const char* resourceName) noexcept;

  // Both answer 0.
  ViStatus selfCalibrate(ViSession vi) override;
  ViStatus selfTest(ViSession vi) override;
  // 25.0 degrees.
  ViStatus getSelfCalTemperature(ViSession vi, zuivi::ViReal64* temperature) override;
  ViStatus getExtCalTemperature(ViSession vi, zuivi::ViReal64* temperature) override;
  // 1999-12-21.
  ViStatus getSelfCalDate(ViSession vi, zuivi::ViInt32* year, zuivi::ViInt32* month, zuivi::ViInt32* day) override;
  ViStatus getExtCalDate(ViSession vi, zuivi::ViInt32* year, zuivi::ViInt32* month, zuivi::ViInt32* day) override;
  ViStatus getResourceName(ViSession vi, zuhtl::String& name) override;
  // The expert device name is the device name.
  ViStatus getDeviceName(ViSession vi, zuhtl::String& name) override;
  ViStatus getExpertDeviceName(ViSession vi, zuhtl::String& name) override;
  ViStatus getInitStatus() override;

 private:
  zuhtl::String resourceName_;
  zuhtl::String deviceName_;
  ViStatus initStatus_ = 0;
};

}  // namespace wavexsdi

#endif
