// The frame of the device API functions over a session that records what it was asked.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <boost/thread/barrier.hpp>
#include <boost/thread/tss.hpp>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "source/zu4410API/CallFrame.h"
#include "support/zuerr/Exception.h"
#include "zusdo/session/ScopeErrorCodes.h"

namespace {

// Statuses the frame returns for an unknown handle, a null pointer argument, a resource already
// open, and an exception thrown inside an operation.
constexpr std::int32_t kInvalidHandle = static_cast<std::int32_t>(0xBFFA1190u);
constexpr std::int32_t kInvalidParameter = static_cast<std::int32_t>(0xBFFA000Fu);
constexpr std::int32_t kAlreadyOpen = static_cast<std::int32_t>(0xBFFA402Eu);
constexpr std::int32_t kInternal = static_cast<std::int32_t>(0xBFFA4001u);

// Counts live FakeSession objects, so tests can check that a refused or failed open destroys what
// it built and that close destroys what it held.
std::atomic<int> alive{0};

class FakeSession : public atat::Session {
 public:
  explicit FakeSession(std::string name) : name_(std::move(name)) { ++alive; }
  ~FakeSession() override { --alive; }

  const char* getResourceName() const override { return name_.c_str(); }
  void close() { closed = true; }
  // The slot is per thread, so two threads calling on one session each reach their own record.
  // WarningsOfTwoThreadsLandInTheirOwnRecords shows that the frame fills it during a call.
  boost::thread_specific_ptr<zuerr::Status>& threadStatusSlot() noexcept { return context_; }
  // What an operation that found a warning without throwing does.
  void warn(std::int32_t code) {
    // Outside a call the slot is empty and the warning goes nowhere.
    if (context_.get() != nullptr) context_->setCode(code);
  }
  bool isHardwareReady() { return hardwareReady; }
  void uncommit() { ++uncommits; }

  // The session's own error store: without a status from the caller, a failure on this handle is
  // read back through getLastErrorJSON(handle).
  atat::ErrorStore lastError;
  // Atomic because the closing thread sets it while the test thread spins on it.
  std::atomic<bool> closed{false};
  bool hardwareReady = true;
  int uncommits = 0;

 private:
  std::string name_;
  boost::thread_specific_ptr<zuerr::Status> context_;
};

using RecordingFrame = zu4410API::CallFrame<FakeSession, zusdo::ScopeErrorCodes>;

std::string storedText(RecordingFrame& frame, std::uint64_t handle) {
  // A null buffer asks only for the size, which already counts the terminating zero; the +1 is one
  // spare byte.
  std::vector<char> buffer(frame.getLastErrorJSON(handle, nullptr, 0) + 1, '\0');
  frame.getLastErrorJSON(handle, buffer.data(), buffer.size());
  return buffer.data();
}

// Marked noreturn so factory lambdas that must return a Reference can end in it.
[[noreturn]] void fail() { throw std::runtime_error("operation failed"); }

struct CallFrameTest : ::testing::Test {
  RecordingFrame frame;
  std::vector<std::uint64_t> handles;

  std::uint64_t openOne(const char* name, zuerr::Status* status = nullptr, std::int32_t* code = nullptr) {
    // Starts nonzero so that a refusal visibly writes 0; only nonzero handles are recorded.
    std::uint64_t handle = 99;
    const std::int32_t rc =
        frame.open(name, &handle, status, {}, [name] { return RecordingFrame::Reference(new FakeSession(name)); });
    if (code != nullptr) *code = rc;
    if (handle != 0) handles.push_back(handle);
    return handle;
  }
  FakeSession& session(std::uint64_t handle) {
    RecordingFrame::Reference found;
    // Dereferencing assumes the handle is open; findSession leaves found empty otherwise.
    frame.table().findSession(handle, found);
    return *found;
  }
  void TearDown() override {
    // Closes whatever each test left open, so later tests start with an empty table.
    for (std::uint64_t handle : frame.table().handles()) frame.close(handle, nullptr);
  }
};

TEST_F(CallFrameTest, ANegativeCodeOnEntryIsReturnedAndNothingHappens) {
  const std::uint64_t handle = openOne("dev");
  zuerr::Status status;
  status.code = -7;
  bool ran = false;
  // A negative code on entry stops every entry point before it looks up the handle, so even the
  // unknown handle + 5 gives -7.
  EXPECT_EQ(-7, frame.call(handle, &status, {}, [&](FakeSession&) { ran = true; }));
  EXPECT_EQ(-7, frame.call(handle + 5, &status, {}, [&](FakeSession&) { ran = true; }));
  std::uint64_t out = 42;
  EXPECT_EQ(-7, frame.open("other", &out, &status, {}, [] { return RecordingFrame::Reference(); }));
  // A refused open leaves the caller's handle untouched; compare the later opens, which write 0.
  EXPECT_EQ(42u, out);
  EXPECT_EQ(-7, frame.close(handle, &status));
  char buffer[4] = "abc";
  EXPECT_EQ(-7,
            frame.readString(handle, buffer, 4, &status, [&](FakeSession&, std::string&) { ran = true; }));
  EXPECT_FALSE(ran);
  // readString did not touch the buffer, and the status keeps -7.
  EXPECT_STREQ("abc", buffer);
  EXPECT_EQ(1u, frame.table().handles().size());
  EXPECT_EQ(-7, status.code);
}

TEST_F(CallFrameTest, WithoutAStatusAnUnknownHandleGoesToTheProcessStore) {
  const std::uint64_t handle = openOne("dev");
  // With no status, an unknown handle has no session store, so the refusal goes to the process
  // store read through handle 0.
  EXPECT_EQ(kInvalidHandle, frame.call(handle + 1, nullptr, {}, [](FakeSession&) {}));
  const std::string text = storedText(frame, 0);
  EXPECT_NE(std::string::npos, text.find("\"error_constant\":\"invalidSessionHandleError\""));
  // Asking for an unknown handle's text also reads the process store; the size is the text plus
  // its zero.
  EXPECT_EQ(text.size() + 1, frame.getLastErrorJSON(handle + 1, nullptr, 0));
  // The open session's own store is still empty, so its size is 0.
  EXPECT_EQ(0u, frame.getLastErrorJSON(handle, nullptr, 0));
}

TEST_F(CallFrameTest, WithoutAStatusASessionKeepsItsFirstErrorUntilCleared) {
  const std::uint64_t handle = openOne("dev");
  // The exception becomes kInternal, and its what() text goes to this session's store, not the
  // process's.
  EXPECT_EQ(kInternal, frame.call(handle, nullptr, {}, [](FakeSession&) { fail(); }));
  const std::string first = storedText(frame, handle);
  EXPECT_NE(std::string::npos, first.find("\"std_exception_what\":\"operation failed\""));
  EXPECT_EQ(0u, frame.getLastErrorJSON(0, nullptr, 0));
  // A null in the pointer list is refused, but the store keeps the first error rather than this
  // one.
  EXPECT_EQ(kInvalidParameter, frame.call(handle, nullptr, {nullptr}, [](FakeSession&) {}));
  EXPECT_EQ(first, storedText(frame, handle));
  // An unknown handle clears nothing and reads the process's store.
  frame.clearLastError(handle + 1);
  EXPECT_EQ(first, storedText(frame, handle));
  frame.clearLastError(handle);
  char buffer[8] = "xxxxxxx";
  // Once cleared, the text is "{}", three bytes with the zero.
  EXPECT_EQ(3u, frame.getLastErrorJSON(handle, buffer, sizeof buffer));
  EXPECT_STREQ("{}", buffer);
}

TEST_F(CallFrameTest, LastErrorTextsAreCutToTheBuffer) {
  char buffer[5] = {'a', 'b', 'c', 'd', 'e'};
  // An empty store returns 0 and writes nothing, so the buffer keeps its 'a'.
  EXPECT_EQ(0u, frame.getLastErrorJSON(0, buffer, sizeof buffer));
  EXPECT_EQ('a', buffer[0]);
  zuerr::Status error;
  error.setCode(-1);
  error.setJson("{\"k\":\"01234567890123456789012345678901\"}");  // 40 characters
  frame.processStore().setLastError(error);
  // 40 characters plus the zero give 41. The 5-byte buffer receives the first 4 characters and a
  // terminating zero.
  EXPECT_EQ(41u, frame.getLastErrorJSON(0, buffer, sizeof buffer));
  EXPECT_STREQ("{\"k\"", buffer);
  // A zero size writes nothing and still answers the full size.
  EXPECT_EQ(41u, frame.getLastErrorJSON(0, buffer, 0));
  frame.clearLastError(0);
  EXPECT_EQ(3u, frame.getLastErrorJSON(0, buffer, sizeof buffer));
  EXPECT_STREQ("{}", buffer);
}

// A buffer exactly as long as the text and its terminating zero takes it whole, and not a byte
// more: the canary behind it stays.
TEST_F(CallFrameTest, LastErrorTextFillsABufferOfExactlyItsSize) {
  zuerr::Status error;
  error.setCode(-1);
  error.setJson("{\"k\":\"0123456789\"}");
  const std::string text = "{\"k\":\"0123456789\"}";
  frame.processStore().setLastError(error);
  const std::size_t needed = text.size() + 1;
  ASSERT_EQ(needed, frame.getLastErrorJSON(0, nullptr, 0));
  std::vector<char> buffer(needed + 1, '#');
  EXPECT_EQ(needed, frame.getLastErrorJSON(0, buffer.data(), needed));
  EXPECT_EQ(text, std::string(buffer.data()));
  EXPECT_EQ('\0', buffer[needed - 1]);
  EXPECT_EQ('#', buffer[needed]);
  // One byte short: cut, terminated, the canary still there.
  std::vector<char> shorter(needed, '#');
  // The text is 18 characters, so needed is 19. An 18-byte buffer gets 17 characters and the zero,
  // and index 18 keeps its '#'.
  EXPECT_EQ(needed, frame.getLastErrorJSON(0, shorter.data(), needed - 1));
  EXPECT_EQ(text.substr(0, text.size() - 1), std::string(shorter.data()));
  EXPECT_EQ('#', shorter[needed - 1]);
}

TEST_F(CallFrameTest, TheCallReturnsTheRecordsFinalCode) {
  const std::uint64_t handle = openOne("dev");
  struct Case {
    const char* name;
    std::int32_t onEntry;
    std::int32_t operationWarning;
    bool throws;
    std::int32_t result;
  };
  // The first nonzero code wins between the status on entry and the operation's warning, while a
  // thrown exception replaces a warning with kInternal.
  const Case cases[] = {
      {"success", 0, 0, false, 0},
      {"warning of the operation", 0, 5, false, 5},
      {"warning on entry kept", 3, 0, false, 3},
      {"first warning kept", 3, 5, false, 3},
      {"error after a warning on entry", 3, 0, true, kInternal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zuerr::Status status;
    status.code = c.onEntry;
    EXPECT_EQ(c.result, frame.call(handle, &status, {}, [&](FakeSession& s) {
      if (c.operationWarning != 0) s.warn(c.operationWarning);
      if (c.throws) fail();
    }));
    EXPECT_EQ(c.result, status.code);
  }
  // A context that ends in an error without a throw is not hidden by a warning on entry.
  zuerr::Status status;
  status.code = 3;
  // A negative code from the operation replaces the warning 3 that was there on entry.
  EXPECT_EQ(-9, frame.call(handle, &status, {}, [](FakeSession& s) { s.warn(-9); }));
  EXPECT_EQ(-9, status.code);
  // Without a status, the operation's warning is still returned.
  EXPECT_EQ(5, frame.call(handle, nullptr, {}, [](FakeSession& s) { s.warn(5); }));
}

TEST_F(CallFrameTest, AFailedOperationUncommitsOnlyWhenTheHardwareIsNotReady) {
  const std::uint64_t handle = openOne("dev");
  FakeSession& s = session(handle);
  zuerr::Status status;
  // The operation fails while the hardware is ready: no uncommit.
  frame.call(handle, &status, {}, [](FakeSession&) { fail(); });
  EXPECT_EQ(0, s.uncommits);
  s.hardwareReady = false;
  // Not ready, but nothing failed: still no uncommit.
  frame.call(handle, nullptr, {}, [](FakeSession&) {});
  EXPECT_EQ(0, s.uncommits);
  // A failure with the hardware not ready is the one case that uncommits.
  frame.call(handle, nullptr, {}, [](FakeSession&) { fail(); });
  EXPECT_EQ(1, s.uncommits);
}

TEST_F(CallFrameTest, NullOutputPointersAreRefusedBeforeTheOperation) {
  const std::uint64_t handle = openOne("dev");
  int value = 0;
  bool ran = false;
  zuerr::Status status;
  EXPECT_EQ(kInvalidParameter,
            frame.call(handle, &status, {&value, nullptr}, [&](FakeSession&) { ran = true; }));
  EXPECT_FALSE(ran);
  EXPECT_EQ(0, session(handle).uncommits);
}

TEST_F(CallFrameTest, OpenIssuesHandlesAndRefusesAnOpenResource) {
  // Handles start at 1 and count up.
  EXPECT_EQ(1u, openOne("PXI1Slot2"));
  EXPECT_EQ(2u, openOne("PXI1Slot3"));
  std::int32_t code = 0;
  zuerr::Status status;
  // Names compare without regard to case. The refusal writes handle 0 and puts kAlreadyOpen in
  // both the return and the status, without using up a handle number: the next open gets 3.
  EXPECT_EQ(0u, openOne("pxi1slot2", &status, &code));
  EXPECT_EQ(kAlreadyOpen, code);
  EXPECT_EQ(kAlreadyOpen, status.code);
  EXPECT_EQ(3u, openOne("PXI1Slot4"));
  const int before = alive;
  // A creation that fails enters nothing; the next session still gets the next handle.
  std::uint64_t handle = 7;
  // The throwing factory gives kInternal and handle 0. With no status, its text goes to the
  // process store.
  EXPECT_EQ(kInternal, frame.open("broken", &handle, nullptr, {}, []() -> RecordingFrame::Reference { fail(); }));
  EXPECT_EQ(0u, handle);
  EXPECT_EQ(before, alive);
  EXPECT_NE(std::string::npos, storedText(frame, 0).find("operation failed"));
  EXPECT_EQ(4u, openOne("PXI1Slot5"));
}

TEST_F(CallFrameTest, ASessionTheTableRefusesIsAnInternalErrorNeverHandleZero) {
  EXPECT_EQ(1u, openOne("b"));
  const int before = alive;
  std::uint64_t handle = 7;
  zuerr::Status status;
  // The creation names another resource than the one checked, one that is open already.
  EXPECT_EQ(kInternal,
            frame.open("a", &handle, &status, {}, [] { return RecordingFrame::Reference(new FakeSession("B")); }));
  EXPECT_EQ(kInternal, status.code);
  EXPECT_EQ(0u, handle);
  // The refused session was destroyed, and the table still holds only handle 1.
  EXPECT_EQ(before, alive);
  EXPECT_EQ((std::vector<std::uint64_t>{1}), frame.table().handles());
}

TEST_F(CallFrameTest, OpenRefusesNullPointersAndNames) {
  // A null handle pointer is refused.
  EXPECT_EQ(kInvalidParameter, frame.open("dev", nullptr, nullptr, {}, [] { return RecordingFrame::Reference(); }));
  std::uint64_t handle = 7;
  // A null name is refused and still writes 0 to the handle.
  EXPECT_EQ(kInvalidParameter, frame.open(nullptr, &handle, nullptr, {}, [] { return RecordingFrame::Reference(); }));
  EXPECT_EQ(0u, handle);
  handle = 7;
  // A null in the pointer list is refused, and nothing enters the table.
  EXPECT_EQ(kInvalidParameter, frame.open("dev", &handle, nullptr, {"io", nullptr},
                                          [] { return RecordingFrame::Reference(new FakeSession("dev")); }));
  EXPECT_EQ(0u, handle);
  EXPECT_TRUE(frame.table().handles().empty());
}

TEST_F(CallFrameTest, ASecondCloseFindsNoSession) {
  const std::uint64_t handle = openOne("dev");
  const int before = alive;
  // The frame held the last reference, so closing destroys the session.
  EXPECT_EQ(0, frame.close(handle, nullptr));
  EXPECT_EQ(before - 1, alive);
  zuerr::Status status;
  // The second close finds nothing and reports kInvalidHandle in both the return and the status.
  EXPECT_EQ(kInvalidHandle, frame.close(handle, &status));
  EXPECT_EQ(kInvalidHandle, status.code);
  EXPECT_EQ(kInvalidHandle, frame.call(handle, nullptr, {}, [](FakeSession&) {}));
}

TEST_F(CallFrameTest, CloseReturnsOnlyAfterTheCallInsideTheSessionHasReturned) {
  const std::uint64_t handle = openOne("dev");
  FakeSession* inside = &session(handle);
  std::mutex m;
  std::condition_variable cv;
  bool entered = false;
  bool release = false;
  std::vector<std::string> order;
  // The operation signals that it has entered, then blocks until release is set, so close meets a
  // call in progress.
  std::thread caller([&] {
    frame.call(handle, nullptr, {}, [&](FakeSession&) {
      std::unique_lock<std::mutex> lock(m);
      entered = true;
      cv.notify_all();
      cv.wait(lock, [&] { return release; });
      order.push_back("call ends");
    });
  });
  {
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return entered; });
  }
  std::atomic<bool> closeReturned{false};
  // close takes the handle out and calls the session's close(), then waits for the running call
  // before it returns.
  std::thread closer([&] {
    EXPECT_EQ(0, frame.close(handle, nullptr));
    closeReturned = true;
    std::lock_guard<std::mutex> lock(m);
    order.push_back("close returns");
  });
  // The close has taken the handle out and is waiting for the call; held long enough for a
  // close that did not wait to have returned.
  while (!inside->closed) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(closeReturned);
  {
    std::lock_guard<std::mutex> lock(m);
    release = true;
    cv.notify_all();
  }
  caller.join();
  closer.join();
  // The call's operation finished before close returned.
  EXPECT_EQ((std::vector<std::string>{"call ends", "close returns"}), order);
}

TEST_F(CallFrameTest, WarningsOfTwoThreadsLandInTheirOwnRecords) {
  const std::uint64_t handle = openOne("dev");
  // Both operations stand inside the same session while each warns, and the second wait keeps both
  // inside until both have warned.
  boost::barrier bothInside(2);
  zuerr::Status first;
  zuerr::Status second;
  std::thread a([&] {
    frame.call(handle, &first, {}, [&](FakeSession& s) {
      bothInside.wait();
      s.warn(11);
      bothInside.wait();
    });
  });
  std::thread b([&] {
    frame.call(handle, &second, {}, [&](FakeSession& s) {
      bothInside.wait();
      s.warn(22);
      bothInside.wait();
    });
  });
  a.join();
  b.join();
  EXPECT_EQ(11, first.code);
  EXPECT_EQ(22, second.code);
}

TEST_F(CallFrameTest, StringReadsAnswerTheSizeNeededAndCutShortBuffers) {
  const std::uint64_t handle = openOne("dev");
  auto read = [](FakeSession&, std::string& value) { value = "abcdef"; };
  char buffer[16];
  std::memset(buffer, 'x', sizeof buffer);
  // A null buffer returns the needed size, 6 characters plus the zero, which is 7.
  EXPECT_EQ(7, frame.readString(handle, nullptr, 16, nullptr, read));
  // A zero size returns 7 and writes nothing.
  EXPECT_EQ(7, frame.readString(handle, buffer, 0, nullptr, read));
  EXPECT_EQ('x', buffer[0]);
  // An exact fit returns 0.
  EXPECT_EQ(0, frame.readString(handle, buffer, 7, nullptr, read));
  EXPECT_STREQ("abcdef", buffer);
  std::memset(buffer, 'x', sizeof buffer);
  // A 6-byte buffer returns 7 and gets "abcde" with the zero at index 5, while index 6 stays 'x'.
  EXPECT_EQ(7, frame.readString(handle, buffer, 6, nullptr, read));
  EXPECT_STREQ("abcde", buffer);
  EXPECT_EQ('x', buffer[6]);
  zuerr::Status warning;
  warning.code = 4;
  // After a successful read, a warning that was there on entry is returned.
  EXPECT_EQ(4, frame.readString(handle, buffer, 16, &warning, read));
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(kInternal,
            frame.readString(handle, buffer, 16, nullptr, [](FakeSession&, std::string&) { fail(); }));
  // A failed read writes nothing to the buffer.
  EXPECT_EQ('x', buffer[0]);
  EXPECT_EQ(kInvalidHandle, frame.readString(handle + 1, buffer, 16, nullptr, read));
}

}  // namespace
