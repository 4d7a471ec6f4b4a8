/*
 * Turns a session's attribute table into a configuration document and back, through buffers or
 * files. The document schema is built once, when the table is filled at construction. Each import
 * or render makes a fresh "attributes" entity whose parsed records die with that operation. Buffer
 * and file calls check their parameters and then go through `importText` or `render`.
 */
#include "impexp/ImporterExporter.h"

#include <cstring>
#include <new>

#include "impexp/ImpexpErrors.h"
#include "miivi/Raise.h"

namespace impexp {

namespace {

// Raises the invalid-value error, naming the offending parameter.
[[noreturn]] void refuseParameter(const char* name) {
  miivi::Raise(ivierrors::ERR_INVALID_VALUE, ZUERR_CONSTANT_SITE(ivierrors::ERR_INVALID_VALUE))
      .string("kUsageTypeParameterName", name)
      .raise();
}

}  // namespace

std::shared_ptr<ExportableConfigurationEntityRendererInterface>
AttributeConfigurationEntityFactory::createRenderer() {
  return std::make_shared<AttributeJSONRenderer>(information_, &facades_, &container_);
}

std::shared_ptr<ImportableConfigurationEntityParserInterface>
AttributeConfigurationEntityFactory::createParser() {
  // The default-value getter is passed only when the factory was made with default values; every
  // factory made in this file passes false.
  return std::make_shared<AttributeJSONParser>(information_, withDefaultValues_ ? information_ : nullptr,
                                               information_, &facades_, &container_);
}

std::string buildConfigurationSchema(ExportableAttributeInformation& information) {
  AttributeConfigurationEntityFactory entity(&information, false);
  JSONSchemaGenerator generator;
  generator.addEntity(entity.getName(), entity.getSchema(), true);
  return generator.generate();
}

// `information_` is declared before `stringParser_`, so the table is complete before the schema is
// built from it in the body.
ImporterExporter::ImporterExporter(const SessionDescription* session, IviAttributeIterator begin,
                                   IviAttributeIterator end)
    : documentParser_(session), renderer_(session, &clock_) {
  for (; begin != end; ++begin) information_.add(*begin);
  stringParser_ = std::make_unique<JSONStringParser>(buildConfigurationSchema(information_));
}

// `c_str` hands the parser a NUL-terminated copy, so an embedded NUL ends the text there.
void ImporterExporter::importText(const std::string& text) {
  AttributeConfigurationEntityFactory entity(&information_, false);
  const EntityParsers parsers{entity.createParser()};
  const JsonDocumentPtr document = stringParser_->parse(text.c_str());
  documentParser_.parse(*document, parsers);
}

std::string ImporterExporter::render() {
  AttributeConfigurationEntityFactory entity(&information_, false);
  return renderer_.render(EntityRenderers{entity.createRenderer()});
}

void ImporterExporter::importBuffer(std::int32_t size, const char* configuration) {
  if (size < 0) refuseParameter("size");
  if (configuration == nullptr) refuseParameter("configuration");
  importText(std::string(configuration, static_cast<std::size_t>(size)));
}

// The document is rendered before any check, so a size query reports the length of a fresh render.
// For example, 10 characters need 11 bytes: size 11 copies all 11 and returns 0, while size 10
// raises with 10 and 11.
std::int32_t ImporterExporter::exportBuffer(std::int32_t size, char* buffer) {
  const std::string text = render();
  if (size < 0) refuseParameter("size");
  const std::uint64_t needed = static_cast<std::uint64_t>(text.size()) + 1;
  if (size == 0) return static_cast<std::int32_t>(needed);
  // A positive size with no buffer would copy through a null pointer.
  if (buffer == nullptr) refuseParameter("configuration");
  if (needed > static_cast<std::uint64_t>(size)) {
    miivi::Raise(errors::bufferTooSmall, ZUERR_CONSTANT_SITE(errors::bufferTooSmall))
        .int32("kUsageTypeInvalidValue", size)
        .uint64("kUsageTypeMinValue", needed)
        .raise();
  }
  std::memcpy(buffer, text.c_str(), static_cast<std::size_t>(needed));
  return 0;
}

void ImporterExporter::importFile(const char* path) {
  std::string text;
  {
    // The inner scope closes the reader before the import starts.
    TextFileReader reader(path);
    text = reader.read();
  }
  importText(text);
}

void ImporterExporter::exportFile(const char* path) {
  // The writer's file is new and beside the target: the target changes only once the whole
  // document is written.
  TextFileWriter writer(path);
  // The writer is made before rendering, so a folder that cannot take the file is refused before
  // any value is read.
  const std::string text = render();
  writer.write(text.data(), text.size());
}

void ImporterExporter::addValueRetargeter(std::int32_t id,
                                          std::shared_ptr<const StringRetargeter> retargeter) {
  documentParser_.addValueRetargeter(id, std::move(retargeter));
}

}  // namespace impexp
