/*
 * Implements the hardware FIFO on top of the FPGA library for the session and fifoIndex that each
 * FifoFpgaHw holds. Every method returns at once when the status already holds an error. Otherwise
 * it calls the library, and the reserved slots only record an unsupported status; each result goes
 * into the status, so a chain of calls stops at the first failure. Calls<T> chooses the
 * element-typed read, write and acquire functions. The instantiations at the end fix which element
 * types exist.
 */
#include "zuisl/Fifo.h"

#include "ZuFpgaDll.h"
#include "zuisl/Register.h"

namespace zuisl {

namespace {

// The library's functions for one element type.
template <typename T>
struct Calls;

// Binds the U8 library functions directly as plain function pointers, with no wrapper.
template <>
struct Calls<unsigned char> {
  static constexpr auto read = ZuFpgaDll_ReadFifoU8;
  static constexpr auto write = ZuFpgaDll_WriteFifoU8;
  static constexpr auto acquireRead = ZuFpgaDll_AcquireFifoReadElementsU8;
  static constexpr auto acquireWrite = ZuFpgaDll_AcquireFifoWriteElementsU8;
};

// Wraps the U64 library functions because they take uint64_t pointers and unsigned long need not
// be that type; each wrapper reinterprets the caller's buffer as 64-bit elements.
template <>
struct Calls<unsigned long> {
  static ZuFpgaStatus read(ZuFpgaSession s, uint32_t f, unsigned long* d, size_t n, uint32_t t, size_t* r) {
    // The element count n and time-out t pass through unchanged; only the pointer type is
    // converted.
    return ZuFpgaDll_ReadFifoU64(s, f, reinterpret_cast<uint64_t*>(d), n, t, r);
  }
  static ZuFpgaStatus write(ZuFpgaSession s, uint32_t f, const unsigned long* d, size_t n, uint32_t t, size_t* r) {
    return ZuFpgaDll_WriteFifoU64(s, f, reinterpret_cast<const uint64_t*>(d), n, t, r);
  }
  static ZuFpgaStatus acquireRead(ZuFpgaSession s, uint32_t f, unsigned long** e, size_t n, uint32_t t, size_t* a,
                                  size_t* r) {
    return ZuFpgaDll_AcquireFifoReadElementsU64(s, f, reinterpret_cast<uint64_t**>(e), n, t, a, r);
  }
  static ZuFpgaStatus acquireWrite(ZuFpgaSession s, uint32_t f, unsigned long** e, size_t n, uint32_t t, size_t* a,
                                   size_t* r) {
    return ZuFpgaDll_AcquireFifoWriteElementsU64(s, f, reinterpret_cast<uint64_t**>(e), n, t, a, r);
  }
};

}  // namespace

template <typename T>
void FifoFpgaHw<T>::read(T* destination, std::size_t count, std::uint32_t timeoutMs, std::size_t* elementsRemaining,
                         nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  // Reads count elements into destination, passing the time-out and the remaining-count output
  // through to the library unchanged.
  recordLibraryStatus(status, Calls<T>::read(session, fifoIndex, destination, count, timeoutMs, elementsRemaining));
}

template <typename T>
void FifoFpgaHw<T>::write(const T* source, std::size_t count, std::uint32_t timeoutMs,
                          std::size_t* emptyElementsRemaining, nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  // Writes count elements from source; only the library fills the output count, so the count is
  // left untouched when the call is skipped.
  recordLibraryStatus(status,
                      Calls<T>::write(session, fifoIndex, source, count, timeoutMs, emptyElementsRemaining));
}

template <typename T>
void FifoFpgaHw<T>::configure(std::size_t requestedDepth, std::size_t* actualDepth, nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  // Only the library writes actualDepth, so it is left untouched when the status already held an
  // error.
  recordLibraryStatus(status, ZuFpgaDll_ConfigureFifo2(session, fifoIndex, requestedDepth, actualDepth));
}

template <typename T>
void FifoFpgaHw<T>::restart(nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  // Stop comes first, and a failed stop skips the start, so the FIFO is never started again after
  // an unsuccessful stop.
  recordLibraryStatus(status, ZuFpgaDll_StopFifo(session, fifoIndex));
  if (status.isError()) return;
  recordLibraryStatus(status, ZuFpgaDll_StartFifo(session, fifoIndex));
}

// Issues only the start, without the stop that restart issues first.
template <typename T>
void FifoFpgaHw<T>::start(nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  recordLibraryStatus(status, ZuFpgaDll_StartFifo(session, fifoIndex));
}

template <typename T>
void FifoFpgaHw<T>::stop(nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  recordLibraryStatus(status, ZuFpgaDll_StopFifo(session, fifoIndex));
}

template <typename T>
void FifoFpgaHw<T>::acquireReadElements(T** elements, std::size_t count, std::uint32_t timeoutMs,
                                        std::size_t* acquired, std::size_t* elementsRemaining,
                                        nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  // elements is a pointer to a pointer that the library fills, together with acquired and
  // elementsRemaining.
  recordLibraryStatus(
      status, Calls<T>::acquireRead(session, fifoIndex, elements, count, timeoutMs, acquired, elementsRemaining));
}

template <typename T>
void FifoFpgaHw<T>::acquireWriteElements(T** elements, std::size_t count, std::uint32_t timeoutMs,
                                         std::size_t* acquired, std::size_t* elementsRemaining,
                                         nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  // Mirror of acquireReadElements for the write direction; the same three outputs come back from
  // the library.
  recordLibraryStatus(
      status, Calls<T>::acquireWrite(session, fifoIndex, elements, count, timeoutMs, acquired, elementsRemaining));
}

template <typename T>
void FifoFpgaHw<T>::reserved10(T**, std::size_t, std::uint32_t, std::size_t*, std::size_t*,
                               nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  // Records kFeatureUnsupported whenever the status was free of errors; the arguments are ignored.
  recordLibraryStatus(status, nZUAPALS100_tStatus_kFeatureUnsupported);
}

template <typename T>
void FifoFpgaHw<T>::reserved11(T**, std::size_t, std::uint32_t, std::size_t*, std::size_t*,
                               nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  // Same as reserved10: the arguments are ignored and an unsupported status is recorded.
  recordLibraryStatus(status, nZUAPALS100_tStatus_kFeatureUnsupported);
}

template <typename T>
void FifoFpgaHw<T>::releaseElements(std::size_t count, nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  // count is passed to the library as is; this object keeps no record of what was acquired.
  recordLibraryStatus(status, ZuFpgaDll_ReleaseFifoElements(session, fifoIndex, count));
}

template <typename T>
std::uint32_t FifoFpgaHw<T>::getPeerToPeerEndpoint(nZUAPALS100::tStatus& status) {
  // endpoint starts at 0, which is what the caller gets when the call is skipped.
  std::uint32_t endpoint = 0;
  if (status.isError()) return endpoint;
  recordLibraryStatus(status, ZuFpgaDll_GetPeerToPeerFifoEndpoint(session, fifoIndex, &endpoint));
  return endpoint;
}

template <typename T>
void FifoFpgaHw<T>::setPropertyI32(std::uint32_t property, std::int32_t value, nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  // The setters differ only in the type of value they pass; property numbers go to the library
  // unchecked.
  recordLibraryStatus(status, ZuFpgaDll_SetFifoPropertyI32(session, fifoIndex, property, value));
}

template <typename T>
void FifoFpgaHw<T>::setPropertyU32(std::uint32_t property, std::uint32_t value, nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  recordLibraryStatus(status, ZuFpgaDll_SetFifoPropertyU32(session, fifoIndex, property, value));
}

template <typename T>
void FifoFpgaHw<T>::setPropertyI64(std::uint32_t property, std::int64_t value, nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  recordLibraryStatus(status, ZuFpgaDll_SetFifoPropertyI64(session, fifoIndex, property, value));
}

template <typename T>
void FifoFpgaHw<T>::setPropertyU64(std::uint32_t property, std::uint64_t value, nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  recordLibraryStatus(status, ZuFpgaDll_SetFifoPropertyU64(session, fifoIndex, property, value));
}

template <typename T>
void FifoFpgaHw<T>::setPropertyPointer(std::uint32_t property, void* value, nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  recordLibraryStatus(status, ZuFpgaDll_SetFifoPropertyPtr(session, fifoIndex, property, value));
}

template <typename T>
std::int32_t FifoFpgaHw<T>::getPropertyI32(std::uint32_t property, nZUAPALS100::tStatus& status) {
  // Each getter starts its value at zero or null, so a skipped call returns that value instead of
  // an indeterminate one.
  std::int32_t value = 0;
  if (status.isError()) return value;
  recordLibraryStatus(status, ZuFpgaDll_GetFifoPropertyI32(session, fifoIndex, property, &value));
  return value;
}

template <typename T>
std::uint32_t FifoFpgaHw<T>::getPropertyU32(std::uint32_t property, nZUAPALS100::tStatus& status) {
  std::uint32_t value = 0;
  if (status.isError()) return value;
  recordLibraryStatus(status, ZuFpgaDll_GetFifoPropertyU32(session, fifoIndex, property, &value));
  return value;
}

template <typename T>
std::int64_t FifoFpgaHw<T>::getPropertyI64(std::uint32_t property, nZUAPALS100::tStatus& status) {
  std::int64_t value = 0;
  if (status.isError()) return value;
  recordLibraryStatus(status, ZuFpgaDll_GetFifoPropertyI64(session, fifoIndex, property, &value));
  return value;
}

template <typename T>
std::uint64_t FifoFpgaHw<T>::getPropertyU64(std::uint32_t property, nZUAPALS100::tStatus& status) {
  std::uint64_t value = 0;
  if (status.isError()) return value;
  recordLibraryStatus(status, ZuFpgaDll_GetFifoPropertyU64(session, fifoIndex, property, &value));
  return value;
}

template <typename T>
void* FifoFpgaHw<T>::getPropertyPointer(std::uint32_t property, nZUAPALS100::tStatus& status) {
  void* value = nullptr;
  if (status.isError()) return value;
  recordLibraryStatus(status, ZuFpgaDll_GetFifoPropertyPtr(session, fifoIndex, property, &value));
  return value;
}

template <typename T>
void FifoFpgaHw<T>::commitConfiguration(nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  recordLibraryStatus(status, ZuFpgaDll_CommitFifoConfiguration(session, fifoIndex));
}

// The member definitions live only in this file, so these two instantiations are the only
// FifoFpgaHw element types that other files can link against.
template class FifoFpgaHw<unsigned char>;
template class FifoFpgaHw<unsigned long>;

}  // namespace zuisl
