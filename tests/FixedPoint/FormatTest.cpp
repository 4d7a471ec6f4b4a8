#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include "FixedPoint/FXP.h"
#include "FixedPoint/Format.h"

namespace {

using FixedPoint::Format;
using FixedPoint::Value;

// The fields are signedness, word length and integer word length, the order describe prints them
// in. The fraction bits are word length minus integer length, so kS8Int steps by 1, kS18 by 2^-17
// and kS16 by 2^-14.
constexpr Format kS8Int{1, 8, 8};
constexpr Format kS18{1, 18, 1};
constexpr Format kS16{1, 16, 2};

// One conversion: the expected raw word, and the double that toFixed reports back, which is the
// raw word times the format's step.
struct Case {
  Format format;
  std::uint32_t mode;
  double x;
  std::uint64_t raw;  // sign-extended for signed formats
  double coerced;
};

// Sign-extends a negative expectation into the 64-bit raw field; for example, s(-2) is
// 0xFFFFFFFFFFFFFFFE.
std::uint64_t s(std::int64_t v) { return static_cast<std::uint64_t>(v); }

// Going by the table, infinities saturate to the format's limits and NaN converts to 0.
const double kFormatInf = std::numeric_limits<double>::infinity();
const double kFormatNaN = std::numeric_limits<double>::quiet_NaN();

// Every mode over ties of both signs, and the limits of each width.
const Case kCases[] = {
    // Ties, integer format: modes 0 to 6 on 2.5 and -2.5.
    {kS8Int, 0, 2.5, 2, 2.0},
    {kS8Int, 1, 2.5, 2, 2.0},
    {kS8Int, 2, 2.5, 3, 3.0},
    {kS8Int, 3, 2.5, 2, 2.0},
    {kS8Int, 4, 2.5, 2, 2.0},
    {kS8Int, 5, 2.5, 2, 2.0},
    {kS8Int, 6, 2.5, 3, 3.0},
    {kS8Int, 0, -2.5, s(-2), -2.0},
    {kS8Int, 1, -2.5, s(-3), -3.0},
    {kS8Int, 2, -2.5, s(-2), -2.0},
    {kS8Int, 3, -2.5, s(-2), -2.0},
    {kS8Int, 4, -2.5, s(-2), -2.0},
    {kS8Int, 5, -2.5, s(-3), -3.0},
    {kS8Int, 6, -2.5, s(-2), -2.0},
    // Ties to even go up from an odd kept bit, at both signs.
    {kS8Int, 3, 3.5, 4, 4.0},
    {kS8Int, 3, -3.5, s(-4), -4.0},
    // Off the tie every nearest mode agrees.
    {kS8Int, 3, 2.5000001, 3, 3.0},
    {kS8Int, 2, -2.5000001, s(-3), -3.0},
    // Toward zero of a negative value below one step.
    {kS8Int, 4, -0.75, 0, 0.0},
    {kS8Int, 4, 0.75, 0, 0.0},
    // A mode above 6 rounds half up.
    {kS8Int, 7, 2.5, 3, 3.0},
    {kS8Int, 7, -2.5, s(-2), -2.0},
    {kS8Int, 0xFFFFFFFFu, -2.5, s(-2), -2.0},
    // Saturation of the integer format.
    {kS8Int, 2, 127.5, 127, 127.0},
    {kS8Int, 5, -128.5, s(-128), -128.0},
    {kS8Int, 2, -128.5, s(-128), -128.0},
    {kS8Int, 2, 1e300, 127, 127.0},
    {kS8Int, 2, kFormatInf, 127, 127.0},
    {kS8Int, 6, -kFormatInf, s(-128), -128.0},
    {kS8Int, 2, kFormatNaN, 0, 0.0},
    {kS8Int, 2, -0.0, 0, 0.0},

    // Coefficients: signed 18 bits, 1 integer bit.
    {kS18, 2, 0.5, 65536, 0.5},
    {kS18, 2, 1.0, 131071, 0.99999237060546875},
    {kS18, 2, -1.0, s(-131072), -1.0},
    {kS18, 2, -2.0, s(-131072), -1.0},
    {kS18, 2, 0.99999999, 131071, 0.99999237060546875},
    {kS18, 5, std::ldexp(3.0, -18), 1, std::ldexp(1.0, -17)},  // 1.5 steps, floor
    {kS18, 3, std::ldexp(3.0, -18), 2, std::ldexp(1.0, -16)},  // 1.5 steps, to even
    {kS18, 3, std::ldexp(-3.0, -18), s(-2), -std::ldexp(1.0, -16)},
    {kS18, 6, std::ldexp(-3.0, -18), s(-1), -std::ldexp(1.0, -17)},

    // Digital gain: signed 16, 2 integer bits; 2^-15 is half a step.
    {kS16, 2, std::ldexp(1.0, -15), 1, std::ldexp(1.0, -14)},
    {kS16, 3, std::ldexp(1.0, -15), 0, 0.0},
    {kS16, 5, std::ldexp(1.0, -15), 0, 0.0},
    {kS16, 6, std::ldexp(1.0, -15), 1, std::ldexp(1.0, -14)},
    {kS16, 4, std::ldexp(1.0, -15), 0, 0.0},
    {kS16, 0, std::ldexp(1.0, -15), 0, 0.0},
    // Far below half a step: zero in the nearest modes, one step up in the ceiling mode.
    {kS16, 2, 1e-300, 0, 0.0},
    {kS16, 6, 1e-300, 1, std::ldexp(1.0, -14)},
    {kS16, 6, -1e-300, 0, 0.0},
    {kS16, 5, -1e-300, s(-1), -std::ldexp(1.0, -14)},
    {kS16, 5, std::numeric_limits<double>::denorm_min(), 0, 0.0},

    // Width 1.
    {Format{1, 1, 1}, 2, 0.5, 0, 0.0},   // rounds to 1, saturates at 0
    {Format{1, 1, 1}, 2, -0.5, 0, 0.0},  // tie toward +infinity
    {Format{1, 1, 1}, 5, -0.5, s(-1), -1.0},
    {Format{1, 1, 1}, 2, -3.0, s(-1), -1.0},
    {Format{0, 1, 1}, 2, 0.5, 1, 1.0},
    {Format{0, 1, 1}, 3, 0.5, 0, 0.0},
    {Format{0, 1, 1}, 3, 1.5, 1, 1.0},  // rounds to 2, saturates at 1
    {Format{0, 1, 1}, 2, -0.2, 0, 0.0},
    {Format{0, 1, 1}, 6, -kFormatInf, 0, 0.0},

    // Width 32.
    {Format{1, 32, 32}, 2, 2147483647.5, 2147483647, 2147483647.0},
    {Format{1, 32, 32}, 5, 2147483647.5, 2147483647, 2147483647.0},
    {Format{1, 32, 32}, 2, -2147483648.5, s(-2147483648LL), -2147483648.0},
    {Format{1, 32, 32}, 3, -2147483648.5, s(-2147483648LL), -2147483648.0},
    {Format{1, 32, 32}, 5, -2147483648.5, s(-2147483648LL), -2147483648.0},
    {Format{1, 32, 32}, 3, -2147483646.5, s(-2147483646LL), -2147483646.0},
    {Format{0, 32, 32}, 3, 4294967294.5, 4294967294u, 4294967294.0},
    {Format{0, 32, 32}, 3, 4294967295.5, 4294967295u, 4294967295.0},
    {Format{0, 32, 0}, 2, 0.5, 0x80000000u, 0.5},
    {Format{0, 32, 0}, 2, 1.0, 0xFFFFFFFFu, 1.0 - std::ldexp(1.0, -32)},

    // Width 63: integers above 2^53, and ties one bit below the last.
    {Format{1, 63, 63}, 2, std::ldexp(1.0, 61), std::uint64_t{1} << 61, std::ldexp(1.0, 61)},
    {Format{1, 63, 63}, 2, std::ldexp(1.0, 62), (std::uint64_t{1} << 62) - 1, std::ldexp(1.0, 62)},
    {Format{1, 63, 63}, 2, -std::ldexp(1.0, 62), s(-(std::int64_t{1} << 62)), -std::ldexp(1.0, 62)},
    {Format{1, 63, 63}, 2, -std::ldexp(1.0, 63), s(-(std::int64_t{1} << 62)), -std::ldexp(1.0, 62)},
    {Format{1, 63, 10}, 2, std::ldexp(1.0, -54), 1, std::ldexp(1.0, -53)},
    {Format{1, 63, 10}, 3, std::ldexp(1.0, -54), 0, 0.0},
    {Format{1, 63, 10}, 3, std::ldexp(3.0, -54), 2, std::ldexp(1.0, -52)},
    {Format{1, 63, 10}, 2, -std::ldexp(1.0, -54), 0, 0.0},
    {Format{1, 63, 10}, 5, -std::ldexp(1.0, -54), s(-1), -std::ldexp(1.0, -53)},
    {Format{1, 63, 10}, 3, -std::ldexp(3.0, -54), s(-2), -std::ldexp(1.0, -52)},

    // Width 64.
    {Format{0, 64, 64}, 2, std::ldexp(1.0, 63) + std::ldexp(1.0, 11), 0x8000000000000800u,
     std::ldexp(1.0, 63) + std::ldexp(1.0, 11)},
    {Format{0, 64, 64}, 2, std::ldexp(1.0, 64), ~std::uint64_t{0}, std::ldexp(1.0, 64)},
    {Format{0, 64, 64}, 2, kFormatInf, ~std::uint64_t{0}, std::ldexp(1.0, 64)},
    {Format{0, 64, 0}, 2, std::ldexp(1.0, -65), 1, std::ldexp(1.0, -64)},
    {Format{0, 64, 0}, 3, std::ldexp(1.0, -65), 0, 0.0},
    {Format{0, 64, 0}, 3, std::ldexp(3.0, -65), 2, std::ldexp(1.0, -63)},
    {Format{0, 64, 0}, 2, 1.0 - std::ldexp(1.0, -53), 0xFFFFFFFFFFFFF800u, 1.0 - std::ldexp(1.0, -53)},
    {Format{0, 64, 0}, 2, 1.0, ~std::uint64_t{0}, 1.0},
    {Format{1, 64, 64}, 2, -std::ldexp(1.0, 63), 0x8000000000000000u, -std::ldexp(1.0, 63)},
    {Format{1, 64, 64}, 2, std::ldexp(1.0, 63), 0x7FFFFFFFFFFFFFFFu, std::ldexp(1.0, 63)},
    {Format{1, 64, 64}, 2, -kFormatInf, 0x8000000000000000u, -std::ldexp(1.0, 63)},
    {Format{1, 64, 0}, 0, -std::ldexp(3.0, -65), s(-2), -std::ldexp(1.0, -63)},
    {Format{1, 64, 0}, 1, -std::ldexp(3.0, -65), s(-2), -std::ldexp(1.0, -63)},
    {Format{1, 64, 0}, 2, -std::ldexp(3.0, -65), s(-1), -std::ldexp(1.0, -64)},
    {Format{1, 64, 0}, 3, -std::ldexp(3.0, -65), s(-2), -std::ldexp(1.0, -63)},
    {Format{1, 64, 0}, 4, -std::ldexp(3.0, -65), s(-1), -std::ldexp(1.0, -64)},
    {Format{1, 64, 0}, 5, -std::ldexp(3.0, -65), s(-2), -std::ldexp(1.0, -63)},
    {Format{1, 64, 0}, 6, -std::ldexp(3.0, -65), s(-1), -std::ldexp(1.0, -64)},
    {Format{1, 64, 0}, 2, -std::ldexp(1.0, -65), 0, 0.0},
    {Format{1, 64, 0}, 5, -std::ldexp(1.0, -65), s(-1), -std::ldexp(1.0, -64)},
};

// Labels a failing case. Seventeen significant digits tell apart doubles such as 2.5 and
// 2.5000001, which the default six digits print alike.
std::string describe(const Case& c) {
  std::ostringstream text;
  text.precision(17);
  text << "format {" << int(c.format.isSigned) << ", " << int(c.format.wordLength) << ", "
       << c.format.integerWordLength << "} mode " << c.mode << " x " << c.x;
  return text.str();
}

// For kS18 and 1.0, 1.0 × 2^17 = 131072 exceeds the largest word 131071, so the word saturates and
// the coerced value is 131071 × 2^-17 = 0.99999237060546875. For kS16, 2^-15 is half of the 2^-14
// step, so those rows show each mode's direction on a tie.
TEST(FixedPointFormat, ConvertsWithEachModeAndSaturates) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(describe(c));
    // Out starts with a different raw word and format, and coerced starts at -123, so each
    // expectation fails unless toFixed writes all three.
    Value out(0x1234, Format{0, 3, 3});
    double coerced = -123.0;
    c.format.toFixed(&out, &coerced, c.mode, c.x);
    // For wide words the coerced double can differ from the exact raw value. Format{0,64,64} with
    // 2^64 saturates to 2^64 - 1, whose nearest double is 2^64, so coerced is 2^64.
    EXPECT_EQ(c.raw, out.raw);
    EXPECT_EQ(c.format, out.format());
    EXPECT_EQ(c.coerced, coerced);
    EXPECT_EQ(c.coerced, out.toDouble());
  }
}

// The default conversion gives 2.5 → 3 and -2.5 → -2, the same as the mode-7 rows of the table.
TEST(FixedPointFormat, DefaultConversionRoundsHalfUp) {
  Value out;
  kS8Int.toFixedDefault(&out, -2.5);
  EXPECT_EQ(s(-2), out.raw);
  kS8Int.toFixedDefault(&out, 2.5);
  EXPECT_EQ(3u, out.raw);
}

TEST(FixedPointValue, ReadsRawWordsInTheirFormat) {
  EXPECT_EQ(-std::ldexp(1.0, -27),
            Value(0xFFFFFFFFFFFFFFFFu, FixedPoint::kSubSampleTimestampFormat).toDouble());
  EXPECT_EQ(1.0 - std::ldexp(1.0, -31), Value(0x7FFFFFFFu, Format{0, 32, 1}).toDouble());
  // The scaling is exact: subnormal results stay, beyond the range they vanish or overflow.
  EXPECT_EQ(std::ldexp(1.0, -1074), Value(1, Format{0, 64, -1010}).toDouble());
  EXPECT_EQ(0.0, Value(1, Format{0, 64, -1011}).toDouble());
  // Format{0,1,1024} has -1023 fraction bits, so the word 1 reads as 2^1023; an integer length of
  // 1025 gives 2^1024, which overflows to infinity.
  EXPECT_EQ(std::ldexp(1.0, 1023), Value(1, Format{0, 1, 1024}).toDouble());
  EXPECT_EQ(kFormatInf, Value(1, Format{0, 1, 1025}).toDouble());
  // A zero word is zero, however large the power of two.
  EXPECT_EQ(0.0, Value(0, Format{0, 1, 2000}).toDouble());
  // A wide word loses nothing that the power of two would add.
  EXPECT_EQ(std::ldexp(1.0, -1040), Value(std::uint64_t{1} << 60, Format{0, 64, -1036}).toDouble());

  // clear resets both the word and the format, and the default format is unsigned, one bit wide,
  // with one integer bit.
  Value value(42, kS18);
  value.clear();
  EXPECT_EQ(0u, value.raw);
  EXPECT_EQ(Format(), value.format());
  EXPECT_EQ(Format(0, 1, 1), Format());
}

// Signed limits are sign-extended into the raw word: kS18 spans -131072 to 131071 (-2^17 to 2^17 -
// 1), and a signed 1-bit format tops out at 0.
TEST(FixedPointFormat, Limits) {
  EXPECT_EQ(s(-131072), kS18.minimumRaw());
  EXPECT_EQ(131071u, kS18.maximumRaw());
  EXPECT_EQ(0u, Format(0, 64, 0).minimumRaw());
  EXPECT_EQ(~std::uint64_t{0}, Format(0, 64, 0).maximumRaw());
  EXPECT_EQ(0x8000000000000000u, Format(1, 64, 0).minimumRaw());
  EXPECT_EQ(0u, Format(1, 1, 1).maximumRaw());
}

// As these cases show, fromDouble gives exact formats. -0.5 becomes the 1-bit word -1 with no
// integer bits, and -3.0 becomes the 3-bit word -3 (binary 101) with three integer bits. NaN
// becomes an unsigned zero.
TEST(FixedPointFXP, DoublesConvertExactly) {
  const FixedPoint::FXP half = FixedPoint::FXP::fromDouble(-0.5);
  EXPECT_EQ(1, half.wordLength());
  EXPECT_EQ(0, half.integerWordLength());
  EXPECT_EQ(-1, half.signedBits());
  const FixedPoint::FXP three = FixedPoint::FXP::fromDouble(-3.0);
  EXPECT_EQ(3, three.wordLength());
  EXPECT_EQ(3, three.integerWordLength());
  EXPECT_EQ(-3, three.signedBits());
  const FixedPoint::FXP nan = FixedPoint::FXP::fromDouble(kFormatNaN);
  EXPECT_FALSE(nan.isSigned());
  EXPECT_EQ(0u, nan.bits());
}

// Converting to 8 bits with kWrap keeps the low eight bits. For example, 300 - 256 = 44; 200 read
// signed is 200 - 256 = -56; -1 unsigned is 255; infinity gives 0. In these rows the flag is set
// exactly when the value did not fit.
TEST(FixedPointFXP, WrapKeepsTheLowBitsAndFlagsOverflow) {
  struct Row {
    double x;
    bool isSigned;
    std::int64_t expected;
    bool overflowed;
  };
  const Row rows[] = {{300.0, true, 44, true},  {200.0, true, -56, true},   {-56.0, true, -56, false},
                      {127.0, true, 127, false}, {128.0, true, -128, true},  {-128.0, true, -128, false},
                      {-1.0, false, 255, true}, {255.0, false, 255, false}, {256.0, false, 0, true},
                      {kFormatInf, true, 0, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.x);
    // Starts the flag at the opposite of the expectation, so the check fails unless convert writes
    // it.
    bool overflowed = !row.overflowed;
    const FixedPoint::FXP result = FixedPoint::FXP::fromDouble(row.x).convert(
        row.isSigned, 8, 8, FixedPoint::kRoundHalfUp, FixedPoint::kWrap, &overflowed);
    EXPECT_EQ(row.expected, row.isSigned ? result.signedBits() : static_cast<std::int64_t>(result.bits()));
    EXPECT_EQ(row.overflowed, overflowed);
  }
}

}  // namespace
