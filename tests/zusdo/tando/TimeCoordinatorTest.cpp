/*
 * Checks TimeCoordinator, which pairs a device time with a count of seconds since 1904. Each test
 * builds a SessionPolicyFixture, registers PlainAttribute values on its registry and then builds
 * the coordinator on that same registry. coordinate() reads the attributes and stores a pair, and
 * getCoordinatedTime() answers the stored pair or throws while none exists. The tests cover the
 * refusal before coordinating, a failed read that stores nothing, and two writer threads racing
 * one reader.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

#include "atat/AttributeTestSupport.h"
#include "tests/zusdo/SessionPolicyFixture.h"
#include "zusdo/attributes/PlainAttribute.h"
#include "zusdo/session/SessionErrors.h"
#include "zusdo/tando/TimeCoordinator.h"

namespace {

// Seconds from the 1904 epoch to the 1970 epoch; adding it to Unix-epoch seconds gives the
// 1904-based count the coordinator reports.
constexpr std::int64_t kSeconds1904To1970 = 2082844800;

TEST(TimeCoordinator, PairsDeviceTimeWithThe1904SystemTimeOnlyAfterCoordinating) {
  zusdo_test::SessionPolicyFixture f;
  zusdo::PlainAttribute<double> period(f.registry, 1150512, 4.0e-9, nullptr, nullptr);
  // The device time checked below is the product of these two values: 250 × 4.0e-9 = 1.0e-6.
  zusdo::PlainAttribute<long> counter(f.registry, 1150511, 250, nullptr, nullptr);
  zusdo::TimeCoordinator coordinator(f.registry);
  try {
    // Asking before coordinate() must throw; FAIL() marks the test failed if the call returns
    // instead.
    coordinator.getCoordinatedTime();
    FAIL() << "an uncoordinated time was answered";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(zusdo::kErrorSoftwareFault, e.status.code);
    EXPECT_EQ(atat_test::expectedElaboration("zumxl::kErrorSoftwareFault",
                                             "\"System and device time have not been coordinated\""),
              atat_test::withoutSite(e));
  }
  // The product reads CLOCK_REALTIME; std::time may answer from the coarse clock a tick behind.
  const auto realtimeSeconds = [] {
    return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count());
  };
  // Bounds taken before and after coordinate() bracket the second the coordinator samples, so the
  // check holds whichever second it lands in.
  const std::int64_t before = realtimeSeconds() + kSeconds1904To1970;
  coordinator.coordinate();
  const zusdo::CoordinatedTime t = coordinator.getCoordinatedTime();
  EXPECT_DOUBLE_EQ(1.0e-6, t.deviceTime);
  EXPECT_GE(t.seconds, before);
  EXPECT_LE(t.seconds, realtimeSeconds() + kSeconds1904To1970);
}

TEST(TimeCoordinator, AFailedReadLeavesTheCoordinatorAsItWas) {
  zusdo_test::SessionPolicyFixture f;
  // Only the first of the two attributes is registered, so coordinate() fails with
  // kErrorAttributeNotFound, and isCoordinated() staying false shows that the failed read stored
  // no pair.
  zusdo::PlainAttribute<double> period(f.registry, 1150512, 4.0e-9, nullptr, nullptr);
  zusdo::TimeCoordinator coordinator(f.registry);
  EXPECT_EQ(zusdo::kErrorAttributeNotFound, zusdo_test::codeOf([&] { coordinator.coordinate(); }));
  EXPECT_FALSE(coordinator.isCoordinated());
}

// The service's initiate and the session's own write the coordinator from two threads while
// the session reads it: every reading is one whole write.
TEST(TimeCoordinator, WritersOnTwoThreadsNeverTearAReading) {
  zusdo_test::SessionPolicyFixture f;
  zusdo::PlainAttribute<double> period(f.registry, 1150512, 0.5, nullptr, nullptr);
  // Here the device time is 6 × 0.5 = 3.0 on every coordinate(), so any other value in a reading
  // would show a mix of writes.
  zusdo::PlainAttribute<long> counter(f.registry, 1150511, 6, nullptr, nullptr);
  zusdo::TimeCoordinator coordinator(f.registry);
  // Coordinating once before the writers start lets the reader call getCoordinatedTime() at once
  // without it throwing.
  coordinator.coordinate();
  std::atomic<int> writersLeft{2};
  auto writer = [&] {
    for (int i = 0; i < 100000; ++i) coordinator.coordinate();
    --writersLeft;
  };
  std::thread first(writer), second(writer);
  zusdo::CoordinatedTime last = coordinator.getCoordinatedTime();
  long readings = 0;
  // The reader samples until both writers have finished; readings counts the samples, and the
  // final check requires at least one.
  while (writersLeft.load() != 0) {
    const zusdo::CoordinatedTime t = coordinator.getCoordinatedTime();
    ASSERT_EQ(3.0, t.deviceTime);
    // A reading's seconds may trail the previous reading by at most one second, so a seconds field
    // far from the clock fails here.
    ASSERT_GE(t.seconds, last.seconds - 1);
    last = t;
    ++readings;
  }
  first.join();
  second.join();
  EXPECT_GT(readings, 0);
}

}  // namespace
