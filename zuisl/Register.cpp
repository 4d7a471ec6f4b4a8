/*
 * Binds the register types to the FPGA interface library's 32-bit and 64-bit read and write calls.
 * The overload on the element type picks the call. Each nonzero library return code is copied into
 * the platform status, whether it is a warning or an error.
 */
#include "zuisl/Register.h"

#include "ZuFpgaDll.h"

namespace zuisl {

// A zero code leaves the status untouched, so an earlier warning recorded there stays.
void recordLibraryStatus(nZUAPALS100::tStatus& status, std::int32_t code, const char* file, int line) noexcept {
  if (code != 0) status.setCode(code, "zu4410api", file, static_cast<std::uint64_t>(line));
}

namespace {

ZuFpgaStatus readRegister(std::uint32_t session, std::uint32_t index, unsigned int* value) {
  return ZuFpgaDll_ReadU32(session, index, value);
}
ZuFpgaStatus readRegister(std::uint32_t session, std::uint32_t index, unsigned long* value) {
  return ZuFpgaDll_ReadU64(session, index, reinterpret_cast<std::uint64_t*>(value));
}
ZuFpgaStatus writeRegister(std::uint32_t session, std::uint32_t index, unsigned int value) {
  return ZuFpgaDll_WriteU32(session, index, value);
}
ZuFpgaStatus writeRegister(std::uint32_t session, std::uint32_t index, unsigned long value) {
  return ZuFpgaDll_WriteU64(session, index, value);
}

}  // namespace

template <typename T>
T RegisterFpgaHw<T>::read(nZUAPALS100::tStatus& status) {
  // Starts at 0 so that a read skipped for an earlier error returns 0.
  T value = 0;
  if (status.isError()) return value;
  recordLibraryStatus(status, readRegister(session, resourceIndex, &value));
  return value;
}

template <typename T>
void RegisterFpgaHw<T>::write(T value, nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  recordLibraryStatus(status, writeRegister(session, resourceIndex, value));
}

// Only these two element types are instantiated, matching the extern declarations in the header.
template class RegisterFpgaHw<unsigned int>;
template class RegisterFpgaHw<unsigned long>;

}  // namespace zuisl
