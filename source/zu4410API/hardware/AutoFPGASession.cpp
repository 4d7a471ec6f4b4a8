/*
 * Opens a board's FPGA session between an initiated and a completed route-control device reset.
 * The bitfile is downloaded and run only when forced or when the clocking status reads nonzero.
 * The constructor tries the reset once before the open and insists on it before any download, so a
 * route-control failure stops the open only once the board would be written. DeviceResetGuard and
 * the local CloseOnFailure unwind a failed open. The closer is declared later, so it is destroyed
 * first, and the session is closed before the reset is completed.
 */
#include "source/zu4410API/hardware/AutoFPGASession.h"

#include <exception>

#include "ZuFpgaDll.h"
#include "rocout/session/RoCoSessionInterface.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"
#include "zu4410u.h"
#include "zuGroupAUtilities/zuGroupAUtilities.h"

namespace zu4410API {

namespace {

constexpr std::uint32_t kOpenAttribute = 0x80000000u;
constexpr std::uint32_t kCloseAttribute = 1;

// The FPGA library's negative codes are thrown as they are.
void throwIfFpgaError(std::int32_t fpgaStatus, const zuerr::ErrorConstantSite& site) {
  // Zero and positive codes pass without an exception; only negative ones throw.
  if (fpgaStatus >= 0) return;
  zuerr::Exception error;
  error.status.setCodeWithConstant(fpgaStatus, site);
  throw error;
}

// Closes the session when the open fails after the library gave it out.
class CloseOnFailure {
 public:
  // Holds a reference to the session's own handle member, so it sees the value stored by the
  // constructor.
  explicit CloseOnFailure(std::uint32_t& handle) noexcept : handle_(handle) {}
  ~CloseOnFailure() {
    // A handle of 0 means nothing was opened, so nothing is closed. After closing, the member is
    // zeroed so the session cannot be closed a second time through it.
    if (armed_ && handle_ != 0) {
      ZuFpgaDll_Close(handle_, kCloseAttribute);
      handle_ = 0;
    }
  }
  // Called at the end of a successful constructor so the open session survives the scope.
  void release() noexcept { armed_ = false; }

 private:
  std::uint32_t& handle_;
  bool armed_ = true;
};

}  // namespace

DeviceResetGuard::DeviceResetGuard(rocout::RoCoSessionInterface& routeControl, std::string resourceName)
    : routeControl_(routeControl), resourceName_(std::move(resourceName)) {}

DeviceResetGuard::~DeviceResetGuard() {
  // Runs only while a reset is still initiated. complete() clears the flag first, so a completed
  // reset is not completed again here.
  if (!initiated_) return;
  initiated_ = false;
  try {
    routeControl_.completeDeviceReset(resourceName_.c_str());
  } catch (const std::exception&) {
    // Already leaving with the error that stopped the open.
  }
}

bool DeviceResetGuard::tryInitiate() noexcept {
  try {
    routeControl_.initiateDeviceReset(resourceName_.c_str());
    // Set only after initiateDeviceReset returns, so a throwing call leaves both the flag and the
    // result false.
    initiated_ = true;
  } catch (const std::exception&) {
    // Route control gets a second chance before anything is downloaded.
  }
  return initiated_;
}

void DeviceResetGuard::initiate() {
  routeControl_.initiateDeviceReset(resourceName_.c_str());
  initiated_ = true;
}

void DeviceResetGuard::complete() {
  if (!initiated_) return;
  // The flag is cleared before the call, so a throwing completion is not retried by the
  // destructor.
  initiated_ = false;
  routeControl_.completeDeviceReset(resourceName_.c_str());
}

AutoFPGASession::AutoFPGASession(const char* deviceName, const char* bitfilePath, bool forceDownload,
                                 rocout::RoCoSessionInterface& routeControl, const std::string& resourceName) {
  DeviceResetGuard reset(routeControl, resourceName);
  // A failure here is dropped; the reset is initiated again below before the bitfile is touched.
  reset.tryInitiate();

  std::uint32_t handle = 0;
  const std::int32_t fpgaStatus = ZuFpgaDll_Open(bitfilePath, nullptr, deviceName, kOpenAttribute, &handle);
  throwIfFpgaError(fpgaStatus, ZUERR_CONSTANT_SITE_IN("zu4410api", fpgaStatus));
  // The handle is stored before the closer is armed. Any later throw in this constructor, whose
  // destructor will then not run, still closes the session.
  handle_ = handle;
  CloseOnFailure closer(handle_);

  const std::string devicePath = zuGroupAUtilities::getDevicePath(handle_);
  std::uint32_t clockingStatus = 0;
  {
    zuerr::Status status;
    const std::int32_t code = zu4410u_readClockingStatus(devicePath.c_str(), &clockingStatus);
    // Only a nonzero library code is recorded, and only a negative status throws, so a positive
    // code passes as a warning.
    if (code != 0) {
      status.setCodeWithConstant(code, ZUERR_CONSTANT_SITE_IN("zu4410api", zu4410u_readClockingStatus(
                                                                                devicePath.c_str(), &clockingStatus)));
    }
    if (status.code < 0) throw zuerr::Exception(status);
  }

  // A nonzero clocking status makes the image be downloaded and run again, as does a forced
  // download.
  if (forceDownload || clockingStatus != 0) {
    // Here the reset must be initiated. Unlike the first try, a route-control failure now
    // propagates and the closer closes the session.
    if (!reset.initiated()) reset.initiate();
    downloadAndRun();
  }
  // Every successful open ends with a completed reset, initiating it first if the earlier try
  // failed. A failing completion propagates and the session is closed.
  if (!reset.initiated()) reset.initiate();
  reset.complete();
  closer.release();
}

AutoFPGASession::~AutoFPGASession() {
  if (handle_ != 0) ZuFpgaDll_Close(handle_, kCloseAttribute);
}

void AutoFPGASession::downloadAndRun() {
  std::int32_t fpgaStatus = ZuFpgaDll_Download(handle_);
  throwIfFpgaError(fpgaStatus, ZUERR_CONSTANT_SITE_IN("zu4410api", fpgaStatus));
  fpgaStatus = ZuFpgaDll_Run(handle_, 0);
  throwIfFpgaError(fpgaStatus, ZUERR_CONSTANT_SITE_IN("zu4410api", fpgaStatus));
}

std::array<std::uint32_t, 4> AutoFPGASession::getBitfileSignature() const {
  std::array<std::uint32_t, 4> signature{};
  // In: the capacity of the signature buffer in words.
  std::uint32_t words = 4;
  const std::int32_t fpgaStatus = ZuFpgaDll_GetBitfileSignature(handle_, signature.data(), &words);
  throwIfFpgaError(fpgaStatus, ZUERR_CONSTANT_SITE_IN("zu4410api", fpgaStatus));
  return signature;
}

}  // namespace zu4410API
