// The message language of the auxiliary library's reports.
#ifndef MIIVI_LANGUAGEACCESSOR_H
#define MIIVI_LANGUAGEACCESSOR_H

#include <cstdint>

#include "miivi/ReaderWriterLock.h"
#include "miivi/SessionRegistry.h"

namespace miivi {

class LanguageAccessorInterface {
 public:
  virtual ~LanguageAccessorInterface() = default;
  // The language of the handle's session in the accessor's registry, else the default.
  virtual std::uint32_t getLanguage(IviWrapperInterface& wrapper) = 0;
  // Stored as given.
  virtual void setDefaultLanguage(std::int32_t language) = 0;
};

// The host environment's functions, looked up by name in the process's global symbols.
using GetLangStrFunction = std::int32_t (*)(unsigned char* lengthPrefixedName);
using PStrCmpFunction = std::int32_t (*)(const unsigned char* a, const unsigned char* b);
using SymbolLookup = void* (*)(const char* name);

// The host's language index: "French" 1, "German" 2, "Japanese" 3, "Korean" 4, "ChineseS" 5,
// compared with the host's own PStrCmp; 0 (English) for any other name and when either
// function is missing.
std::int32_t probeHostLanguage(SymbolLookup lookup) noexcept;
// The lookup in the process's global scope (the program and the libraries loaded globally).
void* findGlobalSymbol(const char* name) noexcept;

template <typename T>
class LanguageAccessor : public LanguageAccessorInterface {
 public:
  LanguageAccessor(SessionRegistryInterface<T>* registry, std::int32_t defaultLanguage)
      : registry_(registry), defaultLanguage_(defaultLanguage) {}
  LanguageAccessor(const LanguageAccessor&) = delete;
  LanguageAccessor& operator=(const LanguageAccessor&) = delete;

  std::uint32_t getLanguage(IviWrapperInterface& wrapper) override;
  void setDefaultLanguage(std::int32_t language) override {
    ReaderWriterLock::WriteScope writer(lock_);
    defaultLanguage_ = language;
  }

  // The process's accessor over the process's registry of miivi::Session, made on first use
  // (its default language probed from the host then). A platform object that cannot be made
  // is thrown; a later call tries again.
  static LanguageAccessorInterface& instance();

 private:
  SessionRegistryInterface<T>* registry_;
  std::int32_t defaultLanguage_;
  ReaderWriterLock lock_;
};

}  // namespace miivi

#endif
