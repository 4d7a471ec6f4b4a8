// The digital correction: gain, offset and enable per channel, overload flags, and the FIR
// filter's presence and loading.
#include <gtest/gtest.h>

#include <vector>

#include "ZuFpgaSyncModel.h"
#include "tests/zuGroupAUtilities/RaisedError.h"
#include "zuzephralconfig/BoardTest.h"
#include "zuzephralconfig/GroupADigitalCorrectionPrimitive.h"

namespace {

using zutest::R;
using zutest::W;

// Gives each coefficient a distinct value through its index, so the order of the loading writes is
// visible in the trace.
std::vector<FixedPoint::Value> coefficientWords(std::size_t count) {
  std::vector<FixedPoint::Value> words;
  for (std::size_t i = 0; i < count; ++i) words.emplace_back(0x40000 | i, FixedPoint::Format(1, 18, 1));
  return words;
}

// make() builds a fresh primitive inside each test so the test can check that construction makes
// no access. The clocking callback reads clockingValid through this, so changing the field later
// changes what the primitive sees.
class DigitalCorrection : public zutest::BoardTest {
 protected:
  zuzephralconfig::GroupADigitalCorrectionPrimitive make() {
    return zuzephralconfig::GroupADigitalCorrectionPrimitive(board.bus.get(), board.context(400), 450, 0,
                                                             [this] { return clockingValid; });
  }
  bool clockingValid = true;
};

// Register 1 selects the channel that registers 2-4 (gain, offset, enable) then apply to. Register
// 5 returns the overload flags as read.
TEST_F(DigitalCorrection, GainOffsetAndEnableGoBehindTheChannelSelect) {
  auto correction = make();
  EXPECT_TRUE(trace().empty());
  correction.setCorrection(3, 0xC000, 0x00030000);
  correction.enableCorrection(2, true);
  board.model().setValue(450, 0, 5, 0xA5);
  EXPECT_EQ(0xA5, correction.readOverloadFlags());
  expectTrace({W(450, 0, 1, 3), W(450, 0, 2, 0xC000), W(450, 0, 3, 0x30000), W(450, 0, 1, 2), W(450, 0, 4, 1),
               R(450, 0, 5, 0xA5)});
}

// The channel select fails first, so gain and offset are never sent. The retry adds select, gain
// and offset, making 4 entries because the trace was not cleared.
TEST_F(DigitalCorrection, AFailedChannelSelectSendsNothingElse) {
  auto correction = make();
  failAt(450, 0, 1, -61001);
  EXPECT_EQ(-61001, zutest::raisedBy([&] { correction.setCorrection(1, 2, 3); }).code);
  EXPECT_EQ(1u, trace().size());
  board.bus->fault = nullptr;
  correction.setCorrection(1, 2, 3);
  EXPECT_EQ(4u, trace().size());
}

// Register 9 reports the filter, register 7 holds the channels mask and register 8 gates loading.
// The mask is first set to the named channels only (0x04), the 15 coefficients are loaded between
// 8 = 1 and 8 = 0, then the mask becomes the union with the channels read before (0x01 | 0x04 =
// 0x05).
TEST_F(DigitalCorrection, TheFilterIsLoadedForTheNamedChannelsThenAddedToThoseAlreadyOn) {
  auto correction = make();
  board.model().setValue(450, 0, 9, 1);
  board.model().setValue(450, 0, 7, 0x01);
  correction.configureFirFilter(true, 0x04, coefficientWords(15));
  zutest::Trace expected{R(450, 0, 9, 1), R(450, 0, 7, 0x01), W(450, 0, 7, 0x04), W(450, 0, 8, 1)};
  for (std::uint64_t i = 0; i < 15; ++i) expected.push_back(W(450, 0, 6, i));
  expected.push_back(W(450, 0, 8, 0));
  expected.push_back(W(450, 0, 7, 0x05));
  expectTrace(expected);

  // Presence is read once; disabling takes the named channels off.
  board.model().clearLogs();
  // Register 9 is not read again. The mask is read and written with the named channel removed:
  // 0x05 with 0x01 removed gives 0x04.
  correction.configureFirFilter(false, 0x01, {});
  expectTrace({R(450, 0, 7, 0x05), W(450, 0, 7, 0x04)});
}

// While clocking is invalid the answer is false with no access, and that false is not kept. Once
// valid, register 9 is read once and the result is reused by later calls.
TEST_F(DigitalCorrection, PresenceIsReadOnlyOnceTheClockingIsValid) {
  auto correction = make();
  board.model().setValue(450, 0, 9, 0);
  clockingValid = false;
  EXPECT_FALSE(correction.isFirFilterAvailable());
  EXPECT_TRUE(trace().empty());
  clockingValid = true;
  EXPECT_FALSE(correction.isFirFilterAvailable());
  EXPECT_FALSE(correction.isFirFilterAvailable());
  expectTrace({R(450, 0, 9, 0)});

  // Without the filter: enabling is refused before any access, disabling does nothing.
  board.model().clearLogs();
  // With the filter absent, enabling fails with the feature-unsupported status before any access,
  // while disabling returns without touching the board.
  const auto refused = zutest::raisedBy([&] { correction.configureFirFilter(true, 1, coefficientWords(15)); });
  EXPECT_EQ(-52002, refused.code);
  EXPECT_EQ("nZUAPALS100_tStatus_kFeatureUnsupported", refused.constant);
  correction.configureFirFilter(false, 1, {});
  EXPECT_TRUE(trace().empty());
}

// Version 0 has no filter. Versions 1 and 3 read register 9, which the model sets to 1, so the
// filter is present. An oldest compatible version of 1 makes construction throw. raisedBy yields
// code 0 when nothing is thrown.
TEST(DigitalCorrectionVersions, TheBlockVersionDecidesTheFilterAndTheConstruction) {
  struct Case {
    const char* name;
    std::uint16_t version;
    std::uint16_t oldest;
    std::int32_t code;
    bool firAvailable;
  } cases[] = {
      {"version 0", 0, 0, 0, false},
      {"version 1", 1, 0, 0, true},
      {"version 3", 3, 0, 0, true},
      {"oldest compatible 1", 1, 1, static_cast<std::int32_t>(0xBFFA8187u), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zufpgasim::Design design = zufpgasim::digitizerDesign();
    zufpgasim::setSubsystemVersion(design, 450, 0, c.version, c.oldest);
    zutest::DirectBoard board(design);
    board.model().setValue(450, 0, 9, 1);
    const auto e = zutest::raisedBy([&] {
      zuzephralconfig::GroupADigitalCorrectionPrimitive correction(board.bus.get(), board.context(400), 450, 0,
                                                                   [] { return true; });
      EXPECT_EQ(c.firAvailable, correction.isFirFilterAvailable());
    });
    EXPECT_EQ(c.code, e.code);
    if (c.code != 0) {
      EXPECT_EQ("[\"Target Version is too new\"]", e.items);
    }
    // A block without the filter's version is never asked for it.
    if (!c.firAvailable) {
      EXPECT_TRUE(board.model().trace.empty());
    }
  }
}

}  // namespace
