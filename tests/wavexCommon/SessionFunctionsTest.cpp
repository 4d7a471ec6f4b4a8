// The session-state functions of the driver library: the chained functions (reset, Disable,
// ResetWithDefaults, the delay that commits) over a driver object that records its calls, and
// commit, acquisition, reset and self test on simulated sessions.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "wavexCommon/OpenDriverSession.h"
#include "zu4410API.h"
#include "zusdo/fetch/WaveformInfo.h"

namespace {

using drivertest::OpenDriverSession;

constexpr ViAttr kVerticalRange = 1250001;
constexpr ViAttr kVerticalCoupling = 1250003;

// A driver object that answers the session operations as the test says and writes down the order
// of its calls.
class RecordingObject : public wavexsdi::tSDIBaseImpl {
 public:
  // The base constructor takes a unique_ptr lvalue. The function-local static holder provides one,
  // and each call puts a new unopened tSDI in it.
  RecordingObject() : tSDIBaseImpl(unopenedBridge()) {}
  ViStatus abort(ViSession) override { return note("abort", abortAnswer); }
  ViStatus reset(ViSession) override { return note("reset", resetAnswer); }
  ViStatus resetDevice(ViSession) override { return note("resetDevice", resetAnswer); }
  ViStatus commit(ViSession) override { return note("commit", commitAnswer); }
  ViStatus adjustSampleClockRelativeDelay(ViSession, ViReal64) override { return note("delay", delayAnswer); }
  ViStatus exportSignal(ViSession, ViInt32 signal, ViConstString terminal) override {
    return note("export " + std::to_string(signal) + " " + (terminal != nullptr ? terminal : "(null)"), 0);
  }

  std::string calls;
  ViStatus abortAnswer = 0;
  ViStatus resetAnswer = 0;
  ViStatus commitAnswer = 0;
  ViStatus delayAnswer = 0;

 private:
  static std::unique_ptr<wavexsdi::tSDI>& unopenedBridge() {
    static std::unique_ptr<wavexsdi::tSDI> holder;
    holder.reset(new wavexsdi::tSDI());
    return holder;
  }
  ViStatus note(const std::string& call, ViStatus answer) {
    // Calls are joined with commas, so a whole sequence compares as one string such as
    // "abort,reset,commit".
    calls += calls.empty() ? call : "," + call;
    return answer;
  }
};

// An engine session holding the recording object as its driver object.
class RecordingSession : public ::testing::Test {
 protected:
  void SetUp() override {
    // The "OBJECT" attribute holds the address of object_. The library functions fetch their
    // driver object from it, so every call reaches the recording overrides.
    ASSERT_EQ(Ivi_SpecificDriverNew("wavex4410", "Simulate=1", &vi_), 0);
    ASSERT_EQ(Ivi_AddAttributeViAddr(vi_, 1100131, "HOOK", VI_NULL, 0x18, VI_NULL, VI_NULL), 0);
    ASSERT_EQ(Ivi_AddAttributeViAddr(vi_, 1100111, "OBJECT", &object_, 0x18, VI_NULL, VI_NULL), 0);
  }
  void TearDown() override {
    // Thread error information is cleared so that a failure here cannot show up as the error of
    // the next test.
    Ivi_Dispose(vi_);
    Ivi_ClearErrorInfo(0);
  }

  ViSession vi_ = 0;
  RecordingObject object_;
};

constexpr ViStatus kFailure = -7;
constexpr ViStatus kOtherFailure = -8;

TEST_F(RecordingSession, DisableResetsAndCommitsOnlyAfterASuccessfulReset) {
  const struct {
    ViStatus abort, reset, commit;
    const char* calls;
    ViStatus result;
  } rows[] = {
      {0, 0, 0, "abort,abort,reset,commit", 0},
      // The abort's word does not count, neither its own nor reset's.
      {kFailure, 0, 0, "abort,abort,reset,commit", 0},
      {0, kFailure, 0, "abort,abort,reset", kFailure},
      {0, 0, kOtherFailure, "abort,abort,reset,commit", kOtherFailure},
      {0, 3, 4, "abort,abort,reset,commit", 3},
      {0, 0, 4, "abort,abort,reset,commit", 4},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.calls + std::string(" ") + std::to_string(row.result));
    object_.calls.clear();
    object_.abortAnswer = row.abort;
    object_.resetAnswer = row.reset;
    object_.commitAnswer = row.commit;
    EXPECT_EQ(wavex4410_Disable(vi_), row.result);
    EXPECT_EQ(object_.calls, row.calls);
  }
}

TEST_F(RecordingSession, ResetAbortsFirstAndGoesOnWhenTheAbortFails) {
  object_.abortAnswer = kFailure;
  object_.resetAnswer = 5;
  EXPECT_EQ(wavex4410_reset(vi_), 5);
  EXPECT_EQ(object_.calls, "abort,reset");

  object_.calls.clear();
  object_.resetAnswer = kOtherFailure;
  // ResetWithDefaults also records abort and then reset, and it returns reset's failure as it is.
  EXPECT_EQ(wavex4410_ResetWithDefaults(vi_), kOtherFailure);
  EXPECT_EQ(object_.calls, "abort,reset");
  object_.calls.clear();
  object_.resetAnswer = 0;
  EXPECT_EQ(wavex4410_ResetWithDefaults(vi_), 0);
  // Only the plain reset aborts first.
  object_.calls.clear();
  EXPECT_EQ(wavex4410_ResetDevice(vi_), 0);
  EXPECT_EQ(object_.calls, "resetDevice");
}

TEST_F(RecordingSession, ARefusedDelayIsNeverCommitted) {
  const struct {
    ViStatus delay, commit;
    const char* calls;
    ViStatus result;
  } rows[] = {
      {kFailure, 0, "delay", kFailure},
      {0, kOtherFailure, "delay,commit", kOtherFailure},
      {3, 4, "delay,commit", 3},
      {0, 4, "delay,commit", 4},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.calls + std::string(" ") + std::to_string(row.result));
    object_.calls.clear();
    object_.delayAnswer = row.delay;
    object_.commitAnswer = row.commit;
    EXPECT_EQ(wavex4410_AdjustSampleClockRelativeDelay(vi_, 1e-9), row.result);
    EXPECT_EQ(object_.calls, row.calls);
  }
}

TEST_F(RecordingSession, ExportSignalPassesTheTerminalWhateverTheSignalIdentifier) {
  // The identifier string ("anything" or null) does not change the call: only the signal number
  // and the terminal reach exportSignal. ConfigureTriggerOutput passes its null terminal through
  // unchanged.
  EXPECT_EQ(wavex4410_ExportSignal(vi_, 5, "anything", "PFI2"), 0);
  EXPECT_EQ(wavex4410_ExportSignal(vi_, 5, VI_NULL, "PFI2"), 0);
  EXPECT_EQ(wavex4410_ConfigureTriggerOutput(vi_, 6, VI_NULL), 0);
  EXPECT_EQ(object_.calls, "export 5 PFI2,export 5 PFI2,export 6 (null)");
}

TEST(SessionFunctions, WithoutADriverObjectTheCompositesFailWithAnInvalidSession) {
  ViSession vi = 0;
  ASSERT_EQ(Ivi_SpecificDriverNew("wavex4410", "Simulate=1", &vi), 0);
  ASSERT_EQ(Ivi_AddAttributeViAddr(vi, 1100131, "HOOK", VI_NULL, 0x18, VI_NULL, VI_NULL), 0);
  // The object attribute holds VI_NULL, so every composite finds no driver object and returns the
  // code below.
  ASSERT_EQ(Ivi_AddAttributeViAddr(vi, 1100111, "OBJECT", VI_NULL, 0x18, VI_NULL, VI_NULL), 0);
  constexpr ViStatus kInvalidSession = static_cast<ViStatus>(0xBFFA1190u);
  EXPECT_EQ(wavex4410_Disable(vi), kInvalidSession);
  EXPECT_EQ(wavex4410_ResetWithDefaults(vi), kInvalidSession);
  EXPECT_EQ(wavex4410_RequestPrivilege(vi, 1), kInvalidSession);
  EXPECT_EQ(wavex4410_InitiateAcquisition(vi), kInvalidSession);
  Ivi_Dispose(vi);
  Ivi_ClearErrorInfo(0);
  // A session the engine does not know fails at the lock.
  EXPECT_LT(wavex4410_Disable(987654), 0);
  EXPECT_LT(wavex4410_ResetWithDefaults(987654), 0);
  Ivi_ClearErrorInfo(0);
}

TEST(SimulatedSession, CommitInitiateStatusAbortAndState) {
  OpenDriverSession session;
  ASSERT_TRUE(session.opened());
  const ViSession vi = session.vi();
  // Commit moves the state from 2 to 4 and initiate moves it to 8. Abort returns to 4 and uncommit
  // to 2.
  EXPECT_EQ(session.state(), 2);
  EXPECT_EQ(wavex4410_Commit(vi), 0);
  EXPECT_EQ(session.state(), 4);
  EXPECT_EQ(wavex4410_InitiateAcquisition(vi), 0);
  EXPECT_EQ(session.state(), 8);
  ViInt32 status = -1;
  EXPECT_EQ(wavex4410_AcquisitionStatus(vi, &status), 0);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(wavex4410_SendSWTrigger(vi), 0);
  EXPECT_EQ(wavex4410_Abort(vi), 0);
  EXPECT_EQ(session.state(), 4);
  EXPECT_EQ(wavex4410_Uncommit(vi), 0);
  EXPECT_EQ(session.state(), 2);

  // Null outputs are refused, and the same code is recorded as the primary error.
  EXPECT_EQ(wavex4410_GetSessionState(vi, VI_NULL, VI_NULL), static_cast<ViStatus>(0xBFFA0010u));
  EXPECT_EQ(session.takeError().primary, static_cast<ViStatus>(0xBFFA0010u));
}

// Each way of resetting reopens the device session (a new handle; the old one is closed) and
// brings the attributes back to their defaults.
TEST(SimulatedSession, EveryResetReopensTheDeviceSessionAndRestoresDefaults) {
  const struct {
    const char* name;
    ViStatus (*reset)(ViSession);
    ViInt32 state;
  } rows[] = {
      {"reset", &wavex4410_reset, 2},
      {"ResetDevice", &wavex4410_ResetDevice, 2},
      {"ResetWithDefaults", &wavex4410_ResetWithDefaults, 2},
      {"Disable", &wavex4410_Disable, 4},
  };
  OpenDriverSession session;
  ASSERT_TRUE(session.opened());
  const ViSession vi = session.vi();
  const ViReal64 defaultRange = session.real("0", kVerticalRange);
  const ViInt32 defaultCoupling = session.int32("0", kVerticalCoupling);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Moving range and coupling away from their defaults makes the reset's restore visible; the
    // two ASSERT_NE lines confirm the move happened.
    ASSERT_EQ(wavex4410_ConfigureVertical(vi, "0", 2.0, 0.0, 0, 1.0, VI_TRUE), 0);
    ASSERT_NE(session.real("0", kVerticalRange), defaultRange);
    ASSERT_NE(session.int32("0", kVerticalCoupling), defaultCoupling);
    const std::uint64_t before = session.deviceHandle();

    EXPECT_EQ(row.reset(vi), 0);
    const std::uint64_t after = session.deviceHandle();
    EXPECT_NE(after, 0u);
    EXPECT_NE(after, before);
    zu4410API_Status status = {0, 0, nullptr, nullptr};
    std::int32_t oldState = 0;
    // Querying the old handle fails, which shows that the reset closed it rather than reusing it.
    EXPECT_NE(zu4410API_GetSessionState(before, &oldState, &status), 0);
    EXPECT_EQ(session.real("0", kVerticalRange), defaultRange);
    EXPECT_EQ(session.int32("0", kVerticalCoupling), defaultCoupling);
    EXPECT_EQ(session.state(), row.state);
  }
}

// Looked at in the device API itself: a leak checker sees a device session that stays open only
// at the end of the process, and not at all when the table still holds it.
TEST(SimulatedSession, TheCloseClosesTheDeviceSession) {
  ViSession vi = 0;
  ASSERT_EQ(wavex4410_InitWithOptions(const_cast<char*>("Sim"), VI_FALSE, VI_FALSE,
                                      drivertest::kSimulatedFourChannels, &vi),
            0);
  ViAddr pointer = VI_NULL;
  ASSERT_EQ(Ivi_GetAttributeViAddr(vi, "", 1100111, 0, &pointer), 0);
  // The object attribute holds a cwavexBase address. It is cast to that type first and then down
  // to tSDIBaseImpl to reach the bridge's device handle.
  const std::uint64_t handle =
      static_cast<wavexsdi::tSDIBaseImpl*>(static_cast<wavexcommon::cwavexBase*>(pointer))
          ->bridge()
          ->handle();
  zu4410API_Status status = {0, 0, nullptr, nullptr};
  std::int32_t state = 0;
  ASSERT_EQ(zu4410API_GetSessionState(handle, &state, &status), 0);
  EXPECT_EQ(wavex4410_close(vi), 0);
  EXPECT_NE(zu4410API_GetSessionState(handle, &state, &status), 0);
}

TEST(SimulatedSession, AnOpenWithResetGivesTheDefaults) {
  OpenDriverSession plain;
  // This session is opened with a reset on an eight-channel model. Channels 0 and 7 must both
  // match channel 0 of the plain session, and the reset leaves state 2.
  OpenDriverSession reset(VI_TRUE, "Simulate=1,DriverSetup=Model:4410R (8CH)");
  ASSERT_TRUE(plain.opened());
  ASSERT_TRUE(reset.opened());
  EXPECT_NE(reset.deviceHandle(), 0u);
  for (const char* channel : {"0", "7"}) {
    SCOPED_TRACE(channel);
    EXPECT_EQ(reset.real(channel, kVerticalRange), plain.real("0", kVerticalRange));
    EXPECT_EQ(reset.int32(channel, kVerticalCoupling), plain.int32("0", kVerticalCoupling));
  }
  EXPECT_EQ(reset.state(), 2);
  EXPECT_EQ(wavex4410_Commit(reset.vi()), 0);
}

TEST(SimulatedSession, SelfTestPassesWithItsText) {
  OpenDriverSession session;
  ASSERT_TRUE(session.opened());
  const std::uint64_t before = session.deviceHandle();
  ViInt16 result = -1;
  char message[256];
  // The buffer is filled with 'x', so EXPECT_STREQ shows the function wrote a terminated string.
  std::memset(message, 'x', sizeof message);
  EXPECT_EQ(wavex4410_self_test(session.vi(), &result, message), 0);
  EXPECT_EQ(result, 0);
  EXPECT_STREQ(message, "Self test passed.");
  // The self test starts from a reset device session.
  EXPECT_NE(session.deviceHandle(), before);

  // A null result pointer names position 2, and a null message names position 3.
  EXPECT_EQ(wavex4410_self_test(session.vi(), VI_NULL, message), static_cast<ViStatus>(0xBFFA000Fu));
  EXPECT_EQ(session.takeError().secondary, Ivi_ParamPositionError(2));
  EXPECT_EQ(wavex4410_self_test(session.vi(), &result, VI_NULL), static_cast<ViStatus>(0xBFFA000Fu));
  EXPECT_EQ(session.takeError().secondary, Ivi_ParamPositionError(3));
}

TEST(SimulatedSession, WithoutThePrivilegeNothingIsCachedOrServed) {
  OpenDriverSession session;
  ASSERT_TRUE(session.opened());
  wavexcommon::tCachedChannelData& cache = session.object().cachedChannelData();
  const std::uint32_t channel = 1;
  const std::int16_t samples[2] = {300, -300};
  const void* buffers[] = {samples};
  const WaveformInfo written{0, 0, 1e-9, 2, 0.5, 0.25, 0, 0};
  // Reads the channel's record; the number of samples served, -5 for none.
  const auto served = [&] {
    std::int16_t out[2] = {0, 0};
    WaveformInfo read{};
    read.actualSamples = -5;
    EXPECT_EQ(cache.readCachedRecords(&channel, 1, 2, 2, out, &read), 0);
    return read.actualSamples == 2 && out[1] == -300 ? 2 : read.actualSamples;
  };

  // While the privilege is 0, cacheRecords keeps nothing, as the next two reads show.
  EXPECT_EQ(wavex4410_RequestPrivilege(session.vi(), 0), 0);
  cache.cacheRecords(&channel, 1, 2, buffers, &written);
  EXPECT_EQ(served(), -5);
  EXPECT_EQ(wavex4410_RequestPrivilege(session.vi(), 1), 0);
  EXPECT_EQ(served(), -5);  // nothing was kept while the privilege was off
  cache.cacheRecords(&channel, 1, 2, buffers, &written);
  EXPECT_EQ(served(), 2);
  // After -1, the record cached while the privilege was 1 is no longer served.
  EXPECT_EQ(wavex4410_RequestPrivilege(session.vi(), -1), 0);
  EXPECT_EQ(served(), -5);
}

}  // namespace
