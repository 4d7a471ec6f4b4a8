#include "atat/session/Session.h"

#include <boost/chrono/duration.hpp>
#include <boost/chrono/system_clocks.hpp>
#include <boost/thread/thread.hpp>

#include "support/zuapal/trace.h"

namespace atat {

namespace {

// About five seconds of polling between two "seemingly stuck" lines.
constexpr int kPollsPerTrace = 1001;
constexpr std::int32_t kStuckTraceLevel = 0x4000;

}  // namespace

Session::Session() : refCount_(0) {}

Session::~Session() = default;

std::int32_t Session::incrementRefCount() noexcept { return refCount_.fetch_add(1) + 1; }

std::int32_t Session::decrementRefCount() noexcept { return refCount_.fetch_sub(1) - 1; }

void Session::addRef(Session* session) noexcept {
  if (session != nullptr) session->incrementRefCount();
}

void Session::release(Session* session) noexcept {
  if (session != nullptr && session->decrementRefCount() == 0) delete session;
}

void Session::waitUntilRefCountIsOne() const {
  // The site names the class's source as the traces of this library always have.
  static const zusdbg_TraceSite stuckSite{"atat/session/Session", 53, "\n"};
  // A close that gave up would release the session under the calls still in flight, so an
  // interruption of the closing thread must not end the wait.
  const boost::this_thread::disable_interruption keepWaiting;
  for (;;) {
    for (int polls = kPollsPerTrace; polls > 0; --polls) {
      // Read as unsigned: 0 and 1 end the wait.
      if (static_cast<std::uint32_t>(refCount_.load()) <= 1u) return;
      // An absolute deadline on the UTC clock.
      boost::this_thread::sleep_until(boost::chrono::system_clock::now() + boost::chrono::microseconds(5000));
    }
    zusdbg_traceLine(kStuckTraceLevel, stuckSite, "Session::waitUntilRefCountIsOne - Seemingly stuck.");
  }
}

}  // namespace atat
