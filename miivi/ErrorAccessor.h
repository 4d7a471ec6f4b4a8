// Reads the engine's error information of a session and describes its codes through the
// message translator, in the caller's language.
#ifndef MIIVI_ERRORACCESSOR_H
#define MIIVI_ERRORACCESSOR_H

#include <cstddef>
#include <cstdint>

namespace miivi {

class IviWrapperInterface;
class IviWrapperFactoryInterface;
class MxlWrapper;

// A caller's character buffer used as an append-only, always terminated text: what does not
// fit below capacity - 1 is dropped.
class FixedTextBuffer {
 public:
  FixedTextBuffer(char* data, std::size_t capacity) noexcept;
  void append(const char* text) noexcept;
  std::size_t length() const noexcept { return length_; }
  bool empty() const noexcept { return length_ == 0; }

 private:
  char* data_;
  std::size_t capacity_;
  std::size_t length_;
};

class ErrorAccessorInterface {
 public:
  virtual ~ErrorAccessorInterface() = default;
  // The description of the code into message (256 characters); null message → 0xBFFA0058.
  virtual void getErrorMessage(std::int32_t language, std::int32_t code, char* message, std::int32_t flags) = 0;
  // The descriptions of the primary and secondary codes and the elaboration of the wrapper's
  // error information, separated by empty lines. With bufferSize 0 a size query (the length
  // needed with its terminator, or 0 when there is no error) that clears nothing; otherwise the
  // text goes to buffer, *code gets the primary code, the result is 0 and the engine's error
  // information is cleared. A secondary "parameter n is invalid" code (n = 1..9) is left out
  // when skipParameterPositionSecondary is set. A failing engine read is the (negative) result;
  // null code or buffer with a non-zero size → 0xBFFA0058.
  virtual std::int32_t getError(std::int32_t language, IviWrapperInterface* wrapper,
                                bool skipParameterPositionSecondary, std::int32_t* code, std::int32_t bufferSize,
                                char* buffer, std::int32_t flags) = 0;
  // The error information of the null session (the calling thread's failures without a
  // session), read and cleared as by getError; buffer is emptied when the stored code is not
  // code. Nothing happens for code 0. Never throws.
  virtual void getNullSessionError(std::int32_t language, IviWrapperFactoryInterface* factory, std::int32_t code,
                                   std::int32_t bufferSize, char* buffer, std::int32_t flags) = 0;
  // getError that never clears the engine's error information.
  virtual std::int32_t getErrorWithoutClearing(std::int32_t language, IviWrapperInterface* wrapper,
                                               bool skipParameterPositionSecondary, std::int32_t* code,
                                               std::int32_t bufferSize, char* buffer, std::int32_t flags) = 0;
};

class ErrorAccessor : public ErrorAccessorInterface {
 public:
  explicit ErrorAccessor(MxlWrapper* mxl) noexcept : mxl_(mxl) {}
  void getErrorMessage(std::int32_t language, std::int32_t code, char* message, std::int32_t flags) override;
  std::int32_t getError(std::int32_t language, IviWrapperInterface* wrapper, bool skipParameterPositionSecondary,
                        std::int32_t* code, std::int32_t bufferSize, char* buffer, std::int32_t flags) override;
  void getNullSessionError(std::int32_t language, IviWrapperFactoryInterface* factory, std::int32_t code,
                           std::int32_t bufferSize, char* buffer, std::int32_t flags) override;
  std::int32_t getErrorWithoutClearing(std::int32_t language, IviWrapperInterface* wrapper,
                                       bool skipParameterPositionSecondary, std::int32_t* code,
                                       std::int32_t bufferSize, char* buffer, std::int32_t flags) override;

 private:
  std::int32_t readError(std::int32_t language, IviWrapperInterface* wrapper, bool skip, std::int32_t* code,
                         std::int32_t bufferSize, char* buffer, std::int32_t flags, bool clearing);
  void describeCode(std::int32_t language, std::int32_t code, FixedTextBuffer& target, std::int32_t flags);

  MxlWrapper* mxl_;
};

// The accessor made at load over the translator wrapper made at load; both live until unload.
ErrorAccessorInterface& processErrorAccessor() noexcept;

}  // namespace miivi

#endif
