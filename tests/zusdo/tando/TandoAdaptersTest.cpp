/*
 * Checks the Tando adapters that turn service calls into hardware or session calls, and turn
 * failures into Status codes. RecordingSync implements SynchronizationInterface and logs only the
 * measure, Tando coarse, fine timebase and coarse timebase calls as text. TandoAdjustmentImpl runs
 * against it using attributes registered in a SessionPolicyFixture registry. FakeTandoSession
 * records its calls and can be switched to deliver a timestamp or to throw. With it the tests
 * check how TandoDriverClientImpl and TandoTimestampAdjusterImpl pass results through, and what
 * code and JSON text each exception becomes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/zusdo/SessionPolicyFixture.h"
#include "zusdo/attributes/PlainAttribute.h"
#include "zusdo/hardware/SynchronizationInterface.h"
#include "zusdo/session/SessionErrors.h"
#include "zusdo/tando/TandoAdapters.h"

namespace {

// Every override that does not log does nothing and returns 0.0 or false.
class RecordingSync : public zusdo::SynchronizationInterface {
 public:
  std::vector<std::string> calls;
  double measureSyncTiming(std::uint32_t timeoutMs) override {
    calls.push_back("measure " + std::to_string(timeoutMs));
    return 0.0;
  }
  void configureTandoGenerator(std::uint32_t, std::uint32_t) override {}
  void adjustTandoCoarse(std::uint32_t amount, std::uint32_t timeoutMs) override {
    calls.push_back("tando " + std::to_string(amount) + " " + std::to_string(timeoutMs));
  }
  void resetSyncMeasurement() override {}
  void disableSyncMeasurement() override {}
  void sendSyncPulse() override {}
  void configureTriggerSync(bool, bool, bool, bool) override {}
  void adjustSampleClockTimebase(bool absolute, double time) override {
    // std::to_string prints six decimals, so a time below 5e-7 shows as 0.000000.
    calls.push_back(std::string("fine ") + (absolute ? "absolute " : "relative ") + std::to_string(time));
  }
  void adjustSampleClockTimebaseCoarse(std::int32_t periods) override {
    calls.push_back("coarse " + std::to_string(periods));
  }
  double getSampleClockTimebaseAdjustment() override { return 0.0; }
  void adjustReferenceTriggers(std::uint64_t, const std::vector<std::int64_t>&, std::uint32_t) override {}
  double getStartTimestampInfo(std::uint64_t, std::int32_t, bool*) override { return 0.0; }
  bool hasSyncStateChanged() override { return false; }
};

struct TandoAdjustment : ::testing::Test {
  zusdo_test::SessionPolicyFixture f;
  // Registers attributes 1150374 (starting 0), 12380 (period, starting 4e-9) and 10706 (starting
  // 2.0) for the adjustment to read.
  zusdo::PlainAttribute<double> absoluteOffset{f.registry, 1150374, 0.0, nullptr, nullptr};
  zusdo::PlainAttribute<double> period{f.registry, 12380, 4e-9, nullptr, nullptr};
  zusdo::PlainAttribute<double> reference{f.registry, 10706, 2.0, nullptr, nullptr};
  RecordingSync hardware;
  boost::mutex sessionMutex;
  zusdo::TandoAdjustmentImpl adjustment{&hardware, &f.registry, &sessionMutex};
};

TEST_F(TandoAdjustment, CoarseTandoAndFineTimebaseReachTheHardware) {
  zuerr::Status status;
  // The log expects "tando 3 1000": the hardware receives 3 as the amount and 1000 as the timeout,
  // and 99 does not reach it.
  adjustment.adjustTandoCoarse(99, 3, &status);
  // With offset 1150374 still 0, the fine adjustment reaches the hardware as a relative
  // adjustment.
  adjustment.adjustSampleClockTimebase(2e-12, 5.0, &status);
  absoluteOffset.attribute.set(1e-12);  // the user's own offset now rules
  // With a nonzero offset, the same call makes no hardware call; the log holds only two entries.
  adjustment.adjustSampleClockTimebase(2e-12, 5.0, &status);
  EXPECT_EQ(0, status.code);
  EXPECT_EQ((std::vector<std::string>{"tando 3 1000", "fine relative 0.000000"}), hardware.calls);
}

// The count is floor(t / period + 0.5): it moves at the half period, also below zero; it is
// skipped when 0 or equal to attribute 10706.
TEST_F(TandoAdjustment, CoarseTimebaseRoundsToWholePeriods) {
  const struct {
    double periods;  // t / period
    const char* expected;
  } cases[] = {{0.0, nullptr},       {0.49, nullptr},     {0.5, "coarse 1"},   {1.49, "coarse 1"},
               {1.5, nullptr},       {2.49, nullptr},     {2.5, "coarse 3"},   {-0.5, nullptr},
               {-0.51, "coarse -1"}, {-2.6, "coarse -3"}, {-2.4, "coarse -2"}, {7.0, "coarse 7"}};
  // 0.25 is a power of two, so periods * 0.25 / 0.25 is exact and the rounding is tested without
  // floating-point error.
  period.attribute.setValue(0.25);  // a period whose products stay exact
  for (const auto& c : cases) {
    SCOPED_TRACE(c.periods);
    hardware.calls.clear();
    zuerr::Status status;
    // Traces: 0.49 gives floor(0.99) = 0, skipped; 1.5 gives 2, equal to attribute 10706, skipped;
    // -0.51 gives floor(-0.01) = -1; -2.6 gives floor(-2.1) = -3.
    adjustment.adjustSampleClockTimebaseCoarse(c.periods * 0.25, &status);
    EXPECT_EQ(0, status.code);
    EXPECT_EQ(c.expected != nullptr ? std::vector<std::string>{c.expected} : std::vector<std::string>{},
              hardware.calls);
  }
}

TEST_F(TandoAdjustment, CoarseTimebaseNeedsAPositivePeriodAndACountWithin32Bits) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    double period;
    double time;
  } refusals[] = {{"period 0 (its default)", 0.0, 1e-9},
                  {"negative period", -4e-9, 1e-9},
                  {"infinite period", std::numeric_limits<double>::infinity(), 1e-9},
                  {"time NaN", 4e-9, nan},
                  {"count above int32", 1.0, 2147483647.5},
                  {"count below int32", 1.0, -2147483648.6}};
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.name);
    period.attribute.setValue(r.period);
    hardware.calls.clear();
    zuerr::Status status;
    adjustment.adjustSampleClockTimebaseCoarse(r.time, &status);
    EXPECT_EQ(zusdo::kErrorInvalidValue, status.code);
    // A refused value must reach the hardware not at all.
    EXPECT_TRUE(hardware.calls.empty());
  }
  period.attribute.setValue(1.0);
  zuerr::Status status;
  // -2147483648.4 + 0.5 floors to INT32_MIN, and 2147483646.6 + 0.5 floors to INT32_MAX; both
  // extremes are accepted.
  adjustment.adjustSampleClockTimebaseCoarse(-2147483648.4, &status);
  adjustment.adjustSampleClockTimebaseCoarse(2147483646.6, &status);
  EXPECT_EQ(0, status.code);
  EXPECT_EQ((std::vector<std::string>{"coarse -2147483648", "coarse 2147483647"}), hardware.calls);
}

// With fail set, configureSyncPulse throws code -77, measureSyncTiming throws std::bad_alloc and
// getTandoTimestamp throws std::runtime_error. deliver controls whether a timestamp of 5/7 is
// returned.
struct FakeTandoSession {
  std::vector<std::string> calls;
  bool deliver = false;
  bool fail = false;
  void resetSyncMeasurement() { calls.push_back("reset"); }
  void configureSyncMeasurement() { calls.push_back("configure"); }
  void configureSyncPulse() {
    calls.push_back("pulse");
    if (fail) atat_test::throwCode(-77);
  }
  void measureSyncTiming(double* value) {
    calls.push_back("measure");
    if (fail) throw std::bad_alloc();
    *value = 3e-9;
  }
  bool getTandoTimestamp(std::uint32_t record, std::uint64_t* numerator, std::uint64_t* denominator,
                         double timeout) {
    calls.push_back("timestamp " + std::to_string(record) + " " + std::to_string(timeout));
    if (fail) throw std::runtime_error("lost");
    if (!deliver) return false;
    *numerator = 5;
    *denominator = 7;
    return true;
  }
};

TEST(TandoDriverClient, RunsTheSessionsOperationsAndReportsTheirErrors) {
  FakeTandoSession session;
  zusdo::TandoDriverClientImpl<FakeTandoSession> client(&session);
  zuerr::Status status;
  client.resetSyncMeasurement(1, &status);
  client.configureSyncMeasurement(1, &status);
  client.configureSyncPulse(1, &status);
  // emptyHook makes no session call; the log below holds only the four operations.
  client.emptyHook(1, &status);
  EXPECT_EQ(3e-9, client.measureSyncTiming(0, 0, 0, &status));
  EXPECT_EQ((std::vector<std::string>{"reset", "configure", "pulse", "measure"}), session.calls);

  session.fail = true;
  client.configureSyncPulse(1, &status);
  // A thrown zuerr code passes into status unchanged.
  EXPECT_EQ(-77, status.code);
  zuerr::Status memory;
  // std::bad_alloc returns 0.0 and becomes -52000 with outOfMemoryError text naming the exception.
  EXPECT_EQ(0.0, client.measureSyncTiming(0, 0, 0, &memory));
  EXPECT_EQ(-52000, memory.code);
  EXPECT_EQ(
      R"({"error_constant":"Errors::outOfMemoryError","component":"zu4410api","std_exception_what":"std::bad_alloc"})",
      atat_test::withoutSite(memory.text));
}

TEST(TandoTimestampAdjuster, ZeroMeansNotYetAndOneMeansFinished) {
  FakeTandoSession session;
  zusdo::TandoTimestampAdjusterImpl<FakeTandoSession> adjuster(&session);
  zuerr::Status status;
  std::uint64_t n = 0, d = 0;
  // Returns 0 while the session has no timestamp yet, and 1 once it delivers one, with 5 and 7
  // copied out. The timeout passed to the session is 0.
  EXPECT_EQ(0, adjuster.adjustTimestamp(4, &n, &d, &status));
  EXPECT_EQ(0, status.code);
  session.deliver = true;
  EXPECT_EQ(1, adjuster.adjustTimestamp(4, &n, &d, &status));
  EXPECT_EQ(5u, n);
  EXPECT_EQ(7u, d);
  EXPECT_EQ((std::vector<std::string>{"timestamp 4 0.000000", "timestamp 4 0.000000"}), session.calls);

  session.fail = true;
  // An exception also returns 1, and becomes -52003 with internalSoftwareError text.
  EXPECT_EQ(1, adjuster.adjustTimestamp(4, &n, &d, &status));
  EXPECT_EQ(-52003, status.code);
  EXPECT_EQ(
      R"({"error_constant":"Errors::internalSoftwareError","component":"zu4410api","std_exception_what":"lost"})",
      atat_test::withoutSite(status.text));
  // Once status holds an error, the call returns 1 without calling the session, so the log stays
  // at three entries.
  EXPECT_EQ(1, adjuster.adjustTimestamp(4, &n, &d, &status));
  EXPECT_EQ(3u, session.calls.size());
}

}  // namespace
