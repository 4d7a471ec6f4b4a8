/*
 * Implements the synchronisation service's attribute callbacks on the session's attribute
 * registry. Each entry point checks the incoming status with mayRun, holds the session mutex for
 * the whole registry access, resolves the service id through the alias map and reads or writes a
 * typed attribute. Any std::exception becomes the status through translateException instead of
 * leaving the callback. The Int32 and string accessors first look for a converted alias; if there
 * is one, they address its driver id and pass the value through the trigger-type or source
 * translations.
 */
#include "zusdo/tando/TandoAttributeControllerImpl.h"

#include <exception>
#include <string>
#include <vector>

#include <boost/thread/lock_guard.hpp>

#include "atat/attributes/AttributeRegistry.h"
#include "atat/translateException/translateException.h"
#include "support/zuerr/Exception.h"
#include "zusdo/session/TypedAttributeAccess.h"
#include "zusdo/tando/AliasedAttributeMap.h"
#include "zusdo/tando/TandoUtilities.h"

namespace zusdo {

namespace {

using SessionGuard = boost::lock_guard<boost::mutex>;

// Returns the alias only when the map knows the id and marks it converted; a plain alias or an
// unknown id gives null, so the caller falls back to resolve and passes the value through
// unchanged.
const AttributeAlias* convertedAlias(const AliasedAttributeMap* aliases, std::int32_t id) noexcept {
  const AttributeAlias* alias = aliases->lookup(id);
  return alias != nullptr && alias->converted ? alias : nullptr;
}

}  // namespace

// Shared path for the setters that need no translation; a null status or one already holding an
// error leaves the attribute untouched.
template <typename T>
void TandoAttributeControllerImpl::set(const char* channel, std::int32_t id, const T& value,
                                       zuerr::Status* status) {
  if (!mayRun(status)) return;
  try {
    const SessionGuard lock(*sessionMutex);
    getApiAttribute<T>(*registry, aliases->resolve(id), channel).set(value);
  } catch (const std::exception&) {
    atat::translateException(status);
  }
}

// Reads as T and converts to Out with static_cast, so the public type may differ from the registry
// type (a uint64_t output is read as unsigned long). A null output pointer still performs the
// read, so its errors still reach the status; after an exception the output keeps its previous
// value.
template <typename T, typename Out>
void TandoAttributeControllerImpl::get(const char* channel, std::int32_t id, Out* value,
                                       zuerr::Status* status) {
  if (!mayRun(status)) return;
  try {
    const SessionGuard lock(*sessionMutex);
    const T read = getApiAttribute<T>(*registry, aliases->resolve(id), channel).get();
    if (value != nullptr) *value = static_cast<Out>(read);
  } catch (const std::exception&) {
    atat::translateException(status);
  }
}

void TandoAttributeControllerImpl::hasAttribute(const char* channel, std::int32_t id, bool* present,
                                                zuerr::Status* status) {
  // When the call may not run, a caller that supplied present still gets false rather than a stale
  // value.
  if (!mayRun(status)) {
    if (present != nullptr) *present = false;
    return;
  }
  try {
    const SessionGuard lock(*sessionMutex);
    // If this throws, present is left unchanged and only the status reports the failure.
    const bool found = registry->hasAttribute(aliases->resolve(id), channel);
    if (present != nullptr) *present = found;
  } catch (const std::exception&) {
    atat::translateException(status);
  }
}

void TandoAttributeControllerImpl::setAttributeViBoolean(const char* channel, std::int32_t id, bool value,
                                                         zuerr::Status* status) {
  set<bool>(channel, id, value, status);
}

void TandoAttributeControllerImpl::setAttributeViReal64(const char* channel, std::int32_t id, double value,
                                                        zuerr::Status* status) {
  set<double>(channel, id, value, status);
}

void TandoAttributeControllerImpl::setAttributeViInt32(const char* channel, std::int32_t id,
                                                       std::int32_t value, zuerr::Status* status) {
  if (!mayRun(status)) return;
  try {
    const SessionGuard lock(*sessionMutex);
    // A converted alias is written at its driver id with a translated value: service value 2 is
    // stored as 1002. serviceTriggerTypeToDriver throws for anything else, and the catch records
    // it, so nothing is written.
    if (const AttributeAlias* alias = convertedAlias(aliases, id)) {
      const std::int32_t translated = serviceTriggerTypeToDriver(alias->serviceId, value);
      getApiAttribute<int>(*registry, alias->driverId, channel).set(translated);
    } else {
      getApiAttribute<int>(*registry, aliases->resolve(id), channel).set(value);
    }
  } catch (const std::exception&) {
    atat::translateException(status);
  }
}

void TandoAttributeControllerImpl::setAttributeViUInt32(const char* channel, std::int32_t id,
                                                        std::uint32_t value, zuerr::Status* status) {
  set<unsigned int>(channel, id, value, status);
}

void TandoAttributeControllerImpl::setAttributeViUInt64(const char* channel, std::int32_t id,
                                                        std::uint64_t value, zuerr::Status* status) {
  set<unsigned long>(channel, id, value, status);
}

void TandoAttributeControllerImpl::setAttributeViString(const char* channel, std::int32_t id,
                                                        const char* value, zuerr::Status* status) {
  if (!mayRun(status)) return;
  try {
    const SessionGuard lock(*sessionMutex);
    // A null value counts as the empty string, which a converted source alias then stores as
    // "VAL_NO_SOURCE".
    const std::string text = value != nullptr ? value : "";
    if (const AttributeAlias* alias = convertedAlias(aliases, id)) {
      getApiAttribute<std::string>(*registry, alias->driverId, channel)
          .set(serviceSourceToDriver(alias->serviceId, text));
    } else {
      getApiAttribute<std::string>(*registry, aliases->resolve(id), channel).set(text);
    }
  } catch (const std::exception&) {
    atat::translateException(status);
  }
}

void TandoAttributeControllerImpl::setAttributeViStringList(const char* channel, std::int32_t id,
                                                            const char* const* values, std::uint32_t count,
                                                            zuerr::Status* status) {
  if (!mayRun(status)) return;
  try {
    const SessionGuard lock(*sessionMutex);
    // Aliases are resolved but never converted here; values {"a", "b"} with count 2 are stored as
    // "a,b", and a null array throws into the status.
    getApiAttribute<std::string>(*registry, aliases->resolve(id), channel).set(joinStringList(values, count));
  } catch (const std::exception&) {
    atat::translateException(status);
  }
}

void TandoAttributeControllerImpl::getAttributeViBoolean(const char* channel, std::int32_t id, bool* value,
                                                         zuerr::Status* status) {
  get<bool>(channel, id, value, status);
}

void TandoAttributeControllerImpl::getAttributeViReal64(const char* channel, std::int32_t id, double* value,
                                                        zuerr::Status* status) {
  get<double>(channel, id, value, status);
}

void TandoAttributeControllerImpl::getAttributeViInt32(const char* channel, std::int32_t id,
                                                       std::int32_t* value, zuerr::Status* status) {
  if (!mayRun(status)) return;
  try {
    const SessionGuard lock(*sessionMutex);
    // The output is written only after the read and any translation both succeed, so a failure
    // leaves *value untouched.
    std::int32_t result = 0;
    if (const AttributeAlias* alias = convertedAlias(aliases, id)) {
      const int read = getApiAttribute<int>(*registry, alias->driverId, channel).get();
      // Several driver types fold into one service value (3, Runt, reads as 1). Writing that 1
      // back raises, because only 2 can be translated on the way in.
      result = driverTriggerTypeToService(alias->serviceId, read);
    } else {
      result = getApiAttribute<int>(*registry, aliases->resolve(id), channel).get();
    }
    if (value != nullptr) *value = result;
  } catch (const std::exception&) {
    atat::translateException(status);
  }
}

void TandoAttributeControllerImpl::getAttributeViUInt32(const char* channel, std::int32_t id,
                                                        std::uint32_t* value, zuerr::Status* status) {
  get<unsigned int>(channel, id, value, status);
}

void TandoAttributeControllerImpl::getAttributeViUInt64(const char* channel, std::int32_t id,
                                                        std::uint64_t* value, zuerr::Status* status) {
  get<unsigned long>(channel, id, value, status);
}

void TandoAttributeControllerImpl::getAttributeViString(const char* channel, std::int32_t id,
                                                        void* receiverContext,
                                                        ajelch::StringReceiver receiver,
                                                        zuerr::Status* status) {
  if (!mayRun(status)) return;
  // Declared outside the try so the receiver below gets a value whether or not the read succeeded.
  std::string value;
  try {
    const SessionGuard lock(*sessionMutex);
    if (const AttributeAlias* alias = convertedAlias(aliases, id)) {
      const std::string read = getApiAttribute<std::string>(*registry, alias->driverId, channel).get();
      value = driverSourceToService(alias->serviceId, read);
    } else {
      value = getApiAttribute<std::string>(*registry, aliases->resolve(id), channel).get();
    }
  } catch (const std::exception&) {
    atat::translateException(status);
    // Drops any partial result, so a failed read hands the receiver "" together with the error
    // status.
    value.clear();
  }
  // The receiver gets the caller's own status, which after a failure already holds the translated
  // error. It is not reached when mayRun refused the call.
  if (receiver != nullptr)
    receiver(receiverContext, value.c_str(), static_cast<std::uint32_t>(value.size()), status);
}

void TandoAttributeControllerImpl::getAttributeViStringList(const char* channel, std::int32_t id,
                                                            void* receiverContext,
                                                            ajelch::ListReceiver receiver,
                                                            zuerr::Status* status) {
  if (!mayRun(status)) return;
  try {
    const SessionGuard lock(*sessionMutex);
    // Lists have no alias conversion. "a,,b" yields tokens "a" and "b", and "" yields one empty
    // token.
    const std::string value = getApiAttribute<std::string>(*registry, aliases->resolve(id), channel).get();
    const std::vector<std::string> tokens = splitStringList(value);
    // These arrays point into tokens, which is destroyed when the try block ends, so the receiver
    // must copy anything it keeps.
    std::vector<const char*> texts;
    std::vector<std::uint32_t> lengths;
    for (const std::string& token : tokens) {
      texts.push_back(token.c_str());
      lengths.push_back(static_cast<std::uint32_t>(token.size()));
    }
    // A null receiver ends the call with the status untouched.
    if (receiver == nullptr) return;
    // The receiver runs with the session mutex held and reports into a fresh status.
    // throwIfStatusIsError turns an error there into an exception, so it reaches the caller's
    // status through translateException like any other failure.
    zuerr::Status received;
    receiver(receiverContext, texts.data(), static_cast<std::uint32_t>(texts.size()), lengths.data(),
             &received);
    zuerr::throwIfStatusIsError(received);
  } catch (const std::exception&) {
    atat::translateException(status);
  }
}

}  // namespace zusdo
