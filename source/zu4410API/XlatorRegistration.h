// The device API library's translators, offered to a translator manager outside the library.
#ifndef ZU4410API_XLATORREGISTRATION_H
#define ZU4410API_XLATORREGISTRATION_H

#include "include/zu_export.h"
#include "support/zuerr/Status.h"
#include "support/zuxlator/xlator.h"

// Creates the library's translator of that name ("mxlator_zu4410API") with the caller's
// registration JSON; the caller destroys it through its own destroy entry. Null, with nothing
// changed, when the status already holds an error; null with -52005 for a name the library does
// not export (case-sensitive). Never throws.
ZU_EXTERN_C ZU_EXPORT zuxlator_xlator* zuxlator_exported_create(const char* name,
                                                                const char* registrationInfo,
                                                                zuerr::Status* status);

#endif
