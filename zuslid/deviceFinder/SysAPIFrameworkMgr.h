#pragma once

#include "support/zuapal/tThreadController.h"
#include "zuslid/deviceFinder/stringUtils.h"
#include "zusysapi.h"

namespace zuslid {

// Instantiates the system-configuration framework on a thread of its own, once per process.
class FrameworkInitThread : public wavex4410::nZUAPAL000::iThread {
 public:
  FrameworkInitThread() noexcept = default;
  ~FrameworkInitThread() override;
  FrameworkInitThread(const FrameworkInitThread&) = delete;
  FrameworkInitThread& operator=(const FrameworkInitThread&) = delete;

  void run() override;

  WideString driverNames;
  // Outcome of the instantiation and the framework (one reference held), under the result lock.
  zuerr::Status result;
  zusysFramework* framework = nullptr;
  // The running thread until the first getFramework joins it.
  wavex4410::nZUAPAL000::tThreadController* controller = nullptr;
};

// Starts the framework-initialisation thread unless it exists. -52003 when it cannot be made.
void startFrameworkInitialisation(const wchar_t* driverNames, zuerr::Status& status) noexcept;

// Waits for the instantiation (the first caller joins the thread) and returns the framework
// without adding a reference; null (with the instantiation's error, or -52003 when never
// started) on failure.
zusysFramework* getFramework(zuerr::Status& status) noexcept;

// The one device that the resource name designates, with a reference for the caller; null when
// nothing matches (no error) or on failure. Two matches are told apart by property 0x12000000
// (the one with 0 wins); a third match, or two that cannot be told apart, fail with 0x80040375.
void findDevice(const wchar_t* resourceName, zusysItem** item, zuerr::Status& status) noexcept;

}  // namespace zuslid
