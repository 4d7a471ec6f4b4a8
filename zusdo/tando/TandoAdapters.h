// The session's side of the synchronisation service, as inert stand-ins: each adapter keeps
// what the session gives it and does nothing yet. The lock controller reports that the IVI
// engine's session lock is not available, so the session never registers with the service.
#ifndef ZUSDO_TANDO_TANDOADAPTERS_H
#define ZUSDO_TANDO_TANDOADAPTERS_H

#include <cstdint>

namespace atat {
class AttributeRegistry;
}
namespace amiss {
class SmartSessionStateTransition;
class HardwareIsDoneInterface;
}  // namespace amiss

namespace zusdo {

class HardwareInterface;
class AliasedAttributeMap;
class TimeCoordinator;
struct SynchronizedFlag;

class TandoAdjustmentImpl {
 public:
  TandoAdjustmentImpl(HardwareInterface* hardware, atat::AttributeRegistry* registry) noexcept
      : hardware(hardware), registry(registry) {}
  HardwareInterface* const hardware;
  atat::AttributeRegistry* const registry;
};

class TandoAttributeControllerImpl {
 public:
  TandoAttributeControllerImpl(atat::AttributeRegistry* registry, const AliasedAttributeMap* aliases) noexcept
      : registry(registry), aliases(aliases) {}
  atat::AttributeRegistry* const registry;
  const AliasedAttributeMap* const aliases;
};

class TandoControllerImpl {
 public:
  TandoControllerImpl(amiss::SmartSessionStateTransition* transition,
                      amiss::HardwareIsDoneInterface* hardwareIsDone, SynchronizedFlag* synchronizedFlag,
                      TimeCoordinator* timeCoordinator) noexcept
      : transition(transition),
        hardwareIsDone(hardwareIsDone),
        synchronizedFlag(synchronizedFlag),
        timeCoordinator(timeCoordinator) {}
  amiss::SmartSessionStateTransition* const transition;
  amiss::HardwareIsDoneInterface* const hardwareIsDone;
  SynchronizedFlag* const synchronizedFlag;
  TimeCoordinator* const timeCoordinator;
};

template <typename Session>
class TandoDriverClientImpl {
 public:
  explicit TandoDriverClientImpl(Session* session) noexcept : session(session) {}
  Session* const session;
};

template <typename Session>
class TandoTimestampAdjusterImpl {
 public:
  explicit TandoTimestampAdjusterImpl(Session* session) noexcept : session(session) {}
  Session* const session;
};

// The IVI engine's session lock, as the service's client needs it.
struct ClientLockController {
  bool available = false;
  void (*lock)(std::uint32_t session) = nullptr;
  void (*unlock)(std::uint32_t session) = nullptr;
};

// The process's lock callbacks: not available.
const ClientLockController& clientLockController() noexcept;

}  // namespace zusdo

namespace ajelch {

// The session's client of the synchronisation service. Registration needs the lock
// callbacks; without them it does nothing.
class AJELClientImpl {
 public:
  AJELClientImpl(const zusdo::ClientLockController* locks, std::int32_t sessionKey) noexcept
      : locks(locks), sessionKey(sessionKey) {}
  AJELClientImpl(const AJELClientImpl&) = delete;
  AJELClientImpl& operator=(const AJELClientImpl&) = delete;
  ~AJELClientImpl() { unregisterSession(); }

  void registerSession(std::int32_t key) noexcept {
    if (locks != nullptr && locks->available) {
      registeredKey = key;
      registered = true;
    }
  }
  void unregisterSession() noexcept { registered = false; }
  bool isRegistered() const noexcept { return registered; }

  const zusdo::ClientLockController* const locks;
  const std::int32_t sessionKey;

 private:
  bool registered = false;
  std::int32_t registeredKey = 0;
};

}  // namespace ajelch

#endif
