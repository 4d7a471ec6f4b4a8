// The default translator "zuxlator_default": static descriptions from the shared errors
// directory alone, no dynamic descriptions.
#ifndef ZUXLATOR_DEFAULTXLATOR_H
#define ZUXLATOR_DEFAULTXLATOR_H

#include "support/zuxlator/xlator.h"

// The one default translator object; its destroy does nothing. Its getStaticDesc searches the
// errors directory (zuxlator_errorsDir) in the language of the language word, then in
// English; an invalid language index falls back to English silently. A code described
// nowhere raises -52006 with {"zuxlator_debug":{"zuxlator_defaultTranslator":"couldn't find
// description for code","code":...,"lang":0,"ade":...}}; a failure of the English search is
// reported as it is.
extern zuxlator_xlator zuxlator_defaultTranslator;

namespace zuxlator {

// Factory of the "zuxlator_default" registration: the default translator, or null when the
// status holds an error.
zuxlator_xlator* createDefaultXlator(const char* name, const char* registrationInfo,
                                     zuerr::Status* status) noexcept;

}  // namespace zuxlator

#endif
