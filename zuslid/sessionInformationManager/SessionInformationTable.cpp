/*
 * Keeps the session records in one shared memory as a 4-byte used-byte count followed by records
 * placed back to back. Every read goes through endOffset and recordAt, which check the count, the
 * record lengths and the string offsets against the current mapping before any byte is touched.
 * append and erase change the records and then rewrite the count. The caller takes the lock first
 * and calls initialise before reading.
 */
#include "zuslid/sessionInformationManager/SessionInformationTable.h"

#include "zuslid/RaiseHelpers.h"
#include "zuslid/SlidErrors.h"

namespace zuslid {

void raiseOversizedTable(zuerr::Status& status) noexcept {
  raiseWithElaboration(&status, ivierrors::ERR_VALUE_NOT_SUPPORTED,
                       ZUERR_CONSTANT_SITE(ivierrors::ERR_VALUE_NOT_SUPPORTED), kUsageOversizedTable);
}

template <class SessionT>
std::uint32_t SessionInformationTable<SessionT>::usedBytes() const noexcept {
  // memcpy reads the word from the mapped bytes whatever their alignment, without casting them to
  // a typed pointer.
  std::uint32_t used;
  std::memcpy(&used, memory_->getData(), sizeof used);
  return used;
}

template <class SessionT>
void SessionInformationTable<SessionT>::setUsedBytes(std::uint32_t used) noexcept {
  std::memcpy(memory_->getData(), &used, sizeof used);
}

template <class SessionT>
void SessionInformationTable<SessionT>::initialise(zuerr::Status& status) noexcept {
  // Memory that already holds the count word is left alone, so a table that another process has
  // filled is not reset.
  if (status.code < 0 || memory_->getSize() >= kFirstRecord) return;
  memory_->ensureSize(kFirstRecord, status);
  if (status.code >= 0) setUsedBytes(0);
}

template <class SessionT>
std::uint64_t SessionInformationTable<SessionT>::endOffset(zuerr::Status& status) noexcept {
  if (status.code < 0) return 0;
  // An unmapped or too-short memory has no count word to read at all.
  if (memory_->getData() == nullptr || memory_->getSize() < kFirstRecord) {
    raiseOversizedTable(status);
    return 0;
  }
  // For example, a count of 40 gives an end of 44, which fits a 4096-byte mapping; a count of 5000
  // in that mapping is refused.
  const std::uint64_t end = kFirstRecord + usedBytes();
  if (end > memory_->getSize()) {
    raiseOversizedTable(status);
    return 0;
  }
  return end;
}

template <class SessionT>
SessionInfoView<SessionT> SessionInformationTable<SessionT>::recordAt(std::uint64_t offset,
                                                                      zuerr::Status& status) noexcept {
  const std::uint64_t end = endOffset(status);
  if (status.code < 0) return SessionInfoView<SessionT>();
  // The offset must lie inside the used area and leave room for at least the fixed part of a
  // record.
  if (offset < kFirstRecord || offset >= end || end - offset < record::kMinimumLength) {
    raiseOversizedTable(status);
    return SessionInfoView<SessionT>();
  }
  SessionInfoView<SessionT> view(memory_->getData() + offset);
  const std::uint64_t length = view.length();
  // Example: with end 100 and offset 60, a stored length of 50 would run past the end and is
  // refused.
  if (length < record::kMinimumLength || length > end - offset) {
    raiseOversizedTable(status);
    return SessionInfoView<SessionT>();
  }
  // Both strings must start inside the string area and end there with a terminator.
  const std::uint8_t* strings = view.bytes() + record::kStrings;
  // Each string offset is relative to the start of the string area. memchr searches only up to the
  // record's end, so a string that passes has its terminator inside the record.
  const std::uint64_t area = length - record::kStrings;
  for (std::uint32_t field : {record::kResourceNameOffset, record::kParentResourceOffset}) {
    std::uint32_t start;
    std::memcpy(&start, view.bytes() + field, sizeof start);
    if (start >= area ||
        std::memchr(strings + start, '\0', static_cast<std::size_t>(area - start)) == nullptr) {
      raiseOversizedTable(status);
      return SessionInfoView<SessionT>();
    }
  }
  return view;
}

template <class SessionT>
void SessionInformationTable<SessionT>::append(const std::uint8_t* bytes, std::uint32_t length,
                                               zuerr::Status& status) noexcept {
  const std::uint64_t end = endOffset(status);
  if (status.code < 0) return;
  const std::uint64_t used = end - kFirstRecord;
  // The count is a 32-bit word, so a used size it cannot hold is refused before anything is
  // written.
  if (used + length > 0xFFFFFFFFu) {
    raiseOversizedTable(status);
    return;
  }
  // ensureSize may replace the mapping, so getData is read only after it.
  memory_->ensureSize(used + length + kFirstRecord, status);
  if (status.code < 0) return;
  std::memcpy(memory_->getData() + end, bytes, length);
  // The count is raised only after the bytes are in place, so the count never covers unwritten
  // bytes.
  setUsedBytes(static_cast<std::uint32_t>(used + length));
}

template <class SessionT>
void SessionInformationTable<SessionT>::erase(std::uint64_t offset, zuerr::Status& status) noexcept {
  // recordAt has already checked the offset and length, so the memmove below stays inside the used
  // area.
  SessionInfoView<SessionT> view = recordAt(offset, status);
  if (status.code < 0) return;
  const std::uint64_t end = endOffset(status);
  const std::uint32_t length = view.length();
  std::uint8_t* data = memory_->getData();
  // Example: end 100, offset 20, length 30 moves the 50 bytes that start at 50 down to 20, and the
  // count becomes 100 - 4 - 30 = 66.
  std::memmove(data + offset, data + offset + length, static_cast<std::size_t>(end - offset - length));
  setUsedBytes(static_cast<std::uint32_t>(end - kFirstRecord - length));
}

// The member definitions live in this file, so they exist only for this SessionT.
template class SessionInformationTable<unsigned int>;

}  // namespace zuslid
