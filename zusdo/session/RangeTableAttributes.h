// The coercion tables that every model session publishes as read-only attributes: the value
// of each is the address of a range table that lives as long as the session.
#ifndef ZUSDO_SESSION_RANGETABLEATTRIBUTES_H
#define ZUSDO_SESSION_RANGETABLEATTRIBUTES_H

#include <cstdint>
#include <vector>

#include "atat/attributes/NotSettable.h"
#include "zusdo/attributes/PlainAttribute.h"
#include "zusdo/session/RangeTableLayout.h"

namespace zusdo {

// The span of requested values an entry covers and the value they are coerced to.
struct RangeTriple {
  double minimum;
  double maximum;
  double coerced;
};

// {0, x1, x1}, {x1, x2, x2}, ... from an ascending list.
std::vector<RangeTriple> toRangeTriples(const std::vector<double>& ascending);

// r / d for every d of 50000, 20000, ..., 2, 1 not above maxDecimation; ascending.
std::vector<double> makeSampleRateList(std::int32_t maxDecimation, double maxSampleRate);

// The process-wide fixed table of seven triples.
const std::vector<RangeTriple>& fixedRangeTriples();

class RangeTableAttribute {
 public:
  // One entry per triple and the end entry; the attribute (session-wide, read-only with
  // 0xBFFA000D) holds the header's address. A key already registered: 0xBFFA4001.
  RangeTableAttribute(std::int32_t id, atat::AttributeRegistry& registry,
                      const std::vector<RangeTriple>& triples);
  RangeTableAttribute(const RangeTableAttribute&) = delete;
  RangeTableAttribute& operator=(const RangeTableAttribute&) = delete;

  const RangeTable& table() const noexcept { return header; }

 private:
  std::vector<RangeTableEntry> entries;
  RangeTable header;
  atat::NotSettable<unsigned long> setter;

 public:
  PlainAttribute<unsigned long> attribute;
};

// A vertical range table (the list's triples closed by {last, 1e8, last}) and its companion of
// as many entries of {0.05, 0.05, 0.05}.
struct VerticalRangeTablePair {
  VerticalRangeTablePair(std::int32_t tableId, std::int32_t companionId, atat::AttributeRegistry& registry,
                         const std::vector<double>& verticalRanges);

  RangeTableAttribute ranges;
  RangeTableAttribute companion;
};

// The six range-table attributes of a model session.
struct RangeTableAttributes {
  // Both vertical pairs from the same list.
  RangeTableAttributes(atat::AttributeRegistry& registry, const std::vector<double>& verticalRanges,
                       std::int32_t maxDecimation, double maxSampleRate);
  RangeTableAttributes(atat::AttributeRegistry& registry, const std::vector<double>& firstVerticalRanges,
                       const std::vector<double>& secondVerticalRanges, std::int32_t maxDecimation,
                       double maxSampleRate);

  VerticalRangeTablePair firstVerticalRanges;   // 1150446, companion 1150448
  VerticalRangeTablePair secondVerticalRanges;  // 1150514, companion 1150515
  RangeTableAttribute sampleRates;              // 1150447
  RangeTableAttribute fixedTable;               // 1150449
};

// The session's synchronised flag (1100148): a plain boolean with no policies.
struct SynchronizedFlag {
  explicit SynchronizedFlag(atat::AttributeRegistry& registry)
      : flag(registry, 1100148, false, nullptr, nullptr) {}

  PlainAttribute<bool> flag;
};

// A user set of the flag; its null setter runs no check.
void setTandoSynchronizedFlag(SynchronizedFlag& flag, bool value);

}  // namespace zusdo

#endif
