// A driver object of a test's own class (a subclass of the driver object that overrides what the
// test watches) in place of the one that session creation made, initialised on a simulated
// device session.
#ifndef TESTS_WAVEXSDI_INSTALLEDDRIVEROBJECT_H
#define TESTS_WAVEXSDI_INSTALLEDDRIVEROBJECT_H

#include <gtest/gtest.h>

#include <memory>

#include "wavexCommon/cwavexBase.h"
#include "wavexSDI/AttributeCallbacks.h"
#include "wavexSDI/DriverTestSession.h"
#include "wavexSDI/tSDIBaseImpl.h"

namespace drivertest {

// The remote-session hook's attribute, as session creation adds it before anything is opened
// (with no hook in it): the driver's entry points read it first, and the string reader of the
// driver object goes through them.
inline void addRemoteSessionHook(ViSession vi) {
  EXPECT_EQ(Ivi_AddAttributeViAddr(vi, 1100131, "WAVEX_ATTR_REMOTE_SESSION_MANAGER_PTR", nullptr, 0x18, nullptr,
                                   nullptr),
            0);
}

// The driver object that creation makes on the session for the four-channel product, not yet
// initialised on a device session. Returns null after a failed step (recorded as a test failure).
inline wavexsdi::tSDIBaseImpl* createDriverObjectOn(ViSession vi) {
  addRemoteSessionHook(vi);
  EXPECT_EQ(Ivi_DeleteAttribute(vi, kProductCode), 0);
  EXPECT_EQ(Ivi_DeleteAttribute(vi, kBitfilePath), 0);
  if (wavexsdi::createDriverObject(vi, kFourChannelProduct, 0) != 0) {
    ADD_FAILURE() << "the driver object was not created";
    return nullptr;
  }
  ViAddr pointer = nullptr;
  EXPECT_EQ(Ivi_GetAttributeViAddr(vi, "", wavexsdi::kAttrCppClassPtr, 0, &pointer), 0);
  return static_cast<wavexsdi::tSDIBaseImpl*>(static_cast<wavexcommon::cwavexBase*>(pointer));
}

// Object is constructed from a bridge holder, as the driver object is. Returns null after a
// failed step (recorded as a test failure); the caller deletes the object.
template <class Object>
Object* installDriverObject(ViSession vi) {
  wavexsdi::tSDIBaseImpl* created = createDriverObjectOn(vi);
  if (created == nullptr) return nullptr;
  delete static_cast<wavexcommon::cwavexBase*>(created);
  std::unique_ptr<wavexsdi::tSDI> bridge(new wavexsdi::tSDI);
  Object* object = new Object(bridge);
  EXPECT_EQ(Ivi_SetAttributeViAddr(vi, "", wavexsdi::kAttrCppClassPtr, 0,
                                   static_cast<wavexcommon::cwavexBase*>(object)),
            0);
  wavexsdi::iviInitWithExtensions("Dev1", VI_FALSE, VI_FALSE, vi, "");
  EXPECT_NE(object->bridge()->handle(), 0u);
  Ivi_ClearErrorInfo(vi);
  return object;
}

}  // namespace drivertest

#endif
