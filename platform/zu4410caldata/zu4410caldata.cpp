// The calibration-data library of the simulation: sessions are handles, nothing is read yet.
#include "zu4410caldata.h"

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int32_t kErrorInvalidArgument = -63501;
constexpr int32_t kErrorInvalidSession = -63502;

struct State {
  std::mutex mutex;
  std::set<uint32_t> open;
  std::vector<std::string> log;
  uint32_t next = 0x100;
  int32_t failCode = 0;
  int32_t failTimes = 0;
};

State& state() {
  static State s;
  return s;
}

void fail(zu4410CalData_Status* status, int32_t code) {
  if (status != nullptr && status->code >= 0) status->code = code;
}

}  // namespace

extern "C" void zu4410CalData_OpenHardwareSession(const char* devicePath, uint8_t model, uint32_t flags,
                                                  void* reserved1, void* reserved2, uint32_t* session,
                                                  zu4410CalData_Status* status) {
  if (status != nullptr && status->code < 0) return;
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.log.push_back("open " + std::string(devicePath != nullptr ? devicePath : "(null)") + " " +
                  std::to_string(model));
  if (devicePath == nullptr || session == nullptr || reserved1 != nullptr || reserved2 != nullptr) {
    fail(status, kErrorInvalidArgument);
    return;
  }
  if (s.failTimes > 0) {
    --s.failTimes;
    fail(status, s.failCode);
    return;
  }
  *session = ++s.next;
  s.open.insert(*session);
}

extern "C" void zu4410CalData_CloseSession(uint32_t session, zu4410CalData_Status* status) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.log.push_back("close " + std::to_string(session));
  if (s.open.erase(session) == 0) fail(status, kErrorInvalidSession);
}

extern "C" void zu4410caldatastandin_failOpen(int32_t code, int32_t times) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().failCode = code;
  state().failTimes = times;
}

extern "C" size_t zu4410caldatastandin_openSessions(void) {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().open.size();
}

extern "C" size_t zu4410caldatastandin_logSize(void) {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().log.size();
}

extern "C" const char* zu4410caldatastandin_logEntry(size_t index) {
  std::lock_guard<std::mutex> lock(state().mutex);
  return index < state().log.size() ? state().log[index].c_str() : nullptr;
}

extern "C" void zu4410caldatastandin_reset(void) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().open.clear();
  state().log.clear();
  state().failTimes = 0;
}
