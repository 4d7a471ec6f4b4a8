/*
 * Converts failed platform tStatus values and local checks into thrown zuerr::Exception objects.
 * These can carry a translator entry holding either a text string or a comment object. The block
 * helpers call the interface framework with a local status and throw as soon as it reports an
 * error.
 */
#include "zuhsaiconfig/ConfigErrors.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "support/jsonz/jsonz.h"
#include "support/zuerr/Exception.h"
#include "support/zuxlator/json1.h"
#include "support/zuxlator/xlator.h"
#include "zuifw/zuifwErrors.h"

namespace zuhsaiconfig {

void throwIfFailed(const nZUAPALS100::tStatus& status) {
  if (!status.isError()) return;
  zuerr::Exception error;
  status.mergeInto(error.status);
  throw error;
}

void throwIfFailedQuietly(const nZUAPALS100::tStatus& status) {
  // Stays silent while another exception is propagating, so it can run in a destructor during
  // unwinding without terminating the program.
  if (std::uncaught_exceptions() > 0) return;
  throwIfFailed(status);
}

namespace {

[[noreturn]] void raiseItem(std::int32_t code, const zuerr::ErrorConstantSite& site, const char* text,
                            const char* comment) {
  zuerr::Exception error;
  // Details are attached only when the status accepts the code; otherwise the exception is thrown
  // with whatever it already holds.
  if (error.status.setCodeWithConstant(code, site)) {
    zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(zuxlator::kDeviceApiXlatorName, &error.status);
    // Text takes precedence: when both are given, only the text is added and the comment is
    // dropped.
    if (cursor.cursor != nullptr && text != nullptr) {
      cursor.cursor = jsonz_addString(cursor.cursor, nullptr, text, &cursor.grower);
    } else if (cursor.cursor != nullptr && comment != nullptr) {
      char* p = jsonz_beginObject(cursor.cursor, nullptr, &cursor.grower);
      p = jsonz_addString(p, "type", "comment", &cursor.grower);
      p = jsonz_addString(p, "comment", comment, &cursor.grower);
      cursor.cursor = jsonz_endObject(p, &cursor.grower);
    }
  }
  throw error;
}

}  // namespace

void raiseTranslated(std::int32_t code, const zuerr::ErrorConstantSite& site, const char* text) {
  raiseItem(code, site, text, nullptr);
}

void raiseWithComment(std::int32_t code, const zuerr::ErrorConstantSite& site, const char* comment) {
  raiseItem(code, site, nullptr, comment);
}

void checkBlockVersion(const zuifw::ContextInterface& block, std::uint16_t version, std::uint16_t oldestCompatible,
                       const char* file, int line) {
  nZUAPALS100::tStatus status;
  bool tooOld = false;
  bool tooNew = false;
  // A failure of the check itself is thrown before either flag is read. If both flags were set,
  // only too-old would be raised.
  block.checkVersion(version, oldestCompatible, false, &tooOld, &tooNew, status);
  throwIfFailed(status);
  if (tooOld) {
    const zuerr::ErrorConstantSite site{{file, line, "zu4410api"}, "zuifw_errors:: kErrorAddressSpaceTooOld"};
    raiseTranslated(zuifw_errors::kErrorAddressSpaceTooOld, site, "Target Version is too old");
  }
  if (tooNew) {
    const zuerr::ErrorConstantSite site{{file, line, "zu4410api"}, "zuifw_errors:: kErrorAddressSpaceTooNew"};
    raiseTranslated(zuifw_errors::kErrorAddressSpaceTooNew, site, "Target Version is too new");
  }
}

zuifw::ContextInterface* findBlock(const zuifw::ContextInterface& parent, std::uint16_t uid, std::uint8_t instance) {
  nZUAPALS100::tStatus status;
  // The returned pointer is handed back as is; only the status decides whether this throws.
  zuifw::ContextInterface* block = parent.findSubsystem(uid, instance, status);
  throwIfFailed(status);
  return block;
}

void checkIndex(std::size_t index, std::size_t count) {
  if (index < count) return;
  char text[128];
  // The message follows the wording of libstdc++'s vector::at. For example, index 5 with count 3
  // gives "... (which is 5) >= this->size() (which is 3)".
  std::snprintf(text, sizeof text, "vector::_M_range_check: __n (which is %zu) >= this->size() (which is %zu)", index,
                count);
  throw std::out_of_range(text);
}

}  // namespace zuhsaiconfig
