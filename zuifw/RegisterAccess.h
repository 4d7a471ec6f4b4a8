#pragma once
// How a register map reaches its subsystem's registers: offsets relative to the subsystem's
// context, carried over the register bus with a time-out of one second.

#include <cstdint>

#include "zuifw/Context.h"
#include "zuifw/InstructionTarget.h"

namespace zuifw {

class RegisterAccess {
 public:
  static constexpr std::int32_t kTimeoutMs = 1000;

  RegisterAccess(InstructionTarget* bus, ContextInterface* context, bool waitForCompletion) noexcept
      : bus(bus), context(context), waitForCompletion(waitForCompletion) {}

  // The register at offset, narrowed to T (0 when nothing was read).
  template <typename T>
  T read(std::uint32_t offset, nZUAPALS100::tStatus& status) {
    if (status.isError()) return 0;
    const ReadRequest request = context->makeReadRequest(offset);
    std::uint64_t value = 0;
    bus->read(&request, &value, status, kTimeoutMs);
    return static_cast<T>(value);
  }

  template <typename T>
  void write(std::uint32_t offset, T value, nZUAPALS100::tStatus& status) {
    if (status.isError()) return;
    std::uint64_t wide = value;
    if (sizeof(T) == 1) wide &= 0xFF;
    const WriteRequest request = context->makeWriteRequest(offset, wide);
    bus->write(&request, waitForCompletion, status, kTimeoutMs);
  }

  InstructionTarget* bus;
  ContextInterface* context;
  bool waitForCompletion;
};

// The deleter of shared pointers to objects that the hardware back end owns.
struct noDelete {
  template <typename T>
  void operator()(T*) const noexcept {}
};

}  // namespace zuifw
