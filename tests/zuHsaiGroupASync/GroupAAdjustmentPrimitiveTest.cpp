// The fine and coarse sample-clock adjustments over a recording high-level commit.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/zuGroupAUtilities/RaisedError.h"
#include "tests/zusyncidl/FakeSyncCalData.h"
#include "zuHsaiGroupASync/GroupAAdjustmentPrimitive.h"
#include "zuZephralHLConfig/GroupAHLCommitSimulated.h"

namespace {

using zutest::raisedBy;
using Calls = std::vector<std::string>;

// A clock as the board reports it, and a log of what changes the board.
class RecordingCommit : public zuZephralHLConfig::GroupAHLCommitSimulated {
 public:
  // Fills the outputs only while clockValid is true; otherwise only valid is written. The input
  // source is always 0.
  void getClockConfiguration(std::int32_t* sample, std::int32_t* reference, std::int32_t* input, double* rate,
                             bool* valid) override {
    *valid = clockValid;
    if (!clockValid) return;
    *sample = sampleSource;
    *reference = referenceSource;
    *input = 0;
    *rate = sampleRate;
  }
  // Reading is not logged, so the call log holds only calls that change the board.
  double readPhaseDacValue() override { return phaseValue; }
  // Stores the value so that a later read sees it, which lets relative fine adjustments
  // accumulate.
  void writePhaseDacValue(double value) override {
    calls.push_back("writePhaseDacValue");
    phaseValue = value;
  }
  // std::to_string logs the bool update flag as 1 or 0.
  void setPhaseDac(std::uint16_t code, std::uint32_t settling, bool update) override {
    calls.push_back("setPhaseDac " + std::to_string(code) + " " + std::to_string(settling) + " " +
                    std::to_string(update));
  }
  void waitForSettling(std::uint32_t timeout) override { calls.push_back("waitForSettling " + std::to_string(timeout)); }
  void checkConverterLink() override { calls.push_back("checkConverterLink"); }
  void stepDynamicDelay(std::uint16_t count) override { calls.push_back("stepDynamicDelay " + std::to_string(count)); }

  // The defaults give a valid onboard clock (source 0) at 250 MHz with reference 2, which the fine
  // adjustment accepts.
  bool clockValid = true;
  std::int32_t sampleSource = 0;
  std::int32_t referenceSource = 2;
  double sampleRate = 2.5e8;
  double phaseValue = 0.0;
  Calls calls;
};

struct Adjustment {
  // Members are initialized in declaration order. So commit, calData and caps exist before
  // primitive receives their addresses.
  explicit Adjustment(std::uint32_t model = 1)
      : caps(hsaiGroupA::createDevCaps(model)), primitive(&commit, &calData, caps.get()) {}
  RecordingCommit commit;
  zutest::FakeSyncCalData calData;
  std::unique_ptr<hsaiGroupA::GroupADevCaps> caps;
  zuHsaiGroupASync::GroupAAdjustmentPrimitive primitive;
};

// Outputs start at sentinels (-7 and true) so a test can tell whether adjustCoarse wrote them.
struct CoarseOutcome {
  std::int32_t code = 0;
  std::int32_t applied = -7;
  std::int32_t appliedAgain = -7;
  bool flag = true;
};

// raisedBy returns code 0 when nothing was raised, so o.code is 0 on success.
CoarseOutcome coarse(Adjustment& a, std::int32_t amount, bool absolute) {
  CoarseOutcome o;
  o.code = raisedBy([&] { a.primitive.adjustCoarse(amount, absolute, &o.applied, &o.appliedAgain, &o.flag); }).code;
  return o;
}

// Steps per period depend on the rate: 10 at 250 MHz (amount 2 gives 20), 12 at 200 MHz (3 gives
// 36) and 16 at 150 MHz. With external source 1, no step is taken but the link is still checked.
// Model 1 at 200 MHz is refused before any call.
TEST(CoarseAdjustment, StepsTheDividerTimesTheAmountThenChecksTheLink) {
  struct Case {
    const char* name;
    std::uint32_t model;
    std::int32_t source;
    double rate;
    std::int32_t amount;
    Calls calls;
    std::int32_t code;
  } cases[] = {
      {"250 MHz", 1, 0, 2.5e8, 2, {"stepDynamicDelay 20", "checkConverterLink"}, 0},
      {"200 MHz", 4, 0, 2e8, 3, {"stepDynamicDelay 36", "checkConverterLink"}, 0},
      {"150 MHz", 4, 0, 1.5e8, 1, {"stepDynamicDelay 16", "checkConverterLink"}, 0},
      {"largest step count", 1, 0, 2.5e8, 6553, {"stepDynamicDelay 65530", "checkConverterLink"}, 0},
      {"external clock", 1, 1, 1e8, 5, {"checkConverterLink"}, 0},
      {"onboard rate the model lacks", 1, 0, 2e8, 1, {}, static_cast<std::int32_t>(0xBFFA836Cu)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Adjustment a(c.model);
    a.commit.sampleSource = c.source;
    a.commit.sampleRate = c.rate;
    const CoarseOutcome o = coarse(a, c.amount, false);
    EXPECT_EQ(c.code, o.code);
    EXPECT_EQ(c.calls, a.commit.calls);
    // Refused cases skip the output checks.
    if (c.code != 0) continue;
    EXPECT_EQ(c.amount, o.applied);
    EXPECT_EQ(c.amount, o.appliedAgain);
    EXPECT_FALSE(o.flag);
  }
}

// The dynamic delay steps forward only and counts in 16 bits: what it cannot perform is refused
// before anything reaches the board, not wrapped (-1 period would be 65526 steps).
TEST(CoarseAdjustment, AStepCountTheDelayCannotPerformIsRefused) {
  // At 10 steps per period, 6554 would need 65540 steps, more than 65535.
  for (std::int32_t amount : {-1, -6553, 6554, 0x7FFFFFFF}) {
    SCOPED_TRACE(amount);
    Adjustment a;
    const auto e = raisedBy([&] {
      std::int32_t x = 0;
      std::int32_t y = 0;
      bool f = false;
      a.primitive.adjustCoarse(amount, false, &x, &y, &f);
    });
    EXPECT_EQ(-52005, e.code);
    EXPECT_EQ("nZUAPALS100_tStatus_kInvalidParameter", e.constant);
    EXPECT_TRUE(a.commit.calls.empty());
  }
}

// A zero amount succeeds even as an absolute adjustment and reports 0. A nonzero absolute amount
// is refused without any call.
TEST(CoarseAdjustment, RefusalsAndTheZeroAmount) {
  Adjustment a;
  const CoarseOutcome zero = coarse(a, 0, true);
  EXPECT_EQ(0, zero.code);
  EXPECT_EQ(0, zero.applied);
  EXPECT_EQ(0, zero.appliedAgain);
  EXPECT_FALSE(zero.flag);

  const auto absolute = raisedBy([&] {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool f = false;
    a.primitive.adjustCoarse(1, true, &x, &y, &f);
  });
  EXPECT_EQ(-52002, absolute.code);
  EXPECT_EQ("nZUAPALS100_tStatus_kFeatureUnsupported", absolute.constant);
  EXPECT_EQ("[\"Absolute coarse sample clock timebase adjustments not supported.\"]", absolute.items);
  EXPECT_TRUE(a.commit.calls.empty());

  // The simulated commit's clock is never valid.
  zuZephralHLConfig::GroupAHLCommitSimulated simulated;
  zutest::FakeSyncCalData calData;
  const auto caps = hsaiGroupA::createDevCaps(1);
  zuHsaiGroupASync::GroupAAdjustmentPrimitive onSimulated(&simulated, &calData, caps.get());
  const auto invalid = raisedBy([&] {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool f = false;
    onSimulated.adjustCoarse(1, false, &x, &y, &f);
  });
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA9178u), invalid.code);
  EXPECT_EQ("zumxl::kErrorSoftwareFault", invalid.constant);
  EXPECT_EQ("[\"Sample clock rate cache invalid\"]", invalid.items);
}

// Sentinels, as in CoarseOutcome, show whether adjustFine wrote its outputs.
struct FineOutcome {
  std::int32_t code = 0;
  double applied = -1.0;
  double appliedAgain = -1.0;
  bool flag = true;
};

FineOutcome fine(Adjustment& a, bool absolute, double time) {
  FineOutcome o;
  o.code = raisedBy([&] { a.primitive.adjustFine(absolute, time, &o.applied, &o.appliedAgain, &o.flag); }).code;
  return o;
}

// A zero reference, an external sample clock and an invalid clock all give the same refusal, with
// no call made.
TEST(FineAdjustment, WithoutAReferenceClockThePhaseDacIsNotTouched) {
  struct Case {
    const char* name;
    bool valid;
    std::int32_t source;
    std::int32_t reference;
  } cases[] = {{"no reference", true, 0, 0}, {"external sample clock", true, 1, 2}, {"not valid", false, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Adjustment a;
    a.commit.clockValid = c.valid;
    a.commit.sampleSource = c.source;
    a.commit.referenceSource = c.reference;
    EXPECT_EQ(static_cast<std::int32_t>(0xBFFA835Bu), fine(a, false, 1e-12).code);
    EXPECT_TRUE(a.commit.calls.empty());
  }
}

// Relative mode adds to the held phase: 3e-12 plus 1e-12 gives 4e-12. The calibration data
// receives the held 3e-12 and the 4e-9 period of 250 MHz, and a further 2e-12 then gives 6e-12.
TEST(FineAdjustment, TheHeldPhaseAccumulatesAndAChangeSettlesAndChecksTheLink) {
  Adjustment a;
  a.commit.phaseValue = 3e-12;
  const FineOutcome first = fine(a, false, 1e-12);
  EXPECT_EQ(0, first.code);
  // The DAC code is set first and the new phase stored; the wait for settling and the link check
  // follow.
  EXPECT_EQ((Calls{"setPhaseDac 9029 750000 1", "writePhaseDacValue", "waitForSettling 1000", "checkConverterLink"}),
            a.commit.calls);
  EXPECT_DOUBLE_EQ(3e-12, a.calData.lastCurrent);
  EXPECT_DOUBLE_EQ(4e-9, a.calData.lastPeriod);
  EXPECT_DOUBLE_EQ(4e-12, a.commit.phaseValue);
  EXPECT_DOUBLE_EQ(1e-12, first.applied);
  EXPECT_DOUBLE_EQ(1e-12, first.appliedAgain);
  EXPECT_FALSE(first.flag);

  fine(a, false, 2e-12);
  EXPECT_DOUBLE_EQ(6e-12, a.commit.phaseValue);

  // Absolute: from 0 whatever is held.
  fine(a, true, 1e-12);
  EXPECT_DOUBLE_EQ(0.0, a.calData.lastCurrent);
  EXPECT_DOUBLE_EQ(1e-12, a.commit.phaseValue);
}

// With the fake reporting an applied shift of 0, the DAC is still set and the value written back.
// Settling and the link check are skipped, and the held phase stays 5e-12.
TEST(FineAdjustment, AShiftOfExactlyZeroNeitherSettlesNorChecksTheLink) {
  Adjustment a;
  a.commit.phaseValue = 5e-12;
  a.calData.applied = 0.0;
  EXPECT_EQ(0, fine(a, false, 1e-15).code);
  EXPECT_EQ((Calls{"setPhaseDac 9029 750000 1", "writePhaseDacValue"}), a.commit.calls);
  EXPECT_DOUBLE_EQ(5e-12, a.commit.phaseValue);
}

}  // namespace
