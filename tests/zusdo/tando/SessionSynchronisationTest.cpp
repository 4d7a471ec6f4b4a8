/*
 * Checks that a session registers its callback tables with the synchronisation service when it is
 * built, and unregisters them when it is destroyed. It also checks that service calls, addressed
 * by IVI session key, reach the session's attributes, controller and hardware. A SimulatedSession
 * builds a ZephralSession over recording hardware and route control. DrivenSessions opens two IVI
 * sessions through the driver engine first, so the service can take their IVI locks. The
 * zuajelStandIn_ functions keep a log of register and unregister calls plus per-key lock counts,
 * and SetUp clears both before each test. The tests then read back registrations, lock and unlock
 * counts, waiting on the session mutex, and the order of hardware calls.
 */
#include <gtest/gtest.h>

#include <boost/thread/lock_guard.hpp>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ivi.h"
#include "tests/zusdo/RecordingHardware.h"
#include "tests/zusdo/expert/RecordingRouteControl.h"
#include "zuajel.h"
#include "zusdo/attributes/AttributeErrors.h"
#include "zusdo/session/ModelSessions.h"
#include "zusdo/session/SessionErrors.h"
#include "zusdo/session/TypedAttributeAccess.h"

namespace {

// Reinterprets the test's zuerr::Status as the ZuajelStatus pointer the service functions take, so
// any error they report is read back through the same Status.
ZuajelStatus* service(zuerr::Status& status) { return reinterpret_cast<ZuajelStatus*>(&status); }

// Gives an address as the 64-bit integer form in which the register call records its words, so it
// can be compared with calls[0].primary and secondary.
std::uint64_t word(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

// Copies the logged calls in order, so element i is the i-th call since the last
// zuajelStandIn_reset.
std::vector<ZuajelStandInCall> serviceLog() {
  std::vector<ZuajelStandInCall> calls(zuajelStandIn_callCount());
  for (std::uint32_t i = 0; i < calls.size(); ++i) zuajelStandIn_getCall(i, &calls[i]);
  return calls;
}

struct SimulatedSession {
  // session is built in the initializer list but is declared after hardware and routeControl, and
  // members initialise in declaration order, so both exist when the session receives them;
  // declaring session first would pass it unconstructed members.
  explicit SimulatedSession(std::int32_t iviSession)
      : session(std::make_unique<zu4410API::ZephralSession>(hardware, routeControl, "PXI1Slot2", "Dev1",
                                                            "Dev1", iviSession)) {}
  std::shared_ptr<zusdo_test::RecordingHardware> hardware = std::make_shared<zusdo_test::RecordingHardware>();
  std::shared_ptr<zusdo_test::RecordingRouteControl> routeControl =
      std::make_shared<zusdo_test::RecordingRouteControl>();
  std::unique_ptr<zu4410API::ZephralSession> session;
};

class SessionSynchronisation : public ::testing::Test {
 protected:
  // Starts each test with an empty call log, no registrations and zero lock counts.
  void SetUp() override { zuajelStandIn_reset(); }
};

// IVI session 0 is registered and unregistered like any other.
TEST_F(SessionSynchronisation, ASessionRegistersItsObjectsOnceAndUnregistersOnceWhenClosed) {
  // Runs once with a nonzero key and once with key 0, expecting identical behaviour.
  for (const std::int32_t iviSession : {77, 0}) {
    SCOPED_TRACE(iviSession);
    // Reset again inside the loop so each pass sees only its own register and unregister calls.
    zuajelStandIn_reset();
    SimulatedSession simulated(iviSession);
    zusdo::ScopeSession& s = *simulated.session;
    // Five pairs of a function table and the object it serves, except the fourth pair, which is
    // the session lock pointer and the IVI session number. The static_cast yields the address of
    // the base subobject, which is what gets registered; under multiple inheritance it can differ
    // from the member's own address.
    const std::uint64_t primary[10] = {
        word(&ajelch::AttributeControllerFunctions),
        word(static_cast<ajelch::TandoAttributeController*>(&s.tandoAttributeController)),
        word(&ajelch::ControllerFunctions),
        word(static_cast<ajelch::TandoController*>(&s.tandoController)),
        word(&ajelch::DriverClientFunctions),
        word(static_cast<ajelch::TandoDriverClient*>(&s.tandoDriverClient)),
        word(s.synchronisationClient.primaryCallbacks().sessionLock),
        static_cast<std::uint64_t>(iviSession),
        word(&ajelch::AdjustmentFunctions),
        word(static_cast<ajelch::TandoAdjustment*>(&s.tandoAdjustment))};
    // Only words 2 and 3, the timestamp adjuster's table and object, are filled; all other
    // secondary words are expected to be 0.
    const std::uint64_t secondary[6] = {
        0,
        0,
        word(&ajelch::TimestampAdjusterFunctions),
        word(static_cast<ajelch::TandoTimestampAdjuster*>(&s.tandoTimestampAdjuster)),
        0,
        0};
    // The session lock handed to the service must lock and unlock through clientLockController.
    EXPECT_EQ(&zusdo::clientLockController::lockSession,
              s.synchronisationClient.primaryCallbacks().sessionLock->lock);
    EXPECT_EQ(&zusdo::clientLockController::unlockSession,
              s.synchronisationClient.primaryCallbacks().sessionLock->unlock);
    // Destroying the session is what unregisters it, so this must come before the log is read or
    // only one call would be found.
    simulated.session.reset();

    const std::vector<ZuajelStandInCall> calls = serviceLog();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(ZUAJEL_CALL_REGISTER, calls[0].kind);
    EXPECT_EQ(static_cast<std::uint32_t>(iviSession), calls[0].key);
    EXPECT_EQ(0x01000000u, calls[0].version1);
    EXPECT_EQ(0x01000000u, calls[0].version2);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(primary[i], calls[0].primary[i]) << "primary word " << i;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(secondary[i], calls[0].secondary[i]) << "secondary word " << i;
    EXPECT_EQ(ZUAJEL_CALL_UNREGISTER, calls[1].kind);
    EXPECT_EQ(static_cast<std::uint32_t>(iviSession), calls[1].key);
    // After unregistering, the key is no longer known to the service.
    EXPECT_FALSE(zuajelStandIn_isRegistered(static_cast<std::uint32_t>(iviSession)));
  }
}

// Sessions opened on IVI sessions of the engine, so that the service can take their locks.
class DrivenSessions : public SessionSynchronisation {
 protected:
  void SetUp() override {
    SessionSynchronisation::SetUp();
    // Each slot receives a live IVI session; its handle, cast to int32, becomes the key the
    // simulated session registers under.
    for (ViSession& vi : iviSessions) ASSERT_EQ(VI_SUCCESS, Ivi_SpecificDriverNew("test", "", &vi));
    first = std::make_unique<SimulatedSession>(static_cast<std::int32_t>(iviSessions[0]));
    second = std::make_unique<SimulatedSession>(static_cast<std::int32_t>(iviSessions[1]));
  }
  void TearDown() override {
    // Sessions are destroyed, and so unregistered, before the IVI sessions they are keyed on are
    // disposed.
    first.reset();
    second.reset();
    for (ViSession vi : iviSessions) Ivi_Dispose(vi);
  }

  ViSession iviSessions[2] = {0, 0};
  std::unique_ptr<SimulatedSession> first, second;
};

TEST_F(DrivenSessions, TheServiceReadsAndWritesAttributesByItsIdsUnderTheIviLock) {
  const std::uint32_t key = iviSessions[0];
  zuerr::Status status;
  // Service trigger type 2 on 0x1419 is stored as 1002 in attribute 1250012; the read below
  // translates it back to 2.
  zuajelStandIn_setInt32(key, "", 0x1419, 2, service(status));
  ASSERT_EQ(0, status.code) << status.jsonText();
  EXPECT_EQ(1002, first->session->registry.getPublicAPIAttribute<int>(1250012, "").getDesired());
  EXPECT_EQ(2, zuajelStandIn_getInt32(key, "", 0x1419, service(status)));
  // An empty source name on 0x1407 is stored as VAL_NO_SOURCE in 1150053 and reads back as an
  // empty string.
  zuajelStandIn_setString(key, "", 0x1407, "", service(status));
  EXPECT_EQ("VAL_NO_SOURCE",
            first->session->registry.getPublicAPIAttribute<std::string>(1150053, "").getDesired());
  char text[64] = "untouched";
  zuajelStandIn_getString(key, "", 0x1407, text, sizeof text, service(status));
  EXPECT_STREQ("", text);
  EXPECT_EQ(0, status.code) << status.jsonText();
  // Four service calls, each of which took and released the IVI lock exactly once.
  EXPECT_EQ(4u, zuajelStandIn_lockCount(key));
  EXPECT_EQ(4u, zuajelStandIn_unlockCount(key));

  // An id without an alias goes to the registry unchanged, which knows no such attribute.
  zuerr::Status unknown;
  zuajelStandIn_getReal64(key, "", 0x1400, service(unknown));
  EXPECT_EQ(zusdo::kErrorAttributeNotFound, unknown.code);
  zuerr::Status refused;
  // 0x1308 refuses PFI0 with kErrorInvalidValue.
  zuajelStandIn_setString(key, "", 0x1308, "PFI0", service(refused));
  EXPECT_EQ(zusdo::kErrorInvalidValue, refused.code);
  // Six calls in all, two of them failing, and each released its lock.
  EXPECT_EQ(6u, zuajelStandIn_unlockCount(key)) << "a failed call still releases the lock";

  // The lock was released each time: the driver can take it again.
  EXPECT_EQ(VI_SUCCESS, Ivi_LockSession(iviSessions[0], nullptr));
  // Taking the IVI lock again succeeds, so no service call left it held.
  EXPECT_EQ(VI_SUCCESS, Ivi_UnlockSession(iviSessions[0], nullptr));
}

// The service's calls take the session mutex after the IVI lock, as the device API's calls do:
// while a device API call holds the mutex, each waits, and goes through once it is free.
TEST_F(DrivenSessions, TheServiceWaitsForTheSessionMutex) {
  const std::uint32_t key = iviSessions[0];
  const struct {
    const char* what;
    std::function<void(zuerr::Status&)> call;
  } rows[] = {
      {"attribute write", [key](zuerr::Status& s) { zuajelStandIn_setReal64(key, "", 1250016, 1e-6, service(s)); }},
      {"attribute read", [key](zuerr::Status& s) { zuajelStandIn_getReal64(key, "", 1250016, service(s)); }},
      {"prepare for initiate", [key](zuerr::Status& s) { zuajelStandIn_prepareForInitiate(key, service(s)); }},
      {"coarse adjustment", [key](zuerr::Status& s) { zuajelStandIn_adjustTandoCoarse(key, 3, service(s)); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    std::atomic<bool> finished{false};
    zuerr::Status status;
    std::thread serviceThread;
    {
      // Holds the session mutex as a device API call would; the service thread is started while it
      // is held.
      const boost::lock_guard<boost::mutex> deviceApiCall(first->session->getMutex());
      serviceThread = std::thread([&] {
        row.call(status);
        finished = true;
      });
      // 50 ms gives the thread time to reach the mutex. A call that did not wait would normally
      // have finished by then, so finished must still be false.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      EXPECT_FALSE(finished);
    }
    // The guard was released at the closing brace, so the blocked call can now go through and the
    // join returns.
    serviceThread.join();
    EXPECT_TRUE(finished);
    EXPECT_EQ(0, status.code) << status.jsonText();
  }
}

// The service and the device API write and read one attribute from two threads; the sanitizers
// (ThreadSanitizer in its own build) see every access ordered by the session mutex.
TEST_F(DrivenSessions, TheServiceAndTheDeviceApiShareAnAttributeFromTwoThreads) {
  const std::uint32_t key = iviSessions[0];
  zusdo::ScopeSession& session = *first->session;
  zuerr::Status serviceStatus;
  std::thread serviceThread([&] {
    // Stops at the first error so serviceStatus keeps that failure's code; the values written are
    // 0 to 6e-6 in steps of 1e-6.
    for (int i = 0; i < 300 && serviceStatus.code == 0; ++i) {
      zuajelStandIn_setReal64(key, "", 1250016, 1e-6 * (i % 7), service(serviceStatus));
      zuajelStandIn_getReal64(key, "", 1250016, service(serviceStatus));
    }
  });
  std::int32_t deviceApiCode = 0;
  for (int i = 0; i < 300 && deviceApiCode == 0; ++i) {
    try {
      // The device API functions throw zuerr::Exception on failure; the catch keeps the code,
      // which also ends the loop. Values run from 0 to 8e-6.
      zusdo::setAttribute<double>(session, 1250016, "", 2e-6 * (i % 5));
      double value = -1.0;
      zusdo::getAttribute<double>(session, 1250016, "", zusdo::kReadDesired, value);
    } catch (const zuerr::Exception& e) {
      deviceApiCode = e.status.code;
    }
  }
  serviceThread.join();
  EXPECT_EQ(0, serviceStatus.code) << serviceStatus.jsonText();
  EXPECT_EQ(0, deviceApiCode);
}

TEST_F(DrivenSessions, TheServicePreparesAndStartsASynchronisedAcquisitionOfTwoSessions) {
  zuerr::Status status;
  // The same status is passed to both sessions' calls, so the ASSERT checks that neither reported
  // an error.
  for (ViSession vi : iviSessions) zuajelStandIn_prepareForInitiate(vi, service(status));
  ASSERT_EQ(0, status.code) << status.jsonText();
  std::int32_t state = 0;
  for (auto* s : {first->session.get(), second->session.get()}) {
    // Both sessions must be Committed after prepareForInitiate, then Running after initiate, with
    // flag 1100148 set and time coordinated.
    s->getSessionState(&state);
    EXPECT_EQ(amiss::Committed, state);
  }
  for (ViSession vi : iviSessions) zuajelStandIn_initiate(vi, service(status));
  ASSERT_EQ(0, status.code) << status.jsonText();
  for (auto* s : {first->session.get(), second->session.get()}) {
    s->getSessionState(&state);
    EXPECT_EQ(amiss::Running, state);
    EXPECT_TRUE(s->registry.getPublicAPIAttribute<bool>(1100148, "").getDesired());
    EXPECT_TRUE(s->timeCoordinator.isCoordinated());
  }
  // Only the first session's hardware reports not done; the second keeps its default, which reads
  // as done.
  first->hardware->acquisitionDone = false;
  EXPECT_FALSE(zuajelStandIn_isAcquisitionDone(iviSessions[0], service(status)));
  EXPECT_TRUE(zuajelStandIn_isAcquisitionDone(iviSessions[1], service(status)));
}

TEST_F(DrivenSessions, TheServiceDrivesTheSynchronisationHardware) {
  const std::uint32_t key = iviSessions[1];
  zuerr::Status status;
  zuajelStandIn_resetSyncMeasurement(key, service(status));
  zuajelStandIn_configureSyncMeasurement(key, service(status));
  zuajelStandIn_configureSyncPulse(key, service(status));
  zuajelStandIn_measureSyncTiming(key, service(status));
  zuajelStandIn_adjustTandoCoarse(key, 3, service(status));
  EXPECT_EQ(0, status.code) << status.jsonText();
  // The hardware names differ from the service call names: configureSyncMeasurement reaches the
  // hardware as disableSyncMeasurement, and configureSyncPulse as sendSyncPulse.
  const std::vector<std::string> expected = {"resetSyncMeasurement", "disableSyncMeasurement",
                                             "sendSyncPulse", "measureSyncTiming", "adjustTandoCoarse"};
  std::vector<std::string> seen;
  // Keeps only the expected names, in the order the hardware logged them, ignoring any other
  // hardware calls.
  for (const std::string& call : second->hardware->calls)
    for (const std::string& name : expected)
      if (call == name) seen.push_back(call);
  EXPECT_EQ(expected, seen);
}

}  // namespace
