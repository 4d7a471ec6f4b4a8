/*
 * Resolves translator names to translator objects for a session and forwards description requests
 * to them. zuxlator_findXlator tries the session's cache first, then this library's registrations
 * through createLocal, then the manager library through createThroughManager, which loads that
 * library on first need via loadManager. Every translator created is appended to the cache
 * together with the destroyer that matches where it came from. zuxlator_destroySession walks the
 * cache in order, destroys each translator, then closes the manager through closeManager.
 * zuxlator_getStaticDesc and zuxlator_getDynamicDesc both go through zuxlator_findXlator and check
 * that the translator's table is long enough to hold the entry before calling it.
 */
#include "support/zuxlator/Session.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "support/jsonz/jsonz.h"
#include "support/zuapal/zuapalerr.h"
#include "support/zudynlib/zudynlib.h"
#include "support/zuhtl/Allocator.h"
#include "support/zuxlator/ElaborationWriter.h"
#include "support/zuxlator/Registration.h"

namespace zuxlator {
namespace {

// Capacity given to a new session's cache by zuxlator_createSession; reserveCache grows only from
// there.
constexpr std::size_t kInitialCacheCapacity = 4;
// Floor for a grown cache, so the first growth from 4 goes to 8 rather than to 4 + 4 / 2 = 6.
constexpr std::size_t kMinGrownCacheCapacity = 8;

using CacheAllocator = zuhtl::err::Allocator<CachedXlator>;

// A null status counts as failed, so the public entry points return null at once when given no
// status; otherwise any negative code is an error.
bool failed(const zuerr::Status* status) noexcept { return status == nullptr || status->code < 0; }

// A translator table may be shorter than ours when it comes from another library: entries
// beyond its declared size do not exist.
bool hasEntry(const zuxlator_xlator* xlator, std::size_t offset) noexcept {
  // The entry exists only if the declared byte size covers the whole pointer, e.g. an entry at
  // offset 16 needs a size of at least 24 where pointers take 8 bytes.
  return xlator->size >= offset + sizeof(void*);
}

// Reports a factory or manager that returned no translator without setting an error; the
// elaboration is written only when setCodeWithConstant returns true.
void raiseNotCreated(const char* name, zuerr::Status* status) noexcept {
  if (status->setCodeWithConstant(zuapalerr_resourceNotFound,
                                  ZUERR_CONSTANT_SITE_IN(kComponent, zuapalerr_resourceNotFound))) {
    ElaborationWriter(status)
        .beginObject("zuxlator_debug")
        .add("debug", "xlator not created")
        .add("xlatorName", name)
        .endObject();
  }
}

// Same code as raiseNotCreated, with the caller's debug text, for a translator whose table lacks
// the requested entry.
void raiseUnsupported(const char* what, const char* name, zuerr::Status* status) noexcept {
  if (status->setCodeWithConstant(zuapalerr_resourceNotFound,
                                  ZUERR_CONSTANT_SITE_IN(kComponent, zuapalerr_resourceNotFound))) {
    ElaborationWriter(status)
        .beginObject("zuxlator_debug")
        .add("debug", what)
        .add("xlatorName", name)
        .endObject();
  }
}

// Growth adds half the current capacity, then is raised to at least 8 and at least needed: 8 grows
// to 12, 12 to 18. Entries are move-constructed into the new block and their old copies destroyed
// before the old block is released. On allocation failure the session is left unchanged and false
// is returned with the allocator's error in status.
bool reserveCache(Session& session, std::size_t needed, zuerr::Status* status) noexcept {
  if (needed <= session.cacheCapacity) return true;
  std::size_t capacity = session.cacheCapacity + session.cacheCapacity / 2;
  if (capacity < kMinGrownCacheCapacity) capacity = kMinGrownCacheCapacity;
  if (capacity < needed) capacity = needed;
  CachedXlator* grown = CacheAllocator::allocate(capacity, status);
  if (grown == nullptr) return false;
  for (std::size_t i = 0; i < session.cacheCount; ++i) {
    new (&grown[i]) CachedXlator{static_cast<zuhtl::String&&>(session.cache[i].name), session.cache[i].xlator,
                                 session.cache[i].destroyer};
    session.cache[i].~CachedXlator();
  }
  CacheAllocator::deallocate(session.cache);
  session.cache = grown;
  session.cacheCapacity = capacity;
  return true;
}

// Appends {name, xlator, destroyer}; false (nothing cached) when memory is short.
bool cacheXlator(Session& session, const char* name, zuxlator_xlator* xlator, DestroyXlator* destroyer,
                 zuerr::Status* status) noexcept {
  // The name is copied before reserving, so a failed copy leaves the cache untouched; the copy is
  // then moved into the new slot.
  zuhtl::String copy(name, status);
  if (failed(status) || !reserveCache(session, session.cacheCount + 1, status)) return false;
  // Placement new, because the slot at cacheCount is raw allocator memory and holds no constructed
  // entry yet.
  new (&session.cache[session.cacheCount])
      CachedXlator{static_cast<zuhtl::String&&>(copy), xlator, destroyer};
  ++session.cacheCount;
  return true;
}

zuxlator_xlator* findCached(const Session& session, const char* name) noexcept {
  // Lengths are compared before bytes, so a cached name that merely begins with the requested name
  // does not match.
  const std::size_t length = std::strlen(name);
  for (std::size_t i = 0; i < session.cacheCount; ++i) {
    const CachedXlator& entry = session.cache[i];
    if (entry.name.length() == length && std::memcmp(entry.name.c_str(), name, length) == 0) {
      // Only the first entry of a name counts.
      return entry.xlator;
    }
  }
  return nullptr;
}

// The manager session is ended before its library is closed, since destroySession comes from that
// library. All entry points are cleared, so a later createThroughManager sees managerLibrary null
// and DestroyExportedXlator finds no destroyXlator.
void closeManager(Session& session) noexcept {
  if (session.destroySession != nullptr && session.managerSession != nullptr) {
    session.destroySession(session.managerSession);
  }
  session.createSession = nullptr;
  session.destroySession = nullptr;
  session.createXlator = nullptr;
  session.destroyXlator = nullptr;
  session.managerSession = nullptr;
  if (session.managerLibrary != nullptr) zudynlib_close(session.managerLibrary);
  session.managerLibrary = nullptr;
}

// Loads the manager library and opens a manager session; on failure the error stays in the
// status and in the session's load status, and nothing of the library is kept.
bool loadManager(Session& session, zuerr::Status* status) noexcept {
  // Every lookup shares the same status; createSession is called only while the status still holds
  // no error.
  session.managerLibrary = zudynlib_load(kManagerLibraryName, RTLD_NOW, status);
  session.createSession = reinterpret_cast<ManagerCreateSession>(
      zudynlib_symbol(session.managerLibrary, "zuxlatormgr_createSession", status));
  session.destroySession = reinterpret_cast<ManagerDestroySession>(
      zudynlib_symbol(session.managerLibrary, "zuxlatormgr_destroySession", status));
  session.createXlator = reinterpret_cast<ManagerCreateXlator>(
      zudynlib_symbol(session.managerLibrary, "zuxlatormgr_createXlator", status));
  session.destroyXlator = reinterpret_cast<ManagerDestroyXlator>(
      zudynlib_symbol(session.managerLibrary, "zuxlatormgr_destroyXlator", status));
  if (!failed(status)) session.managerSession = session.createSession(status);
  if (!failed(status)) return true;
  // On failure the partly loaded library is closed and the error is copied into loadStatus, which
  // createThroughManager replays instead of loading again.
  closeManager(session);
  session.loadStatus.mergeFrom(*status);
  return false;
}

zuxlator_xlator* createLocal(Session& session, const LocalXlatorRegistration& registration,
                             zuerr::Status* status) noexcept {
  // The factory receives the registration's name and information; its result is cached with
  // localDestroyer, so zuxlator_destroySession later calls the translator's own destroy entry.
  zuxlator_xlator* xlator =
      registration.factory()(registration.name(), registration.registrationInfo(), status);
  if (failed(status)) {
    // A factory that reports an error keeps nothing alive.
    if (xlator != nullptr && xlator->destroy != nullptr) xlator->destroy(xlator);
    return nullptr;
  }
  if (xlator == nullptr) {
    raiseNotCreated(registration.name(), status);
    return nullptr;
  }
  // If caching fails, the translator is destroyed here, since nothing else holds it.
  if (!cacheXlator(session, registration.name(), xlator, &session.localDestroyer, status)) {
    if (xlator->destroy != nullptr) xlator->destroy(xlator);
    return nullptr;
  }
  return xlator;
}

zuxlator_xlator* createThroughManager(Session& session, const char* name, zuerr::Status* status) noexcept {
  // The manager is loaded on the first name that neither the cache nor a local registration knows;
  // a negative loadStatus means an earlier load failed, and that error is reported again without a
  // retry.
  if (session.managerLibrary == nullptr) {
    if (session.loadStatus.code < 0) {
      status->mergeFrom(session.loadStatus);
      return nullptr;
    }
    if (!loadManager(session, status)) return nullptr;
  }
  zuxlator_xlator* xlator = session.createXlator(session.managerSession, name, status, 0);
  // A translator returned together with an error is handed back to the manager and not kept.
  if (failed(status)) {
    if (xlator != nullptr) session.destroyXlator(session.managerSession, xlator);
    return nullptr;
  }
  if (xlator == nullptr) {
    raiseNotCreated(name, status);
    return nullptr;
  }
  // Cached with exportedDestroyer, which sends destruction back through the manager's
  // destroyXlator with this session's manager session.
  if (!cacheXlator(session, name, xlator, &session.exportedDestroyer, status)) {
    session.destroyXlator(session.managerSession, xlator);
    return nullptr;
  }
  return xlator;
}

}  // namespace

// A translator whose table has no destroy entry is left as it is.
void DestroyLocalXlator::destroy(zuxlator_xlator* xlator) noexcept {
  if (xlator != nullptr && xlator->destroy != nullptr) xlator->destroy(xlator);
}

// Does nothing once closeManager has cleared destroyXlator.
void DestroyExportedXlator::destroy(zuxlator_xlator* xlator) noexcept {
  if (xlator != nullptr && session_->destroyXlator != nullptr) {
    session_->destroyXlator(session_->managerSession, xlator);
  }
}

}  // namespace zuxlator

using zuxlator::Session;

// Size 0 frees block and returns null; otherwise this behaves as realloc. With a status, an
// existing error makes it return null without allocating, and a failed realloc sets memory-full,
// with block left valid as realloc leaves it.
void* zuxlator_defaultAlloc(void* block, std::size_t size, void* context, zuerr::Status* status) noexcept {
  if (size == 0) {
    std::free(block);
    return nullptr;
  }
  if (status == nullptr) return std::realloc(block, size);
  if (status->code < 0) return nullptr;
  void* grown = std::realloc(block, size);
  if (grown == nullptr &&
      status->setCodeWithConstant(zuapalerr_memoryFull,
                                  ZUERR_CONSTANT_SITE_IN(zuxlator::kComponent, zuapalerr_memoryFull))) {
    zuxlator::ElaborationWriter(status)
        .beginObject("zuxlator_debug")
        .add("debug", "realloc failed")
        .endObject();
  }
  return grown;
}

// If the first cache block cannot be allocated, the Session is deleted and the allocator's error
// stays in status.
Session* zuxlator_createSession(zuerr::Status* status) noexcept {
  if (zuxlator::failed(status)) return nullptr;
  Session* session = new (std::nothrow) Session;
  if (session == nullptr) {
    if (status->setCodeWithConstant(zuapalerr_memoryFull,
                                    ZUERR_CONSTANT_SITE_IN(zuxlator::kComponent, zuapalerr_memoryFull))) {
      zuxlator::ElaborationWriter(status)
          .beginObject("zuxlator_debug")
          .add("debug", "failed to allocate Session memory")
          .endObject();
    }
    return nullptr;
  }
  session->cache = zuxlator::CacheAllocator::allocate(zuxlator::kInitialCacheCapacity, status);
  if (session->cache == nullptr) {
    delete session;
    return nullptr;
  }
  session->cacheCapacity = zuxlator::kInitialCacheCapacity;
  return session;
}

// After the cache is released, cacheCount is zeroed so no later walk reaches freed entries;
// closeManager runs only if a library was loaded.
void zuxlator_destroySession(Session* session) noexcept {
  if (session == nullptr) return;
  // Translators of the manager go before the manager session and its library.
  for (std::size_t i = 0; i < session->cacheCount; ++i) {
    zuxlator::CachedXlator& entry = session->cache[i];
    if (entry.destroyer != nullptr) entry.destroyer->destroy(entry.xlator);
    entry.~CachedXlator();
  }
  zuxlator::CacheAllocator::deallocate(session->cache);
  session->cache = nullptr;
  session->cacheCount = 0;
  if (session->managerLibrary != nullptr) zuxlator::closeManager(*session);
  delete session;
}

// With a null status, null is returned before session and name are checked. Because the cache is
// searched first, a cached name never reaches the factory again, and a local registration shadows
// a manager translator of the same name.
zuxlator_xlator* zuxlator_findXlator(Session* session, const char* name, zuerr::Status* status) noexcept {
  if (zuxlator::failed(status)) return nullptr;
  if (session == nullptr || name == nullptr) {
    if (status->setCodeWithConstant(
            zuapalerr_invalidParameter,
            ZUERR_CONSTANT_SITE_IN(zuxlator::kComponent, zuapalerr_invalidParameter))) {
      zuxlator::ElaborationWriter(status)
          .beginObject("zuxlator_debug")
          .add("debug", "no session or no xlator name")
          .endObject();
    }
    return nullptr;
  }
  if (zuxlator_xlator* cached = zuxlator::findCached(*session, name)) return cached;
  if (const zuxlator::LocalXlatorRegistration* registration = zuxlator::LocalXlatorRegistration::find(name)) {
    return zuxlator::createLocal(*session, *registration, status);
  }
  return zuxlator::createThroughManager(*session, name, status);
}

char* zuxlator_getStaticDesc(Session* session, std::int32_t code, const char* name, std::uint32_t language,
                             zuxlator_allocator alloc, void* context, zuerr::Status* status) noexcept {
  // Finding the translator may create and cache it; hasEntry guards against tables shorter than
  // this library's zuxlator_xlator before the entry pointer is read.
  zuxlator_xlator* xlator = zuxlator_findXlator(session, name, status);
  if (zuxlator::failed(status) || xlator == nullptr) return nullptr;
  if (!zuxlator::hasEntry(xlator, offsetof(zuxlator_xlator, getStaticDesc)) ||
      xlator->getStaticDesc == nullptr) {
    zuxlator::raiseUnsupported("xlator doesn't support getStaticDesc", name, status);
    return nullptr;
  }
  return xlator->getStaticDesc(xlator, code, language, alloc, context, status);
}

char* zuxlator_getDynamicDesc(Session* session, const char* elaboration, std::uint32_t language,
                              const char* format, zuxlator_allocator alloc, void* context,
                              zuerr::Status* status) noexcept {
  if (zuxlator::failed(status)) return nullptr;
  std::size_t length = 0;
  // The translator name is the elaboration's "translator" member; a missing elaboration, a missing
  // member or an empty string all lead to resource-not-found.
  const char* body = elaboration != nullptr
                         ? jsonz_getString(jsonz_findMember(elaboration, "translator"), nullptr, &length)
                         : nullptr;
  if (body == nullptr || length == 0) {
    if (status->setCodeWithConstant(
            zuapalerr_resourceNotFound,
            ZUERR_CONSTANT_SITE_IN(zuxlator::kComponent, zuapalerr_resourceNotFound))) {
      zuxlator::ElaborationWriter(status)
          .beginObject("zuxlator_debug")
          .add("debug", "could not find translator key in json")
          .add("json", elaboration)
          .endObject();
    }
    return nullptr;
  }
  // The body is copied with its length so that the lookup gets a null-terminated name.
  zuhtl::String name(body, length, status);
  zuxlator_xlator* xlator = zuxlator_findXlator(session, name.c_str(), status);
  if (zuxlator::failed(status) || xlator == nullptr) return nullptr;
  if (!zuxlator::hasEntry(xlator, offsetof(zuxlator_xlator, getDynamicDesc)) ||
      xlator->getDynamicDesc == nullptr) {
    zuxlator::raiseUnsupported("xlator doesn't support getDynamicDesc", name.c_str(), status);
    return nullptr;
  }
  // The whole elaboration, not just the name, goes to the translator, along with the caller's
  // format, allocator and context.
  return xlator->getDynamicDesc(xlator, elaboration, language, format, alloc, context, status);
}
