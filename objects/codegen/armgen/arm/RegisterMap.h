#pragma once
// The behaviour every generated register map shares, driven by the map's register layout.

#include <cstdint>
#include <vector>

#include "arm/DynamicAccessInterfaceBase.h"
#include "support/zuapal/tStatus.h"
#include "zuifw/RegisterAccess.h"

namespace arm {

enum class RegisterKind : std::uint8_t { ReadWrite, ReadOnly, WriteOnly, WriteThrough };

struct FieldLayout {
  std::uint8_t lowBit;
  std::uint8_t width;
};

struct RegisterLayout {
  std::uint8_t width;  // 8, 32 or 64 bits
  RegisterKind kind;
  std::uint64_t resetValue;
  std::uint64_t strobeMask;  // write-only registers: bits cleared in the cache after a write
  const FieldLayout* fields;  // ascending lowest bit
  std::uint32_t fieldCount;
};

struct MapLayout {
  const RegisterLayout* registers;
  std::uint32_t registerCount;
  const char* headerFile;  // where the map's errors say they come from
  const char* version;
  const char* oldestCompatibleVersion;
};

inline constexpr std::int64_t kErrorBufferTooSmall = -52019;
inline constexpr std::uint32_t kWholeRegister = 0x80000000u;
inline constexpr std::uint32_t kReadOnlyRegister = 0x40000000u;
inline constexpr std::uint32_t kRegisterSelector = 0x40FFFFFFu;

constexpr std::uint32_t reverseBitPosition(std::uint32_t position) {
  std::uint32_t reversed = 0;
  for (int i = 0; i < 6; ++i) reversed |= ((position >> i) & 1u) << (5 - i);
  return reversed;
}
constexpr std::uint32_t fieldId(std::uint32_t index, std::uint32_t lowBit, bool readOnly = false) {
  return index | (reverseBitPosition(lowBit) << 24) | (readOnly ? kReadOnlyRegister : 0);
}
constexpr std::uint32_t registerId(std::uint32_t index, bool readOnly = false) {
  return kWholeRegister | index | (readOnly ? kReadOnlyRegister : 0);
}
// 0 one bit, 1 up to 8, 2 up to 16, 3 up to 32, 4 up to 64.
constexpr std::uint32_t fieldTypeCode(std::uint32_t width) {
  return width <= 1 ? 0 : width <= 8 ? 1 : width <= 16 ? 2 : width <= 32 ? 3 : 4;
}

struct RegisterWindow {
  std::uint32_t baseAddress = 0;
  std::uint32_t firstRegister = 0;
  std::uint32_t registerCount = 0xFFFFFFFFu;
};

class RegisterMap : public DynamicAccessInterfaceBase<nZUAPALS100::tStatus> {
 public:
  using Status = nZUAPALS100::tStatus;

  // The map starts with the default window: every register accessible at its index, dirty,
  // holding its reset value. Neither the layout nor the access is owned.
  RegisterMap(const MapLayout& layout, zuifw::RegisterAccess* access);

  void getCachedField(std::uint32_t fieldId, std::uint64_t* value, Status& status) override;
  void setCachedField(std::uint32_t fieldId, std::uint64_t value, Status& status) override;
  void readField(std::uint32_t fieldId, std::uint64_t* value, Status& status) override;
  void writeField(std::uint32_t fieldId, std::uint64_t value, bool force, Status& status) override;
  void flushRegister(std::uint32_t fieldId, bool force, Status& status) override;
  void refreshRegister(std::uint32_t fieldId, Status& status) override;
  void getFieldInfo(std::uint32_t fieldId, std::uint32_t* count, std::uint32_t* typeCodes, std::uint64_t* masks,
                    Status& status) override;
  void flushAll(bool force, Status& status) override;
  void refreshAll(Status& status) override;
  void markAllDirty() override;
  const char* getVersion() const override { return layout_.version; }
  const char* getOldestCompatibleVersion() const override { return layout_.oldestCompatibleVersion; }
  void initialize() override;

  struct Entry {
    std::uint32_t address;
    std::uint64_t value;  // unused for a write-through register
    bool dirty;
    bool accessible;
  };
  const Entry& entry(std::uint32_t index) const { return entries_.at(index); }
  const MapLayout& layout() const noexcept { return layout_; }

  RegisterWindow window;
  zuifw::RegisterAccess* access;

 private:
  struct Selected {
    std::uint32_t index;
    const RegisterLayout* layout;
    std::uint64_t mask;  // within the register
    unsigned shift;
  };
  bool selectField(std::uint32_t fieldId, Selected& out) const;
  bool selectRegister(std::uint32_t fieldId, Selected& out) const;
  void raise(Status& status, std::int64_t code, int line) const;
  void writeRegister(const Selected& s, Status& status);
  void readRegister(const Selected& s, Status& status);
  void writeThrough(const Selected& s, std::uint64_t value, Status& status);
  bool place(const Selected& s, std::uint64_t value);

  const MapLayout& layout_;
  std::vector<Entry> entries_;
};

}  // namespace arm
