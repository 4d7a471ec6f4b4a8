// Feeds arbitrary bytes through the configuration document's text parser and schema, the
// document checks and the attribute parser over a small fake session. Every refusal must be
// one of the document's own codes; nothing else may escape.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "impexp/AttributeJSONParser.h"
#include "impexp/JSONAttributeFacade.h"
#include "impexp/JSONDocumentParser.h"
#include "impexp/JSONStringParser.h"
#include "miivi/Raise.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// Attribute ids typed by their low four bits; codes outside the type table are not exported.
struct Types : impexp::AttributeTypeGetterInterface {
  std::int32_t getType(const impexp::AttributeKey& key) override {
    const std::int32_t type = static_cast<std::int32_t>(key.id & 0xF);
    if (type == 3 || type == 6 || type == 7 || type == 8 || type == 9 || type == 12 || type > 13 || type == 0 ||
        key.channel.size() > 2) {
      miivi::Raise(static_cast<std::int32_t>(0xBFFA000Cu), ZUERR_CONSTANT_SITE(0xBFFA000C))
          .uint32("kUsageTypeAttributeId", key.id)
          .raise();
    }
    return type;
  }
};

// Reads every record back through its facade, as the import copy does.
struct Copier : impexp::ImportableAttributeCopierInterface {
  void copyFrom(impexp::AttributeFacadeFactoryInterface& facades,
                impexp::JSONAttributeContainerInterface& container) override {
    for (std::uint64_t i = 0; i < container.size(); ++i) {
      const impexp::AttributePtr facade = facades.createFacade(container.keyAt(i));
      check(facade != nullptr && facade->isSet());
      impexp::visitAttributeType(facade->getType(), [&](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        auto typed = std::dynamic_pointer_cast<impexp::IviAttributeInterface<T>>(facade);
        check(typed != nullptr);
        typed->setValue(typed->getValue());
      });
    }
  }
};

bool isDocumentCode(std::int32_t code) {
  switch (static_cast<std::uint32_t>(code)) {
    case 0xBFFA87B2u: case 0xBFFA87B3u: case 0xBFFA87B4u: case 0xBFFA87B6u: case 0xBFFA87B7u:
    case 0xBFFA9053u: case 0xBFFA000Cu: case 0xBFFA0010u:
      return true;
    default:
      return false;
  }
}

const std::string& schema() {
  static const std::string text = [] {
    impexp::JSONSchemaGenerator generator;
    generator.addEntity("attributes", impexp::kAttributeArraySchemaText, true);
    return generator.generate();
  }();
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  impexp::SessionDescription session("Dev2", "", "", {{"Dev2", 30612}}, 1, 1);
  impexp::JSONDocumentParser documents(&session);
  documents.addValueRetargeter(5, std::make_shared<impexp::FullyQualifiedAttributeValueRetargeter>(false));
  documents.addValueRetargeter(21, std::make_shared<impexp::FullyQualifiedAttributeValueRetargeter>(true));
  Types types;
  Copier copier;
  try {
    impexp::JSONStringParser parser(schema());
    const impexp::JsonDocumentPtr document = parser.parse(text.c_str());
    impexp::AttributeRecords records;
    impexp::JSONAttributeContainer container(&records);
    impexp::JSONAttributeFacadeFactory facades(&container);
    impexp::EntityParsers parsers{
        std::make_shared<impexp::AttributeJSONParser>(&types, nullptr, &copier, &facades, &container)};
    documents.parse(*document, parsers);
  } catch (const zuerr::ExceptionBase& e) {
    check(isDocumentCode(e.status.code));
  }
  return 0;
}
