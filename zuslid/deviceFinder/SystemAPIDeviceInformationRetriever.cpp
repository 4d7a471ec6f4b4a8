/*
 * Builds the device information behind a resource name. It converts the driver names and starts
 * the framework initialisation, then finds the single device. From that device it reads the
 * location, falling back to its bus address. It then reads the product id, with a fallback
 * property, the simulated flag and a hexadecimal serial number, stopping at the first error. A
 * device not found has its original error code kept only in a comment, and the retriever's
 * configured code is raised in its place. One retriever per process serves every call.
 */
#include "zuslid/deviceFinder/SystemAPIDeviceInformationRetriever.h"

#include <cstdio>
#include <cstring>

#include "support/zuapal/zuapalerr.h"
#include "zuslid/RaiseHelpers.h"
#include "zuslid/SlidErrors.h"
#include "zuslid/deviceFinder/COMString.h"
#include "zuslid/deviceFinder/SysAPIFrameworkMgr.h"

namespace zuslid {

namespace {

constexpr const char* kDriverNames = "wavex4410";

constexpr std::uint32_t kPropertyLocation = 0x1022000;
constexpr std::uint32_t kPropertyBusKnown = 0x1002000;
constexpr std::uint32_t kPropertyBus = 0x1018000;
constexpr std::uint32_t kPropertySlot = 0x1019000;
constexpr std::uint32_t kPropertyAddress = 0x101A000;
constexpr std::uint32_t kPropertyProductId = 0x103E000;
constexpr std::uint32_t kPropertyPciProductId = 0x1005000;
constexpr std::uint32_t kPropertySimulated = 0x1009000;
constexpr std::uint32_t kPropertySerialNumber = 0x1007000;

// Reads a 32-bit property; a failure is raised as its code and gives 0.
std::int32_t readInt(zusysItem* item, std::uint32_t id, zuerr::Status& status) noexcept {
  // After an earlier error, no read is made and the result is 0.
  if (status.code < 0) return 0;
  std::int32_t value = 0;
  const std::int32_t error = zusysItem_GetPropertyI32(item, id, &value);
  if (error != 0) {
    raise(&status, error, ZUERR_CONSTANT_SITE(error));
    return 0;
  }
  return value;
}

// The location from the device's bus address, for devices whose configuration has none.
DeviceLocation substituteLocation(zusysItem* item, zuerr::Status& status) noexcept {
  DeviceLocation location;
  zuerr::Status local;
  // A value other than 1 raises an internal error unless the read itself already raised one.
  if (readInt(item, kPropertyBusKnown, local) != 1) {
    if (local.code >= 0)
      raise(&local, zuapalerr_softwareFaultAPALInternalUseOnly,
            ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly));
  } else {
    // The three reads share one status, so after a failure the remaining ones return 0 without
    // calling the framework.
    const std::uint32_t bus = static_cast<std::uint32_t>(readInt(item, kPropertyBus, local));
    const std::uint32_t slot = static_cast<std::uint32_t>(readInt(item, kPropertySlot, local));
    const std::uint32_t address = static_cast<std::uint32_t>(readInt(item, kPropertyAddress, local));
    if (local.code >= 0) {
      location.first = bus;
      // The slot's low 16 bits go to second and its high 16 bits to third. The address is stored
      // least significant byte first in rest[2..5]: 0x12345678 gives 0x78, 0x56, 0x34, 0x12, and
      // the other four bytes stay 0.
      location.second = static_cast<std::uint16_t>(slot & 0xFFFFu);
      location.third = static_cast<std::uint16_t>(slot >> 16);
      for (int i = 0; i < 4; ++i) location.rest[2 + i] = static_cast<std::uint8_t>(address >> (8 * i));
    }
  }
  status.moveFrom(local);
  // Any error gives an all-zero location.
  return status.code < 0 ? DeviceLocation{} : location;
}

}  // namespace

DeviceInformation SystemAPIDeviceInformationRetriever::getDeviceInformation(const char* resourceName,
                                                                            zuerr::Status& status) noexcept {
  DeviceInformation information;
  if (status.code < 0) return information;
  WideString names;
  // Conversion errors accumulate. findDevice then returns at once with a null item, so every
  // earlier failure also ends in the not-found path below.
  utf8ToWide(driverNames_, names, status);
  startFrameworkInitialisation(names.c_str(), status);
  WideString name;
  utf8ToWide(resourceName, name, status);
  zusysItem* item = nullptr;
  findDevice(name.c_str(), &item, status);
  if (item == nullptr) {
    char comment[49];
    // The longest text, "Original error: " plus a 32-bit integer, is 27 characters, which fits the
    // buffer.
    std::snprintf(comment, sizeof comment, "Original error: %d", status.code);
    // The original error is cleared. A configured code of 0 leaves no error at all, and the record
    // is all zeros.
    status.code = 0;
    status.setJson();
    const std::int32_t errorCodeIfAliasNotFound = errorCodeIfAliasNotFound_;
    if (errorCodeIfAliasNotFound != 0)
      raiseWithComment(&status, errorCodeIfAliasNotFound, ZUERR_CONSTANT_SITE(errorCodeIfAliasNotFound),
                       comment);
    return information;
  }

  std::uint8_t bytes[16] = {};
  // A failed read zeroes the bytes, so the location counts as zero and the bus address is used
  // instead.
  if (zusysItem_GetPropertyBytes16(item, kPropertyLocation, bytes) != 0) std::memset(bytes, 0, sizeof bytes);
  std::memcpy(&information.location, bytes, sizeof bytes);
  if (information.location.isZero()) information.location = substituteLocation(item, status);

  if (status.code >= 0) {
    std::int32_t productId = 0;
    std::int32_t error = zusysItem_GetPropertyI32(item, kPropertyProductId, &productId);
    // Only a missing property falls back to the PCI product id; any other error is raised.
    if (error == ZUSYS_ERR_PROPERTY_NOT_FOUND)
      error = zusysItem_GetPropertyI32(item, kPropertyPciProductId, &productId);
    if (error != 0)
      raise(&status, error, ZUERR_CONSTANT_SITE(error));
    else
      information.productId = static_cast<std::uint32_t>(productId);
  }
  if (status.code >= 0) {
    std::int32_t simulated = 0;
    const std::int32_t error = zusysItem_GetBoolProperty(item, kPropertySimulated, &simulated);
    if (error != 0)
      raise(&status, error, ZUERR_CONSTANT_SITE(error));
    else
      information.isSimulated = simulated == 1;
  }
  if (status.code >= 0) {
    COMString serial;
    const std::int32_t error = zusysItem_GetStringProperty(item, kPropertySerialNumber, serial.address());
    if (error != 0) {
      raise(&status, error, ZUERR_CONSTANT_SITE(error));
    } else if (serial.getLength() != 0) {
      std::uint32_t value = 0;
      serial.parseHexInteger(value, status);
      if (status.code >= 0) information.serialNumber = static_cast<std::int32_t>(value);
    }
  }
  // Every path that found a device reaches this release of the reference findDevice handed over.
  zusysRelease(item);
  return information;
}

SystemAPIDeviceInformationRetriever& getSystemAPIDeviceInformationRetriever() noexcept {
  // Built on the first call with the driver names and the code raised for a resource not found.
  static SystemAPIDeviceInformationRetriever retriever(kDriverNames, kErrorResourceNotFound);
  return retriever;
}

}  // namespace zuslid
