/*
 * Implements the default translator as one static object whose static-description callback looks
 * up a code in the shared errors directory, first in the requested language and then in English.
 * The text it finds is copied into memory from the caller's allocator. createDefaultXlator hands
 * out that same object on every call, which is why its destroy callback has nothing to release.
 */
#include "support/zuxlator/DefaultXlator.h"

#include <cstring>

#include "support/zuapal/zuapalerr.h"
#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"
#include "support/zuxlator/ElaborationWriter.h"
#include "support/zuxlator/ErrorDescriptionFiles.h"

namespace {

using zuxlator::kComponent;
constexpr int kEnglish = 0;

void destroyDefault(zuxlator_xlator*) {}

char* getDefaultStaticDesc(zuxlator_xlator*, std::int32_t code, std::uint32_t language,
                           zuxlator_allocator alloc, void* context, zuerr::Status* status) {
  // Returns null without touching anything when the status already failed or no allocator was
  // given, so a caller's earlier error is never overwritten.
  if (status == nullptr || status->code < 0 || alloc == nullptr) return nullptr;
  zuhtl::String errorsDirectory;
  zuxlator_errorsDir(&errorsDirectory, status);
  if (status->code < 0) return nullptr;

  zuhtl::String description;
  const int requested = static_cast<int>(zuxlator::languageIndex(language));
  zuerr::Status search;
  if (requested != kEnglish) {
    // Another language may lack its directory or the code: English is the fallback.
    zuxlator_findErrorDescriptionFromErrorsDir(errorsDirectory.c_str(), code, requested, &description,
                                               &search);
    // The error is dropped by setting the code back to zero and calling setJson. Every search
    // function returns at once on a negative status, and the English search below must still run.
    if (search.code < 0) {
      search.code = 0;
      search.setJson();
    }
  }
  if (requested == kEnglish || description.empty()) {
    zuxlator_findErrorDescriptionFromErrorsDir(errorsDirectory.c_str(), code, kEnglish, &description,
                                               &search);
    if (search.code < 0) {
      status->mergeFrom(search);
      return nullptr;
    }
  }
  // lang is reported as 0 whatever language was asked, since English is the last place searched.
  if (description.empty()) {
    if (status->setCodeWithConstant(zuapalerr_resourceNotFound,
                                    ZUERR_CONSTANT_SITE_IN(kComponent, zuapalerr_resourceNotFound))) {
      zuxlator::ElaborationWriter(status)
          .beginObject("zuxlator_debug")
          .add("zuxlator_defaultTranslator", "couldn't find description for code")
          .add("code", code)
          .add("lang", kEnglish)
          .add("ade", static_cast<std::int32_t>(zuxlator::developmentEnvironment(language)))
          .endObject();
    }
    return nullptr;
  }
  // One byte more than the length for the terminating NUL, so "Disk full" needs 10 bytes. A null
  // from the allocator is returned as it is.
  char* text = static_cast<char*>(alloc(nullptr, description.length() + 1, context, status));
  if (text == nullptr) return nullptr;
  std::memcpy(text, description.c_str(), description.length() + 1);
  return text;
}

}  // namespace

zuxlator_xlator zuxlator_defaultTranslator = {sizeof(zuxlator_xlator), destroyDefault, getDefaultStaticDesc,
                                              nullptr};

namespace zuxlator {

zuxlator_xlator* createDefaultXlator(const char*, const char*, zuerr::Status* status) noexcept {
  if (status == nullptr || status->code < 0) return nullptr;
  return &zuxlator_defaultTranslator;
}

}  // namespace zuxlator
