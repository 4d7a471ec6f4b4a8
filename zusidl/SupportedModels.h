// The digitizer models the driver names, the message languages it accepts, and the creation of
// a driver's IVI session from the caller's resource name and option string.
#ifndef ZUSIDL_SUPPORTEDMODELS_H
#define ZUSIDL_SUPPORTEDMODELS_H

#include <cstdint>

#include "support/iviengine/IviEngineTypes.h"
#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"

namespace wavex4410 {
namespace nZUSIDL100 {

// English, Japanese, French, German and the invalid marker, ended by -1. Korean and Simplified
// Chinese are not accepted by the driver library.
extern const std::int32_t kAcceptedLanguages[];

// The driver's attribute that holds the session's message language.
constexpr zuivi::ViAttr kAttrSessionLanguage = 1199999;

// Whether value occurs in the list before its terminator -1.
bool isValueInList(std::int32_t value, const std::int32_t* list) noexcept;

struct SupportedModel {
  const char* boardType;
  const char* model;
  std::uint32_t productId;
  // Bit 0: not listed; bit 1: not matched by findProductIdByModel.
  std::uint32_t flags;
};
constexpr std::uint32_t kModelNotListed = 1;
constexpr std::uint32_t kModelNotMatched = 2;

extern const SupportedModel kSupportedModels[];
extern const std::size_t kSupportedModelCount;

// The product identifier of a simulated session without "Model" and "BoardType".
std::uint32_t defaultProductId() noexcept;
// The accessory model's row ("PXI" / "3597").
std::uint32_t accessoryProductId() noexcept;

// "ZU " + board type + "-" + model appended to name; -52000 in status when out of memory.
void formatModelName(const SupportedModel& row, zuhtl::String& name, zuerr::Status* status) noexcept;

// The identifier of the first row (skipping those not matched) whose model is model and, when
// boardType is not empty, whose board type is boardType; the default identifier when both are
// empty; 0 when nothing matches. Null texts count as empty.
std::uint32_t findProductIdByModel(const char* model, const char* boardType) noexcept;

// Appends the model name and "," of every listed row, in table order.
void listSupportedModels(zuhtl::String& models, zuerr::Status* status) noexcept;

// The model name of the first row of the identifier, whatever its flags; empty when none.
void getModelNameByProductId(std::uint32_t productId, zuhtl::String& name, zuerr::Status* status) noexcept;

// The drivers whose devices the system configuration is asked about.
const char* getSupportedDriverNames() noexcept;

// Creates the IVI session of a driver: parses "Language" out of the option string (or the
// session's DriverSetup), resolves a logical name, creates the session under the prefix and
// stores the session's language (attribute 1199999). The language is normalised in place
// (0..5 or 6, then 0 unless accepted). The out session is written on every return (0 when none
// was made); a failure after its creation leaves it there for the caller to dispose of. A
// DriverSetup language that is not accepted gives 0xBFFA004C. Warnings are not passed on.
zuivi::ViStatus createIviSession(const char* prefix, const char* resourceName, const char* optionString,
                                 zuhtl::String& resourceNameToUse, zuhtl::String& optionStringToUse,
                                 zuivi::ViSession* session, std::uint16_t* isLogicalName, std::int32_t* language,
                                 const std::int32_t* acceptedLanguages) noexcept;

}  // namespace nZUSIDL100
}  // namespace wavex4410

#endif
