// The catalogue of a device session's attributes: every session-wide attribute of the
// attribute set, every attribute of one channel, and what a model session adds.
#ifndef TESTS_ZUSDO_ATTRIBUTECATALOGUEROWS_H
#define TESTS_ZUSDO_ATTRIBUTECATALOGUEROWS_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "tests/zusdo/AttributeCatalogue.h"

namespace zusdo_test {

extern const CatalogueRow kSessionWide[];
extern const std::size_t kSessionWideCount;
extern const CatalogueRow kPerChannel[];
extern const std::size_t kPerChannelCount;
extern const CatalogueRow kModelSession[];
extern const std::size_t kModelSessionCount;

using Catalogue = std::map<std::pair<std::int32_t, std::string>, Observed>;

// The expected attributes keyed by (id, channel), the model's values filled in: the set's
// session-wide attributes, those of channels "0" to "<channels - 1>" and, for a model
// session, what it adds.
Catalogue expectedCatalogue(std::uint32_t channels, const std::string& verticalRange,
                            const std::string& inputImpedance, bool modelSession);

}  // namespace zusdo_test

#endif
