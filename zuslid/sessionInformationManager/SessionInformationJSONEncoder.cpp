/*
 * Encodes session records as one JSON document. encode builds the text in a heap Document, and
 * growDocument doubles that buffer whenever the JSON writer asks through the JsonGrower.
 * writeSession emits one object per record. The finished text is copied into the caller's buffer
 * only when it fits with its terminator. The document opens with two format versions, then a
 * "sessions" array in which records sharing a parent session appear only once.
 */
#include "zuslid/sessionInformationManager/SessionInformationJSONEncoder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/jsonz/jsonz.h"
#include "support/zuapal/zuapalerr.h"
#include "support/zuhtl/Vector.h"
#include "zuslid/RaiseHelpers.h"
#include "zuslid/SlidErrors.h"

namespace zuslid {

namespace {

// First size of the document; each growth doubles it, so 256 becomes 512, then 1024.
constexpr std::size_t kInitialCapacity = 256;
// Written both as the format version and as the oldest compatible one.
constexpr std::uint32_t kFormatVersion = 2;

// The encoder's private text, grown by doubling whenever the JSON writer runs out of room.
struct Document {
  char* text = nullptr;
  std::size_t capacity = 0;
  ~Document() { std::free(text); }
};

// Gets a zeroed buffer twice the size (at least 8) and copies the text up to its terminator. It
// returns the cursor at the same distance from the start, so offset 200 of a 256-byte buffer
// becomes offset 200 of the new 512-byte one. On nullptr, encode reports the null cursor as memory
// full.
char* growDocument(char* cursor, void* context) noexcept {
  Document& document = *static_cast<Document*>(context);
  std::size_t capacity = document.capacity * 2;
  if (capacity < 8) capacity = 8;
  // A doubling that wrapped around comes out below one and a half times the old capacity, so
  // growth stops here instead of shrinking the buffer.
  if (capacity < document.capacity + document.capacity / 2) return nullptr;  // overflow
  char* text = static_cast<char*>(std::calloc(capacity, 1));
  if (text == nullptr) return nullptr;
  const std::size_t length = std::strlen(document.text);
  std::memcpy(text, document.text, length + 1);
  jsonz_initBuffer(text, capacity, nullptr);
  char* moved = text + (cursor - document.text);
  std::free(document.text);
  document.text = text;
  document.capacity = capacity;
  return moved;
}

// Values other than 0 and 1 give an empty string rather than an error; autoCloseText below does
// the same past 2.
const char* coexistenceText(std::uint32_t value) noexcept {
  switch (value) {
    case 0:
      return "respectAutoCloseBehavior";
    case 1:
      return "allowSessionOverlapSameProcess";
    default:
      return "";
  }
}

const char* autoCloseText(std::uint32_t value) noexcept {
  switch (value) {
    case 0:
      return "never";
    case 1:
      return "fromSameProcess";
    case 2:
      return "fromAnyProcess";
    default:
      return "";
  }
}

template <class SessionT>
char* writeSession(char* cursor, const SessionInfoView<SessionT>& view,
                   const zuerr::JsonGrower* grower) noexcept {
  // A record with a parent session is written under the parent's resource name and without any
  // channel fields.
  const bool hasParent = view.parentSession() != kNoParentSession;
  cursor = jsonz_beginObject(cursor, nullptr, grower);
  cursor = jsonz_addString(cursor, "resourceName", hasParent ? view.parentResource() : view.resourceName(),
                           grower);
  if (!hasParent) {
    const std::uint64_t mask = view.channelMask();
    cursor = jsonz_beginArray(cursor, "channels", grower);
    std::uint64_t used = 0;
    // Each set bit is written as its index in text, so mask 0b101 gives ["0","2"] and used 2.
    // usesAllChannels is then true only when channelCount is 2. number fits "63" and its
    // terminator.
    for (int bit = 0; bit < 64; ++bit) {
      if ((mask >> bit & 1u) == 0) continue;
      char number[4];
      std::snprintf(number, sizeof number, "%d", bit);
      cursor = jsonz_addString(cursor, nullptr, number, grower);
      ++used;
    }
    cursor = jsonz_endArray(cursor, grower);
    cursor = jsonz_addBool(cursor, "usesAllChannels", used == view.channelCount(), grower);
  }
  cursor =
      jsonz_addString(cursor, "coexistenceBehavior", coexistenceText(view.coexistenceBehavior()), grower);
  cursor = jsonz_addString(cursor, "autoCloseBehavior", autoCloseText(view.autoCloseBehavior()), grower);
  cursor = jsonz_beginArray(cursor, "tokens", grower);
  for (int i = 0; i < 4; ++i) cursor = jsonz_addUInt(cursor, nullptr, view.token(i), grower);
  cursor = jsonz_endArray(cursor, grower);
  cursor = jsonz_addInt(cursor, "priority", view.priority(), grower);
  // The owner id is narrowed to 32 bits for the document.
  cursor = jsonz_addInt(cursor, "processID", static_cast<std::int32_t>(view.ownerProcessId()), grower);
  return jsonz_endObject(cursor, grower);
}

}  // namespace

template <class SessionT, class Iterator>
void SessionInformationJSONEncoder<SessionT, Iterator>::encode(Iterator first, Iterator last, char* buffer,
                                                               std::uint64_t bufferSize,
                                                               std::uint64_t* requiredSize,
                                                               zuerr::Status& status) noexcept {
  // An earlier failure leaves requiredSize and the caller's buffer untouched.
  if (status.code < 0) return;
  Document document;
  document.text = static_cast<char*>(std::calloc(kInitialCapacity, 1));
  if (document.text == nullptr) {
    raiseMemoryFull(&status, ZUERR_CONSTANT_SITE(zuapalerr_memoryFull));
    return;
  }
  document.capacity = kInitialCapacity;
  const zuerr::JsonGrower grower{growDocument, &document};
  char* cursor = jsonz_initBuffer(document.text, document.capacity, "{}");
  cursor = jsonz_addUInt(cursor, "formatVersion", kFormatVersion, &grower);
  cursor = jsonz_addUInt(cursor, "oldestCompatibleFormatVersion", kFormatVersion, &grower);
  cursor = jsonz_beginArray(cursor, "sessions", &grower);
  zuhtl::Vector<std::uint64_t> parents;
  // The walk stops at the first null cursor or failed status, including a failed insert into
  // parents.
  for (Iterator it = first; it != last && cursor != nullptr && status.code >= 0; ++it) {
    const SessionInfoView<SessionT>& view = *it;
    const std::uint64_t parent = view.parentSession();
    // Only the first record of each parent session is written. Later ones with the same parent are
    // found by a linear search and skipped.
    if (parent != kNoParentSession) {
      bool written = false;
      for (std::uint64_t p : parents) written = written || p == parent;
      if (written) continue;
      parents.insertFill(parents.size(), 1, parent, &status);
    }
    cursor = writeSession(cursor, view, &grower);
  }
  if (status.code < 0) return;
  if (cursor == nullptr) {
    raiseMemoryFull(&status, ZUERR_CONSTANT_SITE(zuapalerr_memoryFull));
    return;
  }
  const std::uint64_t length = std::strlen(document.text);
  // The size is reported before the buffer is checked, so a caller can learn it and call again.
  if (requiredSize != nullptr) *requiredSize = length;
  if (bufferSize == 0) return;
  // The terminator needs room too: a 100-character document needs bufferSize 101. With 100,
  // ERR_OUT_OF_MEMORY is raised and the buffer is not written.
  if (buffer == nullptr || length >= bufferSize) {
    raise(&status, ivierrors::ERR_OUT_OF_MEMORY, ZUERR_CONSTANT_SITE(ivierrors::ERR_OUT_OF_MEMORY));
    return;
  }
  std::memcpy(buffer, document.text, static_cast<std::size_t>(length + 1));
}

// Only this type pair has a definition to link against.
template class SessionInformationJSONEncoder<unsigned int, SessionInfoView<unsigned int>*>;

}  // namespace zuslid
