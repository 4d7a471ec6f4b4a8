// An owning pointer whose access fails with a stored status code when it is empty, so that a
// member of a hardware back end that could not be (re)built reports why instead of crashing.
#ifndef ZUSDO_HARDWARE_CHECKEDSCOPEDPTR_H
#define ZUSDO_HARDWARE_CHECKEDSCOPEDPTR_H

#include <cstdint>
#include <memory>

#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"

namespace zusdo {

// The code of an empty owned member.
inline constexpr std::int32_t nullErrCode = static_cast<std::int32_t>(0xBFFA005F);

// Throws zuerr::Exception with the code (error constant "nullErrCode"); a code of 0 throws
// without a code.
[[noreturn]] inline void raiseEmptyMember(std::int32_t code) {
  zuerr::Exception error;
  error.status.setCodeWithConstant(code, ZUERR_CONSTANT_SITE_IN("zu4410api", nullErrCode));
  throw error;
}

template <typename T>
class CheckedScopedPtr {
 public:
  explicit CheckedScopedPtr(std::int32_t errorCode = nullErrCode) noexcept : errorCode_(errorCode) {}
  CheckedScopedPtr(const CheckedScopedPtr&) = delete;
  CheckedScopedPtr& operator=(const CheckedScopedPtr&) = delete;

  // Deletes the previous object.
  void reset(std::unique_ptr<T> object = nullptr) noexcept { object_ = std::move(object); }
  // The object; throws the stored code when empty.
  T& operator*() const {
    if (!object_) raiseEmptyMember(errorCode_);
    return *object_;
  }
  T* operator->() const { return &**this; }
  T* get() const noexcept { return object_.get(); }
  explicit operator bool() const noexcept { return object_ != nullptr; }

 private:
  std::unique_ptr<T> object_;
  std::int32_t errorCode_;
};

}  // namespace zusdo

#endif
