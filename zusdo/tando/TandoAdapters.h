// The session's side of the synchronisation service: the objects a device session registers
// (attribute controller, controller, driver client, timestamp adjuster, adjustment), the IVI
// lock pair, the alias map and the time coordinator.
#ifndef ZUSDO_TANDO_TANDOADAPTERS_H
#define ZUSDO_TANDO_TANDOADAPTERS_H

#include <boost/thread/mutex.hpp>
#include <cstdint>
#include <exception>

#include "ajelch/AJELClientImpl.h"
#include "ajelch/TandoCallbacks.h"
#include "atat/translateException/translateException.h"
#include "support/zuerr/Status.h"
#include "zusdo/tando/AliasedAttributeMap.h"
#include "zusdo/tando/TandoAttributeControllerImpl.h"
#include "zusdo/tando/TandoControllerImpl.h"
#include "zusdo/tando/TimeCoordinator.h"
#include "zusdo/tando/clientLockController.h"

namespace atat {
class AttributeRegistry;
}

namespace zusdo {

class SynchronizationInterface;

inline bool tandoCallbackMayRun(const zuerr::Status* status) noexcept {
  return status != nullptr && status->code >= 0;
}

// The Tando clock and the sample clock timebase, straight to the hardware under the session
// mutex (taken after the IVI lock the service holds, as the attribute controller does).
class TandoAdjustmentImpl : public ajelch::TandoAdjustment {
 public:
  // None is owned.
  TandoAdjustmentImpl(SynchronizationInterface* hardware, atat::AttributeRegistry* registry,
                      boost::mutex* sessionMutex) noexcept
      : hardware(hardware), registry(registry), sessionMutex(sessionMutex) {}

  // The hardware's coarse Tando adjustment by amount, with a time-out of 1000 ms.
  void adjustTandoCoarse(std::uint32_t unused, std::uint32_t amount, zuerr::Status* status) override;
  void emptyHook(double, double, zuerr::Status*) override {}
  // A relative fine adjustment by time seconds, unless the user has set the absolute sample
  // clock offset (1150374).
  void adjustSampleClockTimebase(double time, double unused, zuerr::Status* status) override;
  // A relative adjustment by floor(time / period + 0.5) whole periods (period: 12380), unless
  // that count is 0 or equals 10706. The period must be finite and positive and the count
  // within int32, else 0xBFFA0010 and the hardware is not called.
  void adjustSampleClockTimebaseCoarse(double time, zuerr::Status* status) override;

 private:
  SynchronizationInterface* hardware;
  atat::AttributeRegistry* registry;
  boost::mutex* sessionMutex;
};

// The synchronisation measurement and sync pulse, through the session's operations (which
// take the session mutex).
template <typename Session>
class TandoDriverClientImpl : public ajelch::TandoDriverClient {
 public:
  explicit TandoDriverClientImpl(Session* session) noexcept : session(session) {}

  void resetSyncMeasurement(std::uint32_t, zuerr::Status* status) override {
    run(status, [this] { session->resetSyncMeasurement(); });
  }
  void configureSyncMeasurement(std::uint32_t, zuerr::Status* status) override {
    run(status, [this] { session->configureSyncMeasurement(); });
  }
  void configureSyncPulse(std::uint32_t, zuerr::Status* status) override {
    run(status, [this] { session->configureSyncPulse(); });
  }
  void emptyHook(std::uint32_t, zuerr::Status*) override {}
  // The measured offset in seconds; 0.0 after an error.
  double measureSyncTiming(std::uint32_t, std::uint32_t, std::uint32_t, zuerr::Status* status) override {
    double value = 0.0;
    run(status, [this, &value] { session->measureSyncTiming(&value); });
    return status != nullptr && status->code < 0 ? 0.0 : value;
  }

 private:
  template <typename Work>
  static void run(zuerr::Status* status, Work work) {
    if (!tandoCallbackMayRun(status)) return;
    try {
      work();
    } catch (const std::exception&) {
      atat::translateException(status);
    }
  }

  Session* session;
};

// A record's reference timestamp, through the session (time-out 0: never waits).
template <typename Session>
class TandoTimestampAdjusterImpl : public ajelch::TandoTimestampAdjuster {
 public:
  explicit TandoTimestampAdjusterImpl(Session* session) noexcept : session(session) {}

  std::int32_t adjustTimestamp(std::uint32_t record, std::uint64_t* numerator, std::uint64_t* denominator,
                               zuerr::Status* status) override {
    if (!tandoCallbackMayRun(status)) return 1;
    try {
      if (session->getTandoTimestamp(record, numerator, denominator, 0.0)) return 1;
      return status->code < 0 ? 1 : 0;
    } catch (const std::exception&) {
      atat::translateException(status);
      return 1;
    }
  }

 private:
  Session* session;
};

}  // namespace zusdo

#endif
