// Sessions: the option string, the inherent attributes and the session's life.
#include <gtest/gtest.h>

#include <thread>

#include "IviTestSupport.h"

// Declared with C linkage; CallersWrittenInCSeeTheSameInterface compares what they report against
// this C++ view of the same types and session.
extern "C" size_t iviRangeTableSizeSeenFromC(void);
extern "C" ViStatus iviLockFromC(ViSession vi);

namespace {

using ivitest::EngineSession;
using ivitest::readBoolean;
using ivitest::readString;

// One option-string case: the string handed to the session, the status its creation must return,
// the six inherent switches expected afterwards and the DriverSetup text. For failing cases only
// options and status matter, because the test returns before it reads any attribute.
struct OptionCase {
  const char* options;
  ViStatus status;
  ViBoolean rangeCheck, queryStatus, cache, simulate, recordCoercions, interchangeCheck;
  const char* driverSetup;
};

class OptionString : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionString, SetsTheInherentSwitches) {
  const OptionCase& c = GetParam();
  EngineSession session(c.options);
  ASSERT_EQ(session.status(), c.status);
  // A negative status is a failed creation. The handle must stay 0, and the thread's error info,
  // read with session 0, must carry that same status as its primary error.
  if (c.status < 0) {
    EXPECT_EQ(session.vi(), 0u);
    ViStatus primary = 0;
    Ivi_GetErrorInfo(0, &primary, nullptr, nullptr);
    EXPECT_EQ(primary, c.status);
    return;
  }
  const ViSession vi = session.vi();
  EXPECT_EQ(readBoolean(vi, IVI_ATTR_RANGE_CHECK), c.rangeCheck);
  EXPECT_EQ(readBoolean(vi, IVI_ATTR_QUERY_INSTRUMENT_STATUS), c.queryStatus);
  EXPECT_EQ(readBoolean(vi, IVI_ATTR_CACHE), c.cache);
  EXPECT_EQ(readBoolean(vi, IVI_ATTR_SIMULATE), c.simulate);
  EXPECT_EQ(readBoolean(vi, IVI_ATTR_RECORD_COERCIONS), c.recordCoercions);
  EXPECT_EQ(readBoolean(vi, IVI_ATTR_INTERCHANGE_CHECK), c.interchangeCheck);
  // DriverSetup is read on the empty channel name and must match byte for byte; an empty
  // expectation means the option was absent or had no value.
  EXPECT_EQ(readString(vi, "", IVI_ATTR_DRIVER_SETUP), c.driverSetup);
  // The engine's quick-query functions must agree with the attribute reads above, so both paths
  // see one stored state.
  EXPECT_EQ(Ivi_Simulating(vi), c.simulate);
  EXPECT_EQ(Ivi_RangeChecking(vi), c.rangeCheck);
  EXPECT_EQ(Ivi_QueryInstrStatus(vi), c.queryStatus);
  EXPECT_EQ(Ivi_InterchangeCheck(vi), c.interchangeCheck);
}

// Empty options give the defaults: RangeCheck and Cache on, the rest off. Names and values match
// case-insensitively ("simulate=TRUE", "cache=vi_false"), and blanks after commas are allowed.
// DriverSetup takes the whole rest of the string, commas included. In the fourth case the trailing
// "Cache=0" becomes part of DriverSetup, so Cache stays 1. "yes" and a name with no "=" are bad
// values, and "Simulated" is a bad name.
INSTANTIATE_TEST_SUITE_P(
    Engine, OptionString,
    ::testing::Values(OptionCase{"", 0, 1, 0, 1, 0, 0, 0, ""},
                      OptionCase{"Simulate=1, RangeCheck=0, QueryInstrStatus=1, Cache=0", 0, 0, 1, 0, 1, 0, 0,
                                 ""},
                      OptionCase{"simulate=TRUE,cache=vi_false,RecordValueCoercions=1,InterchangeCheck=true",
                                 0, 1, 0, 0, 1, 1, 1, ""},
                      OptionCase{"Simulate=1, DriverSetup=Model:5164; BoardType:PXIe, Cache=0", 0, 1, 0, 1, 1,
                                 0, 0, "Model:5164; BoardType:PXIe, Cache=0"},
                      OptionCase{"DriverSetup=", 0, 1, 0, 1, 0, 0, 0, ""},
                      OptionCase{"Simulate=yes", IVI_ERROR_BAD_OPTION_VALUE, 0, 0, 0, 0, 0, 0, ""},
                      OptionCase{"Simulate", IVI_ERROR_BAD_OPTION_VALUE, 0, 0, 0, 0, 0, 0, ""},
                      OptionCase{"Simulate, Cache=1", IVI_ERROR_BAD_OPTION_VALUE, 0, 0, 0, 0, 0, 0, ""},
                      OptionCase{"Simulated=1", IVI_ERROR_BAD_OPTION_NAME, 0, 0, 0, 0, 0, 0, ""}));

// An inherent attribute's numeric id with the type and the exact flag set a fresh session must
// report for it.
struct InherentCase {
  ViAttr id;
  ViInt32 type;
  ViInt32 flags;
};

class InherentAttribute : public ::testing::TestWithParam<InherentCase> {};

// Every listed attribute must exist on a fresh session with no driver setup beyond creation,
// report exactly its flags (not just contain them) and count as available.
TEST_P(InherentAttribute, HasItsTypeAndFlags) {
  EngineSession session;
  ViInt32 type = -1, flags = -1;
  ASSERT_EQ(Ivi_GetAttributeType(session.vi(), GetParam().id, &type), VI_SUCCESS);
  ASSERT_EQ(Ivi_GetAttributeFlags(session.vi(), GetParam().id, &flags), VI_SUCCESS);
  EXPECT_EQ(type, GetParam().type);
  EXPECT_EQ(flags, GetParam().flags);
  EXPECT_EQ(Ivi_AttributeIsAvailable(session.vi(), GetParam().id), VI_TRUE);
}

// Users may read but not write.
constexpr ViInt32 kUserReadOnly = IVI_VAL_NOT_USER_WRITABLE;
// Nobody writes these through the ordinary set call, not even the driver.
constexpr ViInt32 kEngineOnly = IVI_VAL_NOT_WRITABLE | IVI_VAL_NOT_USER_WRITABLE;
// Users can neither read nor write these.
constexpr ViInt32 kHidden = IVI_VAL_NOT_USER_READABLE | IVI_VAL_NOT_USER_WRITABLE;

// Ids are listed as raw numbers and match only through the id; flags 0 means users may both read
// and write the attribute.
INSTANTIATE_TEST_SUITE_P(
    Engine, InherentAttribute,
    ::testing::Values(
        InherentCase{1050002, IVI_VAL_BOOLEAN, 0}, InherentCase{1050003, IVI_VAL_BOOLEAN, 0},
        InherentCase{1050004, IVI_VAL_BOOLEAN, 0}, InherentCase{1050005, IVI_VAL_BOOLEAN, 0},
        InherentCase{1050006, IVI_VAL_BOOLEAN, 0}, InherentCase{1050007, IVI_VAL_STRING, kUserReadOnly},
        InherentCase{1050021, IVI_VAL_BOOLEAN, 0}, InherentCase{1050101, IVI_VAL_INT32, kEngineOnly},
        InherentCase{1050102, IVI_VAL_INT32, kEngineOnly}, InherentCase{1050103, IVI_VAL_STRING, kEngineOnly},
        InherentCase{1050203, IVI_VAL_INT32, kUserReadOnly},
        InherentCase{1050302, IVI_VAL_STRING, kUserReadOnly},
        InherentCase{1050304, IVI_VAL_STRING, kUserReadOnly},
        InherentCase{1050305, IVI_VAL_STRING, kUserReadOnly},
        InherentCase{1050327, IVI_VAL_STRING, kUserReadOnly},
        InherentCase{1050401, IVI_VAL_STRING, kUserReadOnly},
        InherentCase{1050503, IVI_VAL_INT32, kUserReadOnly},
        InherentCase{1050504, IVI_VAL_INT32, kUserReadOnly},
        InherentCase{1050510, IVI_VAL_STRING, kUserReadOnly},
        InherentCase{1050511, IVI_VAL_STRING, kUserReadOnly},
        InherentCase{1050512, IVI_VAL_STRING, kUserReadOnly},
        InherentCase{1050513, IVI_VAL_STRING, kUserReadOnly},
        InherentCase{1050514, IVI_VAL_STRING, kUserReadOnly},
        InherentCase{1050515, IVI_VAL_INT32, kUserReadOnly},
        InherentCase{1050516, IVI_VAL_INT32, kUserReadOnly},
        InherentCase{1050551, IVI_VAL_STRING, kUserReadOnly},
        InherentCase{1050553, IVI_VAL_STRING, kUserReadOnly}, InherentCase{1050603, IVI_VAL_ADDR, kHidden},
        InherentCase{1050704, IVI_VAL_BOOLEAN, kHidden}));

// The same attribute is refused when the call carries IVI_VAL_DIRECT_USER_CALL and accepted when
// it carries IVI_VAL_DONT_MARK_AS_SET_BY_USER, the value then reading back. The primary error is
// refused even without the user-call flag.
TEST(Session, DriverWritesTheInformationAttributesThatUsersCannot) {
  EngineSession session;
  const ViSession vi = session.vi();
  EXPECT_EQ(Ivi_SetAttributeViString(vi, "", IVI_ATTR_INSTRUMENT_MODEL, IVI_VAL_DIRECT_USER_CALL, "X"),
            IVI_ERROR_ATTR_NOT_WRITABLE);
  EXPECT_EQ(
      Ivi_SetAttributeViString(vi, "", IVI_ATTR_INSTRUMENT_MODEL, IVI_VAL_DONT_MARK_AS_SET_BY_USER, "5164"),
      VI_SUCCESS);
  EXPECT_EQ(readString(vi, "", IVI_ATTR_INSTRUMENT_MODEL), "5164");
  EXPECT_EQ(
      Ivi_SetAttributeViAddr(vi, "", IVI_ATTR_ENGINE_PRIVATE_ADDR, IVI_VAL_DONT_MARK_AS_SET_BY_USER, nullptr),
      VI_SUCCESS);
  EXPECT_EQ(Ivi_SetAttributeViInt32(vi, "", IVI_ATTR_PRIMARY_ERROR, 0, 1), IVI_ERROR_ATTR_NOT_WRITABLE);
  EXPECT_EQ(readString(vi, "", IVI_ATTR_SPECIFIC_DRIVER_PREFIX), "test");
}

// The driver guards the simulate switch with a check callback that refuses any change.
ViStatus refuseChange(ViSession vi, ViConstString, ViAttr, ViBoolean value) {
  // Succeeds only when the requested value has the same truth as the current simulate state; both
  // sides are reduced to true or false, so any nonzero counts as true. Example: while simulating,
  // a request for VI_FALSE compares false with true and returns IVI_ERROR_INVALID_VALUE.
  return (value != VI_FALSE) == (Ivi_Simulating(vi) != VI_FALSE) ? VI_SUCCESS : IVI_ERROR_INVALID_VALUE;
}

// For both starting states, a user write of the opposite value must reach the check callback and
// be refused with its status, not with a not-writable error. Writing the current value must pass,
// and the state must stay unchanged.
TEST(Session, SimulateIsUserWritableSoThatItsCheckCallbackAnswers) {
  for (const char* options : {"Simulate=1", "Simulate=0"}) {
    SCOPED_TRACE(options);
    EngineSession session(options);
    const ViSession vi = session.vi();
    const ViBoolean simulating = Ivi_Simulating(vi);
    ASSERT_EQ(Ivi_SetAttrCheckCallbackViBoolean(vi, IVI_ATTR_SIMULATE, refuseChange), VI_SUCCESS);
    EXPECT_EQ(Ivi_SetAttributeViBoolean(vi, "", IVI_ATTR_SIMULATE, IVI_VAL_DIRECT_USER_CALL, !simulating),
              IVI_ERROR_INVALID_VALUE);
    EXPECT_EQ(Ivi_SetAttributeViBoolean(vi, "", IVI_ATTR_SIMULATE, IVI_VAL_DIRECT_USER_CALL, simulating),
              VI_SUCCESS);
    EXPECT_EQ(Ivi_Simulating(vi), simulating);
  }
}

TEST(Session, CallersWrittenInCSeeTheSameInterface) {
  EngineSession session;
  // The C side's size for a range table plus one entry must equal the C++ sizes, so both languages
  // lay the structures out alike.
  EXPECT_EQ(iviRangeTableSizeSeenFromC(), sizeof(IviRangeTable) + sizeof(IviRangeTableEntry));
  EXPECT_EQ(iviLockFromC(session.vi()), VI_SUCCESS);
}

// After disposal the handle fails validation and a second Ivi_Dispose. Attribute reads fail as
// well, and Ivi_Simulating answers VI_FALSE instead of failing. Creation with a null output
// pointer is an invalid parameter.
TEST(Session, DisposedSessionIsInvalid) {
  ViSession vi = 0;
  ASSERT_EQ(Ivi_SpecificDriverNew("test", "", &vi), VI_SUCCESS);
  EXPECT_EQ(Ivi_ValidateSession(vi), VI_SUCCESS);
  EXPECT_EQ(Ivi_SessionIsAvailable(vi), VI_TRUE);
  EXPECT_EQ(Ivi_Dispose(vi), VI_SUCCESS);
  EXPECT_EQ(Ivi_ValidateSession(vi), IVI_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(Ivi_SessionIsAvailable(vi), VI_FALSE);
  EXPECT_EQ(Ivi_Dispose(vi), IVI_ERROR_INVALID_SESSION_HANDLE);
  ViInt32 value = 0;
  EXPECT_EQ(Ivi_GetAttributeViInt32(vi, "", IVI_ATTR_CHANNEL_COUNT, 0, &value),
            IVI_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(Ivi_Simulating(vi), VI_FALSE);
  EXPECT_EQ(Ivi_SpecificDriverNew("test", "", nullptr), IVI_ERROR_INVALID_PARAMETER);
  // Clears the error info the failing calls left on this thread, so later tests start without it.
  Ivi_ClearErrorInfo(0);
}

// A read callback that stores 4 before disposing the very session it was called for. While that
// disposal is in effect it creates and reads another session on the same thread, and it returns
// the disposal's status as its own.
ViStatus disposeOwnSession(ViSession vi, ViSession, ViConstString, ViAttr, ViInt32* value) {
  *value = 4;
  const ViStatus disposed = Ivi_Dispose(vi);
  // Looking up another session on this thread as well.
  EngineSession other;
  EXPECT_EQ(ivitest::readBoolean(other.vi(), IVI_ATTR_CACHE), VI_TRUE);
  return disposed;
}

TEST(Session, AReadCallbackMayDisposeItsOwnSession) {
  ViSession vi = 0;
  ASSERT_EQ(Ivi_SpecificDriverNew("test", "", &vi), VI_SUCCESS);
  // IVI_VAL_NEVER_CACHE makes every read call the callback, so the read below is sure to run the
  // disposal.
  ASSERT_EQ(Ivi_AddAttributeViInt32(vi, 1150001, "A", 0, IVI_VAL_NEVER_CACHE, disposeOwnSession, nullptr, nullptr),
            VI_SUCCESS);
  ViInt32 value = 0;
  // The read still succeeds and delivers the value written before disposal, although the session
  // is gone by the time the callback returns.
  EXPECT_EQ(Ivi_GetAttributeViInt32(vi, "", 1150001, 0, &value), VI_SUCCESS);
  EXPECT_EQ(value, 4);
  EXPECT_EQ(Ivi_ValidateSession(vi), IVI_ERROR_INVALID_SESSION_HANDLE);
  Ivi_ClearErrorInfo(0);
}

// A thread that used a session finds it gone once another thread disposed of it.
TEST(Session, DisposalOnAnotherThreadIsSeenAtOnce) {
  ViSession vi = 0;
  ASSERT_EQ(Ivi_SpecificDriverNew("test", "", &vi), VI_SUCCESS);
  // This thread uses the session once before disposal, so the later failure cannot come from a
  // thread that never saw the session.
  EXPECT_EQ(ivitest::readBoolean(vi, IVI_ATTR_CACHE), VI_TRUE);
  // join() makes the disposal finish before the next read, so the read must fail at once.
  std::thread([vi] { EXPECT_EQ(Ivi_Dispose(vi), VI_SUCCESS); }).join();
  ViBoolean cache = VI_FALSE;
  EXPECT_EQ(Ivi_GetAttributeViBoolean(vi, "", IVI_ATTR_CACHE, 0, &cache), IVI_ERROR_INVALID_SESSION_HANDLE);
  Ivi_ClearErrorInfo(0);
}

// A plain resource name is passed through unchanged with logical set to VI_FALSE. The options are
// copied into a buffer of IVI_MAX_MESSAGE_BUF_SIZE. With N as that size, N characters plus the
// terminator need N+1 bytes and are rejected, while N-1 characters fit exactly.
TEST(Session, ResourceNameIsNeverALogicalName) {
  char resource[IVI_MAX_MESSAGE_BUF_SIZE] = {}, options[IVI_MAX_MESSAGE_BUF_SIZE] = {};
  ViBoolean logical = VI_TRUE;
  char name[] = "PXI1Slot2";
  EXPECT_EQ(Ivi_GetInfoFromResourceName(name, "Simulate=1", resource, options, &logical), VI_SUCCESS);
  EXPECT_STREQ(resource, "PXI1Slot2");
  EXPECT_STREQ(options, "Simulate=1");
  EXPECT_EQ(logical, VI_FALSE);
  const std::string tooLong(IVI_MAX_MESSAGE_BUF_SIZE, 'x');
  EXPECT_EQ(Ivi_GetInfoFromResourceName(name, tooLong.c_str(), resource, options, &logical),
            IVI_ERROR_INVALID_PARAMETER);
  const std::string longest(IVI_MAX_MESSAGE_BUF_SIZE - 1, 'x');
  EXPECT_EQ(Ivi_GetInfoFromResourceName(name, longest.c_str(), resource, options, &logical), VI_SUCCESS);
  EXPECT_EQ(std::string(options), longest);
  Ivi_ClearErrorInfo(0);
}

TEST(Session, UnavailableServicesAnswerNotSupported) {
  EngineSession session;
  // The outputs start non-null and nonzero, so the checks below prove each failing call clears
  // them.
  ViAddr function = &session;
  EXPECT_EQ(Ivi_GetFunctionPtrByName(session.vi(), "x", &function), IVI_ERROR_FUNCTION_NOT_SUPPORTED);
  EXPECT_EQ(function, nullptr);
  ViSession other = 7;
  EXPECT_EQ(Ivi_ClassDriverNew("x", "", &other), IVI_ERROR_FUNCTION_NOT_SUPPORTED);
  EXPECT_EQ(other, 0u);
  EXPECT_EQ(Ivi_WriteInstrData(session.vi(), "*IDN?"), IVI_ERROR_FUNCTION_NOT_SUPPORTED);
  // Unlike the services above, the class interchange check answers success.
  EXPECT_EQ(IviScope_InterchangeCheck(session.vi(), "IviScope_ConfigureChannel"), VI_SUCCESS);
}

}  // namespace
