/*
 * Checks three parts of measArray: when reserve keeps or replaces its buffer, how sameShape
 * compares count and axis, and how assignShallow lets two arrays point at one buffer. The reserve
 * rules are a table of cases run through one parameterized test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "measurements/measArray.h"

namespace {

// One reserve case: the capacity reserved first (0 skips that call), the new request, whether the
// data pointer must stay the same, and the capacity expected afterwards.
struct ReserveCase {
  uint32_t capacity;  // 0: no buffer before
  uint32_t request;
  bool keepsBuffer;
  uint32_t capacityAfter;
};

class MeasArrayReserve : public ::testing::TestWithParam<ReserveCase> {};

TEST_P(MeasArrayReserve, ReusesABufferOnlyWhileItFitsWithinTenfold) {
  const ReserveCase& c = GetParam();
  measArray a;
  if (c.capacity != 0) {
    ASSERT_EQ(a.reserve(c.capacity), measOk);
  }
  const double* before = a.data;
  // A count of 7 shows that reserve leaves count alone, even when the new capacity, such as 3 or
  // 0, is smaller.
  a.count = 7;

  EXPECT_EQ(a.reserve(c.request), measOk);
  EXPECT_EQ(a.capacity, c.capacityAfter);
  if (c.keepsBuffer) {
    EXPECT_EQ(a.data, before);
  }
  if (c.capacityAfter == 0) {
    EXPECT_EQ(a.data, nullptr);
  }
  // The writer keeps count within capacity, not the array.
  EXPECT_EQ(a.count, 7u);
}

// From the rows: a buffer of 150000 is kept for a request of 20000 (7.5 times larger) but replaced
// for 10000 (15 times larger), and 5 is replaced for 6 because growth reallocates.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeasArrayReserve,
    ::testing::Values(ReserveCase{100000, 0, true, 100000},  // small enough to keep for nothing
                      ReserveCase{100001, 0, false, 0},      // too large to keep for nothing
                      ReserveCase{150000, 20000, true, 150000}, ReserveCase{150000, 10000, false, 10000},
                      ReserveCase{5, 6, false, 6},  // never grown in place
                      ReserveCase{5, 5, true, 5}, ReserveCase{0, 0, false, 0}, ReserveCase{0, 3, false, 3}));

TEST(MeasArray, SameShapeComparesTheAxisWithOrderedEquality) {
  measArray a, b;
  a.count = b.count = 4;
  a.xIncrement = b.xIncrement = 0.5;
  a.initialX = 0.0;
  // 0.0 == -0.0 holds, so the two origins count as the same shape.
  b.initialX = -0.0;
  EXPECT_TRUE(a.sameShape(b));

  b.count = 5;
  EXPECT_FALSE(a.sameShape(b));

  b.count = 4;
  // NaN never equals itself, so a NaN increment makes even an array differ from itself.
  a.xIncrement = b.xIncrement = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(a.sameShape(b));
  EXPECT_FALSE(a.sameShape(a));
}

TEST(MeasArray, AssignShallowSharesTheBufferWithoutCopying) {
  measArray a, b;
  ASSERT_EQ(a.reserve(3), measOk);
  a.count = 2;
  a.xIncrement = 0.25;
  a.initialX = -1;
  b.assignShallow(a);
  EXPECT_EQ(b.data, a.data);
  EXPECT_EQ(b.at(2), a.data + 2);
  EXPECT_TRUE(b.sameShape(a));
  EXPECT_EQ(b.capacity, 3u);
  // Exactly one of them releases the shared buffer.
  b.data = nullptr;
}

}  // namespace
