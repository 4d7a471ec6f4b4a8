// The driver version: the text of a file installed with the driver, read once per session.
#ifndef ZUSDO_SESSION_DRIVERVERSIONATTRIBUTE_H
#define ZUSDO_SESSION_DRIVERVERSIONATTRIBUTE_H

#include <cstdint>
#include <string>

#include "support/zuerr/Status.h"
#include "zusdo/attributes/PlainAttribute.h"

namespace zusdo {

constexpr std::int32_t kErrorFileNotReadable = static_cast<std::int32_t>(0xBFFA9171u);

// "<data root>/<product directory>/version/<model>.txt", whatever the lengths.
std::string versionFilePathUnder(const std::string& dataRoot, const char* model,
                                 const char* productDirectory);

// Each does nothing when the status already holds an error.
// "<data root directory>/<product directory>/version/<model>.txt", of any length.
void versionFilePath(const char* model, const char* productDirectory, std::string& path,
                     zuerr::Status& status);
// Every byte of the file; 0xBFFA9171 (no elaboration) when it cannot be opened or read.
void readTextFile(const char* path, std::string& text, zuerr::Status& status);
void readVersionFile(const char* model, const char* productDirectory, std::string& text,
                     zuerr::Status& status);

// The version text of the model under "wavex", or "N/A" when it cannot be read.
std::string readDriverVersion(const char* model);

// A plain string attribute with no policies: a set stores a new text, the file is not read
// again.
struct DriverVersionAttribute {
  DriverVersionAttribute(atat::AttributeRegistry& registry, const char* model, std::int32_t id)
      : version(registry, id, readDriverVersion(model), nullptr, nullptr) {}

  PlainAttribute<std::string> version;
};

}  // namespace zusdo

#endif
