// Helpers of the driver object's initialisation: the FPGA bitfile path, the auto-close setting
// of DriverSetup, and the remote-session hook of the general digitizer driver.
#ifndef WAVEXSDI_SESSIONHELPERS_H
#define WAVEXSDI_SESSIONHELPERS_H

#include <cstdint>

#include "support/iviengine/IviEngineTypes.h"
#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"

namespace wavexsdi {

// The bitfile of the session: the data root, "/wavex/bitfiles/", the instrument model, "/" and
// the DriverSetup entry "ZUBitfile" (or "default.wirobitx"). An entry "Bitfile", or a DriverSetup
// that cannot be read, gives 0xBFFA004C and an empty path. Returns the converted status.
zuivi::ViStatus resolveBitfilePath(zuivi::ViSession vi, zuhtl::String& path) noexcept;

// "Never" 0, "SameProcess" 1, "AnyProcess" 2 (caselessly); empty gives 1; anything else gives
// 1 with 0xBFFA004C in the status. A status holding an error gives 1 and stays.
std::int32_t parseAutoCloseBehavior(const char* text, zuerr::Status* status) noexcept;

// The general digitizer driver library, loaded by name.
constexpr const char* kGeneralDriverLibrary = "libwavex.so";

// The remote-session hook: the general driver library's server functions for the session.
class RemoteSessionManager {
 public:
  // Loads the library (it stays loaded) and binds its three functions; a missing library or
  // function leaves its error in the status.
  RemoteSessionManager(zuivi::ViSession vi, const char* resourceName, zuerr::Status* status,
                       const char* library = kGeneralDriverLibrary) noexcept;

  // Each answers 0 without its function; a non-zero answer is set as the session's error
  // information, and an error is returned.
  zuivi::ViStatus allocateServer() noexcept;
  // Only when both request flags are set.
  zuivi::ViStatus allocateServerIfRequested() noexcept;
  zuivi::ViStatus freeServer() noexcept;
  zuivi::ViStatus freeServerIfAllocated() noexcept;
  // Takes remote control back from a client when a server is allocated.
  zuivi::ViStatus revokeControl() noexcept;

  bool serverAllocated() const noexcept { return serverAllocated_; }
  void setRequests(bool first, bool second) noexcept {
    requested_[0] = first;
    requested_[1] = second;
  }

 private:
  using AllocateServer = std::int32_t (*)(const char* resourceName, std::uint32_t vi);
  using FreeServer = std::int32_t (*)(std::uint32_t vi);
  using RevokeControl = std::int32_t (*)(std::uint32_t vi, std::uint16_t* revoked, std::int32_t reserved);

  zuivi::ViStatus record(zuivi::ViStatus result) const noexcept;

  zuivi::ViSession vi_;
  const char* resourceName_;
  bool requested_[2] = {false, false};
  bool serverAllocated_ = false;
  AllocateServer allocateServer_ = nullptr;
  FreeServer freeServer_ = nullptr;
  RevokeControl revokeControl_ = nullptr;
};

// Every exported driver function calls this first: with the session's hook (attribute 1100131)
// holding an allocated server, takes remote control back. A failing read of the attribute is
// returned; the revoke's error wins, else the read's warning, else the revoke's.
zuivi::ViStatus revokeRemoteControl(zuivi::ViSession vi) noexcept;

}  // namespace wavexsdi

#endif
