#pragma once

#include "zuslid/sessionInformationManager/SessionInfoView.h"
#include "zuslid/sharedMemory/SharedMemoryInterface.h"

namespace zuslid {

// The session table in shared memory: a 4-byte count of the bytes its records occupy, then the
// records back to back. Every process of the machine (and every user) can write the memory,
// so each count, length and offset is checked against the mapping before it is used; a table
// that fails a check is refused with 0xBFFA0013. The caller holds the lock around every use.
template <class SessionT>
class SessionInformationTable : public LockableInterface {
 public:
  // Takes ownership of the memory.
  explicit SessionInformationTable(SharedMemoryInterface* memory) noexcept : memory_(memory) {}
  ~SessionInformationTable() override { delete memory_; }
  SessionInformationTable(const SessionInformationTable&) = delete;
  SessionInformationTable& operator=(const SessionInformationTable&) = delete;

  void lock(zuerr::Status& status) noexcept override { memory_->lock(status); }
  void unlock() noexcept override { memory_->unlock(); }
  bool isLocked() const noexcept override { return memory_->isLocked(); }
  bool isHeldByCaller() const noexcept override { return memory_->isHeldByCaller(); }

  SharedMemoryInterface& memory() noexcept { return *memory_; }

  // Makes the memory hold the count word, set to 0, when it is shorter than that.
  void initialise(zuerr::Status& status) noexcept;

  // Offset of the first record within the contents.
  static constexpr std::uint64_t kFirstRecord = 4;
  // Offset just past the last record; 0 with 0xBFFA0013 when the count does not fit the mapping.
  std::uint64_t endOffset(zuerr::Status& status) noexcept;
  // The record at offset (below endOffset), checked: its length covers its fields and its two
  // terminated strings and stays inside the used area. A null view with 0xBFFA0013 otherwise.
  SessionInfoView<SessionT> recordAt(std::uint64_t offset, zuerr::Status& status) noexcept;
  // Appends a record built by the caller (length in its first word).
  void append(const std::uint8_t* record, std::uint32_t length, zuerr::Status& status) noexcept;
  // Removes the record at offset; the next record moves into its place.
  void erase(std::uint64_t offset, zuerr::Status& status) noexcept;

 private:
  std::uint32_t usedBytes() const noexcept;
  void setUsedBytes(std::uint32_t used) noexcept;

  SharedMemoryInterface* memory_;
};

// Raises 0xBFFA0013 "Oversized session information table data section".
void raiseOversizedTable(zuerr::Status& status) noexcept;

}  // namespace zuslid
