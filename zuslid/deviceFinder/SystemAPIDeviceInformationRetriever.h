#pragma once

#include <cstdint>

#include "support/zuerr/Status.h"
#include "zuslid/deviceFinder/DeviceInformation.h"

namespace zuslid {

class DeviceInformationRetrieverInterface {
 public:
  virtual ~DeviceInformationRetrieverInterface() = default;
  // The device that the resource name designates; an all-zero record when it cannot be found.
  virtual DeviceInformation getDeviceInformation(const char* resourceName,
                                                 zuerr::Status& status) noexcept = 0;
};

// Looks devices up in the system-configuration framework, which it starts (once per process)
// with the given drivers' names.
class SystemAPIDeviceInformationRetriever : public DeviceInformationRetrieverInterface {
 public:
  // driverNames: UTF-8, comma-separated, kept by pointer. errorCodeIfAliasNotFound: raised (with
  // the comment "Original error: <code>") when no single device matches; 0 reports nothing.
  SystemAPIDeviceInformationRetriever(const char* driverNames, std::int32_t errorCodeIfAliasNotFound) noexcept
      : driverNames_(driverNames), errorCodeIfAliasNotFound_(errorCodeIfAliasNotFound) {}

  DeviceInformation getDeviceInformation(const char* resourceName, zuerr::Status& status) noexcept override;

 private:
  const char* driverNames_;
  std::int32_t errorCodeIfAliasNotFound_;
};

// The process's retriever: this driver's names, 0xBFFA0060 for a resource that matches nothing.
SystemAPIDeviceInformationRetriever& getSystemAPIDeviceInformationRetriever() noexcept;

}  // namespace zuslid
