// Attributes: adding them, reading, writing, checking, coercing and caching their values, their
// flags, callbacks and range tables.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "RangeTableLookup.h"
#include "Session.h"

namespace ivistandin {

namespace {

// The external form of each value type and its callback types.
template <typename T>
struct Traits;

// Ties each value type that is passed as itself to its IVI type code and to its five callback
// pointer types, which are named by pasting the type into the names; generic code below then casts
// stored callbacks with Traits<T>::Read and the like.
#define IVI_STANDIN_TRAITS(Type, Code)                    \
  template <>                                             \
  struct Traits<Type> {                                   \
    static constexpr ViInt32 code = Code;                 \
    using External = Type;                                \
    using Read = ReadAttr##Type##_CallbackPtr;            \
    using Write = WriteAttr##Type##_CallbackPtr;          \
    using Check = CheckAttr##Type##_CallbackPtr;          \
    using Coerce = CoerceAttr##Type##_CallbackPtr;        \
    using Compare = CompareAttr##Type##_CallbackPtr;      \
    static External external(const Type& v) { return v; } \
  };
IVI_STANDIN_TRAITS(ViInt32, IVI_VAL_INT32)
IVI_STANDIN_TRAITS(ViInt64, IVI_VAL_INT64)
IVI_STANDIN_TRAITS(ViReal64, IVI_VAL_REAL64)
IVI_STANDIN_TRAITS(ViBoolean, IVI_VAL_BOOLEAN)
IVI_STANDIN_TRAITS(ViSession, IVI_VAL_SESSION)
IVI_STANDIN_TRAITS(ViAddr, IVI_VAL_ADDR)
#undef IVI_STANDIN_TRAITS

template <>
struct Traits<std::string> {
  // Strings are held as std::string but passed as ViConstString; external hands out c_str(), so a
  // callback's pointer lasts only while the held string is alive and unchanged.
  static constexpr ViInt32 code = IVI_VAL_STRING;
  using External = ViConstString;
  using Read = ReadAttrViString_CallbackPtr;
  using Write = WriteAttrViString_CallbackPtr;
  using Check = CheckAttrViString_CallbackPtr;
  using Coerce = CoerceAttrViString_CallbackPtr;
  using Compare = CompareAttrViString_CallbackPtr;
  static External external(const std::string& v) { return v.c_str(); }
};

// Only these three types are checked and coerced against range tables; booleans, sessions,
// addresses and strings skip the table entirely.
template <typename T>
constexpr bool isNumeric =
    std::is_same_v<T, ViInt32> || std::is_same_v<T, ViInt64> || std::is_same_v<T, ViReal64>;

enum class Access { Read, Write };

// Names an attribute in error messages: one named Gain with id 1250 gives "attribute Gain (1250)",
// an unnamed one gives "attribute (1250)".
std::string attributeText(const Attribute& attribute) {
  return "attribute " + (attribute.name.empty() ? std::string() : attribute.name + " ") + "(" +
         std::to_string(attribute.id) + ")";
}

// The cases follow the order of the alternatives in Value (int32, int64, real64, string, boolean,
// session, then address as the default), so reordering that variant changes which branch runs;
// reals print with 15 significant digits and strings come quoted.
std::string valueText(const Value& value) {
  char text[64];
  switch (value.index()) {
    case 0:
      return std::to_string(std::get<ViInt32>(value));
    case 1:
      return std::to_string(std::get<ViInt64>(value));
    case 2:
      std::snprintf(text, sizeof text, "%.15g", std::get<ViReal64>(value));
      return text;
    case 3:
      return "\"" + std::get<std::string>(value) + "\"";
    case 4:
      return std::get<ViBoolean>(value) != VI_FALSE ? "True" : "False";
    case 5:
      return std::to_string(std::get<ViSession>(value));
    default:
      std::snprintf(text, sizeof text, "%p", std::get<ViAddr>(value));
      return text;
  }
}

// The refusals of a look-up, kept out of the look-ups themselves, which run on every call.
[[gnu::cold, gnu::noinline]] ViStatus missingAttribute(Session& session, ViAttr id) {
  return fail(session, IVI_ERROR_INVALID_ATTRIBUTE, "Attribute " + std::to_string(id) + " does not exist.");
}

// The message shows both type codes as numbers, the attribute's own first and the requested one
// second.
[[gnu::cold, gnu::noinline]] ViStatus wrongType(Session& session, const Attribute& attribute, ViInt32 type) {
  return fail(session, IVI_ERROR_TYPES_DO_NOT_MATCH,
              attributeText(attribute) + " is of type " + std::to_string(attribute.type) + ", not " +
                  std::to_string(type) + ".");
}

[[gnu::cold, gnu::noinline]] ViStatus refused(Session& session, const Attribute& attribute, ViStatus code,
                                              const char* what) {
  return fail(session, code, attributeText(attribute) + what);
}

// Pointer is std::shared_ptr<Attribute> where the caller keeps a share, else Attribute*.
template <typename Pointer>
ViStatus findAttribute(Session& session, ViAttr id, Pointer& attribute) {
  // Both look-ups leave the output null for an unknown id, which the line below turns into the
  // missing-attribute error.
  if constexpr (std::is_pointer_v<Pointer>)
    attribute = session.peek(id);
  else
    attribute = session.find(id);
  return attribute ? VI_SUCCESS : missingAttribute(session, id);
}

// Takes the session, finds the attribute and applies use to it; the status of the look-up.
template <typename Use>
ViStatus withAttribute(ViSession vi, ViAttr id, Use use) {
  // A negative guard status is returned before any look-up; use runs only on a found attribute and
  // its own result is dropped, so the lambdas passed here can only fill outputs or set fields.
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  Attribute* attribute = nullptr;
  ViStatus status = findAttribute(*session, id, attribute);
  if (status >= 0) use(*attribute);
  return status;
}

// On a type mismatch the attribute output is still set, so callers must test the returned status
// before using it.
template <typename Pointer>
ViStatus typed(Session& session, ViAttr id, ViInt32 type, Pointer& attribute) {
  ViStatus status = findAttribute(session, id, attribute);
  if (status < 0) return status;
  return attribute->type == type ? VI_SUCCESS : wrongType(session, *attribute, type);
}

// Finds the attribute and checks its type and the flags that the access needs.
template <typename Pointer>
ViStatus access(Session& session, ViAttr id, ViInt32 type, Access how, ViInt32 options, Pointer& attribute) {
  // The order of tests decides the reported error: missing, then wrong type, then not supported,
  // then not readable or not writable; an unsupported attribute that is also not readable reports
  // not supported.
  ViStatus status = typed(session, id, type, attribute);
  if (status < 0) return status;
  const ViInt32 flags = attribute->flags;
  // The user-only flags count only when the call is marked as a direct user call; internal calls
  // without that option pass NOT_USER_READABLE and NOT_USER_WRITABLE attributes.
  const bool user = (options & IVI_VAL_DIRECT_USER_CALL) != 0;
  if ((flags & IVI_VAL_NOT_SUPPORTED) != 0)
    return refused(session, *attribute, IVI_ERROR_ATTRIBUTE_NOT_SUPPORTED, " is not supported.");
  if (how == Access::Read &&
      ((flags & IVI_VAL_NOT_READABLE) != 0 || (user && (flags & IVI_VAL_NOT_USER_READABLE))))
    return refused(session, *attribute, IVI_ERROR_ATTR_NOT_READABLE, " cannot be read.");
  if (how == Access::Write &&
      ((flags & IVI_VAL_NOT_WRITABLE) != 0 || (user && (flags & IVI_VAL_NOT_USER_WRITABLE))))
    return refused(session, *attribute, IVI_ERROR_ATTR_NOT_WRITABLE, " cannot be written.");
  return VI_SUCCESS;
}

// Caching needs both the session's cache flag and no never-cache flag on the attribute; reads and
// writes both ask here, so clearing the session flag makes every read with a read callback go to
// that callback.
bool caching(const Session& session, const Attribute& attribute) {
  return session.flag(IVI_ATTR_CACHE) && (attribute.flags & IVI_VAL_NEVER_CACHE) == 0;
}

template <typename Callback>
Callback callbackOf(const Attribute& attribute, int kind) {
  // Callbacks are kept untyped; the cast is right only when the pointer was stored for the
  // attribute's type, which setCallback ties to a type test against the attribute.
  return reinterpret_cast<Callback>(attribute.callbacks[kind]);
}

// Starts from the stored table; a range-table callback, when set, may replace it for this channel,
// and its status is passed on, with the stored table left in place if it writes nothing.
ViStatus rangeTableOf(Session& session, const Attribute& attribute, const std::string& key,
                      IviRangeTablePtr* table) {
  *table = attribute.rangeTable;
  if (auto callback = callbackOf<RangeTableCallbackPtr>(attribute, IVI_RANGE_TABLE_CALLBACK))
    return callback(session.handle, key.c_str(), attribute.id, table);
  return VI_SUCCESS;
}

template <typename T>
ViStatus defaultCheck(Session& session, const Attribute& attribute, const std::string& key, const T& value) {
  if constexpr (isNumeric<T>) {
    IviRangeTablePtr table = nullptr;
    ViStatus status = rangeTableOf(session, attribute, key, &table);
    // No table means no range rule, so every value is accepted; a failing range-table callback is
    // returned as it is.
    if (status < 0 || table == nullptr) return status;
    // A negative index means no entry of the table accepts the value; for example a value of 12
    // that no entry takes fails with "The value 12 is not valid for attribute …".
    if (findEntryByValue(table, static_cast<double>(value)) < 0)
      return fail(
          session, IVI_ERROR_INVALID_VALUE,
          "The value " + valueText(Value(value)) + " is not valid for " + attributeText(attribute) + ".");
    return status;
  } else {
    return VI_SUCCESS;
  }
}

template <typename T>
ViStatus defaultCoerce(Session& session, const Attribute& attribute, const std::string& key, const T& value,
                       T& coerced) {
  // The output is set to the input first, so every path, including no table or a non-coercing
  // table, yields a defined value.
  coerced = value;
  if constexpr (std::is_same_v<T, ViBoolean>) {
    // Any non-zero boolean becomes VI_TRUE, so 5 is stored and compared as VI_TRUE.
    coerced = value != VI_FALSE ? VI_TRUE : VI_FALSE;
  } else if constexpr (isNumeric<T>) {
    IviRangeTablePtr table = nullptr;
    ViStatus status = rangeTableOf(session, attribute, key, &table);
    // Only a table of type IVI_VAL_COERCED changes the value; other tables, a missing table and a
    // value with no entry leave it as given, rejection being the check step's job.
    if (status < 0 || table == nullptr || table->type != IVI_VAL_COERCED) return status;
    const ViInt32 index = findEntryByValue(table, static_cast<double>(value));
    if (index >= 0) coerced = fromTableNumber<T>(table->rangeValues[index].coercedValue);
    return status;
  }
  return VI_SUCCESS;
}

// A driver's check callback guards more than ranges (what a value may be at all), so it runs
// whatever the range-check flag; only the range table check without a callback depends on it.
template <typename T>
ViStatus check(Session& session, const Attribute& attribute, const std::string& key, const T& value,
               bool rangeChecking = true) {
  if (auto callback = callbackOf<typename Traits<T>::Check>(attribute, IVI_CHECK_CALLBACK))
    return callback(session.handle, key.c_str(), attribute.id, Traits<T>::external(value));
  // With range checking off and no check callback, every value passes.
  if (!rangeChecking) return VI_SUCCESS;
  return defaultCheck(session, attribute, key, value);
}

template <typename T>
ViStatus coerce(Session& session, const Attribute& attribute, const std::string& key, const T& value,
                T& coerced) {
  auto callback = callbackOf<typename Traits<T>::Coerce>(attribute, IVI_COERCE_CALLBACK);
  // Without a coerce callback the default rules apply: boolean normalising, then the coerced range
  // table for numbers.
  if (callback == nullptr) return defaultCoerce(session, attribute, key, value, coerced);
  if constexpr (std::is_same_v<T, std::string>) {
    // A string coerce callback cannot write through a pointer; it answers by calling
    // Ivi_SetValInStringCallback, which fills the newest pending entry with this id, so the entry
    // must be pushed before the call and popped right after, before the local goes out of scope.
    PendingString pending{attribute.id, value};
    session.pendingStrings.push_back(&pending);
    ViStatus status = callback(session.handle, key.c_str(), attribute.id, value.c_str());
    session.pendingStrings.pop_back();
    // If the callback never delivers a string, pending.value is still the input and the coerced
    // value equals it.
    coerced = pending.value;
    return status;
  } else {
    // Preset so a callback that leaves the output alone keeps the value unchanged.
    coerced = value;
    return callback(session.handle, key.c_str(), attribute.id, value, &coerced);
  }
}

// True when a new value needs no write because the cache holds an equal one.
template <typename T>
ViStatus equalToCache(Session& session, const Attribute& attribute, const std::string& key, const T& value,
                      const T& cached, bool& equal) {
  if (auto callback = callbackOf<typename Traits<T>::Compare>(attribute, IVI_COMPARE_CALLBACK)) {
    // The result starts as 1, not equal, so a callback that writes nothing never suppresses a
    // write; a failing callback also counts as not equal and its status is returned.
    ViInt32 result = 1;
    ViStatus status = callback(session.handle, key.c_str(), attribute.id, Traits<T>::external(value),
                               Traits<T>::external(cached), &result);
    equal = status >= 0 && result == 0;
    return status;
  }
  if constexpr (std::is_same_v<T, ViReal64>) {
    ViInt32 result = 1;
    // A positive precision compares through Ivi_CompareWithPrecision with that many digits; zero
    // or less compares reals exactly.
    if (attribute.comparePrecision > 0) {
      Ivi_CompareWithPrecision(attribute.comparePrecision, value, cached, &result);
      equal = result == 0;
    } else {
      equal = value == cached;
    }
  } else {
    // Other types compare with ==, strings by their contents.
    equal = value == cached;
  }
  return VI_SUCCESS;
}

void invalidateDependents(Session& session, const Attribute& attribute, const std::string& key) {
  // Each registered dependent has its cache cleared; a same-channel rule clears only the instance
  // with the writer's key, unless the dependent is not repeated. Example: a write on CH1 with a
  // same-channel rule to a repeated attribute clears its CH1 and leaves CH2 cached.
  for (const auto& [dependentId, sameChannel] : attribute.invalidates) {
    std::shared_ptr<Attribute> dependent = session.find(dependentId);
    // A dependent deleted since the rule was added is skipped.
    if (!dependent) continue;
    for (auto& [instanceKey, instance] : dependent->instances)
      if (!sameChannel || instanceKey == key || dependent->repCapName().empty()) instance.cacheValid = false;
  }
}

void recordCoercion(Session& session, const Attribute& attribute, const std::string& key,
                    const Value& desired, const Value& coerced) {
  // Value-initialised so any part of the fixed fields that copyFixed does not fill stays zero;
  // records are kept in the order the writes happen.
  IviCoercionRecord record{};
  record.attributeId = attribute.id;
  copyFixed(key, record.channelName);
  copyFixed(valueText(desired), record.desiredValue);
  copyFixed(valueText(coerced), record.coercedValue);
  session.coercions.push_back(record);
}

template <typename T>
ViStatus checkAndCoerce(Session& session, const Attribute& attribute, const std::string& key, const T& value,
                        bool rangeChecking, T& coerced) {
  // The check runs before coercion, so a rejected value never reaches a coerce callback.
  ViStatus warning = check(session, attribute, key, value, rangeChecking);
  if (warning < 0) return warning;
  ViStatus status = coerce(session, attribute, key, value, coerced);
  if (status < 0) return status;
  // A coercion is recorded only with the session flag on and only when the result differs from the
  // input, compared with ==.
  if (session.flag(IVI_ATTR_RECORD_COERCIONS) && !(coerced == value))
    recordCoercion(session, attribute, key, Value(value), Value(coerced));
  // A warning from the check wins over coercion's status: a check warning with a successful
  // coercion returns that warning; a clean check with a coercion warning returns the coercion's.
  return warning != VI_SUCCESS ? warning : status;
}

template <typename T>
ViStatus writeOne(Session& session, const std::shared_ptr<Attribute>& attribute, const std::string& key,
                  const T& value, ViInt32 options) {
  // Caching is decided once, before the write callback runs.
  const bool cache = caching(session, *attribute);
  ViStatus status = VI_SUCCESS;
  auto callback = callbackOf<typename Traits<T>::Write>(*attribute, IVI_WRITE_CALLBACK);
  bool skip = false;
  {
    Instance& instance = attribute->instance(key);
    // The cache comparison happens only with a write callback, caching on and a valid cache; an
    // equal value then skips the callback, but the value is still stored and the flags still set
    // below.
    if (callback != nullptr && cache && instance.cacheValid) {
      // The cached value is copied out before the compare callback runs.
      const T cached = std::get<T>(instance.value);
      status = equalToCache(session, *attribute, key, value, cached, skip);
      if (status < 0) return status;
    }
  }
  if (callback != nullptr && !skip) {
    status = callback(session.handle, 0, key.c_str(), attribute->id, Traits<T>::external(value));
    // A failed write marks the cache stale and leaves the old value stored, so the next read goes
    // to the read callback.
    if (status < 0) {
      attribute->instance(key).cacheValid = false;
      return status;
    }
  }
  Instance& instance = attribute->instance(key);
  // The value is stored even when caching is off.
  instance.value = value;
  // An attribute that only the instrument may coerce is never marked cached after a write, so the
  // next read asks the read callback for what the instrument holds.
  instance.cacheValid = cache && (attribute->flags & IVI_VAL_COERCEABLE_ONLY_BY_INSTR) == 0;
  // Both user flags are set unless the option says otherwise; Ivi_ResetAttribute later clears only
  // setByUser.
  if ((options & IVI_VAL_DONT_MARK_AS_SET_BY_USER) == 0) instance.setByUser = instance.everSetByUser = true;
  // Dependents are invalidated after every write that gets this far, including one whose callback
  // was skipped as equal; a warning from the write callback is what returns.
  invalidateDependents(session, *attribute, key);
  return status;
}

// Takes the session and the attribute for a write of a T to the instances that channel names,
// and runs each(session, attribute, key, warning) on every instance: the first error stops it;
// else the first warning, of each's own steps (noted in warning) or of what it returns.
template <typename T, typename Each>
ViStatus forEachWritableInstance(ViSession vi, ViConstString channel, ViAttr id, ViInt32 options, Each each) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  std::shared_ptr<Attribute> attribute;
  ViStatus status = access(*session, id, Traits<T>::code, Access::Write, options, attribute);
  if (status < 0) return status;
  std::vector<std::string> keys;
  // The channel argument becomes the list of instance keys that this write reaches.
  status = resolveInstances(*session, *attribute, channel, true, keys);
  if (status < 0) return status;
  ViStatus warning = VI_SUCCESS;
  // Instances are handled in order, and a failure stops the loop without undoing what went before:
  // with keys CH1 and CH2, CH1 stays written if CH2 fails.
  for (const std::string& key : keys) {
    status = each(*session, attribute, key, warning);
    if (status < 0) return status;
    // The first non-success status is kept: success, then W1, then W2 gives W1.
    if (warning == VI_SUCCESS) warning = status;
  }
  return warning;
}

template <typename T>
ViStatus setAttribute(ViSession vi, ViConstString channel, ViAttr id, ViInt32 options, const T& value) {
  const auto coerceAndWrite = [&](Session& session, const std::shared_ptr<Attribute>& attribute,
                                  const std::string& key, ViStatus& warning) {
    T coerced{};
    // The range-check flag is read per instance, so a callback that changes it mid-loop affects
    // later instances.
    ViStatus status =
        checkAndCoerce(session, *attribute, key, value, session.flag(IVI_ATTR_RANGE_CHECK), coerced);
    if (status < 0) return status;
    // A check or coerce warning is noted before the write, so it outranks any warning the write
    // returns for the same instance.
    if (warning == VI_SUCCESS) warning = status;
    return writeOne(session, attribute, key, coerced, options);
  };
  return forEachWritableInstance<T>(vi, channel, id, options, coerceAndWrite);
}

template <typename T>
ViStatus checkAttribute(ViSession vi, ViConstString channel, ViAttr id, ViInt32 options, const T& value) {
  // Runs only the check, always with range checking on whatever the session flag says: no
  // coercion, no write, no change to the cache, yet the attribute must still pass the write-access
  // tests.
  const auto checkOne = [&](Session& session, const std::shared_ptr<Attribute>& attribute,
                            const std::string& key,
                            ViStatus&) { return check(session, *attribute, key, value); };
  return forEachWritableInstance<T>(vi, channel, id, options, checkOne);
}

bool isErrorAttribute(ViAttr id) {
  // These three attributes are answered from error information, never from stored values or
  // callbacks.
  return id == IVI_ATTR_PRIMARY_ERROR || id == IVI_ATTR_SECONDARY_ERROR || id == IVI_ATTR_ERROR_ELABORATION;
}

template <typename T>
ViStatus errorAttribute(const ErrorInfo& error, ViAttr id, T& out) {
  // ViInt32 serves the primary and secondary codes and refuses the elaboration; strings serve the
  // elaboration; any other type is a mismatch, returned as a bare code without a recorded message.
  if constexpr (std::is_same_v<T, ViInt32>) {
    if (id == IVI_ATTR_PRIMARY_ERROR) out = error.primary;
    if (id == IVI_ATTR_SECONDARY_ERROR) out = error.secondary;
    return id == IVI_ATTR_ERROR_ELABORATION ? IVI_ERROR_TYPES_DO_NOT_MATCH : VI_SUCCESS;
  } else if constexpr (std::is_same_v<T, std::string>) {
    out = error.elaboration;
    return id == IVI_ATTR_ERROR_ELABORATION ? VI_SUCCESS : IVI_ERROR_TYPES_DO_NOT_MATCH;
  } else {
    return IVI_ERROR_TYPES_DO_NOT_MATCH;
  }
}

template <typename T>
[[gnu::noinline]] ViStatus sessionErrorAttribute(Session& session, ViAttr id, T& out) {
  // session.error is shared with other threads, so it is read only under its mutex.
  std::lock_guard<std::mutex> guard(session.errorMutex);
  return errorAttribute(session.error, id, out);
}

[[gnu::cold, gnu::noinline]] ViStatus nullValueOutput(ViSession vi) {
  return fail(vi, IVI_ERROR_INVALID_PARAMETER, "The value output is null.");
}

// Reads one value through the cache or the read callback. Session 0 answers the error attributes
// of the calling thread.
template <typename T>
ViStatus getAttribute(ViSession vi, ViConstString channel, ViAttr id, ViInt32 options, T& out) {
  // Session 0 needs no session look-up for the error attributes, so the thread's own error can be
  // read without opening a session.
  if (vi == 0 && isErrorAttribute(id)) return errorAttribute(threadErrorInfo(), id, out);
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  Attribute* attribute = nullptr;
  ViStatus status = access(*session, id, Traits<T>::code, Access::Read, options, attribute);
  if (status < 0) return status;
  // On a real session the error attributes come from that session's error, after the readability
  // tests and before any instance or read callback.
  if (isErrorAttribute(id)) return sessionErrorAttribute(*session, id, out);
  const std::string* key = nullptr;
  status = resolveInstance(*session, *attribute, channel, key);
  if (status < 0) return status;
  // Instances are never removed, and a deleted attribute is kept until the session ends: the
  // reference stays valid across the callback.
  Instance& instance = attribute->instance(key);
  auto callback = callbackOf<typename Traits<T>::Read>(*attribute, IVI_READ_CALLBACK);
  // With no read callback the stored value is returned whatever the cache state.
  if (callback == nullptr) {
    out = std::get<T>(instance.value);
    return status;
  }
  const bool cache = caching(*session, *attribute);
  // The read callback runs only when caching is off or the cache is stale; with caching on and a
  // valid cache the stored value answers directly.
  if (!(cache && instance.cacheValid)) {
    // The callback starts from the stored value, so one that writes nothing leaves it unchanged.
    T value = std::get<T>(instance.value);
    // String read callbacks answer through Ivi_SetValInStringCallback, like string coerce
    // callbacks, so the pending entry brackets the call.
    if constexpr (std::is_same_v<T, std::string>) {
      PendingString pending{id, value};
      session->pendingStrings.push_back(&pending);
      status = callback(vi, 0, key->c_str(), id, value.c_str());
      session->pendingStrings.pop_back();
      value = pending.value;
    } else {
      status = callback(vi, 0, key->c_str(), id, &value);
    }
    if (status < 0) {
      // A failed read marks the cache stale and leaves out untouched.
      instance.cacheValid = false;
      return status;
    }
    instance.value = value;
    // The fresh value is stored even without caching, but marked valid only when caching is on.
    instance.cacheValid = cache;
  }
  out = std::get<T>(instance.value);
  return status;
}

// Refuses a duplicate id; the type comes from the default value's alternative, and only the read
// and write callbacks are set here. The range table is kept as a pointer, so it must stay valid as
// long as the attribute can use it.
ViStatus addAttribute(ViSession vi, ViConstString repCapName, ViAttr id, ViConstString name,
                      Value defaultValue, ViInt32 flags, void* read, void* write, IviRangeTablePtr table,
                      ViInt32 precision) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  if (session->find(id))
    return fail(*session, IVI_ERROR_INVALID_PARAMETER,
                "Attribute " + std::to_string(id) + " already exists.");
  auto attribute = std::make_shared<Attribute>();
  if (repCapName != nullptr) {
    // A repeated-capability name must name a known table, except that "Channel" is accepted in any
    // case without one.
    if (session->findRepCap(textOf(repCapName)) == nullptr && !equalNoCase(textOf(repCapName), "Channel"))
      return fail(*session, IVI_ERROR_INVALID_PARAMETER,
                  "There is no table of \"" + textOf(repCapName) + "\".");
    attribute->repCap = repCapName;
  }
  attribute->id = id;
  attribute->name = textOf(name);
  attribute->type = typeCodeOf(defaultValue);
  attribute->flags = flags;
  attribute->defaultValue = std::move(defaultValue);
  attribute->callbacks[IVI_READ_CALLBACK] = read;
  attribute->callbacks[IVI_WRITE_CALLBACK] = write;
  attribute->rangeTable = table;
  attribute->comparePrecision = precision;
  session->add(attribute);
  return VI_SUCCESS;
}

ViStatus addRepeated(ViSession vi, ViConstString repCapName, ViAttr id, ViConstString name,
                     Value defaultValue, ViInt32 flags, void* read, void* write, IviRangeTablePtr table,
                     ViInt32 precision) {
  // A repeated attribute needs a table name; addAttribute reads null as "not repeated".
  if (repCapName == nullptr) return fail(vi, IVI_ERROR_INVALID_PARAMETER, "The repeated capability is null.");
  return addAttribute(vi, repCapName, id, name, std::move(defaultValue), flags, read, write, table,
                      precision);
}

template <typename Callback>
void* raw(Callback callback) {
  return reinterpret_cast<void*>(callback);
}

ViStatus setCallback(ViSession vi, ViAttr id, ViInt32 type, ViInt32 kind, void* callback) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  // The kind is tested against kCallbackKinds before it indexes the callbacks array.
  if (kind < 0 || kind >= kCallbackKinds)
    return fail(*session, IVI_ERROR_INVALID_PARAMETER, "Unknown callback kind " + std::to_string(kind) + ".");
  Attribute* attribute = nullptr;
  // The attribute's type must equal the given type code, which keeps the casts in callbackOf
  // consistent with what was stored.
  ViStatus status = typed(*session, id, type, attribute);
  if (status < 0) return status;
  attribute->callbacks[kind] = callback;
  return VI_SUCCESS;
}

// The attribute's instance for a callback's channel argument (already coerced, or "").
ViStatus instanceKey(Session& session, ViAttr id, ViConstString channel,
                     std::shared_ptr<Attribute>& attribute, std::string& key) {
  // For driver callbacks the channel is already coerced or empty, so the first key resolved is the
  // one instance meant.
  ViStatus status = findAttribute(session, id, attribute);
  if (status < 0) return status;
  std::vector<std::string> keys;
  status = resolveInstances(session, *attribute, channel, false, keys);
  if (status >= 0) key = keys.front();
  return status;
}

template <typename T>
ViStatus defaultCheckExport(ViSession vi, ViConstString channel, ViAttr id, T value) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  std::shared_ptr<Attribute> attribute;
  std::string key;
  ViStatus status = instanceKey(*session, id, channel, attribute, key);
  return status < 0 ? status : defaultCheck(*session, *attribute, key, value);
}

template <typename T>
ViStatus defaultCoerceExport(ViSession vi, ViConstString channel, ViAttr id, T value, T* coerced) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  if (coerced == nullptr)
    return fail(*session, IVI_ERROR_INVALID_PARAMETER, "The coerced-value output is null.");
  std::shared_ptr<Attribute> attribute;
  std::string key;
  ViStatus status = instanceKey(*session, id, channel, attribute, key);
  return status < 0 ? status : defaultCoerce(*session, *attribute, key, value, *coerced);
}

template <typename T>
ViStatus coercedValue(ViSession vi, ViConstString channel, ViAttr id, T value, T* coerced) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  if (coerced == nullptr)
    return fail(*session, IVI_ERROR_INVALID_PARAMETER, "The coerced-value output is null.");
  std::shared_ptr<Attribute> attribute;
  ViStatus status = typed(*session, id, Traits<T>::code, attribute);
  if (status < 0) return status;
  std::vector<std::string> keys;
  status = resolveInstances(*session, *attribute, channel, false, keys);
  return status < 0 ? status : coerce(*session, *attribute, keys.front(), value, *coerced);
}

template <typename T>
ViStatus minMax(ViSession vi, ViConstString channel, ViAttr id, T* minimum, T* maximum, ViBoolean* hasMinimum,
                ViBoolean* hasMaximum) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  std::shared_ptr<Attribute> attribute;
  ViStatus status = typed(*session, id, Traits<T>::code, attribute);
  if (status < 0) return status;
  std::vector<std::string> keys;
  status = resolveInstances(*session, *attribute, channel, false, keys);
  if (status < 0) return status;
  IviRangeTablePtr table = nullptr;
  status = rangeTableOf(*session, *attribute, keys.front(), &table);
  if (status < 0) return status;
  TableBounds bounds = boundsOf(table);
  // fromTableNumber converts the table's numbers to T.
  if (minimum != nullptr) *minimum = fromTableNumber<T>(bounds.minimum);
  if (maximum != nullptr) *maximum = fromTableNumber<T>(bounds.maximum);
  if (hasMinimum != nullptr) *hasMinimum = bounds.hasMinimum ? VI_TRUE : VI_FALSE;
  if (hasMaximum != nullptr) *hasMaximum = bounds.hasMaximum ? VI_TRUE : VI_FALSE;
  return status;
}

// Applies an operation to the instances that a channel argument names (every instance for an
// empty or "IVI_ALL_CHANNELS" argument of a repeated attribute).
template <typename Operation>
ViStatus forInstances(ViSession vi, ViConstString channel, ViAttr id, Operation operation) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  std::shared_ptr<Attribute> attribute;
  ViStatus status = findAttribute(*session, id, attribute);
  if (status < 0) return status;
  std::vector<std::string> keys;
  // For a repeated attribute a blank or whitespace-only channel stands for all instances; a
  // non-repeated attribute gets the argument as given.
  const bool everything = !attribute->repCapName().empty() && trim(textOf(channel)).empty();
  status = resolveInstances(*session, *attribute, everything ? IVI_ALL_CHANNELS_NAME : channel, true, keys);
  if (status < 0) return status;
  // Returns success even when resolving the instances gave a warning.
  for (const std::string& key : keys) operation(*attribute, attribute->instance(key));
  return VI_SUCCESS;
}

// Answers only a boolean: a session, attribute or channel it cannot resolve is false, and no
// error is left behind for the caller to find later.
ViBoolean userFlag(ViSession vi, ViConstString channel, ViAttr id, bool Instance::*which) {
  // The thread's and the session's errors are saved before calls that could record an error, and
  // put back on each failure path, so the query leaves no error behind.
  const ErrorInfo threadError = threadErrorInfo();
  SessionGuard session(vi);
  if (session.status() < 0) {
    threadErrorInfo() = threadError;
    return VI_FALSE;
  }
  std::shared_ptr<Attribute> attribute = session->find(id);
  // A plain find records nothing, so no error needs restoring here.
  if (!attribute) return VI_FALSE;
  ErrorInfo sessionError;
  {
    std::lock_guard<std::mutex> guard(session->errorMutex);
    sessionError = session->error;
  }
  std::vector<std::string> keys;
  if (resolveInstances(*session, *attribute, channel, true, keys) < 0) {
    std::lock_guard<std::mutex> guard(session->errorMutex);
    session->error = sessionError;
    return VI_FALSE;
  }
  for (const std::string& key : keys) {
    auto found = attribute->instances.find(key);
    // True as soon as any named instance has the flag; a key with no instance yet counts as false,
    // and find creates none.
    if (found != attribute->instances.end() && found->second.*which) return VI_TRUE;
  }
  return VI_FALSE;
}

}  // namespace

}  // namespace ivistandin

using namespace ivistandin;

extern "C" {

// ---- Adding and removing -------------------------------------------------------------------

ViStatus Ivi_AddAttributeViInt32(ViSession vi, ViAttr id, ViConstString name, ViInt32 defaultValue,
                                 ViInt32 flags, ReadAttrViInt32_CallbackPtr read,
                                 WriteAttrViInt32_CallbackPtr write, IviRangeTablePtr table) {
  // Non-repeated adders pass no table name; precision 0 gives exact comparison for reals.
  return addAttribute(vi, nullptr, id, name, defaultValue, flags, raw(read), raw(write), table, 0);
}

ViStatus Ivi_AddRepeatedAttributeViInt32(ViSession vi, ViConstString repCapName, ViAttr id,
                                         ViConstString name, ViInt32 defaultValue, ViInt32 flags,
                                         ReadAttrViInt32_CallbackPtr read, WriteAttrViInt32_CallbackPtr write,
                                         IviRangeTablePtr table) {
  return addRepeated(vi, repCapName, id, name, defaultValue, flags, raw(read), raw(write), table, 0);
}

ViStatus Ivi_AddAttributeViInt64(ViSession vi, ViAttr id, ViConstString name, ViInt64 defaultValue,
                                 ViInt32 flags, ReadAttrViInt64_CallbackPtr read,
                                 WriteAttrViInt64_CallbackPtr write, IviRangeTablePtr table) {
  return addAttribute(vi, nullptr, id, name, defaultValue, flags, raw(read), raw(write), table, 0);
}

ViStatus Ivi_AddRepeatedAttributeViInt64(ViSession vi, ViConstString repCapName, ViAttr id,
                                         ViConstString name, ViInt64 defaultValue, ViInt32 flags,
                                         ReadAttrViInt64_CallbackPtr read, WriteAttrViInt64_CallbackPtr write,
                                         IviRangeTablePtr table) {
  return addRepeated(vi, repCapName, id, name, defaultValue, flags, raw(read), raw(write), table, 0);
}

ViStatus Ivi_AddAttributeViReal64(ViSession vi, ViAttr id, ViConstString name, ViReal64 defaultValue,
                                  ViInt32 flags, ReadAttrViReal64_CallbackPtr read,
                                  WriteAttrViReal64_CallbackPtr write, IviRangeTablePtr table,
                                  ViInt32 precision) {
  // Only real attributes carry a compare precision into equalToCache.
  return addAttribute(vi, nullptr, id, name, defaultValue, flags, raw(read), raw(write), table, precision);
}

ViStatus Ivi_AddRepeatedAttributeViReal64(ViSession vi, ViConstString repCapName, ViAttr id,
                                          ViConstString name, ViReal64 defaultValue, ViInt32 flags,
                                          ReadAttrViReal64_CallbackPtr read,
                                          WriteAttrViReal64_CallbackPtr write, IviRangeTablePtr table,
                                          ViInt32 precision) {
  return addRepeated(vi, repCapName, id, name, defaultValue, flags, raw(read), raw(write), table, precision);
}

#define IVI_STANDIN_ADDERS(Type)                                                                          \
  ViStatus Ivi_AddAttribute##Type(ViSession vi, ViAttr id, ViConstString name, Type defaultValue,         \
                                  ViInt32 flags, ReadAttr##Type##_CallbackPtr read,                       \
                                  WriteAttr##Type##_CallbackPtr write) {                                  \
    return addAttribute(vi, nullptr, id, name, defaultValue, flags, raw(read), raw(write), nullptr, 0);   \
  }                                                                                                       \
  ViStatus Ivi_AddRepeatedAttribute##Type(                                                                \
      ViSession vi, ViConstString repCapName, ViAttr id, ViConstString name, Type defaultValue,           \
      ViInt32 flags, ReadAttr##Type##_CallbackPtr read, WriteAttr##Type##_CallbackPtr write) {            \
    return addRepeated(vi, repCapName, id, name, defaultValue, flags, raw(read), raw(write), nullptr, 0); \
  }
// Boolean, session and address attributes get no range table.
IVI_STANDIN_ADDERS(ViBoolean)
IVI_STANDIN_ADDERS(ViSession)
IVI_STANDIN_ADDERS(ViAddr)
#undef IVI_STANDIN_ADDERS

ViStatus Ivi_AddAttributeViString(ViSession vi, ViAttr id, ViConstString name, ViConstString defaultValue,
                                  ViInt32 flags, ReadAttrViString_CallbackPtr read,
                                  WriteAttrViString_CallbackPtr write) {
  // The string default is copied into the Value through textOf.
  return addAttribute(vi, nullptr, id, name, Value(textOf(defaultValue)), flags, raw(read), raw(write),
                      nullptr, 0);
}

ViStatus Ivi_AddRepeatedAttributeViString(ViSession vi, ViConstString repCapName, ViAttr id,
                                          ViConstString name, ViConstString defaultValue, ViInt32 flags,
                                          ReadAttrViString_CallbackPtr read,
                                          WriteAttrViString_CallbackPtr write) {
  return addRepeated(vi, repCapName, id, name, Value(textOf(defaultValue)), flags, raw(read), raw(write),
                     nullptr, 0);
}

// The look-up first lets a missing id report its error; the attribute object lives on until the
// session ends.
ViStatus Ivi_DeleteAttribute(ViSession vi, ViAttr attributeId) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  std::shared_ptr<Attribute> attribute;
  ViStatus status = findAttribute(*session, attributeId, attribute);
  if (status < 0) return status;
  session->remove(attributeId);
  return VI_SUCCESS;
}

// Reports only whether the id exists, with the usual missing-attribute error.
ViStatus Ivi_ValidateAttribute(ViSession vi, ViAttr attributeId) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  std::shared_ptr<Attribute> attribute;
  return findAttribute(*session, attributeId, attribute);
}

// False for a bad session, a missing attribute or one flagged not supported.
ViBoolean Ivi_AttributeIsAvailable(ViSession vi, ViAttr attributeId) {
  SessionGuard session(vi);
  if (session.status() < 0) return VI_FALSE;
  std::shared_ptr<Attribute> attribute = session->find(attributeId);
  return attribute && (attribute->flags & IVI_VAL_NOT_SUPPORTED) == 0 ? VI_TRUE : VI_FALSE;
}

// ---- Values -------------------------------------------------------------------------------

#define IVI_STANDIN_VALUE_FUNCTIONS(Type)                                                            \
  ViStatus Ivi_SetAttribute##Type(ViSession vi, ViConstString channel, ViAttr id, ViInt32 options,   \
                                  Type value) {                                                      \
    return setAttribute<Type>(vi, channel, id, options, value);                                      \
  }                                                                                                  \
  ViStatus Ivi_CheckAttribute##Type(ViSession vi, ViConstString channel, ViAttr id, ViInt32 options, \
                                    Type value) {                                                    \
    return checkAttribute<Type>(vi, channel, id, options, value);                                    \
  }                                                                                                  \
  ViStatus Ivi_GetAttribute##Type(ViSession vi, ViConstString channel, ViAttr id, ViInt32 options,   \
                                  Type* value) {                                                     \
    if (value == nullptr) return nullValueOutput(vi);                                                \
    return getAttribute<Type>(vi, channel, id, options, *value);                                     \
  }
IVI_STANDIN_VALUE_FUNCTIONS(ViInt32)
IVI_STANDIN_VALUE_FUNCTIONS(ViInt64)
IVI_STANDIN_VALUE_FUNCTIONS(ViReal64)
IVI_STANDIN_VALUE_FUNCTIONS(ViBoolean)
IVI_STANDIN_VALUE_FUNCTIONS(ViSession)
IVI_STANDIN_VALUE_FUNCTIONS(ViAddr)
#undef IVI_STANDIN_VALUE_FUNCTIONS

ViStatus Ivi_SetAttributeViString(ViSession vi, ViConstString channel, ViAttr id, ViInt32 options,
                                  ViConstString value) {
  // A null string is refused before the session is taken.
  if (value == nullptr) return fail(vi, IVI_ERROR_INVALID_PARAMETER, "The value is null.");
  return setAttribute<std::string>(vi, channel, id, options, value);
}

ViStatus Ivi_CheckAttributeViString(ViSession vi, ViConstString channel, ViAttr id, ViInt32 options,
                                    ViConstString value) {
  if (value == nullptr) return fail(vi, IVI_ERROR_INVALID_PARAMETER, "The value is null.");
  return checkAttribute<std::string>(vi, channel, id, options, value);
}

ViStatus Ivi_GetAttributeViString(ViSession vi, ViConstString channel, ViAttr id, ViInt32 options,
                                  ViInt32 bufferSize, ViChar value[]) {
  // A zero size with a null buffer is accepted; copyOut then decides what to report for the text.
  if (bufferSize < 0 || (bufferSize > 0 && value == nullptr))
    return fail(vi, IVI_ERROR_INVALID_PARAMETER, "The buffer does not match its size.");
  std::string text;
  ViStatus status = getAttribute<std::string>(vi, channel, id, options, text);
  if (status < 0) return status;
  ViStatus copied = copyOut(text, bufferSize, value);
  // copyOut's status wins when it is not success; otherwise the read's own status, warning
  // included, is returned.
  return copied != VI_SUCCESS ? copied : status;
}

ViStatus Ivi_SetValInStringCallback(ViSession vi, ViAttr attributeId, ViConstString value) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  // Searched newest first, so nested string callbacks of the same attribute deliver to the
  // innermost one.
  for (auto pending = session->pendingStrings.rbegin(); pending != session->pendingStrings.rend();
       ++pending) {
    if ((*pending)->id != attributeId) continue;
    (*pending)->value = textOf(value);
    (*pending)->delivered = true;
    return VI_SUCCESS;
  }
  // Calling this with no string callback of that attribute running is an error.
  return fail(*session, IVI_ERROR_INVALID_PARAMETER,
              "No string callback of attribute " + std::to_string(attributeId) + " is running.");
}

ViStatus Ivi_ResetAttribute(ViSession vi, ViConstString channel, ViAttr attributeId) {
  // Reset puts back the default, marks the cache stale and clears setByUser but keeps
  // everSetByUser.
  return forInstances(vi, channel, attributeId, [](Attribute& attribute, Instance& instance) {
    instance.value = attribute.defaultValue;
    instance.cacheValid = false;
    instance.setByUser = false;
  });
}

ViStatus Ivi_InvalidateAttribute(ViSession vi, ViConstString channel, ViAttr attributeId) {
  // Only the cache flag changes; values and user flags stay.
  return forInstances(vi, channel, attributeId,
                      [](Attribute&, Instance& instance) { instance.cacheValid = false; });
}

ViStatus Ivi_InvalidateAllAttributes(ViSession vi) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  // Every instance of every attribute of the session is marked stale.
  for (auto& attribute : session->attributes)
    for (auto& [key, instance] : attribute->instances) instance.cacheValid = false;
  return VI_SUCCESS;
}

ViStatus Ivi_AttributeIsCached(ViSession vi, ViConstString channel, ViAttr attributeId, ViBoolean* isCached) {
  if (isCached == nullptr) return fail(vi, IVI_ERROR_INVALID_PARAMETER, "The output is null.");
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  std::shared_ptr<Attribute> attribute;
  std::string key;
  ViStatus status = instanceKey(*session, attributeId, channel, attribute, key);
  if (status < 0) return status;
  *isCached = caching(*session, *attribute) && attribute->instance(key).cacheValid ? VI_TRUE : VI_FALSE;
  return VI_SUCCESS;
}

ViBoolean Ivi_AttributeWasSetByUser(ViSession vi, ViConstString channel, ViAttr attributeId) {
  return userFlag(vi, channel, attributeId, &Instance::setByUser);
}

ViBoolean Ivi_AttributeEverSetByUser(ViSession vi, ViConstString channel, ViAttr attributeId) {
  return userFlag(vi, channel, attributeId, &Instance::everSetByUser);
}

ViStatus Ivi_AddAttributeInvalidation(ViSession vi, ViAttr attributeId, ViAttr dependentId,
                                      ViBoolean sameChannelOnly) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  std::shared_ptr<Attribute> attribute, dependent;
  ViStatus status = findAttribute(*session, attributeId, attribute);
  if (status >= 0) status = findAttribute(*session, dependentId, dependent);
  if (status < 0) return status;
  // Adding a dependent already in the list only updates its same-channel rule, so the list holds
  // each dependent once.
  for (auto& [id, sameChannel] : attribute->invalidates)
    if (id == dependentId) {
      sameChannel = sameChannelOnly != VI_FALSE;
      return VI_SUCCESS;
    }
  attribute->invalidates.emplace_back(dependentId, sameChannelOnly != VI_FALSE);
  return VI_SUCCESS;
}

ViStatus Ivi_DeleteAttributeInvalidation(ViSession vi, ViAttr attributeId, ViAttr dependentId) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  std::shared_ptr<Attribute> attribute;
  ViStatus status = findAttribute(*session, attributeId, attribute);
  if (status < 0) return status;
  auto& list = attribute->invalidates;
  // Removing a dependent that is not in the list still succeeds.
  list.erase(
      std::remove_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == dependentId; }),
      list.end());
  return VI_SUCCESS;
}

ViStatus Ivi_GetInvalidationList(ViSession vi, ViAttr attributeId, ViAttr** dependentIds, ViInt32* count) {
  // The outputs are cleared before the session is checked, so callers see a null list and zero
  // count on any later failure.
  if (dependentIds == nullptr || count == nullptr)
    return fail(vi, IVI_ERROR_INVALID_PARAMETER, "An output is null.");
  *dependentIds = nullptr;
  *count = 0;
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  std::shared_ptr<Attribute> attribute;
  ViStatus status = findAttribute(*session, attributeId, attribute);
  if (status < 0) return status;
  const size_t n = attribute->invalidates.size();
  // One extra zeroed slot ends the list with 0 and keeps the allocation non-empty for n = 0; the
  // caller frees it with Ivi_DisposeInvalidationList.
  auto* list = static_cast<ViAttr*>(std::calloc(n + 1, sizeof(ViAttr)));
  if (list == nullptr) return fail(*session, IVI_ERROR_OUT_OF_MEMORY, "No memory for the invalidation list.");
  for (size_t i = 0; i < n; ++i) list[i] = attribute->invalidates[i].first;
  *dependentIds = list;
  *count = static_cast<ViInt32>(n);
  return VI_SUCCESS;
}

ViStatus Ivi_DisposeInvalidationList(ViAttr* dependentIds) {
  std::free(dependentIds);
  return VI_SUCCESS;
}

// ---- Attribute properties ---------------------------------------------------------------------

ViStatus Ivi_GetNumAttributes(ViSession vi, ViInt32* count) {
  if (count == nullptr) return fail(vi, IVI_ERROR_INVALID_PARAMETER, "The count output is null.");
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  *count = static_cast<ViInt32>(session->order.size());
  return VI_SUCCESS;
}

ViStatus Ivi_GetNthAttribute(ViSession vi, ViInt32 index, ViAttr* attributeId) {
  if (attributeId == nullptr) return fail(vi, IVI_ERROR_INVALID_PARAMETER, "The id output is null.");
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  // The index is 1-based: with three attributes, 3 gives order[2], and 0 or 4 is refused.
  if (index < 1 || static_cast<size_t>(index) > session->order.size())
    return fail(*session, IVI_ERROR_INVALID_PARAMETER,
                "There is no attribute number " + std::to_string(index) + ".");
  *attributeId = session->order[static_cast<size_t>(index - 1)];
  return VI_SUCCESS;
}

ViStatus Ivi_GetAttributeFlags(ViSession vi, ViAttr attributeId, ViInt32* flags) {
  if (flags == nullptr) return fail(vi, IVI_ERROR_INVALID_PARAMETER, "The flags output is null.");
  return withAttribute(vi, attributeId, [&](Attribute& attribute) { *flags = attribute.flags; });
}

ViStatus Ivi_SetAttributeFlags(ViSession vi, ViAttr attributeId, ViInt32 flags) {
  // The whole flag word is replaced, not merged.
  return withAttribute(vi, attributeId, [&](Attribute& attribute) { attribute.flags = flags; });
}

ViStatus Ivi_GetAttributeType(ViSession vi, ViAttr attributeId, ViInt32* dataType) {
  if (dataType == nullptr) return fail(vi, IVI_ERROR_INVALID_PARAMETER, "The type output is null.");
  return withAttribute(vi, attributeId, [&](Attribute& attribute) { *dataType = attribute.type; });
}

ViStatus Ivi_GetAttributeName(ViSession vi, ViAttr attributeId, ViInt32 bufferSize, ViChar name[]) {
  if (bufferSize < 0 || (bufferSize > 0 && name == nullptr))
    return fail(vi, IVI_ERROR_INVALID_PARAMETER, "The buffer does not match its size.");
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  std::shared_ptr<Attribute> attribute;
  ViStatus status = findAttribute(*session, attributeId, attribute);
  return status < 0 ? status : copyOut(attribute->name, bufferSize, name);
}

ViStatus Ivi_SetAttrComparePrecision(ViSession vi, ViAttr attributeId, ViInt32 digits) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  std::shared_ptr<Attribute> attribute;
  // Only real attributes take a precision; it is stored as given, and zero or less means exact
  // comparison in equalToCache.
  ViStatus status = typed(*session, attributeId, IVI_VAL_REAL64, attribute);
  if (status >= 0) attribute->comparePrecision = digits;
  return status;
}

ViStatus Ivi_GetAttrComparePrecision(ViSession vi, ViAttr attributeId, ViInt32* digits) {
  if (digits == nullptr) return fail(vi, IVI_ERROR_INVALID_PARAMETER, "The output is null.");
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  std::shared_ptr<Attribute> attribute;
  ViStatus status = typed(*session, attributeId, IVI_VAL_REAL64, attribute);
  if (status >= 0) *digits = attribute->comparePrecision;
  return status;
}

ViStatus Ivi_GetAttrMinMaxViInt32(ViSession vi, ViConstString channel, ViAttr id, ViInt32* minimum,
                                  ViInt32* maximum, ViBoolean* hasMinimum, ViBoolean* hasMaximum) {
  return minMax(vi, channel, id, minimum, maximum, hasMinimum, hasMaximum);
}

ViStatus Ivi_GetAttrMinMaxViInt64(ViSession vi, ViConstString channel, ViAttr id, ViInt64* minimum,
                                  ViInt64* maximum, ViBoolean* hasMinimum, ViBoolean* hasMaximum) {
  return minMax(vi, channel, id, minimum, maximum, hasMinimum, hasMaximum);
}

ViStatus Ivi_GetAttrMinMaxViReal64(ViSession vi, ViConstString channel, ViAttr id, ViReal64* minimum,
                                   ViReal64* maximum, ViBoolean* hasMinimum, ViBoolean* hasMaximum) {
  return minMax(vi, channel, id, minimum, maximum, hasMinimum, hasMaximum);
}

ViStatus Ivi_GetCoercedValViInt32(ViSession vi, ViConstString channel, ViAttr id, ViInt32 value,
                                  ViInt32* coerced) {
  return coercedValue(vi, channel, id, value, coerced);
}

ViStatus Ivi_GetCoercedValViReal64(ViSession vi, ViConstString channel, ViAttr id, ViReal64 value,
                                   ViReal64* coerced) {
  return coercedValue(vi, channel, id, value, coerced);
}

// ---- Callbacks ----------------------------------------------------------------------------

ViStatus Ivi_SetAttrCallback(ViSession vi, ViAttr attributeId, ViInt32 dataType, ViInt32 callbackKind,
                             ViAddr callback) {
  // The untyped callback is stored once the attribute's type equals dataType.
  return setCallback(vi, attributeId, dataType, callbackKind, callback);
}

ViStatus Ivi_GetAttrCallback(ViSession vi, ViAttr attributeId, ViInt32 dataType, ViInt32 callbackKind,
                             ViAddr* callback) {
  if (callback == nullptr) return fail(vi, IVI_ERROR_INVALID_PARAMETER, "The callback output is null.");
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  // The kind is tested before indexing, as in setCallback.
  if (callbackKind < 0 || callbackKind >= kCallbackKinds)
    return fail(*session, IVI_ERROR_INVALID_PARAMETER,
                "Unknown callback kind " + std::to_string(callbackKind) + ".");
  Attribute* attribute = nullptr;
  ViStatus status = typed(*session, attributeId, dataType, attribute);
  if (status >= 0) *callback = attribute->callbacks[callbackKind];
  return status;
}

ViStatus Ivi_SetAttrRangeTableCallback(ViSession vi, ViAttr attributeId, RangeTableCallbackPtr callback) {
  // No type test here: any attribute may get a range-table callback, which rangeTableOf, minMax
  // and Ivi_GetAttrRangeTable then consult.
  return withAttribute(vi, attributeId, [&](Attribute& attribute) {
    attribute.callbacks[IVI_RANGE_TABLE_CALLBACK] = raw(callback);
  });
}

#define IVI_STANDIN_CALLBACK_SETTERS(Type, Code)                                                             \
  ViStatus Ivi_SetAttrReadCallback##Type(ViSession vi, ViAttr id, ReadAttr##Type##_CallbackPtr callback) {   \
    return setCallback(vi, id, Code, IVI_READ_CALLBACK, raw(callback));                                      \
  }                                                                                                          \
  ViStatus Ivi_SetAttrWriteCallback##Type(ViSession vi, ViAttr id, WriteAttr##Type##_CallbackPtr callback) { \
    return setCallback(vi, id, Code, IVI_WRITE_CALLBACK, raw(callback));                                     \
  }                                                                                                          \
  ViStatus Ivi_SetAttrCheckCallback##Type(ViSession vi, ViAttr id, CheckAttr##Type##_CallbackPtr callback) { \
    return setCallback(vi, id, Code, IVI_CHECK_CALLBACK, raw(callback));                                     \
  }                                                                                                          \
  ViStatus Ivi_SetAttrCoerceCallback##Type(ViSession vi, ViAttr id,                                          \
                                           CoerceAttr##Type##_CallbackPtr callback) {                        \
    return setCallback(vi, id, Code, IVI_COERCE_CALLBACK, raw(callback));                                    \
  }                                                                                                          \
  ViStatus Ivi_SetAttrCompareCallback##Type(ViSession vi, ViAttr id,                                         \
                                            CompareAttr##Type##_CallbackPtr callback) {                      \
    return setCallback(vi, id, Code, IVI_COMPARE_CALLBACK, raw(callback));                                   \
  }
// String callbacks are filed under IVI_VAL_STRING with the ViString callback types.
IVI_STANDIN_CALLBACK_SETTERS(ViInt32, IVI_VAL_INT32)
IVI_STANDIN_CALLBACK_SETTERS(ViInt64, IVI_VAL_INT64)
IVI_STANDIN_CALLBACK_SETTERS(ViReal64, IVI_VAL_REAL64)
IVI_STANDIN_CALLBACK_SETTERS(ViString, IVI_VAL_STRING)
IVI_STANDIN_CALLBACK_SETTERS(ViBoolean, IVI_VAL_BOOLEAN)
IVI_STANDIN_CALLBACK_SETTERS(ViSession, IVI_VAL_SESSION)
IVI_STANDIN_CALLBACK_SETTERS(ViAddr, IVI_VAL_ADDR)
#undef IVI_STANDIN_CALLBACK_SETTERS

ViStatus Ivi_DefaultCheckCallbackViInt32(ViSession vi, ViConstString channel, ViAttr id, ViInt32 value) {
  return defaultCheckExport(vi, channel, id, value);
}

ViStatus Ivi_DefaultCoerceCallbackViInt32(ViSession vi, ViConstString channel, ViAttr id, ViInt32 value,
                                          ViInt32* coerced) {
  return defaultCoerceExport(vi, channel, id, value, coerced);
}

ViStatus Ivi_DefaultCheckCallbackViInt64(ViSession vi, ViConstString channel, ViAttr id, ViInt64 value) {
  return defaultCheckExport(vi, channel, id, value);
}

ViStatus Ivi_DefaultCoerceCallbackViInt64(ViSession vi, ViConstString channel, ViAttr id, ViInt64 value,
                                          ViInt64* coerced) {
  return defaultCoerceExport(vi, channel, id, value, coerced);
}

ViStatus Ivi_DefaultCheckCallbackViReal64(ViSession vi, ViConstString channel, ViAttr id, ViReal64 value) {
  return defaultCheckExport(vi, channel, id, value);
}

ViStatus Ivi_DefaultCoerceCallbackViReal64(ViSession vi, ViConstString channel, ViAttr id, ViReal64 value,
                                           ViReal64* coerced) {
  return defaultCoerceExport(vi, channel, id, value, coerced);
}

// Normalises any non-zero boolean to VI_TRUE, as defaultCoerce does.
ViStatus Ivi_DefaultCoerceCallbackViBoolean(ViSession vi, ViConstString channel, ViAttr id, ViBoolean value,
                                            ViBoolean* coerced) {
  return defaultCoerceExport(vi, channel, id, value, coerced);
}

ViStatus Ivi_DefaultCompareCallbackViReal64(ViSession vi, ViConstString channel, ViAttr id,
                                            ViReal64 coercedNewValue, ViReal64 cacheValue, ViInt32* result) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  // Unlike the other exports, the null result is tested only after the session is taken.
  if (result == nullptr) return fail(*session, IVI_ERROR_INVALID_PARAMETER, "The result output is null.");
  std::shared_ptr<Attribute> attribute;
  std::string key;
  ViStatus status = instanceKey(*session, id, channel, attribute, key);
  if (status < 0) return status;
  if (attribute->comparePrecision > 0)
    return Ivi_CompareWithPrecision(attribute->comparePrecision, coercedNewValue, cacheValue, result);
  *result = coercedNewValue == cacheValue ? 0 : (coercedNewValue < cacheValue ? -1 : 1);
  return VI_SUCCESS;
}

// ---- Range tables of attributes ---------------------------------------------------------------

ViStatus Ivi_GetAttrRangeTable(ViSession vi, ViConstString channel, ViAttr attributeId,
                               IviRangeTablePtr* rangeTable) {
  if (rangeTable == nullptr) return fail(vi, IVI_ERROR_INVALID_PARAMETER, "The table output is null.");
  *rangeTable = nullptr;
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  std::shared_ptr<Attribute> attribute;
  std::string key;
  ViStatus status = instanceKey(*session, attributeId, channel, attribute, key);
  // Returns the table for this channel, so a range-table callback can differ from the stored
  // pointer.
  return status < 0 ? status : rangeTableOf(*session, *attribute, key, rangeTable);
}

ViStatus Ivi_GetStoredRangeTablePtr(ViSession vi, ViAttr attributeId, IviRangeTablePtr* rangeTable) {
  if (rangeTable == nullptr) return fail(vi, IVI_ERROR_INVALID_PARAMETER, "The table output is null.");
  // The stored pointer is returned as is, without asking any range-table callback.
  return withAttribute(vi, attributeId, [&](Attribute& attribute) { *rangeTable = attribute.rangeTable; });
}

ViStatus Ivi_SetStoredRangeTablePtr(ViSession vi, ViAttr attributeId, IviRangeTablePtr rangeTable) {
  // Replaces only the stored pointer; a range-table callback, if set, still takes precedence in
  // rangeTableOf.
  return withAttribute(vi, attributeId, [&](Attribute& attribute) { attribute.rangeTable = rangeTable; });
}

}  // extern "C"
