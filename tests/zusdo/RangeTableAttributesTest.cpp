/*
 * Checks the range-table attributes: each table is published as an unsigned long holding the
 * address of a block whose 24-byte header points at an array of 40-byte entries, and the tests
 * rebuild the expected bytes from lists of triples and compare them byte for byte. One
 * RangeTableAttributes object registers six such tables, two vertical ones with a companion each
 * plus a sample-rate and a fixed table, refuses writes to them and removes them from the registry
 * when destroyed. The file also checks makeSampleRateList's decimation limit and that
 * SynchronizedFlag is a plain boolean that leaves the fixture's delegate uncalled.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/zusdo/SessionPolicyFixture.h"
#include "zusdo/session/RangeTableAttributes.h"

namespace {

using zusdo_test::codeOf;

struct Triple {
  double minimum, maximum, coerced;
};

// The bytes a reader of the engine's layout must find: three doubles, a null command string,
// a zero command value and four zero bytes of padding per entry; the end entry's command
// string is all ones.
std::vector<unsigned char> expectedEntryBytes(const std::vector<Triple>& triples) {
  // Copies the host's own representation of each value, so the result matches the table whatever
  // the byte order.
  std::vector<unsigned char> bytes;
  auto append = [&bytes](const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    bytes.insert(bytes.end(), b, b + n);
  };
  // Each entry is five 8-byte words, 40 bytes in all; the last triple is followed by one end entry
  // whose command word is all ones.
  auto entry = [&](double a, double b, double c, std::uint64_t command) {
    append(&a, 8);
    append(&b, 8);
    append(&c, 8);
    append(&command, 8);
    const std::uint64_t valueAndPadding = 0;
    append(&valueAndPadding, 8);
  };
  for (const Triple& t : triples) entry(t.minimum, t.maximum, t.coerced, 0);
  entry(0, 0, 0, ~std::uint64_t{0});
  return bytes;
}

// Only the bytes at offsets 0, 4 and 6 and the pointer at 16 are non-zero; 8 to 15 stay zero. The
// pointer is taken from the real header, so that part always matches and the rest is what is
// checked.
std::vector<unsigned char> expectedHeaderBytes(const void* entries) {
  std::vector<unsigned char> bytes(24, 0);
  const std::int32_t type = 2;
  const std::uint16_t one = 1;
  std::memcpy(&bytes[0], &type, 4);
  std::memcpy(&bytes[4], &one, 2);
  std::memcpy(&bytes[6], &one, 2);
  std::memcpy(&bytes[16], &entries, 8);
  return bytes;
}

// Each value v gives {previous value, v, v}, starting from 0; closed adds {last, 1e8, last}. For
// {0.2, 0.4} closed: {0,0.2,0.2}, {0.2,0.4,0.4}, {0.4,1e8,0.4}. closed needs a non-empty list, as
// it reads values.back().
std::vector<Triple> ladder(const std::vector<double>& values, bool closed) {
  std::vector<Triple> triples;
  double minimum = 0.0;
  for (double v : values) {
    triples.push_back({minimum, v, v});
    minimum = v;
  }
  if (closed) triples.push_back({values.back(), 1.0e8, values.back()});
  return triples;
}

const std::vector<double> kFirstVariant = {0.2, 0.4, 1.0, 2.0, 5.0};
const std::vector<double> kSecondVariantFirst = {0.2, 0.7, 1.4, 5.0, 10.0, 40.0, 80.0};
const std::vector<double> kSecondVariantSecond = {0.2, 0.7, 1.4, 5.0, 10.0};
const std::vector<double> kSampleRates = {50000,   125000,   250000,   500000,   1250000,   2500000,
                                          5000000, 12500000, 25000000, 50000000, 125000000, 250000000};
const std::vector<Triple> kFixed = {{0, 75, 50},       {75, 150, 100},     {150, 250, 200},   {250, 750, 500},
                                    {750, 1250, 1000}, {1250, 1750, 1500}, {1750, 2250, 2000}};

class RangeTables : public testing::Test, protected zusdo_test::SessionPolicyFixture {
 protected:
  // The table behind the attribute's value, compared byte by byte with the triples.
  void expectTable(std::int32_t id, const std::vector<Triple>& triples) {
    SCOPED_TRACE(id);
    auto& attribute = registry.getPublicAPIAttribute<unsigned long>(id, "");
    const unsigned long address = attribute.get();
    // A second read gives the same address, so the block is kept, not rebuilt by every get.
    EXPECT_EQ(address, attribute.get());
    const auto* header = reinterpret_cast<const unsigned char*>(address);
    const void* entries = nullptr;
    std::memcpy(&entries, header + 16, 8);
    EXPECT_EQ(expectedHeaderBytes(entries), std::vector<unsigned char>(header, header + 24));
    const std::vector<unsigned char> expected = expectedEntryBytes(triples);
    const auto* first = static_cast<const unsigned char*>(entries);
    EXPECT_EQ(expected, std::vector<unsigned char>(first, first + expected.size()));
  }
  // A companion table has one 0.05 entry per vertical entry: five first-variant values close to
  // six entries, hence companion(6).
  std::vector<Triple> companion(std::size_t n) { return std::vector<Triple>(n, Triple{0.05, 0.05, 0.05}); }
};

TEST_F(RangeTables, FirstVariantPublishesTwoEqualVerticalTablesAndTheCommonOnes) {
  zusdo::RangeTableAttributes tables(registry, kFirstVariant, 5000, 250000000.0);
  expectTable(1150446, ladder(kFirstVariant, true));
  expectTable(1150448, companion(6));
  expectTable(1150514, ladder(kFirstVariant, true));
  expectTable(1150515, companion(6));
  expectTable(1150447, ladder(kSampleRates, false));
  expectTable(1150449, kFixed);
  // Equal in content, the two vertical tables are still separate blocks.
  EXPECT_NE(registry.getPublicAPIAttribute<unsigned long>(1150446, "").get(),
            registry.getPublicAPIAttribute<unsigned long>(1150514, "").get());
}

TEST_F(RangeTables, SecondVariantPublishesItsTwoVerticalLists) {
  zusdo::RangeTableAttributes tables(registry, kSecondVariantFirst, kSecondVariantSecond, 5000, 250000000.0);
  expectTable(1150446, ladder(kSecondVariantFirst, true));
  expectTable(1150448, companion(8));
  expectTable(1150514, ladder(kSecondVariantSecond, true));
  expectTable(1150515, companion(6));
  expectTable(1150447, ladder(kSampleRates, false));
  expectTable(1150449, kFixed);
}

TEST_F(RangeTables, TablesCannotBeSetAndLeaveTheRegistryWithTheirBlock) {
  {
    zusdo::RangeTableAttributes tables(registry, kFirstVariant, 5000, 250000000.0);
    auto& attribute = registry.getPublicAPIAttribute<unsigned long>(1150447, "");
    const unsigned long address = attribute.get();
    EXPECT_EQ(zusdo::kErrorAttributeNotSettable, codeOf([&] { attribute.set(0); }));
    EXPECT_EQ(address, attribute.get());
    // Six attributes: the two vertical tables, their two companions, the sample-rate table and the
    // fixed table.
    EXPECT_EQ(6u, registry.size());
  }
  // Destroying tables unregisters all six.
  EXPECT_EQ(0u, registry.size());
}

TEST(SampleRateList, TakesEveryDecimationUpToTheMaximum) {
  // Each rate is 250e6 over a decimation no larger than the limit: 50000 is 250e6/5000, so a limit
  // of 4999 drops just that rate, 0 leaves none and 1 leaves only 250e6 itself.
  EXPECT_EQ(kSampleRates, zusdo::makeSampleRateList(5000, 250000000.0));
  const std::vector<double> below = zusdo::makeSampleRateList(4999, 250000000.0);
  EXPECT_EQ(std::vector<double>(kSampleRates.begin() + 1, kSampleRates.end()), below);
  EXPECT_TRUE(zusdo::makeSampleRateList(0, 250000000.0).empty());
  EXPECT_EQ(std::vector<double>{250000000.0}, zusdo::makeSampleRateList(1, 250000000.0));
}

TEST_F(RangeTables, SynchronizedFlagIsAPlainBooleanSetByTheSession) {
  zusdo::SynchronizedFlag flag(registry);
  auto& face = registry.getPublicAPIAttribute<bool>(1100148, "");
  EXPECT_FALSE(face.get());
  zusdo::setTandoSynchronizedFlag(flag, true);
  EXPECT_TRUE(face.get());
  // A session-side set also marks the flag user-set.
  EXPECT_TRUE(flag.flag.attribute.isUserSet());
  zusdo::setTandoSynchronizedFlag(flag, false);
  EXPECT_FALSE(face.get());
  // Setting the flag never reaches the fixture's delegate.
  EXPECT_TRUE(delegate.calls.empty());
}

}  // namespace
