// The auxiliary library's only way to the IVI engine: one object per session handle, one
// virtual operation per engine function.
//
// Status operations (the engine's status is a ViStatus) throw a zuerr::Exception naming the
// translator "mxlator_wavex" for a negative status and record a positive one as a warning in
// the engine's error information of the wrapper's handle (also for engine functions that take
// no session); size operations (string reads, whose positive status is a size) only throw;
// value operations hand the engine's result back as it is. A non-zero noThrow returns every
// status untouched, without throwing or recording.
#ifndef MIIVI_IVIWRAPPER_H
#define MIIVI_IVIWRAPPER_H

#include <string>

#include "miivi/IviWrapperOperations.h"
#include "support/iviengine/IviEngine.h"

namespace miivi {

class IviWrapperInterface {
 public:
  virtual ~IviWrapperInterface() = default;
  // The session handle; 0 stands for no session.
  virtual zuivi::ViSession getSession() const = 0;

#define MIIVI_PURE_OPERATION(result, operation, engineFunction, parameters, arguments) \
  virtual result operation parameters = 0;
  MIIVI_WRAPPER_OPERATIONS(MIIVI_PURE_OPERATION, MIIVI_PURE_OPERATION, MIIVI_PURE_OPERATION)
#undef MIIVI_PURE_OPERATION
};

// Holds a handle and never opens, closes or locks a session by itself: cheap to make for a
// handle wherever one is needed.
class IviWrapper : public IviWrapperInterface {
 public:
  explicit IviWrapper(zuivi::ViSession vi) noexcept : vi_(vi) {}

  zuivi::ViSession getSession() const override { return vi_; }

#define MIIVI_OVERRIDE_OPERATION(result, operation, engineFunction, parameters, arguments) \
  result operation parameters override;
  MIIVI_WRAPPER_OPERATIONS(MIIVI_OVERRIDE_OPERATION, MIIVI_OVERRIDE_OPERATION, MIIVI_OVERRIDE_OPERATION)
#undef MIIVI_OVERRIDE_OPERATION

  // Reads a string attribute of any length under the session lock; throws as the status
  // operations do.
  void getAttributeString(const char* channelName, zuivi::ViAttr attributeId, zuivi::ViInt32 optionFlags,
                          std::string& value);

 private:
  zuivi::ViStatus checkStatus(zuivi::ViStatus status, zuivi::ViInt32 noThrow);
  zuivi::ViStatus checkSize(zuivi::ViStatus status, zuivi::ViInt32 noThrow);

  zuivi::ViSession vi_;
};

class IviWrapperFactoryInterface {
 public:
  virtual ~IviWrapperFactoryInterface() = default;
  // A new wrapper of the handle, owned by the caller.
  virtual IviWrapperInterface* create(zuivi::ViSession vi) = 0;
};

class IviWrapperFactory : public IviWrapperFactoryInterface {
 public:
  IviWrapperInterface* create(zuivi::ViSession vi) override { return new IviWrapper(vi); }
};

// The engine's session lock for a scope. A failure to lock leaves the constructor as the
// engine's error (and nothing is unlocked); a failure to unlock is dropped.
class SessionLock {
 public:
  explicit SessionLock(IviWrapperInterface* wrapper, zuivi::ViBoolean* callerHasLock = nullptr);
  SessionLock(const SessionLock&) = delete;
  SessionLock& operator=(const SessionLock&) = delete;
  ~SessionLock();

 private:
  IviWrapperInterface* wrapper_;
  zuivi::ViBoolean* callerHasLock_;
};

// Sets an attribute of any engine type through the matching setter, throwing as the status
// operations do; returns the engine's status (0 or a warning).
zuivi::ViStatus setAttributeValue(IviWrapperInterface& wrapper, const char* channelName, zuivi::ViAttr attributeId,
                                  zuivi::ViInt32 optionFlags, zuivi::ViInt32 value);
zuivi::ViStatus setAttributeValue(IviWrapperInterface& wrapper, const char* channelName, zuivi::ViAttr attributeId,
                                  zuivi::ViInt32 optionFlags, zuivi::ViInt64 value);
zuivi::ViStatus setAttributeValue(IviWrapperInterface& wrapper, const char* channelName, zuivi::ViAttr attributeId,
                                  zuivi::ViInt32 optionFlags, zuivi::ViReal64 value);
zuivi::ViStatus setAttributeValue(IviWrapperInterface& wrapper, const char* channelName, zuivi::ViAttr attributeId,
                                  zuivi::ViInt32 optionFlags, const char* value);
zuivi::ViStatus setAttributeValue(IviWrapperInterface& wrapper, const char* channelName, zuivi::ViAttr attributeId,
                                  zuivi::ViInt32 optionFlags, zuivi::ViBoolean value);
zuivi::ViStatus setAttributeValue(IviWrapperInterface& wrapper, const char* channelName, zuivi::ViAttr attributeId,
                                  zuivi::ViInt32 optionFlags, zuivi::ViSession value);
zuivi::ViStatus setAttributeValue(IviWrapperInterface& wrapper, const char* channelName, zuivi::ViAttr attributeId,
                                  zuivi::ViInt32 optionFlags, zuivi::ViAddr value);

}  // namespace miivi

#endif
