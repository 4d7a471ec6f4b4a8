// The C callback tables that hand the session's Tando objects to the synchronisation service,
// the two registration blocks that carry them, and the adaptor that turns a table received
// from the service back into an attribute controller.
//
// Every entry takes its object as the first argument and the caller's status record last. It
// does nothing and returns 0 (false, 0.0) when the record is null or already holds an error,
// reports -52005 when the object is null, and otherwise calls the object's operation of the
// same name with the remaining arguments.
#ifndef AJELCH_ZUAJELFUNCTION_H
#define AJELCH_ZUAJELFUNCTION_H

#include <cstddef>
#include <cstdint>

#include "ajelch/TandoCallbacks.h"

namespace ajelch {

struct AttributeControllerFunctionTable {
  bool (*hasAttribute)(TandoAttributeController*, const char* channel, std::int32_t id, zuerr::Status*);
  void (*setAttributeViBoolean)(TandoAttributeController*, const char*, std::int32_t, bool, zuerr::Status*);
  void (*setAttributeViReal64)(TandoAttributeController*, const char*, std::int32_t, double, zuerr::Status*);
  void (*setAttributeViInt32)(TandoAttributeController*, const char*, std::int32_t, std::int32_t,
                              zuerr::Status*);
  void (*setAttributeViUInt32)(TandoAttributeController*, const char*, std::int32_t, std::uint32_t,
                               zuerr::Status*);
  void (*setAttributeViUInt64)(TandoAttributeController*, const char*, std::int32_t, std::uint64_t,
                               zuerr::Status*);
  void (*setAttributeViString)(TandoAttributeController*, const char*, std::int32_t, const char*,
                               zuerr::Status*);
  void (*setAttributeViStringList)(TandoAttributeController*, const char*, std::int32_t, const char* const*,
                                   std::uint32_t, zuerr::Status*);
  bool (*getAttributeViBoolean)(TandoAttributeController*, const char*, std::int32_t, zuerr::Status*);
  double (*getAttributeViReal64)(TandoAttributeController*, const char*, std::int32_t, zuerr::Status*);
  std::int32_t (*getAttributeViInt32)(TandoAttributeController*, const char*, std::int32_t, zuerr::Status*);
  std::uint32_t (*getAttributeViUInt32)(TandoAttributeController*, const char*, std::int32_t, zuerr::Status*);
  std::uint64_t (*getAttributeViUInt64)(TandoAttributeController*, const char*, std::int32_t, zuerr::Status*);
  void (*getAttributeViString)(TandoAttributeController*, const char*, std::int32_t, void* receiverContext,
                               StringReceiver, zuerr::Status*);
  void (*getAttributeViStringList)(TandoAttributeController*, const char*, std::int32_t,
                                   void* receiverContext, ListReceiver, zuerr::Status*);
};

struct ControllerFunctionTable {
  void (*initiate)(TandoController*, zuerr::Status*);
  void (*prepareForInitiate)(TandoController*, zuerr::Status*);
  bool (*isAcquisitionDone)(TandoController*, zuerr::Status*);
};

struct DriverClientFunctionTable {
  void (*resetSyncMeasurement)(TandoDriverClient*, std::uint32_t, zuerr::Status*);
  void (*configureSyncMeasurement)(TandoDriverClient*, std::uint32_t, zuerr::Status*);
  void (*configureSyncPulse)(TandoDriverClient*, std::uint32_t, zuerr::Status*);
  void (*emptyHook)(TandoDriverClient*, std::uint32_t, zuerr::Status*);
  double (*measureSyncTiming)(TandoDriverClient*, std::uint32_t, std::uint32_t, std::uint32_t,
                              zuerr::Status*);
};

struct AdjustmentFunctionTable {
  void (*adjustTandoCoarse)(TandoAdjustment*, std::uint32_t, std::uint32_t amount, zuerr::Status*);
  void (*emptyHook)(TandoAdjustment*, double, double, zuerr::Status*);
  void (*adjustSampleClockTimebase)(TandoAdjustment*, double time, double, zuerr::Status*);
  void (*adjustSampleClockTimebaseCoarse)(TandoAdjustment*, double time, zuerr::Status*);
};

struct SessionHookFunctionTable {
  void (*run)(SessionHook*, zuerr::Status*);
};

struct TimestampAdjusterFunctionTable {
  std::int32_t (*adjustTimestamp)(TandoTimestampAdjuster*, std::uint32_t record, std::uint64_t* numerator,
                                  std::uint64_t* denominator, zuerr::Status*);
};

// Builds an attribute controller for its own table and for each of the count others, and
// hands them to the handler's handle.
struct AdaptorFactoryFunctionTable {
  std::int32_t (*createAdaptors)(GroupAttributeHandler* handler, TandoAttributeController* ownContext,
                                 const AttributeControllerFunctionTable* ownTable, std::uint32_t count,
                                 TandoAttributeController* const* contexts,
                                 const AttributeControllerFunctionTable* const* tables, std::uint32_t a,
                                 std::uint32_t b, std::uint64_t c, std::uint32_t d, std::uint64_t e,
                                 zuerr::Status* status);
};

extern const AttributeControllerFunctionTable AttributeControllerFunctions;
extern const ControllerFunctionTable ControllerFunctions;
extern const DriverClientFunctionTable DriverClientFunctions;
extern const AdjustmentFunctionTable AdjustmentFunctions;
extern const SessionHookFunctionTable SessionHookFunctions;
extern const TimestampAdjusterFunctionTable TimestampAdjusterFunctions;
extern const AdaptorFactoryFunctionTable AdaptorFactoryFunctions;

// The IVI session lock as the service takes it: lock reports in locked whether it took the
// lock; the first argument is the lock context of the primary block.
struct SessionLockPair {
  void (*lock)(std::uint64_t iviSession, bool* locked, zuerr::Status* status);
  void (*unlock)(std::uint64_t iviSession, zuerr::Status* status);
};

// Registration blocks, passed to the service by pointer; a table and its context are both
// null when the object was not given.
struct PrimaryCallbacks {
  const AttributeControllerFunctionTable* attributeControllerFunctions;
  TandoAttributeController* attributeController;
  const ControllerFunctionTable* controllerFunctions;
  TandoController* controller;
  const DriverClientFunctionTable* driverClientFunctions;
  TandoDriverClient* driverClient;
  const SessionLockPair* sessionLock;
  std::uint64_t lockContext;  // the IVI session handle, zero-extended
  const AdjustmentFunctionTable* adjustmentFunctions;
  TandoAdjustment* adjustment;
};

struct SecondaryCallbacks {
  const SessionHookFunctionTable* sessionHookFunctions;
  SessionHook* sessionHook;
  const TimestampAdjusterFunctionTable* timestampAdjusterFunctions;
  TandoTimestampAdjuster* timestampAdjuster;
  const AdaptorFactoryFunctionTable* adaptorFactoryFunctions;
  GroupAttributeHandler* groupAttributeHandler;
};

static_assert(sizeof(PrimaryCallbacks) == 80 && offsetof(PrimaryCallbacks, lockContext) == 56 &&
                  offsetof(PrimaryCallbacks, adjustment) == 72,
              "the service reads the primary block as ten 64-bit words");
static_assert(sizeof(SecondaryCallbacks) == 48 && offsetof(SecondaryCallbacks, groupAttributeHandler) == 40,
              "the service reads the secondary block as six 64-bit words");

// An attribute controller that forwards each operation to the entry of the same position of
// a table received from the service, with the context that came with it.
class AJELFunctionsToTandoAttributeControllerAdaptor : public TandoAttributeController {
 public:
  AJELFunctionsToTandoAttributeControllerAdaptor(TandoAttributeController* context,
                                                 const AttributeControllerFunctionTable* table) noexcept
      : context(context), table(table) {}

  void hasAttribute(const char* channel, std::int32_t id, bool* present, zuerr::Status* status) override;
  void setAttributeViBoolean(const char* channel, std::int32_t id, bool value,
                             zuerr::Status* status) override;
  void setAttributeViReal64(const char* channel, std::int32_t id, double value,
                            zuerr::Status* status) override;
  void setAttributeViInt32(const char* channel, std::int32_t id, std::int32_t value,
                           zuerr::Status* status) override;
  void setAttributeViUInt32(const char* channel, std::int32_t id, std::uint32_t value,
                            zuerr::Status* status) override;
  void setAttributeViUInt64(const char* channel, std::int32_t id, std::uint64_t value,
                            zuerr::Status* status) override;
  void setAttributeViString(const char* channel, std::int32_t id, const char* value,
                            zuerr::Status* status) override;
  void setAttributeViStringList(const char* channel, std::int32_t id, const char* const* values,
                                std::uint32_t count, zuerr::Status* status) override;
  void getAttributeViBoolean(const char* channel, std::int32_t id, bool* value,
                             zuerr::Status* status) override;
  void getAttributeViReal64(const char* channel, std::int32_t id, double* value,
                            zuerr::Status* status) override;
  void getAttributeViInt32(const char* channel, std::int32_t id, std::int32_t* value,
                           zuerr::Status* status) override;
  void getAttributeViUInt32(const char* channel, std::int32_t id, std::uint32_t* value,
                            zuerr::Status* status) override;
  void getAttributeViUInt64(const char* channel, std::int32_t id, std::uint64_t* value,
                            zuerr::Status* status) override;
  void getAttributeViString(const char* channel, std::int32_t id, void* receiverContext,
                            StringReceiver receiver, zuerr::Status* status) override;
  void getAttributeViStringList(const char* channel, std::int32_t id, void* receiverContext,
                                ListReceiver receiver, zuerr::Status* status) override;

 private:
  TandoAttributeController* context;
  const AttributeControllerFunctionTable* table;
};

}  // namespace ajelch

#endif
