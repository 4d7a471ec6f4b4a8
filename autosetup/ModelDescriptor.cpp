/*
 * Builds a catalogue once, while the library loads, that maps product codes to model descriptors.
 * Each descriptor holds the range tables the run looks values up in: default and other vertical
 * ranges with their thresholds, sample rates and record lengths. The family models get tables from
 * the shared range-table builder; the other models get FixedTable objects that own their entries.
 * Every table, descriptor and code sits in a container that does not move its elements, because
 * descriptors hold raw table pointers and the code list holds raw descriptor pointers.
 * findModelDescriptor searches that code list.
 */
#include "autosetup/ModelDescriptor.h"

#include <deque>
#include <initializer_list>
#include <vector>

#include "support/zuhtl/Vector.h"
#include "wavexSDI/utilities/IviRangeTableBuilder.h"

namespace wavexautosetup {
namespace {

using zuivi::IviRangeTable;
using zuivi::IviRangeTableEntry;

// Upper end of the catch-all row that steps appends to range tables: that row spans from the
// largest listed value up to this bound and carries the largest value.
constexpr double kCatchAllMaximum = 100000000.0;
// Unit multipliers for the rate lists: 250 * M is 250000000 and 1.25 * G is 1250000000.
constexpr double k = 1e3;
constexpr double M = 1e6;
constexpr double G = 1e9;

using Row = wavexsdi::IviRangeTriple;

// A fixed table of the models outside the family: it owns its entries and carries "" as custom
// information and command strings.
class FixedTable {
 public:
  // The entries keep the given row order and end with the end-marker entry. table_ points at
  // entries_.data(), which is taken after the last push_back so no later growth can move it.
  explicit FixedTable(const std::vector<Row>& rows) {
    char* text = const_cast<char*>("");
    entries_.reserve(rows.size() + 1);
    for (const Row& row : rows)
      entries_.push_back({row.discreteOrMinValue, row.maxValue, row.coercedValue, text, 0});
    entries_.push_back({0.0, 0.0, 0.0, zuivi::rangeTableLastEntry(), 0});
    table_ = {zuivi::kValCoerced, zuivi::kViTrue, zuivi::kViTrue, text, entries_.data()};
  }
  // Copying is refused because table_ points into this object's own entries_; the deque holding
  // FixedTable objects never moves them.
  FixedTable(const FixedTable&) = delete;
  FixedTable& operator=(const FixedTable&) = delete;
  IviRangeTable* table() noexcept { return &table_; }

 private:
  std::vector<IviRangeTableEntry> entries_;
  IviRangeTable table_{};
};

// Ascending values V1..Vn as (0, V1, V1), (V1, V2, V2), ..., optionally followed by the catch-all
// (Vn, catchAllMaximum, Vn).
std::vector<Row> steps(const std::vector<double>& values, double catchAllMaximum) {
  // Example: values {0.2, 0.4, 1} with catch-all 1e8 give (0, 0.2, 0.2), (0.2, 0.4, 0.4), (0.4, 1,
  // 1), (1, 1e8, 1).
  std::vector<Row> rows;
  double previous = 0.0;
  for (double value : values) {
    rows.push_back({previous, value, value});
    previous = value;
  }
  // A catch-all of 0, as the rate tables pass, or an empty list adds no catch-all row.
  if (catchAllMaximum > 0.0 && !values.empty()) rows.push_back({previous, catchAllMaximum, previous});
  return rows;
}

std::vector<double> cut(const std::vector<double>& values, double limit) {
  std::vector<double> kept;
  for (double value : values) {
    // Stops at the first value above limit, so the list must be ascending: cut(listD, 10) keeps
    // 0.2 through 10 and drops 40 and 80.
    if (value > limit) break;
    kept.push_back(value);
  }
  return kept;
}

// base / d for the decimations not above largest, ascending.
std::vector<double> decimatedRates(double base, double largestDecimation) {
  std::vector<double> rates;
  // Divisors run from large to small, so the rates come out ascending. Example: with base 250 * M
  // and largest 5000, the divisors 50000, 20000 and 10000 are skipped. The rates then run from
  // 250000000 / 5000 = 50000 up to 250000000.
  for (double d : {50000.0, 20000.0, 10000.0, 5000.0, 2000.0, 1000.0, 500.0, 200.0, 100.0, 50.0, 20.0, 10.0, 5.0,
                   2.0, 1.0})
    if (d <= largestDecimation) rates.push_back(base / d);
  return rates;
}

// Leading fractions, then 0.05 up to count entries.
std::vector<Row> thresholds(std::size_t count, std::initializer_list<double> leading = {}) {
  std::vector<Row> rows;
  for (double t : leading) rows.push_back({t, t, t});
  while (rows.size() < count) rows.push_back({0.05, 0.05, 0.05});
  return rows;
}

struct Group {
  std::initializer_list<std::int32_t> codes;
  ModelDescriptor descriptor;
};

class Catalogue {
 public:
  Catalogue() {
    const std::vector<double> listA = {0.25, 0.5, 1, 2.5, 5, 10, 25, 50, 100};
    const std::vector<double> listB = {0.04, 0.1, 0.2, 0.4, 1, 2, 4, 10, 20, 40};
    const std::vector<double> listC = {0.2, 0.4, 1, 2, 5};
    const std::vector<double> listD = {0.2, 0.7, 1.4, 5, 10, 40, 80};

    // Built first, so it is builtTables_.front(), which lengths_ hands to every descriptor made by
    // other. Its rows are explicit: for example, the row spanning 75 to 150 carries 100.
    IviRangeTable* lengths = built({{0, 75, 50}, {75, 150, 100}, {150, 250, 200}, {250, 750, 500},
                                    {750, 1250, 1000}, {1250, 1750, 1500}, {1750, 2250, 2000}});
    const auto ranges = [this](const std::vector<double>& list) {
      return built(steps(list, kCatchAllMaximum));
    };
    const auto builtThresholds = [this](const std::vector<double>& list) {
      // One threshold row per range row: steps with a catch-all makes list.size() + 1 rows, so
      // listC's five values give six rows of each.
      return built(thresholds(list.size() + 1));
    };
    // Rate tables get no catch-all row. rates1G and rates3G use all fifteen divisors, so 1 * G
    // gives rates from 20000 up to 1000000000.
    IviRangeTable* rates250M = built(steps(decimatedRates(250 * M, 5000), 0));
    IviRangeTable* rates1G = built(steps(decimatedRates(1 * G, 65535), 0));
    IviRangeTable* rates3G = built(steps(decimatedRates(3 * G, 65535), 0));

    // Builds four new tables on each call, so groups with equal lists still get separate tables;
    // only the rate and length tables are shared.
    const auto family = [&](const std::vector<double>& defaults, const std::vector<double>& others,
                            IviRangeTable* rates) {
      ModelDescriptor d;
      d.defaultRanges = ranges(defaults);
      d.defaultThresholds = builtThresholds(defaults);
      d.otherRanges = ranges(others);
      d.otherThresholds = builtThresholds(others);
      d.sampleRates = rates;
      d.recordLengths = lengths;
      return d;
    };
    ModelDescriptor g4410;
    // A single table serves as both the default and the other ranges for these codes.
    g4410.defaultRanges = g4410.otherRanges = ranges(listC);
    g4410.defaultThresholds = g4410.otherThresholds = builtThresholds(listC);
    g4410.sampleRates = rates250M;
    g4410.recordLengths = lengths;
    add({0x7790, 0x7791, 0x7793}, g4410);
    // cut(listD, 80) keeps all seven values; cut(listD, 10) keeps five.
    add({0x7794, 0x7851, 0x7795}, family(cut(listD, 80), cut(listD, 10), rates250M));
    add({0x103E, 0x103F}, family(cut(listB, 40), cut(listB, 10), rates3G));
    add({0x103D}, family(cut(listB, 40), cut(listB, 10), rates1G));
    add({0x103C, 0x103B}, family(cut(listA, 100), cut(listA, 5), rates1G));

    // The other models: fixed tables.
    const std::vector<double> usbRanges = {0.04, 0.1, 0.2, 0.4, 1, 2, 4, 10, 20, 40};
    std::vector<Row> usb3357Rates = steps({10 * k, 25 * k, 50 * k, 100 * k, 250 * k, 500 * k, 1 * M, 2.5 * M, 5 * M,
                                           10 * M, 25 * M, 50 * M},
                                          0);
    // steps makes row 2 (25k, 50k, 50k); this lowers its lower end to 20k and keeps the 50k it
    // carries.
    usb3357Rates[2].discreteOrMinValue = 20 * k;
    IviRangeTable* usbRangeTable = fixed(steps(usbRanges, kCatchAllMaximum));
    // Three leading values plus eight rows of 0.05 give eleven rows, matching usbRanges' ten
    // values plus catch-all; both USB groups share this table and usbRangeTable.
    IviRangeTable* usbThresholds = fixed(thresholds(11, {0.25, 0.2, 0.1}));
    add({0x1021, 0x1040}, other(usbRangeTable, nullptr, fixed(usb3357Rates), usbThresholds, nullptr));
    add({0x1022, 0x1041},
        other(usbRangeTable, nullptr,
              fixed(steps({20 * k, 50 * k, 100 * k, 200 * k, 500 * k, 1 * M, 2 * M, 5 * M, 10 * M, 20 * M, 50 * M,
                           100 * M},
                          0)),
              usbThresholds, nullptr));

    const std::vector<double> rates3437 = {305100,   610350,   1220700,  2441400, 4882800, 9765600,
                                           19531250, 39062500, 78125000, 156.25 * M, 312.5 * M, 625 * M,
                                           1.25 * G, 2.5 * G,  5 * G,    10 * G,  25 * G,  50 * G};
    // rates3439 is rates3437 with 100 * G added at the top.
    std::vector<double> rates3439 = rates3437;
    rates3439.push_back(100 * G);
    IviRangeTable* ranges3437 = fixed(steps({0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50}, kCatchAllMaximum));
    IviRangeTable* other3437 = fixed(steps({0.05, 0.1, 0.2, 0.5, 1, 2, 5}, kCatchAllMaximum));
    IviRangeTable* thresholds11 = fixed(thresholds(11));
    IviRangeTable* thresholds8 = fixed(thresholds(8));
    add({0x101F, 0x1020}, other(ranges3437, other3437, fixed(steps(rates3437, 0)), thresholds11, thresholds8));
    add({0x101D, 0x101E}, other(ranges3437, other3437, fixed(steps(rates3439, 0)), thresholds11, thresholds8));

    ModelDescriptor none;  // the 3597 accessory: no tables at all
    none.resetTimeInterleavedSampling = none.resetMinSampleRate = none.resetMinNumPoints =
        none.resetTimePerRecord = true;
    add({0x101B}, none);

    ModelDescriptor g3508 = other(fixed(steps({0.25, 0.5, 0.75, 1}, kCatchAllMaximum)),
                                  fixed(steps({0.25, 0.5, 0.75, 1, 2.5, 5, 7.5, 10}, kCatchAllMaximum)),
                                  fixed(steps({312500, 781250, 1562500, 3125000, 78.125 * M, 156.25 * M, 312.5 * M,
                                               781.25 * M, 1.5625 * G, 3.125 * G, 6.25 * G, 62.5 * G, 125 * G},
                                              0)),
                                  fixed(thresholds(5)), fixed(thresholds(9)));
    g3508.impedanceVariant = true;
    // Five codes share one descriptor, two of them given by the retry constants.
    add({0x1030, kRetryProductCode3514, 0x1031, kRetryProductCode3511, 0x1034}, g3508);

    add({0x1016, 0x1017, 0x1018},
        other(fixed(steps({0.04, 0.1, 0.2, 0.4, 1, 2, 4, 10, 20, 40}, kCatchAllMaximum)),
              fixed(steps({0.04, 0.1, 0.2, 0.4, 1, 2, 4}, kCatchAllMaximum)),
              fixed(steps({50 * k, 125 * k, 250 * k, 500 * k, 1.25 * M, 2.5 * M, 5 * M, 12.5 * M, 25 * M, 50 * M,
                           125 * M, 250 * M, 500 * M, 1.25 * G, 2.5 * G},
                          0)),
              thresholds11, thresholds8));

    IviRangeTable* rates3403 =
        fixed(steps({50 * k, 125 * k, 250 * k, 500 * k, 1.25 * M, 2.5 * M, 5 * M, 12.5 * M, 25 * M, 50 * M, 125 * M,
                     250 * M, 500 * M, 1 * G, 10 * G, 20 * G},
                    0));
    std::vector<Row> ranges3403 = steps({0.1, 0.2, 0.5, 1, 2, 5}, kCatchAllMaximum);
    // Row 3, (0.5, 1, 1), gets 0.4 as its lower end.
    ranges3403[3].discreteOrMinValue = 0.4;
    add({0x1028, 0x1029, 0x102A, 0x102B, 0x102C, 0x102D, 0x102E, 0x102F, 0x1042},
        other(fixed(ranges3403), nullptr, rates3403, fixed(thresholds(8, {0.12})), nullptr));
    IviRangeTable* ranges3402 = fixed(steps({0.1, 0.2, 0.4, 1, 2, 4, 10}, kCatchAllMaximum));
    add({0x1023, 0x1024, 0x1025, 0x1026, 0x1027}, other(ranges3402, ranges3402, rates3403, thresholds8, thresholds8));

    IviRangeTable* ranges3342 = fixed(steps({0.2, 0.4, 1, 2, 4, 10, 20}, kCatchAllMaximum));
    IviRangeTable* other3342 = fixed(steps({0.2, 0.4, 1, 2, 4, 10}, kCatchAllMaximum));
    std::vector<double> rates3342 = {20 * k, 50 * k, 100 * k, 200 * k, 500 * k, 1 * M, 2 * M,   5 * M,
                                     10 * M, 20 * M, 50 * M,  100 * M, 200 * M, 500 * M, 1 * G, 2 * G};
    IviRangeTable* thresholds7 = fixed(thresholds(7));
    add({0x1001, 0x1002, 0x1003, 0x1004, 0x1005, 0x1006, 0x1007, 0x1008, 0x1009, 0x100A},
        other(ranges3342, other3342, fixed(steps(rates3342, 0)), thresholds8, thresholds7));
    // Appended only after the first group's table was built, so 4 * G appears in the second
    // group's table alone.
    rates3342.push_back(4 * G);
    add({0x100B, 0x100C, 0x100D, 0x100E},
        other(ranges3342, other3342, fixed(steps(rates3342, 0)), thresholds8, thresholds7));

    // The first sixteen rates of rates3437, up to 10 * G, followed by 20 * G and 40 * G.
    std::vector<double> rates3407(rates3437.begin(), rates3437.begin() + 16);
    rates3407.push_back(20 * G);
    rates3407.push_back(40 * G);
    add({0x101C}, other(fixed(steps({0.04, 0.05, 0.063, 0.08, 0.1, 0.125, 0.158, 0.2, 0.25, 0.316, 0.4,
                                     0.5,  0.631, 0.8, 1,    1.25,  1.58,  2,   2.5,  3.16,  4,   5},
                                    kCatchAllMaximum)),
                              nullptr, fixed(steps(rates3407, 0)), fixed(thresholds(23)), nullptr));

    IviRangeTable* ranges3618 = fixed(steps({2, 10}, kCatchAllMaximum));
    IviRangeTable* thresholds3 = fixed(thresholds(3));
    add({0x100F, 0x1010, 0x1011, 0x1012, 0x1013},
        other(ranges3618, ranges3618, fixed(steps({50 * k, 100 * k, 500 * k, 1 * M, 2 * M, 5 * M, 10 * M, 15 * M}, 0)),
              thresholds3, thresholds3));

    // One range row with no catch-all, one rate row and one threshold row.
    add({0x1014, 0x1015}, other(fixed({{0, 1, 1}}), nullptr, fixed({{0, 100 * M, 100 * M}}), fixed(thresholds(1)),
                                nullptr));

    std::vector<Row> rates3265 = steps(
        {30 * k, 60 * k, 125 * k, 250 * k, 500 * k, 1.25 * M, 2.5 * M, 5 * M, 10 * M, 15 * M, 30 * M, 60 * M}, 0);
    // Row 0, (0, 30k, 30k), gets 15k as its lower end, so no row covers values under 15k.
    rates3265[0].discreteOrMinValue = 15 * k;
    // Catch-all bound 1000 instead of kCatchAllMaximum: the last default row is (30, 1000, 30) and
    // the last other row is (6, 1000, 6).
    add({0x1038, 0x1039, 0x103A}, other(fixed(steps({0.05, 0.2, 1, 6, 30}, 1000)), fixed(steps({0.05, 0.2, 1, 6}, 1000)),
                                        fixed(rates3265), fixed(thresholds(6, {0.5, 0.15})),
                                        fixed(thresholds(5, {0.5, 0.15}))));

    ModelDescriptor g3576 =
        other(fixed(steps({1}, kCatchAllMaximum)), nullptr,
              fixed(steps({30 * k, 75 * k, 150 * k, 300 * k, 750 * k, 1.5 * M, 3 * M, 7.5 * M, 15 * M, 30 * M, 75 * M,
                           150 * M},
                          0)),
              fixed(thresholds(2)), nullptr);
    // Sets edgeTrigger to false; no other descriptor here touches it.
    g3576.edgeTrigger = false;
    add({0x1019, 0x101A}, g3576);
  }

  // Linear scan in the order of add; the first matching code wins, and an unlisted code gives
  // nullptr.
  const ModelDescriptor* find(std::int32_t productCode) const noexcept {
    for (const auto& entry : codes_)
      if (entry.first == productCode) return entry.second;
    return nullptr;
  }

 private:
  // Out of memory while the library loads, a built table holds only its end entry: the run's
  // look-ups in it then fail.
  IviRangeTable* built(const std::vector<Row>& rows) {
    // Copies the rows into the builder's vector type. The holder is created in the deque before
    // the table is built into it, so the pointer it returns stays valid.
    zuhtl::Vector<Row> triples;
    triples.insertRange(0, rows.data(), rows.data() + rows.size(), nullptr);
    wavexsdi::IviRangeTableHolder& holder = builtTables_.emplace_back();
    wavexsdi::buildIviRangeTable(holder, triples);
    return holder.table();
  }
  // FixedTable is constructed in place in the deque, since it cannot be copied.
  IviRangeTable* fixed(const std::vector<Row>& rows) { return fixedTables_.emplace_back(rows).table(); }

  // A descriptor of the models outside the family: the four reset flags set.
  ModelDescriptor other(IviRangeTable* defaults, IviRangeTable* others, IviRangeTable* rates,
                        IviRangeTable* defaultThresholds, IviRangeTable* otherThresholds) {
    ModelDescriptor d;
    d.defaultRanges = defaults;
    d.otherRanges = others;
    d.sampleRates = rates;
    d.recordLengths = lengths_();
    d.defaultThresholds = defaultThresholds;
    d.otherThresholds = otherThresholds;
    d.resetTimeInterleavedSampling = d.resetMinSampleRate = d.resetMinNumPoints = d.resetTimePerRecord = true;
    return d;
  }
  // Relies on the record-length table being the first built table, so other must only be called
  // after it is built.
  IviRangeTable* lengths_() noexcept { return builtTables_.front().table(); }

  void add(std::initializer_list<std::int32_t> codes, const ModelDescriptor& descriptor) {
    // descriptors_ is a deque, so earlier stored pointers stay valid as more descriptors are
    // added; each code gets its own entry pointing at the one shared copy.
    const ModelDescriptor* stored = &descriptors_.emplace_back(descriptor);
    for (std::int32_t code : codes) codes_.emplace_back(code, stored);
  }

  std::deque<wavexsdi::IviRangeTableHolder> builtTables_;
  std::deque<FixedTable> fixedTables_;
  std::deque<ModelDescriptor> descriptors_;
  std::vector<std::pair<std::int32_t, const ModelDescriptor*>> codes_;
};

// Built while the library loads, before any session exists; read-only afterwards.
const Catalogue catalogue;

}  // namespace

// The pointer refers into the catalogue and stays valid for the life of the process; nullptr for
// an unknown code.
const ModelDescriptor* findModelDescriptor(std::int32_t productCode) noexcept { return catalogue.find(productCode); }

}  // namespace wavexautosetup
