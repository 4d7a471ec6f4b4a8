/*
 * Loads the synchronisation service's shared library and binds its eight entry points into a
 * function table, then forwards each call through that table. The initializer is built with a
 * reference to the wrapper's table and records the outcome of loading in loadStatus. Each wrapper
 * method asks ready, which consults that status, before it calls through. Failures travel only
 * through the caller's zuerr::Status: a call with no status, or with one already holding an error,
 * does nothing.
 */
#include "ajelch/AJELClientInterfaceWrapper.h"

#include <dlfcn.h>

#include <new>

#include "support/zuapal/zuapalerr.h"

namespace ajel_wrapper {

AJELClientFunctionsInitializerImpl::AJELClientFunctionsInitializerImpl(AJELServiceFunctions& f) noexcept {
  // RTLD_NOW resolves every symbol of the library at load time, and RTLD_GLOBAL makes its symbols
  // available to libraries loaded later.
  library.load(kServiceLibraryName, RTLD_NOW | RTLD_GLOBAL, &loadStatus);
  // zudynlib_symbol does nothing once the status holds an error: after the first failure
  // the remaining functions stay unbound.
  library.bind(f.registerSession, "zuajel_registerSession", &loadStatus);
  library.bind(f.registerSessionGetKey, "zuajel_registerSessionGetKey", &loadStatus);
  library.bind(f.unregisterSession, "zuajel_unregisterSession", &loadStatus);
  library.bind(f.getRefTimestamp, "zuajel_getRefTimestamp", &loadStatus);
  library.bind(f.registerRemoteSession, "zuajel_registerRemoteSession", &loadStatus);
  library.bind(f.unregisterRemoteSession, "zuajel_unregisterRemoteSession", &loadStatus);
  library.bind(f.getServerSessionFromRemoteClientSession, "zuajel_getServerSessionFromRemoteClientSession",
               &loadStatus);
  library.bind(f.getRemoteClientSessionFromServerSession, "zuajel_getRemoteClientSessionFromServerSession",
               &loadStatus);
}

bool AJELClientFunctionsInitializerImpl::isLoaded(zuerr::Status* status) const {
  // A code of 0 means no step of loading or binding reported an error; the load error is copied
  // only into a status the caller supplies.
  if (loadStatus.code == 0) return true;
  if (status != nullptr) status->copyFrom(loadStatus);
  return false;
}

// A nothrow new: a failed allocation leaves initializer null, which ready reports as
// zuapalerr_memoryFull instead of the constructor throwing.
AJELClientInterfaceWrapperImpl::AJELClientInterfaceWrapperImpl() noexcept
    : initializer(new (std::nothrow) AJELClientFunctionsInitializerImpl(functions)), ownsInitializer(true) {}

AJELClientInterfaceWrapperImpl::~AJELClientInterfaceWrapperImpl() {
  if (ownsInitializer) delete initializer;
}

template <typename Function>
bool AJELClientInterfaceWrapperImpl::ready(Function* function, zuerr::Status* status) const {
  // A negative code means an earlier error; it is left as it is and the call is skipped, so the
  // first error reaches the caller.
  if (status == nullptr || status->code < 0) return false;
  if (initializer == nullptr) {
    status->setCodeWithLocation(zuapalerr_memoryFull, ZUERR_SOURCE_SITE());
    return false;
  }
  if (!initializer->isLoaded(status)) return false;
  // With the library loaded but the entry null, the call is skipped and the status is left
  // untouched, so the caller sees no error.
  return function != nullptr;
}

std::int32_t AJELClientInterfaceWrapperImpl::registerSession(std::uint32_t key, std::uint32_t version1,
                                                             std::uint32_t version2,
                                                             const ajelch::PrimaryCallbacks* primary,
                                                             const ajelch::SecondaryCallbacks* secondary,
                                                             void* reserved, zuerr::Status* status) {
  if (ready(functions.registerSession, status))
    functions.registerSession(key, version1, version2, primary, secondary, reserved, status);
  // The status code after the call, or 0 when no status was given, in which case nothing was
  // called.
  return status != nullptr ? status->code : 0;
}

std::uint32_t AJELClientInterfaceWrapperImpl::registerSessionGetKey(
    std::uint32_t version1, std::uint32_t version2, const ajelch::PrimaryCallbacks* primary,
    const ajelch::SecondaryCallbacks* secondary, void* reserved, zuerr::Status* status) {
  // 0 is returned as the key when the service cannot be called.
  if (!ready(functions.registerSessionGetKey, status)) return 0;
  return functions.registerSessionGetKey(version1, version2, primary, secondary, reserved, status);
}

std::int32_t AJELClientInterfaceWrapperImpl::unregisterSession(std::uint32_t key, zuerr::Status* status) {
  if (ready(functions.unregisterSession, status)) functions.unregisterSession(key, status);
  return status != nullptr ? status->code : 0;
}

std::uint32_t AJELClientInterfaceWrapperImpl::getRefTimestamp(std::uint32_t referenceKey,
                                                              std::uint32_t record, std::uint64_t* numerator,
                                                              std::uint64_t* denominator,
                                                              zuerr::Status* status) {
  // 0 when the call is skipped; the error, if any, is in the status.
  if (!ready(functions.getRefTimestamp, status)) return 0;
  return functions.getRefTimestamp(referenceKey, record, numerator, denominator, status);
}

std::int32_t AJELClientInterfaceWrapperImpl::registerRemoteSession(std::uint32_t a, std::uint32_t b,
                                                                   std::uint32_t c, std::uint32_t d, void* e,
                                                                   void* f, zuerr::Status* status) {
  // Unlike registerSession, the remote calls return the service function's own result when called,
  // and the status code only when skipped.
  if (!ready(functions.registerRemoteSession, status)) return status != nullptr ? status->code : 0;
  return functions.registerRemoteSession(a, b, c, d, e, f, status);
}

std::int32_t AJELClientInterfaceWrapperImpl::unregisterRemoteSession(std::uint32_t a, zuerr::Status* status) {
  if (!ready(functions.unregisterRemoteSession, status)) return status != nullptr ? status->code : 0;
  return functions.unregisterRemoteSession(a, status);
}

std::int32_t AJELClientInterfaceWrapperImpl::getServerSessionFromRemoteClientSession(std::uint32_t a, void* b,
                                                                                     zuerr::Status* status) {
  if (!ready(functions.getServerSessionFromRemoteClientSession, status))
    return status != nullptr ? status->code : 0;
  return functions.getServerSessionFromRemoteClientSession(a, b, status);
}

std::int32_t AJELClientInterfaceWrapperImpl::getRemoteClientSessionFromServerSession(std::uint32_t a, void* b,
                                                                                     zuerr::Status* status) {
  if (!ready(functions.getRemoteClientSessionFromServerSession, status))
    return status != nullptr ? status->code : 0;
  return functions.getRemoteClientSessionFromServerSession(a, b, status);
}

}  // namespace ajel_wrapper
