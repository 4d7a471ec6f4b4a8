// The bridge on a simulated device session under a stand-in engine session.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "wavexCommon/RepCapParser/tRepCapParser.h"
#include "wavexSDI/DriverTestSession.h"
#include "wavexSDI/InstalledDriverObject.h"
#include "wavexSDI/tSDI.h"
#include "wavexSDI/tSDIBaseImpl.h"
#include "zu4410API.h"
#include "zusdo/fetch/WaveformInfo.h"

namespace {

using drivertest::DriverTestSession;

// Runs the tSDI bridge against a simulated device session. The fixture registers a driver object
// under the engine session's class-pointer attribute and opens a device handle through the bridge.
// Each test then takes one bridge path down to the zu4410API device calls. Results are checked
// through the bridge and, where it matters, by querying the device handle directly. The tests
// cover attribute traffic of every type, string truncation, null outputs, error translation, the
// open/reopen/reset/close lifecycle, DriverSetup parsing, a board open with a bad bitfile, and the
// order in which fetched waveforms are placed.
constexpr ViStatus kInvalidParameter = static_cast<ViStatus>(0xBFFA000Fu);
constexpr ViStatus kInvalidSession = static_cast<ViStatus>(0xBFFA1190u);

// Asks the device for the handle's session state and counts only a zero status as open, so a
// released handle reads as closed.
bool sessionIsOpen(std::uint64_t handle) {
  zu4410API_Status status = {0, 0, nullptr, nullptr};
  std::int32_t state = 0;
  return zu4410API_GetSessionState(handle, &state, &status) == 0;
}

// Each test gets a fresh engine session built from the options string and a bridge that already
// holds an open device handle. Subclasses pass DriverSetup text through the constructor.
class Bridge : public ::testing::Test {
 protected:
  explicit Bridge(const char* options = "Simulate=1") : session_(options) {}
  void SetUp() override {
    // A reopen reads the bitfile path through the driver object of the session.
    std::unique_ptr<wavexsdi::tSDI> unused(new wavexsdi::tSDI);
    object_ = std::make_unique<wavexsdi::tSDIBaseImpl>(unused);
    // The hook and the class-pointer attribute are both installed before openSession, so they are
    // present when the bridge opens the device.
    drivertest::addRemoteSessionHook(vi());
    // The pointer is stored as a cwavexBase pointer, so any reader must cast it back through
    // cwavexBase, as DriverObjectInitTest does.
    ASSERT_EQ(Ivi_AddAttributeViAddr(vi(), wavexsdi::kAttrCppClassPtr, "object",
                                     static_cast<wavexcommon::cwavexBase*>(object_.get()), 0x18, nullptr, nullptr),
              0);
    // Under Simulate=1 an empty bitfile path is accepted. The board test further down shows a bad
    // path refused when simulation is off.
    ASSERT_EQ(bridge_.openSession(vi(), "Dev1", "Simulated_1", "Simulated_1", ""), 0);
    ASSERT_NE(bridge_.handle(), 0u);
  }
  ViSession vi() const { return session_.vi(); }

  // Members are destroyed in reverse order: the bridge first, then the driver object, then the
  // engine session both are registered in.
  DriverTestSession session_;
  std::unique_ptr<wavexsdi::tSDIBaseImpl> object_;
  wavexsdi::tSDI bridge_;
};

ViStatus deliverInto(ViSession, ViAttr, ViConstString value);
std::string delivered;
// String reads can deliver through a callback instead of a buffer. This one copies the value into
// delivered for the test to compare.
ViStatus deliverInto(ViSession, ViAttr, ViConstString value) {
  delivered = value;
  return 0;
}

TEST_F(Bridge, EveryAttributeTypeMovesBothWays) {
  ViInt32 defaultSize = 0;
  // The default is captured first so that resetAttribute can be shown, at the end, to restore it
  // after the write of 2.
  EXPECT_EQ(bridge_.getAttributeWithOptionsViInt32("", 1150502, 1, &defaultSize), 0);
  EXPECT_EQ(bridge_.setAttributeViInt32("", 1150502, 2), 0);
  ViInt32 sampleSize = 0;
  EXPECT_EQ(bridge_.getAttributeWithOptionsViInt32("", 1150502, 1, &sampleSize), 0);
  EXPECT_EQ(sampleSize, 2);

  EXPECT_EQ(bridge_.setAttributeViInt64("", 1150500, 1234), 0);
  ViInt64 samples = 0;
  EXPECT_EQ(bridge_.getAttributeWithOptionsViInt64("", 1150500, 1, &samples), 0);
  EXPECT_EQ(samples, 1234);

  EXPECT_EQ(bridge_.setAttributeViReal64("0", 1250001, 2.0), 0);
  ViReal64 range = 0;
  EXPECT_EQ(bridge_.getAttributeWithOptionsViReal64("0", 1250001, 1, &range), 0);
  EXPECT_EQ(range, 2.0);

  // enabled starts at 2 and the write passes 2. Both the direct device read and the bridge read
  // giving 1 shows that a nonzero boolean reaches the device as 1.
  ViBoolean enabled = 2;
  EXPECT_EQ(bridge_.setAttributeViBoolean("1", 1250005, 2), 0);
  // raw starts at 7 so that a read which writes nothing cannot pass.
  std::uint8_t raw = 7;
  zu4410API_Status status = {0, 0, nullptr, nullptr};
  EXPECT_EQ(zu4410API_GetAttributeWithOptionsBoolean(bridge_.handle(), "1", 1250005, 1, &raw, &status), 0);
  EXPECT_EQ(raw, 1);
  EXPECT_EQ(bridge_.getAttributeWithOptionsViBoolean("1", 1250005, 1, &enabled), 0);
  EXPECT_EQ(enabled, 1);

  EXPECT_EQ(bridge_.setAttributeViString("", 1250013, "VAL_EXTERNAL"), 0);
  delivered.clear();
  // Size 0 with a null buffer and a callback: the value arrives only through deliverInto.
  // delivered is cleared first so a stale copy cannot pass.
  EXPECT_EQ(bridge_.getAttributeWithOptionsViString("", 1250013, 0, 0, nullptr, &deliverInto), 0);
  EXPECT_EQ(delivered, "VAL_EXTERNAL");
  EXPECT_EQ(bridge_.resetAttribute("", 1150502), 0);
  EXPECT_EQ(bridge_.getAttributeWithOptionsViInt32("", 1150502, 1, &sampleSize), 0);
  EXPECT_EQ(sampleSize, defaultSize);
}

// "VAL_EXTERNAL" has 12 characters: a 5-byte buffer gets 4 and the terminator, and the read
// answers the size needed.
TEST_F(Bridge, StringReadIntoAShortBufferIsCutAndAnswersTheSizeNeeded) {
  ASSERT_EQ(bridge_.setAttributeViString("", 1250013, "VAL_EXTERNAL"), 0);
  struct Row {
    ViInt32 size;
    bool buffer;
    ViStatus result;
    const char* text;
  };
  // Each row gives the size, whether a buffer is passed, the expected status and the expected
  // text. Size 12 keeps 11 characters plus the terminator and still answers 13. Size 13 fits
  // exactly and answers 0, and so does -1. Size 0 writes nothing whether or not a buffer is given,
  // and answers 13.
  const Row rows[] = {
      {5, true, 13, "VAL_"},        {12, true, 13, "VAL_EXTERNA"}, {13, true, 0, "VAL_EXTERNAL"},
      {-1, true, 0, "VAL_EXTERNAL"}, {0, false, 13, ""},            {0, true, 13, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.size);
    // The buffer is zeroed each round so a row that writes nothing compares equal to no text.
    char buffer[32] = {};
    EXPECT_EQ(bridge_.getAttributeWithOptionsViString("", 1250013, 1, row.size, row.buffer ? buffer : nullptr,
                                                      nullptr),
              row.result);
    EXPECT_STREQ(buffer, row.text);
  }
}

TEST_F(Bridge, NullOutputsThatTheDeviceWouldStoreThroughAreRefused) {
  EXPECT_EQ(bridge_.getAttributeViReal64("0", 1250001, nullptr), kInvalidParameter);
  EXPECT_EQ(bridge_.getAttributeWithOptionsViReal64("0", 1250001, 1, nullptr), kInvalidParameter);
  EXPECT_EQ(bridge_.getAttributeViBoolean("0", 1250005, nullptr), kInvalidParameter);
  EXPECT_EQ(bridge_.getAttributeWithOptionsViBoolean("0", 1250005, 1, nullptr), kInvalidParameter);
  // After the four refusals, the session's error information holds the same status.
  EXPECT_EQ(session_.takeError().primary, kInvalidParameter);
  // The integer reads pass through a local copy and drop the result.
  EXPECT_EQ(bridge_.getAttributeWithOptionsViInt32("", 1150502, 1, nullptr), 0);
  EXPECT_EQ(bridge_.getAttributeWithOptionsViInt64("", 1150500, 1, nullptr), 0);
  EXPECT_EQ(bridge_.getSessionState(nullptr), 0);
}

TEST_F(Bridge, DeviceErrorsBecomeIviErrors) {
  ViInt32 value = 0;
  // A read of attribute 42 fails on the device. The bridge returns the translated status and also
  // records it in the session's error information.
  EXPECT_EQ(bridge_.getAttributeViInt32("", 42, &value), static_cast<ViStatus>(0xBFFA000Cu));
  EXPECT_EQ(session_.takeError().primary, static_cast<ViStatus>(0xBFFA000Cu));
}

TEST_F(Bridge, OpenReopenResetAndCloseLeaveOneDeviceSessionThenNone) {
  std::uint64_t handle = bridge_.handle();
  // Both reopenSession and resetDevice release the current handle and leave a different open one,
  // so handle() is read again after each step.
  EXPECT_EQ(bridge_.reopenSession(), 0);
  EXPECT_FALSE(sessionIsOpen(handle));
  EXPECT_TRUE(sessionIsOpen(bridge_.handle()));
  handle = bridge_.handle();
  EXPECT_EQ(bridge_.resetDevice(), 0);
  EXPECT_FALSE(sessionIsOpen(handle));
  EXPECT_TRUE(sessionIsOpen(bridge_.handle()));
  handle = bridge_.handle();
  EXPECT_EQ(bridge_.closeSession(), 0);
  EXPECT_EQ(bridge_.handle(), 0u);
  EXPECT_FALSE(sessionIsOpen(handle));
  // A second close on a bridge with no handle still answers 0.
  EXPECT_EQ(bridge_.closeSession(), 0);
  // With no handle left, commit is refused with kInvalidSession.
  EXPECT_EQ(bridge_.commit(), kInvalidSession);
}

TEST_F(Bridge, SessionOperationsReachTheDevice) {
  ViInt32 state = 0;
  EXPECT_EQ(bridge_.getSessionState(&state), 0);
  // The simulated device reports state 1 after the open, 4 after commit and 8 after initiate.
  EXPECT_EQ(state, 1);
  EXPECT_EQ(bridge_.commit(), 0);
  EXPECT_EQ(bridge_.getSessionState(&state), 0);
  EXPECT_EQ(state, 4);
  EXPECT_EQ(bridge_.initiate(), 0);
  EXPECT_EQ(bridge_.getSessionState(&state), 0);
  EXPECT_EQ(state, 8);
  EXPECT_EQ(bridge_.abort(), 0);
  EXPECT_EQ(bridge_.uncommit(), 0);
  // Both unused getters answer 0 even when given null outputs.
  EXPECT_EQ(bridge_.unusedGetter("", 1, nullptr), 0);
  EXPECT_EQ(bridge_.unusedGetterWithOptions("", 1, 1, nullptr), 0);
}

class BridgeWithDriverSetup : public Bridge {
 protected:
  // The DriverSetup entries have spaces around their colons and their values. On the device, Noise
  // 10 is read back as 0.1 and MemorySize 4096 as 4096.
  BridgeWithDriverSetup() : Bridge("Simulate=1,DriverSetup=Model:x; Noise : 10 ;MemorySize:4096") {}
};

TEST_F(BridgeWithDriverSetup, SimulatedNoiseAndMemorySizeComeFromDriverSetup) {
  zu4410API_Status status = {0, 0, nullptr, nullptr};
  double noise = 0;
  EXPECT_EQ(zu4410API_GetAttributeWithOptionsDouble(bridge_.handle(), "", 1100124, 1, &noise, &status), 0);
  EXPECT_DOUBLE_EQ(noise, 0.1);
  std::int64_t memory = 0;
  EXPECT_EQ(zu4410API_GetAttributeWithOptionsInt64(bridge_.handle(), "", 1100143, 1, &memory, &status), 0);
  EXPECT_EQ(memory, 4096);
}

class BridgeWithEmptyNoise : public Bridge {
 protected:
  BridgeWithEmptyNoise() : Bridge("Simulate=1,DriverSetup=Noise:;AccNoise:50") {}
};

// Noise has no value and AccNoise merely contains the Noise tag. The noise read back is 0.04, not
// 0.5, so neither entry wrote anything.
TEST_F(BridgeWithEmptyNoise, AnEmptyEntryOrALongerTagWritesNothing) {
  zu4410API_Status status = {0, 0, nullptr, nullptr};
  double noise = 0;
  EXPECT_EQ(zu4410API_GetAttributeWithOptionsDouble(bridge_.handle(), "", 1100124, 1, &noise, &status), 0);
  EXPECT_DOUBLE_EQ(noise, 0.04);
}

TEST(BridgeOnABoard, MissingBitfileIsRefusedBeforeTheOpen) {
  // Simulate=0 makes the open a board open. The nonexistent bitfile is refused before any handle
  // is kept, and the refusal is also recorded as the session error.
  DriverTestSession session("Simulate=0");
  wavexsdi::tSDI bridge;
  EXPECT_EQ(bridge.openSession(session.vi(), "Dev1", "PXI1Slot2", "Dev1", "/nonexistent/default.wirobitx"),
            static_cast<ViStatus>(0xBFFA9186u));
  EXPECT_EQ(bridge.handle(), 0u);
  EXPECT_EQ(session.takeError().primary, static_cast<ViStatus>(0xBFFA9186u));
}

TEST(FetchOrder, EachRecordReachesTheDeviceInAscendingChannelOrder) {
  struct Row {
    std::vector<std::uint32_t> list;
    std::int64_t count;
    std::vector<std::uint32_t> slots;
  };
  // Each row gives the channel list, the total waveform count and the expected slot per device
  // waveform. For the list {3,1} with count 4 (two records), the device order per record is
  // channel 1 then channel 3. Channel 1 is at list position 1 and channel 3 at position 0, so
  // record 0 fills slots 1,0 and record 1 fills slots 3,2. A count of 0 yields no slots.
  const Row rows[] = {
      {{3, 1}, 4, {1, 0, 3, 2}},
      {{1, 3}, 4, {0, 1, 2, 3}},
      {{2, 0, 1}, 3, {1, 2, 0}},
      {{3, 1}, 3, {1, 0, 2}},
      {{0}, 0, {}},
  };
  for (const Row& row : rows) {
    zuerr::Status status;
    zuhtl::Vector<std::uint32_t> list;
    list.insertRange(0, row.list.data(), row.list.data() + row.list.size(), &status);
    zuhtl::Vector<std::uint32_t> slots;
    wavexsdi::orderFetchSlots(list, row.count, slots, &status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(std::vector<std::uint32_t>(slots.begin(), slots.end()), row.slots);
  }
}

// Channels 3 and 1 of two records, each channel with its own range: every waveform lands in the
// caller's slot of its position in the list.
TEST_F(Bridge, FetchFillsTheCallersSlotsInListOrder) {
  // A four-channel table lets channels 0 to 3 be named in the settings below.
  ASSERT_EQ(Ivi_BuildChannelTable(vi(), "0,1,2,3", VI_FALSE, nullptr), 0);
  ASSERT_EQ(bridge_.setAttributeViReal64("1", 1250001, 0.4), 0);
  ASSERT_EQ(bridge_.setAttributeViReal64("3", 1250001, 2.0), 0);
  // These two attributes are the ones FetchOperationsTest calls kNumRecords and kMinNumPoints: two
  // records of 100 samples.
  ASSERT_EQ(bridge_.setAttributeViInt64("", 1150001, 2), 0);
  ASSERT_EQ(bridge_.setAttributeViInt64("", 1250009, 100), 0);
  // On failure, the session's elaboration is printed with the assertion.
  ASSERT_EQ(bridge_.initiate(), 0) << session_.takeError().elaboration;
  // The fetch core selects the list's channels for the fetch before it calls the bridge.
  for (const char* channel : {"0", "1", "2", "3"})
    ASSERT_EQ(bridge_.setAttributeViBoolean(channel, 1150501, channel[0] == '1' || channel[0] == '3'), 0);
  zuerr::Status status;
  wavexcommon::tScopeChannelParser parser(vi(), "Dev1", &status);
  ASSERT_EQ(status.code, 0);
  ASSERT_EQ(parser.parse("3,1"), 0);
  // Four slots of 100 samples each: two listed channels times two records, indexed by slot for
  // both data and info.
  std::vector<std::vector<std::int16_t>> data(4, std::vector<std::int16_t>(100));
  void* records[4] = {data[0].data(), data[1].data(), data[2].data(), data[3].data()};
  WaveformInfo info[4] = {};
  EXPECT_EQ(bridge_.fetch(parser, 100, 2, records, info, 5.0), 0);
  double rangeGain[2] = {0, 0};
  for (int slot = 0; slot < 4; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(info[slot].actualSamples, 100);
    // Only slots 2 and 3 survive in rangeGain, which is enough because the checks above tie each
    // even slot to slot 0 and each odd slot to slot 1.
    rangeGain[slot % 2] = info[slot].gain;
  }
  // Slots 0 and 2 hold channel 3 (2 V), slots 1 and 3 channel 1 (0.4 V).
  EXPECT_EQ(info[0].gain, info[2].gain);
  EXPECT_EQ(info[1].gain, info[3].gain);
  // The 2 V range yields the larger gain, which tells that the even slots hold channel 3, the
  // first channel in the list.
  EXPECT_GT(rangeGain[0], rangeGain[1]);
}

}  // namespace
