// The fetch and read operations of the driver object on a simulated session: where the records
// land in the caller's arrays, what the channel list and the channel switches refuse, the
// generic fetches' outputs, the waveform fetches and the wait for the acquisition.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "wavexCommon/FetchDestination.h"
#include "wavexCommon/cwavexBase.h"
#include "wavexSDI/AttributeCallbacks.h"
#include "wavexSDI/DriverTestSession.h"
#include "wavexSDI/InstalledDriverObject.h"
#include "wavexSDI/tSDIBaseImpl.h"

namespace {

using drivertest::DriverTestSession;

// Tests the fetch and read entry points of the driver object on a simulated session.
// RecordingObject counts and records each call that reaches fetchCore and can script the
// acquisition-status polls. Each SimulatedFetch test first enables the four channels, sets the
// sample and record counts, commits and initiates. It then calls one entry point and checks the
// status, the samples and info written, and that nothing lands past the expected end. Refusals are
// checked to leave outputs untouched and, where counted, to stop before fetchCore. FlatBuffer
// record pointers are checked on their own for each data type.
constexpr ViStatus kUnknownChannel = static_cast<ViStatus>(0xBFFA0020u);
constexpr ViStatus kNotEnabled = static_cast<ViStatus>(0xBFFA2001u);
constexpr ViStatus kFetchInvalidParameter = static_cast<ViStatus>(0xBFFA000Fu);
constexpr ViStatus kOneWaveformOnly = static_cast<ViStatus>(0xBFFA402Bu);
constexpr ViStatus kSingleWaveformFetch = static_cast<ViStatus>(0xBFFA4036u);
constexpr ViAttr kChannelEnabled = 1250005;
constexpr ViAttr kMinNumPoints = 1250009;
constexpr ViAttr kNumRecords = 1150001;
constexpr ViAttr kFetchCacheInvalid = 1100148;

// The driver object with a record of what reached its fetch core and of each wait poll.
class RecordingObject : public wavexsdi::tSDIBaseImpl {
 public:
  explicit RecordingObject(std::unique_ptr<wavexsdi::tSDI>& bridge) : tSDIBaseImpl(bridge) {}
  // Records the data type and timeout and then defers to the real fetch core, so results are
  // unchanged. A fetches count still at 0 shows that a refusal came before the core.
  ViStatus fetchCore(ViSession vi, ViConstString channelList, ViInt32 numSamples, ViInt32 dataType, void* data,
                     ViReal64 timeout, WaveformInfo* info, wavexcommon::iFetchDestination* destination) override {
    ++fetches;
    lastDataType = dataType;
    lastTimeout = timeout;
    return tSDIBaseImpl::fetchCore(vi, channelList, numSamples, dataType, data, timeout, info, destination);
  }
  // With pollsUntilComplete negative, the real status is used. Otherwise the status reads 0 until
  // the poll count reaches the target and 1 from then on: a target of 3 reports done at the third
  // poll.
  ViStatus acquisitionStatus(ViSession vi, ViInt32* status) override {
    ++polls;
    if (pollsUntilComplete < 0) return tSDIBaseImpl::acquisitionStatus(vi, status);
    *status = polls >= pollsUntilComplete ? 1 : 0;
    return 0;
  }
  int fetches = 0;
  ViInt32 lastDataType = 0;
  ViReal64 lastTimeout = 0.0;
  int polls = 0;
  int pollsUntilComplete = -1;
};

class SimulatedFetch : public ::testing::Test {
 protected:
  void SetUp() override {
    // installDriverObject registers the RecordingObject on the session. TearDown deletes it
    // through cwavexBase, the type it is stored as.
    object_ = drivertest::installDriverObject<RecordingObject>(vi());
    ASSERT_NE(object_, nullptr);
  }
  void TearDown() override { delete static_cast<wavexcommon::cwavexBase*>(object_); }

  ViSession vi() const { return session_.vi(); }
  // Records of the given length, committed and started.
  void acquire(ViInt64 samples, ViInt64 records) {
    // All four channels are enabled, so tests that disable one start from a known state.
    for (const char* channel : {"0", "1", "2", "3"}) {
      ASSERT_EQ(Ivi_SetAttributeViBoolean(vi(), channel, kChannelEnabled, 0, VI_TRUE), 0);
    }
    ASSERT_EQ(Ivi_SetAttributeViInt64(vi(), "", kMinNumPoints, 0, samples), 0);
    ASSERT_EQ(Ivi_SetAttributeViInt64(vi(), "", kNumRecords, 0, records), 0);
    // Commit comes before initiate. GenericMultiFetch repeats both after changing a channel
    // switch.
    ASSERT_EQ(object_->commit(vi()), 0);
    ASSERT_EQ(object_->initiateAcquisition(vi()), 0);
  }

  DriverTestSession session_;
  RecordingObject* object_ = nullptr;
};

TEST_F(SimulatedFetch, RecordsOfRealsLieBackToBackAndNothingIsWrittenPastThem) {
  acquire(1000, 3);
  constexpr double kSentinel = -12345.0;
  // Room for three records of 1000 samples plus 16 sentinel values that must survive.
  std::vector<double> samples(3000 + 16, kSentinel);
  WaveformInfo info[4];
  // Every info entry is filled with 0x5A bytes, so the one entry the three records leave untouched
  // can be told apart byte for byte.
  std::memset(static_cast<void*>(info), 0x5A, sizeof info);
  ASSERT_EQ(object_->fetch(vi(), "0", 5.0, 1000, samples.data(), info), 0);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(info[k].actualSamples, 1000);
    EXPECT_GT(info[k].xIncrement, 0.0);
    EXPECT_NE(samples[1000 * k], kSentinel);
    EXPECT_NE(samples[1000 * k + 999], kSentinel);
  }
  for (std::size_t i = 3000; i < samples.size(); ++i) ASSERT_EQ(samples[i], kSentinel) << i;
  WaveformInfo untouched;
  std::memset(static_cast<void*>(&untouched), 0x5A, sizeof untouched);
  EXPECT_EQ(std::memcmp(&info[3], &untouched, sizeof untouched), 0);
  // A fetch of doubles reaches the core as data type 8.
  EXPECT_EQ(object_->lastDataType, 8);
}

TEST_F(SimulatedFetch, IntegerFetchesPlaceRecordsByTheirElementSize) {
  acquire(100, 2);
  struct Row {
    ViInt32 dataType;
    std::size_t width;
  };
  // Each row pairs a data type with its element width: 1, 2 and 4 bytes for the int8, int16 and
  // int32 fetches.
  const Row rows[] = {{1, 1}, {2, 2}, {4, 4}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dataType);
    // Two channels of two records: four waveforms of 100 samples and a tail that stays 0x77.
    std::vector<std::uint8_t> bytes(4 * 100 * row.width + 32, 0x77);
    WaveformInfo info[4] = {};
    ViStatus status = 0;
    switch (row.dataType) {
      case 1:
        status = object_->fetchBinary8(vi(), "0,1", 5.0, 100, reinterpret_cast<std::int8_t*>(bytes.data()), info);
        break;
      case 2:
        status = object_->fetchBinary16(vi(), "0,1", 5.0, 100, reinterpret_cast<std::int16_t*>(bytes.data()), info);
        break;
      default:
        status = object_->fetchBinary32(vi(), "0,1", 5.0, 100, reinterpret_cast<ViInt32*>(bytes.data()), info);
    }
    ASSERT_EQ(status, 0);
    EXPECT_EQ(object_->lastDataType, row.dataType);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(info[k].actualSamples, 100);
      EXPECT_NE(info[k].gain, 0.0);
    }
    // Everything after 4 × 100 × width bytes must still be 0x77: for width 2, bytes 800 onward.
    for (std::size_t i = 4 * 100 * row.width; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0x77) << i;
  }
}

TEST_F(SimulatedFetch, ChannelListAndChannelSwitchesAreCheckedBeforeAnythingIsFetched) {
  acquire(100, 1);
  std::vector<double> samples(200, 7.0);
  WaveformInfo info[2] = {};
  // Blank, empty and null lists are all refused with kUnknownChannel and the same elaboration.
  for (const char* blank : {"  ", "", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(blank == nullptr ? "null" : blank);
    EXPECT_EQ(object_->fetch(vi(), blank, 1.0, 100, samples.data(), info), kUnknownChannel);
    EXPECT_EQ(session_.takeError().elaboration, "The channel list must name at least one channel.");
  }
  ASSERT_EQ(Ivi_SetAttributeViBoolean(vi(), "1", kChannelEnabled, 0, VI_FALSE), 0);
  // With channel 1 disabled, the fetch of "0,1" is refused and samples[0] keeps 7.0, so nothing
  // was written.
  EXPECT_EQ(object_->fetch(vi(), "0,1", 1.0, 100, samples.data(), info), kNotEnabled);
  EXPECT_EQ(session_.takeError().primary, kNotEnabled);
  EXPECT_EQ(samples[0], 7.0);
  // A read enables its channels first.
  EXPECT_EQ(object_->read(vi(), "0,1", 5.0, 100, samples.data(), info), 0);
  ViBoolean enabled = VI_FALSE;
  EXPECT_EQ(Ivi_GetAttributeViBoolean(vi(), "1", kChannelEnabled, 0, &enabled), 0);
  EXPECT_EQ(enabled, VI_TRUE);
  EXPECT_EQ(info[1].actualSamples, 100);
}

TEST_F(SimulatedFetch, ABinaryFetchIsCachedAndServedAgainAsAnotherType) {
  ASSERT_EQ(object_->requestPrivilege(vi(), 1), 0);
  acquire(64, 1);
  std::int16_t raw[64] = {};
  WaveformInfo info{};
  ASSERT_EQ(object_->fetchBinary16(vi(), "0", 5.0, 64, raw, &info), 0);
  std::int8_t bytes[64] = {};
  WaveformInfo cached{};
  // Serving int16 data as int8 keeps the top byte of each sample and multiplies the gain by 256,
  // so scaled values agree. For example, raw 0x1234 becomes 0x12.
  ASSERT_EQ(object_->cachedFetch(vi(), "0", 64, 1, bytes, &cached), 0);
  EXPECT_EQ(cached.actualSamples, 64);
  EXPECT_EQ(cached.gain, info.gain * 256.0);
  EXPECT_EQ(cached.offset, info.offset);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(bytes[i], static_cast<std::int8_t>(raw[i] >> 8)) << i;
  // A stale cache is dropped by the next fetch even when that fetch fails.
  ASSERT_EQ(object_->bridge()->setAttributeViBoolean("", kFetchCacheInvalid, VI_TRUE), 0);
  EXPECT_EQ(object_->fetchBinary16(vi(), " ", 5.0, 64, raw, &info), kUnknownChannel);
  // -3 marks the output. It survives because, with the cache dropped, the cached fetch writes
  // nothing yet still answers 0.
  cached.actualSamples = -3;
  EXPECT_EQ(object_->cachedFetch(vi(), "0", 64, 1, bytes, &cached), 0);
  EXPECT_EQ(cached.actualSamples, -3);
}

TEST_F(SimulatedFetch, ComplexFetchesReachTheFetchCoreWithTheirTypeAndReturnTheDeviceAnswer) {
  acquire(16, 1);
  for (ViInt32 dataType : {1003, 1001}) {
    SCOPED_TRACE(dataType);
    // 64 doubles leave spare room: 16 samples at the widest type, 16 bytes each, take 32 doubles.
    std::vector<double> pairs(64, 3.0);
    WaveformInfo info{};
    const ViStatus status = object_->fetchComplex(vi(), "0", 16, dataType, pairs.data(), 5.0, &info);
    EXPECT_EQ(object_->lastDataType, dataType);
    // The simulated device delivers no complex samples: its refusal comes back as it is.
    EXPECT_LT(status, 0);
    // The error is cleared each round so the next data type starts with no pending error.
    Ivi_ClearErrorInfo(vi());
  }
}

TEST(FlatBuffer, RecordPointersStepByTheElementSizeOfTheDataType) {
  struct Row {
    ViInt32 dataType;
    std::size_t bytes;
  };
  // The widths are 1, 2, 4 and 8 bytes for types 1, 2, 4 and 8, 2 bytes for 1000, and 4, 8 and 16
  // for 1001 to 1003. Types 3 and -1 step by 0, so every record pointer equals the start. For type
  // 2 with 10 samples, the records start at bytes 0, 20 and 40.
  const Row rows[] = {{1, 1},    {2, 2},    {4, 4},    {8, 8},   {1000, 2},
                      {1001, 4}, {1002, 8}, {1003, 16}, {3, 0},  {-1, 0}};
  // Sized for three records of ten elements at the widest, 16-byte type.
  alignas(16) static std::uint8_t data[16 * 10 * 3];
  WaveformInfo infos[3];
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dataType);
    wavexcommon::tFlatBuffer flat(0, row.dataType, data, infos);
    zuhtl::Vector<void*> records;
    WaveformInfo* info = nullptr;
    ASSERT_EQ(flat.getRecordPointers(1, 10, 3, 1, records, &info), 0);
    ASSERT_EQ(records.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(records[k], data + k * 10 * row.bytes);
    // The info pointer handed back is the start of the caller's array.
    EXPECT_EQ(info, infos);
  }
}

TEST_F(SimulatedFetch, GenericFetchChecksItsOutputsInOrderAndWritesNothingThroughANullOne) {
  acquire(32, 1);
  ViInt32 actual = -1;
  double values[5] = {-1, -1, -1, -1, -1};
  std::vector<double> samples(32);
  struct Row {
    int nulled;  // output index that is null, 0 = actual samples
    ViInt32 elaboration;
  };
  // Each row names which output is null: 0 for actual samples, 1 to 5 for the five double outputs,
  // 6 for the data. Every row is refused with kFetchInvalidParameter.
  const Row rows[] = {{0, 3059}, {1, 3060}, {2, 3061}, {3, 3062}, {4, 3063}, {5, 3064}, {6, 3065}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.nulled);
    ViInt32* actualOut = row.nulled == 0 ? nullptr : &actual;
    double* out[5];
    for (int i = 0; i < 5; ++i) out[i] = row.nulled == i + 1 ? nullptr : &values[i];
    void* data = row.nulled == 6 ? nullptr : samples.data();
    EXPECT_EQ(object_->wiroGenericFetch(vi(), "0", 32, 8, actualOut, 1.0, out[0], out[1], out[2], out[3], out[4],
                                        data),
              kFetchInvalidParameter);
    EXPECT_EQ(session_.takeError().primary, kFetchInvalidParameter);
    // No output is written before the null one is found, whatever its position.
    EXPECT_EQ(actual, -1);
    for (double v : values) EXPECT_EQ(v, -1.0);
  }
  // None of the refusals reached fetchCore.
  EXPECT_EQ(object_->fetches, 0);
  // The gain output comes before the offset output.
  EXPECT_EQ(object_->wiroGenericFetch(vi(), "0", 32, 8, &actual, 1.0, &values[0], &values[1], &values[2], &values[3],
                                      &values[4], samples.data()),
            0);
  EXPECT_EQ(actual, 32);
  EXPECT_EQ(values[3], 1.0);
  EXPECT_EQ(values[4], 0.0);
  EXPECT_GT(values[2], 0.0);
}

TEST_F(SimulatedFetch, SingleWaveformGenericFetchAndReadRefuseSeveralWaveforms) {
  // Two records give channel 0 two waveforms. Each single-waveform call refuses with its own
  // status, sets actual to 0 and never reaches fetchCore.
  acquire(32, 2);
  ViInt32 actual = -1;
  double values[5] = {};
  std::vector<double> samples(64);
  EXPECT_EQ(object_->wiroGenericFetch(vi(), "0", 32, 8, &actual, 1.0, &values[0], &values[1], &values[2],
                                      &values[3], &values[4], samples.data()),
            kSingleWaveformFetch);
  EXPECT_EQ(actual, 0);
  actual = -1;
  EXPECT_EQ(object_->wiroGenericRead(vi(), "0", 32, 8, &actual, 1.0, &values[0], &values[1], &values[2], &values[3],
                                     &values[4], samples.data()),
            kOneWaveformOnly);
  EXPECT_EQ(actual, 0);
  EXPECT_EQ(object_->fetches, 0);
}

TEST_F(SimulatedFetch, GenericMultiFetchCopiesEveryWaveformAndNothingAfterAFailure) {
  acquire(32, 2);
  ViInt32 actual[4] = {-1, -1, -1, -1};
  double outputs[5][4];
  for (auto& row : outputs)
    for (double& v : row) v = -1.0;
  std::vector<double> samples(4 * 32);
  // Each per-waveform array has four entries: two channels times two records.
  auto call = [&](const char* list, ViInt32 samplesPerWaveform) {
    return object_->wiroGenericMultiFetch(vi(), list, samplesPerWaveform, 8, actual, 1.0, outputs[0], outputs[1],
                                          outputs[2], outputs[3], outputs[4], samples.data(), VI_FALSE);
  };
  ASSERT_EQ(Ivi_SetAttributeViBoolean(vi(), "1", kChannelEnabled, 0, VI_FALSE), 0);
  EXPECT_EQ(call("0,1", 32), kNotEnabled);
  // On refusal only actual[0] is set, to 0. The other entries and every output keep -1.
  EXPECT_EQ(actual[0], 0);
  for (int k = 1; k < 4; ++k) EXPECT_EQ(actual[k], -1);
  for (auto& row : outputs)
    for (double v : row) EXPECT_EQ(v, -1.0);
  ASSERT_EQ(Ivi_SetAttributeViBoolean(vi(), "1", kChannelEnabled, 0, VI_TRUE), 0);
  // After re-enabling channel 1, commit and initiate are run again before the fetch that succeeds.
  ASSERT_EQ(object_->commit(vi()), 0);
  ASSERT_EQ(object_->initiateAcquisition(vi()), 0);
  EXPECT_EQ(call("0,1", 32), 0);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(actual[k], 32);
    EXPECT_GT(outputs[2][k], 0.0);
  }
}

TEST_F(SimulatedFetch, WaveformOperationsFillTheirOutputsAndConvertTheReadLimit) {
  acquire(50, 1);
  std::vector<double> samples(50);
  ViInt32 actual = 0;
  double initialX = -1.0;
  double xIncrement = 0.0;
  EXPECT_EQ(object_->fetchWaveform(vi(), "0", 50, samples.data(), &actual, &initialX, &xIncrement), 0);
  EXPECT_EQ(actual, 50);
  EXPECT_GT(xIncrement, 0.0);
  struct Row {
    ViInt32 milliseconds;
    double seconds;
  };
  // readWaveform takes milliseconds and the core sees seconds: 999 becomes 0.999, 2500 becomes
  // 2.5, and -1 stays -1.
  const Row rows[] = {{-1, -1.0}, {999, 0.999}, {1000, 1.0}, {2500, 2.5}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.milliseconds);
    EXPECT_EQ(object_->readWaveform(vi(), "0", 50, row.milliseconds, samples.data(), &actual, &initialX, &xIncrement),
              0);
    EXPECT_EQ(object_->lastTimeout, row.seconds);
  }
  std::vector<std::int16_t> raw(2 * 50);
  ViInt32 actuals[2] = {};
  double x0[2] = {};
  double dx[2] = {};
  double gains[2] = {};
  double offsets[2] = {};
  // Two channels of one record: actuals and gains are filled for each waveform, so the second
  // entries are checked.
  EXPECT_EQ(object_->fetchMultiBinary16Waveform(vi(), "0,1", 0, 0, 50, raw.data(), actuals, x0, dx, gains, offsets),
            0);
  EXPECT_EQ(actuals[1], 50);
  EXPECT_NE(gains[1], 0.0);
  // A single-waveform operation has room for one waveform only.
  EXPECT_EQ(object_->fetchWaveform(vi(), "0,1", 50, samples.data(), &actual, &initialX, &xIncrement),
            kOneWaveformOnly);
}

TEST_F(SimulatedFetch, WaitForTheAcquisitionReturnsAtOnceForZeroAndPollsOtherwise) {
  // A limit of 0 returns without polling, even with a status that would need 1000 polls.
  object_->pollsUntilComplete = 1000;
  EXPECT_EQ(object_->waitForAcquisitionToFinish(vi(), 0), 0);
  EXPECT_EQ(object_->polls, 0);
  object_->pollsUntilComplete = 3;
  // A limit of -1 polls until done, here exactly three times.
  EXPECT_EQ(object_->waitForAcquisitionToFinish(vi(), -1), 0);
  EXPECT_EQ(object_->polls, 3);
  object_->polls = 0;
  object_->pollsUntilComplete = 1 << 30;
  // A limit of 20 against a status that never completes ends with this status, which is also
  // recorded as the session error.
  EXPECT_EQ(object_->waitForAcquisitionToFinish(vi(), 20), static_cast<ViStatus>(0xBFFA2003u));
  EXPECT_EQ(session_.takeError().primary, static_cast<ViStatus>(0xBFFA2003u));
}

}  // namespace
