// The driver library's session, error and attribute functions, called through the library.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "wavex4410.h"
#include "wavexCommon/AttributeString.h"
#include "wavexCommon/ExportFrame.h"
#include "wavexSDI/tSDIBaseImpl.h"

namespace {

// The unsigned literals are cast to the signed ViStatus, so these constants are negative and
// compare equal to the statuses the driver returns.
constexpr ViStatus kNotSupported = static_cast<ViStatus>(0xBFFA0011u);
constexpr ViStatus kNullPointer = static_cast<ViStatus>(0xBFFA000Fu);
constexpr ViStatus kInvalidSession = static_cast<ViStatus>(0xBFFA1190u);

// A snapshot of a session's pending error, as peekError reads it.
struct ErrorInfo {
  ViStatus primary = 0;
  ViStatus secondary = 0;
  std::string elaboration;
};

// Reads three engine attributes of the session into the codes and the text. Tests pass 0 to look
// at the error kept without a session. The statuses of the three reads are not checked.
ErrorInfo peekError(ViSession vi) {
  ErrorInfo info;
  Ivi_GetAttributeViInt32(vi, "", 1050101, 0, &info.primary);
  Ivi_GetAttributeViInt32(vi, "", 1050102, 0, &info.secondary);
  // The buffer is zero-filled and fixed at 1024 chars, so text.data() is terminated if the read
  // writes nothing, and a longer text would be cut.
  std::vector<char> text(1024, '\0');
  Ivi_GetAttributeViString(vi, "", 1050103, 0, static_cast<ViInt32>(text.size()), text.data());
  info.elaboration = text.data();
  return info;
}

// A driver object whose attribute reads answer what the test says and that records its calls.
class ScriptedObject : public wavexsdi::tSDIBaseImpl {
 public:
  explicit ScriptedObject(std::unique_ptr<wavexsdi::tSDI>&& bridge) : tSDIBaseImpl(bridge) {}
  // Builds a fresh tSDI bridge for the base. The test owns the returned object, and the session
  // only holds its raw address. Tests declare it before the FrameSession so the object is
  // destroyed after the session.
  static std::unique_ptr<ScriptedObject> make() {
    std::unique_ptr<wavexsdi::tSDI> bridge(new wavexsdi::tSDI());
    return std::make_unique<ScriptedObject>(std::move(bridge));
  }
  // Always writes 7 and returns `answer`. This lets a test see that the frame passes the object's
  // status through unchanged, and that the value is written even when the status is negative.
  ViStatus getAttributeViInt32(ViSession, ViConstString, ViAttr, ViInt32* value) override {
    *value = 7;
    return answer;
  }
  // Records the flag the driver passed, so a test can check which value a reset forwards.
  ViStatus resetAllAttributes(ViSession, ViBoolean includeDefaulted) override {
    resetFlag = includeDefaulted;
    return 0;
  }
  // A string attribute whose desired value (option word 1) differs from the device's; attribute
  // kEmptyText holds nothing. Sizes as the engine gives them: the size with the terminator.
  static constexpr ViAttr kEmptyText = 1150001;
  // Follows the engine's size protocol. With a size of 0 or below it returns the needed size,
  // which is the text length plus the terminator: 13 for "desired text" and 1 for the empty
  // attribute. Otherwise snprintf copies, cutting and terminating. It returns the needed size when
  // the buffer was too small, else 0.
  ViStatus getAttributeWithOptionsViString(ViSession, ViConstString, ViAttr id, std::uint32_t options,
                                           ViInt32 bufferSize, ViChar* value) override {
    // The option word is recorded before the failure check, so failing reads appear in the list
    // too.
    stringOptions.push_back(options);
    if (answer < 0) return answer;
    const std::string text = id == kEmptyText ? "" : options == 1 ? "desired text" : "coerced text";
    const auto needed = static_cast<ViInt32>(text.size() + 1);
    if (bufferSize <= 0) return needed;
    std::snprintf(value, static_cast<std::size_t>(bufferSize), "%s", text.c_str());
    return bufferSize < needed ? needed : 0;
  }
  // The status both scripted reads return. Tests use 0, a positive value and negative values.
  ViStatus answer = 0;
  // Stays -1 until resetAllAttributes is called, so a test can tell a forwarded VI_FALSE (0) from
  // no call at all.
  int resetFlag = -1;
  // Option words of the string reads, in call order.
  std::vector<std::uint32_t> stringOptions;
};

// An engine session of the driver's prefix with the driver's private attributes of an open
// session, the driver object given by the test (or none).
class FrameSession {
 public:
  // Creates a simulated engine session with the prefix "wavex" and adds three attributes, each
  // with flags 0x18. OBJECT holds the pointer given, which may be null. Failures are EXPECTs, so a
  // test still runs on a session that failed to build.
  explicit FrameSession(wavexcommon::cwavexBase* object) {
    EXPECT_EQ(Ivi_SpecificDriverNew("wavex", "Simulate=1", &vi_), 0);
    EXPECT_EQ(Ivi_AddAttributeViAddr(vi_, 1100131, "HOOK", VI_NULL, 0x18, VI_NULL, VI_NULL), 0);
    EXPECT_EQ(Ivi_AddAttributeViAddr(vi_, 1100111, "OBJECT", object, 0x18, VI_NULL, VI_NULL), 0);
    EXPECT_EQ(Ivi_AddAttributeViInt32(vi_, 1199999, "SECM_ATTR_LANGUAGE", 0, 0x18, VI_NULL, VI_NULL, VI_NULL), 0);
  }
  // Clears the error kept for session 0 after disposal, so the next test does not start with an
  // error left here.
  ~FrameSession() {
    Ivi_Dispose(vi_);
    Ivi_ClearErrorInfo(0);
  }
  // Copying is deleted because two copies would dispose the same handle.
  FrameSession(const FrameSession&) = delete;
  FrameSession& operator=(const FrameSession&) = delete;
  ViSession vi() const { return vi_; }

 private:
  ViSession vi_ = 0;
};

// In the rows, a negative status wins, and when both are negative the later one is kept ({-1,-2}
// gives -2). Otherwise the earlier non-zero warning stays ({5,6} gives 5), and a later warning
// fills in only after a 0.
TEST(ExportFrame, TheFirstWarningSurvivesUnlessAnErrorFollows) {
  const struct {
    ViStatus earlier, later, merged;
  } rows[] = {{0, 0, 0},   {0, 5, 5},   {5, 0, 5},   {5, 6, 5},   {6, 5, 6},
              {5, -1, -1}, {-1, 5, -1}, {0, -2, -2}, {-1, -2, -2}};
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.earlier << " then " << row.later);
    EXPECT_EQ(wavexcommon::mergedStatus(row.earlier, row.later), row.merged);
  }
}

TEST(ExportFrame, WithoutADriverObjectEveryFrameFailsWithAnInvalidSession) {
  FrameSession session(nullptr);
  ViReal64 value = 0;
  // The refusal is both returned and recorded as the session's pending error.
  EXPECT_EQ(wavex4410_GetAttributeViReal64(session.vi(), "", 1150009, &value), kInvalidSession);
  EXPECT_EQ(peekError(session.vi()).primary, kInvalidSession);
  EXPECT_EQ(wavex4410_ResetAllAttributes(session.vi()), kInvalidSession);
  // An unknown session fails at the lock with the engine's code.
  EXPECT_LT(wavex4410_GetAttributeViReal64(987654, "", 1150009, &value), 0);
}

TEST(ExportFrame, TheOperationsStatusIsTheResultAndLocksNest) {
  auto object = ScriptedObject::make();
  FrameSession session(object.get());
  // A positive status is passed back as it is, not turned into 0. The value is 7 even when the
  // object answers -5.
  for (const ViStatus answer : {0, 3, -5}) {
    SCOPED_TRACE(answer);
    object->answer = answer;
    ViInt32 value = 0;
    EXPECT_EQ(wavex4410_GetAttributeViInt32(session.vi(), "", 1250001, &value), answer);
    EXPECT_EQ(value, 7);
  }
  // The caller's own lock nests with the frame's on this thread.
  object->answer = 0;
  ViBoolean hasLock = VI_FALSE;
  // While this thread holds the session lock, the read still succeeds and does not wait for
  // itself.
  ASSERT_EQ(wavex4410_LockSession(session.vi(), &hasLock), 0);
  ViInt32 value = 0;
  EXPECT_EQ(wavex4410_GetAttributeViInt32(session.vi(), "", 1250001, &value), 0);
  EXPECT_EQ(wavex4410_UnlockSession(session.vi(), &hasLock), 0);

  EXPECT_EQ(wavex4410_ResetAllAttributes(session.vi()), 0);
  // ResetAllAttributes forwards VI_FALSE for includeDefaulted.
  EXPECT_EQ(object->resetFlag, VI_FALSE);
  Ivi_SetAttributeViAddr(session.vi(), "", 1100111, 0, VI_NULL);
}

// The driver's string reader goes through the entry point with the caller's option word.
TEST(ExportFrame, TheStringReaderReadsWithTheCallersOptions) {
  // Declared before the session, so it outlives the session's address of it.
  auto object = ScriptedObject::make();
  FrameSession session(object.get());
  zuhtl::String text;
  EXPECT_EQ(wavexcommon::getAttributeString(session.vi(), "", 1150053, 1, text), 0);
  EXPECT_STREQ(text.c_str(), "desired text");
  EXPECT_EQ(wavexcommon::getAttributeString(session.vi(), "", 1150053, 0, text), 0);
  EXPECT_STREQ(text.c_str(), "coerced text");
  // The size query answers 1 here, so no second read follows. That is why the expected list has
  // five entries, not six: 1,1 and 0,0 for the two texts, then a single 1.
  EXPECT_EQ(wavexcommon::getAttributeString(session.vi(), "", ScriptedObject::kEmptyText, 1, text), 0);
  EXPECT_STREQ(text.c_str(), "");
  // Size, then value, for each read with a value; the empty one is not read again.
  EXPECT_EQ(object->stringOptions, (std::vector<std::uint32_t>{1, 1, 0, 0, 1}));

  // On failure the text is emptied, not left as "stale", and the status is recorded as the
  // session's error.
  object->answer = -5;
  text.assign("stale", nullptr);
  EXPECT_EQ(wavexcommon::getAttributeString(session.vi(), "", 1150053, 1, text), -5);
  EXPECT_STREQ(text.c_str(), "");
  EXPECT_EQ(peekError(session.vi()).primary, -5);
  Ivi_SetAttributeViAddr(session.vi(), "", 1100111, 0, VI_NULL);
}

// Each kind of frame gives the session lock back when it returns: a call of another thread gets
// through afterwards. A frame that kept the lock would leave that thread waiting; the test then
// gives back what this thread holds, so that the thread ends, and fails.
TEST(ExportFrame, AnotherThreadGetsThroughAfterAFrameReturned) {
  auto object = ScriptedObject::make();
  FrameSession session(object.get());
  // Copied once so each lambda captures the handle by value.
  const ViSession vi = session.vi();
  const struct {
    const char* name;
    std::function<void()> call;
  } frames[] = {
      {"plain",
       [vi] {
         ViInt32 value = 0;
         wavex4410_GetAttributeViInt32(vi, "", 1250001, &value);
       }},
      {"failing operation",
       [vi, &object] {
         object->answer = -5;
         ViInt32 value = 0;
         wavex4410_GetAttributeViInt32(vi, "", 1250001, &value);
         object->answer = 0;
       }},
      {"with a step of its own", [vi] { wavex4410_InitiateAcquisition(vi); }},
      {"clearing reserved cells",
       [vi] {
         // Both cells start non-zero. The fetch's status is not checked; only the lock state
         // afterwards is.
         std::uint64_t reserved[2] = {1, 1};
         wavex4410_WiroGenericFetch(vi, "0", 0, 8, VI_NULL, 0.0, VI_NULL, VI_NULL, VI_NULL, VI_NULL, VI_NULL,
                                    &reserved[0], &reserved[1], VI_NULL);
       }},
  };
  for (const auto& frame : frames) {
    SCOPED_TRACE(frame.name);
    frame.call();
    // The status comes back through a future so this thread can wait with a limit instead of
    // blocking in join.
    std::promise<ViStatus> answered;
    std::future<ViStatus> answer = answered.get_future();
    std::thread other([&] {
      ViInt32 value = 0;
      answered.set_value(wavex4410_GetAttributeViInt32(vi, "", 1250001, &value));
    });
    // Ten seconds is the limit before the frame is taken to have kept the lock.
    const bool through = answer.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!through) {
      // Unlocks until the engine refuses or 64 times have passed, which releases nested holds of
      // this thread. The other thread can then finish and join does not hang.
      for (int i = 0; i < 64 && Ivi_UnlockSession(vi, VI_NULL) >= 0; ++i) {
      }
    }
    // Joined before get, so the value is set by then even on the timeout path.
    other.join();
    EXPECT_TRUE(through);
    EXPECT_EQ(answer.get(), 0);
  }
  Ivi_SetAttributeViAddr(vi, "", 1100111, 0, VI_NULL);
}

TEST(ExportFrame, AttributeFlagsOfAnUnknownAttributeLeaveNoError) {
  FrameSession session(nullptr);
  Ivi_ClearErrorInfo(0);
  ViInt32 flags = -1;
  ViBoolean exists = VI_TRUE;
  // An unknown attribute is not a failure: the status is 0, exists turns false, and neither the
  // session nor session 0 gets an error.
  EXPECT_EQ(wavex4410_GetAttributeFlags(session.vi(), 42, &flags, &exists), 0);
  EXPECT_EQ(exists, VI_FALSE);
  EXPECT_EQ(peekError(session.vi()).primary, 0);
  EXPECT_EQ(peekError(0).primary, 0);
  // 1100111 is the OBJECT attribute FrameSession added, so it exists.
  EXPECT_EQ(wavex4410_GetAttributeFlags(session.vi(), 1100111, &flags, &exists), 0);
  EXPECT_EQ(exists, VI_TRUE);
  // A null exists pointer is refused even though the flags pointer is valid.
  EXPECT_EQ(wavex4410_GetAttributeFlags(session.vi(), 42, &flags, VI_NULL), kNullPointer);

  ViBoolean wasSet = VI_TRUE;
  EXPECT_EQ(wavex4410_AttributeWasSetByUser(session.vi(), "", 1100111, VI_NULL), kNullPointer);
  // OBJECT got its value when it was added, not through a user set, so wasSet turns false.
  EXPECT_EQ(wavex4410_AttributeWasSetByUser(session.vi(), "", 1100111, &wasSet), 0);
  EXPECT_EQ(wasSet, VI_FALSE);
}

TEST(SessionClose, HousekeepingWithoutASession) {
  // Closing handle 0 and setting the close pointer to null or to the driver's close all succeed.
  EXPECT_EQ(wavex4410_IviClose(0), 0);
  EXPECT_EQ(wavex4410_SetCloseFunctionPointer(nullptr), 0);
  EXPECT_EQ(wavex4410_SetCloseFunctionPointer(&wavex4410_close), 0);
  FrameSession session(nullptr);
  // A null record buffer is refused. The secondary code names the third parameter as the bad one,
  // and the elaboration is printed when that check fails.
  EXPECT_EQ(wavex4410_GetNextCoercionRecord(session.vi(), 10, VI_NULL), kNullPointer);
  const ErrorInfo coercion = peekError(session.vi());
  EXPECT_EQ(coercion.primary, kNullPointer);
  EXPECT_EQ(coercion.secondary, Ivi_ParamPositionError(3)) << coercion.elaboration;
  EXPECT_EQ(wavex4410_GetNextInterchangeWarning(session.vi(), 10, VI_NULL), kNullPointer);
  // A session without driver object: the driver's init finds none.
  EXPECT_EQ(wavex4410_IviInit(const_cast<char*>("x"), VI_FALSE, VI_FALSE, session.vi()), kInvalidSession);
}

TEST(ErrorFunctions, ASizeQueryKeepsTheErrorAndTheReadClearsIt) {
  FrameSession session(nullptr);
  Ivi_SetErrorInfo(session.vi(), VI_FALSE, kNotSupported, 0, "why");
  ViStatus code = 0;
  // A query with size 0 and a null buffer returns the needed size and the code, and leaves the
  // error pending.
  const ViStatus required = wavex4410_GetError(session.vi(), &code, 0, VI_NULL);
  ASSERT_GT(required, 1);
  EXPECT_EQ(code, kNotSupported);
  EXPECT_EQ(peekError(session.vi()).primary, kNotSupported);
  std::vector<char> text(static_cast<std::size_t>(required));
  // A read with the needed size succeeds and ends with the elaboration after a blank line. The
  // read clears the pending error.
  EXPECT_EQ(wavex4410_GetError(session.vi(), &code, required, text.data()), 0);
  EXPECT_EQ(std::string(text.data()).substr(std::strlen(text.data()) - 5), "\n\nwhy");
  EXPECT_EQ(peekError(session.vi()).primary, 0);
  // A positive size with a null buffer is refused.
  EXPECT_EQ(wavex4410_GetError(session.vi(), &code, 10, VI_NULL), kNullPointer);
}

TEST(ErrorFunctions, TheDialogReportNamesTheCodeInFull) {
  // 642 chars are given for the report.
  char message[642];
  Ivi_ClearErrorInfo(0);
  EXPECT_EQ(wavex4410_errorHandler(0, kNotSupported, "wavex4410_Commit", message), 0);
  const std::string report = message;
  // The negative code is printed as 16 hex digits, its upper half all F.
  EXPECT_NE(report.find("FFFFFFFFBFFA0011"), std::string::npos) << report;
  EXPECT_NE(report.find("wavex4410_Commit"), std::string::npos) << report;
  std::strcpy(message, "stale");
  // Code 0 empties the buffer instead of leaving "stale".
  EXPECT_EQ(wavex4410_errorHandler(0, 0, "f", message), 0);
  EXPECT_STREQ(message, "");
  EXPECT_EQ(wavex4410_errorHandler(0, kNotSupported, "f", VI_NULL), kNullPointer);
  Ivi_ClearErrorInfo(0);
}

// The report's first word says whether the code is an error or a warning.
TEST(ErrorFunctions, TheDialogReportBeginsWithErrorOrWarning) {
  const struct {
    ViStatus code;
    const char* start;
  } rows[] = {{kNotSupported, "Error FFFFFFFFBFFA0011"},
              {static_cast<ViStatus>(0x3FFA4004u), "Warning 3FFA4004"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.start);
    char message[642] = "";
    Ivi_ClearErrorInfo(0);
    EXPECT_EQ(wavex4410_errorHandler(0, row.code, "", message), 0);
    // rfind with position 0 checks only for a prefix. The negative code gets "Error" and 16
    // digits, the positive one "Warning" and 8.
    EXPECT_EQ(std::string(message).rfind(row.start, 0), 0u) << message;
  }
  Ivi_ClearErrorInfo(0);
}

TEST(ErrorFunctions, MessagesInTheGlobalOrTheSessionsLanguage) {
  char english[256];
  char german[256];
  wavex4410_setGlobalLanguage(0);
  // Language 0 gives the reference text that the other languages are compared with.
  ASSERT_EQ(wavex4410_error_message(0, kInvalidSession, english), 0);
  wavex4410_setGlobalLanguage(2);
  EXPECT_EQ(wavex4410_getGlobalLanguage(), 2);
  ASSERT_EQ(wavex4410_error_message(0, kInvalidSession, german), 0);
  EXPECT_NE(std::string(german).find("Session-Handle"), std::string::npos) << german;
  EXPECT_STRNE(english, german);
  // A language out of range speaks English.
  wavex4410_setGlobalLanguage(77);
  char fallback[256];
  // Language 77 is out of range and gives the same text as language 0.
  ASSERT_EQ(wavex4410_error_message(0, kInvalidSession, fallback), 0);
  EXPECT_STREQ(fallback, english);
  // The global language is set back to 0 so other tests read the same texts.
  wavex4410_setGlobalLanguage(0);

  char buffer[256];
  // The explicit language 1 is used even though the global one is 0.
  ASSERT_EQ(wavex4410_GetErrorMessageWithLanguage(0, kInvalidSession, sizeof buffer, buffer, 1), 0);
  EXPECT_NE(std::string(buffer).find("handle de session"), std::string::npos) << buffer;
}

TEST(ErrorFunctions, TheElaborationStringWritesNothingForSizesBelowOne) {
  FrameSession session(nullptr);
  for (const ViInt32 size : {0, -1}) {
    char guard[4] = {'x', 'x', 'x', 'x'};
    // The buffer starts at guard+1, so a write of even one byte would change the string checked
    // below.
    EXPECT_EQ(wavex4410_GetElaborationString(session.vi(), kNotSupported, size, guard + 1), 0);
    EXPECT_EQ(std::string(guard, 4), "xxxx");
  }
  char small[4];
  EXPECT_EQ(wavex4410_GetElaborationString(session.vi(), kNotSupported, sizeof small, small), 0);
  // With size 4, at most 3 chars and the terminator are written, and strlen 3 shows the text was
  // cut.
  EXPECT_EQ(std::strlen(small), 3u);
  // A null buffer with a positive size gives this status here, not kNullPointer.
  EXPECT_EQ(wavex4410_GetElaborationString(session.vi(), kNotSupported, 4, VI_NULL),
            static_cast<ViStatus>(0xBFFA4001u));
}

TEST(SessionInit, RefusalsLeaveNoSession) {
  Ivi_ClearErrorInfo(0);
  // A null session out-pointer is refused before any session exists. The error is kept under
  // session 0 with its secondary code and a text.
  EXPECT_EQ(wavex4410_InitWithOptions(const_cast<char*>("Sim"), VI_FALSE, VI_FALSE, "Simulate=1", VI_NULL),
            kNullPointer);
  const ErrorInfo nullOut = peekError(0);
  EXPECT_EQ(nullOut.primary, kNullPointer);
  EXPECT_EQ(nullOut.secondary, static_cast<ViStatus>(0xBFFC0005u));
  EXPECT_FALSE(nullOut.elaboration.empty());
  Ivi_ClearErrorInfo(0);

  const struct {
    const char* options;
    ViStatus result;
  } rows[] = {
      {"Simulate=1,DriverSetup=Model:4410R;BoardType:PXIe", static_cast<ViStatus>(0xBFFA402Fu)},
      {"Simulate=1,DriverSetup=Model:4410R (8CH);Language:ko", static_cast<ViStatus>(0xBFFA004Cu)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.options);
    // Starts at 99 so the check below shows the refusal writes 0.
    ViSession vi = 99;
    EXPECT_EQ(wavex4410_InitWithOptions(const_cast<char*>("Sim"), VI_FALSE, VI_FALSE, row.options, &vi), row.result);
    EXPECT_EQ(vi, 0u);
    // The refusal is still there for the caller after the session went.
    EXPECT_EQ(peekError(0).primary, row.result);
    Ivi_ClearErrorInfo(0);
  }
}

TEST(SessionInit, TheSessionsLanguageBecomesTheGlobalOne) {
  wavex4410_setGlobalLanguage(0);
  ViSession vi = 0;
  const ViStatus result = wavex4410_InitWithOptions(const_cast<char*>("Sim"), VI_FALSE, VI_FALSE,
                                                    "Simulate=1,DriverSetup=Model:4410R (8CH);Language:fr", &vi);
  // The session's "Language:fr" makes the global language 1, even if init itself does not succeed.
  EXPECT_EQ(wavex4410_getGlobalLanguage(), 1);
  // Closes only a session that init succeeded in opening.
  if (result >= 0) wavex4410_close(vi);
  wavex4410_setGlobalLanguage(0);
  Ivi_ClearErrorInfo(0);
}

TEST(SessionInit, DeviceQuestionsCheckTheirArguments) {
  ViBoolean ready = 1;
  EXPECT_EQ(wavex4410_IsDeviceReady(const_cast<char*>("PXI1Slot2"), "0", &ready), kNullPointer);
  // The out-value is set to 0 even on the refusal.
  EXPECT_EQ(ready, 0);
  std::uint64_t required = 0;
  EXPECT_EQ(wavex4410_GetOpenSessionsInformation(const_cast<char*>("PXI1Slot2"), VI_NULL, 10, &required),
            kNullPointer);
  Ivi_ClearErrorInfo(0);
}

}  // namespace
