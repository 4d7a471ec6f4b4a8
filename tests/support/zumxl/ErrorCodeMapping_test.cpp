/*
 * Tests zumxl_mapErrorCode, zumxl_unmapErrorCode and zumxl_mapStatusCode. Platform errors -52000
 * to -52256 and warnings 52000 to 52256 map into public blocks, and other codes mostly pass
 * through. Worked: -52000 maps to 0xBFFA9400 and -52256 maps to 0xBFFA9500, 256 apart. The warning
 * 52005 maps to 0x3FFA9405. Unmapping reverses the two blocks, so those codes round-trip exactly.
 */
#include "support/zumxl/ErrorCodeMapping.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// The cast reinterprets an unsigned bit pattern as an int32 code.
constexpr std::int32_t code(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }

TEST(ErrorCodeMapping, MapsThePlatformRangeIntoThePublicRangeAndBack) {
  struct Case {
    const char* name;
    std::int32_t platform;
    std::int32_t mapped;
    std::int32_t unmapped;  // what unmapping the mapped code gives
  };
  // 0xBFFA8117 maps to 0xBFFA2003. Unmapping leaves 0xBFFA2003 alone, so this code does not
  // round-trip.
  const Case cases[] = {
      {"first error", -52000, code(0xBFFA9400), -52000},
      {"last error", -52256, code(0xBFFA9500), -52256},
      {"past the last error", -52257, -52257, -52257},
      {"before the first error", -51999, -51999, -51999},
      {"warning", 52005, code(0x3FFA9405), 52005},
      {"last warning", 52256, code(0x3FFA9500), 52256},
      {"past the last warning", 52257, 52257, 52257},
      {"success", 0, 0, 0},
      {"special source code", code(0xBFFA8117), code(0xBFFA2003), code(0xBFFA2003)},
      {"already public", code(0xBFFA4009), code(0xBFFA4009), code(0xBFFA4009)},
      {"smallest int32", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min(),
       std::numeric_limits<std::int32_t>::min()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.mapped, zumxl_mapErrorCode(c.platform));
    EXPECT_EQ(c.unmapped, zumxl_unmapErrorCode(c.mapped));
  }
}

TEST(ErrorCodeMapping, EveryPlatformCodeSurvivesTheRoundTrip) {
  for (std::int32_t n = 0; n <= 256; ++n) {
    EXPECT_EQ(-52000 - n, zumxl_unmapErrorCode(zumxl_mapErrorCode(-52000 - n))) << n;
    EXPECT_EQ(52000 + n, zumxl_unmapErrorCode(zumxl_mapErrorCode(52000 + n))) << n;
  }
  // Just outside the two public blocks nothing is unmapped.
  EXPECT_EQ(code(0xBFFA93FF), zumxl_unmapErrorCode(code(0xBFFA93FF)));
  EXPECT_EQ(code(0xBFFA9501), zumxl_unmapErrorCode(code(0xBFFA9501)));
  EXPECT_EQ(code(0x3FFA9501), zumxl_unmapErrorCode(code(0x3FFA9501)));
}

TEST(ErrorCodeMapping, MapStatusCodeReplacesTheCodeAndKeepsTheElaboration) {
  zuerr::Status status;
  status.code = -52000;
  status.setJson("{\"zuxlator_debug\":{\"x\":1}}");
  // Only the code changes. The JSON elaboration is left as it was, and a null status is accepted.
  zumxl_mapStatusCode(&status);
  EXPECT_EQ(code(0xBFFA9400), status.code);
  EXPECT_STREQ("{\"zuxlator_debug\":{\"x\":1}}", status.jsonText());
  zumxl_mapStatusCode(nullptr);
}

}  // namespace
