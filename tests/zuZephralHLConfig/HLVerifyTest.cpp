// The high-level verifier over real capabilities and the stand-in calibration data.
#include <gtest/gtest.h>

#include <limits>

#include "tests/zuGroupAUtilities/RaisedError.h"
#include "tests/zuZephralHLConfig/CalDataFixture.h"
#include "zuZephralHLConfig/GroupAHLVerify.h"

namespace {

using zutest::raisedBy;

// The software-fault code, as the constant checked in OffsetDacFaults shows; several tests compare
// raised codes against it.
constexpr std::int32_t kSoftwareFault = static_cast<std::int32_t>(0xBFFA9178u);

// Each call to verifier replaces caps, calData and verify, so a reference returned by an earlier
// call must not be used after the next one.
class HLVerify : public zutest::CalDataSessionTest {
 protected:
  zuZephralHLConfig::GroupAHLVerifyBase& verifier(std::uint32_t model) {
    caps = hsaiGroupA::createDevCaps(model);
    calData = open(model);
    verify = zuZephralHLConfig::createGroupAHLVerify(caps.get(), calData.get());
    return *verify;
  }
  // Only valid while the open client is the Brontal one; otherwise the dynamic_cast on a reference
  // throws std::bad_cast.
  zu4410CalData::BrontalCalDataInterface& brontal() {
    return dynamic_cast<zu4410CalData::BrontalCalDataInterface&>(*calData);
  }

  std::unique_ptr<hsaiGroupA::GroupADevCaps> caps;
  std::unique_ptr<zu4410caldatalibclient::zu4410CalDataLib> calData;
  std::unique_ptr<zuZephralHLConfig::GroupAHLVerifyBase> verify;
};

// The factory picks the verifier class from the capabilities' model; a model-2 capability set with
// a Brontal client, or no capabilities, raises the software-fault code.
TEST_F(HLVerify, FactoryMatchesModelAndClient) {
  EXPECT_NE(nullptr, dynamic_cast<zuZephralHLConfig::ZephralHLVerify*>(&verifier(2)));
  EXPECT_NE(nullptr, dynamic_cast<zuZephralHLConfig::BrontalHLVerify*>(&verifier(5)));
  const auto twoWithBrontal = hsaiGroupA::createDevCaps(2);
  const auto brontalClient = open(4);
  const auto e = raisedBy([&] { zuZephralHLConfig::createGroupAHLVerify(twoWithBrontal.get(), brontalClient.get()); });
  EXPECT_EQ(kSoftwareFault, e.code);
  EXPECT_EQ("<none>", e.items);
  EXPECT_EQ(kSoftwareFault, raisedBy([&] { zuZephralHLConfig::createGroupAHLVerify(nullptr, brontalClient.get()); }).code);
}

// Offset codes here fit 32768 minus 6553.6 per volt: +1 V gives 32768 - 6553.6 = 26214.4, floored
// to 26214, and 0 V gives exactly 32768.
TEST_F(HLVerify, BrontalChannelCarriesItsFrontEndAndOffsetDacCodes) {
  auto& v = verifier(4);
  const hsaiGroupA::ChannelSettings s = v.verifyChannelSettings(2, 2, 1, 50e6, 5.0, 1.0, 2e8);
  EXPECT_EQ(2u, s.channel);
  EXPECT_EQ(2u, s.coupling);
  EXPECT_EQ(1u, s.impedance);
  EXPECT_EQ(0u, s.bandwidth);
  EXPECT_EQ(7u, s.verticalRange);
  EXPECT_EQ(2u, s.adcSampleRateSelect);
  EXPECT_EQ(3, s.dodaSettingA);
  EXPECT_EQ(13, s.dodaSettingB);
  EXPECT_EQ(0, s.dodaSettingC);
  EXPECT_TRUE(s.attenuatorCalApplied);
  EXPECT_EQ(1024, s.attenuatorDacCode);
  EXPECT_EQ(26214, s.offsetDacCode);
  // The code is floored, not rounded: 0.5 V below zero is 36044.8 codes.
  EXPECT_EQ(36044, v.verifyChannelSettings(2, 2, 1, 50e6, 5.0, -0.5, 2e8).offsetDacCode);
  EXPECT_EQ(32768, v.verifyChannelSettings(2, 0, 0, 0.0, 0.15, 0.0, 2.5e8).offsetDacCode);
  // Converting the floored code back to volts gives (32768 - 26214) / 6553.6, about 1.000061,
  // slightly above the 1 V asked for.
  hsaiGroupA::ChannelSettings realised = s;
  EXPECT_NEAR(1.000061, v.applyOffsetDacCalData(realised, 1.0), 1e-6);
  // Defaults: coupling DC, impedance 1 MOhm; 0.15 V coerces to 0.2 V.
  const hsaiGroupA::ChannelSettings d = v.verifyChannelSettings(0, 0, 0, 0.0, 0.15, 0.0, 2.5e8);
  // Coupling 0 and impedance 0 take defaults, and the 2.5e8 rate selects 1 where 2e8 selected 2
  // above.
  EXPECT_EQ(1u, d.coupling);
  EXPECT_EQ(2u, d.impedance);
  EXPECT_EQ(1u, d.verticalRange);
  EXPECT_EQ(1u, d.adcSampleRateSelect);
}

TEST_F(HLVerify, OffsetDacFaults) {
  auto& v = verifier(4);
  // -5 V at 40 V, 1 MOhm: floor(65536) is beyond the DAC.
  auto e = raisedBy([&] { v.verifyChannelSettings(0, 1, 2, 50e6, 40.0, -5.0, 2.5e8); });
  EXPECT_EQ(kSoftwareFault, e.code);
  EXPECT_EQ("zumxl::kErrorSoftwareFault", e.constant);
  EXPECT_EQ(R"([""])", e.items);
  // -4.99 V gives 32768 + 4.99 * 6553.6 = 65470.46, floored to 65470, just inside the 16-bit DAC.
  hsaiGroupA::ChannelSettings settings = v.verifyChannelSettings(0, 1, 2, 50e6, 40.0, -4.99, 2.5e8);
  EXPECT_EQ(65470, settings.offsetDacCode);
  // With the stored offset calibration replaced, a 1 V request at the same setting is refused as
  // well.
  brontal().setOffsetDacCalData(settings, hsaiCommon::GainOffset(0.0, 32768.0));
  e = raisedBy([&] { v.verifyChannelSettings(0, 1, 2, 50e6, 40.0, 1.0, 2.5e8); });
  EXPECT_EQ(kSoftwareFault, e.code);
  // A calibration that is not a number gives no code to cast.
  brontal().setOffsetDacCalData(settings, hsaiCommon::GainOffset(std::numeric_limits<double>::quiet_NaN(), 1.0));
  EXPECT_EQ(kSoftwareFault, raisedBy([&] { v.applyOffsetDacCalData(settings, 0.5); }).code);
  // An infinite calibration offset is refused the same way.
  brontal().setOffsetDacCalData(settings, hsaiCommon::GainOffset(1.0, std::numeric_limits<double>::infinity()));
  EXPECT_EQ(kSoftwareFault, raisedBy([&] { v.applyOffsetDacCalData(settings, 0.5); }).code);
}

// The front end takes 11 bits of the stored 16: a code beyond 2047 is refused, not cut down to
// another setting (3000 would reach the chip as 952).
TEST_F(HLVerify, AStoredAttenuatorCodeBeyondElevenBitsIsRefused) {
  auto& v = verifier(4);
  // Each case overwrites the stored attenuator code for this configuration, then verifies the same
  // settings again so the stored value is read back.
  hsaiGroupA::ChannelSettings configuration = v.verifyChannelSettings(1, 1, 2, 50e6, 5.0, 0.0, 2.5e8);
  struct Case {
    std::uint16_t stored;
    std::int32_t code;
  } cases[] = {{2047, 0}, {0, 0}, {2048, static_cast<std::int32_t>(0xBFFA8306u)},
               {3000, static_cast<std::int32_t>(0xBFFA8306u)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    brontal().setCompensatedAttenuatorCalData(configuration, c.stored);
    hsaiGroupA::ChannelSettings s;
    const auto e = raisedBy([&] { s = v.verifyChannelSettings(1, 1, 2, 50e6, 5.0, 0.0, 2.5e8); });
    EXPECT_EQ(c.code, e.code);
    // A refused call leaves s unassigned, so only accepted cases check its fields.
    if (c.code != 0) {
      EXPECT_EQ("hsaiConfigErrors::kErrorInvalidValue", e.constant);
      continue;
    }
    // Both ends of the 11-bit range, 0 and 2047, come back unchanged and mark the calibration as
    // applied.
    EXPECT_EQ(c.stored, s.attenuatorDacCode);
    EXPECT_TRUE(s.attenuatorCalApplied);
  }
}

TEST_F(HLVerify, ZephralChannelLeavesTheFrontEndAtZero) {
  auto& v = verifier(1);
  // Model 1 leaves the front-end and offset fields at zero and the calibration flag unset.
  const hsaiGroupA::ChannelSettings s = v.verifyChannelSettings(3, 1, 1, 100e6, 2.0, 0.0, 2.5e8);
  EXPECT_EQ(6u, s.verticalRange);
  EXPECT_EQ(0, s.dodaSettingA);
  EXPECT_EQ(0, s.dodaSettingB);
  EXPECT_EQ(0, s.attenuatorDacCode);
  EXPECT_FALSE(s.attenuatorCalApplied);
  EXPECT_EQ(0, s.offsetDacCode);
}

TEST_F(HLVerify, ChannelChecksInOrderBeforeAnyLibraryCall) {
  auto& v = verifier(1);
  // Log position taken first, so calls(first) holds only what the failing calls below made to the
  // calibration library.
  const std::size_t first = zu4410caldatastandin_logSize();
  // Every argument starts invalid and each later call corrects one more, from channel towards
  // sample rate, so each expected code belongs to the first argument still wrong and shows the
  // checks run in that order.
  auto e = raisedBy([&] { v.verifyChannelSettings(4, 9, 9, 1e12, -1.0, 7.0, 1.0); });
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8322u), e.code);
  // The items are the message parts, including the bounds 0 and 3.
  EXPECT_EQ(R"(["Channel number must be between ",0," and ",3])", e.items);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8319u), raisedBy([&] { v.verifyChannelSettings(0, 9, 9, 1e12, -1, 7, 1); }).code);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8321u), raisedBy([&] { v.verifyChannelSettings(0, 1, 9, 1e12, -1, 7, 1); }).code);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA831Fu), raisedBy([&] { v.verifyChannelSettings(0, 1, 1, 1e12, -1, 7, 1); }).code);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8320u), raisedBy([&] { v.verifyChannelSettings(0, 1, 1, 1e6, -1, 7, 1); }).code);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8323u), raisedBy([&] { v.verifyChannelSettings(0, 1, 1, 1e6, 1, 7, 1); }).code);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA836Cu), raisedBy([&] { v.verifyChannelSettings(0, 1, 1, 1e6, 1, 0, 1); }).code);
  // Nothing reached the calibration library, so the checks finish before any library call.
  EXPECT_TRUE(calls(first).empty());
}

TEST_F(HLVerify, ClockSettings) {
  auto& v = verifier(4);
  // Reference source 2 reports a 1e7 reference whatever rate was passed (5e6 here), and the data
  // clock is half the 2.5e8 sample clock.
  hsaiGroupA::ClockSettings pxi = v.verifyClockSettings(0, 2, 0, 2.5e8, 5e6, 0.0);
  EXPECT_EQ(1.0e7, pxi.referenceClockRate);
  EXPECT_EQ(2048u, pxi.phaseDacCode);
  EXPECT_EQ(3000u, pxi.clockWaitTime);
  EXPECT_EQ(750000u, pxi.phaseDacSettlingTime);
  EXPECT_EQ(1.25e8, pxi.dataClockRate);

  // Sample source 1 takes the external rate as the sample rate, halves it for the data clock (2e8
  // to 1e8) and leaves the phase DAC, clock chip word and reference fields at zero.
  const hsaiGroupA::ClockSettings external = v.verifyClockSettings(1, 2, 2, 1e9, 1e7, 2.0e8);
  EXPECT_EQ(1u, external.sampleClockSource);
  EXPECT_EQ(2.0e8, external.sampleClockRate);
  EXPECT_EQ(2.0e8, external.externalSampleClockRate);
  EXPECT_EQ(2u, external.externalSampleClockSource);
  EXPECT_EQ(1.0e8, external.dataClockRate);
  EXPECT_EQ(0u, external.phaseDacCode);
  EXPECT_EQ(0, external.clockChipWord);
  EXPECT_EQ(0u, external.referenceClockSource);
  EXPECT_EQ(0.0, external.referenceClockRate);
  EXPECT_EQ(1u, external.clockWaitTime);
  EXPECT_EQ(2u, v.verifyClockSettings(2, 0, 0, 0.0, 0.0, 2.0e8).sampleClockSource);

  // The stored timebase calibration becomes the phase DAC code, as 2222 shows; the wait and
  // settling times differ from the reference-2 case.
  calData->setTimebaseCalData(2222);
  const hsaiGroupA::ClockSettings free = v.getDefaultClockSettings(0, 0, 0, 0.0, 0.0);
  EXPECT_EQ(0u, free.sampleClockSource);
  EXPECT_EQ(2.5e8, free.sampleClockRate);
  EXPECT_EQ(2222u, free.phaseDacCode);
  EXPECT_EQ(25u, free.clockWaitTime);
  EXPECT_EQ(10000u, free.phaseDacSettlingTime);

  const hsaiGroupA::ClockSettings clockIn = v.verifyClockSettings(0, 1, 0, 1.5e8, 1e7, 0.0);
  EXPECT_EQ(1e7, clockIn.referenceClockRate);
  EXPECT_EQ(1.5e8, clockIn.sampleClockRate);

  // A status injected into GetTimebaseCalData is raised unchanged, so verifying with reference
  // source 0 reads the timebase calibration.
  zu4410caldatastandin_injectStatus("GetTimebaseCalData", 1, -70001, nullptr);
  EXPECT_EQ(-70001, raisedBy([&] { v.verifyClockSettings(0, 0, 0, 2.5e8, 0.0, 0.0); }).code);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A reference rate 1 Hz off 1e7, NaN rates, reference source 4 and external source 3 each raise
  // their own code.
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA831Bu), raisedBy([&] { v.verifyClockSettings(0, 1, 0, 2.5e8, 1e7 + 1, 0); }).code);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA831Bu), raisedBy([&] { v.verifyClockSettings(0, 3, 0, 2.5e8, nan, 0); }).code);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA836Cu), raisedBy([&] { v.verifyClockSettings(0, 0, 0, nan, 0, 0); }).code);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA831Du), raisedBy([&] { v.verifyClockSettings(1, 0, 0, 0, 0, nan); }).code);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA831Cu), raisedBy([&] { v.verifyClockSettings(0, 4, 0, 2.5e8, 0, 0); }).code);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA831Eu), raisedBy([&] { v.verifyClockSettings(1, 0, 3, 0, 0, 2e8); }).code);
}

TEST_F(HLVerify, ScalingAndDigitalCorrection) {
  auto& v = verifier(4);
  hsaiGroupA::ChannelSettings s;
  s.channel = 0;
  s.coupling = 1;
  s.impedance = 2;
  s.bandwidth = 0;
  s.verticalRange = 8;
  s.adcSampleRateSelect = 1;
  // Stored DC calibration of gain 1.02 and offset -0.001 for range 8.
  calData->setDcCalData(s, hsaiCommon::GainOffset(1.02, -0.001));

  // Without correction the gain is 5 * 1.02 = 5.1 whatever the adjust, and the digital correction
  // stays neutral at gain 1, offset 0.
  hsaiCommon::ScalingCoefficients off = v.getScalingCoefficients(s, false, 0.5, 1.0);
  EXPECT_DOUBLE_EQ(5.1, off.gain);
  EXPECT_DOUBLE_EQ(0.495, off.offset);
  hsaiCommon::DigitalCorrectionSettings neutral = v.getDigitalCorrectionSettings(s, false, 1.0);
  EXPECT_EQ(1.0, neutral.gain);
  EXPECT_EQ(0.0, neutral.offset);
  // The range adjust does not move the scaling without correction.
  EXPECT_DOUBLE_EQ(5.1, v.getScalingCoefficients(s, false, 0.5, 0.25).gain);

  // With correction on, the gain is divided by the adjust, 5 / 0.5 = 10, and the calibration moves
  // into the digital correction scaled by it: 1.02 * 0.5 = 0.51 and -0.001 * 0.5 = -0.0005.
  hsaiCommon::ScalingCoefficients on = v.getScalingCoefficients(s, true, 0.5, 0.5);
  EXPECT_DOUBLE_EQ(10.0, on.gain);
  EXPECT_DOUBLE_EQ(0.5, on.offset);
  hsaiCommon::DigitalCorrectionSettings correction = v.getDigitalCorrectionSettings(s, true, 0.5);
  EXPECT_DOUBLE_EQ(0.51, correction.gain);
  EXPECT_DOUBLE_EQ(-0.0005, correction.offset);

  // A negative adjust flips the sign of the gain; with correction off a zero adjust is still
  // accepted.
  EXPECT_DOUBLE_EQ(-5.0, v.getScalingCoefficients(s, true, 0.0, -1.0).gain);
  EXPECT_DOUBLE_EQ(5.0, v.getScalingCoefficients(s, true, 0.0, 1.0).gain);
  EXPECT_DOUBLE_EQ(5.1, v.getScalingCoefficients(s, false, 0.5, 0.0).gain);

  const std::size_t first = zu4410caldatastandin_logSize();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Adjusts just outside -1 to 1, and NaN, are refused by both calls with or without correction.
  for (double adjust : {-1.0000001, 1.0000001, nan}) {
    for (bool correctionOn : {false, true}) {
      EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8325u), raisedBy([&] { v.getScalingCoefficients(s, correctionOn, 0.0, adjust); }).code);
      EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8325u), raisedBy([&] { v.getDigitalCorrectionSettings(s, correctionOn, adjust); }).code);
    }
  }
  // A zero adjust would divide by zero while the correction is on.
  const auto zero = raisedBy([&] { v.getScalingCoefficients(s, true, 0.0, 0.0); });
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8325u), zero.code);
  EXPECT_EQ(R"(["Range Adjust must be between -1 and 1"])", zero.items);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8325u), raisedBy([&] { v.getDigitalCorrectionSettings(s, true, 0.0); }).code);
  EXPECT_TRUE(calls(first).empty());

  // Range 0 is refused with its own message.
  s.verticalRange = 0;
  EXPECT_EQ(R"(["Invalid Vertical Range Setting"])", raisedBy([&] { v.getScalingCoefficients(s, false, 0.0, 1.0); }).items);
}

}  // namespace
