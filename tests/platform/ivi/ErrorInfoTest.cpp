// Error information per session and, for session 0, per thread.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "IviTestSupport.h"

namespace {

using ivitest::EngineSession;

struct OverwriteCase {
  ViStatus held;
  ViStatus incoming;
  ViBoolean overwrite;
  ViStatus kept;
};

class Overwrite : public ::testing::TestWithParam<OverwriteCase> {};

// The loop runs the same steps on the test's own session and on session 0, which is the calling
// thread's record. Clearing first matters because session 0 can hold a record from earlier in the
// test.
TEST_P(Overwrite, KeepsTheFirstErrorUnlessAskedToOverwrite) {
  const OverwriteCase& c = GetParam();
  EngineSession session;
  for (ViSession vi : {session.vi(), ViSession{0}}) {
    SCOPED_TRACE(vi);
    ASSERT_EQ(Ivi_ClearErrorInfo(vi), VI_SUCCESS);
    ASSERT_EQ(Ivi_SetErrorInfo(vi, VI_FALSE, c.held, 1, "held"), VI_SUCCESS);
    ASSERT_EQ(Ivi_SetErrorInfo(vi, c.overwrite, c.incoming, 2, "incoming"), VI_SUCCESS);
    ViStatus primary = 0, secondary = 0;
    // The buffer is pre-filled with "#", so a call that never writes the elaboration fails the
    // string check.
    char elaboration[IVI_MAX_MESSAGE_BUF_SIZE] = "#";
    ASSERT_EQ(Ivi_GetErrorInfo(vi, &primary, &secondary, elaboration), VI_SUCCESS);
    EXPECT_EQ(primary, c.kept);
    // Example with the row {kError, kOtherError, VI_FALSE, kError}: kept differs from incoming, so
    // the expected secondary is 1 and the text is "held".
    EXPECT_EQ(secondary, c.kept == c.incoming ? 2 : 1);
    EXPECT_STREQ(elaboration, c.kept == c.incoming ? "incoming" : "held");
  }
}

constexpr ViStatus kError = IVI_ERROR_BASE + 0x4001;
constexpr ViStatus kOtherError = IVI_ERROR_INVALID_VALUE;
constexpr ViStatus kWarning = 0x3FFA4001;
constexpr ViStatus kOtherWarning = 0x3FFA9401;

// Across these rows, without overwrite an incoming status replaces nothing held (0) or a held
// warning only when it is an error. With overwrite it replaces whatever is held.
INSTANTIATE_TEST_SUITE_P(Engine, Overwrite,
                         ::testing::Values(OverwriteCase{0, kError, VI_FALSE, kError},
                                           OverwriteCase{kError, kOtherError, VI_FALSE, kError},
                                           OverwriteCase{kError, kOtherError, VI_TRUE, kOtherError},
                                           OverwriteCase{kWarning, kError, VI_FALSE, kError},
                                           OverwriteCase{kWarning, kOtherWarning, VI_FALSE, kWarning},
                                           OverwriteCase{kError, kWarning, VI_FALSE, kError},
                                           OverwriteCase{kError, kWarning, VI_TRUE, kWarning},
                                           OverwriteCase{0, kWarning, VI_FALSE, kWarning}));

TEST(ErrorInfo, TakingTheInformationClearsIt) {
  EngineSession session;
  const ViSession vi = session.vi();
  const std::string longText(400, 'e');
  ASSERT_EQ(Ivi_SetErrorInfo(vi, VI_FALSE, kError, 5, longText.c_str()), VI_SUCCESS);
  ViStatus primary = 0;
  char elaboration[IVI_MAX_MESSAGE_BUF_SIZE];
  // The secondary output is null here: outputs the caller doesn't want may be left out.
  ASSERT_EQ(Ivi_GetErrorInfo(vi, &primary, nullptr, elaboration), VI_SUCCESS);
  EXPECT_EQ(primary, kError);
  EXPECT_EQ(std::string(elaboration), longText.substr(0, IVI_MAX_MESSAGE_BUF_SIZE - 1));
  // The first get took the record and cleared it, so this one reads primary 0.
  ASSERT_EQ(Ivi_GetErrorInfo(vi, &primary, nullptr, nullptr), VI_SUCCESS);
  EXPECT_EQ(primary, 0);
}

TEST(ErrorInfo, ReadsAsAttributesOfTheSessionAndOfSessionZero) {
  EngineSession session;
  for (ViSession vi : {session.vi(), ViSession{0}}) {
    SCOPED_TRACE(vi);
    ASSERT_EQ(Ivi_SetErrorInfo(vi, VI_TRUE, kError, kOtherError, "what went wrong"), VI_SUCCESS);
    // Both "" and nullptr are accepted as the channel for these session-wide attributes.
    EXPECT_EQ(ivitest::readInt32(vi, "", IVI_ATTR_PRIMARY_ERROR), kError);
    EXPECT_EQ(ivitest::readInt32(vi, nullptr, IVI_ATTR_SECONDARY_ERROR), kOtherError);
    EXPECT_EQ(ivitest::readString(vi, nullptr, IVI_ATTR_ERROR_ELABORATION), "what went wrong");
    // With buffer size 0 and a null buffer, the call returns the size needed: "what went wrong"
    // has 15 characters plus the terminator, which gives 16.
    EXPECT_EQ(Ivi_GetAttributeViString(vi, nullptr, IVI_ATTR_ERROR_ELABORATION, 0, 0, nullptr), 16);
    // Unlike Ivi_GetErrorInfo, reading the attributes leaves the record in place.
    EXPECT_EQ(ivitest::readInt32(vi, "", IVI_ATTR_PRIMARY_ERROR), kError) << "reading does not clear";
    ASSERT_EQ(Ivi_ClearErrorInfo(vi), VI_SUCCESS);
    EXPECT_EQ(ivitest::readInt32(vi, "", IVI_ATTR_PRIMARY_ERROR), 0);
  }
}

TEST(ErrorInfo, SessionZeroIsPerThreadAndSessionsAreShared) {
  EngineSession session;
  const ViSession vi = session.vi();
  ASSERT_EQ(Ivi_SetErrorInfo(0, VI_TRUE, kWarning, 0, "main"), VI_SUCCESS);
  // These start at 1, so a get that never writes its output would not pass as 0.
  ViStatus seenThere = 1, sessionThere = 1;
  std::thread other([&] {
    // The new thread's session-0 record starts empty, even though the main thread set kWarning on
    // its own.
    Ivi_GetErrorInfo(0, &seenThere, nullptr, nullptr);
    Ivi_SetErrorInfo(0, VI_TRUE, kError, 0, "other");
    Ivi_SetErrorInfo(vi, VI_TRUE, kOtherError, 0, "session");
  });
  // The join must come before reading seenThere, which the other thread writes.
  other.join();
  EXPECT_EQ(seenThere, 0);
  ViStatus primary = 0;
  ASSERT_EQ(Ivi_GetErrorInfo(0, &primary, nullptr, nullptr), VI_SUCCESS);
  EXPECT_EQ(primary, kWarning);
  ASSERT_EQ(Ivi_GetErrorInfo(vi, &sessionThere, nullptr, nullptr), VI_SUCCESS);
  EXPECT_EQ(sessionThere, kOtherError);
}

TEST(ErrorInfo, EngineRecordsItsOwnErrors) {
  EngineSession session;
  const ViSession vi = session.vi();
  ViInt32 value = 0;
  // Attribute 1150999 was never added to the session, so the engine fails and records its own
  // message.
  ASSERT_EQ(Ivi_GetAttributeViInt32(vi, "", 1150999, 0, &value), IVI_ERROR_INVALID_ATTRIBUTE);
  ViStatus primary = 0;
  char elaboration[IVI_MAX_MESSAGE_BUF_SIZE];
  ASSERT_EQ(Ivi_GetErrorInfo(vi, &primary, nullptr, elaboration), VI_SUCCESS);
  EXPECT_EQ(primary, IVI_ERROR_INVALID_ATTRIBUTE);
  EXPECT_STREQ(elaboration, "Attribute 1150999 does not exist.");
  // This handle names no live session, so the engine records the error in the calling thread's
  // session-0 record. EngineSession's destructor clears that record later.
  ASSERT_EQ(Ivi_GetAttributeViInt32(0xFFFFFFu, "", 1150999, 0, &value), IVI_ERROR_INVALID_SESSION_HANDLE);
  ASSERT_EQ(Ivi_GetErrorInfo(0, &primary, nullptr, nullptr), VI_SUCCESS);
  EXPECT_EQ(primary, IVI_ERROR_INVALID_SESSION_HANDLE) << "an unknown session's error goes to the thread";
}

TEST(ErrorInfo, ParameterPositionsHaveCodesOfTheirOwn) {
  for (ViInt32 n = 1; n <= 9; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Ivi_ParamPositionError(n), IVI_ERROR_PARAMETER_BASE + n);
    char message[IVI_MAX_MESSAGE_BUF_SIZE];
    ASSERT_EQ(Ivi_GetErrorMessage(Ivi_ParamPositionError(n), message), VI_SUCCESS);
    EXPECT_EQ(std::string(message), "Parameter " + std::to_string(n) + " is not valid.");
  }
  EXPECT_EQ(Ivi_ParamPositionError(0), IVI_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Ivi_ParamPositionError(10), IVI_ERROR_INVALID_PARAMETER);
  char message[IVI_MAX_MESSAGE_BUF_SIZE];
  ASSERT_EQ(Ivi_GetErrorMessage(IVI_ERROR_UNKNOWN_CHANNEL_NAME, message), VI_SUCCESS);
  EXPECT_STREQ(message, "The channel or repeated-capability name is not known.");
  // A status with no message of its own gets generic text carrying the code in uppercase
  // hexadecimal.
  ASSERT_EQ(Ivi_GetErrorMessage(0x3FFA1234, message), VI_SUCCESS);
  EXPECT_STREQ(message, "Unknown status code 0x3FFA1234.");
}

}  // namespace
