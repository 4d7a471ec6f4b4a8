// The FPGA session of a real board, opened inside a device reset of route control; the bitfile
// is downloaded and run only when forced or when the board's clocking status asks for it.
#ifndef ZU4410API_HARDWARE_AUTOFPGASESSION_H
#define ZU4410API_HARDWARE_AUTOFPGASESSION_H

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace rocout {
class RoCoSessionInterface;
}

namespace zu4410API {

// Initiates a device reset through route control on request and completes it when the scope
// ends with the reset still initiated (a standard exception of the completion is dropped there).
class DeviceResetGuard {
 public:
  DeviceResetGuard(rocout::RoCoSessionInterface& routeControl, std::string resourceName);
  ~DeviceResetGuard();
  DeviceResetGuard(const DeviceResetGuard&) = delete;
  DeviceResetGuard& operator=(const DeviceResetGuard&) = delete;

  // A failure of route control is dropped; false then.
  bool tryInitiate() noexcept;
  // A failure of route control propagates.
  void initiate();
  // Completes an initiated reset now; a failure propagates.
  void complete();
  bool initiated() const noexcept { return initiated_; }

 private:
  rocout::RoCoSessionInterface& routeControl_;
  std::string resourceName_;
  bool initiated_ = false;
};

class AutoFPGASession {
 public:
  // Throws zuerr::Exception with the library's code when the open, the clocking status read,
  // the download or the run fails; nothing stays open then and an initiated reset is completed.
  AutoFPGASession(const char* deviceName, const char* bitfilePath, bool forceDownload,
                  rocout::RoCoSessionInterface& routeControl, const std::string& resourceName);
  // Closes the session (attribute 1).
  ~AutoFPGASession();
  AutoFPGASession(const AutoFPGASession&) = delete;
  AutoFPGASession& operator=(const AutoFPGASession&) = delete;

  std::uint32_t handle() const noexcept { return handle_; }
  // The four signature words of the running bitfile.
  std::array<std::uint32_t, 4> getBitfileSignature() const;
  // Downloads and runs the bitfile on the open session.
  void downloadAndRun();

 private:
  std::uint32_t handle_ = 0;
};

}  // namespace zu4410API

#endif
