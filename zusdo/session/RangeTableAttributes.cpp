/*
 * Builds the read-only range-table attributes. Value lists become (minimum, maximum, coerced)
 * triples, and the triples become a table closed by a marker entry. Each table's attribute
 * publishes the address of a header that points at its table. Vertical ranges get a closing row up
 * to a ceiling and a companion table of equal length. Sample rates come from a decimation list,
 * and one table is fixed.
 */
#include "zusdo/session/RangeTableAttributes.h"

#include <cstdint>
#include <cstring>

#include "zusdo/attributes/AttributeErrors.h"

namespace zusdo {

namespace {

constexpr double kVerticalRangeCeiling = 1.0e8;
constexpr double kCompanionValue = 0.05;

// The storage is cleared byte by byte first, so that the padding of the entries reaches
// readers as zeros; the fields are assigned one by one afterwards.
std::vector<RangeTableEntry> entriesOf(const std::vector<RangeTriple>& triples) {
  // Holds one entry more than there are triples; the last entry stays zero apart from the end
  // marker.
  std::vector<RangeTableEntry> entries(triples.size() + 1);
  std::memset(static_cast<void*>(entries.data()), 0, entries.size() * sizeof(RangeTableEntry));
  for (std::size_t i = 0; i < triples.size(); ++i) {
    entries[i].minimumOrDiscreteValue = triples[i].minimum;
    entries[i].maximumValue = triples[i].maximum;
    entries[i].coercedValue = triples[i].coerced;
  }
  // The engine recognises the end of a table by a command string of all ones.
  entries.back().commandString = reinterpret_cast<const char*>(~std::uintptr_t{0});
  return entries;
}

std::vector<RangeTriple> verticalTriples(const std::vector<double>& ranges) {
  std::vector<RangeTriple> triples = toRangeTriples(ranges);
  // Anything above the largest range coerces to it, so for {0.2, ..., 5} the last row is {5, 1e8,
  // 5}. An empty list yields no rows, and the table holds only the terminator.
  if (!ranges.empty()) triples.push_back(RangeTriple{ranges.back(), kVerticalRangeCeiling, ranges.back()});
  return triples;
}

std::vector<RangeTriple> companionTriples(const std::vector<double>& ranges) {
  // Has the same row count as the vertical table, with every value 0.05.
  return std::vector<RangeTriple>(verticalTriples(ranges).size(),
                                  RangeTriple{kCompanionValue, kCompanionValue, kCompanionValue});
}

}  // namespace

std::vector<RangeTriple> toRangeTriples(const std::vector<double>& ascending) {
  std::vector<RangeTriple> triples;
  triples.reserve(ascending.size());
  double minimum = 0.0;
  for (double value : ascending) {
    // Each value covers the span from the previous value up to itself and is also its coerced
    // result, so {0.2, 0.4} gives {0, 0.2, 0.2} and {0.2, 0.4, 0.4}.
    triples.push_back(RangeTriple{minimum, value, value});
    minimum = value;
  }
  return triples;
}

std::vector<double> makeSampleRateList(std::int32_t maxDecimation, double maxSampleRate) {
  static const std::int32_t kDecimations[] = {50000, 20000, 10000, 5000, 2000, 1000, 500, 200,
                                              100,   50,    20,    10,   5,    2,    1};
  std::vector<double> rates;
  for (std::int32_t d : kDecimations) {
    // Decimations run largest first, so the rates ascend. A maximum of 5000 keeps twelve of them,
    // starting at 50000 Hz for a 250 MHz maximum.
    if (d <= maxDecimation) rates.push_back(maxSampleRate / d);
  }
  return rates;
}

const std::vector<RangeTriple>& fixedRangeTriples() {
  // Coerced values lie inside their intervals rather than at an end: 100 covers 75 to 150.
  static const std::vector<RangeTriple> kFixed = {{0, 75, 50},       {75, 150, 100},    {150, 250, 200},
                                                  {250, 750, 500},   {750, 1250, 1000}, {1250, 1750, 1500},
                                                  {1750, 2250, 2000}};
  return kFixed;
}

// The attribute's value is the address of header, and header points at the entries' storage. The
// object must therefore stay where it was built while the attribute is read. Sets are refused with
// the not-settable error.
RangeTableAttribute::RangeTableAttribute(std::int32_t id, atat::AttributeRegistry& registry,
                                         const std::vector<RangeTriple>& triples)
    : entries(entriesOf(triples)),
      header{kRangeTableTypeCoerced, 1, 1, nullptr, entries.data()},
      setter(kErrorAttributeNotSettable),
      attribute(registry, id, static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(&header)), nullptr,
                &setter) {}

// The table and its companion use separate ids and have the same number of rows.
VerticalRangeTablePair::VerticalRangeTablePair(std::int32_t tableId, std::int32_t companionId,
                                               atat::AttributeRegistry& registry,
                                               const std::vector<double>& verticalRanges)
    : ranges(tableId, registry, verticalTriples(verticalRanges)),
      companion(companionId, registry, companionTriples(verticalRanges)) {}

// One list serves both vertical tables.
RangeTableAttributes::RangeTableAttributes(atat::AttributeRegistry& registry,
                                           const std::vector<double>& verticalRanges,
                                           std::int32_t maxDecimation, double maxSampleRate)
    : RangeTableAttributes(registry, verticalRanges, verticalRanges, maxDecimation, maxSampleRate) {}

// Ids 1150446 and 1150448 take the first list, 1150514 and 1150515 the second, 1150447 the sample
// rates, and 1150449 the fixed table.
RangeTableAttributes::RangeTableAttributes(atat::AttributeRegistry& registry,
                                           const std::vector<double>& firstVerticalRanges,
                                           const std::vector<double>& secondVerticalRanges,
                                           std::int32_t maxDecimation, double maxSampleRate)
    : firstVerticalRanges(1150446, 1150448, registry, firstVerticalRanges),
      secondVerticalRanges(1150514, 1150515, registry, secondVerticalRanges),
      sampleRates(1150447, registry, toRangeTriples(makeSampleRateList(maxDecimation, maxSampleRate))),
      fixedTable(1150449, registry, fixedRangeTriples()) {}

// Writes the value straight into the flag's attribute.
void setTandoSynchronizedFlag(SynchronizedFlag& flag, bool value) { flag.flag.attribute.setValue(value); }

}  // namespace zusdo
