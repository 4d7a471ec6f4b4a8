#include "Session.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace ivistandin {

ViInt32 typeCodeOf(const Value& value) noexcept {
  static constexpr ViInt32 codes[] = {IVI_VAL_INT32,   IVI_VAL_INT64,   IVI_VAL_REAL64, IVI_VAL_STRING,
                                      IVI_VAL_BOOLEAN, IVI_VAL_SESSION, IVI_VAL_ADDR};
  return codes[value.index()];
}

Value defaultOfType(ViInt32 typeCode) {
  switch (typeCode) {
    case IVI_VAL_INT32:
      return ViInt32{0};
    case IVI_VAL_INT64:
      return ViInt64{0};
    case IVI_VAL_REAL64:
      return ViReal64{0.0};
    case IVI_VAL_STRING:
      return std::string();
    case IVI_VAL_BOOLEAN:
      return ViBoolean{VI_FALSE};
    case IVI_VAL_SESSION:
      return ViSession{0};
    default:
      return ViAddr{nullptr};
  }
}

std::string Attribute::repCapName() const {
  if (repCap.empty() && (flags & IVI_VAL_MULTI_CHANNEL) != 0) return "Channel";
  return repCap;
}

Instance& Attribute::instance(const std::string& key) {
  auto found = instances.find(key);
  if (found == instances.end()) found = instances.emplace(key, Instance{defaultValue}).first;
  return found->second;
}

void ErrorInfo::set(bool overwrite, ViStatus newPrimary, ViStatus newSecondary, const char* text) {
  bool replace = overwrite || primary == 0 || (primary > 0 && newPrimary < 0);
  if (!replace) return;
  primary = newPrimary;
  secondary = newSecondary;
  elaboration = text != nullptr ? text : "";
}

bool SessionLock::lock() {
  std::unique_lock<std::mutex> guard(mutex_);
  const std::thread::id me = std::this_thread::get_id();
  if (disposed_) return false;
  if (count_ > 0 && owner_ == me) {
    ++count_;
    return true;
  }
  released_.wait(guard, [this] { return count_ == 0 || disposed_; });
  if (disposed_) return false;
  owner_ = me;
  count_ = 1;
  return true;
}

bool SessionLock::unlock() {
  std::lock_guard<std::mutex> guard(mutex_);
  if (count_ == 0 || owner_ != std::this_thread::get_id()) return false;
  if (--count_ == 0) {
    owner_ = std::thread::id();
    released_.notify_all();
  }
  return true;
}

void SessionLock::dispose() {
  std::lock_guard<std::mutex> guard(mutex_);
  disposed_ = true;
  released_.notify_all();
}

Session::~Session() {
  for (void* block : allocations) std::free(block);
}

std::shared_ptr<Attribute> Session::find(ViAttr id) const {
  auto found = attributes.find(id);
  return found == attributes.end() ? nullptr : found->second;
}

bool Session::flag(ViAttr id) const {
  auto attribute = find(id);
  if (!attribute) return false;
  auto found = attribute->instances.find("");
  const Value& value = found != attribute->instances.end() ? found->second.value : attribute->defaultValue;
  const ViBoolean* b = std::get_if<ViBoolean>(&value);
  return b != nullptr && *b != VI_FALSE;
}

void Session::store(ViAttr id, const Value& value) {
  auto attribute = find(id);
  if (!attribute) return;
  Instance& instance = attribute->instance("");
  instance.value = value;
  instance.cacheValid = true;
}

RepCap* Session::findRepCap(const std::string& name) {
  for (RepCap& repCap : repCaps)
    if (equalNoCase(repCap.name, name)) return &repCap;
  return nullptr;
}

namespace {

struct Registry {
  std::mutex mutex;
  std::unordered_map<ViSession, std::shared_ptr<Session>> sessions;
  ViSession next = 1;
};

Registry& registry() {
  static Registry* instance = new Registry();  // lives to the end of the process
  return *instance;
}

}  // namespace

std::shared_ptr<Session> findSession(ViSession vi) {
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.mutex);
  auto found = r.sessions.find(vi);
  return found == r.sessions.end() ? nullptr : found->second;
}

ViSession registerSession(const std::shared_ptr<Session>& session) {
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.mutex);
  while (r.next == 0 || r.sessions.count(r.next) != 0) ++r.next;
  session->handle = r.next++;
  r.sessions.emplace(session->handle, session);
  return session->handle;
}

std::shared_ptr<Session> unregisterSession(ViSession vi) {
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.mutex);
  auto found = r.sessions.find(vi);
  if (found == r.sessions.end()) return nullptr;
  std::shared_ptr<Session> session = found->second;
  r.sessions.erase(found);
  return session;
}

ErrorInfo& threadErrorInfo() {
  thread_local ErrorInfo info;
  return info;
}

ViStatus fail(Session& session, ViStatus code, const std::string& elaboration) {
  std::lock_guard<std::mutex> guard(session.errorMutex);
  session.error.set(false, code, 0, elaboration.c_str());
  return code;
}

ViStatus fail(ViSession vi, ViStatus code, const std::string& elaboration) {
  std::shared_ptr<Session> session = vi != 0 ? findSession(vi) : nullptr;
  if (session) return fail(*session, code, elaboration);
  threadErrorInfo().set(false, code, 0, elaboration.c_str());
  return code;
}

SessionGuard::SessionGuard(ViSession vi) : session_(findSession(vi)) {
  if (!session_ || !session_->lock.lock()) {
    session_.reset();
    status_ = fail(0, IVI_ERROR_INVALID_SESSION_HANDLE, "Session " + std::to_string(vi) + " does not exist.");
  }
}

SessionGuard::~SessionGuard() {
  if (session_) session_->lock.unlock();
}

ViStatus copyOut(const std::string& text, ViInt32 bufferSize, ViChar* buffer) {
  const ViInt32 needed = static_cast<ViInt32>(text.size() + 1);
  if (bufferSize == 0) return needed;
  if (bufferSize < 0 || buffer == nullptr) return IVI_ERROR_INVALID_PARAMETER;
  if (bufferSize >= needed) {
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return VI_SUCCESS;
  }
  std::memcpy(buffer, text.data(), static_cast<size_t>(bufferSize - 1));
  buffer[bufferSize - 1] = '\0';
  return needed;
}

void copyFixed(const std::string& text, ViChar* buffer) {
  if (buffer == nullptr) return;
  const size_t length = std::min(text.size(), static_cast<size_t>(IVI_MAX_MESSAGE_BUF_SIZE - 1));
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

bool equalNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string trim(const std::string& text) {
  const char* space = " \t\r\n";
  const size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::vector<std::string> splitList(const std::string& list) {
  std::vector<std::string> items;
  size_t start = 0;
  while (true) {
    const size_t comma = list.find(',', start);
    items.push_back(trim(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return items;
}

std::string textOf(ViConstString text) { return text != nullptr ? text : ""; }

std::string hexCode(ViStatus code) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
  return text;
}

}  // namespace ivistandin

using namespace ivistandin;

extern "C" {

ViStatus Ivi_SetErrorInfo(ViSession vi, ViBoolean overwrite, ViStatus primaryError, ViStatus secondaryError,
                          ViConstString elaboration) {
  std::shared_ptr<Session> session = vi != 0 ? findSession(vi) : nullptr;
  if (session) {
    std::lock_guard<std::mutex> guard(session->errorMutex);
    session->error.set(overwrite != VI_FALSE, primaryError, secondaryError, elaboration);
    return VI_SUCCESS;
  }
  threadErrorInfo().set(overwrite != VI_FALSE, primaryError, secondaryError, elaboration);
  return vi == 0 ? VI_SUCCESS : IVI_ERROR_INVALID_SESSION_HANDLE;
}

ViStatus Ivi_GetErrorInfo(ViSession vi, ViStatus* primaryError, ViStatus* secondaryError,
                          ViChar elaboration[IVI_MAX_MESSAGE_BUF_SIZE]) {
  ErrorInfo taken;
  std::shared_ptr<Session> session = vi != 0 ? findSession(vi) : nullptr;
  if (vi != 0 && !session) return fail(0, IVI_ERROR_INVALID_SESSION_HANDLE, "Session does not exist.");
  if (session) {
    std::lock_guard<std::mutex> guard(session->errorMutex);
    std::swap(taken, session->error);
  } else {
    std::swap(taken, threadErrorInfo());
  }
  if (primaryError != nullptr) *primaryError = taken.primary;
  if (secondaryError != nullptr) *secondaryError = taken.secondary;
  copyFixed(taken.elaboration, elaboration);
  return VI_SUCCESS;
}

ViStatus Ivi_ClearErrorInfo(ViSession vi) {
  if (vi == 0) {
    threadErrorInfo() = ErrorInfo();
    return VI_SUCCESS;
  }
  std::shared_ptr<Session> session = findSession(vi);
  if (!session) return IVI_ERROR_INVALID_SESSION_HANDLE;
  std::lock_guard<std::mutex> guard(session->errorMutex);
  session->error = ErrorInfo();
  return VI_SUCCESS;
}

ViStatus Ivi_ParamPositionError(ViInt32 parameterPosition) {
  if (parameterPosition >= 1 && parameterPosition <= 9) return IVI_ERROR_PARAMETER_BASE + parameterPosition;
  return IVI_ERROR_INVALID_PARAMETER;
}

}  // extern "C"
