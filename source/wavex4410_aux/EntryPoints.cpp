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
    auto reader = std::make_unique<impexp::GetDesiredAttributeHelper>(impexp::kDriverLibraryFileName,
                                                                      impexp::kDriverFunctionPrefix);
    // The session takes the wrapper and the reader over as its construction starts.
    auto session = std::make_unique<impexp_auxTemplate::ImportExportSession>(
        owned.release(), reader.release(), language, resourceName, "", optionString,
        std::vector<impexp::DeviceDescription>{{resourceName, productCode}});
    impexp::registerImportExportSession(share(std::move(session)));
    impexp::registerValueRetargeters(vi);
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

namespace {

// The frame of the session functions: the IVI session lock for the whole call (the driver
// already holds it; the engine lets the same thread take it again), the session lent by the
// registry, and a failure reported for the handle (a failure to lock for handle 0).
template <typename Operation>
std::int32_t runSessionFunction(std::uint32_t vi, Operation&& operation) {
  zuerr::Status status;
  miivi::IviWrapper wrapper(vi);
  std::int32_t result = 0;
  try {
    miivi::SessionLock lock(&wrapper);
    try {
      const impexp::SessionPtr session = impexp::getImportExportSession(vi);
      result = operation(*session);
    } catch (const std::exception&) {
      report(status, vi);
    }
  } catch (const std::exception&) {
    report(status, 0);
  }
  return status.code != 0 ? status.code : result;
}

}  // namespace

ZU_EXTERN_C int32_t wavex4410_aux_ImportAttributeConfigurationFile(uint32_t vi, const char* filePath) {
  return runSessionFunction(vi, [&](impexp_auxTemplate::ImportExportSessionBase& session) {
    session.getImporterExporter().importFile(filePath);
    return 0;
  });
}

ZU_EXTERN_C int32_t wavex4410_aux_ExportAttributeConfigurationFile(uint32_t vi, const char* filePath) {
  return runSessionFunction(vi, [&](impexp_auxTemplate::ImportExportSessionBase& session) {
    session.getImporterExporter().exportFile(filePath);
    return 0;
  });
}

ZU_EXTERN_C int32_t wavex4410_aux_ImportAttributeConfigurationBuffer(uint32_t vi, int32_t sizeInBytes,
                                                                     const char* configuration) {
  return runSessionFunction(vi, [&](impexp_auxTemplate::ImportExportSessionBase& session) {
    session.getImporterExporter().importBuffer(sizeInBytes, configuration);
    return 0;
  });
}

ZU_EXTERN_C int32_t wavex4410_aux_ExportAttributeConfigurationBuffer(uint32_t vi, int32_t sizeInBytes,
                                                                     char* configuration) {
  return runSessionFunction(vi, [&](impexp_auxTemplate::ImportExportSessionBase& session) {
    return session.getImporterExporter().exportBuffer(sizeInBytes, configuration);
  });
}

ZU_EXTERN_C int32_t wavex4410_aux_SaveAttributes(uint32_t vi) {
  return runSessionFunction(vi, [&](impexp_auxTemplate::ImportExportSessionBase& session) {
    session.getSaverRestorer().save();
    return 0;
  });
}

ZU_EXTERN_C int32_t wavex4410_aux_RestoreAttributes(uint32_t vi) {
  return runSessionFunction(vi, [&](impexp_auxTemplate::ImportExportSessionBase& session) {
    session.getSaverRestorer().restore();
    return 0;
  });
}
