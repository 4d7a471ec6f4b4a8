// The translators of the auxiliary library. It carries no Lua translator: the statuses of the
// driver ("mxlator_wavex") and of the device API are explained through the translator manager,
// and without it by the default translator's error-description files.
#include "support/zuxlator/DefaultXlator.h"
#include "support/zuxlator/Registration.h"

namespace {

zuxlator::LocalXlatorRegistration defaultXlator(zuxlator::kDefaultXlatorName, "{}",
                                                zuxlator::createDefaultXlator);

}  // namespace
