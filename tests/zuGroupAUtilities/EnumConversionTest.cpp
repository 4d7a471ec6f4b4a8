// The front-end enumerations as physical values and calibration-library codes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tests/zuGroupAUtilities/RaisedError.h"
#include "zuGroupAUtilities/BasicType2EnumConversion.h"

namespace {

using namespace hsaiGroupA;

// Several conversions are not identities. Bandwidth select 0 becomes 2 while 1 stays 1, impedance
// values 1 and 2 swap, and rate selects 0 and 1 both mean 250 MHz.
TEST(EnumConversion, AcceptedValues) {
  EXPECT_EQ(2, toBandwidthType(0));
  EXPECT_EQ(1, toBandwidthType(1));
  for (std::int32_t v : {0, 1, 2, 3}) EXPECT_EQ(v, toCalDataBandwidth(v));
  for (std::int32_t v : {0, 1, 2}) EXPECT_EQ(v, toCalDataCoupling(v));
  EXPECT_EQ(0, toCalDataImpedance(0));
  EXPECT_EQ(2, toCalDataImpedance(1));
  EXPECT_EQ(1, toCalDataImpedance(2));
  const double volts[] = {0.2, 0.4, 0.7, 1.0, 1.4, 2.0, 5.0, 10.0, 40.0, 80.0};
  // Range indices start at 1, so index n reads volts[n - 1]; for example, index 4 is 1.0 V.
  for (std::uint32_t index = 1; index <= 10; ++index) EXPECT_EQ(volts[index - 1], verticalRangeToVolts(index));
  // Only ranges 1, 3, 5, 7, 8, 9 and 10 have a path. Ranges 1 to 5 map to 0, 7 and 8 to 1, and 9
  // and 10 to 2.
  const std::pair<std::uint32_t, std::uint32_t> paths[] = {{1, 0}, {3, 0}, {5, 0}, {7, 1},
                                                           {8, 1}, {9, 2}, {10, 2}};
  for (const auto& p : paths) EXPECT_EQ(p.second, verticalRangeToDODAPath(p.first)) << p.first;
  EXPECT_EQ(2.5e8, adcSampleRateSelectToRate(0));
  EXPECT_EQ(2.5e8, adcSampleRateSelectToRate(1));
  EXPECT_EQ(2.0e8, adcSampleRateSelectToRate(2));
  EXPECT_EQ(1.5e8, adcSampleRateSelectToRate(3));
  for (std::uint32_t model = 0; model <= 8; ++model) EXPECT_EQ(model, toCalDataModel(model));
  // The reverse mapping returns 1 for 250 MHz, not 0.
  EXPECT_EQ(1, toSampleRateCalSelect(2.5e8));
  EXPECT_EQ(2, toSampleRateCalSelect(2.0e8));
  EXPECT_EQ(3, toSampleRateCalSelect(1.5e8));
  EXPECT_EQ("Anti-Alias Filter", bandwidthName(0));
  EXPECT_EQ("Full Bandwidth", bandwidthName(1));
  // An unknown bandwidth gives an empty name instead of raising.
  EXPECT_EQ("", bandwidthName(5));
}

// Every refusal raises the same code, constant and component; only the ordered-data item tells
// which conversion refused.
TEST(EnumConversion, RefusedValuesNameTheirConversion) {
  // A NaN rate is refused like any unlisted rate. The rate must match exactly, so 2e8 + 1 is
  // refused too.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* items;
  } cases[] = {
      {"bandwidth select 2", [] { toBandwidthType(2); }, R"(["Non-supported bandwidth"])"},
      {"bandwidth select -1", [] { toBandwidthType(-1); }, R"(["Non-supported bandwidth"])"},
      {"bandwidth type 4", [] { toCalDataBandwidth(4); }, R"(["Invalid Bandwidth"])"},
      {"bandwidth type -1", [] { toCalDataBandwidth(-1); }, R"(["Invalid Bandwidth"])"},
      {"coupling 3", [] { toCalDataCoupling(3); }, R"(["Invalid Coupling"])"},
      {"impedance 3", [] { toCalDataImpedance(3); }, R"(["Invalid Impedance"])"},
      {"range 0", [] { verticalRangeToVolts(0); }, R"(["Invalid Vertical Range Setting"])"},
      {"range 11", [] { verticalRangeToVolts(11); }, R"(["Invalid Vertical Range Setting"])"},
      {"path of 1 V", [] { verticalRangeToDODAPath(4); }, R"(["Invalid Vertical Range Setting"])"},
      {"path of 0.4 V", [] { verticalRangeToDODAPath(2); }, R"(["Invalid Vertical Range Setting"])"},
      {"path of 11", [] { verticalRangeToDODAPath(11); }, R"(["Invalid Vertical Range Setting"])"},
      {"rate select 4", [] { adcSampleRateSelectToRate(4); }, R"(["Invalid ADC Sample Rate Cal Select"])"},
      {"model 9", [] { toCalDataModel(9); }, R"(["Invalid Model Name"])"},
      {"rate 2e8 + 1", [] { toSampleRateCalSelect(2.0e8 + 1); }, R"(["Invalid Sample Rate"])"},
      {"rate NaN", [nan] { toSampleRateCalSelect(nan); }, R"(["Invalid Sample Rate"])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // raisedBy returns the described status of the thrown exception. If the call returns normally,
    // it returns a RaisedError with raised false.
    const zutest::RaisedError e = zutest::raisedBy(c.call);
    ASSERT_TRUE(e.raised);
    // The unsigned constant is cast so that it compares with the signed code.
    EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8306u), e.code);
    EXPECT_EQ("hsaiConfigErrors::kErrorInvalidValue", e.constant);
    EXPECT_EQ("zu4410api", e.component);
    EXPECT_EQ(c.items, e.items);
  }
}

}  // namespace
