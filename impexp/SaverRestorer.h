// One configuration document per session, kept in memory: save exports into it, restore
// imports it back.
#ifndef IMPEXP_SAVERRESTORER_H
#define IMPEXP_SAVERRESTORER_H

#include <cstdint>
#include <string>

#include "impexp/ImporterExporter.h"

namespace impexp {

class SaverRestorerInterface {
 public:
  virtual ~SaverRestorerInterface() = default;
  // Replaces the saved document with the session's configuration, only once the new one is
  // complete: a failed save keeps the document saved before. Returns 0.
  virtual std::int32_t save() = 0;
  // Imports the saved document; the document stays for further restores. Before any save the
  // empty text is refused as corrupted (0xBFFA87B6).
  virtual void restore() = 0;
};

class SaverRestorer : public SaverRestorerInterface {
 public:
  explicit SaverRestorer(ImporterExporterInterface* importerExporter) noexcept
      : importerExporter_(importerExporter) {}
  SaverRestorer(const SaverRestorer&) = delete;
  SaverRestorer& operator=(const SaverRestorer&) = delete;

  std::int32_t save() override;
  void restore() override;

 private:
  ImporterExporterInterface* importerExporter_;
  // The document and its NUL; empty until the first save.
  std::string savedConfiguration_;
};

}  // namespace impexp

#endif
