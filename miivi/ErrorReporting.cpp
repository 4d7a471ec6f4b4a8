/*
 * Turns the exception being handled into a status, then has the translator render that status as
 * text, and hands code and text to the engine as error information. translateException must run
 * inside a catch handler. reportErrorToIvi calls it first, then mapStatusCode, then
 * translateStatus, so the text describes the merged status.
 */
#include "miivi/ErrorReporting.h"

#include <exception>
#include <new>
#include <string>

#include "miivi/AuxErrors.h"
#include "support/zuerr/Exception.h"
#include "miivi/IviWrapper.h"
#include "support/zumxl/translateStatus.h"

namespace miivi {

namespace {

void raiseWithWhat(zuerr::Status* status, std::int32_t code, const zuerr::ErrorConstantSite& site, const char* what) {
  // When the code is not taken, no item is added and the status stays as it was.
  if (!status->setCodeWithConstant(code, site)) return;
  status->appendString(status->rootCursor(2), "std_exception_what", what != nullptr ? what : "");
}

}  // namespace

void MxlWrapper::translateStatus(const zuerr::Status* status, std::int32_t language, std::int32_t flags,
                                 zuhtl::String* text, zuerr::Status* error) {
  zumxl_translateStatus(status, static_cast<std::uint32_t>(language), static_cast<std::uint32_t>(flags), text, error);
}

void MxlWrapper::mapStatusCode(zuerr::Status*) {}

void translateException(zuerr::Status* status) {
  try {
    // Rethrowing with no exception being handled ends the program through std::terminate. An
    // exception of no caught type leaves this function unchanged.
    throw;
  } catch (zuerr::ExceptionBase& e) {
    status->moveFrom(e.status);
  } catch (const std::bad_alloc& e) {
    raiseWithWhat(status, Errors::outOfMemoryError, ZUERR_CONSTANT_SITE(Errors::outOfMemoryError), e.what());
  } catch (const std::exception& e) {
    raiseWithWhat(status, Errors::internalSoftwareError, ZUERR_CONSTANT_SITE(Errors::internalSoftwareError),
                  e.what());
  }
}

void reportErrorToIvi(zuerr::Status* status, IviWrapperInterface* wrapper, MxlWrapper* mxl, std::uint32_t language,
                      std::int32_t flags) {
  translateException(status);
  mxl->mapStatusCode(status);
  std::string message;
  {
    zuhtl::String text;
    zuerr::Status error;
    // The first call asks for the dynamic part; the language goes through as int32 and back to
    // uint32 inside translateStatus.
    mxl->translateStatus(status, static_cast<std::int32_t>(language), flags | 0xA, &text, &error);
    if (error.code >= 0 && text.empty()) {
      // Nothing to elaborate (a status without items): the code's own description instead,
      // so that no failure reaches the engine without words.
      mxl->translateStatus(status, static_cast<std::int32_t>(language), flags | 0x1, &text, &error);
    }
    // A failure in either call gives kNoDescription; both calls share the same error status.
    message = error.code < 0 ? kNoDescription : text.c_str();
  }
  if (message.size() > kLongestElaboration) message.replace(1020, 3, "...");
  wrapper->setErrorInfo(0, status->code, 0, message.c_str(), 1);
}

}  // namespace miivi
