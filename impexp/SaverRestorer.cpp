/*
 * Save asks the importer-exporter for the size needed (size 0, no buffer), exports into a string
 * of that size and swaps it into the kept document; restore imports that document as it stands.
 */
#include "impexp/SaverRestorer.h"

namespace impexp {

std::int32_t SaverRestorer::save() {
  const std::int32_t needed = importerExporter_->exportBuffer(0, nullptr);
  // A negative size answer gives an empty buffer.
  std::string configuration(static_cast<std::size_t>(needed > 0 ? needed : 0), '\0');
  const std::int32_t result =
      importerExporter_->exportBuffer(static_cast<std::int32_t>(configuration.size()), configuration.data());
  savedConfiguration_.swap(configuration);
  return result;
}

void SaverRestorer::restore() {
  importerExporter_->importBuffer(static_cast<std::int32_t>(savedConfiguration_.size()),
                                  savedConfiguration_.data());
}

}  // namespace impexp
