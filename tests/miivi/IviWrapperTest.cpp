// The engine wrapper's three kinds of operation against the stand-in engine, its session lock
// and its string helper.
#include "miivi/IviWrapper.h"

#include <gtest/gtest.h>

#include <functional>

#include "MiiviTestSupport.h"
#include "support/zuerr/Exception.h"

namespace {

// The warning is positive and the two error codes are negative once cast, which is the sign the
// wrapper branches on.
constexpr zuivi::ViStatus kWarning = 0x3FFA7001;
constexpr zuivi::ViStatus kError = static_cast<zuivi::ViStatus>(0xBFFA7001u);
constexpr zuivi::ViStatus kUnknownAttribute = static_cast<zuivi::ViStatus>(0xBFFA000Cu);

// engineResult is what the engine returns. throwsInThrowingMode says whether the call throws when
// noThrow is 0. recordsWarning says whether the wrapper itself writes the result into the error
// information.
struct Row {
  const char* name;
  std::function<zuivi::ViStatus(miivi::IviWrapper&, zuivi::ViInt32 noThrow)> call;
  zuivi::ViStatus engineResult;
  bool throwsInThrowingMode;
  bool recordsWarning;
};

TEST(IviWrapper, StatusSizeAndValueOperations) {
  miivi_test::EngineSession engine;
  // Rows cover status calls with and without a session, a size query (5 for this attribute) and a
  // failing size call.
  const Row rows[] = {
      {"status with session, error",
       [](miivi::IviWrapper& w, zuivi::ViInt32 raw) {
         zuivi::ViInt32 v = 0;
         return w.getAttributeViInt32("", 999, 0, &v, raw);
       },
       kUnknownAttribute, true, false},
      {"session-less status, warning",
       [](miivi::IviWrapper& w, zuivi::ViInt32 raw) { return w.checkNumericRange(5, 0, 1, kWarning, raw); },
       kWarning, false, true},
      {"session-less status, error",
       [](miivi::IviWrapper& w, zuivi::ViInt32 raw) { return w.checkNumericRange(5, 0, 1, kError, raw); }, kError,
       true, false},
      {"session-less status, success",
       [](miivi::IviWrapper& w, zuivi::ViInt32 raw) { return w.checkNumericRange(0.5, 0, 1, kError, raw); }, 0,
       false, false},
      {"size, size query",
       [](miivi::IviWrapper& w, zuivi::ViInt32 raw) {
         return w.getAttributeViString("", 1050302, 0, 0, nullptr, raw);
       },
       5, false, false},
      {"size, error",
       [](miivi::IviWrapper& w, zuivi::ViInt32 raw) { return w.getAttributeViString("", 999, 0, 0, nullptr, raw); },
       kUnknownAttribute, true, false},
  };
  for (const Row& row : rows) {
    for (zuivi::ViInt32 raw : {0, 1}) {
      SCOPED_TRACE(std::string(row.name) + (raw ? ", raw" : ", throwing"));
      zuivi::Ivi_ClearErrorInfo(engine.vi());
      // Clearing both the session's error and the thread-level one (handle 0) starts each run
      // clean.
      zuivi::Ivi_ClearErrorInfo(0);
      miivi::IviWrapper wrapper(engine.vi());
      zuivi::ViStatus result = 0;
      bool thrown = false;
      try {
        result = row.call(wrapper, raw);
      } catch (const zuerr::Exception& e) {
        thrown = true;
        EXPECT_EQ(e.status.code, row.engineResult);
        const std::string text = e.what();
        EXPECT_NE(text.find("\"error_constant\":\"error\""), std::string::npos) << text;
        // A thrown exception carries a fixed error constant plus component and translator fields,
        // and its ordered data is empty.
        EXPECT_NE(text.find("\"component\":\"wavex4410_aux\",\"translator\":\"mxlator_wavex\",\"translator_info\":"
                            "{\"is_debug\":\"0\",\"version\":1,\"ordered_data\":[]}}"),
                  std::string::npos)
            << text;
      }
      // Only negative results throw, and only in throwing mode; warnings and successes return
      // normally.
      EXPECT_EQ(thrown, row.throwsInThrowingMode && raw == 0);
      if (!thrown) {
        // When nothing is thrown, the engine's result comes back unchanged, including errors in
        // raw mode.
        EXPECT_EQ(result, row.engineResult);
      }
      // The engine records its own errors; warnings are the wrapper's to record.
      if (row.engineResult >= 0) {
        const miivi_test::ErrorInfo info = miivi_test::errorInfo(engine.vi());
        // Only a warning in throwing mode is recorded; raw mode records nothing.
        EXPECT_EQ(info.primary, row.recordsWarning && raw == 0 ? row.engineResult : 0);
      }
    }
  }
}

TEST(IviWrapper, ValueOperationsPassTheEnginesResult) {
  miivi_test::EngineSession engine;
  // The second wrapper has a zero session, which the engine answers as unavailable.
  miivi::IviWrapper wrapper(engine.vi()), none(0);
  EXPECT_EQ(wrapper.attributeIsAvailable(1050302), 1);
  EXPECT_EQ(wrapper.attributeIsAvailable(999), 0);
  EXPECT_EQ(none.attributeIsAvailable(1050302), 0);
  EXPECT_EQ(wrapper.attributeWasSetByUser("", 1050302), 0);
  // A value operation returns the engine's answer directly, with no status check in between.
  EXPECT_NE(wrapper.getPtrToSpecialViReal64Value(1), nullptr);
  EXPECT_EQ(wrapper.getSession(), engine.vi());
}

TEST(IviWrapper, StringOfAnyLengthAndOfNone) {
  miivi_test::EngineSession engine;
  miivi::IviWrapper wrapper(engine.vi());
  const std::string longText(3000, 'x');
  ASSERT_EQ(zuivi::Ivi_SetAttributeViString(engine.vi(), "", 1050007, 0, longText.c_str()), 0);
  std::string value = "old";
  // The whole 3000-character value replaces the old contents of the string.
  wrapper.getAttributeString("", 1050007, 0, value);
  EXPECT_EQ(value, longText);
  ASSERT_EQ(zuivi::Ivi_SetAttributeViString(engine.vi(), "", 1050007, 0, ""), 0);
  // An empty attribute value gives an empty string, not the earlier contents.
  wrapper.getAttributeString("", 1050007, 0, value);
  EXPECT_EQ(value, "");
  // An unknown attribute throws rather than leaving the string as it was.
  EXPECT_THROW(wrapper.getAttributeString("", 999, 0, value), zuerr::Exception);
}

// Records the lock calls and fails them on demand; everything else is the real wrapper.
struct LockRecorder : miivi::IviWrapper {
  using IviWrapper::IviWrapper;
  std::vector<std::string> calls;
  zuivi::ViStatus lockResult = 0, unlockResult = 0;
  zuivi::ViStatus lockSession(zuivi::ViBoolean* callerHasLock, zuivi::ViInt32 noThrow) override {
    calls.push_back("lock");
    // A range check of 1 against [0, 0] always fails, which turns lockResult into a status through
    // the wrapper's normal path. That path throws when noThrow is 0.
    if (lockResult < 0) return miivi::IviWrapper::checkNumericRange(1, 0, 0, lockResult, noThrow);
    return miivi::IviWrapper::lockSession(callerHasLock, noThrow);
  }
  zuivi::ViStatus unlockSession(zuivi::ViBoolean* callerHasLock, zuivi::ViInt32 noThrow) override {
    calls.push_back("unlock");
    // The real unlock runs first, so the engine lock is released even when a failure is then
    // reported.
    miivi::IviWrapper::unlockSession(callerHasLock, noThrow);
    if (unlockResult < 0) return miivi::IviWrapper::checkNumericRange(1, 0, 0, unlockResult, noThrow);
    return 0;
  }
};

TEST(SessionLock, AFailedLockThrowsAndUnlocksNothingAFailedUnlockIsDropped) {
  miivi_test::EngineSession engine;
  LockRecorder failing(engine.vi());
  failing.lockResult = kError;
  // A lock that fails in the constructor throws, and no unlock follows.
  EXPECT_THROW(miivi::SessionLock lock(&failing), zuerr::Exception);
  EXPECT_EQ(failing.calls, std::vector<std::string>{"lock"});

  LockRecorder dropping(engine.vi());
  dropping.unlockResult = kError;
  // An unlock that fails in the destructor is swallowed, so leaving the scope does not throw.
  EXPECT_NO_THROW({ miivi::SessionLock lock(&dropping); });
  EXPECT_EQ(dropping.calls, (std::vector<std::string>{"lock", "unlock"}));
}

TEST(SessionLock, NestsOnOneThreadWithTheEnginesOwnLock) {
  miivi_test::EngineSession engine;
  miivi::IviWrapper wrapper(engine.vi());
  zuivi::ViBoolean held = 0;
  // The engine's lock is taken beforehand, so both SessionLocks nest on top of it on this thread.
  ASSERT_EQ(zuivi::Ivi_LockSession(engine.vi(), nullptr), 0);  // as the driver holds it
  {
    miivi::SessionLock outer(&wrapper);
    miivi::SessionLock inner(&wrapper, &held);
    // The lock given the flag sets it to 1 while held, and its destructor resets it to 0.
    EXPECT_EQ(held, 1);
  }
  EXPECT_EQ(held, 0);
  // The final unlock still succeeds, which shows the two SessionLocks released exactly what they
  // took.
  EXPECT_EQ(zuivi::Ivi_UnlockSession(engine.vi(), nullptr), 0);
}

}  // namespace
