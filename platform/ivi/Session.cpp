/*
 * Implements the engine's shared state: a process-wide registry of sessions, each thread's cached
 * look-up of its last session, attribute storage sorted by id with a small cache of recent hits,
 * the waiting side of the session lock, error records, and text helpers. Registering or
 * unregistering a session changes a generation counter, and each thread asks the registry again
 * only when that counter differs from the one it saw. Errors go onto a session under its
 * errorMutex, or onto the calling thread's own record for handle 0 or an unknown handle.
 * Ivi_GetErrorInfo takes a record and leaves it cleared.
 */
#include "Session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace ivistandin {

// The array follows the order of Value's alternatives: index 0 (ViInt32) gives IVI_VAL_INT32 and
// index 3 (std::string) gives IVI_VAL_STRING. Reordering either the variant or this array breaks
// the mapping.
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
    // Any code not listed, IVI_VAL_ADDR included, gives a null address.
    default:
      return ViAddr{nullptr};
  }
}

// A missing instance is created from the attribute's default value with its cache not valid, so
// reading an unset channel yields the default.
Instance& Attribute::instance(std::string_view key) {
  // "" sorts first: the one instance of an attribute that is not repeated is found at once.
  if (key.empty() && !instances.empty() && instances.begin()->first.empty()) return instances.begin()->second;
  auto found = instances.find(key);
  if (found == instances.end()) found = instances.emplace(std::string(key), Instance{defaultValue}).first;
  return found->second;
}

void ErrorInfo::set(bool overwrite, ViStatus newPrimary, ViStatus newSecondary, const char* text) {
  // A held 0 always gives way. A held warning (5) gives way to an error (-7), but not to another
  // warning. A held error (-7) stays against -9 unless overwrite is set.
  bool replace = overwrite || primary == 0 || (primary > 0 && newPrimary < 0);
  if (!replace) return;
  primary = newPrimary;
  secondary = newSecondary;
  // A null text is stored as "".
  elaboration = text != nullptr ? text : "";
}

// The waiter counts itself before it tries to take the lock, the holder frees the lock before it
// looks for waiters (both sequentially consistent): either the waiter's try sees the lock free or
// the holder sees the waiter and wakes it under the mutex.
bool SessionLock::wait(std::uintptr_t me) {
  std::unique_lock<std::mutex> guard(mutex_);
  // The waiter counts itself under the mutex before its first try. This makes sure an unlock that
  // follows sees the waiter and wakes it.
  waiters_.fetch_add(1);
  // The predicate runs once before any sleep, so a lock freed since lock()'s failed try is taken
  // at once. Disposal ends the wait.
  released_.wait(guard, [&] { return disposed_.load() || tryTake(me); });
  waiters_.fetch_sub(1);
  // This is true only when this thread took the lock. After disposal the owner is 0 or another
  // thread, so lock() then fails without setting the count.
  return owner_.load(std::memory_order_relaxed) == me;
}

// The notify happens under the mutex, so a waiter between its predicate check and its sleep cannot
// miss it.
void SessionLock::wakeWaiters() {
  std::lock_guard<std::mutex> guard(mutex_);
  released_.notify_all();
}

// The flag is set before the mutex is taken, so each woken waiter sees it and leaves. The current
// holder keeps the lock.
void SessionLock::dispose() {
  disposed_.store(true);
  std::lock_guard<std::mutex> guard(mutex_);
  released_.notify_all();
}

Session::~Session() {
  // Each block is released with std::free, so only malloc-family memory may enter allocations.
  for (void* block : allocations) std::free(block);
}

// A binary search over the sorted ids. Only hits are written to the recent slot, which is mutable
// so that const look-ups can fill it.
Attribute* Session::search(ViAttr id) const {
  const auto found = std::lower_bound(ids.begin(), ids.end(), id);
  if (found == ids.end() || *found != id) return nullptr;
  Attribute* attribute = attributes[static_cast<size_t>(found - ids.begin())].get();
  recent[recentSlot(id)] = {id, attribute};
  return attribute;
}

// Returns a share, for callers that must keep the attribute across a removal.
std::shared_ptr<Attribute> Session::find(ViAttr id) const {
  const auto found = std::lower_bound(ids.begin(), ids.end(), id);
  return found == ids.end() || *found != id ? nullptr : attributes[static_cast<size_t>(found - ids.begin())];
}

void Session::add(std::shared_ptr<Attribute> attribute) {
  const auto at = std::lower_bound(ids.begin(), ids.end(), attribute->id);
  // Attributes are inserted before ids, because at is an iterator into ids and inserting into ids
  // first would invalidate it. Both vectors take the same position, so they stay in step.
  attributes.insert(attributes.begin() + (at - ids.begin()), attribute);
  ids.insert(at, attribute->id);
  order.push_back(attribute->id);
}

void Session::remove(ViAttr id) {
  const auto found = std::lower_bound(ids.begin(), ids.end(), id);
  if (found == ids.end() || *found != id) return;
  RecentAttribute& slot = recent[recentSlot(id)];
  // The slot is cleared only when it holds this id, so that peek cannot return the removed
  // attribute. A slot that holds another id is left alone.
  if (slot.id == id) slot = RecentAttribute();
  const auto at = attributes.begin() + (found - ids.begin());
  // Moving the attribute into removed keeps raw pointers from peek valid.
  removed.push_back(std::move(*at));
  attributes.erase(at);
  ids.erase(found);
  order.erase(std::find(order.begin(), order.end(), id));
}

// Reads the "" instance, or the default when there is none. Unlike instance(), this never creates
// one. A missing or non-boolean value reads false.
bool Session::flag(ViAttr id) const {
  const Attribute* attribute = peek(id);
  if (attribute == nullptr) return false;
  auto found = attribute->instances.find(std::string_view());
  const Value& value = found != attribute->instances.end() ? found->second.value : attribute->defaultValue;
  const ViBoolean* b = std::get_if<ViBoolean>(&value);
  return b != nullptr && *b != VI_FALSE;
}

// A missing attribute is ignored. The cache is marked valid, and the user-set flags are left as
// they were.
void Session::store(ViAttr id, const Value& value) {
  Attribute* attribute = peek(id);
  if (attribute == nullptr) return;
  Instance& instance = attribute->instance(std::string_view());
  instance.value = value;
  instance.cacheValid = true;
}

// A linear ASCII-caseless scan, so the first matching table wins.
RepCap* Session::findRepCap(std::string_view name) {
  for (RepCap& repCap : repCaps)
    if (equalNoCase(repCap.name, name)) return &repCap;
  return nullptr;
}

namespace {

struct Registry {
  std::mutex mutex;
  std::unordered_map<ViSession, std::shared_ptr<Session>> sessions;
  // Handle 0 stays reserved for "no session".
  ViSession next = 1;
};

Registry& registry() {
  // The registry is never destroyed, so look-ups made during static destruction at exit still find
  // a live map.
  static Registry* instance = new Registry();  // lives to the end of the process
  return *instance;
}

}  // namespace

std::atomic<std::uint64_t> registryGeneration{0};

Session* ThreadSessions::lookUp(ViSession wanted) {
  Registry& r = registry();
  std::shared_ptr<Session> found;
  {
    // The share and the generation are read under one lock, so any later registry change makes the
    // next find ask again.
    std::lock_guard<std::mutex> guard(r.mutex);
    auto entry = r.sessions.find(wanted);
    if (entry != r.sessions.end()) found = entry->second;
    generation = registryGeneration.load();
  }
  // While a guard is open, the session replaced here is kept alive, so the guard's raw pointer
  // stays valid.
  if (openGuards > 0 && session) replaced.push_back(std::move(session));
  vi = wanted;
  // An unknown handle is cached as null too, so repeated failed look-ups skip the registry until
  // the generation changes.
  session = std::move(found);
  return session.get();
}

__attribute__((tls_model("initial-exec"))) thread_local ThreadSessions* currentThreadSessions = nullptr;

ThreadSessions& makeThreadSessions() {
  // The object is built on the thread's first call, and its address is published for
  // threadSessions' fast path.
  thread_local ThreadSessions sessions;
  currentThreadSessions = &sessions;
  return sessions;
}

std::shared_ptr<Session> findSession(ViSession vi) {
  ThreadSessions& thread = threadSessions();
  thread.find(vi);
  return thread.session;
}

Session* peekSession(ViSession vi) { return threadSessions().find(vi); }

ViSession registerSession(const std::shared_ptr<Session>& session) {
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.mutex);
  while (r.next == 0 || r.sessions.count(r.next) != 0) ++r.next;
  session->handle = r.next++;
  r.sessions.emplace(session->handle, session);
  // The bump invalidates every thread's cached look-up, including a cached null for this handle.
  registryGeneration.fetch_add(1);
  return session->handle;
}

std::shared_ptr<Session> unregisterSession(ViSession vi) {
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.mutex);
  auto found = r.sessions.find(vi);
  if (found == r.sessions.end()) return nullptr;
  std::shared_ptr<Session> session = found->second;
  r.sessions.erase(found);
  // The caller gets the last share it needs to dispose the session after removal. The bump makes
  // threads drop their cached copies.
  registryGeneration.fetch_add(1);
  return session;
}

ErrorInfo& threadErrorInfo() {
  thread_local ErrorInfo info;
  return info;
}

ViStatus fail(Session& session, ViStatus code, const std::string& elaboration) {
  std::lock_guard<std::mutex> guard(session.errorMutex);
  // Engine errors never overwrite: a held error stays, and a held warning gives way only to this
  // error.
  session.error.set(false, code, 0, elaboration.c_str());
  return code;
}

ViStatus fail(ViSession vi, ViStatus code, const std::string& elaboration) {
  // Handle 0 or an unknown handle records on the calling thread's own record.
  std::shared_ptr<Session> session = vi != 0 ? findSession(vi) : nullptr;
  if (session) return fail(*session, code, elaboration);
  threadErrorInfo().set(false, code, 0, elaboration.c_str());
  return code;
}

ViStatus noSuchSession(ViSession vi) {
  return fail(0, IVI_ERROR_INVALID_SESSION_HANDLE, "Session " + std::to_string(vi) + " does not exist.");
}

ViStatus copyOut(const std::string& text, ViInt32 bufferSize, ViChar* buffer) {
  // For "abc" the needed size is 4. A size of 0 returns 4. A size of 2 writes "a" with its
  // terminator and returns 4. A size of 4 or more copies the whole text and returns 0.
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
  // A null buffer is skipped, and the text is cut to IVI_MAX_MESSAGE_BUF_SIZE - 1 characters so
  // the terminator fits.
  const size_t length = std::min(text.size(), static_cast<size_t>(IVI_MAX_MESSAGE_BUF_SIZE - 1));
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

// Caseless in ASCII (what tolower does in the C locale).
bool equalNoCase(std::string_view a, std::string_view b) noexcept {
  // Only A to Z are folded, and bytes outside ASCII compare exactly.
  const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return x == y || fold(x) == fold(y); });
}

// The result is a view into the same text, valid only while that text lives. "  ab \n" gives "ab",
// and all-space text gives an empty view.
std::string_view trimmed(std::string_view text) noexcept {
  constexpr std::string_view space = " \t\r\n";
  const size_t first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return std::string_view();
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The same as trimmed, but it returns a copy.
std::string trim(const std::string& text) {
  const char* space = " \t\r\n";
  const size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The result always has at least one item: "" gives {""}, and "a, ,b," gives {"a", "", "b", ""}.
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
  // Negative codes print as their two's complement, so -1 gives "0xFFFFFFFF". That is 10
  // characters, which fit in 16 with the terminator.
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
  return text;
}

}  // namespace ivistandin

using namespace ivistandin;

extern "C" {

// With a nonzero unknown handle, the information still lands on the thread's record, but the call
// returns IVI_ERROR_INVALID_SESSION_HANDLE.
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
  // The record is swapped out, so it is taken: a second call reads zeros until a new error
  // arrives.
  ErrorInfo taken;
  std::shared_ptr<Session> session = vi != 0 ? findSession(vi) : nullptr;
  // An unknown handle records the failure on the thread's record and returns before anything is
  // taken.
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
  // Handle 0 clears only the calling thread's record. Session records are unaffected.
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
  // Positions 1 to 9 map to base plus the position, the range that messageOf turns into "Parameter
  // N is not valid.". Any other position gives IVI_ERROR_INVALID_PARAMETER.
  if (parameterPosition >= 1 && parameterPosition <= 9) return IVI_ERROR_PARAMETER_BASE + parameterPosition;
  return IVI_ERROR_INVALID_PARAMETER;
}

}  // extern "C"
