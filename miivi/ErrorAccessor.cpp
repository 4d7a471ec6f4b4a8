/*
 * Reads a session's error codes and elaboration text through a wrapper, turns each non-zero code
 * into translated text, and joins the parts into a caller's fixed buffer. getError and
 * getErrorWithoutClearing both go through readError, which takes the codes from getErrorInfo when
 * clearing with a non-zero size, and from the two code attributes otherwise. describeCode fills
 * one Status per code and asks the translator wrapper for its text. FixedTextBuffer keeps every
 * write terminated and truncates instead of overflowing. One accessor over one translator wrapper
 * is made at load and returned by processErrorAccessor.
 */
#include "miivi/ErrorAccessor.h"

#include <cstring>
#include <memory>
#include <vector>

#include "miivi/AuxErrors.h"
#include "miivi/ErrorReporting.h"
#include "miivi/IviWrapper.h"
#include "miivi/Raise.h"
#include "support/zuxlator/json1.h"

namespace miivi {

namespace {

constexpr zuivi::ViAttr kPrimaryErrorAttribute = 1050101;
constexpr zuivi::ViAttr kSecondaryErrorAttribute = 1050102;
constexpr zuivi::ViAttr kErrorTextAttribute = 1050103;
// A size query composes into kSizeQueryRoom bytes, so at most 4095 characters are measured and the
// largest reported size is 4096.
constexpr std::size_t kErrorTextRoom = 1024;
constexpr std::size_t kSizeQueryRoom = 4096;
// The caller's message must hold 256 bytes, and text past 255 characters is dropped.
constexpr std::size_t kMessageRoom = 256;
constexpr const char* kNoCodeDescription = "Could not retrieve error description";
constexpr const char* kParagraph = "\n\n";

[[noreturn]] void raiseNullParameter() {
  Raise(engineCode(MIIVI_IVI_ERROR_NULL_POINTER), MIIVI_ENGINE_CODE_SITE(MIIVI_IVI_ERROR_NULL_POINTER))
      .comment("Null parameter received.")
      .raise();
}

[[noreturn]] void raiseNegativeSize() {
  Raise(ivierrors::ERR_INVALID_VALUE, ZUERR_CONSTANT_SITE(ivierrors::ERR_INVALID_VALUE))
      .comment("The buffer size is negative.")
      .raise();
}

// A secondary code the engine made for an invalid parameter at position 1 to 9.
bool isParameterPositionCode(IviWrapperInterface* wrapper, std::int32_t secondary) {
  // Asks the engine for each position's code instead of computing it, so positions 1 through 9 are
  // the only ones compared.
  for (zuivi::ViInt32 position = 1; position <= 9; ++position) {
    if (wrapper->paramPositionError(position, 1) == secondary) return true;
  }
  return false;
}

void appendParagraph(FixedTextBuffer& target, const char* text) {
  // Empty text adds nothing, not even the separator. The separator goes only between parts, so
  // appending A and then B gives A, two newlines, B.
  if (text[0] == '\0') return;
  if (!target.empty()) target.append(kParagraph);
  target.append(text);
}

}  // namespace

FixedTextBuffer::FixedTextBuffer(char* data, std::size_t capacity) noexcept
    : data_(data), capacity_(capacity), length_(0) {
  // Terminating at once makes a buffer that is never appended to read as the empty string.
  if (data_ != nullptr && capacity_ > 0) data_[0] = '\0';
}

void FixedTextBuffer::append(const char* text) noexcept {
  if (data_ == nullptr || capacity_ == 0 || text == nullptr) return;
  // Keeps one byte for the terminator, and length_ never exceeds capacity_ - 1, so this cannot go
  // negative. For example, capacity 8 with length 5 gives room 2, and appending "xyz" stores "xy".
  const std::size_t room = capacity_ - 1 - length_;
  std::size_t count = std::strlen(text);
  if (count > room) count = room;
  std::memcpy(data_ + length_, text, count);
  length_ += count;
  data_[length_] = '\0';
}

void ErrorAccessor::describeCode(std::int32_t language, std::int32_t code, FixedTextBuffer& target,
                                 std::int32_t flags) {
  zuerr::Status status;
  // With code 0 the status stays empty. Otherwise translator info is added only when setting the
  // code succeeds.
  if (code != 0 && status.setCodeWithConstant(code, ZUERR_CONSTANT_SITE(errorCode))) {
    zuxlator::json1::addTranslatorInfo(kTranslatorName, &status);
  }
  zuhtl::String text;
  zuerr::Status error;
  // Bit 0x1 is always added to the caller's flags. A negative translation error appends a fixed
  // sentence instead of the text.
  mxl_->translateStatus(&status, language, flags | 0x1, &text, &error);
  target.append(error.code < 0 ? kNoCodeDescription : text.c_str());
}

void ErrorAccessor::getErrorMessage(std::int32_t language, std::int32_t code, char* message, std::int32_t flags) {
  if (message == nullptr) raiseNullParameter();
  FixedTextBuffer target(message, kMessageRoom);
  describeCode(language, code, target, flags);
}

std::int32_t ErrorAccessor::readError(std::int32_t language, IviWrapperInterface* wrapper, bool skip,
                                      std::int32_t* code, std::int32_t bufferSize, char* buffer, std::int32_t flags,
                                      bool clearing) {
  // Null pointers are allowed only for a size query. The null check comes first, so a negative
  // size with a null buffer raises the null-pointer error.
  if (bufferSize != 0 && (code == nullptr || buffer == nullptr)) raiseNullParameter();
  if (bufferSize < 0) raiseNegativeSize();
  char elaboration[kErrorTextRoom] = {};
  zuivi::ViStatus status =
      wrapper->getAttributeViString(nullptr, kErrorTextAttribute, 0, kErrorTextRoom, elaboration, 1);
  // An engine failure is returned before *code is touched.
  if (status < 0) return status;
  // Forces termination in case the engine filled the whole array.
  elaboration[kErrorTextRoom - 1] = '\0';

  zuivi::ViStatus primary = 0;
  zuivi::ViStatus secondary = 0;
  // A size query reads the attributes even when clearing, so it leaves the error information in
  // place.
  if (clearing && bufferSize != 0) {
    status = wrapper->getErrorInfo(&primary, &secondary, nullptr, 1);
  } else {
    status = wrapper->getAttributeViInt32(nullptr, kPrimaryErrorAttribute, 0, &primary, 1);
    if (status >= 0) status = wrapper->getAttributeViInt32(nullptr, kSecondaryErrorAttribute, 0, &secondary, 1);
  }
  if (status < 0) return status;

  std::vector<char> scratch;
  char* data = buffer;
  std::size_t capacity = static_cast<std::size_t>(bufferSize);
  if (bufferSize == 0) {
    scratch.assign(kSizeQueryRoom, '\0');
    data = scratch.data();
    capacity = kSizeQueryRoom;
  }
  FixedTextBuffer target(data, capacity);
  if (primary != 0) describeCode(language, primary, target, flags);
  // isParameterPositionCode runs only when skip is set, so without skip every non-zero secondary
  // code is described.
  if (secondary != 0 && !(skip && isParameterPositionCode(wrapper, secondary))) {
    // The separator is added here because describeCode appends without one.
    if (!target.empty()) target.append(kParagraph);
    describeCode(language, secondary, target, flags);
  }
  appendParagraph(target, elaboration);
  if (code != nullptr) *code = primary;
  if (bufferSize != 0) return 0;
  // The size counts the terminator: 10 characters of text give 11. A primary code whose text came
  // out empty still gives 1.
  if (primary != 0 || !target.empty()) return static_cast<std::int32_t>(target.length() + 1);
  return 0;
}

std::int32_t ErrorAccessor::getError(std::int32_t language, IviWrapperInterface* wrapper, bool skip,
                                     std::int32_t* code, std::int32_t bufferSize, char* buffer, std::int32_t flags) {
  return readError(language, wrapper, skip, code, bufferSize, buffer, flags, true);
}

std::int32_t ErrorAccessor::getErrorWithoutClearing(std::int32_t language, IviWrapperInterface* wrapper, bool skip,
                                                    std::int32_t* code, std::int32_t bufferSize, char* buffer,
                                                    std::int32_t flags) {
  return readError(language, wrapper, skip, code, bufferSize, buffer, flags, false);
}

void ErrorAccessor::getNullSessionError(std::int32_t language, IviWrapperFactoryInterface* factory,
                                        std::int32_t code, std::int32_t bufferSize, char* buffer,
                                        std::int32_t flags) {
  // Returns silently for code 0, a null factory, or a null buffer with a positive size. A null
  // buffer with size 0 becomes a size query whose result is discarded.
  if (code == 0 || factory == nullptr || (buffer == nullptr && bufferSize > 0)) return;
  // Exceptions derived from std::exception are swallowed, so nothing of that kind reaches the
  // caller.
  try {
    const std::unique_ptr<IviWrapperInterface> wrapper(factory->create(0));
    std::int32_t stored = 0;
    getError(language, wrapper.get(), true, &stored, bufferSize, buffer, flags);
    // On a code mismatch the buffer is emptied only if it has room.
    if (stored != code && bufferSize > 0) buffer[0] = '\0';
  } catch (const std::exception&) {
  }
}

namespace {
// processMxl is defined before processAccessor in this file, so it is constructed before the
// accessor that stores its address.
MxlWrapper processMxl;
ErrorAccessor processAccessor(&processMxl);
}  // namespace

ErrorAccessorInterface& processErrorAccessor() noexcept { return processAccessor; }

}  // namespace miivi
