/*
 * Finds one device through the hardware-discovery framework by its resource name and keeps the
 * framework and that device's record as handles, which it uses to answer calibration, self-test,
 * temperature, date and name queries. The constructor runs its search as a chain of steps that
 * share one status, so each step after a failure is skipped, and the outcome is stored as
 * initStatus_. createScopeSysapi builds either this class or the simulated one and reports that
 * stored status. Strings read from the framework are wide handles, converted to UTF-8 by toUtf8
 * and released by freeHandle.
 */
#include "wavexSDI/sysapi/ScopeSysapiImpl.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>

#include "support/iviengine/IviEngine.h"
#include "support/utf8/CompareCaseless.h"
#include "support/zuhtl/Utf8Text.h"
#include "wavexSDI/sysapi/SimulatedScopeSysapiImpl.h"
#include "wavexSDI/utilities/DriverErrors.h"
#include "wavexSDI/utilities/StatusConversion.h"
#include "zuslid/deviceFinder/stringUtils.h"

namespace wavexsdi {

namespace {

// Properties for an expert are read at the base ID plus the expert's index; for example, the name
// of expert 2 is read at kPropertyExpertName + 2.
constexpr std::uint32_t kPropertyName = 0x1000000;
constexpr std::uint32_t kPropertyExpertCount = 0x101C000;
constexpr std::uint32_t kPropertyExpertName = 0x101E000;
constexpr std::uint32_t kPropertyExpertResourceName = 0x101F000;
constexpr std::uint32_t kPropertyExpertDeviceName = 0x101D000;
constexpr std::uint32_t kPropertyExpertUserName = 0x1600A000;
constexpr std::uint32_t kPropertyExtCalDate = 0x1011000;
constexpr std::uint32_t kPropertyExtCalTemperature = 0x1012000;
constexpr std::uint32_t kPropertySelfCalDate = 0x1015000;
constexpr std::uint32_t kPropertySelfCalTemperature = 0x1016000;
// findExpert matches these names against the record's expert names to obtain the index added to a
// base property ID.
constexpr const char* kDriverExpert = "wavex4410";
constexpr const char* kDeviceExpert = "zu-pexa";
// Identifier passed to the framework's QueryInterface to obtain the calibration object.
constexpr std::uint8_t kCalibrationInterfaceId[16] = {0xda, 0xa7, 0x1c, 0x12, 0x6b, 0x7a, 0xa5, 0x48,
                                                      0xb7, 0xdc, 0xd4, 0xac, 0xbc, 0x6a, 0xca, 0xc6};

// Each raise helper sets a status code that the following steps test; readString uses raiseAbsent
// for a missing property.
void raiseFrameworkFailure(zuerr::Status& status) noexcept {
  status.setCodeWithConstant(kErrorInternal, ZUERR_CONSTANT_SITE(wavexsdi::kErrorInternal));
}

void raiseNotFound(zuerr::Status& status) noexcept {
  status.setCodeWithConstant(kErrorResourceNotFound, ZUERR_CONSTANT_SITE(wavexsdi::kErrorResourceNotFound));
}

void raiseAbsent(zuerr::Status& status) noexcept {
  status.setCodeWithConstant(kErrorOutOfMemory, ZUERR_CONSTANT_SITE(wavexsdi::kErrorOutOfMemory));
}

// A null text converts as an empty string.
void toWide(const char* text, zuhtl::BasicString<wchar_t>& out, zuerr::Status& status) noexcept {
  zuslid::utf8ToWide(text != nullptr ? text : "", out, status);
}

// UTF-16 units in wide characters to UTF-8, surrogate pairs combined.
void toUtf8(const wchar_t* wide, zuhtl::String& out, zuerr::Status& status) noexcept {
  out.clear();
  for (; wide != nullptr && *wide != 0 && status.code >= 0; ++wide) {
    std::uint32_t c = static_cast<std::uint32_t>(*wide);
    // A high surrogate followed by a low one becomes one code point: 0xD83D, 0xDE00 gives 0x10000
    // + (0x3D << 10) + 0x200 = 0x1F600. A lone surrogate is appended as its own value.
    if (c >= 0xD800 && c < 0xDC00 && wide[1] >= 0xDC00 && wide[1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<std::uint32_t>(wide[1]) - 0xDC00);
      ++wide;
    }
    zuhtl::appendUtf8CodePoint(out, c, &status);
  }
}

// Frees a string handle of the framework (its block starts at the length word before it).
void freeHandle(wchar_t* handle) noexcept {
  if (handle != nullptr) std::free(reinterpret_cast<char*>(handle) - sizeof(std::uint32_t));
}

// Each byte of b is widened as unsigned, so only single-byte text can match, and the lengths must
// be equal; a null a never matches.
bool equalWide(const wchar_t* a, const char* b) noexcept {
  const std::size_t length = std::strlen(b);
  if (a == nullptr || std::wcslen(a) != length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (a[i] != static_cast<wchar_t>(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// Where the framework searches: the local host, the experts of the driver.
void searchLocation(zuhtl::BasicString<wchar_t>& location, zuerr::Status& status) noexcept {
  // The buffer is zeroed and gethostname gets one byte less than its size, so the host name stays
  // terminated even when cut short.
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  char text[320];
  std::snprintf(text, sizeof text, "//%s/zu-pexa,wavex4410", host);
  toWide(text, location, status);
}

}  // namespace

ScopeSysapiImpl::ScopeSysapiImpl(ViSession vi, const char* resourceName) noexcept {
  zuerr::Status status;
  toWide(resourceName, wideResourceName_, status);
  zuhtl::BasicString<wchar_t> experts;
  toWide("zu-pexa,wavex4410", experts, status);
  // The framework is only instantiated if the wide conversion succeeded; a failure clears
  // framework_ so the destructor does not release it.
  if (status.code >= 0 && zusysInstantiateFramework3(1, 0, 1, experts.c_str(), &framework_) != 0) {
    framework_ = nullptr;
    raiseFrameworkFailure(status);
  }
  zusysFilter* filter = nullptr;
  zusysEnumerator* found = nullptr;
  if (status.code >= 0) {
    zuhtl::BasicString<wchar_t> location;
    searchLocation(location, status);
    // The filter limits the search to devices whose expert resource name equals the given name.
    if (zusysFramework_CreateFilter(framework_, &filter) != 0 ||
        zusysFilter_SetStringProperty(filter, kPropertyExpertResourceName, wideResourceName_.c_str()) != 0) {
      raiseFrameworkFailure(status);
    } else if (status.code >= 0) {
      // Result 1 from the search means nothing was found; any other nonzero result is a framework
      // failure.
      const std::int32_t result = zusysFramework_FindHardware(framework_, location.c_str(), 2, filter, &found);
      if (result == 1) {
        raiseNotFound(status);
      } else if (result != 0) {
        raiseFrameworkFailure(status);
      }
    }
  }
  if (status.code >= 0) {
    std::uint32_t fetched = 0;
    // Only the first match is taken; if none is returned, record_ is cleared and the device counts
    // as not found.
    if (zusysEnumerator_Next(found, 1, &record_, &fetched) != 0 || fetched != 1) {
      record_ = nullptr;
      raiseNotFound(status);
    }
  }
  if (status.code >= 0) {
    // The name is read only as a check that the property exists; the value is dropped.
    if (zusysItem_RefreshProperties(record_, &kPropertyName, 1) != 0) raiseFrameworkFailure(status);
    zuhtl::String name;
    readString(kPropertyName, name, status);
  }
  if (status.code >= 0) {
    const std::int32_t expert = findExpert(kDriverExpert, status);
    zuhtl::String name;
    // The driver expert's resource name must match the given name without regard to case, or the
    // device counts as not found.
    readString(kPropertyExpertResourceName + static_cast<std::uint32_t>(expert), name, status);
    const char* given = resourceName != nullptr ? resourceName : "";
    if (status.code >= 0 &&
        utf8_compareCaseless(name.begin(), name.end(), given, given + std::strlen(given)) != 0)
      raiseNotFound(status);
  }
  if (status.code >= 0) {
    zusysItem* second = nullptr;
    std::uint32_t fetched = 0;
    // A second match makes the name ambiguous and is also reported as not found.
    if (zusysEnumerator_Next(found, 1, &second, &fetched) == 0 && fetched == 1) {
      zusysRelease(second);
      raiseNotFound(status);
    }
  }
  if (status.code >= 0) {
    const std::int32_t expert = findExpert(kDeviceExpert, status);
    readString(kPropertyExpertDeviceName + static_cast<std::uint32_t>(expert), deviceName_, status);
  }
  if (status.code >= 0) resourceName_.assign(resourceName != nullptr ? resourceName : "", &status);
  // The enumerator and filter are only needed during the search, so they are released whatever the
  // outcome.
  if (found != nullptr) zusysRelease(found);
  if (filter != nullptr) zusysRelease(filter);
  initStatus_ = convertStatusToIviStatus(vi, &status);
}

ScopeSysapiImpl::~ScopeSysapiImpl() {
  if (record_ != nullptr) zusysRelease(record_);
  if (framework_ != nullptr) zusysRelease(framework_);
}

// Returns 0 together with a failed status when no expert matches; callers rely on readString
// returning early on that status, not on the index.
std::int32_t ScopeSysapiImpl::findExpert(const char* expert, zuerr::Status& status) const noexcept {
  if (status.code < 0) return 0;
  std::int32_t count = 0;
  if (record_ == nullptr || zusysItem_GetPropertyI32(record_, kPropertyExpertCount, &count) != 0) {
    raiseFrameworkFailure(status);
    return 0;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    wchar_t* name = nullptr;
    const std::int32_t result =
        zusysItem_GetStringProperty(record_, kPropertyExpertName + static_cast<std::uint32_t>(i), &name);
    const bool match = result == 0 && equalWide(name, expert);
    freeHandle(name);
    if (match) return i;
  }
  raiseFrameworkFailure(status);
  return 0;
}

void ScopeSysapiImpl::readString(std::uint32_t id, zuhtl::String& out, zuerr::Status& status) const noexcept {
  if (status.code < 0) return;
  wchar_t* value = nullptr;
  // Without a record the read counts as a framework failure.
  const std::int32_t result = record_ != nullptr ? zusysItem_GetStringProperty(record_, id, &value) : -1;
  // A missing property, or success with a null value, is reported as absent; other nonzero results
  // are framework failures.
  if (result == ZUSYS_ERR_PROPERTY_NOT_FOUND || (result == 0 && value == nullptr)) {
    raiseAbsent(status);
  } else if (result != 0) {
    raiseFrameworkFailure(status);
  } else {
    toUtf8(value, out, status);
  }
  // The handle is freed on every path, including when nothing was returned.
  freeHandle(value);
}

// Replaces record_ with a fresh lookup by resource name; on failure record_ stays null, so later
// reads through it fail as framework failures.
void ScopeSysapiImpl::refetchRecord(zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  if (framework_ == nullptr) {
    raiseFrameworkFailure(status);
    return;
  }
  if (record_ != nullptr) zusysRelease(record_);
  record_ = nullptr;
  if (zusysFramework_GetDeviceByResourceName(framework_, wideResourceName_.c_str(), &record_) != 0) {
    record_ = nullptr;
    raiseFrameworkFailure(status);
  }
}

// On success the caller owns the returned object and must release it.
zusysCalibration* ScopeSysapiImpl::calibrationInterface(zuerr::Status& status) const noexcept {
  void* object = nullptr;
  if (framework_ == nullptr || zusysFramework_QueryInterface(framework_, kCalibrationInterfaceId, &object) != 0 ||
      object == nullptr) {
    raiseFrameworkFailure(status);
    return nullptr;
  }
  return static_cast<zusysCalibration*>(object);
}

zuivi::ViStatus ScopeSysapiImpl::selfCalibrate(ViSession vi) {
  zuerr::Status status;
  zusysCalibration* calibration = calibrationInterface(status);
  if (calibration != nullptr) {
    wchar_t* answer = nullptr;
    if (zusysCalibration_SelfCalibrate(calibration, wideResourceName_.c_str(), &answer) != 0) {
      raiseFrameworkFailure(status);
    } else {
      zuhtl::String text;
      toUtf8(answer, text, status);
      int code = 0;
      const char* colon = std::strchr(text.c_str(), ':');
      // The answer code is the leading integer of the text or, failing that, the integer after the
      // first colon; for example, "Status: 5" yields 5, and text with neither leaves 0.
      if (std::sscanf(text.c_str(), "%d", &code) != 1 && colon != nullptr) std::sscanf(colon + 1, "%d", &code);
      // The device's answer code is the operation's result: an error fails it, a warning stays.
      if (code != 0) {
        const std::int32_t answerCode = code;
        status.setCodeWithConstant(answerCode, ZUERR_CONSTANT_SITE(answerCode));
      }
    }
    freeHandle(answer);
    zusysRelease(calibration);
  }
  // The record is fetched again whether or not the calibration succeeded, and a failure to fetch
  // it is merged into the result.
  zuerr::Status refetch;
  refetchRecord(refetch);
  status.mergeFrom(refetch);
  return convertStatusToIviStatus(vi, &status);
}

zuivi::ViStatus ScopeSysapiImpl::selfTest(ViSession vi) {
  zuerr::Status status;
  zusysCalibration* calibration = calibrationInterface(status);
  if (calibration != nullptr) {
    // Only a failure of the framework call itself fails the test.
    if (zusysCalibration_SelfTest(calibration, wideResourceName_.c_str()) != 0) raiseFrameworkFailure(status);
    zusysRelease(calibration);
  }
  return convertStatusToIviStatus(vi, &status);
}

zuivi::ViStatus ScopeSysapiImpl::readTemperature(ViSession vi, std::uint32_t id,
                                                 zuivi::ViReal64* temperature) noexcept {
  zuerr::Status status;
  double value = 0.0;
  // The property is refreshed before it is read, so the value comes from the device and not from
  // the record's earlier copy.
  if (record_ == nullptr || zusysItem_RefreshProperties(record_, &id, 1) != 0 ||
      zusysItem_GetPropertyDouble(record_, id, &value) != 0) {
    raiseFrameworkFailure(status);
  } else if (temperature != nullptr) {
    *temperature = value;
  }
  return convertStatusToIviStatus(vi, &status);
}

zuivi::ViStatus ScopeSysapiImpl::readDate(ViSession vi, std::uint32_t id, zuivi::ViInt32* year,
                                          zuivi::ViInt32* month, zuivi::ViInt32* day) noexcept {
  zuerr::Status status;
  std::int32_t values[3] = {};
  // As with temperatures, the date is refreshed before it is read; null outputs are skipped one by
  // one, not rejected.
  if (record_ == nullptr || zusysItem_RefreshProperties(record_, &id, 1) != 0 ||
      zusysItem_GetPropertyI32x3(record_, id, values) != 0) {
    raiseFrameworkFailure(status);
  } else {
    if (year != nullptr) *year = values[0];
    if (month != nullptr) *month = values[1];
    if (day != nullptr) *day = values[2];
  }
  return convertStatusToIviStatus(vi, &status);
}

zuivi::ViStatus ScopeSysapiImpl::getSelfCalTemperature(ViSession vi, zuivi::ViReal64* temperature) {
  return readTemperature(vi, kPropertySelfCalTemperature, temperature);
}

zuivi::ViStatus ScopeSysapiImpl::getExtCalTemperature(ViSession vi, zuivi::ViReal64* temperature) {
  return readTemperature(vi, kPropertyExtCalTemperature, temperature);
}

zuivi::ViStatus ScopeSysapiImpl::getSelfCalDate(ViSession vi, zuivi::ViInt32* year, zuivi::ViInt32* month,
                                                zuivi::ViInt32* day) {
  zuerr::Status status;
  // The self-calibration date alone refetches the record first, and a failed refetch returns
  // without reading.
  refetchRecord(status);
  if (status.code < 0) return convertStatusToIviStatus(vi, &status);
  return readDate(vi, kPropertySelfCalDate, year, month, day);
}

zuivi::ViStatus ScopeSysapiImpl::getExtCalDate(ViSession vi, zuivi::ViInt32* year, zuivi::ViInt32* month,
                                               zuivi::ViInt32* day) {
  return readDate(vi, kPropertyExtCalDate, year, month, day);
}

zuivi::ViStatus ScopeSysapiImpl::getResourceName(ViSession vi, zuhtl::String& name) {
  zuerr::Status status;
  name.assignBuffer(resourceName_.c_str(), resourceName_.length(), &status);
  return convertStatusToIviStatus(vi, &status);
}

zuivi::ViStatus ScopeSysapiImpl::getDeviceName(ViSession vi, zuhtl::String& name) {
  zuerr::Status status;
  name.assignBuffer(deviceName_.c_str(), deviceName_.length(), &status);
  return convertStatusToIviStatus(vi, &status);
}

zuivi::ViStatus ScopeSysapiImpl::getExpertDeviceName(ViSession vi, zuhtl::String& name) {
  zuerr::Status status;
  // Without a framework the status fails here, so findExpert and readString return without
  // touching the record.
  if (framework_ == nullptr) raiseFrameworkFailure(status);
  const std::int32_t expert = findExpert(kDriverExpert, status);
  // Reads the user-name property of the driver expert, at the base ID plus that expert's index.
  readString(kPropertyExpertUserName + static_cast<std::uint32_t>(expert), name, status);
  return convertStatusToIviStatus(vi, &status);
}

zuivi::ViStatus ScopeSysapiImpl::getInitStatus() { return initStatus_; }

zuivi::ViStatus createScopeSysapi(zuivi::ViSession vi, const char* resourceName,
                                  std::unique_ptr<ScopeSysapiInterface>& holder) noexcept {
  ScopeSysapiInterface* made = nullptr;
  if (zuivi::Ivi_Simulating(vi) != zuivi::kViFalse) {
    made = new (std::nothrow) SimulatedScopeSysapiImpl(vi, resourceName);
  } else {
    made = new (std::nothrow) ScopeSysapiImpl(vi, resourceName);
  }
  // holder owns the object even when its initialisation failed, so the caller gets a failed but
  // releasable instance.
  holder.reset(made);
  if (made == nullptr) {
    zuivi::Ivi_SetErrorInfo(vi, zuivi::kViFalse, kErrorOutOfMemory, 0, nullptr);
    return kErrorOutOfMemory;
  }
  const zuivi::ViStatus init = made->getInitStatus();
  // A nonzero initialisation status, warnings included, is recorded as the session's error info
  // and returned.
  if (init != 0) zuivi::Ivi_SetErrorInfo(vi, zuivi::kViFalse, init, 0, nullptr);
  return init;
}

}  // namespace wavexsdi
