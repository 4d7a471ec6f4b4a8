// A simulated session of each variant end to end: commit, initiate, and multi-record fetches
// of every data type with each record's waveform information; the fetch's refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "source/zu4410API/hardware/ZephralSimulated.h"
#include "support/zuerr/Exception.h"
#include "tests/zusdo/expert/RecordingRouteControl.h"
#include "zusdo/fetch/WaveformInfo.h"
#include "zusdo/session/FetchTimer.h"
#include "zusdo/session/ModelSessions.h"
#include "zusdo/session/SessionFetch.h"

namespace {

// Expected zuerr status codes; the unsigned literals are cast so they compare equal to the signed
// code an exception carries.
constexpr std::int32_t kFetchInvalidValue = static_cast<std::int32_t>(0xBFFA0010u);
constexpr std::int32_t kNotInitiated = static_cast<std::int32_t>(0xBFFA402Au);

// Runs call and returns the zuerr::Exception it throws, or a default-constructed one if it returns
// normally; the tests treat a status code of 0 from that default as success. Exceptions of any
// other type propagate.
template <typename F>
zuerr::Exception failureOf(F&& call) {
  try {
    call();
  } catch (const zuerr::Exception& e) {
    return e;
  }
  return zuerr::Exception();
}

// Builds the hardware and a recording route control, both shared with the session, then fills
// exactly one of the two unique_ptrs, with key 7, so each test can drive either variant through
// session.
struct SimulatedSession {
  explicit SimulatedSession(std::int32_t productId, bool brontal = false)
      : hardware(zu4410API::makeZephralSimulated(productId)),
        routeControl(std::make_shared<zusdo_test::RecordingRouteControl>()) {
    if (brontal) {
      brontalSession.reset(
          new zu4410API::BrontalSession(hardware, routeControl, "PXI1Slot2", "Dev1", "Dev1", 7));
      session = brontalSession.get();
    } else {
      zephralSession.reset(
          new zu4410API::ZephralSession(hardware, routeControl, "PXI1Slot2", "Dev1", "Dev1", 7));
      session = zephralSession.get();
    }
  }
  // T chooses the registry's typed accessor for the attribute id; an empty channel string is used
  // for the session-wide attributes below.
  template <typename T>
  void set(std::int32_t id, const char* channel, const T& value) {
    session->registry.getPublicAPIAttribute<T>(id, channel).set(value);
  }
  // Records of samples on every channel, all channels fetched.
  void configure(std::int64_t records, std::int64_t samples) {
    // Channels are named by their decimal index, 0 to n-1; the same record count goes into both
    // 1150001 and 1150080, so the fetch tests size their destinations as records times channels.
    const std::uint32_t channels = hardware->getNumberOfChannels();
    for (std::uint32_t c = 0; c < channels; ++c) {
      const std::string name = std::to_string(c);
      set<bool>(1250005, name.c_str(), true);
      set<bool>(1150501, name.c_str(), true);
    }
    set<std::int64_t>(1150001, "", records);
    set<std::int64_t>(1250009, "", samples);
    set<std::int64_t>(1150080, "", records);
  }
  std::shared_ptr<zusdo::HardwareInterface> hardware;
  std::shared_ptr<zusdo_test::RecordingRouteControl> routeControl;
  std::unique_ptr<zu4410API::ZephralSession> zephralSession;
  std::unique_ptr<zu4410API::BrontalSession> brontalSession;
  // Non-owning; it points into whichever unique_ptr the constructor filled, so it is valid for the
  // life of this struct.
  zu4410API::ModelSessionBase* session = nullptr;
};

// One buffer and one record per waveform, in the order channel groups within records.
template <typename T>
struct Destinations {
  // Allocates zero-filled buffers and one WaveformInfo per waveform, then collects their addresses
  // into the void* arrays that fetch takes; the vectors are not resized afterwards, so those
  // addresses stay valid.
  Destinations(std::size_t waveforms, std::size_t samples)
      : data(waveforms, std::vector<T>(samples, T(0))), info(waveforms) {
    for (std::size_t i = 0; i < waveforms; ++i) {
      dataPointers.push_back(data[i].data());
      infoPointers.push_back(&info[i]);
    }
  }
  std::vector<std::vector<T>> data;
  std::vector<::WaveformInfo> info;
  std::vector<void*> dataPointers;
  std::vector<void*> infoPointers;
};

TEST(SimulatedFetch, EveryDataTypeOfEveryChannelWithItsWaveformInformation) {
  for (const bool brontal : {false, true}) {
    SCOPED_TRACE(brontal ? "second variant" : "first variant");
    // 0x7791 has eight channels, so three records give 3 × 8 = 24 waveforms, the count used below.
    SimulatedSession s(0x7791, brontal);
    s.configure(3, 1000);
    s.session->commit();
    s.session->initiate();
    std::int32_t state = 0;
    s.session->getSessionState(&state);
    EXPECT_EQ(state, 8);
    const std::size_t waveforms = 3 * 8;
    // The x increment of every waveform must equal the reciprocal of this rate.
    const double rate = s.session->registry.getPublicAPIAttribute<double>(1250010, "").get();
    EXPECT_GT(rate, 0.0);

    Destinations<double> scaled(waveforms, 1000);
    // The value written to 1150502 matches the byte size of the destination element in every fetch
    // of these tests: 8 for double, 2 for int16, 1 and 4 below.
    s.set<std::int32_t>(1150502, "", 8);
    s.session->fetch(scaled.dataPointers.data(), scaled.infoPointers.data(), 5.0);
    for (std::size_t w = 0; w < waveforms; ++w) {
      SCOPED_TRACE(w);
      const ::WaveformInfo& info = scaled.info[w];
      EXPECT_EQ(info.actualSamples, 1000);
      EXPECT_DOUBLE_EQ(info.xIncrement, 1.0 / rate);
      const auto& wave = scaled.data[w];
      EXPECT_TRUE(std::any_of(wave.begin(), wave.end(), [](double v) { return v != 0.0; }));
    }
    Destinations<std::int16_t> raw(waveforms, 1000);
    s.set<std::int32_t>(1150502, "", 2);
    // A timeout of -1.0 is the unlimited case of FetchTimer (see its test below), and the 0.0
    // further down is the no-wait case; both must still return the full records here.
    s.session->fetch(raw.dataPointers.data(), raw.infoPointers.data(), -1.0);
    for (std::size_t w = 0; w < waveforms; ++w) {
      // The raw codes come with the gain that turns them into volts; the doubles are volts.
      EXPECT_GT(raw.info[w].gain, 0.0) << w;
      EXPECT_LT(raw.info[w].gain, 1.0) << w;
      // Doubles come back already scaled, so their gain must be exactly 1, while the raw gains lie
      // strictly between 0 and 1.
      EXPECT_EQ(scaled.info[w].gain, 1.0) << w;
      const auto& wave = raw.data[w];
      EXPECT_NE(*std::max_element(wave.begin(), wave.end()), *std::min_element(wave.begin(), wave.end()))
          << w;
    }
    // Both sizes are fetched into int32 buffers, wide enough for either; checking the last
    // waveform's count shows the fetch reached the end of the pointer array.
    for (const std::int32_t bytes : {1, 4}) {
      s.set<std::int32_t>(1150502, "", bytes);
      std::vector<std::vector<std::int32_t>> words(waveforms, std::vector<std::int32_t>(1000));
      Destinations<std::int32_t> any(waveforms, 1000);
      s.session->fetch(any.dataPointers.data(), any.infoPointers.data(), 0.0);
      EXPECT_EQ(any.info[waveforms - 1].actualSamples, 1000) << bytes;
    }
  }
}

// The volts of one record through each data type's scaling (raw x gain + offset of its
// waveform record; doubles come with gain 1 and offset 0): the same, to the coarser code's step.
TEST(SimulatedFetch, EveryDataTypeGivesTheSameVolts) {
  for (const bool brontal : {false, true}) {
    for (const bool calibrated : {false, true}) {
      SCOPED_TRACE(std::string(brontal ? "second variant" : "first variant") +
                   (calibrated ? ", scaling on" : ", scaling off"));
      // 0x7794 has four channels; the brontal flag, not the product id, chooses the session class
      // here.
      SimulatedSession s(0x7794, brontal);
      s.configure(1, 500);
      s.set<double>(1100124, "", 0.0);
      for (const char* channel : {"0", "1", "2", "3"}) s.set<bool>(1150299, channel, calibrated);
      s.session->initiate();
      std::vector<std::vector<double>> volts;
      std::vector<double> steps;
      // Each call appends four volt vectors and four gains, so after the four calls index 4 × k +
      // c holds data type k (int8, int16, int32, double, in call order) for channel c, and the
      // doubles sit at 12 + c.
      const auto fetch = [&](auto zero, std::int32_t type) {
        using T = decltype(zero);
        s.set<std::int32_t>(1150502, "", type);
        Destinations<T> d(4, 500);
        s.session->fetch(d.dataPointers.data(), d.infoPointers.data(), 5.0);
        for (std::size_t c = 0; c < 4; ++c) {
          std::vector<double> v;
          for (T raw : d.data[c]) v.push_back(static_cast<double>(raw) * d.info[c].gain + d.info[c].offset);
          volts.push_back(v);
          steps.push_back(d.info[c].gain);
        }
      };
      fetch(std::int8_t{0}, 1);
      fetch(std::int16_t{0}, 2);
      fetch(std::int32_t{0}, 4);
      fetch(double{0}, 8);
      for (std::size_t c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        const std::vector<double>& reference = volts[12 + c];  // the doubles
        EXPECT_EQ(1.0, steps[12 + c]);
        // Requiring a peak above 0.1 V keeps the comparison from passing on an all-zero record.
        ASSERT_GT(*std::max_element(reference.begin(), reference.end()), 0.1);
        for (std::size_t type = 0; type < 3; ++type) {
          for (std::size_t n = 0; n < reference.size(); ++n) {
            // The tolerance is one step of the coarser code, widened by 0.1% for rounding; for
            // example a gain of 0.01 V allows 0.01001 V.
            ASSERT_NEAR(reference[n], volts[4 * type + c][n], steps[4 * type + c] * 1.001)
                << "data type " << type << ", sample " << n;
          }
        }
      }
    }
  }
}

// Each read-pointer fetch goes on where the last one ended; a new acquisition starts at 0.
TEST(SimulatedFetch, ReadPointerFetchesAdvanceAndStartAgainWithANewAcquisition) {
  SimulatedSession s(0x7794);
  s.configure(1, 2000);
  s.set<double>(1100124, "", 0.0);
  s.set<std::int32_t>(1150502, "", 4);
  s.set<std::int32_t>(1150077, "", 388);
  // Each fetch must return 500 samples (checked below), so the four fetches cover the 2000
  // configured exactly once.
  s.set<std::int64_t>(1150500, "", 500);
  s.session->initiate();
  const double interval = 1.0 / s.session->registry.getPublicAPIAttribute<double>(1250010, "").get();
  std::vector<double> initialX;
  std::vector<std::vector<std::int32_t>> samples;
  for (int i = 0; i < 4; ++i) {
    Destinations<std::int32_t> d(4, 500);
    s.session->fetch(d.dataPointers.data(), d.infoPointers.data(), 5.0);
    EXPECT_EQ(500, d.info[0].actualSamples);
    initialX.push_back(d.info[0].relativeInitialX);
    samples.push_back(d.data[0]);
  }
  for (std::size_t i = 1; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Fetch i must start 500 × i intervals after the first: at a 4 ns interval, fetch 2 starts 4
    // µs later. The tolerance is a millionth of an interval.
    EXPECT_NEAR(initialX[0] + 500.0 * interval * static_cast<double>(i), initialX[i], interval * 1e-6);
    // Consecutive chunks must differ, which shows the read pointer really moved on.
    EXPECT_NE(samples[i - 1], samples[i]);
  }
  s.session->abort();
  s.session->initiate();
  Destinations<std::int32_t> again(4, 500);
  s.session->fetch(again.dataPointers.data(), again.infoPointers.data(), 5.0);
  // A new acquisition draws a new phase within one sample interval.
  EXPECT_NEAR(initialX[0], again.info[0].relativeInitialX, interval);
}

TEST(SimulatedFetch, EvenChannelsCarryASineOddChannelsASquare) {
  SimulatedSession s(0x7794);
  s.configure(1, 4000);
  s.set<double>(1100124, "", 0.0);
  s.session->commit();
  s.session->initiate();
  s.set<std::int32_t>(1150502, "", 8);
  // The buffers are sized to the length read back from 1250008, which must be at least the 4000
  // configured.
  const std::int64_t length = s.session->registry.getPublicAPIAttribute<std::int64_t>(1250008, "").get();
  ASSERT_GE(length, 4000);
  Destinations<double> d(4, static_cast<std::size_t>(length));
  s.session->fetch(d.dataPointers.data(), d.infoPointers.data(), 5.0);
  for (std::size_t c = 0; c < 4; ++c) {
    const auto& wave = d.data[c];
    const double high = *std::max_element(wave.begin(), wave.end());
    const double low = *std::min_element(wave.begin(), wave.end());
    ASSERT_GT(high, low) << c;
    // A square spends its samples at the two levels, a sine in between.
    const double middle = 0.5 * (high + low), quarter = 0.25 * (high - low);
    const auto nearMiddle =
        std::count_if(wave.begin(), wave.end(), [&](double v) { return std::fabs(v - middle) < quarter; });
    if (c % 2 == 0)
      EXPECT_GT(nearMiddle, 1000) << c;
    else
      EXPECT_LT(nearMiddle, 200) << c;
  }
}

TEST(SimulatedFetch, RefusalsBeforeAnInitiateAndOfUnusableTimeouts) {
  SimulatedSession s(0x7791);
  s.configure(1, 100);
  Destinations<double> d(8, 100);
  // Before commit and after commit alone, the fetch must be refused as not initiated.
  EXPECT_EQ(
      failureOf([&] { s.session->fetch(d.dataPointers.data(), d.infoPointers.data(), 1.0); }).status.code,
      kNotInitiated);
  s.session->commit();
  EXPECT_EQ(
      failureOf([&] { s.session->fetch(d.dataPointers.data(), d.infoPointers.data(), 1.0); }).status.code,
      kNotInitiated);
  s.session->initiate();
  s.set<std::int32_t>(1150502, "", 8);
  // 2147483.647 s is 2147483647 ms, the largest int32, and is accepted. One more millisecond and
  // NaN are refused with kFetchInvalidValue and text naming kUsageTypeSpecifiedTimeout.
  EXPECT_EQ(failureOf([&] {
              s.session->fetch(d.dataPointers.data(), d.infoPointers.data(), 2147483.647);
            }).status.code,
            0);
  for (const double refused : {2147483.648, std::numeric_limits<double>::quiet_NaN()}) {
    const zuerr::Exception e =
        failureOf([&] { s.session->fetch(d.dataPointers.data(), d.infoPointers.data(), refused); });
    EXPECT_EQ(e.status.code, kFetchInvalidValue) << refused;
    EXPECT_NE(std::string(e.status.text).find("kUsageTypeSpecifiedTimeout"), std::string::npos);
  }
  // A null data pointer array is refused with the same code as a bad timeout.
  EXPECT_EQ(failureOf([&] { s.session->fetch(nullptr, d.infoPointers.data(), 1.0); }).status.code,
            kFetchInvalidValue);
  // Abort leaves the records fetchable.
  s.session->abort();
  EXPECT_EQ(
      failureOf([&] { s.session->fetch(d.dataPointers.data(), d.infoPointers.data(), 1.0); }).status.code, 0);
  // After uncommit the records are no longer fetchable, and the fetch again reports not initiated.
  s.session->uncommit();
  EXPECT_EQ(
      failureOf([&] { s.session->fetch(d.dataPointers.data(), d.infoPointers.data(), 1.0); }).status.code,
      kNotInitiated);
}

TEST(SessionFetch, ReferenceOffsetsThatGiveNoTimeAreNotFound) {
  // Traced: 10 / 1.25e8 = 8e-8, times 1/4 and negated, gives -2e-8. A zero first argument yields
  // -0.0 rather than no value.
  EXPECT_DOUBLE_EQ(*zusdo::referenceOffsetSeconds(1, 4, 10, 1.25e8), -(10 / 1.25e8) / 4);
  EXPECT_EQ(*zusdo::referenceOffsetSeconds(0, 1, 10, 1.25e8), -0.0);
  for (const auto& bad : std::vector<std::pair<std::pair<std::uint64_t, std::uint64_t>, double>>{
           {{0, 0}, 1.25e8},
           {{3, 0}, 1.25e8},
           {{1, 2}, 0.0},
           {{1, 2}, -1.25e8},
           {{1, 2}, std::numeric_limits<double>::infinity()},
           {{1, 2}, std::numeric_limits<double>::quiet_NaN()}}) {
    // A zero second or third argument, or a rate that is zero, negative, infinite or NaN, must
    // yield no value instead of a time.
    EXPECT_FALSE(zusdo::referenceOffsetSeconds(bad.first.first, bad.first.second, 10, bad.second))
        << bad.first.first << "/" << bad.first.second << " at " << bad.second;
  }
  EXPECT_FALSE(zusdo::referenceOffsetSeconds(1, 2, 0, 1.25e8));
}

TEST(SessionFetch, ReferenceShiftIsRangeCheckedBeforeConversion) {
  // -1e-8 / 4e-9 = -2.5 yields -2, and -8e-9 / 4e-9 gives exactly -2.
  EXPECT_EQ(zusdo::referenceShiftSamples(-1e-8, 4e-9), -2);
  EXPECT_EQ(zusdo::referenceShiftSamples(-8e-9, 4e-9), -2);
  EXPECT_EQ(zusdo::referenceShiftSamples(0.0, 4e-9), 0);
  // A zero, NaN or tiny interval would put the quotient out of range (-1 / 1e-300 is -1e300), so
  // the call must throw before converting.
  for (const double interval : {0.0, 1e-300, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(failureOf([&] { zusdo::referenceShiftSamples(-1.0, interval); }).status.code,
              static_cast<std::int32_t>(0xBFFA9178u))
        << interval;
  }
}

}  // namespace

namespace {

TEST(FetchTimer, WaitsWithoutLimitNotAtAllOrUntilTheDeadline) {
  const zusdo::FetchTimer infinite(-1.0);
  // -1 stands for no limit; cast to uint32 it becomes 0xFFFFFFFF, the value handed on as an
  // unlimited wait.
  EXPECT_EQ(infinite.remainingMilliseconds(), -1);
  EXPECT_EQ(static_cast<std::uint32_t>(infinite.remainingMilliseconds()), 0xFFFFFFFFu);
  EXPECT_FALSE(infinite.isExpired());
  // Zero, and any other negative such as -2, mean no wait: zero milliseconds remain and the timer
  // is already expired.
  for (const double immediate : {0.0, -2.0}) {
    const zusdo::FetchTimer timer(immediate);
    EXPECT_EQ(timer.remainingMilliseconds(), 0);
    EXPECT_TRUE(timer.isExpired());
  }
  const zusdo::FetchTimer largest(zusdo::FetchTimer::kMaximumSeconds);
  EXPECT_LE(largest.remainingMilliseconds(), 2147483647);
  // The lower bound leaves up to 647 ms for the time elapsed between construction and the check.
  EXPECT_GT(largest.remainingMilliseconds(), 2147483000);
  // A deadline that has passed still grants the hardware 1 ms.
  const zusdo::FetchTimer tiny(1e-9);
  // The busy wait ensures the deadline has passed before the remaining time is read.
  while (!tiny.isExpired()) {
  }
  EXPECT_EQ(tiny.remainingMilliseconds(), 1);
}

TEST(SessionFetch, AFetchThatDoesNotWaitKeepsWhatIsThere) {
  zusdo::FetchParameters parameters;
  parameters.numberOfSamples = 100;
  parameters.decimatedSampleRate = 1e6;
  zusdo::FetchStateVector states(1);
  auto recordsUpTo = [&](std::uint64_t count) {
    std::vector<zusdo::FetchRecord> records;
    for (std::uint64_t r = 0; r < count; ++r)
      records.emplace_back(r, std::vector<void*>(), std::vector<::WaveformInfo*>(), nullptr, nullptr, 1u,
                           &parameters, &states);
    return records;
  };
  auto numbers = [](const std::vector<zusdo::FetchRecord>& records) {
    std::vector<std::uint64_t> list;
    for (const auto& r : records) list.push_back(r.recordNumber());
    return list;
  };
  std::vector<zusdo::FetchRecord> records = recordsUpTo(10);
  // With arguments 4 and 40 and true, records after 4 are dropped, record 4 is cut to 40 samples,
  // and the earlier ones keep their full 100.
  zusdo::pruneForImmediateFetch(records, 4, 40, true, zusdo::kFetchRelativeToStart);
  EXPECT_EQ(numbers(records), std::vector<std::uint64_t>({0, 1, 2, 3, 4}));
  EXPECT_EQ(records[4].numberOfSamples(), 40u);
  EXPECT_EQ(records[3].numberOfSamples(), 100u);
  // Nothing of a trigger-relative record yet, or the record not reached: it goes too.
  records = recordsUpTo(10);
  zusdo::pruneForImmediateFetch(records, 4, 0, true, zusdo::kFetchRelativeToTrigger);
  EXPECT_EQ(numbers(records), std::vector<std::uint64_t>({0, 1, 2, 3}));
  records = recordsUpTo(10);
  // With false, record 4 is dropped as well, even though it has 40 samples.
  zusdo::pruneForImmediateFetch(records, 4, 40, false, zusdo::kFetchRelativeToStart);
  EXPECT_EQ(numbers(records), std::vector<std::uint64_t>({0, 1, 2, 3}));
  records = recordsUpTo(10);
  // Pruning that would leave no record at all must throw instead of returning an empty list.
  EXPECT_EQ(failureOf([&] {
              zusdo::pruneForImmediateFetch(records, 0, 0, false, zusdo::kFetchRelativeToStart);
            }).status.code,
            static_cast<std::int32_t>(0xBFFA4016u));
}

}  // namespace
