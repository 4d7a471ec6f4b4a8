// Declarations of the IVI engine functions the product calls (libivi is linked), made from
// the table in IviEngineFunctions.h. Product code includes this header, never the engine's.
#ifndef SUPPORT_IVIENGINE_IVIENGINE_H
#define SUPPORT_IVIENGINE_IVIENGINE_H

#include "support/iviengine/IviEngineFunctions.h"
#include "support/iviengine/IviEngineTypes.h"

namespace zuivi {
extern "C" {
#define ZUIVI_DECLARE(ReturnType, name, parameters, arguments) ReturnType name parameters;
ZUIVI_ENGINE_FUNCTIONS(ZUIVI_DECLARE)
#undef ZUIVI_DECLARE
}
}  // namespace zuivi

#endif
