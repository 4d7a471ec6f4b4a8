/*
 * Covers three small pieces. The time coordinator finds the device clock's period and counter
 * attributes through the registry and pairs the device time with system time only after coordinate
 * has been called. The aliased attribute map rewrites a fixed list of ids and passes every other
 * id through unchanged. The client lock controller reports itself unavailable, so a client built
 * on it does not register a session.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "atat/AttributeTestSupport.h"
#include "tests/zusdo/SessionPolicyFixture.h"
#include "zusdo/attributes/PlainAttribute.h"
#include "zusdo/session/SessionErrors.h"
#include "zusdo/tando/AliasedAttributeMap.h"
#include "zusdo/tando/TandoAdapters.h"
#include "zusdo/tando/TimeCoordinator.h"

namespace {

TEST(TimeCoordinator, PairsDeviceTimeWithSystemTimeOnlyAfterCoordinating) {
  zusdo_test::SessionPolicyFixture f;
  zusdo::PlainAttribute<double> period(f.registry, 1150512, 4.0e-9, nullptr, nullptr);
  zusdo::PlainAttribute<long> counter(f.registry, 1150511, 250, nullptr, nullptr);
  zusdo::TimeCoordinator coordinator(f.registry);
  // Asking before coordinate throws a software fault; its elaboration is compared with the throw
  // site stripped and must carry the comment below.
  try {
    coordinator.getCoordinatedTime();
    FAIL() << "an uncoordinated time was answered";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(zusdo::kErrorSoftwareFault, e.status.code);
    EXPECT_EQ(atat_test::expectedElaboration(
                  "zumxl::kErrorSoftwareFault",
                  atat_test::commentItem("System and device time have not been coordinated")),
              atat_test::withoutSite(e));
  }
  // The system time is bracketed by time() read before and after coordinating, so the check holds
  // whatever the clock reads.
  const std::time_t before = std::time(nullptr);
  coordinator.coordinate();
  const zusdo::CoordinatedTime t = coordinator.getCoordinatedTime();
  // Device time is the counter times the period: 250 × 4e-9 s = 1e-6 s.
  EXPECT_DOUBLE_EQ(1.0e-6, t.deviceTime);
  EXPECT_GE(t.systemSeconds, before);
  EXPECT_LE(t.systemSeconds, std::time(nullptr));
  EXPECT_LT(t.systemNanoseconds, 1000000000);
}

TEST(AliasedAttributeMap, RedirectsTheServicesIdsAndNothingElse) {
  const zusdo::AliasedAttributeMap map;
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {4872, 1150087}, {4885, 1150090},   {4886, 1150002}, {4932, 1150088},   {5127, 1150053},
      {5145, 1250012}, {0x1434, 1250013}, {5252, 1250016}, {8545, 1150007},   {8640, 1150103},
      {8794, 1150261}, {5011, 5011},      {4871, 4871},    {1250012, 1250012}};
  // The last three pairs check that unlisted ids map to themselves, including an id that is itself
  // the target of an alias.
  for (const auto& c : cases) EXPECT_EQ(c.second, map.resolve(c.first)) << c.first;
}

TEST(ClientLockController, IsNotAvailableSoNoSessionRegisters) {
  EXPECT_FALSE(zusdo::clientLockController().available);
  ajelch::AJELClientImpl client(&zusdo::clientLockController(), 7);
  client.registerSession(7);
  EXPECT_FALSE(client.isRegistered());
}

}  // namespace
