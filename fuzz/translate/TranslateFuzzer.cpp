// Formats status records whose elaboration is arbitrary text, with the translators the device
// API library registers, asking for every section and for the nested errors.
//
// The first input byte picks the language, the rest is the elaboration.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/jsonz/jsonz.h"
#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"
#include "support/zumxl/translateStatus.h"
#include "support/zuxlator/DefaultXlator.h"
#include "support/zuxlator/Registration.h"
#include "support/zuxlator/xlator.h"
#include "support/zuxlatorlua/LuaXlator.h"
#include "support/zuxlatorlua/RegistrationSettings.h"

namespace {

constexpr std::int32_t kError = -1074135024;  // 0xBFFA0010
constexpr std::uint32_t kAllSections =
    zuxlator::kFlagStatic | zuxlator::kFlagDynamic | zuxlator::kFlagDebug | zuxlator::kFlagNested;
constexpr std::uint32_t kLanguageCount = 6;

void check(bool condition) {
    if (!condition) std::abort();
}

// Every translation makes a session of its own and so a Lua state of its own, which costs
// milliseconds. The fuzzer makes the state once and hands each session a table that calls it
// and whose destroy leaves it alone. The host empties the Lua stack after every call, and
// what the scripts keep in their globals they keep between the nested levels of one
// translation as well.
zuxlator_xlator* sharedLua = nullptr;

void keepShared(zuxlator_xlator*) {}

char* sharedStaticDesc(zuxlator_xlator*, std::int32_t code, std::uint32_t language, zuxlator_allocator alloc,
                       void* context, zuerr::Status* status) {
    return sharedLua->getStaticDesc(sharedLua, code, language, alloc, context, status);
}

char* sharedDynamicDesc(zuxlator_xlator*, const char* elaboration, std::uint32_t language, const char* format,
                        zuxlator_allocator alloc, void* context, zuerr::Status* status) {
    return sharedLua->getDynamicDesc(sharedLua, elaboration, language, format, alloc, context, status);
}

zuxlator_xlator sharedTable{sizeof(zuxlator_xlator), keepShared, sharedStaticDesc, sharedDynamicDesc};

zuxlator_xlator* createSharedLuaXlator(const char* name, const char* registrationInfo,
                                       zuerr::Status* status) noexcept {
    if (sharedLua == nullptr) sharedLua = zuxlator::createDeviceApiLuaXlator(name, registrationInfo, status);
    return sharedLua != nullptr ? &sharedTable : nullptr;
}

// The registrations of the device API library, in its order.
const zuxlatorlua::RegistrationSettings luaSettings("wavex");
zuxlator::LocalXlatorRegistration luaXlator("mxlator_zu4410API", luaSettings.text(), createSharedLuaXlator);
zuxlator::LocalXlatorRegistration defaultXlator(zuxlator::kDefaultXlatorName, "{}",
                                                zuxlator::createDefaultXlator);

bool isWholeObject(const char* text) {
    if (text == nullptr || text[0] != '{') return false;
    const char* end = jsonz_findEnd(text);
    return end != nullptr && end[1] == '\0';
}

bool endsWith(const zuhtl::String& text, const char* tail) {
    const std::size_t n = std::strlen(tail);
    return text.length() >= n && std::strcmp(text.c_str() + text.length() - n, tail) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint32_t language = data[0] % kLanguageCount;
    const std::string elaboration(reinterpret_cast<const char*>(data) + 1, size - 1);

    zuerr::Status status;
    status.code = kError;
    check(status.setJson(elaboration.c_str()) != nullptr);

    zuhtl::String message;
    zuerr::Status error;
    zumxl_translateStatus(&status, language, kAllSections, &message, &error);

    // The record is only read.
    check(status.code == kError && std::strcmp(status.jsonText(), elaboration.c_str()) == 0);
    check(std::strlen(message.c_str()) == message.length());
    check(error.code <= 0);
    // Whatever failed is reported as an elaboration of its own, and closes the message.
    check(isWholeObject(error.jsonText()));
    if (error.code < 0) check(endsWith(message, error.jsonText()));
    return 0;
}
