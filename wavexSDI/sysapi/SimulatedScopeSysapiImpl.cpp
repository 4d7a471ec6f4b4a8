/*
 * Answers the system-configuration questions for a simulated session without touching hardware:
 * the calibration calls succeed at once, temperatures and dates are the fixed constants below for
 * both self and external calibration, and the names are copies of strings made at construction.
 * The constructor's string failures are kept as the init status, while each later name read
 * reports only the status of its own copy.
 */
#include "wavexSDI/sysapi/SimulatedScopeSysapiImpl.h"

#include <cstdio>

#include "wavexSDI/utilities/StatusConversion.h"

namespace wavexsdi {

namespace {

// Shared by the self and external readers, because the external ones delegate to the self ones.
constexpr zuivi::ViReal64 kTemperature = 25.0;
constexpr zuivi::ViInt32 kYear = 1999;
constexpr zuivi::ViInt32 kMonth = 12;
constexpr zuivi::ViInt32 kDay = 21;

// Null outputs are skipped, so a caller may ask for only part of the date.
void setIfGiven(zuivi::ViInt32* out, zuivi::ViInt32 value) noexcept {
  if (out != nullptr) *out = value;
}

zuivi::ViStatus copyName(ViSession vi, const zuhtl::String& from, zuhtl::String& to) noexcept {
  zuerr::Status status;
  to.assignBuffer(from.c_str(), from.length(), &status);
  return convertStatusToIviStatus(vi, &status);
}

}  // namespace

SimulatedScopeSysapiImpl::SimulatedScopeSysapiImpl(ViSession vi, const char* resourceName) noexcept {
  zuerr::Status status;
  resourceName_.assign(resourceName != nullptr ? resourceName : "", &status);
  char name[256];
  // Session 7 gives "Simulated_7"; the 256-byte buffer is far larger than any unsigned number
  // needs.
  std::snprintf(name, sizeof name, "Simulated_%u", static_cast<unsigned>(vi));
  deviceName_.assign(name, &status);
  // Both assigns share one status, so a failure in either becomes the init status; a null resource
  // name is stored as empty.
  initStatus_ = convertStatusToIviStatus(vi, &status);
}

zuivi::ViStatus SimulatedScopeSysapiImpl::selfCalibrate(ViSession) { return 0; }
zuivi::ViStatus SimulatedScopeSysapiImpl::selfTest(ViSession) { return 0; }

zuivi::ViStatus SimulatedScopeSysapiImpl::getSelfCalTemperature(ViSession, zuivi::ViReal64* temperature) {
  if (temperature != nullptr) *temperature = kTemperature;
  return 0;
}

zuivi::ViStatus SimulatedScopeSysapiImpl::getExtCalTemperature(ViSession vi, zuivi::ViReal64* temperature) {
  return getSelfCalTemperature(vi, temperature);
}

zuivi::ViStatus SimulatedScopeSysapiImpl::getSelfCalDate(ViSession, zuivi::ViInt32* year, zuivi::ViInt32* month,
                                                         zuivi::ViInt32* day) {
  setIfGiven(year, kYear);
  setIfGiven(month, kMonth);
  setIfGiven(day, kDay);
  return 0;
}

zuivi::ViStatus SimulatedScopeSysapiImpl::getExtCalDate(ViSession vi, zuivi::ViInt32* year, zuivi::ViInt32* month,
                                                        zuivi::ViInt32* day) {
  return getSelfCalDate(vi, year, month, day);
}

zuivi::ViStatus SimulatedScopeSysapiImpl::getResourceName(ViSession vi, zuhtl::String& name) {
  return copyName(vi, resourceName_, name);
}

zuivi::ViStatus SimulatedScopeSysapiImpl::getDeviceName(ViSession vi, zuhtl::String& name) {
  return copyName(vi, deviceName_, name);
}

zuivi::ViStatus SimulatedScopeSysapiImpl::getExpertDeviceName(ViSession vi, zuhtl::String& name) {
  return copyName(vi, deviceName_, name);
}

zuivi::ViStatus SimulatedScopeSysapiImpl::getInitStatus() { return initStatus_; }

}  // namespace wavexsdi
