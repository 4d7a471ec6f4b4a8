// Inner state of the stand-in IVI engine: sessions, their attributes and tables, the session
// registry, the recursive session lock and error information.
#ifndef IVI_STANDIN_SESSION_H
#define IVI_STANDIN_SESSION_H

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ivi.h"

namespace ivistandin {

// One slot per type; the index of each alternative is fixed by valueIndex().
using Value = std::variant<ViInt32, ViInt64, ViReal64, std::string, ViBoolean, ViSession, ViAddr>;

// The engine's data-type code of the value held, or of a type.
ViInt32 typeCodeOf(const Value& value) noexcept;
Value defaultOfType(ViInt32 typeCode);

constexpr int kCallbackKinds = 6;

struct Instance {
  Value value;
  bool cacheValid = false;
  bool setByUser = false;
  bool everSetByUser = false;
};

struct Attribute {
  ViAttr id = 0;
  std::string name;
  ViInt32 type = 0;
  ViInt32 flags = 0;
  std::string repCap;  // as given when added; empty for an attribute that is not repeated
  Value defaultValue;
  void* callbacks[kCallbackKinds] = {};
  IviRangeTablePtr rangeTable = nullptr;
  ViInt32 comparePrecision = 0;
  std::map<std::string, Instance, std::less<>> instances;  // by coerced instance name, "" when not repeated
  std::vector<std::string> allowedInstances;         // empty: every instance
  std::vector<std::pair<ViAttr, bool>> invalidates;  // dependent id, same channel only

  // The repeated capability the attribute belongs to: its own, or "Channel" for a multi-channel one.
  std::string_view repCapName() const noexcept {
    if (repCap.empty() && (flags & IVI_VAL_MULTI_CHANNEL) != 0) return "Channel";
    return repCap;
  }
  Instance& instance(std::string_view key);
  // The same for a key that resolveInstance handed out: such keys stay in place, so the instance
  // found last is known by the key's address.
  Instance& instance(const std::string* key) {
    if (key != lastKey_) {
      lastInstance_ = &instance(std::string_view(*key));
      lastKey_ = key;
    }
    return *lastInstance_;
  }

 private:
  const std::string* lastKey_ = nullptr;
  Instance* lastInstance_ = nullptr;
};

// Identifiers only grow (a deque keeps their texts in place), so the names handed out stay valid
// for the session's life.
struct RepCap {
  std::string name;
  std::deque<std::string> identifiers;
};

struct ErrorInfo {
  ViStatus primary = 0;
  ViStatus secondary = 0;
  std::string elaboration;

  // Without overwrite a held error stays and a held warning gives way only to an error.
  void set(bool overwrite, ViStatus newPrimary, ViStatus newSecondary, const char* text);
};

// Recursive per thread; a waiting thread gives up when the session is disposed. Kept as plain
// state (no std::recursive_mutex) so that a session can be disposed while a thread holds it.
// Taking a free lock or one the thread holds is a single atomic operation; only a thread that
// has to wait uses the mutex and the condition.
class SessionLock {
 public:
  // Returns false when the session was disposed (before or while waiting).
  bool lock();
  // Returns false when the calling thread does not hold the lock.
  bool unlock();
  // The same for a caller that knows the thread's token.
  bool lock(std::uintptr_t me);
  bool unlock(std::uintptr_t me);
  void dispose();

 private:
  bool tryTake(std::uintptr_t me);
  // Waits until the lock is free and takes it; false when the session is disposed meanwhile.
  bool wait(std::uintptr_t me);
  void wakeWaiters();

  std::atomic<std::uintptr_t> owner_{0};  // the holding thread's token, 0 when free
  unsigned count_ = 0;                    // written by the holder only
  std::atomic<bool> disposed_{false};
  std::atomic<unsigned> waiters_{0};
  std::mutex mutex_;
  std::condition_variable released_;
};

// A string read or coerce callback in progress, waiting for Ivi_SetValInStringCallback.
struct PendingString {
  ViAttr id;
  std::string value;
  bool delivered = false;
};

struct Session {
  ViSession handle = 0;
  SessionLock lock;
  std::mutex errorMutex;
  ErrorInfo error;

  // The attributes by id: ids sorted, attributes in step with them (a look-up is a binary search
  // over the ids alone).
  std::vector<ViAttr> ids;
  std::vector<std::shared_ptr<Attribute>> attributes;
  // The attributes found last, one slot per few ids (a look-up that hits needs no search).
  struct RecentAttribute {
    ViAttr id = 0;
    Attribute* attribute = nullptr;
  };
  mutable std::array<RecentAttribute, 64> recent;
  static size_t recentSlot(ViAttr id) noexcept { return (static_cast<std::uint32_t>(id) * 2654435761u) >> 26; }
  // Finds an attribute that is not in its recent slot, and puts it there.
  Attribute* search(ViAttr id) const;
  std::vector<std::shared_ptr<Attribute>> removed;
  std::vector<ViAttr> order;  // attributes in the order they were added
  std::deque<RepCap> repCaps;
  std::deque<IviCoercionRecord> coercions;
  std::deque<std::string> interchangeWarnings;
  std::deque<std::pair<ViInt32, std::string>> instrErrors;
  std::vector<PendingString*> pendingStrings;
  std::vector<void*> allocations;
  bool needToCheckStatus = false;
  ViSession specificSession = 0;

  ~Session();

  std::shared_ptr<Attribute> find(ViAttr id) const;
  // Adds an attribute whose id is not there yet.
  void add(std::shared_ptr<Attribute> attribute);
  // A removed attribute is kept (unreachable) until the session ends, so that a callback that
  // deletes the attribute it runs for leaves the engine valid state to finish with.
  void remove(ViAttr id);
  // The attribute without taking a share of it; valid for the session's life.
  Attribute* peek(ViAttr id) const {
    const RecentAttribute& slot = recent[recentSlot(id)];
    return slot.attribute != nullptr && slot.id == id ? slot.attribute : search(id);
  }
  // The boolean value of an inherent switch (range check, cache, ...), without callbacks.
  bool flag(ViAttr id) const;
  // Stores a value directly: no callbacks, not set by the user.
  void store(ViAttr id, const Value& value);
  RepCap* findRepCap(std::string_view name);

  // The last name resolved in a table, as the caller wrote it. Tables only grow, so a name keeps
  // the identifier it was first resolved to.
  struct ResolvedName {
    std::string table;
    std::string text;
    const std::string* identifier = nullptr;
  };
  ResolvedName lastResolved;
};

// The instances of an attribute that a channel argument names: {""} for an attribute that is not
// repeated, else the coerced identifiers; "IVI_ALL_CHANNELS" names every allowed instance when
// allowAll is set. Errors are recorded in the session.
ViStatus resolveInstances(Session& session, const Attribute& attribute, ViConstString channel, bool allowAll,
                          std::vector<std::string>& keys);
// The key of the one instance of an attribute that is not repeated.
inline const std::string kNotRepeatedKey;

// resolveInstance for a channel argument that is not blank, or an attribute that is repeated.
ViStatus resolveNamedInstance(Session& session, const Attribute& attribute, ViConstString channel,
                              const std::string*& key);

// The one instance that a channel argument names (no "IVI_ALL_CHANNELS"); key points into the
// session's tables (or at an empty text) and stays valid for the session's life.
inline ViStatus resolveInstance(Session& session, const Attribute& attribute, ViConstString channel,
                                const std::string*& key) {
  if ((channel == nullptr || channel[0] == '\0') && attribute.repCapName().empty()) {
    key = &kNotRepeatedKey;
    return VI_SUCCESS;
  }
  return resolveNamedInstance(session, attribute, channel, key);
}

std::shared_ptr<Session> findSession(ViSession vi);
// The session without taking a share of it: it stays valid while the calling thread looks up no
// other session outside a SessionGuard (the thread keeps its last look-up, and every session it
// replaced while a guard is open, until its last guard closes).
Session* peekSession(ViSession vi);
ViSession registerSession(const std::shared_ptr<Session>& session);
std::shared_ptr<Session> unregisterSession(ViSession vi);

// Error information of the calling thread (session 0).
ErrorInfo& threadErrorInfo();
// Records an error that the engine raises (without overwrite) and returns its code.
ViStatus fail(ViSession vi, ViStatus code, const std::string& elaboration);
ViStatus fail(Session& session, ViStatus code, const std::string& elaboration);

// Counts the changes of the session registry, so that a thread can keep its last look-up until one.
extern std::atomic<std::uint64_t> registryGeneration;

// The calling thread's last look-up, valid while the registry's generation is the same, and the
// sessions it replaced while a guard was open (kept until the thread's last guard closes, so
// that a guard's session outlives its disposal by a callback on the same thread).
struct ThreadSessions {
  ViSession vi = 0;
  std::uint64_t generation = ~std::uint64_t{0};
  std::shared_ptr<Session> session;
  std::vector<std::shared_ptr<Session>> replaced;
  unsigned openGuards = 0;

  Session* find(ViSession wanted) {
    if (wanted == vi && generation == registryGeneration.load()) return session.get();
    return lookUp(wanted);
  }
  // Asks the registry.
  Session* lookUp(ViSession wanted);
};

// The pointer is plain thread-local data in the initial block (a load, no call); the object it
// points to is made on the thread's first use, and destroyed at the thread's end.
extern __attribute__((tls_model("initial-exec"))) thread_local ThreadSessions* currentThreadSessions;
ThreadSessions& makeThreadSessions();

inline ThreadSessions& threadSessions() {
  ThreadSessions* current = currentThreadSessions;
  return current != nullptr ? *current : makeThreadSessions();
}

// A token of the calling thread that no other living thread shares.
inline std::uintptr_t threadToken() { return reinterpret_cast<std::uintptr_t>(&threadSessions()); }

inline bool SessionLock::lock() { return lock(threadToken()); }
inline bool SessionLock::unlock() { return unlock(threadToken()); }

inline bool SessionLock::lock(std::uintptr_t me) {
  if (disposed_.load()) return false;
  if (owner_.load(std::memory_order_relaxed) == me) {
    ++count_;
    return true;
  }
  if (!tryTake(me) && !wait(me)) return false;
  count_ = 1;
  return true;
}

inline bool SessionLock::unlock(std::uintptr_t me) {
  if (owner_.load(std::memory_order_relaxed) != me || count_ == 0) return false;
  if (--count_ == 0) {
    owner_.store(0);
    if (waiters_.load() != 0) wakeWaiters();
  }
  return true;
}

inline bool SessionLock::tryTake(std::uintptr_t me) {
  std::uintptr_t free = 0;
  return owner_.compare_exchange_strong(free, me);
}

// Records that a session does not exist (for session 0's error information); returns the code.
ViStatus noSuchSession(ViSession vi);

// Finds a session and holds its lock for the guard's life.
class SessionGuard {
 public:
  explicit SessionGuard(ViSession vi) : thread_(&threadSessions()), session_(thread_->find(vi)) {
    if (session_ == nullptr || !session_->lock.lock(reinterpret_cast<std::uintptr_t>(thread_))) {
      session_ = nullptr;
      status_ = noSuchSession(vi);
      return;
    }
    ++thread_->openGuards;
  }
  ~SessionGuard() {
    if (session_ == nullptr) return;
    session_->lock.unlock(reinterpret_cast<std::uintptr_t>(thread_));
    if (--thread_->openGuards == 0 && !thread_->replaced.empty()) thread_->replaced.clear();
  }
  SessionGuard(const SessionGuard&) = delete;
  SessionGuard& operator=(const SessionGuard&) = delete;

  // 0, or the error that the guard already recorded (unknown or disposed session).
  ViStatus status() const noexcept { return status_; }
  Session& operator*() const noexcept { return *session_; }
  Session* operator->() const noexcept { return session_; }

 private:
  ThreadSessions* thread_;
  Session* session_ = nullptr;
  ViStatus status_ = 0;
};

// Copies a text by the size convention: size 0 asks for the size; a short buffer receives the
// terminated beginning and the needed size is returned; otherwise 0.
ViStatus copyOut(const std::string& text, ViInt32 bufferSize, ViChar* buffer);
// Copies into a fixed buffer of IVI_MAX_MESSAGE_BUF_SIZE characters, cutting the text.
void copyFixed(const std::string& text, ViChar* buffer);

bool equalNoCase(std::string_view a, std::string_view b) noexcept;
std::string trim(const std::string& text);
std::string_view trimmed(std::string_view text) noexcept;
std::vector<std::string> splitList(const std::string& list);
std::string textOf(ViConstString text);
std::string hexCode(ViStatus code);

}  // namespace ivistandin

#endif
