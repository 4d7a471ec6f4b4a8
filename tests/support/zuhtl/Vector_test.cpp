/*
 * Tests zuhtl::Vector with the same Status rules as strings. An error status makes every operation
 * a no-op. An overflowing count or failed allocation raises memory full and keeps the old block. A
 * position past the end raises invalid parameter. The growth rule is a first block of at least 8
 * elements, then half again or what the insertion needs, whichever is larger. fill builds an exact
 * capacity: it inserts that many zeros, resizes to zero while keeping the block, then inserts the
 * values.
 */
#include "support/zuhtl/Vector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/zuhtl/AllocationControl.h"
#include "support/zuhtl/BasicString.h"

namespace {

using zuhtl::Vector;
using zuhtl_test::expectMemoryFull;
using zuhtl_test::FailingAllocations;

std::vector<int> contents(const Vector<int>& v) { return std::vector<int>(v.begin(), v.end()); }

// A vector of the given elements in a block of the given capacity.
void fill(Vector<int>& v, const std::vector<int>& values, std::size_t capacity) {
  zuerr::Status status;
  // On an empty vector, a capacity of 8 or more gives a block of exactly that size.
  v.insertFill(0, capacity, 0, &status);
  v.resize(0, 0, &status);
  v.insertRange(0, values.data(), values.data() + values.size(), &status);
  ASSERT_EQ(0, status.code);
  ASSERT_EQ(capacity, v.capacity());
}

TEST(Vector, InsertRangeInPlaceKeepsCapacityAndOrder) {
  Vector<int> v;
  fill(v, {1, 2}, 8);
  const int inserted[] = {7, 8, 9};
  zuerr::Status status;
  v.insertRange(1, inserted, inserted + 3, &status);
  EXPECT_EQ(0, status.code);
  EXPECT_EQ(8u, v.capacity());
  EXPECT_EQ((std::vector<int>{1, 7, 8, 9, 2}), contents(v));
}

TEST(Vector, ReallocationGrowsToEightHalfAgainOrWhatIsNeeded) {
  struct Case {
    const char* name;
    std::size_t capacity;  // 0: never allocated
    std::size_t size;
    std::size_t inserted;
    std::size_t newCapacity;
  };
  // Worked growth: full 8 plus 1 becomes 8 + 4 = 12. Full 8 plus 10 needs 18, more than 12, so it
  // gets 18. 5 of 12 plus 9 needs 14, and half again, 18, wins.
  const Case cases[] = {
      {"first element", 0, 0, 1, 8},           {"first of many", 0, 0, 20, 20},
      {"full, one more", 8, 8, 1, 12},         {"full, many more", 8, 8, 10, 18},
      {"partly full, too many", 12, 5, 9, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> old(c.size);
    for (std::size_t i = 0; i < c.size; ++i) old[i] = static_cast<int>(i);
    Vector<int> v;
    if (c.capacity != 0) fill(v, old, c.capacity);
    std::vector<int> added(c.inserted, -5);
    zuerr::Status status;
    // Inserting in the middle checks that elements on both sides keep their order.
    v.insertRange(v.size() / 2, added.data(), added.data() + added.size(), &status);
    EXPECT_EQ(0, status.code);
    EXPECT_EQ(c.newCapacity, v.capacity());
    std::vector<int> expected = old;
    expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(old.size() / 2), added.begin(),
                    added.end());
    EXPECT_EQ(expected, contents(v));
  }
}

TEST(Vector, InsertRangeFromItsOwnElements) {
  struct Case {
    const char* name;
    std::vector<int> values;
    std::vector<int> expected;
  };
  // Elements 2, 3, 4 are inserted at position 2 from inside the vector. In place, 5 + 3 fits the 8
  // block. Reallocating, 8 + 3 grows to 12.
  const Case cases[] = {
      {"in place", {1, 2, 3, 4, 5}, {1, 2, 2, 3, 4, 3, 4, 5}},
      {"reallocating", {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 2, 3, 4, 3, 4, 5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vector<int> v;
    fill(v, c.values, 8);
    zuerr::Status status;
    v.insertRange(2, v.data() + 1, v.data() + 4, &status);
    EXPECT_EQ(0, status.code);
    EXPECT_EQ(c.expected, contents(v));
  }
}

TEST(Vector, InsertFillAndResize) {
  zuerr::Status status;
  Vector<const void*> pointers;
  // Resizing an empty vector allocates the minimum of 8.
  pointers.resize(3, nullptr, &status);
  EXPECT_EQ(3u, pointers.size());
  EXPECT_EQ(8u, pointers.capacity());

  Vector<int> v;
  fill(v, {1, 2, 3}, 8);
  v.insertFill(1, 2, 9, &status);
  EXPECT_EQ((std::vector<int>{1, 9, 9, 2, 3}), contents(v));
  // v[4] refers into the vector, and the insertion at 0 shifts it. The expected leading 3 shows
  // the value was read before the shift.
  v.insertFill(0, 1, v[4], &status);  // a value taken from the vector itself
  EXPECT_EQ((std::vector<int>{3, 1, 9, 9, 2, 3}), contents(v));
  v.resize(2, 0, &status);
  EXPECT_EQ((std::vector<int>{3, 1}), contents(v));
  v.resize(4, 6, &status);
  EXPECT_EQ((std::vector<int>{3, 1, 6, 6}), contents(v));
  EXPECT_EQ(0, status.code);
}

TEST(Vector, GrowByInsertsEmptyStringsAndKeepsTheOthersAcrossReallocation) {
  zuerr::Status status;
  Vector<zuhtl::String> names;
  // growBy inserts empty default strings at the given position.
  names.growBy(0, 8, &status);
  for (std::size_t i = 0; i < 8; ++i) {
    const std::string name = "ch" + std::to_string(i);
    names[i].assign(name.c_str(), &status);
  }
  // 8 + 2 exceeds the full block, so capacity becomes 12, and each moved string keeps its text.
  names.growBy(2, 2, &status);  // reallocates: 8 -> 12
  ASSERT_EQ(0, status.code);
  EXPECT_EQ(12u, names.capacity());
  const std::vector<std::string> expected = {"ch0", "ch1", "", "", "ch2", "ch3", "ch4", "ch5", "ch6", "ch7"};
  ASSERT_EQ(expected.size(), names.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i], names[i].c_str()) << i;

  // 10 + 1 fits within 12.
  names.growBy(10, 1, &status);  // in place
  EXPECT_EQ(11u, names.size());
  EXPECT_STREQ("", names[10].c_str());
  EXPECT_STREQ("ch7", names[9].c_str());
}

TEST(Vector, CopyConstructTakesTheSourceCapacity) {
  Vector<int> source;
  fill(source, {4, 5, 6}, 12);
  zuerr::Status status;
  Vector<int> copy;
  copy.copyConstruct(source, &status);
  EXPECT_EQ(0, status.code);
  // The copy takes the source's capacity of 12, not its size of 3.
  EXPECT_EQ(12u, copy.capacity());
  EXPECT_EQ((std::vector<int>{4, 5, 6}), contents(copy));
  EXPECT_NE(source.data(), copy.data());
}

struct VectorOperation {
  const char* name;
  std::function<void(Vector<int>&, zuerr::Status*)> apply;
};

// Operations on {1, 2, 3, 4, 5, 6, 7, 8} in a full block of 8 that need a new block.
std::vector<VectorOperation> growingVectorOperations() {
  // static keeps the values alive for the lambdas without captures.
  static const int values[] = {10, 11};
  return {
      {"insertRange", [](Vector<int>& v, zuerr::Status* st) { v.insertRange(3, values, values + 2, st); }},
      {"insertFill", [](Vector<int>& v, zuerr::Status* st) { v.insertFill(0, 1, 0, st); }},
      {"resize", [](Vector<int>& v, zuerr::Status* st) { v.resize(9, 0, st); }},
      {"copyConstruct",
       [](Vector<int>& v, zuerr::Status* st) {
         // The other vector's block is allocated inside the lambda, which is why one allocation is
         // allowed for copyConstruct.
         Vector<int> other;
         other.insertFill(0, 3, 1, nullptr);
         v.copyConstruct(other, st);
       }},
  };
}

TEST(Vector, AllocationFailureLeavesTheVectorAsItWas) {
  for (const VectorOperation& op : growingVectorOperations()) {
    SCOPED_TRACE(op.name);
    Vector<int> v;
    fill(v, {1, 2, 3, 4, 5, 6, 7, 8}, 8);
    const int* block = v.data();
    zuerr::Status status;
    {
      FailingAllocations failing(op.name == std::string("copyConstruct") ? 1 : 0);
      op.apply(v, &status);
    }
    expectMemoryFull(status);
    EXPECT_EQ(block, v.data());
    EXPECT_EQ(8u, v.capacity());
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}), contents(v));
  }

  // A Vector of Strings growing past its full block of 8 must keep its size and strings when the
  // allocation fails.
  zuerr::Status status;
  Vector<zuhtl::String> names;
  names.growBy(0, 8, &status);
  names[0].assign("ch0", &status);
  {
    FailingAllocations failing;
    names.growBy(0, 1, &status);
  }
  expectMemoryFull(status);
  EXPECT_EQ(8u, names.size());
  EXPECT_STREQ("ch0", names[0].c_str());
}

TEST(Vector, CountsThatOverflowRaiseMemoryFull) {
  Vector<std::uint64_t> v;
  zuerr::Status status;
  v.insertFill(0, 1, 7, &status);
  // One element plus the size_t maximum overflows the count.
  v.insertFill(1, std::numeric_limits<std::size_t>::max(), 0, &status);
  expectMemoryFull(status);
  EXPECT_EQ(1u, v.size());

  // A fresh status is needed, since the failed one would make the next call a no-op.
  zuerr::Status second;
  // With a 64-bit size_t, max/8 + 1 elements is 2^61, and 2^61 × 8 bytes overflows the byte count.
  v.insertFill(1, std::numeric_limits<std::size_t>::max() / 8, 0, &second);
  expectMemoryFull(second);
  EXPECT_EQ(1u, v.size());
  EXPECT_EQ(7u, v[0]);
}

TEST(Vector, PositionPastTheEndIsRefused) {
  Vector<int> v;
  fill(v, {1, 2}, 8);
  const int value = 3;
  zuerr::Status status;
  // Position 3 is past the size of 2. A position equal to the size, as fill uses on an empty
  // vector, appends.
  v.insertRange(3, &value, &value + 1, &status);
  EXPECT_EQ(-52005, status.code);
  EXPECT_EQ("zuapalerr_invalidParameter", zuhtl_test::member(status, "error_constant"));
  EXPECT_EQ((std::vector<int>{1, 2}), contents(v));
}

TEST(Vector, OperationsDoNothingWhenTheStatusHoldsAnError) {
  std::vector<VectorOperation> operations = growingVectorOperations();
  // Shrinking needs no allocation, so this shows the early return happens first.
  operations.push_back({"resize shorter", [](Vector<int>& v, zuerr::Status* st) { v.resize(2, 0, st); }});
  for (const VectorOperation& op : operations) {
    SCOPED_TRACE(op.name);
    Vector<int> v;
    fill(v, {1, 2, 3, 4, 5, 6, 7, 8}, 8);
    zuerr::Status status;
    status.code = -1;
    op.apply(v, &status);
    EXPECT_EQ(-1, status.code);
    EXPECT_EQ(nullptr, status.text);
    EXPECT_EQ(8u, v.capacity());
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}), contents(v));
  }
}

}  // namespace
