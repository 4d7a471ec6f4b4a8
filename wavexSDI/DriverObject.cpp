/*
 * Builds the driver's C++ object for an engine session and later hands the session's
 * initialisation to it. createDriverObject allocates a tSDI bridge and a tSDIBaseImpl around it,
 * then registers the driver's attributes, among them the object's address stored as a cwavexBase*.
 * iviInitWithExtensions reads that address back from the same attribute and forwards the call.
 * createDriverObject must therefore have succeeded on the session first; otherwise the read finds
 * a null pointer and the session handle is reported invalid.
 */
#include <memory>
#include <new>

#include "support/iviengine/IviEngine.h"
#include "wavexCommon/StatusMerge.h"
#include "wavexSDI/AttributeCallbacks.h"
#include "wavexSDI/tSDIBaseImpl.h"
#include "wavexSDI/utilities/DriverErrors.h"

namespace wavexsdi {

namespace {

// Attributes with these flags can be neither read nor written by the user; only the driver uses
// them.
constexpr ViInt32 kHiddenFlags = zuivi::kValNotUserReadable | zuivi::kValNotUserWritable;

// The address is stored as cwavexBase*, the type iviInitWithExtensions casts it back to, so the
// two conversions match.
ViStatus addDriverAttributes(ViSession vi, ViInt32 productCode, tSDIBaseImpl* object) noexcept {
  wavexcommon::FirstWarning result;
  // The sequence ends at the first error.
  (void)(result.failed(zuivi::Ivi_AddAttributeViInt32(vi, kAttrDaqDeviceId, "WAVEX_ATTR_DAQ_DEVICE_ID", 0,
                                                      kHiddenFlags, nullptr, nullptr, nullptr)) ||
         result.failed(zuivi::Ivi_AddAttributeViInt32(vi, kAttrProductCode, "WAVEX_ATTR_PRODUCT_CODE",
                                                      productCode, zuivi::kValNotWritable, nullptr, nullptr,
                                                      nullptr)) ||
         result.failed(zuivi::Ivi_AddAttributeViAddr(vi, kAttrCppClassPtr, "WAVEX_ATTR_CPP_CLASS_PTR",
                                                     nullptr, kHiddenFlags, nullptr, nullptr)) ||
         result.failed(zuivi::Ivi_SetAttributeViAddr(vi, "", kAttrCppClassPtr, zuivi::kValDontMarkAsSetByUser,
                                                     static_cast<wavexcommon::cwavexBase*>(object))));
  return result.result();
}

}  // namespace

ViStatus createDriverObject(ViSession vi, ViInt32 productCode, std::uint16_t /*unused*/) noexcept {
  std::unique_ptr<tSDI> bridge(new (std::nothrow) tSDI());
  std::unique_ptr<tSDIBaseImpl> object;
  // The object is built only when the bridge was allocated, so either allocation failing ends in
  // the out-of-memory error below.
  if (bridge) object.reset(new (std::nothrow) tSDIBaseImpl(bridge));
  if (!object) {
    zuivi::Ivi_SetErrorInfo(vi, zuivi::kViFalse, kErrorOutOfMemory, 0, nullptr);
    return kErrorOutOfMemory;
  }
  const ViStatus status = addDriverAttributes(vi, productCode, object.get());
  // The session owns the object from here on; on failure it is deleted with its bridge.
  if (status >= 0) object.release();
  // A warning (positive status) still counts as success: the object stays with the session and the
  // warning is returned.
  return status;
}

ViStatus iviInitWithExtensions(ViConstString resourceName, ViBoolean idQuery, ViBoolean reset, ViSession vi,
                               ViConstString bitfilePath) noexcept {
  zuivi::ViAddr pointer = nullptr;
  const ViStatus read = zuivi::Ivi_GetAttributeViAddr(vi, "", kAttrCppClassPtr, 0, &pointer);
  if (read < 0) return read;
  // A null address means no driver object was ever stored for this session.
  if (pointer == nullptr) {
    zuivi::Ivi_SetErrorInfo(vi, zuivi::kViFalse, zuivi::kErrorInvalidSessionHandle, 0, nullptr);
    return zuivi::kErrorInvalidSessionHandle;
  }
  auto* object = static_cast<wavexcommon::cwavexBase*>(pointer);
  const ViStatus status = object->iviInitWithExtensions(resourceName, idQuery, reset, vi, bitfilePath);
  if (status < 0) return status;
  // A warning from the attribute read takes precedence over the init's own status; for example,
  // read 3 and status 0 return 3, while read 0 returns the init's status.
  return read != 0 ? read : status;
}

}  // namespace wavexsdi
