// The objects through which the synchronisation service acts on a registered session. The
// service reaches them through the C tables of zuAJELFunction.h, from threads of its own.
//
// Every operation takes the caller's status record last and reports through it: it does
// nothing when the record already holds an error, and it never throws.
#ifndef AJELCH_TANDOCALLBACKS_H
#define AJELCH_TANDOCALLBACKS_H

#include <cstdint>

namespace zuerr {
struct Status;
}

namespace ajelch {

// Receives a string attribute's value; the text lives until the receiver returns.
using StringReceiver = void (*)(void* context, const char* value, std::uint32_t length,
                                zuerr::Status* status);
// Receives a list attribute's value: count texts and their lengths, alive until it returns.
using ListReceiver = void (*)(void* context, const char* const* values, std::uint32_t count,
                              const std::uint32_t* lengths, zuerr::Status* status);

// Attributes by the service's id; channel "" for a session-wide attribute.
class TandoAttributeController {
 public:
  virtual ~TandoAttributeController() = default;

  virtual void hasAttribute(const char* channel, std::int32_t id, bool* present, zuerr::Status* status) = 0;
  virtual void setAttributeViBoolean(const char* channel, std::int32_t id, bool value,
                                     zuerr::Status* status) = 0;
  virtual void setAttributeViReal64(const char* channel, std::int32_t id, double value,
                                    zuerr::Status* status) = 0;
  virtual void setAttributeViInt32(const char* channel, std::int32_t id, std::int32_t value,
                                   zuerr::Status* status) = 0;
  virtual void setAttributeViUInt32(const char* channel, std::int32_t id, std::uint32_t value,
                                    zuerr::Status* status) = 0;
  virtual void setAttributeViUInt64(const char* channel, std::int32_t id, std::uint64_t value,
                                    zuerr::Status* status) = 0;
  virtual void setAttributeViString(const char* channel, std::int32_t id, const char* value,
                                    zuerr::Status* status) = 0;
  virtual void setAttributeViStringList(const char* channel, std::int32_t id, const char* const* values,
                                        std::uint32_t count, zuerr::Status* status) = 0;
  virtual void getAttributeViBoolean(const char* channel, std::int32_t id, bool* value,
                                     zuerr::Status* status) = 0;
  virtual void getAttributeViReal64(const char* channel, std::int32_t id, double* value,
                                    zuerr::Status* status) = 0;
  virtual void getAttributeViInt32(const char* channel, std::int32_t id, std::int32_t* value,
                                   zuerr::Status* status) = 0;
  virtual void getAttributeViUInt32(const char* channel, std::int32_t id, std::uint32_t* value,
                                    zuerr::Status* status) = 0;
  virtual void getAttributeViUInt64(const char* channel, std::int32_t id, std::uint64_t* value,
                                    zuerr::Status* status) = 0;
  // Hands the value to the receiver instead of returning it.
  virtual void getAttributeViString(const char* channel, std::int32_t id, void* receiverContext,
                                    StringReceiver receiver, zuerr::Status* status) = 0;
  virtual void getAttributeViStringList(const char* channel, std::int32_t id, void* receiverContext,
                                        ListReceiver receiver, zuerr::Status* status) = 0;
};

// The session's acquisition as the service starts and watches it.
class TandoController {
 public:
  virtual ~TandoController() = default;

  virtual void initiate(zuerr::Status* status) = 0;
  virtual void prepareForInitiate(zuerr::Status* status) = 0;
  virtual bool isAcquisitionDone(zuerr::Status* status) = 0;
};

// The synchronisation measurement and the sync pulse of the session's board.
class TandoDriverClient {
 public:
  virtual ~TandoDriverClient() = default;

  virtual void resetSyncMeasurement(std::uint32_t unused, zuerr::Status* status) = 0;
  virtual void configureSyncMeasurement(std::uint32_t unused, zuerr::Status* status) = 0;
  virtual void configureSyncPulse(std::uint32_t unused, zuerr::Status* status) = 0;
  virtual void emptyHook(std::uint32_t unused, zuerr::Status* status) = 0;
  virtual double measureSyncTiming(std::uint32_t first, std::uint32_t second, std::uint32_t third,
                                   zuerr::Status* status) = 0;
};

// A record's reference timestamp: 0 when it is not available yet (ask again), 1 when the
// request is finished (delivered, or failed with the error in the status).
class TandoTimestampAdjuster {
 public:
  virtual ~TandoTimestampAdjuster() = default;

  virtual std::int32_t adjustTimestamp(std::uint32_t record, std::uint64_t* numerator,
                                       std::uint64_t* denominator, zuerr::Status* status) = 0;
};

// The Tando clock and the sample clock timebase of the session's board.
class TandoAdjustment {
 public:
  virtual ~TandoAdjustment() = default;

  virtual void adjustTandoCoarse(std::uint32_t unused, std::uint32_t amount, zuerr::Status* status) = 0;
  virtual void emptyHook(double first, double second, zuerr::Status* status) = 0;
  virtual void adjustSampleClockTimebase(double time, double unused, zuerr::Status* status) = 0;
  virtual void adjustSampleClockTimebaseCoarse(double time, zuerr::Status* status) = 0;
};

// Kinds the registration blocks have room for; a device session provides none of them.
class SessionHook {
 public:
  virtual ~SessionHook() = default;

  virtual void run(zuerr::Status* status) = 0;
};

class GroupAttributeHandler {
 public:
  virtual ~GroupAttributeHandler() = default;

  virtual std::int32_t handle(TandoAttributeController* own, std::uint32_t count,
                              TandoAttributeController* const* others, std::uint32_t a, std::uint32_t b,
                              std::uint64_t c, std::uint32_t d, std::uint64_t e, zuerr::Status* status) = 0;
};

}  // namespace ajelch

#endif
