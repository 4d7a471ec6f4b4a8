// The session's attributes as the synchronisation service reads and writes them: by the
// service's id, mapped through the alias map, with the values of converted aliases translated.
#ifndef ZUSDO_TANDO_TANDOATTRIBUTECONTROLLERIMPL_H
#define ZUSDO_TANDO_TANDOATTRIBUTECONTROLLERIMPL_H

#include <boost/thread/mutex.hpp>

#include "ajelch/TandoCallbacks.h"

namespace atat {
class AttributeRegistry;
}

namespace zusdo {

class AliasedAttributeMap;

// Sets behave as a user's set through the device API (refused while running and not done,
// state back to idle), gets as a user's read (verify first when idle). The service calls in
// holding the session's IVI lock, which only orders it against the IVI driver; each call also
// takes the session mutex, as the device API's own calls do. The order is always the IVI lock,
// then the session mutex: the device API never takes the IVI lock under the session mutex.
class TandoAttributeControllerImpl : public ajelch::TandoAttributeController {
 public:
  // None is owned.
  TandoAttributeControllerImpl(atat::AttributeRegistry* registry, const AliasedAttributeMap* aliases,
                               boost::mutex* sessionMutex) noexcept
      : registry(registry), aliases(aliases), sessionMutex(sessionMutex) {}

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
  // Joined with "," and stored as the plain string; no value translation.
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
  // The receiver is called also after a failed read, with "" and the error in the status.
  void getAttributeViString(const char* channel, std::int32_t id, void* receiverContext,
                            ajelch::StringReceiver receiver, zuerr::Status* status) override;
  // The plain string split at ","; the receiver's own error is recorded in the status.
  void getAttributeViStringList(const char* channel, std::int32_t id, void* receiverContext,
                                ajelch::ListReceiver receiver, zuerr::Status* status) override;

 private:
  template <typename T>
  void set(const char* channel, std::int32_t id, const T& value, zuerr::Status* status);
  template <typename T, typename Out>
  void get(const char* channel, std::int32_t id, Out* value, zuerr::Status* status);

  atat::AttributeRegistry* registry;
  const AliasedAttributeMap* aliases;
  boost::mutex* sessionMutex;
};

}  // namespace zusdo

#endif
