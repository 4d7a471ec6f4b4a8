// Raises a status the way the device API does and prints its elaboration: the code with its
// site, the translator that is to explain it and the values the explanation needs.
#include <cstdint>
#include <cstdio>

#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>

#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Status.h"
#include "support/zuxlator/json1.h"

namespace {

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
    zuerr::addElaborationInt32ListItem(items, "kUsageTypeValidValues", {0, 1, 2});
}

}  // namespace

int main() {
    zuerr::Status status;
    raiseInvalidValue(&status);

    rapidjson::StringBuffer pretty;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(pretty);
    rapidjson::StringStream text(status.jsonText());
    rapidjson::Reader reader;
    if (!reader.Parse(text, writer)) {
        std::fprintf(stderr, "the elaboration is not valid JSON: %s\n", status.jsonText());
        return 1;
    }
    std::printf("code: %d (0x%08X)\nelaboration:\n%s\n", status.code,
                static_cast<unsigned>(status.code), pretty.GetString());
    return 0;
}
