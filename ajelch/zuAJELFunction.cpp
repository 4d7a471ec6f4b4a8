/*
 * Holds the C-callable entries that the exported tables point at, and the adaptor that works the
 * other way round. Each entry checks the status record and then its object before forwarding to
 * the Tando object's virtual operation of the same name. The adaptor wraps a table and context
 * received from the service as a TandoAttributeController. createAdaptorsEntry joins the two
 * directions: it wraps the service's own table and each other table in adaptors, hands them to a
 * GroupAttributeHandler, and frees them once handle returns. Every table below is filled
 * positionally, so its order must follow the struct in the header.
 */
#include "ajelch/zuAJELFunction.h"

#include <memory>
#include <new>

#include "support/zuapal/zuapalerr.h"
#include "support/zuerr/Status.h"

namespace ajelch {

namespace {

// A null record blocks the call because there is nowhere to report. A negative code counts as an
// error, and any code of zero or above lets the call run.
bool mayRun(const zuerr::Status* status) noexcept { return status != nullptr && status->code >= 0; }

// The entry rule: false when the entry must do nothing; -52005 for a null object.
template <typename Object>
bool enter(const Object* object, zuerr::Status* status) noexcept {
  // The status is tested before the object so that a null object with a null status returns false
  // without writing through the null record.
  if (!mayRun(status)) return false;
  if (object == nullptr) {
    status->setCodeWithLocation(zuapalerr_invalidParameter, ZUERR_SOURCE_SITE());
    return false;
  }
  return true;
}

// ---- attribute controller ----

bool hasAttributeEntry(TandoAttributeController* c, const char* channel, std::int32_t id, zuerr::Status* s) {
  // Starts false, so a refused entry, or a controller that never writes the flag, answers false.
  bool present = false;
  if (enter(c, s)) c->hasAttribute(channel, id, &present, s);
  return present;
}

// The member pointer is a template argument, so each instantiation is a plain function that fits
// one table slot. T must match that slot's value type exactly, or the table initialiser below will
// not accept the instantiation.
template <typename T, void (TandoAttributeController::*Set)(const char*, std::int32_t, T, zuerr::Status*)>
void setEntry(TandoAttributeController* c, const char* channel, std::int32_t id, T value, zuerr::Status* s) {
  if (enter(c, s)) (c->*Set)(channel, id, value, s);
}

template <typename T, void (TandoAttributeController::*Get)(const char*, std::int32_t, T*, zuerr::Status*)>
T getEntry(TandoAttributeController* c, const char* channel, std::int32_t id, zuerr::Status* s) {
  // Value-initialised, so a refused entry returns false, 0 or 0.0 as the header promises.
  T value{};
  if (enter(c, s)) (c->*Get)(channel, id, &value, s);
  return value;
}

void setStringListEntry(TandoAttributeController* c, const char* channel, std::int32_t id,
                        const char* const* values, std::uint32_t count, zuerr::Status* s) {
  if (enter(c, s)) c->setAttributeViStringList(channel, id, values, count, s);
}

void getStringEntry(TandoAttributeController* c, const char* channel, std::int32_t id, void* receiverContext,
                    StringReceiver receiver, zuerr::Status* s) {
  if (enter(c, s)) c->getAttributeViString(channel, id, receiverContext, receiver, s);
}

void getStringListEntry(TandoAttributeController* c, const char* channel, std::int32_t id,
                        void* receiverContext, ListReceiver receiver, zuerr::Status* s) {
  if (enter(c, s)) c->getAttributeViStringList(channel, id, receiverContext, receiver, s);
}

// ---- controller ----

void initiateEntry(TandoController* c, zuerr::Status* s) {
  if (enter(c, s)) c->initiate(s);
}
void prepareForInitiateEntry(TandoController* c, zuerr::Status* s) {
  if (enter(c, s)) c->prepareForInitiate(s);
}
bool isAcquisitionDoneEntry(TandoController* c, zuerr::Status* s) {
  // The && short-circuits, so isAcquisitionDone is never called on a refused entry and the answer
  // is false.
  return enter(c, s) && c->isAcquisitionDone(s);
}

// ---- driver client ----

template <void (TandoDriverClient::*Operation)(std::uint32_t, zuerr::Status*)>
void driverClientEntry(TandoDriverClient* c, std::uint32_t value, zuerr::Status* s) {
  // One template serves all four driver slots whose operations share the (uint32, status)
  // signature.
  if (enter(c, s)) (c->*Operation)(value, s);
}
double measureSyncTimingEntry(TandoDriverClient* c, std::uint32_t a, std::uint32_t b, std::uint32_t d,
                              zuerr::Status* s) {
  // Returns 0.0 when the entry refuses, with no call made.
  return enter(c, s) ? c->measureSyncTiming(a, b, d, s) : 0.0;
}

// ---- adjustment ----

void adjustTandoCoarseEntry(TandoAdjustment* c, std::uint32_t first, std::uint32_t amount, zuerr::Status* s) {
  if (enter(c, s)) c->adjustTandoCoarse(first, amount, s);
}
void adjustmentEmptyHookEntry(TandoAdjustment* c, double a, double b, zuerr::Status* s) {
  if (enter(c, s)) c->emptyHook(a, b, s);
}
void adjustSampleClockTimebaseEntry(TandoAdjustment* c, double time, double unused, zuerr::Status* s) {
  if (enter(c, s)) c->adjustSampleClockTimebase(time, unused, s);
}
void adjustSampleClockTimebaseCoarseEntry(TandoAdjustment* c, double time, zuerr::Status* s) {
  if (enter(c, s)) c->adjustSampleClockTimebaseCoarse(time, s);
}

// ---- the rest ----

void runEntry(SessionHook* c, zuerr::Status* s) {
  if (enter(c, s)) c->run(s);
}

std::int32_t adjustTimestampEntry(TandoTimestampAdjuster* c, std::uint32_t record, std::uint64_t* numerator,
                                  std::uint64_t* denominator, zuerr::Status* s) {
  // Yields 0 when the entry refuses; otherwise the adjuster's own 0 or 1 passes through unchanged.
  return enter(c, s) ? c->adjustTimestamp(record, numerator, denominator, s) : 0;
}

using Adaptor = AJELFunctionsToTandoAttributeControllerAdaptor;

// A new adaptor for the table, or null with the reason in the status.
std::unique_ptr<Adaptor> makeAdaptor(TandoAttributeController* context,
                                     const AttributeControllerFunctionTable* table, zuerr::Status* status) {
  // A null table is reported with the internal-use code rather than invalidParameter. A null
  // context is not checked here; it goes to the adaptor as it came.
  if (table == nullptr) {
    status->setCodeWithLocation(zuapalerr_softwareFaultAPALInternalUseOnly, ZUERR_SOURCE_SITE());
    return nullptr;
  }
  // Allocates with nothrow so a shortage becomes zuapalerr_memoryFull in the status instead of an
  // exception escaping through a C callback.
  std::unique_ptr<Adaptor> adaptor(new (std::nothrow) Adaptor(context, table));
  if (!adaptor) status->setCodeWithLocation(zuapalerr_memoryFull, ZUERR_SOURCE_SITE());
  return adaptor;
}

std::int32_t createAdaptorsEntry(GroupAttributeHandler* handler, TandoAttributeController* ownContext,
                                 const AttributeControllerFunctionTable* ownTable, std::uint32_t count,
                                 TandoAttributeController* const* contexts,
                                 const AttributeControllerFunctionTable* const* tables, std::uint32_t a,
                                 std::uint32_t b, std::uint64_t c, std::uint32_t d, std::uint64_t e,
                                 zuerr::Status* status) {
  // A null handler is reported as an invalid parameter by enter. A null or failed status makes the
  // entry return 0 quietly.
  if (!enter(handler, status)) return 0;
  // With count 0 the arrays may be null: both allocations below are of length zero, give non-null
  // pointers, and the loop does not run.
  if (count != 0 && (contexts == nullptr || tables == nullptr)) {
    status->setCodeWithLocation(zuapalerr_softwareFaultAPALInternalUseOnly, ZUERR_SOURCE_SITE());
    return 0;
  }
  // owners keeps every adaptor alive for the handler call, and pointers is the plain array that
  // handle expects. On any early return, both arrays and every adaptor made so far are destroyed.
  // For example, with count 3 and tables[1] null, owners[0] is built, then i = 1 fails with the
  // internal code, and own and owners[0] are freed.
  std::unique_ptr<std::unique_ptr<Adaptor>[]> owners(new (std::nothrow) std::unique_ptr<Adaptor>[count]);
  std::unique_ptr<TandoAttributeController*[]> pointers(new (std::nothrow) TandoAttributeController*[count]);
  if (!owners || !pointers) {
    status->setCodeWithLocation(zuapalerr_memoryFull, ZUERR_SOURCE_SITE());
    return 0;
  }
  // The own adaptor is built first; if its table is null, nothing else is built.
  const std::unique_ptr<Adaptor> own = makeAdaptor(ownContext, ownTable, status);
  if (!own) return 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    owners[i] = makeAdaptor(contexts[i], tables[i], status);
    if (!owners[i]) return 0;
    pointers[i] = owners[i].get();
  }
  // All the adaptors are destroyed as soon as handle returns. The handler must therefore not keep
  // own or any of the pointers beyond this call.
  return handler->handle(own.get(), count, pointers.get(), a, b, c, d, e, status);
}

}  // namespace

// These are positional aggregate initialisers: the entries must follow the field order of
// AttributeControllerFunctionTable, with the string list setter between the string setter and the
// Boolean getter.
const AttributeControllerFunctionTable AttributeControllerFunctions = {
    hasAttributeEntry,
    setEntry<bool, &TandoAttributeController::setAttributeViBoolean>,
    setEntry<double, &TandoAttributeController::setAttributeViReal64>,
    setEntry<std::int32_t, &TandoAttributeController::setAttributeViInt32>,
    setEntry<std::uint32_t, &TandoAttributeController::setAttributeViUInt32>,
    setEntry<std::uint64_t, &TandoAttributeController::setAttributeViUInt64>,
    setEntry<const char*, &TandoAttributeController::setAttributeViString>,
    setStringListEntry,
    getEntry<bool, &TandoAttributeController::getAttributeViBoolean>,
    getEntry<double, &TandoAttributeController::getAttributeViReal64>,
    getEntry<std::int32_t, &TandoAttributeController::getAttributeViInt32>,
    getEntry<std::uint32_t, &TandoAttributeController::getAttributeViUInt32>,
    getEntry<std::uint64_t, &TandoAttributeController::getAttributeViUInt64>,
    getStringEntry,
    getStringListEntry,
};

const ControllerFunctionTable ControllerFunctions = {initiateEntry, prepareForInitiateEntry,
                                                     isAcquisitionDoneEntry};

// The empty hook goes through the same forwarding template as the three sync operations, so it too
// obeys the entry rule.
const DriverClientFunctionTable DriverClientFunctions = {
    driverClientEntry<&TandoDriverClient::resetSyncMeasurement>,
    driverClientEntry<&TandoDriverClient::configureSyncMeasurement>,
    driverClientEntry<&TandoDriverClient::configureSyncPulse>,
    driverClientEntry<&TandoDriverClient::emptyHook>,
    measureSyncTimingEntry,
};

// The order must be coarse Tando, the empty hook, then the two sample clock timebase adjustments,
// as in AdjustmentFunctionTable.
const AdjustmentFunctionTable AdjustmentFunctions = {adjustTandoCoarseEntry, adjustmentEmptyHookEntry,
                                                     adjustSampleClockTimebaseEntry,
                                                     adjustSampleClockTimebaseCoarseEntry};

const SessionHookFunctionTable SessionHookFunctions = {runEntry};

const TimestampAdjusterFunctionTable TimestampAdjusterFunctions = {adjustTimestampEntry};

const AdaptorFactoryFunctionTable AdaptorFactoryFunctions = {createAdaptorsEntry};

// ---- adaptor ----

void Adaptor::hasAttribute(const char* channel, std::int32_t id, bool* present, zuerr::Status* status) {
  // The adaptor applies only the status half of the entry rule. The service's table entry receives
  // the context and applies whatever checks it makes itself.
  if (!mayRun(status)) return;
  const bool value = table->hasAttribute(context, channel, id, status);
  // A null present pointer is allowed: the query still runs, and any error it raises stays in the
  // status, but the answer is dropped.
  if (present != nullptr) *present = value;
}

void Adaptor::setAttributeViBoolean(const char* channel, std::int32_t id, bool value, zuerr::Status* status) {
  if (mayRun(status)) table->setAttributeViBoolean(context, channel, id, value, status);
}
void Adaptor::setAttributeViReal64(const char* channel, std::int32_t id, double value,
                                   zuerr::Status* status) {
  if (mayRun(status)) table->setAttributeViReal64(context, channel, id, value, status);
}
void Adaptor::setAttributeViInt32(const char* channel, std::int32_t id, std::int32_t value,
                                  zuerr::Status* status) {
  if (mayRun(status)) table->setAttributeViInt32(context, channel, id, value, status);
}
void Adaptor::setAttributeViUInt32(const char* channel, std::int32_t id, std::uint32_t value,
                                   zuerr::Status* status) {
  if (mayRun(status)) table->setAttributeViUInt32(context, channel, id, value, status);
}
void Adaptor::setAttributeViUInt64(const char* channel, std::int32_t id, std::uint64_t value,
                                   zuerr::Status* status) {
  if (mayRun(status)) table->setAttributeViUInt64(context, channel, id, value, status);
}
void Adaptor::setAttributeViString(const char* channel, std::int32_t id, const char* value,
                                   zuerr::Status* status) {
  if (mayRun(status)) table->setAttributeViString(context, channel, id, value, status);
}
void Adaptor::setAttributeViStringList(const char* channel, std::int32_t id, const char* const* values,
                                       std::uint32_t count, zuerr::Status* status) {
  if (mayRun(status)) table->setAttributeViStringList(context, channel, id, values, count, status);
}

namespace {
// Entry is deduced as the table slot's function-pointer type and T from the caller's pointer. The
// result is stored only when the destination is non-null.
template <typename T, typename Entry>
void getThrough(Entry entry, TandoAttributeController* context, const char* channel, std::int32_t id,
                T* value, zuerr::Status* status) {
  if (!mayRun(status)) return;
  // The entry is called only after the status check, so a record that already holds an error
  // leaves *value untouched.
  const T result = entry(context, channel, id, status);
  if (value != nullptr) *value = result;
}
}  // namespace

void Adaptor::getAttributeViBoolean(const char* channel, std::int32_t id, bool* value,
                                    zuerr::Status* status) {
  getThrough(table->getAttributeViBoolean, context, channel, id, value, status);
}
void Adaptor::getAttributeViReal64(const char* channel, std::int32_t id, double* value,
                                   zuerr::Status* status) {
  getThrough(table->getAttributeViReal64, context, channel, id, value, status);
}
void Adaptor::getAttributeViInt32(const char* channel, std::int32_t id, std::int32_t* value,
                                  zuerr::Status* status) {
  getThrough(table->getAttributeViInt32, context, channel, id, value, status);
}
void Adaptor::getAttributeViUInt32(const char* channel, std::int32_t id, std::uint32_t* value,
                                   zuerr::Status* status) {
  getThrough(table->getAttributeViUInt32, context, channel, id, value, status);
}
void Adaptor::getAttributeViUInt64(const char* channel, std::int32_t id, std::uint64_t* value,
                                   zuerr::Status* status) {
  getThrough(table->getAttributeViUInt64, context, channel, id, value, status);
}
void Adaptor::getAttributeViString(const char* channel, std::int32_t id, void* receiverContext,
                                   StringReceiver receiver, zuerr::Status* status) {
  // The string getters pass the receiver and its context through unchanged. The value reaches the
  // caller only through the receiver, never through a return.
  if (mayRun(status)) table->getAttributeViString(context, channel, id, receiverContext, receiver, status);
}
void Adaptor::getAttributeViStringList(const char* channel, std::int32_t id, void* receiverContext,
                                       ListReceiver receiver, zuerr::Status* status) {
  if (mayRun(status))
    table->getAttributeViStringList(context, channel, id, receiverContext, receiver, status);
}

}  // namespace ajelch
