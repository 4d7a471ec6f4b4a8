#pragma once
// A DMA FIFO of the open FPGA session. Every operation takes the platform status last, does
// nothing (0 or null result) when it already holds an error, records the library's status
// otherwise (warnings too) and never throws.

#include <cstddef>
#include <cstdint>

#include "support/zuapal/tStatus.h"

namespace zuisl {

template <typename T>
class Fifo {
 public:
  virtual ~Fifo() = default;
  // Copies count elements from the FIFO; may block up to timeoutMs.
  virtual void read(T* destination, std::size_t count, std::uint32_t timeoutMs, std::size_t* elementsRemaining,
                    nZUAPALS100::tStatus& status) = 0;
  // Queues count elements into the FIFO; may block up to timeoutMs.
  virtual void write(const T* source, std::size_t count, std::uint32_t timeoutMs,
                     std::size_t* emptyElementsRemaining, nZUAPALS100::tStatus& status) = 0;
  // Sizes the host buffer; the depth the library granted lands in actualDepth.
  virtual void configure(std::size_t requestedDepth, std::size_t* actualDepth, nZUAPALS100::tStatus& status) = 0;
  // Stops, then starts unless the stop failed.
  virtual void restart(nZUAPALS100::tStatus& status) = 0;
  virtual void start(nZUAPALS100::tStatus& status) = 0;
  virtual void stop(nZUAPALS100::tStatus& status) = 0;
  // Direct access to elements of the host buffer; they stay valid until released.
  virtual void acquireReadElements(T** elements, std::size_t count, std::uint32_t timeoutMs, std::size_t* acquired,
                                   std::size_t* elementsRemaining, nZUAPALS100::tStatus& status) = 0;
  virtual void acquireWriteElements(T** elements, std::size_t count, std::uint32_t timeoutMs,
                                    std::size_t* acquired, std::size_t* elementsRemaining,
                                    nZUAPALS100::tStatus& status) = 0;
  // Not supported: record -52002 and touch nothing else.
  virtual void reserved10(T** elements, std::size_t count, std::uint32_t timeoutMs, std::size_t* acquired,
                          std::size_t* elementsRemaining, nZUAPALS100::tStatus& status) = 0;
  virtual void reserved11(T** elements, std::size_t count, std::uint32_t timeoutMs, std::size_t* acquired,
                          std::size_t* elementsRemaining, nZUAPALS100::tStatus& status) = 0;
  // Hands count acquired elements back.
  virtual void releaseElements(std::size_t count, nZUAPALS100::tStatus& status) = 0;
  virtual std::uint32_t getPeerToPeerEndpoint(nZUAPALS100::tStatus& status) = 0;
  virtual void setPropertyI32(std::uint32_t property, std::int32_t value, nZUAPALS100::tStatus& status) = 0;
  virtual void setPropertyU32(std::uint32_t property, std::uint32_t value, nZUAPALS100::tStatus& status) = 0;
  virtual void setPropertyI64(std::uint32_t property, std::int64_t value, nZUAPALS100::tStatus& status) = 0;
  virtual void setPropertyU64(std::uint32_t property, std::uint64_t value, nZUAPALS100::tStatus& status) = 0;
  virtual void setPropertyPointer(std::uint32_t property, void* value, nZUAPALS100::tStatus& status) = 0;
  virtual std::int32_t getPropertyI32(std::uint32_t property, nZUAPALS100::tStatus& status) = 0;
  virtual std::uint32_t getPropertyU32(std::uint32_t property, nZUAPALS100::tStatus& status) = 0;
  virtual std::int64_t getPropertyI64(std::uint32_t property, nZUAPALS100::tStatus& status) = 0;
  virtual std::uint64_t getPropertyU64(std::uint32_t property, nZUAPALS100::tStatus& status) = 0;
  virtual void* getPropertyPointer(std::uint32_t property, nZUAPALS100::tStatus& status) = 0;
  // Applies pending FIFO settings.
  virtual void commitConfiguration(nZUAPALS100::tStatus& status) = 0;
};

// A DMA FIFO found in the bitfile, of 8-bit (unsigned char) or 64-bit (unsigned long)
// elements. Destruction neither stops the FIFO nor releases elements.
template <typename T>
class FifoFpgaHw : public Fifo<T> {
 public:
  FifoFpgaHw(std::uint32_t session, std::uint32_t fifoIndex) noexcept : session(session), fifoIndex(fifoIndex) {}

  void read(T* destination, std::size_t count, std::uint32_t timeoutMs, std::size_t* elementsRemaining,
            nZUAPALS100::tStatus& status) override;
  void write(const T* source, std::size_t count, std::uint32_t timeoutMs, std::size_t* emptyElementsRemaining,
             nZUAPALS100::tStatus& status) override;
  void configure(std::size_t requestedDepth, std::size_t* actualDepth, nZUAPALS100::tStatus& status) override;
  void restart(nZUAPALS100::tStatus& status) override;
  void start(nZUAPALS100::tStatus& status) override;
  void stop(nZUAPALS100::tStatus& status) override;
  void acquireReadElements(T** elements, std::size_t count, std::uint32_t timeoutMs, std::size_t* acquired,
                           std::size_t* elementsRemaining, nZUAPALS100::tStatus& status) override;
  void acquireWriteElements(T** elements, std::size_t count, std::uint32_t timeoutMs, std::size_t* acquired,
                            std::size_t* elementsRemaining, nZUAPALS100::tStatus& status) override;
  void reserved10(T** elements, std::size_t count, std::uint32_t timeoutMs, std::size_t* acquired,
                  std::size_t* elementsRemaining, nZUAPALS100::tStatus& status) override;
  void reserved11(T** elements, std::size_t count, std::uint32_t timeoutMs, std::size_t* acquired,
                  std::size_t* elementsRemaining, nZUAPALS100::tStatus& status) override;
  void releaseElements(std::size_t count, nZUAPALS100::tStatus& status) override;
  std::uint32_t getPeerToPeerEndpoint(nZUAPALS100::tStatus& status) override;
  void setPropertyI32(std::uint32_t property, std::int32_t value, nZUAPALS100::tStatus& status) override;
  void setPropertyU32(std::uint32_t property, std::uint32_t value, nZUAPALS100::tStatus& status) override;
  void setPropertyI64(std::uint32_t property, std::int64_t value, nZUAPALS100::tStatus& status) override;
  void setPropertyU64(std::uint32_t property, std::uint64_t value, nZUAPALS100::tStatus& status) override;
  void setPropertyPointer(std::uint32_t property, void* value, nZUAPALS100::tStatus& status) override;
  std::int32_t getPropertyI32(std::uint32_t property, nZUAPALS100::tStatus& status) override;
  std::uint32_t getPropertyU32(std::uint32_t property, nZUAPALS100::tStatus& status) override;
  std::int64_t getPropertyI64(std::uint32_t property, nZUAPALS100::tStatus& status) override;
  std::uint64_t getPropertyU64(std::uint32_t property, nZUAPALS100::tStatus& status) override;
  void* getPropertyPointer(std::uint32_t property, nZUAPALS100::tStatus& status) override;
  void commitConfiguration(nZUAPALS100::tStatus& status) override;

  std::uint32_t session;
  std::uint32_t fifoIndex;
};

extern template class FifoFpgaHw<unsigned char>;
extern template class FifoFpgaHw<unsigned long>;

}  // namespace zuisl
