// Inner state of the stand-in IVI engine: sessions, their attributes and tables, the session
// registry, the recursive session lock and error information.
#ifndef IVI_STANDIN_SESSION_H
#define IVI_STANDIN_SESSION_H

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
  std::map<std::string, Instance> instances;         // by coerced instance name, "" when not repeated
  std::vector<std::string> allowedInstances;         // empty: every instance
  std::vector<std::pair<ViAttr, bool>> invalidates;  // dependent id, same channel only

  // The repeated capability the attribute belongs to: its own, or "Channel" for a multi-channel one.
  std::string repCapName() const;
  Instance& instance(const std::string& key);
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
class SessionLock {
 public:
  // Returns false when the session was disposed while waiting.
  bool lock();
  // Returns false when the calling thread does not hold the lock.
  bool unlock();
  void dispose();

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  std::thread::id owner_;
  unsigned count_ = 0;
  bool disposed_ = false;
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

  std::map<ViAttr, std::shared_ptr<Attribute>> attributes;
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
  // The boolean value of an inherent switch (range check, cache, ...), without callbacks.
  bool flag(ViAttr id) const;
  // Stores a value directly: no callbacks, not set by the user.
  void store(ViAttr id, const Value& value);
  RepCap* findRepCap(const std::string& name);
};

// The instances of an attribute that a channel argument names: {""} for an attribute that is not
// repeated, else the coerced identifiers; "IVI_ALL_CHANNELS" names every allowed instance when
// allowAll is set. Errors are recorded in the session.
ViStatus resolveInstances(Session& session, const Attribute& attribute, ViConstString channel, bool allowAll,
                          std::vector<std::string>& keys);

std::shared_ptr<Session> findSession(ViSession vi);
ViSession registerSession(const std::shared_ptr<Session>& session);
std::shared_ptr<Session> unregisterSession(ViSession vi);

// Error information of the calling thread (session 0).
ErrorInfo& threadErrorInfo();
// Records an error that the engine raises (without overwrite) and returns its code.
ViStatus fail(ViSession vi, ViStatus code, const std::string& elaboration);
ViStatus fail(Session& session, ViStatus code, const std::string& elaboration);

// Finds a session and holds its lock for the guard's life.
class SessionGuard {
 public:
  explicit SessionGuard(ViSession vi);
  ~SessionGuard();
  SessionGuard(const SessionGuard&) = delete;
  SessionGuard& operator=(const SessionGuard&) = delete;

  // 0, or the error that the guard already recorded (unknown or disposed session).
  ViStatus status() const noexcept { return status_; }
  Session& operator*() const noexcept { return *session_; }
  Session* operator->() const noexcept { return session_.get(); }

 private:
  std::shared_ptr<Session> session_;
  ViStatus status_ = 0;
};

// Copies a text by the size convention: size 0 asks for the size; a short buffer receives the
// terminated beginning and the needed size is returned; otherwise 0.
ViStatus copyOut(const std::string& text, ViInt32 bufferSize, ViChar* buffer);
// Copies into a fixed buffer of IVI_MAX_MESSAGE_BUF_SIZE characters, cutting the text.
void copyFixed(const std::string& text, ViChar* buffer);

bool equalNoCase(const std::string& a, const std::string& b);
std::string trim(const std::string& text);
std::vector<std::string> splitList(const std::string& list);
std::string textOf(ViConstString text);
std::string hexCode(ViStatus code);

}  // namespace ivistandin

#endif
