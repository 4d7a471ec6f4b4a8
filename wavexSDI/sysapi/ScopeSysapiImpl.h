// The accessor of a real device: asks the system-configuration framework.
#ifndef WAVEXSDI_SYSAPI_SCOPESYSAPIIMPL_H
#define WAVEXSDI_SYSAPI_SCOPESYSAPIIMPL_H

#include <cstdint>

#include "support/zuerr/Status.h"
#include "wavexSDI/sysapi/ScopeSysapiInterface.h"
#include "zusysapi.h"

namespace wavexsdi {

class ScopeSysapiImpl final : public ScopeSysapiInterface {
 public:
  // Finds the one device whose name under the driver's expert is the resource name (caselessly):
  // nothing or more than one gives 0xBFFF0011, a framework failure 0xBFFA4001, a missing name
  // 0xBFFF003C; kept as the init status.
  ScopeSysapiImpl(ViSession vi, const char* resourceName) noexcept;
  // Releases the device record and the framework.
  ~ScopeSysapiImpl() override;
  ScopeSysapiImpl(const ScopeSysapiImpl&) = delete;
  ScopeSysapiImpl& operator=(const ScopeSysapiImpl&) = delete;

  ViStatus selfCalibrate(ViSession vi) override;
  ViStatus selfTest(ViSession vi) override;
  ViStatus getSelfCalTemperature(ViSession vi, zuivi::ViReal64* temperature) override;
  ViStatus getExtCalTemperature(ViSession vi, zuivi::ViReal64* temperature) override;
  // Fetches the device record again first.
  ViStatus getSelfCalDate(ViSession vi, zuivi::ViInt32* year, zuivi::ViInt32* month, zuivi::ViInt32* day) override;
  ViStatus getExtCalDate(ViSession vi, zuivi::ViInt32* year, zuivi::ViInt32* month, zuivi::ViInt32* day) override;
  ViStatus getResourceName(ViSession vi, zuhtl::String& name) override;
  ViStatus getDeviceName(ViSession vi, zuhtl::String& name) override;
  ViStatus getExpertDeviceName(ViSession vi, zuhtl::String& name) override;
  ViStatus getInitStatus() override;

 private:
  // Index of the expert of that name among the record's experts; raises 0xBFFA4001 when absent.
  std::int32_t findExpert(const char* expert, zuerr::Status& status) const noexcept;
  // A string property of the record in UTF-8; absent: 0xBFFF003C.
  void readString(std::uint32_t id, zuhtl::String& out, zuerr::Status& status) const noexcept;
  void refetchRecord(zuerr::Status& status) noexcept;
  ViStatus readTemperature(ViSession vi, std::uint32_t id, zuivi::ViReal64* temperature) noexcept;
  ViStatus readDate(ViSession vi, std::uint32_t id, zuivi::ViInt32* year, zuivi::ViInt32* month,
                    zuivi::ViInt32* day) noexcept;
  zusysCalibration* calibrationInterface(zuerr::Status& status) const noexcept;

  zusysFramework* framework_ = nullptr;
  zuhtl::BasicString<wchar_t> wideResourceName_;
  zusysItem* record_ = nullptr;
  zuhtl::String resourceName_;
  zuhtl::String deviceName_;
  ViStatus initStatus_ = 0;
};

}  // namespace wavexsdi

#endif
