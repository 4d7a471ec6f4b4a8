// The capabilities of the six models and the checks of settings against them.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "tests/zuGroupAUtilities/RaisedError.h"
#include "zuZephralHLConfig/GroupADevCaps.h"

namespace {

using hsaiGroupA::createDevCaps;
using hsaiGroupA::GroupADevCaps;
using zutest::raisedBy;

// NaN fails every ordered comparison, so the cases that pass it show that each range check refuses
// it instead of letting it through.
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// The tables write error codes as unsigned hex; this converts them to the signed int32 the error
// carries, so values with the top bit set compare as negative numbers.
std::int32_t code(std::uint32_t c) { return static_cast<std::int32_t>(c); }

// Every value a model fills, read back through the operations.
struct ModelTable {
  // One row per model code holds only what differs between models; the test checks the values
  // shared by all six models as constants.
  std::uint32_t model, channels;
  // ranges1M is empty for models 1 to 3 and is compared only for models 4 and up.
  std::vector<double> ranges50, ranges1M;
  double maxRange50, maxRange1M;
  std::vector<std::int32_t> impedances;
  std::int32_t defaultImpedance;
  std::vector<std::int32_t> bandwidths, selectCodes;
  double widest;
  std::vector<double> onboardRates;
  std::uint16_t clockChipWord;
  std::uint32_t freeRunPhaseDacCode, clockPhaseDacSettling, settling1, settling2, settling3, settling4;
  std::uint16_t dacSetting2;
};

// Models 1 to 3 share ranges and timings and differ in channel count, and only model 3 has two
// bandwidths, two select codes and a 270 MHz default minimum bandwidth; models 4 to 6 differ only
// in channel count, 4, 8 and 8.
const ModelTable kTables[] = {
    {1, 4, {0.2, 0.4, 1, 2, 5}, {}, 5, 0, {1}, 1, {2}, {0}, 100e6, {250e6}, 20, 2048, 750000, 0, 250000, 50000, 0, 0},
    {2, 8, {0.2, 0.4, 1, 2, 5}, {}, 5, 0, {1}, 1, {2}, {0}, 100e6, {250e6}, 20, 2048, 750000, 0, 250000, 50000, 0, 0},
    {3, 8, {0.2, 0.4, 1, 2, 5}, {}, 5, 0, {1}, 1, {2, 1}, {0, 1}, 270e6, {250e6}, 20, 2048, 750000, 0, 250000,
     50000, 0, 0},
    {4, 4, {0.2, 0.7, 1.4, 5, 10}, {0.2, 0.7, 1.4, 5, 10, 40, 80}, 10, 80, {1, 2}, 2, {2}, {0}, 100e6,
     {250e6, 200e6, 150e6}, 0, 2703, 10000, 100000, 75000, 200000, 75000, 920},
    {5, 8, {0.2, 0.7, 1.4, 5, 10}, {0.2, 0.7, 1.4, 5, 10, 40, 80}, 10, 80, {1, 2}, 2, {2}, {0}, 100e6,
     {250e6, 200e6, 150e6}, 0, 2703, 10000, 100000, 75000, 200000, 75000, 920},
    {6, 8, {0.2, 0.7, 1.4, 5, 10}, {0.2, 0.7, 1.4, 5, 10, 40, 80}, 10, 80, {1, 2}, 2, {2}, {0}, 100e6,
     {250e6, 200e6, 150e6}, 0, 2703, 10000, 100000, 75000, 200000, 75000, 920},
};

// Every accessor is checked for each of the six models, with the varying values taken from
// kTables.
TEST(DevCaps, EveryModelHoldsItsTableInOrder) {
  for (const ModelTable& t : kTables) {
    SCOPED_TRACE(t.model);
    const std::unique_ptr<GroupADevCaps> caps = createDevCaps(t.model);
    // This gates only the getters that take impedance 2 for the range list and the settling time,
    // which throw on models 1 to 3; getMaxVerticalRange(2) is called for every model and returns 0
    // on models 1 to 3.
    const bool brontal = t.model >= 4;
    EXPECT_EQ(t.model, caps->getModelCode());
    EXPECT_EQ(t.channels, caps->getNumberOfChannels());
    EXPECT_EQ(14u, caps->getResolution());
    // Vectors compare element by element, so the order of every list checked here matters, not
    // just its members.
    EXPECT_EQ(t.ranges50, caps->getVerticalRanges(1));
    if (brontal) {
      EXPECT_EQ(t.ranges1M, caps->getVerticalRanges(2));
    }
    EXPECT_EQ(t.maxRange50, caps->getMaxVerticalRange(1));
    EXPECT_EQ(t.maxRange1M, caps->getMaxVerticalRange(2));
    EXPECT_EQ((std::vector<std::int32_t>{1, 2}), caps->getValidCouplings());
    EXPECT_EQ(1, caps->getDefaultCoupling());
    EXPECT_EQ(t.impedances, caps->getValidImpedances());
    EXPECT_EQ(t.defaultImpedance, caps->getDefaultImpedance());
    EXPECT_EQ(t.bandwidths, caps->getValidBandwidths());
    EXPECT_EQ(t.selectCodes, caps->getValidAdcSampleRateSelects());
    EXPECT_EQ(2, caps->getDefaultBandwidth());
    // This is 100 MHz for every model except model 3, whose table value is 270 MHz.
    EXPECT_EQ(t.widest, caps->getDefaultMinimumBandwidth(1));
    EXPECT_EQ(100e6, caps->getMinimumBandwidth(2, 1));
    EXPECT_EQ(250e6, caps->getMaxSampleRate());
    EXPECT_EQ(125e6, caps->getMaxDataClockRate());
    EXPECT_EQ(250e6, caps->getNominalSampleClockRate());
    EXPECT_EQ(t.onboardRates, caps->getValidOnboardSampleClockRates());
    EXPECT_EQ(150e6, caps->getMinExternalSampleClockRate());
    EXPECT_EQ(250e6, caps->getMaxExternalSampleClockRate());
    // The external sources are listed as 0, 2, 1, not in sorted order.
    EXPECT_EQ((std::vector<std::int32_t>{0, 2, 1}), caps->getValidExternalSampleClockSources());
    EXPECT_EQ(10e6, caps->getMinReferenceClockRate());
    EXPECT_EQ(10e6, caps->getMaxReferenceClockRate());
    EXPECT_EQ((std::vector<std::int32_t>{0, 1, 2, 3}), caps->getValidReferenceClockSources());
    EXPECT_EQ((std::vector<std::int32_t>{0, 2}), caps->getValidExportedClocks());
    EXPECT_EQ((std::vector<std::int32_t>{0, 1, 2}), caps->getValidOutputTerminals());
    EXPECT_EQ(4e-9, caps->getTdcClockPeriod());
    EXPECT_EQ(8e-9, caps->getDataClockPeriod());
    EXPECT_EQ(t.clockChipWord, caps->getClockChipWord());
    EXPECT_EQ(3000u, caps->getReferenceLockWaitTime());
    EXPECT_EQ(25u, caps->getFreeRunLockWaitTime());
    EXPECT_EQ(1u, caps->getExternalClockWaitTime());
    EXPECT_EQ(2048u, caps->getReferencePhaseDacCode());
    EXPECT_EQ(t.freeRunPhaseDacCode, caps->getFreeRunPhaseDacCode());
    EXPECT_EQ(750000u, caps->getPhaseDacSettlingTime());
    EXPECT_EQ(t.clockPhaseDacSettling, caps->getClockPhaseDacSettlingTime());
    EXPECT_EQ(500u, caps->getOverloadRecoveryTime());
    EXPECT_EQ(t.settling1, caps->getSettlingTime1());
    EXPECT_EQ(t.settling2, caps->getSettlingTime2());
    EXPECT_EQ(t.settling3, caps->getSettlingTime3());
    EXPECT_EQ(50000u, caps->getSettlingTimeForImpedance(1));
    if (brontal) {
      EXPECT_EQ(100000u, caps->getSettlingTimeForImpedance(2));
    }
    EXPECT_EQ(t.settling4, caps->getSettlingTime4());
    EXPECT_EQ(100u, caps->getInitializationTimeout());
    EXPECT_EQ(50u, caps->getStatusWaitTimeout());
    EXPECT_EQ(0, caps->getDacSetting1());
    EXPECT_EQ(t.dacSetting2, caps->getDacSetting2());
  }
}

TEST(DevCaps, OffsetWindowsOfEveryRange) {
  // range volts, 50 ohm min/max, 1 MOhm min/max (4412); every 4410/4411 range allows only 0
  struct Row {
    double range, min50, max50, min1M, max1M;
  } rows[] = {{0.2, -0.5, 0.5, -0.5, 0.5}, {0.7, -0.5, 0.5, -0.5, 0.5}, {1.4, -0.5, 0.5, -0.5, 0.5},
              {5, -2.5, 2.5, -4.5, 4.5},   {10, 0, 0, -4.5, 4.5},       {40, 0, 0, -20, 20},
              {80, 0, 0, 0, 0}};
  // On model 4 the windows shrink as the range grows: at 50 ohm it is 0.5 up to 1.4 V, 2.5 at 5 V
  // and none from 10 V; at 1 MOhm it is 0.5 up to 1.4 V, 4.5 at 5 and 10 V, 20 at 40 V and none at
  // 80 V.
  const auto caps = createDevCaps(4);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.range);
    EXPECT_EQ(r.min50, caps->getMinVerticalOffset(1, r.range));
    EXPECT_EQ(r.max50, caps->getMaxVerticalOffset(1, r.range));
    EXPECT_EQ(r.min1M, caps->getMinVerticalOffset(2, r.range));
    EXPECT_EQ(r.max1M, caps->getMaxVerticalOffset(2, r.range));
  }
  // Model 3 gets a zero window at each of its five ranges.
  const auto zephral = createDevCaps(3);
  for (double range : {0.2, 0.4, 1.0, 2.0, 5.0}) {
    EXPECT_EQ(0.0, zephral->getMinVerticalOffset(1, range));
    EXPECT_EQ(0.0, zephral->getMaxVerticalOffset(1, range));
  }
  // 6 V coerces to 10 V
  EXPECT_EQ(0.0, caps->getMaxVerticalOffset(1, 6.0));
  // The 1 MOhm side of the 10 V row applies as well, giving 4.5.
  EXPECT_EQ(4.5, caps->getMaxVerticalOffset(2, 6.0));
}

// Codes just outside the six models, and the largest uint32, all give the same software fault with
// no items.
TEST(DevCaps, FactoryRefusesCodesWithoutCapabilities) {
  for (std::uint32_t model : {0u, 7u, 8u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(model);
    const auto e = raisedBy([model] { createDevCaps(model); });
    EXPECT_EQ(code(0xBFFA9178), e.code);
    EXPECT_EQ("zumxl::kErrorSoftwareFault", e.constant);
    EXPECT_EQ("<none>", e.items);
  }
}

TEST(DevCaps, CoercionsAndSelections) {
  const auto z4410 = createDevCaps(1);
  const auto z4411 = createDevCaps(3);
  const auto b4412 = createDevCaps(4);
  // coerceVerticalRange returns a range code: 0.2 V plus 5 nV still gives 1, the code of 0.2 V,
  // while 0.2 V plus 20 nV rounds up to 3, the code of the next range, 0.7 V, so the match
  // tolerance lies between those two sizes.
  EXPECT_EQ(1, b4412->coerceVerticalRange(0.2 + 5e-9));
  EXPECT_EQ(3, b4412->coerceVerticalRange(0.2 + 2e-8));
  // On model 1 values round up to the next range: 0.15 gives 1 (0.2 V) and 0.21 gives 2 (0.4 V);
  // on model 4, 80 V gives 10.
  EXPECT_EQ(2, z4410->coerceVerticalRange(0.21));
  EXPECT_EQ(1, z4410->coerceVerticalRange(0.15));
  EXPECT_EQ(10, b4412->coerceVerticalRange(80.0));
  // Model 3 picks select 0 for any minimum up to exactly 100 MHz and select 1 above that up to 270
  // MHz; higher values and NaN are refused in the refusals test.
  EXPECT_EQ(0, z4411->selectBandwidthForMinimum(1, 50e6));
  EXPECT_EQ(0, z4411->selectBandwidthForMinimum(1, 100e6));
  EXPECT_EQ(1, z4411->selectBandwidthForMinimum(1, 100e6 + 1));
  EXPECT_EQ(1, z4411->selectBandwidthForMinimum(1, 150e6));
  EXPECT_EQ(1, z4411->selectBandwidthForMinimum(1, 270e6));
  EXPECT_EQ(200e6, b4412->coerceOnboardSampleClockRate(200e6 + 1e-9));
  // A first argument of 1 gives divider 0 whatever the rate; with 0, model 4's onboard rates of
  // 250, 200 and 150 MHz give 10, 12 and 16.
  EXPECT_EQ(0, b4412->getClockDivider(1, 123.0));
  EXPECT_EQ(10, b4412->getClockDivider(0, 250e6));
  EXPECT_EQ(12, b4412->getClockDivider(0, 200e6));
  EXPECT_EQ(16, b4412->getClockDivider(0, 150e6));
  // On model 3 the second bandwidth kind has a 270 MHz minimum.
  EXPECT_EQ(270e6, z4411->getMinimumBandwidth(1, 1));
  // The number of bandwidth selects depends on impedance, two at 1 and three at 2, and selects 0
  // to 2 map to codes 5, 8 and 10.
  EXPECT_EQ((std::vector<std::int32_t>{0, 1}), b4412->getValidBandwidthSelects(1));
  EXPECT_EQ((std::vector<std::int32_t>{0, 1, 2}), b4412->getValidBandwidthSelects(2));
  EXPECT_EQ(5u, b4412->getBandwidthSelectCode(0));
  EXPECT_EQ(8u, b4412->getBandwidthSelectCode(1));
  EXPECT_EQ(10u, b4412->getBandwidthSelectCode(2));
  // These checks return nothing and pass by not throwing: 0 and 65535 both pass for the offset DAC
  // and 2047 passes for the attenuator, while the refusals test refuses 2048.
  b4412->verifyOffsetDacCode(0);
  b4412->verifyOffsetDacCode(65535);
  b4412->verifyAttenuatorDacCode(2047);
  // The phase DAC and export checks pass with the arguments 2, 0, true on model 4; the refusals
  // change one argument at a time.
  b4412->verifyPhaseDacClockConfiguration(2, 0, true);
  b4412->verifyExportClockConfiguration(2, 0, true);
  // Model 1 accepts an export with 0, 1 and false.
  z4410->verifyExportClockConfiguration(0, 1, false);
}

// Describes one call that must throw, with the code, constant name and JSON items text the error
// must carry.
struct ErrorCase {
  const char* what;
  std::function<void()> call;
  std::uint32_t code;
  const char* constant;
  const char* items;
};

void expectErrors(const std::vector<ErrorCase>& cases) {
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto e = raisedBy(c.call);
    // An ASSERT returns from expectErrors, so a call that does not throw ends the loop, and the
    // cases after it go unchecked in that run.
    ASSERT_TRUE(e.raised);
    EXPECT_EQ(code(c.code), e.code);
    EXPECT_EQ(c.constant, e.constant);
    EXPECT_EQ(c.items, e.items);
    // Every refusal here names the same component, whichever check raises it.
    EXPECT_EQ("zu4410api", e.component);
  }
}

TEST(DevCaps, RefusalsWithTheirItems) {
  // These are shared_ptr because each case's lambda copies the pointer into a std::function, which
  // needs a copyable callable; a unique_ptr could not be captured that way.
  std::shared_ptr<GroupADevCaps> z4410 = createDevCaps(1);
  std::shared_ptr<GroupADevCaps> z4411 = createDevCaps(3);
  std::shared_ptr<GroupADevCaps> b4412 = createDevCaps(4);
  const char* unsupported = "zuapalerr_featureUnsupported";
  // Features that model 1 lacks raise featureUnsupported with empty items "[]", while bad values
  // raise with one empty item; message items carry the limits of the model asked, e.g. 80 V on
  // model 4 and 5 V on model 1 for the range, and the onboard rates in exponent form.
  expectErrors({
      {"4410 slot 38", [=] { z4410->verifyOffsetDacCode(0); }, 0xFFFF34DE, unsupported, "[]"},
      {"4410 slot 39", [=] { z4410->verifyAttenuatorDacCode(0); }, 0xFFFF34DE, unsupported, "[]"},
      {"4410 slot 44", [=] { z4410->getBandwidthSelectCode(0); }, 0xFFFF34DE, unsupported, "[]"},
      {"4410 slot 47", [=] { z4410->getValidBandwidthSelects(1); }, 0xFFFF34DE, unsupported, "[]"},
      {"4412 offset DAC", [=] { b4412->verifyAttenuatorDacCode(2048); }, 0xBFFA8306,
       "hsaiConfigErrors::kErrorInvalidValue", R"([""])"},
      {"4412 select code 3", [=] { b4412->getBandwidthSelectCode(3); }, 0xBFFA8306,
       "hsaiConfigErrors::kErrorInvalidValue", R"([""])"},
      {"4410 1 MOhm offsets", [=] { z4410->getMaxVerticalOffset(2, 1.0); }, 0xBFFA8306, "error", R"([""])"},
      {"4410 settling 1 MOhm", [=] { z4410->getSettlingTimeForImpedance(2); }, 0xBFFA8306, "error", R"([""])"},
      {"settling impedance 3", [=] { z4410->getSettlingTimeForImpedance(3); }, 0xBFFA8321,
       "hsaiDevCapsErrors::kErrorInvalidImpedance", R"([""])"},
      {"max range impedance 0", [=] { b4412->getMaxVerticalRange(0); }, 0xBFFA8321,
       "hsaiDevCapsErrors::kErrorInvalidImpedance", R"([""])"},
      {"bandwidth kind 3", [=] { z4411->getMinimumBandwidth(3, 1); }, 0xBFFA831F,
       "hsaiDevCapsErrors::kErrorInvalidBandwidthType", R"([""])"},
      {"4412 full bandwidth", [=] { b4412->getMinimumBandwidth(1, 1); }, 0xBFFA831F, "error", R"([""])"},
      {"90 V", [=] { b4412->coerceVerticalRange(90.0); }, 0xBFFA8320, "hsaiDevCapsErrors::kErrorInvalidVerticalRange",
       R"(["Vertical Range must be between 0V and ",80," V."])"},
      {"NaN range", [=] { z4410->coerceVerticalRange(kNotANumber); }, 0xBFFA8320,
       "hsaiDevCapsErrors::kErrorInvalidVerticalRange", R"(["Vertical Range must be between 0V and ",5," V."])"},
      {"4411 300 MHz", [=] { z4411->selectBandwidthForMinimum(1, 300e6); }, 0xBFFA831F,
       "hsaiDevCapsErrors::kErrorInvalidBandwidthType",
       R"(["Valid Bandwidthds: ","Anti-Alias Filter, Full Bandwidth, "])"},
      {"NaN bandwidth", [=] { z4411->selectBandwidthForMinimum(1, kNotANumber); }, 0xBFFA831F,
       "hsaiDevCapsErrors::kErrorInvalidBandwidthType",
       R"(["Valid Bandwidthds: ","Anti-Alias Filter, Full Bandwidth, "])"},
      {"4412 100 MHz clock", [=] { b4412->coerceOnboardSampleClockRate(100e6); }, 0xBFFA836C,
       "hsaiDevCapsErrors::kErrorInvalidOnboardSampleClockRate",
       R"(["Valid Onboard Sample Clock Rates: ","2.5e+08, 2e+08, 1.5e+08"])"},
      {"4410 divider 200 MHz", [=] { z4410->getClockDivider(0, 200e6); }, 0xBFFA836C,
       "hsaiDevCapsErrors::kErrorInvalidOnboardSampleClockRate",
       R"(["Valid Onboard Sample Clock Rates: ","2.5e+08"])"},
      {"phase DAC without reference", [=] { b4412->verifyPhaseDacClockConfiguration(0, 0, true); }, 0xBFFA835B,
       "hsaiConfigErrors::kErrorInvalidClockConfigForPhaseDac",
       R"(["Must be configured for onboard sample clock with external or PXI reference clock in order to use phase DAC"])"},
      {"phase DAC external", [=] { b4412->verifyPhaseDacClockConfiguration(2, 1, true); }, 0xBFFA835B,
       "hsaiConfigErrors::kErrorInvalidClockConfigForPhaseDac",
       R"(["Must be configured for onboard sample clock with external or PXI reference clock in order to use phase DAC"])"},
      {"phase DAC invalid", [=] { b4412->verifyPhaseDacClockConfiguration(2, 0, false); }, 0xBFFA835B,
       "hsaiConfigErrors::kErrorInvalidClockConfigForPhaseDac",
       R"(["Must be configured for onboard sample clock with external or PXI reference clock in order to use phase DAC"])"},
      {"export with Clock In", [=] { b4412->verifyExportClockConfiguration(1, 0, true); }, 0xBFFA835A,
       "hsaiConfigErrors::kErrorInvalidClockConfigForExportClock",
       R"(["Must be configured for external reference clock with source PXI 10 to export a clock"])"},
      {"export without reference", [=] { b4412->verifyExportClockConfiguration(0, 0, true); }, 0xBFFA835A,
       "hsaiConfigErrors::kErrorInvalidClockConfigForExportClock",
       R"(["Must be configured for external reference clock with source PXI 10 to export a clock"])"},
      {"export external clock", [=] { b4412->verifyExportClockConfiguration(2, 1, true); }, 0xBFFA835A,
       "hsaiConfigErrors::kErrorInvalidClockConfigForExportClock",
       R"(["Must be configured for external reference clock with source PXI 10 to export a clock"])"},
  });
}

// Each verifier returns the value to use; most echo their input, and the ones that substitute are
// traced below.
TEST(CommonVerifier, ChecksPassAndSubstitute) {
  const auto z4410 = createDevCaps(1);
  const auto z4411 = createDevCaps(3);
  const auto b4412 = createDevCaps(4);
  // Channels count from 0, so the last valid one is the count minus 1: 3 on the four-channel model
  // 1 and 7 on the eight-channel model 5.
  EXPECT_EQ(3u, z4410->verifyChannel(3));
  EXPECT_EQ(7u, b4412.get() != nullptr ? createDevCaps(5)->verifyChannel(7) : 0u);
  // Bandwidth 1 becomes 2 on models 1 and 4 but stays 1 on model 3, and bandwidth 0 becomes 2 on
  // all three.
  EXPECT_EQ(2, z4410->verifyBandwidth(1));
  EXPECT_EQ(2, b4412->verifyBandwidth(1));
  EXPECT_EQ(1, z4411->verifyBandwidth(1));
  for (const auto* caps : {z4410.get(), z4411.get(), b4412.get()}) EXPECT_EQ(2, caps->verifyBandwidth(0));
  // Impedance 0 becomes the model's default, 1 on model 1 and 2 on model 4, and coupling 0 becomes
  // the default 1.
  EXPECT_EQ(1, z4410->verifyImpedance(0));
  EXPECT_EQ(2, b4412->verifyImpedance(0));
  EXPECT_EQ(1, b4412->verifyCoupling(0));
  EXPECT_EQ(2, b4412->verifyCoupling(2));
  // Both ends, -1 and 1, are accepted; a value past either end by 1e-7, or NaN, is refused.
  z4410->verifyRangeAdjust(-1.0);
  z4410->verifyRangeAdjust(1.0);
  // A timeout of 0 is accepted and -1 is refused.
  EXPECT_EQ(0, z4410->verifyWaitUntilSettledTimeout(0));
  // The reference window is 10 MHz at both ends, so only exactly 10 MHz passes; the external
  // sample clock window is 150 to 250 MHz inclusive.
  EXPECT_EQ(10e6, z4410->verifyReferenceClockRate(10e6));
  EXPECT_EQ(150e6, z4410->verifyExternalSampleClockRate(150e6));
  EXPECT_EQ(250e6, z4410->verifyExternalSampleClockRate(250e6));
  EXPECT_EQ(100e6, z4410->verifyMinimumBandwidth(100e6, 1));
  EXPECT_EQ(270e6, z4411->verifyMinimumBandwidth(270e6, 1));
  // At a 5 V range both ends of ±2.5 are accepted; at 6 V the 10 V window allows only 0.
  EXPECT_EQ(-2.5, b4412->verifyVerticalOffset(-2.5, 5.0, 1));
  EXPECT_EQ(2.5, b4412->verifyVerticalOffset(2.5, 5.0, 1));
  EXPECT_EQ(0.0, b4412->verifyVerticalOffset(0.0, 6.0, 1));
  // A range of 0 and the 50 ohm maximum of 10 V are both accepted.
  EXPECT_EQ(0.0, b4412->verifyVerticalRange(0.0, 1));
  EXPECT_EQ(10.0, b4412->verifyVerticalRange(10.0, 1));
  EXPECT_EQ(2, z4410->verifyExternalSampleClockSource(2));
  EXPECT_EQ(3, z4410->verifyReferenceClockSource(3));
  EXPECT_EQ(2, z4410->verifyExportedClock(2));
  EXPECT_EQ(2, z4410->verifyOutputTerminal(2));
}

// Each message carries the bounds of the model it was asked on: 3 as the last of model 1's four
// channels, one bandwidth name for model 1 and two for model 3, 100 MHz at 50 ohm for model 1 and
// 270 MHz at "1M ohm" for model 3, and for a 6 V range the 10 V window, while the text still says
// 6.
TEST(CommonVerifier, RefusalsWithTheirItems) {
  std::shared_ptr<GroupADevCaps> z4410 = createDevCaps(1);
  std::shared_ptr<GroupADevCaps> z4411 = createDevCaps(3);
  std::shared_ptr<GroupADevCaps> b4412 = createDevCaps(4);
  expectErrors({
      {"channel 4 of 4", [=] { z4410->verifyChannel(4); }, 0xBFFA8322, "hsaiDevCapsErrors::kErrorInvalidChannel",
       R"(["Channel number must be between ",0," and ",3])"},
      {"bandwidth kind 3 on a 4410", [=] { z4410->verifyBandwidth(3); }, 0xBFFA831F,
       "hsaiDevCapsErrors::kErrorInvalidBandwidthType", R"(["Valid Bandwidths: ","Anti-Alias Filter, "])"},
      {"bandwidth kind 3 on a 4411", [=] { z4411->verifyBandwidth(3); }, 0xBFFA831F,
       "hsaiDevCapsErrors::kErrorInvalidBandwidthType",
       R"(["Valid Bandwidths: ","Anti-Alias Filter, Full Bandwidth, "])"},
      {"1 MOhm on a 4410", [=] { z4410->verifyImpedance(2); }, 0xBFFA8321, "hsaiDevCapsErrors::kErrorInvalidImpedance",
       R"(["Valid Impedances: ","50 ohm, "])"},
      {"coupling 3", [=] { z4410->verifyCoupling(3); }, 0xBFFA8319, "hsaiDevCapsErrors::kErrorInvalidCouplingType",
       R"(["Valid Couplings: ","DC, AC, "])"},
      {"external source 5", [=] { z4410->verifyExternalSampleClockSource(5); }, 0xBFFA831E,
       "hsaiDevCapsErrors::kErrorInvalidExternalSampleClockSource",
       R"(["Valid External Clock Sources: ","Clock In, AUX 0/Clock In, PXIe_DStarA, "])"},
      {"reference source 4", [=] { z4410->verifyReferenceClockSource(4); }, 0xBFFA831C,
       "hsaiDevCapsErrors::kErrorInvalidReferenceClockSource",
       R"(["Valid Reference Clocks: ","None, Clock In, PXI Clock, AUX 0/Clock In, "])"},
      {"ADC clock export", [=] { b4412->verifyExportedClock(1); }, 0xBFFA831A,
       "hsaiDevCapsErrors::kErrorInvalidExportedClock", R"(["Valid Exported Clocks: ","None, PLL Reference Clock, "])"},
      {"output terminal 3", [=] { b4412->verifyOutputTerminal(3); }, 0xBFFA8324,
       "hsaiDevCapsErrors::kErrorInvalidOutputTerminal",
       R"(["Valid Output Terminals: ","Do Not Export, Clock Out, AUX 0/Clock Out, "])"},
      {"range adjust above 1", [=] { z4410->verifyRangeAdjust(1.0000001); }, 0xBFFA8325,
       "hsaiDevCapsErrors::kErrorInvalidRangeAdjust", R"(["Range Adjust must be between -1 and 1"])"},
      {"range adjust below -1", [=] { z4410->verifyRangeAdjust(-1.0000001); }, 0xBFFA8325,
       "hsaiDevCapsErrors::kErrorInvalidRangeAdjust", R"(["Range Adjust must be between -1 and 1"])"},
      {"range adjust NaN", [=] { z4410->verifyRangeAdjust(kNotANumber); }, 0xBFFA8325,
       "hsaiDevCapsErrors::kErrorInvalidRangeAdjust", R"(["Range Adjust must be between -1 and 1"])"},
      {"timeout -1", [=] { z4410->verifyWaitUntilSettledTimeout(-1); }, 0xBFFA8306,
       "hsaiConfigErrors::kErrorInvalidValue", R"(["Invalid timeout value for Wait Until Settled"])"},
      {"reference 10 MHz + 1", [=] { z4410->verifyReferenceClockRate(10e6 + 1); }, 0xBFFA831B,
       "hsaiDevCapsErrors::kErrorInvalidReferenceClockRate",
       R"(["Reference clock rate must be between ",10000000," Hz and ",10000000," Hz."])"},
      {"reference NaN", [=] { z4410->verifyReferenceClockRate(kNotANumber); }, 0xBFFA831B,
       "hsaiDevCapsErrors::kErrorInvalidReferenceClockRate",
       R"(["Reference clock rate must be between ",10000000," Hz and ",10000000," Hz."])"},
      {"external 149.9 MHz", [=] { z4410->verifyExternalSampleClockRate(149.9e6); }, 0xBFFA831D,
       "hsaiDevCapsErrors::kErrorInvalidExternalSampleClockRate",
       R"(["External clock rate must be between ",150000000," Hz and ",250000000," Hz."])"},
      {"external NaN", [=] { z4410->verifyExternalSampleClockRate(kNotANumber); }, 0xBFFA831D,
       "hsaiDevCapsErrors::kErrorInvalidExternalSampleClockRate",
       R"(["External clock rate must be between ",150000000," Hz and ",250000000," Hz."])"},
      {"minimum bandwidth 100 MHz + 1", [=] { z4410->verifyMinimumBandwidth(100e6 + 1, 1); }, 0xBFFA831F,
       "hsaiDevCapsErrors::kErrorInvalidBandwidthType",
       R"(["Minimum bandwidth for ","50 ohm"," impedance must be less than ",100000000," Hz."])"},
      {"minimum bandwidth NaN", [=] { z4411->verifyMinimumBandwidth(kNotANumber, 2); }, 0xBFFA831F,
       "hsaiDevCapsErrors::kErrorInvalidBandwidthType",
       R"(["Minimum bandwidth for ","1M ohm"," impedance must be less than ",270000000," Hz."])"},
      {"range above 10 V at 50 ohm", [=] { b4412->verifyVerticalRange(10.5, 1); }, 0xBFFA8320,
       "hsaiDevCapsErrors::kErrorInvalidVerticalRange",
       R"(["The vertical range for ","50 ohm"," impedance must be between 0 V and ",10," V."])"},
      {"negative range", [=] { b4412->verifyVerticalRange(-0.1, 2); }, 0xBFFA8320,
       "hsaiDevCapsErrors::kErrorInvalidVerticalRange",
       R"(["The vertical range for ","1M ohm"," impedance must be between 0 V and ",80," V."])"},
      {"NaN range", [=] { b4412->verifyVerticalRange(kNotANumber, 1); }, 0xBFFA8320,
       "hsaiDevCapsErrors::kErrorInvalidVerticalRange",
       R"(["The vertical range for ","50 ohm"," impedance must be between 0 V and ",10," V."])"},
      {"offset 2.6 at 5 V", [=] { b4412->verifyVerticalOffset(2.6, 5.0, 1); }, 0xBFFA8323,
       "hsaiDevCapsErrors::kErrorInvalidVerticalOffset",
       R"(["The vertical offset for ","50 ohm"," impedance and ",5," V vertical range must be between ",-2.5," V and ",2.5," V."])"},
      {"offset NaN", [=] { b4412->verifyVerticalOffset(kNotANumber, 5.0, 1); }, 0xBFFA8323,
       "hsaiDevCapsErrors::kErrorInvalidVerticalOffset",
       R"(["The vertical offset for ","50 ohm"," impedance and ",5," V vertical range must be between ",-2.5," V and ",2.5," V."])"},
      {"offset 0.1 at 6 V", [=] { b4412->verifyVerticalOffset(0.1, 6.0, 1); }, 0xBFFA8323,
       "hsaiDevCapsErrors::kErrorInvalidVerticalOffset",
       R"(["The vertical offset for ","50 ohm"," impedance and ",6," V vertical range must be between ",0," V and ",0," V."])"},
  });
}

}  // namespace
