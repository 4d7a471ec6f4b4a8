/*
 * Tests AJELClientImpl against the zuajelStandIn_ service functions, which log every registration
 * and unregistration and can call back into a registered session's tables. The fixture clears that
 * log and the FakeLock counters before each test, and makeClient wires the fixture's recording
 * fakes and the shared lock pair into a client. The tests cover several things: the words a client
 * hands over at registration, the copied lock pair, refusals surfacing as zuerr::Exception,
 * unregistering exactly once, service-chosen keys, reference timestamps, and which service
 * callbacks run under the session lock.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "ajelch/AJELClientImpl.h"
#include "support/zuerr/Exception.h"
#include "tests/ajelch/TandoFakes.h"
#include "zuajel.h"

namespace {

using ajelch_test::CountdownTimestampAdjuster;
using ajelch_test::RecordingAdjustment;
using ajelch_test::RecordingAttributeController;
using ajelch_test::RecordingController;
using ajelch_test::RecordingDriverClient;

// Lets a test pass its zuerr::Status to the service's C entry points, which take a ZuajelStatus
// pointer, and then read the code and JSON text back from the same object.
ZuajelStatus* service(zuerr::Status& status) { return reinterpret_cast<ZuajelStatus*>(&status); }

// Registration words carry pointers as 64-bit integers, so expected words are built by widening
// each address the same way.
std::uint64_t word(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

// A lock pair that takes the lock when lockTaken is set, counting both calls.
struct FakeLock {
  // Written into *locked by each lock call; a test sets it false to make the service see a refused
  // lock.
  static bool lockTaken;
  // Counted so a test can check that every taken lock is released and that unlocked paths take
  // none.
  static int locks;
  static int unlocks;
  // Context of the latest lock call; SetUp does not clear it, so a test reads it only after its
  // own lock calls.
  static std::uint64_t lastContext;
  static void lock(std::uint64_t context, bool* locked, zuerr::Status*) {
    ++locks;
    lastContext = context;
    *locked = lockTaken;
  }
  static void unlock(std::uint64_t, zuerr::Status*) { ++unlocks; }
};
bool FakeLock::lockTaken = true;
int FakeLock::locks = 0;
int FakeLock::unlocks = 0;
std::uint64_t FakeLock::lastContext = 0;
// One pair shared by every client that makeClient builds, so FakeLock's statics see the locking of
// all of them.
const ajelch::SessionLockPair kFakeLockPair{&FakeLock::lock, &FakeLock::unlock};

class AJELClient : public ::testing::Test {
 protected:
  // Clearing the service log here makes log() in each test begin at that test's first call, and
  // lockTaken goes back to granting the lock.
  void SetUp() override {
    zuajelStandIn_reset();
    FakeLock::lockTaken = true;
    FakeLock::locks = FakeLock::unlocks = 0;
  }

  // The caller owns the returned client; deleting it or resetting its unique_ptr is what sends the
  // unregistration the tests count.
  ajelch::AJELClientImpl* makeClient(std::uint32_t iviSession) {
    return new ajelch::AJELClientImpl(&adjustment, &attributes, &controller, &driverClient, nullptr, nullptr,
                                      &timestamps, &kFakeLockPair, iviSession);
  }

  // Copies each logged call out by index, oldest first, so calls[0] is the first service call of
  // the test.
  static std::vector<ZuajelStandInCall> log() {
    std::vector<ZuajelStandInCall> calls(zuajelStandIn_callCount());
    for (std::uint32_t i = 0; i < calls.size(); ++i) zuajelStandIn_getCall(i, &calls[i]);
    return calls;
  }

  // The fakes live in the fixture, so their addresses are the exact words the registration is
  // expected to carry, and they outlive clients destroyed within the test body.
  RecordingAdjustment adjustment;
  RecordingAttributeController attributes;
  RecordingController controller;
  RecordingDriverClient driverClient;
  CountdownTimestampAdjuster timestamps;
};

// IVI session 0 is a key like any other: a session registered with it is unregistered too, so
// the service never keeps the callback contexts of a freed session.
TEST_F(AJELClient, RegistersOnceWithItsBlocksAndUnregistersOnceWhenDestroyed) {
  // Key 0 is run alongside an ordinary key to show that it goes through the same register and
  // unregister path.
  for (const std::uint32_t key : {77u, 0u}) {
    SCOPED_TRACE(key);
    // Reset per key so each iteration's log holds just that client's two calls.
    zuajelStandIn_reset();
    ajelch::AJELClientImpl* client = makeClient(key);
    client->registerSession(key);
    EXPECT_TRUE(zuajelStandIn_isRegistered(key));
    // Table and object addresses come in pairs; words 6 and 7 carry the client's lock pair pointer
    // and the session key, and words 8 and 9 carry the adjustment pair.
    const std::uint64_t primary[10] = {word(&ajelch::AttributeControllerFunctions),  word(&attributes),
                                       word(&ajelch::ControllerFunctions),           word(&controller),
                                       word(&ajelch::DriverClientFunctions),         word(&driverClient),
                                       word(client->primaryCallbacks().sessionLock), key,
                                       word(&ajelch::AdjustmentFunctions),           word(&adjustment)};
    // Only the timestamp adjuster pair is filled in the secondary block, because makeClient passes
    // null for the two other slots there.
    const std::uint64_t secondary[6] = {0, 0, word(&ajelch::TimestampAdjusterFunctions), word(&timestamps),
                                        0, 0};
    // Deleted before reading the log so the unregistration is part of it.
    delete client;

    const std::vector<ZuajelStandInCall> calls = log();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(ZUAJEL_CALL_REGISTER, calls[0].kind);
    EXPECT_EQ(key, calls[0].key);
    EXPECT_EQ(0x01000000u, calls[0].version1);
    EXPECT_EQ(0x01000000u, calls[0].version2);
    EXPECT_EQ(0u, calls[0].reserved);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(primary[i], calls[0].primary[i]) << "primary word " << i;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(secondary[i], calls[0].secondary[i]) << "secondary word " << i;
    EXPECT_EQ(ZUAJEL_CALL_UNREGISTER, calls[1].kind);
    EXPECT_EQ(key, calls[1].key);
    EXPECT_FALSE(zuajelStandIn_isRegistered(key));
  }
}

// The caller's pair is overwritten right after construction; the client still holding FakeLock's
// functions shows that it keeps its own copy.
TEST_F(AJELClient, TheLockPairIsACopyOfTheCallersPair) {
  ajelch::SessionLockPair pair = kFakeLockPair;
  ajelch::AJELClientImpl client(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &pair, 5);
  pair = ajelch::SessionLockPair{};
  EXPECT_EQ(&FakeLock::lock, client.primaryCallbacks().sessionLock->lock);
  EXPECT_EQ(&FakeLock::unlock, client.primaryCallbacks().sessionLock->unlock);
  // With every object null, all table and object words are zero; words 6 and 7 (lock pointer and
  // key) are skipped because they are set regardless.
  for (int i : {0, 1, 2, 3, 4, 5, 8, 9}) {
    EXPECT_EQ(0u, reinterpret_cast<const std::uint64_t*>(&client.primaryCallbacks())[i])
        << "primary word " << i;
  }
}

TEST_F(AJELClient, ARefusedRegistrationIsThrownAndStillUnregistered) {
  zuerr::Status first;
  // Key 5 is taken directly through the service first, so the client's own registration under 5 is
  // the duplicate.
  zuajel_registerSession(5, 1, 1, nullptr, nullptr, nullptr, service(first));
  ASSERT_EQ(0, first.code);
  {
    std::unique_ptr<ajelch::AJELClientImpl> client(makeClient(5));
    try {
      client->registerSession(5);
      FAIL() << "the duplicate registration was accepted";
    } catch (const zuerr::Exception& e) {
      EXPECT_EQ(ZUAJEL_ERROR_DUPLICATE_SESSION, e.status.code);
      EXPECT_STREQ(
          R"({"zuajel_debug":{"function":"zuajel_registerSession","reason":"a session is registered under the key"}})",
          e.status.jsonText());
    }
    // The key survives the refusal, which is why the destructor still unregisters: the log is the
    // direct register, the refused register and then this unregister.
    EXPECT_EQ(5u, client->getSessionKey());
  }
  const std::vector<ZuajelStandInCall> calls = log();
  ASSERT_EQ(3u, calls.size());
  EXPECT_EQ(ZUAJEL_CALL_UNREGISTER, calls[2].kind);
  EXPECT_EQ(5u, calls[2].key);
}

// The second unregisterSession sends nothing: the count is one register plus one unregister, and
// destruction adds none.
TEST_F(AJELClient, UnregisteringTwiceCallsTheServiceOnce) {
  std::unique_ptr<ajelch::AJELClientImpl> client(makeClient(9));
  client->registerSession(9);
  client->unregisterSession();
  client->unregisterSession();
  client.reset();
  EXPECT_EQ(2u, zuajelStandIn_callCount());
}

TEST_F(AJELClient, TheServiceCanChooseTheKey) {
  std::unique_ptr<ajelch::AJELClientImpl> client(makeClient(3));
  // The client supplies no key here; it learns the key the service picked through getSessionKey.
  client->registerSessionGetKey();
  const std::uint32_t key = client->getSessionKey();
  EXPECT_NE(0u, key);
  EXPECT_TRUE(zuajelStandIn_isRegistered(key));
  client.reset();
  EXPECT_FALSE(zuajelStandIn_isRegistered(key));
}

// Both clients share the fixture's CountdownTimestampAdjuster, so the reference session's answers
// follow its pending and failWith.
TEST_F(AJELClient, AReferenceTimestampComesFromTheReferenceSessionOnceItIsThere) {
  std::unique_ptr<ajelch::AJELClientImpl> reference(makeClient(10));
  reference->registerSession(10);
  std::unique_ptr<ajelch::AJELClientImpl> follower(makeClient(11));
  follower->registerSession(11);
  timestamps.pending = 1;
  std::uint64_t numerator = 0, denominator = 0;
  // With pending 1, the first ask returns 0 and leaves numerator untouched; the second delivers
  // record 3 as 3 over 1000 + 3 = 1003.
  EXPECT_EQ(0u, follower->getRefTimestamp(10, 3, &numerator, &denominator));
  EXPECT_EQ(0u, numerator);
  EXPECT_EQ(1u, follower->getRefTimestamp(10, 3, &numerator, &denominator));
  EXPECT_EQ(3u, numerator);
  EXPECT_EQ(1003u, denominator);

  // A nonzero failWith makes the reference session's adjuster fail, and the client throws that
  // same code.
  timestamps.failWith = -7;
  try {
    follower->getRefTimestamp(10, 3, &numerator, &denominator);
    FAIL() << "the reference session's failure was not thrown";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(-7, e.status.code);
  }
  try {
    // Session 12 was never registered, so the service answers with its unknown-session error
    // instead of calling any adjuster.
    follower->getRefTimestamp(12, 3, &numerator, &denominator);
    FAIL() << "an unknown reference session was answered";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(ZUAJEL_ERROR_UNKNOWN_SESSION, e.status.code);
  }
}

TEST_F(AJELClient, TheServiceCallsAttributesAndControllerOnlyUnderTheSessionLock) {
  std::unique_ptr<ajelch::AJELClientImpl> client(makeClient(21));
  client->registerSession(21);
  zuerr::Status status;
  // The attribute fake logs ids in decimal, and its set value is read back by the get, so 2
  // round-trips.
  zuajelStandIn_setInt32(21, "", 0x1419, 2, service(status));
  EXPECT_EQ(2, zuajelStandIn_getInt32(21, "", 0x1419, service(status)));
  zuajelStandIn_initiate(21, service(status));
  EXPECT_EQ(0, status.code);
  EXPECT_EQ((std::vector<std::string>{"setInt32 5145", "getInt32 5145"}), attributes.calls);
  EXPECT_EQ(std::vector<std::string>{"initiate"}, controller.calls);
  // Each of the three attribute and controller calls is wrapped in one lock and one unlock, and
  // the lock's context is the session key 21.
  EXPECT_EQ(3, FakeLock::locks);
  EXPECT_EQ(3, FakeLock::unlocks);
  EXPECT_EQ(21u, FakeLock::lastContext);

  // When the lock is refused, the service reports NOT_LOCKED, skips the controller and does not
  // unlock, so both lists and the unlock count stay as they were.
  FakeLock::lockTaken = false;
  zuajelStandIn_prepareForInitiate(21, service(status));
  EXPECT_EQ(ZUAJEL_ERROR_NOT_LOCKED, status.code);
  EXPECT_EQ(std::vector<std::string>{"initiate"}, controller.calls);
  EXPECT_EQ(3, FakeLock::unlocks);
}

// Driver-client and adjustment callbacks run with no lock call at all; the status is shared, so a
// code of 0 at the end means none of the seven calls failed.
TEST_F(AJELClient, TheServiceDrivesTheHardwareCallbacksWithoutTheLock) {
  std::unique_ptr<ajelch::AJELClientImpl> client(makeClient(22));
  client->registerSession(22);
  zuerr::Status status;
  zuajelStandIn_resetSyncMeasurement(22, service(status));
  zuajelStandIn_configureSyncMeasurement(22, service(status));
  zuajelStandIn_configureSyncPulse(22, service(status));
  EXPECT_DOUBLE_EQ(1.5e-9, zuajelStandIn_measureSyncTiming(22, service(status)));
  zuajelStandIn_adjustTandoCoarse(22, 4, service(status));
  zuajelStandIn_adjustSampleClockTimebase(22, 1e-9, service(status));
  zuajelStandIn_adjustSampleClockTimebaseCoarse(22, 1e-8, service(status));
  EXPECT_EQ(0, status.code);
  EXPECT_EQ((std::vector<std::string>{"reset", "configure", "pulse", "measure"}), driverClient.calls);
  EXPECT_EQ((std::vector<std::string>{"tando 4", "fine", "coarse"}), adjustment.calls);
  EXPECT_EQ(0, FakeLock::locks);
}

}  // namespace
