#include "Extended.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

double ToDouble(const TExtended& value) {
    using boost::multiprecision::isinf;
    using boost::multiprecision::isnan;
    if (isnan(value)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const bool negative = value < 0;
    if (isinf(value)) {
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    if (value == 0) {
        return negative ? -0.0 : 0.0;
    }

    // |value| = significand * 2^(exponent - 64), with the significand's top bit set.
    int exponent = 0;
    const TExtended fraction = frexp(abs(value), &exponent);
    const auto significand = ldexp(fraction, 64).convert_to<std::uint64_t>();

    constexpr int kMinNormalExponent = -1021;  // frexp exponent of the smallest normal double
    constexpr int kMaxExponent = 1024;
    if (exponent > kMaxExponent) {
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    // Bits dropped from the 64-bit significand: 11 for a normal double, more below its range.
    const int dropped = exponent >= kMinNormalExponent ? 64 - 53 : 64 - (exponent + 1074);
    if (dropped > 64) {
        return negative ? -0.0 : 0.0;  // below half the smallest subnormal
    }
    std::uint64_t kept = 0;
    bool roundUp = false;
    if (dropped == 64) {
        const std::uint64_t half = std::uint64_t{1} << 63;
        roundUp = significand > half;  // a tie goes to the even kept value 0
    } else {
        kept = significand >> dropped;
        const std::uint64_t rest = significand & ((std::uint64_t{1} << dropped) - 1);
        const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
        roundUp = rest > half || (rest == half && (kept & 1) != 0);
    }
    if (roundUp) {
        ++kept;  // at most 2^53, still exact in a double
    }
    const double magnitude = std::ldexp(static_cast<double>(kept), exponent - 64 + dropped);
    return negative ? -magnitude : magnitude;
}

}  // namespace engine
