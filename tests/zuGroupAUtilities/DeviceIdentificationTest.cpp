// Identification of a simulated board behind an FPGA session.
#include <gtest/gtest.h>

#include <string>

#include "ZuFpgaDll.h"
#include "ZuFpgaSim.h"
#include "support/jsonz/jsonz.h"
#include "support/zuerr/Exception.h"
#include "zuGroupAUtilities/zuGroupAUtilities.h"

namespace {

namespace ids = zuGroupAUtilities;

// SetUp builds a fresh simulator with one board and opens a session on it. TearDown clears the
// simulator again, so injected call failures do not carry into the next test.
class DeviceIdentification : public ::testing::Test {
 protected:
  void SetUp() override {
    zufpgasim::reset();
    zufpgasim::registerBitfile("id.wirobitx", zufpgasim::digitizerDesign());
    board = &zufpgasim::board("PXI1Slot4");
    // These identity values appear in the tests below. 0x7851 is read back as the product ID, and
    // 2 and 5 as the interface and bus number. Together, 2, 5, 0 and 1 form the path
    // "pexa2/05:00.1", and 0x19020610 is the fixed-logic version.
    board->identity = {0x7851, 2, 5, 0, 1, 0x19020610, 0x17010100};
    // An ASSERT in SetUp ends the test before its body runs if the session cannot be opened.
    ASSERT_EQ(0, ZuFpgaDll_Open("id.wirobitx", nullptr, "PXI1Slot4", 0x80000000u, &session));
  }
  void TearDown() override { zufpgasim::reset(); }

  zufpgasim::Board* board = nullptr;
  std::uint32_t session = 0;
};

// Finds key in the status JSON text and copies its string value using the returned length, with ""
// as the default.
std::string identificationMember(const zuerr::Status& status, const char* key) {
  std::size_t length = 0;
  const char* text = jsonz_getString(jsonz_findMember(status.jsonText(), key), "", &length);
  return std::string(text, length);
}

// Two product IDs share each of codes 1 to 3. Codes 1 to 6 fall in group 1, and codes 7 and 8 in
// group 2. Unknown IDs, including 0x7792 and 0, give code 0 and group 0, and code 9 also has group
// 0.
TEST(ModelCodes, EveryProductIdOfTheFamily) {
  struct Case {
    std::uint32_t productId, code, group;
  } cases[] = {{0x76BB, 1, 1}, {0x7790, 1, 1}, {0x76BC, 2, 1}, {0x7791, 2, 1}, {0x7715, 3, 1}, {0x7793, 3, 1},
               {0x7794, 4, 1}, {0x7851, 5, 1}, {0x7795, 6, 1}, {0x7820, 7, 2}, {0x7881, 8, 2}, {0x1234, 0, 0},
               {0x7792, 0, 0}, {0x0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.productId);
    EXPECT_EQ(c.code, ids::modelCodeOf(c.productId));
    EXPECT_EQ(c.group, ids::modelGroupOf(c.code));
  }
  EXPECT_EQ(0u, ids::modelGroupOf(9));
}

TEST_F(DeviceIdentification, ProductInfoOfTheSession) {
  const ids::ProductInfo info = ids::getProductInfo(session);
  EXPECT_EQ(0x7851u, info.productId);
  EXPECT_EQ(5u, info.modelCode);
  EXPECT_EQ(1u, info.modelGroup);
}

TEST_F(DeviceIdentification, FlagBitsOfTheSessionAreClearedForTheBoardServer) {
  // The session handle with all of bits 12 to 15 set still names the same device.
  EXPECT_EQ(0x7851u, ids::readBoardAttribute(session | 0xF000u, ids::kPciProductId));
  EXPECT_EQ(5u, ids::readBoardAttribute(session, ids::kPciBusNumber));
  EXPECT_EQ(2u, ids::readBoardAttribute(session, ids::kPexaInterfaceNumber));
}

// A negative board-server code is thrown with an empty JSON object. A positive code of the same
// magnitude counts as a warning, and the read succeeds.
TEST_F(DeviceIdentification, BoardServerErrorIsThrownWithJustItsCode) {
  board->failCall("ZuPexaSrv_device_get32", -63310);
  try {
    ids::readBoardAttribute(session, ids::kPciProductId);
    FAIL() << "no exception";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(-63310, e.status.code);
    EXPECT_STREQ("{}", e.status.jsonText());
  }
  // A board-server warning is no failure.
  board->failCall("ZuPexaSrv_device_get32", 63310);
  EXPECT_EQ(0x7851u, ids::readBoardAttribute(session, ids::kPciProductId));
}

TEST_F(DeviceIdentification, DevicePathAndFixedLogicVersion) {
  const std::string path = ids::getDevicePath(session);
  EXPECT_EQ("/dev/zu4410/pexa2/05:00.1", path);
  EXPECT_EQ(0x19020610u, ids::readFixedLogicVersion(path));
}

// A positive code from the path call still yields the path. A negative code throws, carrying the
// call's text as error_constant and zu4410api as component.
TEST_F(DeviceIdentification, DevicePathWarningIsDroppedAndErrorThrown) {
  board->failCall("zu4410u_getDevicePath", 63401);
  EXPECT_EQ("/dev/zu4410/pexa2/05:00.1", ids::getDevicePath(session));

  board->failCall("zu4410u_getDevicePath", -63499);
  try {
    ids::getDevicePath(session);
    FAIL() << "no exception";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(-63499, e.status.code);
    EXPECT_EQ(
        "zu4410u_getDevicePath(pexaInterfaceNumber, pciBusNumber, pciDeviceNumber, pciFunctionNumber, devicePath, "
        "256)",
        identificationMember(e.status, "error_constant"));
    EXPECT_EQ("zu4410api", identificationMember(e.status, "component"));
  }
}

TEST_F(DeviceIdentification, BoardServerFailureStopsBeforeTheUtilityLibrary) {
  board->failCall("ZuPexaSrv_device_get32", -63311);
  // Clearing the call log first means only the calls made by this getDevicePath attempt are
  // checked.
  board->calls.clear();
  EXPECT_THROW(ids::getDevicePath(session), zuerr::Exception);
  for (const std::string& call : board->calls) EXPECT_NE("zu4410u_getDevicePath", call);
}

TEST_F(DeviceIdentification, FixedLogicVersionErrorsAndWarnings) {
  const std::string path = ids::getDevicePath(session);
  // As with the path, a positive code is dropped and the version returned.
  board->failCall("zu4410u_readFixedLogicVersion", 63402);
  EXPECT_EQ(0x19020610u, ids::readFixedLogicVersion(path));
  board->failCall("zu4410u_readFixedLogicVersion", -63402);
  try {
    ids::readFixedLogicVersion(path);
    FAIL() << "no exception";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(-63402, e.status.code);
    EXPECT_EQ("zu4410u_readFixedLogicVersion(devicePath.c_str(), &currentRevision, &oldestCompatible)",
              identificationMember(e.status, "error_constant"));
  }
  // A path with no device behind it throws without any injected failure.
  EXPECT_THROW(ids::readFixedLogicVersion("/dev/zu4410/none"), zuerr::Exception);
}

}  // namespace
