// The error half of a device API call: which exception becomes which code, and where the
// error is recorded.
#include <gtest/gtest.h>

#include <boost/thread/exceptions.hpp>
#include <new>
#include <stdexcept>
#include <string>

#include "atat/session/ErrorHandler.h"
#include "atat/session/SessionManager.h"

namespace {

// A session with a fixed resource name and its own error store. The tests read that store to see
// whether the handler recorded an error on the session instead of in the caller's status.
class StoreSession : public atat::Session {
 public:
  const char* getResourceName() const override { return "dev"; }
  atat::ErrorStore lastError;
};

// The three codes the handler type is instantiated with. The tests compare returned and stored
// codes against these members.
struct Codes {
  static constexpr std::int32_t invalidSessionHandleError = static_cast<std::int32_t>(0xBFFA1190u);
  static constexpr std::int32_t internalSoftwareError = static_cast<std::int32_t>(0xBFFA4001u);
  static constexpr std::int32_t outOfMemoryError = static_cast<std::int32_t>(0xBFFF003Cu);
};

using StoreManager = atat::SessionManager<unsigned long, StoreSession>;
using Handler = atat::ErrorHandler<StoreManager, Codes>;

// The elaboration with its "line" member cut out, which moves with the sources.
std::string withoutLine(const std::string& text) {
  // Cuts from the first ",\"line\":" up to the next comma. For example, {"a":"x","line":12,"b":1}
  // becomes {"a":"x","b":1}. Text without that member comes back unchanged.
  const std::size_t at = text.find(",\"line\":");
  if (at == std::string::npos) return text;
  return text.substr(0, at) + text.substr(text.find(',', at + 1));
}

struct Fixture : ::testing::Test {
  StoreManager manager;
  atat::ErrorStore processStore;
  // The fixture does not delete the session itself. SetUp hands it to the manager wrapped in a
  // Reference.
  StoreSession* session = new StoreSession;
  unsigned long handle = 0;

  void SetUp() override {
    boost::lock_guard<boost::recursive_mutex> lock(manager.mutex());
    // The handle stored here is the one every test passes to call. Tests add 1 to it to get a
    // handle that is not in the table.
    handle = manager.addSession(StoreManager::Reference(session));
  }
  void TearDown() override { manager.removeSession(handle); }

  // Runs the throwing call through a handler as the call frame does; returns the code.
  template <class Throw>
  std::int32_t call(zuerr::Status* status, unsigned long h, Throw&& thrower) {
    // Builds a fresh handler for each call and looks up the session before running the thrower. If
    // the lookup throws for an unknown handle, the thrower never runs and the same catch passes
    // the exception to handleException. The result is whatever returnCode reports afterwards.
    Handler handler(manager, processStore, status);
    try {
      handler.getSession(h);
      thrower();
    } catch (const std::exception&) {
      handler.handleException();
    }
    return handler.returnCode();
  }
};

using ErrorHandler = Fixture;

TEST_F(ErrorHandler, ForeignExceptionsBecomeCodesWithTheirText) {
  struct Case {
    const char* name;
    void (*thrower)();
    std::int32_t code;
    const char* constant;
    const char* what;
  };
  // Each case pairs a thrown type with the code and constant expected. The what text must appear
  // under std_exception_what. For lock_error, the expected text is the given message followed by
  // the description of error code 1.
  const Case cases[] = {
      {"bad_alloc", [] { throw std::bad_alloc(); }, Codes::outOfMemoryError, "outOfMemoryError",
       "std::bad_alloc"},
      {"lock_error", [] { throw boost::lock_error(1, "boost: mutex lock failed in pthread_mutex_lock"); },
       Codes::internalSoftwareError, "internalSoftwareError",
       "boost: mutex lock failed in pthread_mutex_lock: Operation not permitted"},
      {"runtime_error", [] { throw std::runtime_error("broken"); }, Codes::internalSoftwareError,
       "internalSoftwareError", "broken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zuerr::Status status;
    EXPECT_EQ(c.code, call(&status, handle, c.thrower));
    EXPECT_EQ(c.code, status.code);
    // The expected text names TranslateException.cpp as the raise site. The line member is removed
    // with withoutLine before the comparison.
    EXPECT_EQ(std::string("{\"error_constant\":\"") + c.constant +
                  "\",\"file\":\"atat/session/TranslateException.cpp\",\"component\":\"zu4410api\","
                  "\"std_exception_what\":\"" +
                  c.what + "\"}",
              withoutLine(status.jsonText()));
  }
}

TEST_F(ErrorHandler, UnknownHandleIsRaisedAndGoesToTheProcessStoreWithoutAStatus) {
  // With a null status and a handle that is not in the table, the code is still returned. The
  // error lands in the process store because there is no session to hold it, and the session's
  // store stays empty.
  EXPECT_EQ(Codes::invalidSessionHandleError, call(nullptr, handle + 1, [] {}));
  EXPECT_EQ(
      "{\"error_constant\":\"invalidSessionHandleError\",\"file\":\"atat/session/ErrorHandler.h\","
      "\"component\":\"zu4410api\",\"translator\":\"mxlator_zu4410API\",\"translator_info\":"
      "{\"is_debug\":\"0\",\"version\":1,\"ordered_data\":[]}}",
      withoutLine(processStore.getLastErrorJSONString()));
  EXPECT_EQ("", session->lastError.getLastErrorJSONString());
}

TEST_F(ErrorHandler, AnErrorLandsInExactlyOnePlace) {
  auto fail = [] { throw std::runtime_error("x"); };
  // With a status: only the status.
  zuerr::Status status;
  call(&status, handle, fail);
  EXPECT_EQ(Codes::internalSoftwareError, status.code);
  EXPECT_EQ("", session->lastError.getLastErrorJSONString());
  // Without: the session's store, not the process's.
  call(nullptr, handle, fail);
  EXPECT_NE("", session->lastError.getLastErrorJSONString());
  EXPECT_EQ("", processStore.getLastErrorJSONString());
}

TEST_F(ErrorHandler, AWarningOnEntryIsTheReturnCodeUntilAnErrorReplacesIt) {
  zuerr::Status status;
  // A positive code already in the status is what the handler returns while no error has occurred.
  status.code = 7;
  {
    Handler handler(manager, processStore, &status);
    EXPECT_EQ(7, handler.returnCode());
  }
  // call uses the same status, so the error from the thrower overwrites the 7 both in the return
  // value and in status.code.
  EXPECT_EQ(Codes::internalSoftwareError, call(&status, handle, [] { throw std::logic_error("y"); }));
  EXPECT_EQ(Codes::internalSoftwareError, status.code);
}

TEST_F(ErrorHandler, AnExceptionCarryingAWarningRecordsNothing) {
  zuerr::Status status;
  auto warn = [] {
    zuerr::Exception e;
    e.status.setCode(5);
    throw e;
  };
  // An exception whose status carries 5 leaves code 0 in the caller's status and in the return
  // value. It also writes nothing to the session's store when there is no status.
  EXPECT_EQ(0, call(&status, handle, warn));
  EXPECT_EQ(0, status.code);
  EXPECT_EQ(0, call(nullptr, handle, warn));
  EXPECT_EQ("", session->lastError.getLastErrorJSONString());
}

TEST_F(ErrorHandler, AZuerrExceptionHandsOverItsStatus) {
  zuerr::Status status;
  auto fail = [] {
    zuerr::Exception e;
    e.status.setCode(-17);
    e.status.setJson("{\"a\":1}");
    throw e;
  };
  // The code and the JSON text of a zuerr exception reach the caller's status as they were set.
  EXPECT_EQ(-17, call(&status, handle, fail));
  EXPECT_STREQ("{\"a\":1}", status.jsonText());
}

TEST(TranslateException, WithoutACurrentExceptionNothingHappens) {
  zuerr::Status status;
  // Called outside any catch, the function leaves the status at code 0, and neither -1 nor -2 is
  // written.
  atat::translateException(status, -1, -2);
  EXPECT_EQ(0, status.code);
}

TEST(TranslateException, AnExceptionThatIsNotAStdExceptionIsAnInternalError) {
  zuerr::Status status;
  try {
    throw 42;
  } catch (...) {
    atat::translateException(status, -1, -2);
  }
  // A thrown int is not derived from std::exception, so the second code argument, -2, ends up in
  // the status.
  EXPECT_EQ(-2, status.code);
}

}  // namespace
