// The block version check every configuration primitive runs before it touches its block.
#include <gtest/gtest.h>

#include "atat/AttributeTestSupport.h"
#include "support/zuerr/Exception.h"
#include "zuhsaiconfig/ConfigErrors.h"
#include "zuifw/Context.h"

namespace {

// A block below the driver's oldest version (1 against 2) is too old, and a block whose oldest
// version exceeds the driver's version (2 against 1) is too new. Overlapping ranges pass, as does
// the all-zero case.
TEST(BlockVersion, TooOldAndTooNewAreRaisedWithTheirTexts) {
  struct Case {
    std::uint16_t blockVersion, blockOldest, version, oldest;
    std::int32_t code;
    const char* constant;
    const char* text;
  } cases[] = {
      {1, 0, 2, 2, static_cast<std::int32_t>(0xBFFA8186u), "zuifw_errors:: kErrorAddressSpaceTooOld",
       "Target Version is too old"},
      {2, 0, 2, 2, 0, nullptr, nullptr},
      {2, 2, 1, 1, static_cast<std::int32_t>(0xBFFA8187u), "zuifw_errors:: kErrorAddressSpaceTooNew",
       "Target Version is too new"},
      {2, 1, 1, 1, 0, nullptr, nullptr},
      {2, 1, 2, 1, 0, nullptr, nullptr},
      {0, 0, 0, 0, 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.blockVersion << "/" << c.blockOldest << " against " << c.version << "/"
                                    << c.oldest);
    zuifw::Context block;
    block.uid = 406;
    block.version = c.blockVersion;
    block.oldestCompatibleVersion = c.blockOldest;
    if (c.code == 0) {
      EXPECT_NO_THROW(zuhsaiconfig::checkBlockVersion(block, c.version, c.oldest));
      continue;
    }
    try {
      zuhsaiconfig::checkBlockVersion(block, c.version, c.oldest);
      FAIL();
    } catch (const zuerr::Exception& e) {
      EXPECT_EQ(c.code, e.status.code);
      EXPECT_EQ(atat_test::expectedElaboration(c.constant, std::string("\"") + c.text + "\""),
                atat_test::withoutSite(e));
    }
  }
}

// A block whose version (1) is below its own oldest compatible version (2) fails with -52003, even
// when the driver asks for version 0.
TEST(BlockVersion, AnInconsistentBlockIsThrownAsTheCheckReportsIt) {
  zuifw::Context block;
  block.version = 1;
  block.oldestCompatibleVersion = 2;
  try {
    zuhsaiconfig::checkBlockVersion(block, 0, 0);
    FAIL();
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(-52003, e.status.code);
  }
}

}  // namespace
