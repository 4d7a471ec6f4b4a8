// The auxiliary library's object per IVI session, and the process's registry of them.
#ifndef IMPEXP_IMPORTEXPORTSESSION_H
#define IMPEXP_IMPORTEXPORTSESSION_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "impexp/ImporterExporter.h"
#include "impexp/LiveAttributes.h"
#include "impexp/SaverRestorer.h"
#include "impexp/SessionDescription.h"
#include "miivi/IviWrapper.h"
#include "miivi/SessionRegistry.h"

namespace impexp_auxTemplate {

class ImportExportSessionBase : public miivi::Session {
 public:
  using miivi::Session::Session;
  virtual impexp::ImporterExporterInterface& getImporterExporter() = 0;
  virtual impexp::SaverRestorerInterface& getSaverRestorer() = 0;
};

// Built from the engine session when the driver initialises it. Owns its engine wrapper and
// desired-value reader; its parts are made in the order of the members below and destroyed in
// the reverse order.
class ImportExportSession : public ImportExportSessionBase {
 public:
  // Takes the wrapper and the reader over (also when the construction fails). The session flag
  // is always false. Walks the session's exportable attributes: engine failures of the walk end
  // the construction.
  ImportExportSession(miivi::IviWrapperInterface* wrapper, impexp::GetAttributeHelperInterface* reader,
                      std::int32_t language, const std::string& resourceName, const std::string& channels,
                      const std::string& optionString, const std::vector<impexp::DeviceDescription>& devices);

  const impexp::SessionDescription& getSessionDescription() const noexcept { return description_; }
  impexp::ImporterExporterInterface& getImporterExporter() override { return importerExporter_; }
  impexp::SaverRestorerInterface& getSaverRestorer() override { return saverRestorer_; }

 private:
  impexp::SessionDescription description_;
  std::unique_ptr<impexp::GetAttributeHelperInterface> reader_;
  impexp::AttributeFacadeFactory facadeFactory_;
  impexp::DriverImportReset importReset_;
  impexp::ImporterExporter importerExporter_;
  impexp::SaverRestorer saverRestorer_;
};

}  // namespace impexp_auxTemplate

namespace impexp {

using SessionPtr = std::shared_ptr<impexp_auxTemplate::ImportExportSessionBase>;

// The engine attributes a session is built from.
constexpr std::int32_t kAttributeResourceDescriptor = 1050304;
constexpr std::int32_t kAttributeProductCode = 1100105;
constexpr std::int32_t kAttributeLanguage = 1199999;
constexpr std::int32_t kAttributeRangeCheck = 1050002;
constexpr std::int32_t kAttributeCache = 1050004;
constexpr std::int32_t kAttributeSimulate = 1050005;
constexpr std::int32_t kAttributeDriverSetup = 1050007;

// Whether the id is one of the engine's options of how a session was opened (1050002 to
// 1050007, 1050021): never part of a document's attributes.
bool isInherentUserOption(std::uint32_t id) noexcept;

// The language index 0..5 of the session (others read as 0).
std::int32_t readSessionLanguage(miivi::IviWrapperInterface& wrapper);
// The resource name in UTF-8 (converted from the process locale's multibyte text).
std::string readResourceName(miivi::IviWrapperInterface& wrapper);
// "Simulate=<0|1>,RangeCheck=<0|1>,Cache=<0|1>,DriverSetup=<text>".
std::string buildOptionString(miivi::IviWrapper& wrapper);
std::int32_t readProductCode(miivi::IviWrapperInterface& wrapper);
// 0, or -52002 (not ASCII while strict), -52027 (not text of the locale), -52000; a null text
// leaves the output as it was.
std::int32_t mbsToUtf8(const char* text, bool strict, std::string& output);

// The process's sessions by handle. An unknown handle: 0xBFFA1190.
SessionPtr getImportExportSession(std::uint32_t vi);
// Erases the handle's entry and hands back the session (which dies with its last holder).
SessionPtr removeImportExportSession(std::uint32_t vi);
// Under the handle of the session's wrapper; a handle that has a session keeps it.
void registerImportExportSession(const SessionPtr& session);
// The retargeters of the attributes whose string values name terminals or channels of a
// device, given to the importer-exporter of the handle's session.
void registerValueRetargeters(std::uint32_t vi);

// The driver library that the desired values and the import reset are read from, and the
// prefix of its function names.
constexpr const char* kDriverLibraryFileName = "libwavex4410.so";
constexpr const char* kDriverFunctionPrefix = "wavex4410_";

}  // namespace impexp

#endif
