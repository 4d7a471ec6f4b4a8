// Stand-in for the synchronisation service. It keeps the registered sessions with copies of
// their registration blocks and a log of the registration calls, answers reference
// timestamps by asking the reference session's timestamp adjuster, and lets tests call any
// callback of a registered session. The service's own mutex is never held while a callback
// runs: a callback may call the service again.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "zuajel.h"

namespace {

// The callback tables as the service calls them: the context first, the status last.
using Ctx = void*;
using St = ZuajelStatus*;
using StringReceiver = void (*)(void*, const char*, uint32_t, St);
using ListReceiver = void (*)(void*, const char* const*, uint32_t, const uint32_t*, St);

// One entry per kind of attribute, each taking the session's context, a channel name and an
// attribute id; the two string getters hand their result to a receiver callback instead of
// returning it. The table's address is primary word 0 and its context word 1, and its entries are
// only called between the session's lock and unlock.
struct AttributeControllerTable {
  bool (*hasAttribute)(Ctx, const char*, int32_t, St);
  void (*setBoolean)(Ctx, const char*, int32_t, bool, St);
  void (*setReal64)(Ctx, const char*, int32_t, double, St);
  void (*setInt32)(Ctx, const char*, int32_t, int32_t, St);
  void (*setUInt32)(Ctx, const char*, int32_t, uint32_t, St);
  void (*setUInt64)(Ctx, const char*, int32_t, uint64_t, St);
  void (*setString)(Ctx, const char*, int32_t, const char*, St);
  void (*setStringList)(Ctx, const char*, int32_t, const char* const*, uint32_t, St);
  bool (*getBoolean)(Ctx, const char*, int32_t, St);
  double (*getReal64)(Ctx, const char*, int32_t, St);
  int32_t (*getInt32)(Ctx, const char*, int32_t, St);
  uint32_t (*getUInt32)(Ctx, const char*, int32_t, St);
  uint64_t (*getUInt64)(Ctx, const char*, int32_t, St);
  void (*getString)(Ctx, const char*, int32_t, void*, StringReceiver, St);
  void (*getStringList)(Ctx, const char*, int32_t, void*, ListReceiver, St);
};
// Reached through primary words 2 (table) and 3 (context), and called under the session's lock.
struct ControllerTable {
  void (*initiate)(Ctx, St);
  void (*prepareForInitiate)(Ctx, St);
  bool (*isAcquisitionDone)(Ctx, St);
};
// Reached through primary words 4 and 5 and called without the lock; each exported caller below
// passes 0 for every integer argument before the status.
struct DriverClientTable {
  void (*resetSyncMeasurement)(Ctx, uint32_t, St);
  void (*configureSyncMeasurement)(Ctx, uint32_t, St);
  void (*configureSyncPulse)(Ctx, uint32_t, St);
  void (*emptyHook)(Ctx, uint32_t, St);
  double (*measureSyncTiming)(Ctx, uint32_t, uint32_t, uint32_t, St);
};
// Reached through primary words 8 and 9 and called without the lock.
struct AdjustmentTable {
  void (*adjustTandoCoarse)(Ctx, uint32_t, uint32_t, St);
  void (*emptyHook)(Ctx, double, double, St);
  void (*adjustSampleClockTimebase)(Ctx, double, double, St);
  void (*adjustSampleClockTimebaseCoarse)(Ctx, double, St);
};
// Read from the secondary block, words 2 (table) and 3 (context), so a reference timestamp comes
// from the reference session's own adjuster.
struct TimestampAdjusterTable {
  int32_t (*adjustTimestamp)(Ctx, uint32_t, uint64_t*, uint64_t*, St);
};
// Found at primary word 6; its context is the raw primary word 7, handed over as a number. lock
// reports through its bool whether it took the lock.
struct LockPair {
  void (*lock)(uint64_t, bool*, St);
  void (*unlock)(uint64_t, St);
};

// Copies of the blocks taken at registration, so later changes to the caller's blocks are not
// seen; the counters record how many lock and unlock callbacks the service made for the session.
struct Registration {
  ZuajelPrimaryBlock primary;
  ZuajelSecondaryBlock secondary;
  uint32_t locks = 0;
  uint32_t unlocks = 0;
};

// Guards sessions, callLog and nextKey; it is held only for bookkeeping, never across a callback.
std::mutex mutex;
std::map<uint32_t, Registration> sessions;
std::vector<ZuajelStandInCall> callLog;
// Next key handed out by zuajel_registerSessionGetKey; zuajelStandIn_reset leaves it alone, so
// keys keep rising across resets.
uint32_t nextKey = 0x10000;

// Keeps the first error: a null record or one that already holds a negative code is left alone.
// The code is set before the text, so it stays even when the JSON passes 511 characters or the
// record cannot grow. For a 70-character JSON the record is asked to grow to 72 bytes, then
// zero-filled, the JSON copied to its front and the last byte of its capacity set to 'J'.
void raise(St status, int32_t code, const char* function, const char* reason) {
  if (status == nullptr || status->code < 0) return;
  status->code = code;
  char json[512];
  const int length = std::snprintf(
      json, sizeof json, "{\"zuajel_debug\":{\"function\":\"%s\",\"reason\":\"%s\"}}", function, reason);
  if (length < 0 || static_cast<size_t>(length) >= sizeof json) return;
  if (status->grow == nullptr || !status->grow(status, static_cast<uint32_t>(length) + 2)) return;
  std::memset(status->text, 0, status->capacity);
  std::memcpy(status->text, json, static_cast<size_t>(length));
  status->text[status->capacity - 1] = 'J';
}

// The registration calls and every callback path start with this, so a call given a record that
// already holds an error does nothing, not even a log entry.
bool mayRun(St status) { return status != nullptr && status->code >= 0; }

// Callers hold the mutex. An absent block leaves its words zero in the entry, and the reserved
// pointer is kept only as its numeric value.
void logCall(int32_t kind, uint32_t key, uint32_t v1, uint32_t v2, const ZuajelPrimaryBlock* primary,
             const ZuajelSecondaryBlock* secondary, void* reserved) {
  ZuajelStandInCall call{};
  call.kind = kind;
  call.key = key;
  call.version1 = v1;
  call.version2 = v2;
  if (primary != nullptr) std::memcpy(call.primary, primary->words, sizeof call.primary);
  if (secondary != nullptr) std::memcpy(call.secondary, secondary->words, sizeof call.secondary);
  call.reserved = reinterpret_cast<uintptr_t>(reserved);
  callLog.push_back(call);
}

// A missing block is stored as all zero words, which later reads as a null table in every slot.
void store(uint32_t key, const ZuajelPrimaryBlock* primary, const ZuajelSecondaryBlock* secondary) {
  Registration r{};
  if (primary != nullptr) r.primary = *primary;
  if (secondary != nullptr) r.secondary = *secondary;
  sessions[key] = r;
}

// A copy of the session's registration; false (and the error) when none.
bool find(uint32_t key, Registration& registration, const char* function, St status) {
  // The registration is copied out and the lock released on return, so the callbacks that follow
  // run on the copy and may themselves register or unregister sessions.
  std::lock_guard<std::mutex> guard(mutex);
  const auto it = sessions.find(key);
  if (it == sessions.end()) {
    raise(status, ZUAJEL_ERROR_UNKNOWN_SESSION, function, "no session is registered under the key");
    return false;
  }
  registration = it->second;
  return true;
}

template <typename Table>
const Table* tableAt(const Registration& r, int word, bool primary) {
  return reinterpret_cast<const Table*>(
      static_cast<uintptr_t>(primary ? r.primary.words[word] : r.secondary.words[word]));
}
// The context of a table is always the word right after the table's word.
void* contextAt(const Registration& r, int word, bool primary) {
  return reinterpret_cast<void*>(
      static_cast<uintptr_t>(primary ? r.primary.words[word] : r.secondary.words[word]));
}

// Looks the key up again because the callback may have unregistered the session; then nothing is
// counted.
void count(uint32_t key, bool lock) {
  std::lock_guard<std::mutex> guard(mutex);
  const auto it = sessions.find(key);
  if (it != sessions.end()) ++(lock ? it->second.locks : it->second.unlocks);
}

// Runs call(table, context) between the session's lock and unlock callbacks, only when the
// lock was taken.
template <typename Table, typename Call>
void underLock(uint32_t key, int tableWord, const char* function, St status, Call call) {
  // Order: status check, lookup, table check, lock pair check, lock, call, unlock. Any failure
  // before the lock leaves both counters unchanged.
  if (!mayRun(status)) return;
  Registration r;
  if (!find(key, r, function, status)) return;
  const Table* table = tableAt<Table>(r, tableWord, true);
  if (table == nullptr) {
    raise(status, ZUAJEL_ERROR_NO_CALLBACK, function, "the session registered no such table");
    return;
  }
  const LockPair* pair = tableAt<LockPair>(r, 6, true);
  if (pair == nullptr || pair->lock == nullptr || pair->unlock == nullptr) {
    raise(status, ZUAJEL_ERROR_NOT_LOCKED, function, "the session registered no lock pair");
    return;
  }
  const uint64_t lockContext = r.primary.words[7];
  bool locked = false;
  pair->lock(lockContext, &locked, status);
  // The lock callback may already have written an error into status; the NOT_LOCKED raised here is
  // then ignored by raise and the caller sees the callback's error.
  if (!locked) {
    raise(status, ZUAJEL_ERROR_NOT_LOCKED, function, "the session's lock was not taken");
    return;
  }
  // Counted as soon as the lock is taken, before the call, so a test can compare lock and unlock
  // counts for a session.
  count(key, true);
  // The lock callback may have failed the status yet still taken the lock; then the table entry is
  // skipped but the unlock below still runs.
  if (mayRun(status)) call(*table, contextAt(r, tableWord + 1, true));
  // The unlock runs on a fresh record when the call failed, so that it is not skipped.
  ZuajelStatus unlockStatus{0, 0, status->grow, nullptr};
  // With no error, the unlock reports into the caller's record, so its warnings and errors reach
  // the caller; after an error the caller's first error is kept.
  pair->unlock(lockContext, status->code < 0 ? &unlockStatus : status);
  // Any text the unlock grew on the fresh record is passed back to grow with size 0 before the
  // record goes out of scope; the fresh record's code is dropped.
  if (unlockStatus.text != nullptr && unlockStatus.grow != nullptr) unlockStatus.grow(&unlockStatus, 0);
  // Counted even when the unlock callback reported a failure.
  count(key, false);
}

// Runs call(table, context) without a lock.
template <typename Table, typename Call>
void direct(uint32_t key, int tableWord, bool primary, const char* function, St status, Call call) {
  // Same checks as underLock but no lock pair is needed; primary selects the block, and only the
  // timestamp adjuster is read from the secondary one.
  if (!mayRun(status)) return;
  Registration r;
  if (!find(key, r, function, status)) return;
  const Table* table = tableAt<Table>(r, tableWord, primary);
  if (table == nullptr) {
    raise(status, ZUAJEL_ERROR_NO_CALLBACK, function, "the session registered no such table");
    return;
  }
  call(*table, contextAt(r, tableWord + 1, primary));
}

// A null value gives an empty string; otherwise exactly length bytes are taken, so the value need
// not be NUL-terminated.
void receiveString(void* context, const char* value, uint32_t length, St) {
  static_cast<std::string*>(context)->assign(value != nullptr ? value : "", value != nullptr ? length : 0);
}
// Joins the items with '|' using the given lengths: items "a" (1) and "bc" (2) give "a|bc", and
// zero items give an empty string.
void receiveList(void* context, const char* const* values, uint32_t n, const uint32_t* lengths, St) {
  auto* text = static_cast<std::string*>(context);
  text->clear();
  for (uint32_t i = 0; i < n; ++i) {
    if (i != 0) *text += "|";
    text->append(values[i], lengths[i]);
  }
}
// Truncates to size - 1 bytes and always terminates: "abcdef" into size 4 gives "abc". A null
// buffer or size 0 writes nothing.
void copyOut(const std::string& text, char* buffer, uint32_t size) {
  if (buffer == nullptr || size == 0) return;
  const size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

extern "C" {

// Every call with a clear status is logged, duplicates included, before the duplicate check; a
// duplicate leaves the first registration unchanged.
void zuajel_registerSession(uint32_t key, uint32_t version1, uint32_t version2,
                            const ZuajelPrimaryBlock* primary, const ZuajelSecondaryBlock* secondary,
                            void* reserved, ZuajelStatus* status) {
  if (!mayRun(status)) return;
  std::lock_guard<std::mutex> guard(mutex);
  logCall(ZUAJEL_CALL_REGISTER, key, version1, version2, primary, secondary, reserved);
  if (sessions.count(key) != 0) {
    raise(status, ZUAJEL_ERROR_DUPLICATE_SESSION, "zuajel_registerSession",
          "a session is registered under the key");
    return;
  }
  store(key, primary, secondary);
}

uint32_t zuajel_registerSessionGetKey(uint32_t version1, uint32_t version2, const ZuajelPrimaryBlock* primary,
                                      const ZuajelSecondaryBlock* secondary, void* reserved,
                                      ZuajelStatus* status) {
  // Returns 0 on an incoming error. The loop skips keys already taken through
  // zuajel_registerSession: if 0x10000 is registered, the first key handed out is 0x10001.
  if (!mayRun(status)) return 0;
  std::lock_guard<std::mutex> guard(mutex);
  while (sessions.count(nextKey) != 0) ++nextKey;
  const uint32_t key = nextKey++;
  logCall(ZUAJEL_CALL_REGISTER_GET_KEY, key, version1, version2, primary, secondary, reserved);
  store(key, primary, secondary);
  return key;
}

// The removal is logged even when the key is unknown.
void zuajel_unregisterSession(uint32_t key, ZuajelStatus* status) {
  if (!mayRun(status)) return;
  std::lock_guard<std::mutex> guard(mutex);
  logCall(ZUAJEL_CALL_UNREGISTER, key, 0, 0, nullptr, nullptr, nullptr);
  if (sessions.erase(key) == 0)
    raise(status, ZUAJEL_ERROR_UNKNOWN_SESSION, "zuajel_unregisterSession",
          "no session is registered under the key");
}

uint32_t zuajel_getRefTimestamp(uint32_t referenceKey, uint32_t record, uint64_t* numerator,
                                uint64_t* denominator, ZuajelStatus* status) {
  // Set only by the adjuster, so it stays 0 when the session, its table or the status check fails.
  int32_t finished = 0;
  direct<TimestampAdjusterTable>(referenceKey, 2, false, "zuajel_getRefTimestamp", status,
                                 [&](const TimestampAdjusterTable& t, void* c) {
                                   uint64_t n = 0, d = 0;
                                   finished = t.adjustTimestamp(c, record, &n, &d, status);
                                   // The outputs are written only for a nonzero answer with no
                                   // error; otherwise the caller's values are left as they were.
                                   if (finished != 0 && mayRun(status)) {
                                     if (numerator != nullptr) *numerator = n;
                                     if (denominator != nullptr) *denominator = d;
                                   }
                                 });
  // Returns 1 or 0 rather than the adjuster's own value.
  return finished != 0 && mayRun(status) ? 1u : 0u;
}

int32_t zuajel_registerRemoteSession(uint32_t, uint32_t, uint32_t, uint32_t, void*, void*,
                                     ZuajelStatus* status) {
  // Raises NOT_SUPPORTED and returns whatever code the record then holds: an earlier error if it
  // already had one, and 0 for a null record.
  raise(status, ZUAJEL_ERROR_NOT_SUPPORTED, "zuajel_registerRemoteSession",
        "remote sessions are not supported");
  return status != nullptr ? status->code : 0;
}
int32_t zuajel_unregisterRemoteSession(uint32_t, ZuajelStatus* status) {
  raise(status, ZUAJEL_ERROR_NOT_SUPPORTED, "zuajel_unregisterRemoteSession",
        "remote sessions are not supported");
  return status != nullptr ? status->code : 0;
}
int32_t zuajel_getServerSessionFromRemoteClientSession(uint32_t, void*, ZuajelStatus* status) {
  raise(status, ZUAJEL_ERROR_NOT_SUPPORTED, "zuajel_getServerSessionFromRemoteClientSession",
        "remote sessions are not supported");
  return status != nullptr ? status->code : 0;
}
int32_t zuajel_getRemoteClientSessionFromServerSession(uint32_t, void*, ZuajelStatus* status) {
  raise(status, ZUAJEL_ERROR_NOT_SUPPORTED, "zuajel_getRemoteClientSessionFromServerSession",
        "remote sessions are not supported");
  return status != nullptr ? status->code : 0;
}

// nextKey is not reset; lock and unlock counters go with their sessions.
void zuajelStandIn_reset(void) {
  std::lock_guard<std::mutex> guard(mutex);
  sessions.clear();
  callLog.clear();
}

uint32_t zuajelStandIn_callCount(void) {
  std::lock_guard<std::mutex> guard(mutex);
  return static_cast<uint32_t>(callLog.size());
}

// Copies the entry at index; false for an index past the end or a null out pointer.
bool zuajelStandIn_getCall(uint32_t index, ZuajelStandInCall* call) {
  std::lock_guard<std::mutex> guard(mutex);
  if (index >= callLog.size() || call == nullptr) return false;
  *call = callLog[index];
  return true;
}

bool zuajelStandIn_isRegistered(uint32_t key) {
  std::lock_guard<std::mutex> guard(mutex);
  return sessions.count(key) != 0;
}

// 0 both for an unknown key and for a session never locked.
uint32_t zuajelStandIn_lockCount(uint32_t key) {
  std::lock_guard<std::mutex> guard(mutex);
  const auto it = sessions.find(key);
  return it != sessions.end() ? it->second.locks : 0;
}

uint32_t zuajelStandIn_unlockCount(uint32_t key) {
  std::lock_guard<std::mutex> guard(mutex);
  const auto it = sessions.find(key);
  return it != sessions.end() ? it->second.unlocks : 0;
}

// Attribute calls run under the session's lock through table word 0; __func__ puts the exported
// function's name into any error text.
#define ZUAJEL_ATTRIBUTE_CALL(expression)                       \
  underLock<AttributeControllerTable>(key, 0, __func__, status, \
                                      [&](const AttributeControllerTable& t, void* c) { expression; })

bool zuajelStandIn_hasAttribute(uint32_t key, const char* channel, int32_t id, ZuajelStatus* status) {
  // Stays false when the lookup or lock fails, so false alone does not tell an absent attribute
  // from a failed call.
  bool result = false;
  ZUAJEL_ATTRIBUTE_CALL(result = t.hasAttribute(c, channel, id, status));
  return result;
}
void zuajelStandIn_setBoolean(uint32_t key, const char* channel, int32_t id, bool value,
                              ZuajelStatus* status) {
  ZUAJEL_ATTRIBUTE_CALL(t.setBoolean(c, channel, id, value, status));
}
void zuajelStandIn_setReal64(uint32_t key, const char* channel, int32_t id, double value,
                             ZuajelStatus* status) {
  ZUAJEL_ATTRIBUTE_CALL(t.setReal64(c, channel, id, value, status));
}
void zuajelStandIn_setInt32(uint32_t key, const char* channel, int32_t id, int32_t value,
                            ZuajelStatus* status) {
  ZUAJEL_ATTRIBUTE_CALL(t.setInt32(c, channel, id, value, status));
}
void zuajelStandIn_setUInt32(uint32_t key, const char* channel, int32_t id, uint32_t value,
                             ZuajelStatus* status) {
  ZUAJEL_ATTRIBUTE_CALL(t.setUInt32(c, channel, id, value, status));
}
void zuajelStandIn_setUInt64(uint32_t key, const char* channel, int32_t id, uint64_t value,
                             ZuajelStatus* status) {
  ZUAJEL_ATTRIBUTE_CALL(t.setUInt64(c, channel, id, value, status));
}
void zuajelStandIn_setString(uint32_t key, const char* channel, int32_t id, const char* value,
                             ZuajelStatus* status) {
  ZUAJEL_ATTRIBUTE_CALL(t.setString(c, channel, id, value, status));
}
void zuajelStandIn_setStringList(uint32_t key, const char* channel, int32_t id, const char* const* values,
                                 uint32_t n, ZuajelStatus* status) {
  ZUAJEL_ATTRIBUTE_CALL(t.setStringList(c, channel, id, values, n, status));
}
bool zuajelStandIn_getBoolean(uint32_t key, const char* channel, int32_t id, ZuajelStatus* status) {
  bool result = false;
  ZUAJEL_ATTRIBUTE_CALL(result = t.getBoolean(c, channel, id, status));
  return result;
}
double zuajelStandIn_getReal64(uint32_t key, const char* channel, int32_t id, ZuajelStatus* status) {
  double result = 0.0;
  ZUAJEL_ATTRIBUTE_CALL(result = t.getReal64(c, channel, id, status));
  return result;
}
int32_t zuajelStandIn_getInt32(uint32_t key, const char* channel, int32_t id, ZuajelStatus* status) {
  int32_t result = 0;
  ZUAJEL_ATTRIBUTE_CALL(result = t.getInt32(c, channel, id, status));
  return result;
}
uint32_t zuajelStandIn_getUInt32(uint32_t key, const char* channel, int32_t id, ZuajelStatus* status) {
  uint32_t result = 0;
  ZUAJEL_ATTRIBUTE_CALL(result = t.getUInt32(c, channel, id, status));
  return result;
}
uint64_t zuajelStandIn_getUInt64(uint32_t key, const char* channel, int32_t id, ZuajelStatus* status) {
  uint64_t result = 0;
  ZUAJEL_ATTRIBUTE_CALL(result = t.getUInt64(c, channel, id, status));
  return result;
}
void zuajelStandIn_getString(uint32_t key, const char* channel, int32_t id, char* buffer, uint32_t size,
                             ZuajelStatus* status) {
  // Stays empty when the call does not run, so copyOut then writes an empty string.
  std::string text;
  ZUAJEL_ATTRIBUTE_CALL(t.getString(c, channel, id, &text, receiveString, status));
  copyOut(text, buffer, size);
}
void zuajelStandIn_getStringList(uint32_t key, const char* channel, int32_t id, char* buffer, uint32_t size,
                                 ZuajelStatus* status) {
  std::string text;
  ZUAJEL_ATTRIBUTE_CALL(t.getStringList(c, channel, id, &text, receiveList, status));
  copyOut(text, buffer, size);
}

// Controller calls use table word 2 under the lock.
#define ZUAJEL_CONTROLLER_CALL(expression) \
  underLock<ControllerTable>(key, 2, __func__, status, [&](const ControllerTable& t, void* c) { expression; })

void zuajelStandIn_prepareForInitiate(uint32_t key, ZuajelStatus* status) {
  ZUAJEL_CONTROLLER_CALL(t.prepareForInitiate(c, status));
}
void zuajelStandIn_initiate(uint32_t key, ZuajelStatus* status) {
  ZUAJEL_CONTROLLER_CALL(t.initiate(c, status));
}
bool zuajelStandIn_isAcquisitionDone(uint32_t key, ZuajelStatus* status) {
  bool result = false;
  ZUAJEL_CONTROLLER_CALL(result = t.isAcquisitionDone(c, status));
  return result;
}

// Driver and adjustment calls run without the lock, on primary words 4 and 8.
#define ZUAJEL_DRIVER_CALL(expression)                      \
  direct<DriverClientTable>(key, 4, true, __func__, status, \
                            [&](const DriverClientTable& t, void* c) { expression; })
#define ZUAJEL_ADJUSTMENT_CALL(expression)                \
  direct<AdjustmentTable>(key, 8, true, __func__, status, \
                          [&](const AdjustmentTable& t, void* c) { expression; })

void zuajelStandIn_resetSyncMeasurement(uint32_t key, ZuajelStatus* status) {
  ZUAJEL_DRIVER_CALL(t.resetSyncMeasurement(c, 0, status));
}
void zuajelStandIn_configureSyncMeasurement(uint32_t key, ZuajelStatus* status) {
  ZUAJEL_DRIVER_CALL(t.configureSyncMeasurement(c, 0, status));
}
void zuajelStandIn_configureSyncPulse(uint32_t key, ZuajelStatus* status) {
  ZUAJEL_DRIVER_CALL(t.configureSyncPulse(c, 0, status));
}
double zuajelStandIn_measureSyncTiming(uint32_t key, ZuajelStatus* status) {
  double result = 0.0;
  // All three integer arguments are passed as 0.
  ZUAJEL_DRIVER_CALL(result = t.measureSyncTiming(c, 0, 0, 0, status));
  return result;
}
void zuajelStandIn_adjustTandoCoarse(uint32_t key, uint32_t amount, ZuajelStatus* status) {
  // The first integer argument is fixed at 0; only amount is passed on.
  ZUAJEL_ADJUSTMENT_CALL(t.adjustTandoCoarse(c, 0, amount, status));
}
void zuajelStandIn_adjustSampleClockTimebase(uint32_t key, double time, ZuajelStatus* status) {
  // The second value is fixed at 0.0.
  ZUAJEL_ADJUSTMENT_CALL(t.adjustSampleClockTimebase(c, time, 0.0, status));
}
void zuajelStandIn_adjustSampleClockTimebaseCoarse(uint32_t key, double time, ZuajelStatus* status) {
  ZUAJEL_ADJUSTMENT_CALL(t.adjustSampleClockTimebaseCoarse(c, time, status));
}
// Unlike zuajel_getRefTimestamp, this hands the caller's pointers straight to the adjuster and
// returns its raw answer, even when the status then holds an error.
int32_t zuajelStandIn_adjustTimestamp(uint32_t key, uint32_t record, uint64_t* numerator,
                                      uint64_t* denominator, ZuajelStatus* status) {
  int32_t result = 0;
  direct<TimestampAdjusterTable>(key, 2, false, __func__, status,
                                 [&](const TimestampAdjusterTable& t, void* c) {
                                   result = t.adjustTimestamp(c, record, numerator, denominator, status);
                                 });
  return result;
}

}  // extern "C"
