// The import/export engine of one session: the session's exportable attributes as a
// configuration document in a buffer or a file, and such a document back into the attributes.
#ifndef IMPEXP_IMPORTEREXPORTER_H
#define IMPEXP_IMPORTEREXPORTER_H

#include <cstdint>
#include <memory>
#include <string>

#include "impexp/DocumentRendering.h"
#include "impexp/ExportableAttributes.h"
#include "impexp/JSONAttributeContainer.h"
#include "impexp/JSONAttributeFacade.h"
#include "impexp/JSONDocumentParser.h"
#include "impexp/JSONStringParser.h"
#include "impexp/Retargeting.h"
#include "impexp/SessionDescription.h"
#include "impexp/TextFile.h"

namespace impexp {

// One top-level entity of the document: its schema and, per operation, its renderer and parser.
class ImportExportConfigurationEntityFactoryInterface {
 public:
  virtual ~ImportExportConfigurationEntityFactoryInterface() = default;
  virtual std::string getName() = 0;
  virtual std::string getSchema() = 0;
  virtual std::shared_ptr<ExportableConfigurationEntityRendererInterface> createRenderer() = 0;
  virtual std::shared_ptr<ImportableConfigurationEntityParserInterface> createParser() = 0;
};

// The "attributes" entity of one operation; the parsed records it holds die with it.
class AttributeConfigurationEntityFactory : public ImportExportConfigurationEntityFactoryInterface {
 public:
  AttributeConfigurationEntityFactory(ExportableAttributeInformation* information, bool withDefaultValues)
      : information_(information),
        container_(&records_),
        facades_(&container_),
        withDefaultValues_(withDefaultValues) {}
  AttributeConfigurationEntityFactory(const AttributeConfigurationEntityFactory&) = delete;
  AttributeConfigurationEntityFactory& operator=(const AttributeConfigurationEntityFactory&) = delete;

  std::string getName() override { return "attributes"; }
  std::string getSchema() override { return kAttributeArraySchemaText; }
  std::shared_ptr<ExportableConfigurationEntityRendererInterface> createRenderer() override;
  std::shared_ptr<ImportableConfigurationEntityParserInterface> createParser() override;

 private:
  ExportableAttributeInformation* information_;
  AttributeRecords records_;
  JSONAttributeContainer container_;
  JSONAttributeFacadeFactory facades_;
  bool withDefaultValues_;
};

// The schema of the whole document of an importer-exporter's entities.
std::string buildConfigurationSchema(ExportableAttributeInformation& information);

class ImporterExporterInterface {
 public:
  virtual ~ImporterExporterInterface() = default;
  // Imports exactly size bytes of the configuration (a NUL ends the text early). Refusals:
  // size < 0 or a null configuration 0xBFFA0010 naming "size" or "configuration"; the
  // document's own refusals before anything is written; the first value the instrument refuses
  // ends the import with the values before it written.
  virtual void importBuffer(std::int32_t size, const char* configuration) = 0;
  // Renders the document first. Size 0: the size it needs (length + 1), nothing written.
  // Otherwise the text and its NUL and nothing beyond. Refusals: size < 0 0xBFFA0010 naming
  // "size"; a null buffer 0xBFFA0010 naming "configuration"; too small 0xBFFA87B5 naming the
  // size and the size needed, with nothing written.
  virtual std::int32_t exportBuffer(std::int32_t size, char* buffer) = 0;
  // The file's whole content, as importBuffer does; a file that cannot be read: 0xBFFA0003.
  virtual void importFile(const char* path) = 0;
  // The file holds exactly the new document, or, after any failure, what it held before; a
  // folder that cannot take the file: 0xBFFA0004 before any value is read.
  virtual void exportFile(const char* path) = 0;
  // Applied to the string values of the id on every later import; the first one of an id stays.
  virtual void addValueRetargeter(std::int32_t id, std::shared_ptr<const StringRetargeter> retargeter) = 0;
};

class ImporterExporter : public ImporterExporterInterface {
 public:
  // Walks the live attributes from begin to end once; the table is fixed from then on. Engine
  // failures of the walk and facades that refuse their key end the construction.
  ImporterExporter(const SessionDescription* session, IviAttributeIterator begin, IviAttributeIterator end);
  ImporterExporter(const ImporterExporter&) = delete;
  ImporterExporter& operator=(const ImporterExporter&) = delete;

  void importBuffer(std::int32_t size, const char* configuration) override;
  std::int32_t exportBuffer(std::int32_t size, char* buffer) override;
  void importFile(const char* path) override;
  void exportFile(const char* path) override;
  void addValueRetargeter(std::int32_t id, std::shared_ptr<const StringRetargeter> retargeter) override;

  // Asked before the first write of every import.
  void setImportPreparation(ImportPreparationInterface* preparation) noexcept {
    information_.setImportPreparation(preparation);
  }
  const ExportableAttributeInformation& information() const noexcept { return information_; }

 private:
  void importText(const std::string& text);
  std::string render();

  UTCTimeGetter clock_;
  ExportableAttributeInformation information_;
  std::unique_ptr<JSONStringParser> stringParser_;
  JSONDocumentParser documentParser_;
  ConfigurationBufferRenderer renderer_;
};

}  // namespace impexp

#endif
