#pragma once

#include <cstdint>
#include <cstring>

#include "zuslid/autoClose/SessionKey.h"
#include "zuslid/deviceFinder/DeviceInformation.h"

namespace zuslid {

// Byte layout of one record of the session table. Records follow each other without padding,
// so every field is read and written unaligned.
namespace record {
constexpr std::uint32_t kLength = 0;
constexpr std::uint32_t kDeviceLocation = 8;
constexpr std::uint32_t kSession = 24;
constexpr std::uint32_t kOwnerProcessId = 32;
constexpr std::uint32_t kOwnerStartTime = 40;
constexpr std::uint32_t kCreatorProcessId = 48;
constexpr std::uint32_t kCreatorStartTime = 56;
constexpr std::uint32_t kParentSession = 64;
constexpr std::uint32_t kCoexistenceBehavior = 72;
constexpr std::uint32_t kAutoCloseBehavior = 76;
constexpr std::uint32_t kSessionKind = 80;
constexpr std::uint32_t kChannelMask = 88;
constexpr std::uint32_t kChannelCount = 96;
constexpr std::uint32_t kPriority = 104;
constexpr std::uint32_t kTokens = 108;
constexpr std::uint32_t kResourceNameOffset = 124;
constexpr std::uint32_t kParentResourceOffset = 128;
constexpr std::uint32_t kStrings = 136;
// A record holds at least the two terminators of its strings.
constexpr std::uint32_t kMinimumLength = kStrings + 2;
}  // namespace record

// No parent session.
constexpr std::uint64_t kNoParentSession = 0xFFFFFFFFu;

// A view onto one record of the locked table; valid while the caller holds the table lock and
// the table does not grow.
template <class SessionT>
class SessionInfoView {
 public:
  SessionInfoView() noexcept = default;
  explicit SessionInfoView(std::uint8_t* bytes) noexcept : bytes_(bytes) {}

  std::uint8_t* bytes() const noexcept { return bytes_; }

  std::uint32_t length() const noexcept { return read<std::uint32_t>(record::kLength); }
  DeviceLocation deviceLocation() const noexcept { return read<DeviceLocation>(record::kDeviceLocation); }
  std::uint64_t session() const noexcept { return read<std::uint64_t>(record::kSession); }
  std::int64_t ownerProcessId() const noexcept { return read<std::int64_t>(record::kOwnerProcessId); }
  std::uint64_t ownerStartTime() const noexcept { return read<std::uint64_t>(record::kOwnerStartTime); }
  std::int64_t creatorProcessId() const noexcept { return read<std::int64_t>(record::kCreatorProcessId); }
  std::uint64_t creatorStartTime() const noexcept { return read<std::uint64_t>(record::kCreatorStartTime); }
  std::uint64_t parentSession() const noexcept { return read<std::uint64_t>(record::kParentSession); }
  std::uint32_t coexistenceBehavior() const noexcept {
    return read<std::uint32_t>(record::kCoexistenceBehavior);
  }
  std::uint32_t autoCloseBehavior() const noexcept { return read<std::uint32_t>(record::kAutoCloseBehavior); }
  std::uint32_t sessionKind() const noexcept { return read<std::uint32_t>(record::kSessionKind); }
  std::uint64_t channelMask() const noexcept { return read<std::uint64_t>(record::kChannelMask); }
  std::uint64_t channelCount() const noexcept { return read<std::uint64_t>(record::kChannelCount); }
  std::int32_t priority() const noexcept { return read<std::int32_t>(record::kPriority); }
  std::uint32_t token(int i) const noexcept { return read<std::uint32_t>(record::kTokens + 4 * i); }
  // The strings were checked to be terminated inside the record when the view was made.
  const char* resourceName() const noexcept {
    return reinterpret_cast<const char*>(bytes_ + record::kStrings +
                                         read<std::uint32_t>(record::kResourceNameOffset));
  }
  const char* parentResource() const noexcept {
    return reinterpret_cast<const char*>(bytes_ + record::kStrings +
                                         read<std::uint32_t>(record::kParentResourceOffset));
  }
  SessionKey key() const noexcept {
    return SessionKey{static_cast<std::int64_t>(session()), ownerProcessId(), ownerStartTime(),
                      creatorProcessId(), creatorStartTime()};
  }

  void setParentSession(std::uint64_t parent) noexcept { write(record::kParentSession, parent); }

 private:
  template <class T>
  T read(std::uint32_t offset) const noexcept {
    T value;
    std::memcpy(&value, bytes_ + offset, sizeof value);
    return value;
  }
  template <class T>
  void write(std::uint32_t offset, const T& value) noexcept {
    std::memcpy(bytes_ + offset, &value, sizeof value);
  }

  std::uint8_t* bytes_ = nullptr;
};

}  // namespace zuslid
