// A device session's registration with the synchronisation service: the callback blocks the
// service drives, and the calls the session makes to it.
#ifndef AJELCH_AJELCLIENTIMPL_H
#define AJELCH_AJELCLIENTIMPL_H

#include <cstdint>

#include "ajelch/AJELClientInterfaceWrapper.h"
#include "ajelch/zuAJELFunction.h"

namespace ajelch {

// Version words the client registers with.
constexpr std::uint32_t kServiceInterfaceVersion = 0x01000000u;

class AJELClient {
 public:
  // Unregisters what is still registered (errors dropped).
  virtual ~AJELClient() = default;

  // Registers the blocks under the key; the session counts as registered even when the
  // service refuses, so that it is unregistered in any case. Throws the service's error.
  virtual void registerSession(std::uint32_t key) = 0;
  // Unregisters when registered; the service's answer is dropped.
  virtual void unregisterSession() = 0;
  // Registers under a key the service chooses; throws the service's error.
  virtual void registerSessionGetKey() = 0;
  virtual std::uint32_t getSessionKey() const = 0;
  // Nonzero when the service delivered the reference session's timestamp of the record; 0
  // means not yet (no error). Throws the service's error.
  virtual std::uint32_t getRefTimestamp(std::uint32_t referenceKey, std::uint32_t record,
                                        std::uint64_t* numerator, std::uint64_t* denominator) = 0;
};

class AJELClientImpl : public AJELClient {
 public:
  // Every object is optional (its table and context stay null). The lock pair is copied; the
  // IVI session handle becomes the lock context. Loads the service; a missing service is
  // reported by the first call.
  AJELClientImpl(TandoAdjustment* adjustment, TandoAttributeController* attributeController,
                 TandoController* controller, TandoDriverClient* driverClient,
                 GroupAttributeHandler* groupAttributeHandler, SessionHook* sessionHook,
                 TandoTimestampAdjuster* timestampAdjuster, const SessionLockPair* lockPair,
                 std::uint32_t iviSession) noexcept;
  ~AJELClientImpl() override;
  AJELClientImpl(const AJELClientImpl&) = delete;
  AJELClientImpl& operator=(const AJELClientImpl&) = delete;

  void registerSession(std::uint32_t key) override;
  void unregisterSession() override;
  void registerSessionGetKey() override;
  std::uint32_t getSessionKey() const override { return key; }
  std::uint32_t getRefTimestamp(std::uint32_t referenceKey, std::uint32_t record, std::uint64_t* numerator,
                                std::uint64_t* denominator) override;

  // Whether a registration was asked for (also one the service refused) and not yet undone;
  // key 0 is a key like any other.
  bool isRegistered() const noexcept { return registered; }
  const PrimaryCallbacks& primaryCallbacks() const noexcept { return primary; }
  const SecondaryCallbacks& secondaryCallbacks() const noexcept { return secondary; }

 private:
  // The binding given, owned or not; null makes every call fail with -250156.
  AJELClientImpl(ajel_wrapper::AJELClientInterfaceWrapper* binding, bool ownsBinding,
                 TandoAdjustment* adjustment, TandoAttributeController* attributeController,
                 TandoController* controller, TandoDriverClient* driverClient,
                 GroupAttributeHandler* groupAttributeHandler, SessionHook* sessionHook,
                 TandoTimestampAdjuster* timestampAdjuster, const SessionLockPair* lockPair,
                 std::uint32_t iviSession) noexcept;
  // -250156 when there is no binding.
  ajel_wrapper::AJELClientInterfaceWrapper& requireBinding() const;

  std::uint32_t key = 0;
  bool registered = false;
  PrimaryCallbacks primary{};
  SecondaryCallbacks secondary{};
  SessionLockPair lockPair{};
  ajel_wrapper::AJELClientInterfaceWrapper* binding;
  bool ownsBinding;
};

}  // namespace ajelch

#endif
