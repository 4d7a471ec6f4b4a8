#pragma once
// The register object of the board's chip and configuration-block maps: an offset in its
// block's address space and a software copy of the register, moved over the register bus
// whole. Setters change only the copy; a status that already holds an error makes every
// operation but the getters do nothing.
//
// The generated map classes (see generate.py) derive one class per register from the access
// form below that matches the register's access, and add one getter, setter, read<Field> and
// write<Field> per field.

#include <cstdint>
#include <type_traits>

#include "support/zuapal/tStatus.h"
#include "zuifw/Context.h"
#include "zuifw/InstructionTarget.h"

namespace zuregmap {

// The smallest unsigned type of 8, 16, 32 or 64 bits that holds `bits` bits.
template <unsigned bits>
using FieldType = std::conditional_t<
    (bits <= 8), std::uint8_t,
    std::conditional_t<(bits <= 16), std::uint16_t, std::conditional_t<(bits <= 32), std::uint32_t, std::uint64_t>>>;

constexpr std::uint64_t fieldMask(unsigned lsb, unsigned width) noexcept {
  return (width >= 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << width) - 1)) << lsb;
}

// Records the refusal of a write without the force flag (-52005) at the map's source file.
void refuseUnforcedWrite(nZUAPALS100::tStatus& status, const char* mapFile) noexcept;

// Cache is the type of `cachedValue`; widthBits the register's width on the bus (a read is
// truncated to it); selfClearing the bits cleared in the cache after a successful write.
template <typename Cache, unsigned widthBits, std::uint64_t resetValue, std::uint64_t selfClearing,
          const char* mapFile>
class ChipRegister {
 public:
  using CacheType = Cache;
  static constexpr unsigned kWidthBits = widthBits;
  static constexpr Cache kResetValue = static_cast<Cache>(resetValue);

  ChipRegister(zuifw::InstructionTarget* bus, zuifw::ContextInterface* context, std::uint64_t offset) noexcept
      : address(offset), cachedValue(kResetValue), bus(bus), context(context) {}
  ChipRegister(const ChipRegister&) = delete;
  ChipRegister& operator=(const ChipRegister&) = delete;

  std::uint64_t address;
  Cache cachedValue;
  zuifw::InstructionTarget* bus;
  zuifw::ContextInterface* context;

 protected:
  template <unsigned lsb, unsigned width>
  FieldType<width> field() const noexcept {
    return static_cast<FieldType<width>>((std::uint64_t{cachedValue} & fieldMask(lsb, width)) >> lsb);
  }

  template <unsigned lsb, unsigned width>
  void setField(std::uint64_t value, nZUAPALS100::tStatus& status) noexcept {
    if (status.isError()) return;
    const std::uint64_t mask = fieldMask(lsb, width);
    cachedValue = static_cast<Cache>((std::uint64_t{cachedValue} & ~mask) | ((value << lsb) & mask));
  }

  void readRegister(nZUAPALS100::tStatus& status, std::int32_t timeoutMs) {
    if (status.isError()) return;
    const zuifw::ReadRequest request = context->makeReadRequest(address);
    std::uint64_t value = 0;
    bus->read(&request, &value, status, timeoutMs);
    // A failed read hands back 0, which lands in the cache as well.
    cachedValue = static_cast<Cache>(value & fieldMask(0, widthBits));
  }

  void writeRegister(nZUAPALS100::tStatus& status, bool force, bool waitForCompletion, std::int32_t timeoutMs) {
    if (status.isError()) return;
    if (!force) {
      refuseUnforcedWrite(status, mapFile);
      return;
    }
    const zuifw::WriteRequest request = context->makeWriteRequest(address, std::uint64_t{cachedValue});
    bus->write(&request, waitForCompletion, status, timeoutMs);
    if (!status.isError()) cachedValue = static_cast<Cache>(std::uint64_t{cachedValue} & ~selfClearing);
  }
};

// The access forms: a register has only the operations its access allows.
template <typename Cache, unsigned widthBits, std::uint64_t resetValue, std::uint64_t selfClearing,
          const char* mapFile>
class ReadWriteRegister : public ChipRegister<Cache, widthBits, resetValue, selfClearing, mapFile> {
  using Base = ChipRegister<Cache, widthBits, resetValue, selfClearing, mapFile>;

 public:
  using Base::Base;
  void read(nZUAPALS100::tStatus& status, std::int32_t timeoutMs) { this->readRegister(status, timeoutMs); }
  void write(nZUAPALS100::tStatus& status, bool force, bool waitForCompletion, std::int32_t timeoutMs) {
    this->writeRegister(status, force, waitForCompletion, timeoutMs);
  }
};

template <typename Cache, unsigned widthBits, std::uint64_t resetValue, std::uint64_t selfClearing,
          const char* mapFile>
class WriteOnlyRegister : public ChipRegister<Cache, widthBits, resetValue, selfClearing, mapFile> {
  using Base = ChipRegister<Cache, widthBits, resetValue, selfClearing, mapFile>;

 public:
  using Base::Base;
  void write(nZUAPALS100::tStatus& status, bool force, bool waitForCompletion, std::int32_t timeoutMs) {
    this->writeRegister(status, force, waitForCompletion, timeoutMs);
  }
};

template <typename Cache, unsigned widthBits, std::uint64_t resetValue, std::uint64_t selfClearing,
          const char* mapFile>
class ReadOnlyRegister : public ChipRegister<Cache, widthBits, resetValue, selfClearing, mapFile> {
  using Base = ChipRegister<Cache, widthBits, resetValue, selfClearing, mapFile>;

 public:
  using Base::Base;
  void read(nZUAPALS100::tStatus& status, std::int32_t timeoutMs) { this->readRegister(status, timeoutMs); }
};

// Constructed with its offset and reset value; this system never reads or writes it.
template <typename Cache, unsigned widthBits, std::uint64_t resetValue, std::uint64_t selfClearing,
          const char* mapFile>
class HeldRegister : public ChipRegister<Cache, widthBits, resetValue, selfClearing, mapFile> {
  using Base = ChipRegister<Cache, widthBits, resetValue, selfClearing, mapFile>;

 public:
  using Base::Base;
};

// One row of a map's layout: what the map constructs, in member order.
struct RegisterLayout {
  const char* name;
  std::uint64_t offset;
  unsigned widthBits;
  std::uint64_t resetValue;
};

}  // namespace zuregmap
