// The driver's private session attribute (boolean, neither user-readable nor user-writable, so
// never exported) by which the driver's import functions ask the auxiliary import to reset
// every attribute after the document was checked and before its first write.
#ifndef IMPEXP_IMPORTRESETATTRIBUTE_H
#define IMPEXP_IMPORTRESETATTRIBUTE_H

#include <cstdint>

namespace impexp {

constexpr std::uint32_t kAttributeImportReset = 1100190;

}  // namespace impexp

#endif
