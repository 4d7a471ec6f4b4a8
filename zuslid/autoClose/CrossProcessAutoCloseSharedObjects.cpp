#include "zuslid/autoClose/CrossProcessAutoCloseSharedObjects.h"

#include <new>

#include "support/zuapal/zuapalerr.h"
#include "zuslid/RaiseHelpers.h"
#include "zuslid/sharedMemory/FixedSizeSharedMemory.h"
#include "zuslid/utilities/CrossProcessSemaphore.h"
#include "zuslid/utilities/Text.h"

namespace zuslid {

namespace {

constexpr const char* kStateKind = "CrossProcessAutoCloseThreadSharedMemory";
constexpr const char* kRequestKind = "CrossProcessAutoCloseThreadSemaphore";
constexpr const char* kAnswerKind = "CrossProcessAutoCloseThreadReciprocalSemaphore";
// Create when absent; the names stay on the machine.
constexpr std::int32_t kSemaphoreOpenOrCreate = 1;

}  // namespace

template <class SessionT>
CrossProcessAutoCloseSharedObjects<SessionT>::~CrossProcessAutoCloseSharedObjects() {
  delete answer_;
  delete request_;
  delete state_;
}

template <class SessionT>
CrossProcessAutoCloseSharedObjectsFactory<SessionT>::CrossProcessAutoCloseSharedObjectsFactory(
    const char* baseName, std::uint64_t stateSize, zuerr::Status& status) noexcept
    : stateSize_(stateSize) {
  appendText(baseName_, baseName, status);
}

template <class SessionT>
void CrossProcessAutoCloseSharedObjectsFactory<SessionT>::objectName(const char* baseName, const char* kind,
                                                                     const SessionKey& key,
                                                                     zuhtl::String& out,
                                                                     zuerr::Status& status) noexcept {
  out.clear();
  appendText(out, baseName, status);
  appendText(out, kind, status);
  appendText(out, "_", status);
  appendDecimal(out, static_cast<std::int32_t>(key.session), status);
  appendText(out, "_", status);
  appendDecimal(out, static_cast<std::int32_t>(key.creatorProcessId), status);
  appendText(out, "_", status);
  appendDecimal(out, static_cast<std::int32_t>(static_cast<std::uint32_t>(key.creatorStartTime)), status);
}

template <class SessionT>
CrossProcessAutoCloseSharedObjectsInterface* CrossProcessAutoCloseSharedObjectsFactory<SessionT>::create(
    const SessionKey& key, zuerr::Status& status) noexcept {
  if (status.code < 0) return nullptr;
  zuhtl::String name;
  SharedMemoryInterface* state = nullptr;
  SemaphoreInterface* request = nullptr;
  SemaphoreInterface* answer = nullptr;
  objectName(baseName_.c_str(), kStateKind, key, name, status);
  if (status.code >= 0) state = new (std::nothrow) FixedSizeSharedMemory(name.c_str(), stateSize_, status);
  if (status.code >= 0 && state != nullptr) {
    objectName(baseName_.c_str(), kRequestKind, key, name, status);
    if (status.code >= 0)
      request = new (std::nothrow) CrossProcessSemaphore(name.c_str(), kSemaphoreOpenOrCreate, status);
    objectName(baseName_.c_str(), kAnswerKind, key, name, status);
    if (status.code >= 0)
      answer = new (std::nothrow) CrossProcessSemaphore(name.c_str(), kSemaphoreOpenOrCreate, status);
  }
  auto* objects = new (std::nothrow) CrossProcessAutoCloseSharedObjects<SessionT>(state, request, answer);
  const bool incomplete = state == nullptr || (status.code >= 0 && (request == nullptr || answer == nullptr));
  if (objects == nullptr || incomplete) {
    if (objects == nullptr) {
      delete answer;
      delete request;
      delete state;
    }
    raiseMemoryFull(&status, ZUERR_CONSTANT_SITE(zuapalerr_memoryFull));
  }
  return objects;
}

template class CrossProcessAutoCloseSharedObjects<unsigned int>;
template class CrossProcessAutoCloseSharedObjectsFactory<unsigned int>;

}  // namespace zuslid
