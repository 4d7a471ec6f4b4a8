// A session's Tando timestamp of a record, as the synchronisation service asks for it.
#include <gtest/gtest.h>

#include <boost/numeric/conversion/cast.hpp>
#include <cmath>
#include <cstdint>
#include <memory>

#include "tests/zusdo/RecordingHardware.h"
#include "tests/zusdo/expert/RecordingRouteControl.h"
#include "zusdo/session/ModelSessions.h"

namespace {

// A board whose records have the trigger time the test sets.
class TimedHardware : public zusdo_test::RecordingHardware {
 public:
  double time = 0.0;
  bool valid = true;
  std::int32_t lastTimeout = 0;

  double getStartTimestampInfo(std::uint64_t, std::int32_t timeoutMs, bool* ok) override {
    lastTimeout = timeoutMs;
    *ok = valid;
    return time;
  }
};

struct TandoTimestamp : ::testing::Test {
  std::shared_ptr<TimedHardware> hardware = std::make_shared<TimedHardware>();
  std::shared_ptr<zusdo_test::RecordingRouteControl> routeControl =
      std::make_shared<zusdo_test::RecordingRouteControl>();
  zu4410API::ZephralSession session{hardware, routeControl, "PXI1Slot2", "Dev1", "Dev1", 7};
};

TEST_F(TandoTimestamp, TheRecordsTimeOverTheTandoPeriodIsKeptForTheAcquisition) {
  // The Tando divisor is 1 and the FPGA clock 125 MHz: the period is 8 ns.
  hardware->time = 0.5;
  std::uint64_t n = 0, d = 0;
  ASSERT_TRUE(session.getTandoTimestamp(3, &n, &d, 0.0001));
  EXPECT_EQ(1, hardware->lastTimeout);
  ASSERT_NE(0u, d);
  EXPECT_NEAR(0.5 / 8e-9, static_cast<double>(n) / static_cast<double>(d), 1e-3);
  hardware->time = 0.25;
  std::uint64_t again = 0;
  ASSERT_TRUE(session.getTandoTimestamp(3, &again, &d, 0.0));
  EXPECT_EQ(n, again);
}

TEST_F(TandoTimestamp, NoTriggerTimeIsNotFoundAndABadTimeoutIsRefused) {
  hardware->valid = false;
  std::uint64_t n = 9, d = 9;
  EXPECT_FALSE(session.getTandoTimestamp(3, &n, &d, -1.0));
  EXPECT_EQ(-1000, hardware->lastTimeout);
  EXPECT_EQ(9u, n);
  EXPECT_THROW(session.getTandoTimestamp(3, &n, &d, std::nan("")), boost::numeric::bad_numeric_cast);
  EXPECT_THROW(session.getTandoTimestamp(3, &n, &d, 2147483.648), boost::numeric::positive_overflow);
  // Every refusal left the session mutex free.
  ASSERT_TRUE(session.getMutex().try_lock());
  session.getMutex().unlock();
}

}  // namespace
