#include "support/zuerr/EngineeringNotation.h"

#include <cmath>
#include <cstdio>

namespace zuerr {

int formatEngineeringNotation(char* buffer, std::size_t size, int digits, double x) noexcept {
    // Callers map these to text first; the scaling loops below would never end on an
    // infinity.
    if (std::isnan(x)) {
        return std::snprintf(buffer, size, "NaN");
    }
    if (std::isinf(x)) {
        return std::snprintf(buffer, size, x < 0.0 ? "-Infinity" : "Infinity");
    }
    double m = std::fabs(x);
    int e = 0;
    if (x != 0.0) {
        // A value of exactly 1 goes up to 1000 and back, so it keeps the exponent 0.
        while (m <= 1.0 && m != 0.0) {
            m *= 1000.0;
            e -= 3;
        }
        while (m >= 1000.0 && m != 0.0) {
            m /= 1000.0;
            e += 3;
        }
    }
    const char* sign = x < 0.0 ? "-" : "";
    const int precision = m == std::floor(m) ? 1 : digits;
    if (e != 0) {
        return std::snprintf(buffer, size, "%s%.*fe%d", sign, precision, m, e);
    }
    return std::snprintf(buffer, size, "%s%.*f", sign, precision, m);
}

}  // namespace zuerr
