// Raises a status the way the device API does, prints its elaboration (the code with its site,
// the translator that is to explain it and the values the explanation needs), and then the
// message a user reads, as the status formatter builds it in a few languages.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>

#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Status.h"
#include "support/zumxl/Languages.h"
#include "support/zumxl/translateStatus.h"
#include "support/zusysq/zusysq.h"
#include "support/zuxlator/DefaultXlator.h"
#include "support/zuxlator/Registration.h"
#include "support/zuxlator/json1.h"
#include "support/zuxlatorlua/LuaXlator.h"
#include "support/zuxlatorlua/RegistrationSettings.h"

namespace {

// The translators the device API library registers: its errors name "mxlator_zu4410API".
const zuxlatorlua::RegistrationSettings luaSettings("wavex");
zuxlator::LocalXlatorRegistration luaXlator("mxlator_zu4410API", luaSettings.text(),
                                            zuxlator::createDeviceApiLuaXlator);
zuxlator::LocalXlatorRegistration defaultXlator(zuxlator::kDefaultXlatorName, "{}",
                                                zuxlator::createDefaultXlator);

constexpr std::int32_t errorInvalidValue = static_cast<std::int32_t>(0xBFFA0010);
constexpr std::uint32_t attributeSkeilonMode = 1150138;

void raiseInvalidValue(zuerr::Status* status) {
    if (!status->setCodeWithConstant(errorInvalidValue, ZUERR_CONSTANT_SITE(errorInvalidValue))) {
        return;
    }
    zuerr::JsonCursor items = zuxlator::json1::addTranslatorInfo("mxlator_zu4410API", status);
    zuerr::addAttributeElaboration(items, {static_cast<std::int32_t>(attributeSkeilonMode), "0"});
    zuerr::addElaborationEnumItem(items, "kUsageTypeInvalidValue", attributeSkeilonMode, 7);
    zuerr::addElaborationFloatItem(items, "kUsageTypeSpecifiedSampClkRate", 250e6);
    zuerr::addElaborationInt32ListItem(items, "kUsageTypeValidValues", {0, 1});
}

bool printElaboration(const zuerr::Status& status) {
    rapidjson::StringBuffer pretty;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(pretty);
    rapidjson::StringStream text(status.jsonText());
    rapidjson::Reader reader;
    if (!reader.Parse(text, writer)) {
        std::fprintf(stderr, "the elaboration is not valid JSON: %s\n", status.jsonText());
        return false;
    }
    std::printf("== Status ==\ncode: %d (0x%08X)\nelaboration:\n%s\n", status.code,
                static_cast<unsigned>(status.code), pretty.GetString());
    return true;
}

// The translator reads the static descriptions from "errors" under the maker's shared directory
// (the one the relocation library names, else the one /etc/korvex/share/share.dir names, else
// the default), where an installation puts them.
void printErrorsDirectory() {
    zuhtl::String shared;
    zuerr::Status status;
    zusysq_zuSharedDir(shared, &status);
    const std::string directory = std::string(shared.c_str()) + "/errors";
    struct stat info {};
    const bool installed = stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    std::printf("\n== Error descriptions ==\n%s: %s\n", directory.c_str(),
                installed ? "installed"
                          : "not installed, so the messages start with \"Error description not found\"\n"
                            "(\"cmake --install <build directory> --component errors --prefix /usr/local\" installs them)");
}

constexpr std::uint32_t kStaticDescription = 0x1;
constexpr std::uint32_t kDynamicDescription = 0x2;

bool printMessage(const zuerr::Status& status, int language) {
    zuhtl::String message;
    zuerr::Status error;
    zumxl_translateStatus(&status, static_cast<std::uint32_t>(language),
                          kStaticDescription | kDynamicDescription, &message, &error);
    std::printf("\n== Message in %s ==\n%s\n", zumxl_languageName(language, kZumxlLanguageFormName),
                message.c_str());
    return error.code >= 0;
}

}  // namespace

int main() {
    zuerr::Status status;
    raiseInvalidValue(&status);
    if (!printElaboration(status)) {
        return 1;
    }
    printErrorsDirectory();

    constexpr int kEnglish = 0, kGerman = 2, kJapanese = 3;
    bool translated = true;
    for (int language : {kEnglish, kGerman, kJapanese}) {
        translated = printMessage(status, language) && translated;
    }
    return translated ? 0 : 1;
}
