/*
 * Opens and closes the calibration-data library's session of a board, handing the library a
 * zuerr::Status record through a layout cast.
 */
#include "source/zu4410API/hardware/CalDataSession.h"

#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"
#include "zu4410caldata.h"
#include "zuGroupAUtilities/BasicType2EnumConversion.h"

namespace zu4410API {

namespace {

// The library writes into the caller's status record, whose layout it shares.
zu4410CalData_Status* asLibraryStatus(zuerr::Status& status) noexcept {
  // Only the sizes are checked; the cast relies on the two records having the same layout.
  static_assert(sizeof(zu4410CalData_Status) == sizeof(zuerr::Status),
                "the library shares the status layout");
  return reinterpret_cast<zu4410CalData_Status*>(&status);
}

}  // namespace

CalDataSession::CalDataSession(const std::string& devicePath, std::uint32_t modelCode) {
  // The board's model code is translated to the library's own model value before the open.
  const std::uint8_t model = hsaiGroupA::toCalDataModel(modelCode);
  zuerr::Status status;
  std::uint32_t handle = 0;
  zu4410CalData_OpenHardwareSession(devicePath.c_str(), model, 1, nullptr,
                                    nullptr, &handle, asLibraryStatus(status));
  // The handle is kept only after a non-negative status, so a failed open leaves 0 and the
  // destructor closes nothing.
  if (status.code < 0) throw zuerr::Exception(status);
  handle_ = handle;
}

CalDataSession::~CalDataSession() {
  if (handle_ == 0) return;
  zuerr::Status ignored;
  // The close status is dropped, so the destructor never throws from it.
  zu4410CalData_CloseSession(handle_, asLibraryStatus(ignored));
}

}  // namespace zu4410API
