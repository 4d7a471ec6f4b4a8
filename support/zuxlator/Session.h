// Translator sessions: find a translator by name, call it, and destroy everything created.
//
// A session looks a name up in its own cache, then in this library's registrations
// (LocalXlatorRegistration), then through the optional translator-manager library
// "libzuxlator.so.1", loaded at most once per session. Every translator it creates is cached
// until the session is destroyed, and destroyed then by whoever made it. A session belongs to
// the one call that created it and takes no lock.
#ifndef ZUXLATOR_SESSION_H
#define ZUXLATOR_SESSION_H

#include <cstddef>
#include <cstdint>

#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"
#include "support/zuxlator/xlator.h"

namespace zuxlator {

struct Session;

// Destroys one translator object the way it was created.
class DestroyXlator {
 public:
  virtual ~DestroyXlator() = default;
  virtual void destroy(zuxlator_xlator* xlator) noexcept = 0;
};

// For translators of this library's registrations: their own destroy entry.
class DestroyLocalXlator final : public DestroyXlator {
 public:
  void destroy(zuxlator_xlator* xlator) noexcept override;
};

// For translators of the translator manager: its destroyXlator with the session's manager session.
class DestroyExportedXlator final : public DestroyXlator {
 public:
  explicit DestroyExportedXlator(Session* session) noexcept : session_(session) {}
  void destroy(zuxlator_xlator* xlator) noexcept override;

 private:
  Session* session_;
};

// The translator manager's entry points.
using ManagerCreateSession = void* (*)(zuerr::Status* status);
using ManagerDestroySession = void (*)(void* managerSession);
using ManagerCreateXlator = zuxlator_xlator* (*)(void* managerSession, const char* name,
                                                 zuerr::Status* status, int reserved);
using ManagerDestroyXlator = void (*)(void* managerSession, zuxlator_xlator* xlator);

// One cached translator.
struct CachedXlator {
  zuhtl::String name;
  zuxlator_xlator* xlator;
  DestroyXlator* destroyer;
};

struct Session {
  Session() noexcept : exportedDestroyer(this) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void* managerLibrary = nullptr;
  zuerr::Status loadStatus;  // the failure of loading the manager library, kept for the session
  ManagerCreateSession createSession = nullptr;
  ManagerDestroySession destroySession = nullptr;
  ManagerCreateXlator createXlator = nullptr;
  ManagerDestroyXlator destroyXlator = nullptr;
  void* managerSession = nullptr;
  DestroyLocalXlator localDestroyer;
  DestroyExportedXlator exportedDestroyer;
  CachedXlator* cache = nullptr;
  std::size_t cacheCount = 0;
  std::size_t cacheCapacity = 0;
};

// The file name under which the translator manager is loaded.
constexpr const char* kManagerLibraryName = "libzuxlator.so.1";

}  // namespace zuxlator

// A new session with an empty cache (room for 4 translators); null when the status holds an
// error or memory is short (-52000).
zuxlator::Session* zuxlator_createSession(zuerr::Status* status) noexcept;

// Destroys the cached translators in cache order, each by its destroyer, then releases the
// manager session and closes the manager library. A null session is ignored.
void zuxlator_destroySession(zuxlator::Session* session) noexcept;

// The translator of that name, created and cached on first request; null with an error in the
// status otherwise. A factory or manager that gives no translator without an error raises
// -52006 ("xlator not created"); nothing is cached then. A failed load of the manager library
// is reported again for every later name of the session, without a new attempt.
zuxlator_xlator* zuxlator_findXlator(zuxlator::Session* session, const char* name,
                                     zuerr::Status* status) noexcept;

// The static description of the code by the named translator, allocated with alloc; -52006
// when the translator has no getStaticDesc entry.
char* zuxlator_getStaticDesc(zuxlator::Session* session, std::int32_t code, const char* name,
                             std::uint32_t language, zuxlator_allocator alloc, void* context,
                             zuerr::Status* status) noexcept;

// The dynamic description document of the elaboration by the translator that the
// elaboration's "translator" member names, allocated with alloc; -52006 when the member is
// missing or empty, or the translator has no getDynamicDesc entry.
char* zuxlator_getDynamicDesc(zuxlator::Session* session, const char* elaboration, std::uint32_t language,
                              const char* format, zuxlator_allocator alloc, void* context,
                              zuerr::Status* status) noexcept;

#endif
