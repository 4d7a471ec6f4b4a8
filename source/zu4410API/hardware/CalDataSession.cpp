#include "source/zu4410API/hardware/CalDataSession.h"

#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"
#include "zu4410caldata.h"

namespace zu4410API {

namespace {

// The library writes into the caller's status record, whose layout it shares.
zu4410CalData_Status* asLibraryStatus(zuerr::Status& status) noexcept {
  static_assert(sizeof(zu4410CalData_Status) == sizeof(zuerr::Status), "the library shares the status layout");
  return reinterpret_cast<zu4410CalData_Status*>(&status);
}

constexpr std::int32_t kErrorInvalidModelName = static_cast<std::int32_t>(0xBFFA8306);

}  // namespace

CalDataSession::CalDataSession(const std::string& devicePath, std::uint32_t modelCode) {
  // The calibration-data library knows the models 0 to 8 by their own codes.
  if (modelCode > 8) {
    zuerr::Exception error;
    error.status.setCodeWithConstant(kErrorInvalidModelName,
                                     ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorInvalidValue));
    throw error;
  }
  zuerr::Status status;
  std::uint32_t handle = 0;
  zu4410CalData_OpenHardwareSession(devicePath.c_str(), static_cast<std::uint8_t>(modelCode), 1, nullptr, nullptr,
                                    &handle, asLibraryStatus(status));
  if (status.code < 0) throw zuerr::Exception(status);
  handle_ = handle;
}

CalDataSession::~CalDataSession() {
  if (handle_ == 0) return;
  zuerr::Status ignored;
  zu4410CalData_CloseSession(handle_, asLibraryStatus(ignored));
}

}  // namespace zu4410API
