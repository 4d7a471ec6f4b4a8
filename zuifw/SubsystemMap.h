#pragma once
// The FPGA's subsystem table, read once over the register bus into one context per entry.

#include <cstdint>
#include <memory>
#include <vector>

#include "zuifw/Context.h"
#include "zuifw/InstructionTarget.h"

namespace zuifw {

class SubsystemMapInterface {
 public:
  virtual ~SubsystemMapInterface() = default;
  // The context at that index (0 is the device root); an index not below the count records
  // -52005 and gives null.
  virtual ContextInterface* getContext(std::uint32_t index, nZUAPALS100::tStatus& status) = 0;
  // The index of that context; null or a foreign context records -52005 and gives 0.
  virtual std::uint32_t getIndex(const ContextInterface* context, nZUAPALS100::tStatus& status) = 0;
};

class SubsystemMap : public SubsystemMapInterface {
 public:
  // Address of the table's registers on bus target 0.
  enum TableRegister : std::uint64_t {
    kSignature = 0,
    kFormatVersion = 1,
    kTableCount = 2,
    kReady = 3,
    kTableSelect = 4,
    kSelectedTableTarget = 5,
    kEntryCount = 6,
    kEntrySelect = 7,
    kEntryUid = 8,
    kEntryVersion = 9,
    kEntryOldestCompatibleVersion = 10,
    kEntryInstance = 11,
    kEntryChildCount = 12,
    kEntryBase = 13,
  };
  static constexpr std::uint64_t kTableSignature = 0x6EA04;
  static constexpr std::uint16_t kTableFormatVersion = 2;
  static constexpr std::int32_t kReadyTimeoutMs = 5000;
  static constexpr std::int32_t kBusTimeoutMs = 1000;

  // Reads the table and builds the contexts; on an error the map keeps the contexts built so
  // far (none when the table could not be read) and the status holds the error.
  SubsystemMap(InstructionTarget* bus, nZUAPALS100::tStatus& status);

  ContextInterface* getContext(std::uint32_t index, nZUAPALS100::tStatus& status) override;
  std::uint32_t getIndex(const ContextInterface* context, nZUAPALS100::tStatus& status) override;
  std::size_t count() const noexcept { return contexts_.size(); }

  struct Entry {
    std::uint16_t uid;
    std::uint16_t version;
    std::uint16_t oldestCompatibleVersion;
    std::uint8_t instance;
    std::uint8_t childCount;
    std::uint64_t base;
  };
  struct Table {
    std::uint8_t target;
    std::vector<Entry> entries;
  };
  // Builds the contexts from tables as read (exposed for the table's own checks).
  void build(std::vector<Table> tables, nZUAPALS100::tStatus& status);

 private:
  void read(InstructionTarget* bus, nZUAPALS100::tStatus& status);

  std::vector<std::unique_ptr<Context>> contexts_;
};

}  // namespace zuifw
