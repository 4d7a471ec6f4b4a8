#pragma once
// A subsystem of the FPGA as the subsystem table describes it: where its registers answer on
// the register bus, which type and instance it is, which versions it speaks, and its children.

#include <cstdint>
#include <vector>

#include "support/zuapal/tStatus.h"
#include "zuifw/InstructionTarget.h"

namespace zuifw {

class ContextInterface;
using ContextList = std::vector<ContextInterface*>;

// The outcome of comparing a caller's pair of versions (A current, B oldest compatible) with a
// target's (C, D); each later code replaces an earlier one, 0 codes are never taken.
struct Compatibility {
  bool tooOld;
  bool tooNew;
  std::int64_t code;
};
Compatibility checkCompatibility(std::uint64_t callerCurrent, std::uint64_t callerOldest, std::uint64_t targetCurrent,
                                 std::uint64_t targetOldest, std::int64_t tooOldCode, std::int64_t tooNewCode,
                                 std::int64_t callerInconsistentCode, std::int64_t targetInconsistentCode) noexcept;

// Every operation with a status does nothing (null or 0 result) when it already holds an error.
class ContextInterface {
 public:
  virtual ~ContextInterface() = default;
  // {target, base + offset}.
  virtual ReadRequest makeReadRequest(std::uint64_t offset) const = 0;
  // {target, base + offset, value}.
  virtual WriteRequest makeWriteRequest(std::uint64_t offset, std::uint64_t value) const = 0;
  // Bits 0-15 uid, 16-23 instance, 32-47 version, 48-63 oldest compatible version.
  virtual std::uint64_t getIdentity() const = 0;
  // Fills whichever output is not null.
  virtual void getTargetAndBase(std::uint8_t* target, std::uint64_t* base, nZUAPALS100::tStatus& status) const = 0;
  // Compares the caller's versions with the subsystem's. With raiseError, too old records
  // 0xBFFA8186 and too new 0xBFFA8187; without it both outputs are required (else -52005).
  // An inconsistent caller pair records -52005, an inconsistent subsystem pair -52003.
  virtual void checkVersion(std::uint16_t currentVersion, std::uint16_t oldestCompatibleVersion, bool raiseError,
                            bool* tooOld, bool* tooNew, nZUAPALS100::tStatus& status) const = 0;
  // The first child with that type id and instance; none records 0xBFFA8185.
  virtual ContextInterface* findSubsystem(std::uint16_t uid, std::uint8_t instance,
                                          nZUAPALS100::tStatus& status) const = 0;
  // Replaces the list's contents by every child with that type id, in order (-52000 when
  // memory is short).
  virtual void findSubsystems(std::uint16_t uid, ContextList& list, nZUAPALS100::tStatus& status) const = 0;
  // Replaces the list's contents by every child, in order.
  virtual void getSubsystems(ContextList& list, nZUAPALS100::tStatus& status) const = 0;
};

class Context : public ContextInterface {
 public:
  Context() = default;
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  ReadRequest makeReadRequest(std::uint64_t offset) const override;
  WriteRequest makeWriteRequest(std::uint64_t offset, std::uint64_t value) const override;
  std::uint64_t getIdentity() const override;
  void getTargetAndBase(std::uint8_t* target, std::uint64_t* base, nZUAPALS100::tStatus& status) const override;
  void checkVersion(std::uint16_t currentVersion, std::uint16_t oldestCompatibleVersion, bool raiseError,
                    bool* tooOld, bool* tooNew, nZUAPALS100::tStatus& status) const override;
  ContextInterface* findSubsystem(std::uint16_t uid, std::uint8_t instance,
                                  nZUAPALS100::tStatus& status) const override;
  void findSubsystems(std::uint16_t uid, ContextList& list, nZUAPALS100::tStatus& status) const override;
  void getSubsystems(ContextList& list, nZUAPALS100::tStatus& status) const override;

  std::uint8_t target = 0;
  std::uint64_t base = 0;
  std::uint16_t uid = 0;
  std::uint8_t instance = 0;
  std::uint16_t version = 0;
  std::uint16_t oldestCompatibleVersion = 0;
  // The children, owned by the map.
  std::vector<Context*> children;
};

}  // namespace zuifw
