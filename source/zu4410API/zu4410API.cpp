// The C functions of the device API: each is one call through the library's call frame over
// the scope session. The frame (handle table and process-wide last-error store) is built when
// the library is loaded.
#include "include/zu4410API.h"

#include <cstdint>
#include <string>

#include "source/zu4410API/CallFrame.h"
#include "source/zu4410API/SessionOpening.h"
#include "support/zuerr/Status.h"
#include "zusdo/session/ScopeErrorCodes.h"
#include "zusdo/session/ScopeSession.h"
#include "zusdo/session/TypedAttributeAccess.h"

namespace {

using Session = zusdo::ScopeSession;
using Frame = zu4410API::CallFrame<Session, zusdo::ScopeErrorCodes>;

// Every function below goes through this one object, so a handle opened by one function is
// resolved by all the others in the process.
Frame frame;

// The getter of an attribute as the C type C of the function, through the value type T.
template <class T, class C>
std::int32_t getAttribute(std::uint64_t handle, const char* channelName, std::int32_t attributeId,
                          std::int32_t options, C* value, zuerr::Status* status) {
  // value is given to the frame in the braced list beside the session lambda. The lambda writes
  // *value only after the read returns, so a throwing read leaves the caller's variable untouched.
  return frame.call(handle, status, {value}, [&](Session& session) {
    // The value is read as T and then converted to C. For example, a bool attribute read as true
    // becomes 1 in the caller's uint8_t.
    T read{};
    zusdo::getAttribute<T>(session, attributeId, channelName, options, read);
    *value = static_cast<C>(read);
  });
}

// Unlike the getter, there is no output pointer to hand to the frame, hence the empty braced list.
template <class T>
std::int32_t setAttribute(std::uint64_t handle, const char* channelName, std::int32_t attributeId,
                          const T& value, zuerr::Status* status) {
  return frame.call(handle, status, {}, [&](Session& session) {
    zusdo::setAttribute<T>(session, attributeId, channelName, value);
  });
}

template <class Operation>
std::int32_t callSessionOperation(std::uint64_t handle, Operation operation, zuerr::Status* status) {
  // Takes a pointer to a parameterless Session member and calls it on the session the handle
  // resolves to. Abort, Initiate, Uncommit and Commit are its only users.
  return frame.call(handle, status, {}, [operation](Session& session) { (session.*operation)(); });
}

}  // namespace

// The frame receives the resource name, the three other strings in its braced list, handleOut, and
// an opener lambda that runs zu4410API::openSession. forceDownload, productId and iviSession go
// only to openSession.
std::int32_t zu4410API_OpenSession(const char* ioResourceDescriptor, const char* resourceName,
                                   const char* deviceName, const char* bitfilePath,
                                   std::uint8_t forceDownload, std::int32_t productId,
                                   std::uint64_t* handleOut, std::int32_t iviSession, zuerr::Status* status) {
  return frame.open(resourceName, handleOut, status, {ioResourceDescriptor, deviceName, bitfilePath}, [&] {
    return zu4410API::openSession(ioResourceDescriptor, resourceName, deviceName, bitfilePath, forceDownload,
                                  productId, iviSession);
  });
}

// Same shape as OpenSession, but only the IO descriptor goes into the frame's list, since a
// simulated open takes no device name, bitfile or download flag.
std::int32_t zu4410API_OpenSimulatedSession(const char* ioResourceDescriptor, const char* resourceName,
                                            std::int32_t productId, std::uint64_t* handleOut,
                                            std::int32_t iviSession, zuerr::Status* status) {
  return frame.open(resourceName, handleOut, status, {ioResourceDescriptor}, [&] {
    return zu4410API::openSimulatedSession(ioResourceDescriptor, resourceName, productId, iviSession);
  });
}

// Closing takes no session lambda; the frame alone handles the handle.
std::int32_t zu4410API_CloseSession(std::uint64_t handle, zuerr::Status* status) {
  return frame.close(handle, status);
}

std::int32_t zu4410API_GetAttributeWithOptionsString(std::uint64_t handle, const char* channelName,
                                                     std::int32_t attributeId, std::int32_t options,
                                                     char* buffer, std::size_t bufferSize,
                                                     zuerr::Status* status) {
  // The lambda only fills value. How that string reaches buffer, and what a small bufferSize does,
  // is left to frame.readString.
  return frame.readString(handle, buffer, bufferSize, status, [&](Session& session, std::string& value) {
    zusdo::getAttribute<std::string>(session, attributeId, channelName, options, value);
  });
}

std::int32_t zu4410API_GetAttributeString(std::uint64_t handle, const char* channelName,
                                          std::int32_t attributeId, char* buffer, std::size_t bufferSize,
                                          zuerr::Status* status) {
  // Each plain getter is its WithOptions variant with kReadCurrent as the options.
  return zu4410API_GetAttributeWithOptionsString(handle, channelName, attributeId, zusdo::kReadCurrent,
                                                 buffer, bufferSize, status);
}

std::int32_t zu4410API_ReleaseAllRoutes(std::uint64_t handle, zuerr::Status* status) {
  // Takes no arguments besides the handle, so the lambda captures nothing.
  return frame.call(handle, status, {}, [](Session& session) { session.releaseAllRoutes(); });
}

std::int32_t zu4410API_GetAttributeUIntPtr(std::uint64_t handle, const char* channelName,
                                           std::int32_t attributeId, std::uint64_t* value,
                                           zuerr::Status* status) {
  // The value is read as unsigned long and converted to the caller's uint64_t, which is lossless
  // where long is 64 bits.
  return getAttribute<unsigned long>(handle, channelName, attributeId, zusdo::kReadCurrent, value, status);
}

std::int32_t zu4410API_SetAttributeUIntPtr(std::uint64_t handle, const char* channelName,
                                           std::int32_t attributeId, std::uint64_t value,
                                           zuerr::Status* status) {
  return setAttribute<unsigned long>(handle, channelName, attributeId, value, status);
}

std::int32_t zu4410API_SetAttributeString(std::uint64_t handle, const char* channelName,
                                          std::int32_t attributeId, const char* value,
                                          zuerr::Status* status) {
  return frame.call(handle, status, {}, [&](Session& session) {
    // A string cannot be built from a null pointer: refused as the internal error any other
    // failure to build the value would give.
    if (value == nullptr) {
      constexpr std::int32_t internalSoftwareError = zusdo::ScopeErrorCodes::internalSoftwareError;
      atat::raiseCode(internalSoftwareError, ZUERR_CONSTANT_SITE(internalSoftwareError));
    }
    // std::string(value) copies the caller's text before the session sees it, so the caller's
    // buffer need not outlive the call.
    zusdo::setAttribute<std::string>(session, attributeId, channelName, std::string(value));
  });
}

std::int32_t zu4410API_GetAttributeWithOptionsBoolean(std::uint64_t handle, const char* channelName,
                                                      std::int32_t attributeId, std::int32_t options,
                                                      std::uint8_t* value, zuerr::Status* status) {
  return getAttribute<bool>(handle, channelName, attributeId, options, value, status);
}

std::int32_t zu4410API_GetAttributeBoolean(std::uint64_t handle, const char* channelName,
                                           std::int32_t attributeId, std::uint8_t* value,
                                           zuerr::Status* status) {
  return getAttribute<bool>(handle, channelName, attributeId, zusdo::kReadCurrent, value, status);
}

std::int32_t zu4410API_SetAttributeBoolean(std::uint64_t handle, const char* channelName,
                                           std::int32_t attributeId, std::uint8_t value,
                                           zuerr::Status* status) {
  // Any nonzero byte counts as true, so 2 or 255 enable just as 1 does.
  return setAttribute<bool>(handle, channelName, attributeId, value != 0, status);
}

std::int32_t zu4410API_GetAttributeWithOptionsDouble(std::uint64_t handle, const char* channelName,
                                                     std::int32_t attributeId, std::int32_t options,
                                                     double* value, zuerr::Status* status) {
  return getAttribute<double>(handle, channelName, attributeId, options, value, status);
}

std::int32_t zu4410API_GetAttributeDouble(std::uint64_t handle, const char* channelName,
                                          std::int32_t attributeId, double* value, zuerr::Status* status) {
  return getAttribute<double>(handle, channelName, attributeId, zusdo::kReadCurrent, value, status);
}

std::int32_t zu4410API_SetAttributeDouble(std::uint64_t handle, const char* channelName,
                                          std::int32_t attributeId, double value, zuerr::Status* status) {
  return setAttribute<double>(handle, channelName, attributeId, value, status);
}

std::int32_t zu4410API_GetAttributeWithOptionsInt64(std::uint64_t handle, const char* channelName,
                                                    std::int32_t attributeId, std::int32_t options,
                                                    std::int64_t* value, zuerr::Status* status) {
  // The value is carried as long through the session and then converted to the caller's int64_t.
  return getAttribute<long>(handle, channelName, attributeId, options, value, status);
}

std::int32_t zu4410API_GetAttributeInt64(std::uint64_t handle, const char* channelName,
                                         std::int32_t attributeId, std::int64_t* value,
                                         zuerr::Status* status) {
  return getAttribute<long>(handle, channelName, attributeId, zusdo::kReadCurrent, value, status);
}

std::int32_t zu4410API_SetAttributeInt64(std::uint64_t handle, const char* channelName,
                                         std::int32_t attributeId, std::int64_t value,
                                         zuerr::Status* status) {
  return setAttribute<long>(handle, channelName, attributeId, value, status);
}

std::int32_t zu4410API_GetAttributeWithOptionsInt32(std::uint64_t handle, const char* channelName,
                                                    std::int32_t attributeId, std::int32_t options,
                                                    std::int32_t* value, zuerr::Status* status) {
  return getAttribute<int>(handle, channelName, attributeId, options, value, status);
}

std::int32_t zu4410API_GetAttributeInt32(std::uint64_t handle, const char* channelName,
                                         std::int32_t attributeId, std::int32_t* value,
                                         zuerr::Status* status) {
  return getAttribute<int>(handle, channelName, attributeId, zusdo::kReadCurrent, value, status);
}

std::int32_t zu4410API_SetAttributeInt32(std::uint64_t handle, const char* channelName,
                                         std::int32_t attributeId, std::int32_t value,
                                         zuerr::Status* status) {
  return setAttribute<int>(handle, channelName, attributeId, value, status);
}

std::int32_t zu4410API_ResetAttribute(std::uint64_t handle, const char* channelName, std::int32_t attributeId,
                                      zuerr::Status* status) {
  // Resetting reads no value and writes no output, so the frame gets an empty list.
  return frame.call(handle, status, {},
                    [&](Session& session) { session.resetAttribute(attributeId, channelName); });
}

std::int32_t zu4410API_GetStartTimestampInformation(std::uint64_t handle, std::int32_t* systemFractionLow,
                                                    std::int32_t* systemFractionHigh,
                                                    std::int32_t* systemSecondsLow,
                                                    std::int32_t* systemSecondsHigh, double* deviceTime,
                                                    zuerr::Status* status) {
  return frame.call(
      handle, status, {systemFractionLow, systemFractionHigh, systemSecondsLow, systemSecondsHigh, deviceTime},
      [&](Session& session) {
        // The session writes straight into the caller's five pointers. This differs from
        // getAttribute, which writes only after a read has returned.
        session.getStartTimestampInformation(systemFractionLow, systemFractionHigh, systemSecondsLow,
                                             systemSecondsHigh, deviceTime);
      });
}

std::int32_t zu4410API_WriteSkeilonSignalEnable(std::uint64_t handle, std::uint8_t enable,
                                                zuerr::Status* status) {
  // enable is captured by value and reduced to bool, so any nonzero byte enables.
  return frame.call(handle, status, {},
                    [enable](Session& session) { session.writeSkeilonSignalEnable(enable != 0); });
}

std::int32_t zu4410API_SendSoftwareTriggerEdge(std::uint64_t handle, std::int32_t whichTrigger,
                                               zuerr::Status* status) {
  // A negative trigger becomes a large unsigned one, which the session refuses.
  return frame.call(handle, status, {}, [whichTrigger](Session& session) {
    // For example, -1 arrives at the session as 4294967295.
    session.sendSoftwareTriggerEdge(static_cast<std::uint32_t>(whichTrigger));
  });
}

std::int32_t zu4410API_Fetch(std::uint64_t handle, void** recordData, void** recordInfo,
                             double timeoutSeconds, zuerr::Status* status) {
  // recordData and recordInfo are out-parameters that the session fills. timeoutSeconds is passed
  // through unconverted.
  return frame.call(handle, status, {recordData, recordInfo},
                    [&](Session& session) { session.fetch(recordData, recordInfo, timeoutSeconds); });
}

std::int32_t zu4410API_GetSessionState(std::uint64_t handle, std::int32_t* state, zuerr::Status* status) {
  // The state is read into a local first, so *state is written only once getSessionState has
  // returned without throwing.
  return frame.call(handle, status, {state}, [state](Session& session) {
    std::int32_t read = 0;
    session.getSessionState(&read);
    *state = read;
  });
}

std::int32_t zu4410API_Abort(std::uint64_t handle, zuerr::Status* status) {
  return callSessionOperation(handle, &Session::abort, status);
}

std::int32_t zu4410API_Initiate(std::uint64_t handle, zuerr::Status* status) {
  return callSessionOperation(handle, &Session::initiate, status);
}

std::int32_t zu4410API_Uncommit(std::uint64_t handle, zuerr::Status* status) {
  return callSessionOperation(handle, &Session::uncommit, status);
}

std::int32_t zu4410API_Commit(std::uint64_t handle, zuerr::Status* status) {
  return callSessionOperation(handle, &Session::commit, status);
}

// Takes no status pointer and returns nothing, so a bad handle cannot be reported from this call.
void zu4410API_clearLastError(std::uint64_t handle) { frame.clearLastError(handle); }

// Unlike the other functions, this returns the size the frame reports instead of a status code,
// and it takes no status pointer.
std::size_t zu4410API_getLastErrorJSON(std::uint64_t handle, char* buffer, std::size_t bufferSize) {
  return frame.getLastErrorJSON(handle, buffer, bufferSize);
}
