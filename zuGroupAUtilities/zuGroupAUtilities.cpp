/*
 * Identifies the board behind an open session. readBoardAttribute asks the board server for one
 * attribute, with the session's flag bits masked off. getDevicePath passes four of those
 * attributes to the device utility library. getProductInfo maps the PCI product id through a fixed
 * table to a model code and group. readFixedLogicVersion asks the library for the current
 * revision. A board-server failure throws with the server's code; a library code is recorded with
 * a site that names the call and is thrown only when negative.
 */
#include "zuGroupAUtilities/zuGroupAUtilities.h"

#include "ZuPexaSrv.h"
#include "support/zuerr/Exception.h"
#include "zu4410u.h"

namespace zuGroupAUtilities {

namespace {

// Clears bits 12 to 15 of the handle: 0x0001A005 becomes 0x00010005.
constexpr std::uint32_t kFlagBits = 0xFFFF0FFFu;
constexpr std::uint32_t kPathBytes = 256;

struct ModelOfProduct {
  std::uint32_t productId;
  std::uint32_t modelCode;
};

// Two product ids can share one model code. An id missing from the table gives code 0.
constexpr ModelOfProduct kModels[] = {
    {0x76BB, 1}, {0x7790, 1},  // 4410R, 4 channels
    {0x76BC, 2}, {0x7791, 2},  // 4410R, 8 channels
    {0x7715, 3}, {0x7793, 3},  // 4411R, 8 channels
    {0x7794, 4},               // 4412, 4 channels, smaller FPGA
    {0x7851, 5},               // 4412, 8 channels, smaller FPGA
    {0x7795, 6},               // 4412, 8 channels, larger FPGA
    {0x7820, 7}, {0x7881, 8},  // models of group 2
};

// A code of the device utility library: an error is thrown, a warning dropped.
void throwIfError(zuerr::Status& status) {
  // Only negative codes throw; zero and positive warning codes return normally.
  if (status.code < 0) throw zuerr::Exception(status);
}

}  // namespace

std::uint32_t modelCodeOf(std::uint32_t productId) noexcept {
  for (const ModelOfProduct& m : kModels) {
    if (m.productId == productId) return m.modelCode;
  }
  return 0;
}

std::uint32_t modelGroupOf(std::uint32_t modelCode) noexcept {
  // An unknown product arrives here with code 0 and gets group 0, so getProductInfo reports it
  // without throwing.
  if (modelCode >= 1 && modelCode <= 6) return 1;
  if (modelCode == 7 || modelCode == 8) return 2;
  return 0;
}

std::uint32_t readBoardAttribute(std::uint32_t session, std::uint32_t attributeId) {
  std::int32_t code = 0;
  const std::uint32_t value = ZuPexaSrv_device_get32(session & kFlagBits, attributeId, &code);
  if (code < 0) {
    zuerr::Exception error;
    error.status.setCode(code);
    throw error;
  }
  return value;
}

std::string getDevicePath(std::uint32_t session) {
  // The four reads run in this order before the library is called; the first read that fails
  // throws and skips the rest.
  const std::uint32_t pexaInterfaceNumber = readBoardAttribute(session, kPexaInterfaceNumber);
  const std::uint32_t pciBusNumber = readBoardAttribute(session, kPciBusNumber);
  const std::uint32_t pciDeviceNumber = readBoardAttribute(session, kPciDeviceNumber);
  const std::uint32_t pciFunctionNumber = readBoardAttribute(session, kPciFunctionNumber);
  // The buffer starts zero-filled. The literal 256 in the call must stay equal to kPathBytes.
  char devicePath[kPathBytes] = {};
  const std::int32_t code =
      zu4410u_getDevicePath(pexaInterfaceNumber, pciBusNumber, pciDeviceNumber, pciFunctionNumber, devicePath, 256);
  // A positive warning code still falls through and returns the path the library wrote.
  if (code != 0) {
    zuerr::Status status;
    // The error constant is the call as written here, on one line.
    // clang-format off
    status.setCodeWithConstant(code, ZUERR_CONSTANT_SITE(zu4410u_getDevicePath(pexaInterfaceNumber, pciBusNumber, pciDeviceNumber, pciFunctionNumber, devicePath, 256)));
    // clang-format on
    throwIfError(status);
  }
  // Forces a terminator in the last byte in case the library filled the whole buffer without one.
  devicePath[kPathBytes - 1] = '\0';
  return devicePath;
}

ProductInfo getProductInfo(std::uint32_t session) {
  const std::uint32_t productId = readBoardAttribute(session, kPciProductId);
  const std::uint32_t modelCode = modelCodeOf(productId);
  return {productId, modelGroupOf(modelCode), modelCode};
}

std::uint32_t readFixedLogicVersion(const std::string& devicePath) {
  std::uint32_t currentRevision = 0;
  std::uint32_t oldestCompatible = 0;
  const std::int32_t code = zu4410u_readFixedLogicVersion(devicePath.c_str(), &currentRevision, &oldestCompatible);
  // On a warning the revision is returned as the library left it; oldestCompatible is always
  // discarded.
  if (code != 0) {
    zuerr::Status status;
    // clang-format off
    status.setCodeWithConstant(code, ZUERR_CONSTANT_SITE(zu4410u_readFixedLogicVersion(devicePath.c_str(), &currentRevision, &oldestCompatible)));
    // clang-format on
    throwIfError(status);
  }
  return currentRevision;
}

}  // namespace zuGroupAUtilities
