// The translators of the auxiliary library: the default translator alone. The library's own
// errors name "mxlator_wavex", which it does not carry: the translator manager supplies it where
// one is installed, and without one they are explained from the error-description files.
#include "support/zusysq/zusysq.h"
#include "support/zuxlator/DefaultXlator.h"
#include "support/zuxlator/Registration.h"

namespace {

// The directory table is read while the library is loaded, as the other libraries do, so that
// the first translation does not pay for it.
const bool directoriesLoaded = [] {
  zuhtl::String directory;
  zuerr::Status status;
  zusysq_multiarchLibDir(directory, &status);
  return true;
}();

zuxlator::LocalXlatorRegistration defaultXlator(zuxlator::kDefaultXlatorName, "{}",
                                                zuxlator::createDefaultXlator);

}  // namespace
