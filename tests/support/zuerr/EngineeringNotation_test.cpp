/*
 * Tests formatEngineeringNotation, which writes a value as a mantissa below 1000 in magnitude and
 * an exponent that is a multiple of three, left off when it is zero. A whole-number mantissa gets
 * one decimal, others get the requested number of decimals, and NaN and the infinities are spelled
 * out. As with snprintf, the return value is the full length, and a short buffer gets a cut,
 * terminated text.
 */
#include <cfloat>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "support/zuerr/EngineeringNotation.h"

namespace {

TEST(EngineeringNotation, WritesAMantissaBelowAThousandAndAMultipleOfThree) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0.0"},
        {-0.0, "0.0"},
        {1, "1.0"},
        {100, "100.0"},
        {1000, "1.0e3"},
        {0.5, "500.0e-3"},
        {0.1, "100.0e-3"},
        {-2.5, "-2.500000"},
        {3.14159265, "3.141593"},
        {12345, "12.345000e3"},
        {1e6, "1.0e6"},
        {250e6, "250.0e6"},
        {-2.5e-6, "-2.500000e-6"},
        {999.9999999, "1000.000000"},
        {DBL_MAX, "179.769313e306"},
        {NAN, "NaN"},
        {HUGE_VAL, "Infinity"},
        {-HUGE_VAL, "-Infinity"},
    };
    // 999.9999999 rounds to 1000.000000 within its own exponent instead of moving on to 1.0e3, and
    // -0.0 prints without a sign.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        char buffer[100];
        EXPECT_EQ(zuerr::formatEngineeringNotation(buffer, sizeof buffer, 6, test.value),
                  static_cast<int>(std::string(test.text).size()));
        EXPECT_STREQ(buffer, test.text);
    }
}

TEST(EngineeringNotation, ShortBufferIsCutLikeSnprintf) {
    char buffer[4];
    // Five characters, 1.0e3, would be written, but 4 bytes hold only three of them and the NUL.
    EXPECT_EQ(zuerr::formatEngineeringNotation(buffer, sizeof buffer, 6, 1000), 5);
    EXPECT_STREQ(buffer, "1.0");
    char wide[100];
    zuerr::formatEngineeringNotation(wide, sizeof wide, 2, 0.25);
    EXPECT_STREQ(wide, "250.0e-3");
    zuerr::formatEngineeringNotation(wide, sizeof wide, 2, 0.2567);
    // With precision 2, 0.2567 becomes the mantissa 256.7 and is printed with 2 decimals. 0.25
    // gives the whole mantissa 250, so it prints as 250.0.
    EXPECT_STREQ(wide, "256.70e-3");
}

}  // namespace
