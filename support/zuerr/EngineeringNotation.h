// Numbers for people: the mantissa in [1, 1000) with an exponent that is a multiple of 3.
#ifndef ZUERR_ENGINEERINGNOTATION_H
#define ZUERR_ENGINEERINGNOTATION_H

#include <cstddef>

namespace zuerr {

// Writes x into buffer (at most size bytes, terminator included, as snprintf does): the sign
// ("-" for negative x, none for -0), the mantissa with one decimal when it is whole and
// otherwise `digits` decimals, then "e<exponent>" when the exponent is not 0; for example
// 1000 "1.0e3", 0.5 "500.0e-3", -2.5 "-2.500000". NaN and the infinities are written "NaN",
// "Infinity" and "-Infinity". Returns what snprintf returns.
int formatEngineeringNotation(char* buffer, std::size_t size, int digits, double x) noexcept;

}  // namespace zuerr

#endif
