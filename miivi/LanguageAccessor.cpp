/*
 * Provides the process-wide LanguageAccessor over a process-wide SessionRegistry, both made lazily
 * under their own mutexes, and the host-language probe that seeds its default. The probe looks up
 * two host functions in the global symbol scope. It compares the host's length-prefixed language
 * name with five known names. getLanguage prefers the language of a registered session for the
 * wrapper's handle and otherwise falls back to the default under the accessor's read lock.
 */
#include "miivi/LanguageAccessor.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>

#include "miivi/IviWrapper.h"
#include "support/zuapal/tMutex.h"

namespace miivi {

namespace {

using wavex4410_aux::nZUAPAL000::tMutex;

// Made at load, each with the status of its creation: a failure there makes every use throw.
nZUAPALS100::tStatus accessorCreationStatus;
tMutex accessorCreationMutex(&accessorCreationStatus);
nZUAPALS100::tStatus sessionRegistryCreationStatus;
tMutex sessionRegistryCreationMutex(&sessionRegistryCreationStatus);

SessionRegistry<Session>* sessionRegistry = nullptr;
LanguageAccessor<Session>* accessor = nullptr;

// Exit handlers: the accessor goes before the registry it points to.
void destroyAccessor() {
  delete accessor;
  accessor = nullptr;
}
void destroyRegistry() {
  delete sessionRegistry;
  sessionRegistry = nullptr;
}

}  // namespace

void* findGlobalSymbol(const char* name) noexcept {
  // Opened once and never closed: the handle of the program's global scope.
  static void* const global = ::dlopen(nullptr, RTLD_NOW);
  return global != nullptr ? ::dlsym(global, name) : nullptr;
}

std::int32_t probeHostLanguage(SymbolLookup lookup) noexcept {
  const auto getLangStr = reinterpret_cast<GetLangStrFunction>(lookup("GetLangStr"));
  const auto pStrCmp = reinterpret_cast<PStrCmpFunction>(lookup("PStrCmp"));
  if (getLangStr == nullptr || pStrCmp == nullptr) return 0;
  unsigned char name[264] = {};
  getLangStr(name);
  static const unsigned char* const names[] = {
      reinterpret_cast<const unsigned char*>("\x06" "French"), reinterpret_cast<const unsigned char*>("\x06" "German"),
      reinterpret_cast<const unsigned char*>("\x08" "Japanese"), reinterpret_cast<const unsigned char*>("\x06" "Korean"),
      reinterpret_cast<const unsigned char*>("\x08" "ChineseS")};
  // Example: a host name of German matches index 1 and gives 2.
  for (std::int32_t i = 0; i < 5; ++i) {
    if (pStrCmp(name, names[i]) == 0) return i + 1;
  }
  return 0;
}

template <typename T>
std::uint32_t LanguageAccessor<T>::getLanguage(IviWrapperInterface& wrapper) {
  const std::uint32_t vi = wrapper.getSession();
  // Handle 0 means no session and goes straight to the default.
  if (vi != 0) {
    if (const auto session = registry_->findSession(vi)) return static_cast<std::uint32_t>(session->getLanguage());
  }
  ReaderWriterLock::ReadScope reader(lock_);
  return static_cast<std::uint32_t>(defaultLanguage_);
}

template <>
LanguageAccessorInterface& LanguageAccessor<Session>::instance() {
  accessorCreationStatus.throwIfError();
  std::lock_guard<tMutex> accessorGuard(accessorCreationMutex);
  // The registry mutex is taken inside the accessor mutex. If the accessor then fails to
  // construct, the registry made by that call is kept and reused by the next call.
  if (accessor == nullptr) {
    sessionRegistryCreationStatus.throwIfError();
    {
      std::lock_guard<tMutex> registryGuard(sessionRegistryCreationMutex);
      if (sessionRegistry == nullptr) {
        sessionRegistry = new SessionRegistry<Session>();
        std::atexit(destroyRegistry);
      }
    }
    accessor = new LanguageAccessor<Session>(sessionRegistry, probeHostLanguage(findGlobalSymbol));
    // This is registered after destroyRegistry, so atexit runs it first and the accessor never
    // outlives its registry.
    std::atexit(destroyAccessor);
  }
  return *accessor;
}

// Emits getLanguage and the other members for Session here, where their definitions are.
template class LanguageAccessor<Session>;

}  // namespace miivi
