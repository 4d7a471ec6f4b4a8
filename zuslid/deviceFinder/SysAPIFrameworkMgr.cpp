/*
 * Instantiates the system-configuration framework once per process on a background thread and
 * finds the single device a resource name designates. startFrameworkInitialisation records the
 * thread in initThread under the creation lock. The first getFramework joins that thread under the
 * same lock, so concurrent callers wait for the instantiation to finish. The thread publishes its
 * status and framework under the result lock. findDevice needs a started initialisation. It builds
 * a name filter and a location from the host name and driver names, then walks the enumerated
 * items, keeping at most one device.
 */
#include "zuslid/deviceFinder/SysAPIFrameworkMgr.h"

#include <unistd.h>

#include <new>

#include "CodeMart/CzuCS.h"
#include "support/zuapal/zuapalerr.h"
#include "zuslid/RaiseHelpers.h"

namespace zuslid {

namespace {

constexpr std::uint32_t kWaitForever = 0xFFFFFFFFu;
constexpr std::uint32_t kPropertyFilterAlias = 0x101D000;
constexpr std::uint32_t kPropertyFilterName = 0x101F000;
constexpr std::uint32_t kPropertyIsDevice = 0x1024000;
constexpr std::uint32_t kPropertyIsSecondary = 0x12000000;
constexpr std::int32_t kFindLocalHardware = 2;

// Built when the library is loaded, in this order: the creation lock guards making and joining
// the thread, the result lock the thread's result.
CodeMart::CzuCS creationLock;
CodeMart::CzuCS resultLock;
// Set once under the creation lock and never cleared or freed.
FrameworkInitThread* initThread = nullptr;

// Holds a critical section for a scope.
class SectionGuard {
 public:
  explicit SectionGuard(CodeMart::CzuCS& section) noexcept : section_(section) {
    section_.lock(kWaitForever);
  }
  ~SectionGuard() { section_.unlock(); }
  SectionGuard(const SectionGuard&) = delete;
  SectionGuard& operator=(const SectionGuard&) = delete;

 private:
  CodeMart::CzuCS& section_;
};

// Releases a framework object at the end of a scope.
template <class T>
struct Released {
  T* object = nullptr;
  ~Released() {
    if (object != nullptr) zusysRelease(object);
  }
};

// The framework's error code serves both as the status code and as its site constant.
bool raiseFrameworkCode(zuerr::Status& status, std::int32_t error) noexcept {
  return raise(&status, error, ZUERR_CONSTANT_SITE(error));
}

}  // namespace

FrameworkInitThread::~FrameworkInitThread() {
  if (framework != nullptr) zusysRelease(framework);
}

void FrameworkInitThread::run() {
  zuerr::Status local;
  zusysFramework* created = nullptr;
  // This function owns the creation reference; any failure is gathered in the local status first.
  const std::int32_t error = zusysInstantiateFramework3(1, 0, 2, driverNames.c_str(), &created);
  if (error != 0)
    raiseFrameworkCode(local, error);
  else if (created == nullptr)
    raise(&local, zuapalerr_softwareFaultAPALInternalUseOnly,
          ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly));
  {
    SectionGuard guard(resultLock);
    result.copyFrom(local);
    if (local.code >= 0 && created != nullptr) {
      // A framework held from before loses its reference before being replaced.
      if (framework != nullptr) zusysRelease(framework);
      framework = created;
      // The thread object takes its own reference, and the creation reference is dropped below, on
      // success and failure alike.
      zusysAddRef(framework);
    }
  }
  if (created != nullptr) zusysRelease(created);
}

void startFrameworkInitialisation(const wchar_t* driverNames, zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  SectionGuard guard(creationLock);
  // A second call succeeds without doing anything, and its driver names are ignored.
  if (initThread != nullptr) return;
  auto* thread = new (std::nothrow) FrameworkInitThread;
  if (thread == nullptr) {
    raise(&status, zuapalerr_softwareFaultAPALInternalUseOnly,
          ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly));
    return;
  }
  zuerr::Status copy;
  // Null names become an empty string. The copy has its own status, so a failure frees the thread
  // before being merged.
  thread->driverNames.assign(driverNames != nullptr ? driverNames : L"", &copy);
  if (copy.code < 0) {
    delete thread;
    status.mergeFrom(copy);
    return;
  }
  thread->controller = new (std::nothrow) wavex4410::nZUAPAL000::tThreadController;
  if (thread->controller == nullptr) {
    delete thread;
    raise(&status, zuapalerr_softwareFaultAPALInternalUseOnly,
          ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly));
    return;
  }
  nZUAPALS100::tStatus platform;
  thread->controller->start(thread, &platform);
  if (platform.isError()) {
    // On a failed start both objects are deleted and initThread stays null, so a later call can
    // try again.
    platform.mergeInto(status);
    delete thread->controller;
    delete thread;
    return;
  }
  // Lives for the rest of the process: the framework is used after the locks are released.
  initThread = thread;
}

zusysFramework* getFramework(zuerr::Status& status) noexcept {
  if (status.code < 0) return nullptr;
  SectionGuard guard(creationLock);
  if (initThread == nullptr) {
    raise(&status, zuapalerr_softwareFaultAPALInternalUseOnly,
          ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly));
    return nullptr;
  }
  // Only the first caller joins and frees the controller. Later callers find it null and read the
  // result at once.
  if (initThread->controller != nullptr) {
    initThread->controller->join();
    delete initThread->controller;
    initThread->controller = nullptr;
  }
  SectionGuard resultGuard(resultLock);
  // The framework is null when instantiation failed, and its error is merged here.
  status.mergeFrom(initThread->result);
  return initThread->framework;
}

void findDevice(const wchar_t* resourceName, zusysItem** item, zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  if (resourceName == nullptr || item == nullptr) {
    raise(&status, zuapalerr_softwareFaultAPALInternalUseOnly,
          ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly));
    return;
  }
  *item = nullptr;
  zusysFramework* framework = getFramework(status);
  if (status.code < 0) return;
  if (framework == nullptr) {
    raise(&status, zuapalerr_softwareFaultAPALInternalUseOnly,
          ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly));
    return;
  }
  Released<zusysFilter> filter;
  std::int32_t error = zusysFramework_CreateFilter(framework, &filter.object);
  // Each step runs only while the previous ones succeeded; the first error is raised.
  if (error >= 0) error = zusysFilter_SetStringProperty(filter.object, kPropertyFilterAlias, resourceName);
  if (error >= 0) error = zusysFilter_SetStringProperty(filter.object, kPropertyFilterName, resourceName);
  if (error < 0) {
    raiseFrameworkCode(status, error);
    return;
  }
  // The framework's name for the local machine, then the drivers whose devices it searches.
  WideString location;
  char host[256] = {};
  // The buffer is zeroed and the limit leaves its last byte untouched, so the name stays
  // terminated even when cut. The location reads like "//host/wavex4410".
  gethostname(host, sizeof host - 1);
  // Conversion and append errors accumulate in the status and are checked once after the driver
  // names are added.
  utf8ToWide("//", location, status);
  WideString part;
  utf8ToWide(host, part, status);
  location.append(part.begin(), part.end(), &status);
  location.appendFill(1, L'/', &status);
  {
    // The names belong to the shared init thread, hence the creation lock.
    SectionGuard guard(creationLock);
    location.append(initThread->driverNames.begin(), initThread->driverNames.end(), &status);
  }
  if (status.code < 0) return;
  Released<zusysEnumerator> enumerator;
  error = zusysFramework_FindHardware(framework, location.c_str(), kFindLocalHardware, filter.object,
                                      &enumerator.object);
  if (error < 0) {
    raiseFrameworkCode(status, error);
    return;
  }
  // A result of 1 or no enumerator means nothing matched: there is no error and the item stays
  // null.
  if (error == 1 || enumerator.object == nullptr) return;

  Released<zusysItem> found;
  int candidates = 0;
  std::int32_t lastRead = 0;
  std::int32_t failure = 0;
  for (;;) {
    zusysItem* next = nullptr;
    std::uint32_t fetched = 0;
    // Iteration stops on any non-zero result or anything other than exactly one item.
    if (zusysEnumerator_Next(enumerator.object, 1, &next, &fetched) != 0 || fetched != 1 || next == nullptr)
      break;
    Released<zusysItem> candidate{next};
    std::int32_t isDevice = 0;
    lastRead = zusysItem_GetPropertyIndexed(next, kPropertyIsDevice, &isDevice);
    // A failed property read or a non-device is skipped. Its code is kept in lastRead, and a later
    // successful read overwrites it.
    if (lastRead < 0 || isDevice != 1) continue;
    // Only devices are counted; a third one fails at once.
    if (++candidates == 3) {
      failure = ZUSYS_ERR_NOT_UNIQUE;
      break;
    }
    // The first device is kept without its flag being read.
    if (found.object == nullptr && candidates == 1) {
      found.object = candidate.object;
      candidate.object = nullptr;
      continue;
    }
    // A device that does not carry the flag is not a secondary one.
    std::int32_t keptSecondary = 0;
    std::int32_t newSecondary = 0;
    if (found.object != nullptr &&
        zusysItem_GetBoolProperty(found.object, kPropertyIsSecondary, &keptSecondary) != 0)
      keptSecondary = 0;
    if (zusysItem_GetBoolProperty(next, kPropertyIsSecondary, &newSecondary) != 0) newSecondary = 0;
    // A kept secondary device gives way to the new one. The outcomes are: if only the kept one is
    // secondary, the new one wins; if only the new one is, the kept one stays; if both are, or
    // neither is, the search fails as not unique.
    if (found.object != nullptr && keptSecondary != 0) {
      zusysRelease(found.object);
      found.object = nullptr;
    }
    if (found.object == nullptr && newSecondary == 0) {
      found.object = candidate.object;
      candidate.object = nullptr;
    } else if (found.object != nullptr && newSecondary == 0) {
      failure = ZUSYS_ERR_NOT_UNIQUE;
      break;
    } else if (found.object == nullptr) {
      failure = ZUSYS_ERR_NOT_UNIQUE;
      break;
    }
  }
  // A read failure is reported only when nothing else failed and it was the last read made.
  if (failure == 0 && lastRead < 0) failure = lastRead;
  if (failure != 0) {
    raiseFrameworkCode(status, failure);
    return;
  }
  *item = found.object;
  found.object = nullptr;
}

}  // namespace zuslid
