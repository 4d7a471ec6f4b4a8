// Facts about the device that neither the engine nor the device API keeps: the names under which
// the system configuration knows it, its calibration dates and temperatures, and the self
// calibration and self test that the system configuration runs. Every operation that takes the
// session returns a converted IVI status (error information set for a non-zero one).
#ifndef WAVEXSDI_SYSAPI_SCOPESYSAPIINTERFACE_H
#define WAVEXSDI_SYSAPI_SCOPESYSAPIINTERFACE_H

#include <memory>

#include "support/iviengine/IviEngineTypes.h"
#include "support/zuhtl/BasicString.h"

namespace wavexsdi {

class ScopeSysapiInterface {
 public:
  using ViStatus = zuivi::ViStatus;
  using ViSession = zuivi::ViSession;

  // Runs the self calibration; the device's answer code becomes the result (negative an error,
  // positive a warning). Later date and temperature reads see the new calibration.
  virtual ViStatus selfCalibrate(ViSession vi) = 0;
  virtual ViStatus selfTest(ViSession vi) = 0;
  // Degrees Celsius at the last self calibration and the last external calibration.
  virtual ViStatus getSelfCalTemperature(ViSession vi, zuivi::ViReal64* temperature) = 0;
  virtual ViStatus getExtCalTemperature(ViSession vi, zuivi::ViReal64* temperature) = 0;
  virtual ViStatus getSelfCalDate(ViSession vi, zuivi::ViInt32* year, zuivi::ViInt32* month,
                                  zuivi::ViInt32* day) = 0;
  virtual ViStatus getExtCalDate(ViSession vi, zuivi::ViInt32* year, zuivi::ViInt32* month,
                                 zuivi::ViInt32* day) = 0;
  // Names in UTF-8: the resource name given, the board's name under the reconfigurable-I/O
  // expert, and its name under the driver's own expert.
  virtual ViStatus getResourceName(ViSession vi, zuhtl::String& name) = 0;
  virtual ViStatus getDeviceName(ViSession vi, zuhtl::String& name) = 0;
  virtual ViStatus getExpertDeviceName(ViSession vi, zuhtl::String& name) = 0;
  // The converted status of the construction.
  virtual ViStatus getInitStatus() = 0;
  virtual ~ScopeSysapiInterface() = default;
};

// Makes the accessor of the session (simulated when the engine simulates) into the holder,
// deleting the one it held. Returns the new accessor's init status (also set as error
// information when non-zero); 0xBFFF003C when it cannot be allocated (the holder is emptied).
zuivi::ViStatus createScopeSysapi(zuivi::ViSession vi, const char* resourceName,
                                  std::unique_ptr<ScopeSysapiInterface>& holder) noexcept;

}  // namespace wavexsdi

#endif
