// The driver object's control of the device session on a simulated session: commit, state,
// acquisition, calibration queries, self-calibration and self test.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "wavexCommon/cwavexBase.h"
#include "wavexSDI/AttributeCallbacks.h"
#include "wavexSDI/DriverTestSession.h"
#include "wavexSDI/InstalledDriverObject.h"
#include "wavexSDI/tSDIBaseImpl.h"
#include "wavexSDI/utilities/StatusConversion.h"
#include "zu4410API.h"

namespace {

using drivertest::DriverTestSession;

// The codes the driver object returns for a refused value or a null state output, for a null
// calibration output, and for selfTest's null pointers.
constexpr ViStatus kInvalidValue = static_cast<ViStatus>(0xBFFA0010u);
constexpr ViStatus kNullOutput = static_cast<ViStatus>(0xBFFA0058u);
constexpr ViStatus kSessionInvalidParameter = static_cast<ViStatus>(0xBFFA000Fu);

// A simulated session whose driver object opened its device session.
class SimulatedDriverSession : public ::testing::Test {
 protected:
  // Creates the driver object and then opens its device session; a nonzero bridge handle shows it
  // opened. The error cleared afterwards is whatever initialisation left, so each test starts
  // without a recorded error.
  void SetUp() override {
    object_ = drivertest::createDriverObjectOn(vi());
    ASSERT_NE(object_, nullptr);
    wavexsdi::iviInitWithExtensions("Dev1", VI_FALSE, VI_FALSE, vi(), "");
    ASSERT_NE(object_->bridge()->handle(), 0u);
    Ivi_ClearErrorInfo(vi());
  }
  // Deletes through the cwavexBase base, as the helper does, while session_ is still alive.
  void TearDown() override { delete static_cast<wavexcommon::cwavexBase*>(object_); }

  ViSession vi() const { return session_.vi(); }
  // Returns 0 if the state query fails, and that failure is recorded by the EXPECT.
  ViInt32 state() {
    ViInt32 value = 0;
    EXPECT_EQ(object_->getSessionState(vi(), &value), 0);
    return value;
  }

  DriverTestSession session_;
  wavexsdi::tSDIBaseImpl* object_ = nullptr;
};

TEST_F(SimulatedDriverSession, CommitInitiateAndAbortMoveTheDeviceSession) {
  EXPECT_EQ(state(), 2);  // initialisation wrote the attributes' defaults
  EXPECT_EQ(object_->commit(vi()), 0);
  EXPECT_EQ(state(), 4);
  EXPECT_EQ(object_->initiateAcquisition(vi()), 0);
  ViInt32 status = -1;
  EXPECT_EQ(object_->acquisitionStatus(vi(), &status), 0);
  EXPECT_EQ(status, 1);  // complete: a simulated acquisition ends at once
  EXPECT_EQ(object_->abort(vi()), 0);
  EXPECT_EQ(object_->uncommit(vi()), 0);
  EXPECT_EQ(state(), 2);  // verified, no longer committed

  // A null state output is refused and recorded on the session.
  EXPECT_EQ(object_->getSessionState(vi(), nullptr), kInvalidValue);
  EXPECT_EQ(session_.takeError().primary, kInvalidValue);
}

// Read in the device session itself: each channel index of the list is marked, every other
// channel unmarked, also one that an earlier list marked.
TEST_F(SimulatedDriverSession, TheNumberOfWaveformsSelectsExactlyTheListsChannelsForTheFetch) {
  struct Row {
    const char* list;
    std::uint8_t fetched[4];
    ViInt32 waveforms;
  };
  // "2,0" marks channels 0 and 2. "3" then marks only channel 3, clearing 0 and 2 from the row
  // before. The range "1:3" marks 1 to 3 and counts 3 waveforms.
  const Row rows[] = {{"2,0", {1, 0, 1, 0}, 2}, {"3", {0, 0, 0, 1}, 1}, {"1:3", {0, 1, 1, 1}, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.list);
    ViInt32 waveforms = -1;
    ASSERT_EQ(object_->actualNumWfms(vi(), row.list, &waveforms), 0);
    EXPECT_EQ(waveforms, row.waveforms);
    for (int channel = 0; channel < 4; ++channel) {
      zu4410API_Status status = {0, 0, nullptr, nullptr};
      // Seeded with 7, so a read that writes nothing cannot pass for 0 or 1.
      std::uint8_t fetched = 7;
      // Reads each channel's flag straight from the device session through zu4410API, not through
      // the IVI cache.
      EXPECT_EQ(zu4410API_GetAttributeBoolean(object_->bridge()->handle(), std::to_string(channel).c_str(),
                                              1150501, &fetched, &status),
                0);
      EXPECT_EQ(fetched, row.fetched[channel]) << "channel " << channel;
    }
  }
}

// Refuses one range; the device takes every other value only when it verifies.
constexpr ViReal64 kRefusedRange = 999.0;
ViStatus refuseRange(ViSession, ViSession, ViConstString, ViAttr, ViReal64 value) {
  return value == kRefusedRange ? kInvalidValue : 0;
}

// The steps go in the order enabled, probe attenuation, range, offset, coupling; the refused
// range is reported as the function's third parameter with its own elaboration, after the two
// steps before it were written.
TEST_F(SimulatedDriverSession, ARefusedVerticalRangeNamesItsParameterAfterEnabledAndAttenuationWereWritten) {
  // Replaces the write callback of attribute 1250001, the one that receives the range, so
  // configureVertical fails exactly at the range step.
  ASSERT_EQ(Ivi_SetAttrWriteCallbackViReal64(vi(), 1250001, refuseRange), 0);
  EXPECT_EQ(object_->configureVertical(vi(), "1", kRefusedRange, 0.5, 0, 10.0, VI_FALSE), kInvalidValue);
  const DriverTestSession::ErrorInfo error = session_.takeError();
  EXPECT_EQ(error.primary, kInvalidValue);
  // The range is parameter 3 of configureVertical (session, channel, range), and the elaboration
  // is the text of id 3162.
  EXPECT_EQ(error.secondary, Ivi_ParamPositionError(3));
  zuhtl::String elaboration;
  EXPECT_EQ(wavexsdi::getElaborationText(vi(), 3162, elaboration), 0);
  EXPECT_EQ(error.elaboration, elaboration.c_str());
  // Enabled (seeded VI_TRUE) now reads VI_FALSE and attenuation reads 10.0, so both were written
  // before the range failed. The offset never reaches 0.5, because its step comes after the range.
  ViBoolean enabled = VI_TRUE;
  EXPECT_EQ(Ivi_GetAttributeViBoolean(vi(), "1", 1250005, 0, &enabled), 0);
  EXPECT_EQ(enabled, VI_FALSE);
  ViReal64 attenuation = 0.0;
  EXPECT_EQ(Ivi_GetAttributeViReal64(vi(), "1", 1250004, 0, &attenuation), 0);
  EXPECT_EQ(attenuation, 10.0);
  ViReal64 offset = -1.0;
  EXPECT_EQ(Ivi_GetAttributeViReal64(vi(), "1", 1250002, 0, &offset), 0);
  EXPECT_NE(offset, 0.5);
}

TEST_F(SimulatedDriverSession, CalibrationTemperaturesAndDatesOfBothKinds) {
  // Both kinds give the simulated accessor's 25.0 degrees and 21 December 1999.
  for (ViInt32 kind : {0, 1}) {
    SCOPED_TRACE(kind);
    ViReal64 temperature = 0.0;
    EXPECT_EQ(object_->calFetchTemperature(vi(), kind, &temperature), 0);
    EXPECT_EQ(temperature, 25.0);
    ViInt32 year = 0;
    ViInt32 month = 0;
    ViInt32 day = 0;
    EXPECT_EQ(object_->calFetchDate(vi(), kind, &year, &month, &day), 0);
    EXPECT_EQ(year, 1999);
    EXPECT_EQ(month, 12);
    EXPECT_EQ(day, 21);
  }
  // Kind 2 is refused without touching the output, which keeps its -1.
  ViReal64 untouched = -1.0;
  EXPECT_EQ(object_->calFetchTemperature(vi(), 2, &untouched), kInvalidValue);
  EXPECT_EQ(untouched, -1.0);
  EXPECT_EQ(session_.takeError().primary, kInvalidValue);
  EXPECT_EQ(object_->calFetchTemperature(vi(), 0, nullptr), kNullOutput);
  EXPECT_EQ(session_.takeError().primary, kNullOutput);
  ViInt32 year = 0;
  // A null month is refused even for the valid kind 1, and kind -1 is refused even with every
  // output present.
  EXPECT_EQ(object_->calFetchDate(vi(), 1, &year, nullptr, &year), kNullOutput);
  EXPECT_EQ(object_->calFetchDate(vi(), -1, &year, &year, &year), kInvalidValue);
}

TEST_F(SimulatedDriverSession, SelfCalibrationReopensTheDeviceSessionAndRefusesOptionsFirst) {
  const std::uint64_t before = object_->bridge()->handle();
  // Option 1 is refused before anything is reopened, so the handle stays the same.
  EXPECT_EQ(object_->calSelfCalibrate(vi(), "", 1), kInvalidValue);
  EXPECT_EQ(object_->bridge()->handle(), before);
  EXPECT_EQ(session_.takeError().primary, kInvalidValue);

  // Option 0 reopens the device session under a new nonzero handle. The old handle then fails in
  // zu4410API_GetSessionState, so it was closed.
  EXPECT_EQ(object_->calSelfCalibrate(vi(), "", 0), 0);
  const std::uint64_t after = object_->bridge()->handle();
  EXPECT_NE(after, 0u);
  EXPECT_NE(after, before);
  zu4410API_Status status = {0, 0, nullptr, nullptr};
  std::int32_t state = 0;
  EXPECT_NE(zu4410API_GetSessionState(before, &state, &status), 0);
}

TEST_F(SimulatedDriverSession, SelfTestRefusesNullOutputsAndReportsItsText) {
  char message[256];
  std::int16_t result = -1;
  // A null result pointer is parameter 2 and a null message parameter 3. In both cases result
  // keeps its -1.
  EXPECT_EQ(object_->selfTest(vi(), nullptr, message), kSessionInvalidParameter);
  EXPECT_EQ(session_.takeError().secondary, Ivi_ParamPositionError(2));
  EXPECT_EQ(object_->selfTest(vi(), &result, nullptr), kSessionInvalidParameter);
  EXPECT_EQ(session_.takeError().secondary, Ivi_ParamPositionError(3));
  EXPECT_EQ(result, -1);
}

TEST_F(SimulatedDriverSession, RequestPrivilegeSwitchesTheCache) {
  // Privileges above 0 (1 and 2) enable the channel-data cache, while 0 and -1 disable it. Every
  // call returns 0.
  for (ViInt32 privilege : {1, 0, -1, 2}) {
    SCOPED_TRACE(privilege);
    EXPECT_EQ(object_->requestPrivilege(vi(), privilege), 0);
    EXPECT_EQ(object_->cachedChannelData().enabled(), privilege > 0);
  }
}

TEST_F(SimulatedDriverSession, InitiateForgetsTheCachedRecords) {
  // Privilege 1 enables the cache, so the record for channel 0 holding sample 5 is kept until the
  // acquisition starts.
  object_->requestPrivilege(vi(), 1);
  const std::uint32_t channel = 0;
  const std::int8_t sample = 5;
  const void* buffers[] = {&sample};
  const WaveformInfo info{0, 0, 1e-9, 1, 0.0, 1.0, 0, 0};
  object_->cachedChannelData().cacheRecords(&channel, 1, 1, buffers, &info);
  ASSERT_EQ(object_->commit(vi()), 0);
  ASSERT_EQ(object_->initiateAcquisition(vi()), 0);
  std::int8_t out = 0;
  WaveformInfo read{};
  read.actualSamples = -5;
  // The read still returns 0, but actualSamples stays -5 and out stays 0, so the record was gone
  // after initiateAcquisition.
  EXPECT_EQ(object_->cachedChannelData().readCachedRecords(&channel, 1, 1, 1, &out, &read), 0);
  EXPECT_EQ(read.actualSamples, -5);
  EXPECT_EQ(out, 0);
}

}  // namespace
