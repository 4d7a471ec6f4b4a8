// The per-model tables of auto setup, as the engine's table functions will read them.
#include "autosetup/ModelDescriptor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using wavexautosetup::findModelDescriptor;
using wavexautosetup::ModelDescriptor;

// One row of a range table: the span the row covers and the value that a request inside the span
// is coerced to.
struct Triple {
  double minimum;
  double maximum;
  double coerced;
  bool operator==(const Triple& other) const {
    return minimum == other.minimum && maximum == other.maximum && coerced == other.coerced;
  }
};

// Lets gtest print rows when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Triple& t) {
  return out << "(" << t.minimum << ", " << t.maximum << ", " << t.coerced << ")";
}

// A table's last entry is marked by a cmdString that holds the pointer value -1 rather than a
// string.
bool isEndEntry(const zuivi::IviRangeTableEntry& entry) {
  return entry.cmdString == reinterpret_cast<char*>(static_cast<std::intptr_t>(-1));
}

// Walks the rows up to the end entry, which is left out. A table without an end entry would be
// read past its end.
std::vector<Triple> triples(const zuivi::IviRangeTable* table) {
  std::vector<Triple> rows;
  for (const zuivi::IviRangeTableEntry* entry = table->rangeValues; !isEndEntry(*entry); ++entry)
    rows.push_back({entry->discreteOrMinValue, entry->maxValue, entry->coercedValue});
  return rows;
}

std::vector<double> coercedValues(const zuivi::IviRangeTable* table) {
  std::vector<double> values;
  for (const Triple& t : triples(table)) values.push_back(t.coerced);
  return values;
}

// The upper bound of a catch-all row: a request above the largest range lands in that row and is
// coerced to the largest range. On the 4412 default table, anything above 80 becomes 80.
constexpr double kCatchAll = 100000000.0;

TEST(ModelDescriptors, TablesHoldTheModelsValues) {
  const ModelDescriptor* d4412 = findModelDescriptor(0x7794);
  const ModelDescriptor* d3403 = findModelDescriptor(0x1028);
  const ModelDescriptor* d3357 = findModelDescriptor(0x1021);
  const ModelDescriptor* d3265 = findModelDescriptor(0x1038);
  const ModelDescriptor* vesquin = findModelDescriptor(0x1014);
  // The ASSERT stops the test before the tables of a missing descriptor are dereferenced.
  ASSERT_TRUE(d4412 && d3403 && d3357 && d3265 && vesquin);
  struct Case {
    const char* name;
    const zuivi::IviRangeTable* table;
    std::vector<Triple> rows;
  } cases[] = {
      {"4412 at the default impedance",
       d4412->defaultRanges,
       {{0, 0.2, 0.2}, {0.2, 0.7, 0.7}, {0.7, 1.4, 1.4}, {1.4, 5, 5}, {5, 10, 10}, {10, 40, 40}, {40, 80, 80},
        {80, kCatchAll, 80}}},
      {"4412 at another impedance: the list up to 10",
       d4412->otherRanges,
       {{0, 0.2, 0.2}, {0.2, 0.7, 0.7}, {0.7, 1.4, 1.4}, {1.4, 5, 5}, {5, 10, 10}, {10, kCatchAll, 10}}},
      {"record lengths",
       d4412->recordLengths,
       {{0, 75, 50}, {75, 150, 100}, {150, 250, 200}, {250, 750, 500}, {750, 1250, 1000}, {1250, 1750, 1500},
        {1750, 2250, 2000}}},
      {"3403 ranges with their irregular entry",
       d3403->defaultRanges,
       {{0, 0.1, 0.1}, {0.1, 0.2, 0.2}, {0.2, 0.5, 0.5}, {0.4, 1, 1}, {1, 2, 2}, {2, 5, 5}, {5, kCatchAll, 5}}},
      {"3265 ranges end in a catch-all up to 1000",
       d3265->otherRanges,
       {{0, 0.05, 0.05}, {0.05, 0.2, 0.2}, {0.2, 1, 1}, {1, 6, 6}, {6, 1000, 6}}},
      {"Vesquin ranges: one entry, no catch-all", vesquin->defaultRanges, {{0, 1, 1}}},
      {"Vesquin rates", vesquin->sampleRates, {{0, 1e8, 1e8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(triples(c.table), c.rows);
  }
  // Only chosen rows of these rate tables are pinned; each of them is coerced to its own upper
  // bound.
  EXPECT_EQ(triples(d3357->sampleRates)[1], (Triple{10000, 25000, 25000}));
  EXPECT_EQ(triples(d3357->sampleRates)[2], (Triple{20000, 50000, 50000}));
  EXPECT_EQ(triples(d3265->sampleRates)[0], (Triple{15000, 30000, 30000}));
}

TEST(ModelDescriptors, SampleRatesFollowTheBaseRateAndDecimation) {
  struct Case {
    std::int32_t code;
    std::vector<double> rates;
  } cases[] = {
      {0x7790, {5e4, 1.25e5, 2.5e5, 5e5, 1.25e6, 2.5e6, 5e6, 1.25e7, 2.5e7, 5e7, 1.25e8, 2.5e8}},
      {0x103D, {2e4, 5e4, 1e5, 2e5, 5e5, 1e6, 2e6, 5e6, 1e7, 2e7, 5e7, 1e8, 2e8, 5e8, 1e9}},
      {0x103E, {6e4, 1.5e5, 3e5, 6e5, 1.5e6, 3e6, 6e6, 1.5e7, 3e7, 6e7, 1.5e8, 3e8, 6e8, 1.5e9, 3e9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Rates follow from a base rate and a decimation, so they are compared with EXPECT_DOUBLE_EQ
    // in case the last bits differ from the literals. For 0x7790 they step 1, 2.5, 5 per decade
    // from 5e4 to 2.5e8, twelve rates in all.
    const std::vector<double> rates = coercedValues(findModelDescriptor(c.code)->sampleRates);
    // The ASSERT keeps the index loop inside both vectors.
    ASSERT_EQ(rates.size(), c.rates.size());
    for (size_t i = 0; i < rates.size(); ++i) EXPECT_DOUBLE_EQ(rates[i], c.rates[i]) << i;
    // The first rate row starts at 0, so any request below the lowest rate falls into it.
    EXPECT_EQ(triples(findModelDescriptor(c.code)->sampleRates)[0].minimum, 0.0);
  }
}

TEST(ModelDescriptors, ThresholdsGoWithTheirRanges) {
  struct Case {
    std::int32_t code;
    std::vector<double> defaults;
    size_t others;  // 0: no second table
  } cases[] = {
      {0x7790, std::vector<double>(6, 0.05), 6},
      {0x7794, std::vector<double>(8, 0.05), 6},
      {0x103C, std::vector<double>(10, 0.05), 6},
      {0x1021, {0.25, 0.2, 0.1, 0.05, 0.05, 0.05, 0.05, 0.05, 0.05, 0.05, 0.05}, 0},
      {0x1028, {0.12, 0.05, 0.05, 0.05, 0.05, 0.05, 0.05, 0.05}, 0},
      {0x1038, {0.5, 0.15, 0.05, 0.05, 0.05, 0.05}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const ModelDescriptor* d = findModelDescriptor(c.code);
    // There is one threshold per default range; for example, 0x7794 has eight of each, matching
    // its range table's eight rows.
    EXPECT_EQ(coercedValues(d->defaultThresholds), c.defaults);
    // A model without a second table has null pointers for both its second ranges and its second
    // thresholds, counted here as 0. Where both tables exist, they have the same row count.
    EXPECT_EQ(d->otherThresholds == nullptr ? 0u : triples(d->otherThresholds).size(), c.others);
    EXPECT_EQ(d->otherRanges == nullptr ? 0u : triples(d->otherRanges).size(), c.others);
  }
  // The first family serves both impedances with one table.
  const ModelDescriptor* d4410 = findModelDescriptor(0x7791);
  // This compares pointers, not contents.
  EXPECT_EQ(d4410->defaultRanges, d4410->otherRanges);
  EXPECT_EQ(d4410->defaultThresholds, d4410->otherThresholds);
}

// Tables built from the lists carry null texts; the fixed tables of the other models "".
TEST(ModelDescriptors, TableHeadersAndTextsFollowTheEngineLayout) {
  for (std::int32_t code : {0x7794, 0x1021}) {
    SCOPED_TRACE(code);
    const zuivi::IviRangeTable* table = findModelDescriptor(code)->defaultRanges;
    EXPECT_EQ(table->type, zuivi::kValCoerced);
    EXPECT_EQ(table->hasMin, 1);
    EXPECT_EQ(table->hasMax, 1);
    const bool fixed = code == 0x1021;
    // Tables built from the lists leave customInfo and the texts null, while the fixed tables have
    // customInfo set and "" as their text.
    EXPECT_EQ(table->customInfo == nullptr, !fixed);
    EXPECT_EQ(table->rangeValues[0].cmdString == nullptr, !fixed);
    if (fixed) {
      EXPECT_STREQ(table->rangeValues[0].cmdString, "");
    }
    const size_t count = triples(table).size();
    // The end entry also carries 0 as its maximum and as its command value.
    EXPECT_EQ(table->rangeValues[count].maxValue, 0.0);
    EXPECT_EQ(table->rangeValues[count].cmdValue, 0);
  }
}

TEST(ModelDescriptors, ProductCodesSelectTheirGroup) {
  // Models the driver knows but auto setup does not serve, and unknown codes.
  for (std::int32_t code : {0x1035, 0x1036, 0x1037, 0, -1, 0x7792})
    EXPECT_EQ(findModelDescriptor(code), nullptr) << code;
  // The accessory has a descriptor without tables.
  ASSERT_NE(findModelDescriptor(0x101B), nullptr);
  // Callers must check hasTables before reading any table from this descriptor.
  EXPECT_FALSE(findModelDescriptor(0x101B)->hasTables());

  struct Case {
    std::vector<std::int32_t> codes;
    bool edgeTrigger;
    bool impedanceVariant;
    bool resets;
  } cases[] = {
      {{0x7790, 0x7791, 0x7793}, true, false, false},
      {{0x7794, 0x7851, 0x7795}, true, false, false},
      {{0x1030, 0x1031, 0x1032, 0x1033, 0x1034}, true, true, true},
      {{0x1019, 0x101A}, false, false, true},
      {{0x1001, 0x100A}, true, false, true},
  };
  for (const Case& c : cases) {
    const ModelDescriptor* first = findModelDescriptor(c.codes.front());
    ASSERT_NE(first, nullptr);
    for (std::int32_t code : c.codes) {
      SCOPED_TRACE(code);
      // Every code of a group maps to the same descriptor pointer.
      EXPECT_EQ(findModelDescriptor(code), first);
    }
    EXPECT_TRUE(first->hasTables());
    EXPECT_EQ(first->edgeTrigger, c.edgeTrigger);
    EXPECT_EQ(first->impedanceVariant, c.impedanceVariant);
    // For a group with resets, all four flags must be set. For a group without them, this check
    // only shows that one flag is clear, and the following check requires resetMinSampleRate to be
    // clear.
    EXPECT_EQ(first->resetTimeInterleavedSampling && first->resetMinSampleRate && first->resetMinNumPoints &&
                  first->resetTimePerRecord,
              c.resets);
    EXPECT_EQ(first->resetMinSampleRate, c.resets);
  }
}

}  // namespace
