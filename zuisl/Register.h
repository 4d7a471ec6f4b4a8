#pragma once
// A register of the open FPGA session, read and written through the FPGA interface library.

#include <cstdint>

#include "support/zuapal/tStatus.h"

namespace zuisl {

template <typename T>
class Register {
 public:
  virtual ~Register() = default;
  // The register's value; 0 when the status already holds an error. Never throws; a
  // failure of the library is recorded in the status.
  virtual T read(nZUAPALS100::tStatus& status) = 0;
  // Writes the value; nothing when the status already holds an error. Never throws.
  virtual void write(T value, nZUAPALS100::tStatus& status) = 0;
};

// A register found in the bitfile. Destruction leaves the FPGA alone.
template <typename T>
class RegisterFpgaHw : public Register<T> {
 public:
  RegisterFpgaHw(std::uint32_t session, std::uint32_t resourceIndex) noexcept
      : session(session), resourceIndex(resourceIndex) {}
  // Returns what the library left in the value, also after a failing call.
  T read(nZUAPALS100::tStatus& status) override;
  void write(T value, nZUAPALS100::tStatus& status) override;

  std::uint32_t session;
  std::uint32_t resourceIndex;
};

extern template class RegisterFpgaHw<unsigned int>;
extern template class RegisterFpgaHw<unsigned long>;

// Records a status of the FPGA interface library (errors and warnings) in the platform
// status, with the component of the device API and the caller's site.
void recordLibraryStatus(nZUAPALS100::tStatus& status, std::int32_t code, const char* file = __builtin_FILE(),
                         int line = __builtin_LINE()) noexcept;

}  // namespace zuisl
