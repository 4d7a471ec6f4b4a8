#pragma once
// Identification of the board behind an open FPGA session: board-server attributes, the
// device path, the model code of the PCI product id and the fixed-logic version.

#include <cstdint>
#include <string>

namespace zuGroupAUtilities {

enum BoardAttribute : std::uint32_t {
  kPexaInterfaceNumber = 1,
  kPciProductId = 2,
  kPciBusNumber = 10,
  kPciDeviceNumber = 11,
  kPciFunctionNumber = 12,
};

struct ProductInfo {
  std::uint32_t productId;
  std::uint32_t modelGroup;
  std::uint32_t modelCode;
};

// Model code 1 to 8 of a PCI product id; 0 for an id of no model.
std::uint32_t modelCodeOf(std::uint32_t productId) noexcept;
// Model group 1 for codes 1 to 6, 2 for 7 and 8, else 0.
std::uint32_t modelGroupOf(std::uint32_t modelCode) noexcept;

// An attribute of the board server for the session's device (the handle without its flag bits
// 12 to 15). Throws zuerr::Exception with the board server's code when it fails.
std::uint32_t readBoardAttribute(std::uint32_t session, std::uint32_t attributeId);
// The device path of the device utility library. Throws on a failing board-server read (before
// the library is asked) or an error of the library; a warning is dropped.
std::string getDevicePath(std::uint32_t session);
// The product id with its model code and group. Throws as readBoardAttribute.
ProductInfo getProductInfo(std::uint32_t session);
// The current revision of the board's fixed logic. Throws on an error of the library; a
// warning is dropped.
std::uint32_t readFixedLogicVersion(const std::string& devicePath);

}  // namespace zuGroupAUtilities
