/*
 * Builds the callback blocks that a device session hands to the synchronisation service, and
 * forwards registration and timestamp calls through a service binding, turning each error status
 * into a thrown exception. The constructor fills the blocks once. registerSession or
 * registerSessionGetKey set key and registered, unregisterSession clears them, and the destructor
 * unregisters before the binding is deleted. Every call first goes through requireBinding, so a
 * null binding makes each of them throw.
 */
#include "ajelch/AJELClientImpl.h"

#include <new>

#include "support/zuerr/Exception.h"

namespace ajelch {

namespace {

constexpr std::int32_t kErrorNoServiceBinding = -250156;

// Each table is paired with its context: the table points at the fixed function table only when an
// object is given, and both stay null otherwise.
template <typename Object, typename Table>
void fill(const Table*& table, Object*& context, Object* object, const Table& functions) noexcept {
  table = object != nullptr ? &functions : nullptr;
  context = object;
}

}  // namespace

// The binding comes from a nothrow new; when allocation fails it is null, and the first call
// throws -250156 instead of the constructor failing.
AJELClientImpl::AJELClientImpl(TandoAdjustment* adjustment, TandoAttributeController* attributeController,
                               TandoController* controller, TandoDriverClient* driverClient,
                               GroupAttributeHandler* groupAttributeHandler, SessionHook* sessionHook,
                               TandoTimestampAdjuster* timestampAdjuster, const SessionLockPair* lockPair,
                               std::uint32_t iviSession) noexcept
    : AJELClientImpl(new (std::nothrow) ajel_wrapper::AJELClientInterfaceWrapperImpl(), true, adjustment,
                     attributeController, controller, driverClient, groupAttributeHandler, sessionHook,
                     timestampAdjuster, lockPair, iviSession) {}

AJELClientImpl::AJELClientImpl(ajel_wrapper::AJELClientInterfaceWrapper* binding, bool ownsBinding,
                               TandoAdjustment* adjustment, TandoAttributeController* attributeController,
                               TandoController* controller, TandoDriverClient* driverClient,
                               GroupAttributeHandler* groupAttributeHandler, SessionHook* sessionHook,
                               TandoTimestampAdjuster* timestampAdjuster, const SessionLockPair* lockPair,
                               std::uint32_t iviSession) noexcept
    : binding(binding), ownsBinding(ownsBinding) {
  if (lockPair != nullptr) this->lockPair = *lockPair;
  // The block points at the member copy, not at the caller's pair, so the pointer stays valid for
  // the life of this object.
  primary.sessionLock = &this->lockPair;
  primary.lockContext = iviSession;
  fill(primary.attributeControllerFunctions, primary.attributeController, attributeController,
       AttributeControllerFunctions);
  fill(primary.controllerFunctions, primary.controller, controller, ControllerFunctions);
  fill(primary.driverClientFunctions, primary.driverClient, driverClient, DriverClientFunctions);
  fill(primary.adjustmentFunctions, primary.adjustment, adjustment, AdjustmentFunctions);
  fill(secondary.sessionHookFunctions, secondary.sessionHook, sessionHook, SessionHookFunctions);
  fill(secondary.timestampAdjusterFunctions, secondary.timestampAdjuster, timestampAdjuster,
       TimestampAdjusterFunctions);
  // The group attribute handler fills the adaptor factory slot of the secondary block.
  fill(secondary.adaptorFactoryFunctions, secondary.groupAttributeHandler, groupAttributeHandler,
       AdaptorFactoryFunctions);
}

AJELClientImpl::~AJELClientImpl() {
  try {
    // With a null binding this throws even when nothing is registered, because requireBinding runs
    // before the registered check.
    unregisterSession();
  } catch (const std::exception&) {
    // Nothing more can be done for a registration the service cannot drop.
  }
  if (ownsBinding) delete binding;
}

ajel_wrapper::AJELClientInterfaceWrapper& AJELClientImpl::requireBinding() const {
  if (binding == nullptr) {
    zuerr::Status status;
    status.setCodeWithLocation(kErrorNoServiceBinding, ZUERR_SOURCE_SITE());
    throw zuerr::Exception(status);
  }
  return *binding;
}

void AJELClientImpl::registerSession(std::uint32_t newKey) {
  ajel_wrapper::AJELClientInterfaceWrapper& service = requireBinding();
  key = newKey;
  // Before the call: a refused registration is still unregistered, whatever the key.
  registered = true;
  zuerr::Status local;
  service.registerSession(key, kServiceInterfaceVersion, kServiceInterfaceVersion, &primary, &secondary,
                          nullptr, &local);
  zuerr::throwIfStatusIsError(local);
}

void AJELClientImpl::unregisterSession() {
  ajel_wrapper::AJELClientInterfaceWrapper& service = requireBinding();
  if (!registered) return;
  zuerr::Status local;
  // The service's status is never checked; key and registered are reset whatever it reports.
  service.unregisterSession(key, &local);
  registered = false;
  key = 0;
}

void AJELClientImpl::registerSessionGetKey() {
  ajel_wrapper::AJELClientInterfaceWrapper& service = requireBinding();
  zuerr::Status local;
  key = service.registerSessionGetKey(kServiceInterfaceVersion, kServiceInterfaceVersion, &primary,
                                      &secondary, nullptr, &local);
  // A key the service handed out is registered, even when it also reported an error.
  registered = local.code >= 0 || key != 0;
  // For example, an error status with key 7 still counts as registered, so unregisterSession will
  // later drop key 7; an error with key 0 does not count, and success with key 0 does.
  zuerr::throwIfStatusIsError(local);
}

std::uint32_t AJELClientImpl::getRefTimestamp(std::uint32_t referenceKey, std::uint32_t record,
                                              std::uint64_t* numerator, std::uint64_t* denominator) {
  ajel_wrapper::AJELClientInterfaceWrapper& service = requireBinding();
  zuerr::Status local;
  const std::uint32_t delivered =
      service.getRefTimestamp(referenceKey, record, numerator, denominator, &local);
  zuerr::throwIfStatusIsError(local);
  return delivered;
}

}  // namespace ajelch
