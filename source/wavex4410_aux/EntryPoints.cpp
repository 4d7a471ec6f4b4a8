// The C entry points of the auxiliary library.
#include <memory>
#include <new>

#include "impexp/ImportExportSession.h"
#include "miivi/ErrorReporting.h"
#include "miivi/IviWrapper.h"
#include "miivi/LanguageAccessor.h"
#include "miivi/Raise.h"
#include "support/zuapal/zuapalerr.h"
#include "wavex4410_aux.h"

namespace {

// Only inside a catch handler: the exception in flight becomes the status and, translated in
// the default language, the error information of the handle.
void report(zuerr::Status& status, std::uint32_t vi) {
  miivi::IviWrapper languageWrapper(vi);
  std::uint32_t language = 0;
  try {
    language = miivi::LanguageAccessor<miivi::Session>::instance().getLanguage(languageWrapper);
  } catch (const std::exception&) {
    // Without the accessor the report is in English.
  }
  miivi::MxlWrapper mxl;
  miivi::IviWrapper wrapper(vi);
  miivi::reportErrorToIvi(&status, &wrapper, &mxl, language, 0x40000000);
}

impexp::SessionPtr share(std::unique_ptr<impexp_auxTemplate::ImportExportSession> session) {
  try {
    return impexp::SessionPtr(std::move(session));
  } catch (const std::bad_alloc&) {
    miivi::Raise(zuapalerr_memoryFull, ZUERR_CONSTANT_SITE(zuapalerr_memoryFull)).raise();
  }
}

}  // namespace

ZU_EXTERN_C int32_t wavex4410_aux_Initialize(uint32_t vi) {
  zuerr::Status status;
  miivi::IviWrapperFactory factory;
  try {
    std::unique_ptr<miivi::IviWrapperInterface> owned(factory.create(vi));
    auto& wrapper = static_cast<miivi::IviWrapper&>(*owned);
    const std::int32_t language = impexp::readSessionLanguage(wrapper);
    const std::string resourceName = impexp::readResourceName(wrapper);
    const std::string optionString = impexp::buildOptionString(wrapper);
    const std::int32_t productCode = impexp::readProductCode(wrapper);
    auto session = std::make_unique<impexp_auxTemplate::ImportExportSession>(
        owned.get(), language, resourceName, "", optionString,
        std::vector<impexp::DeviceDescription>{{resourceName, productCode}});
    owned.release();
    impexp::registerImportExportSession(share(std::move(session)));
  } catch (const std::exception&) {
    report(status, 0);
  }
  return status.code;
}

ZU_EXTERN_C int32_t wavex4410_aux_Close(uint32_t vi) {
  zuerr::Status status;
  try {
    impexp::removeImportExportSession(vi);
  } catch (const std::exception&) {
    report(status, 0);
  }
  return status.code;
}
