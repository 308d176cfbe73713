// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Extended.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

namespace {
constexpr int kFractionBits = 52;
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kFractionBits;
constexpr int kExponentBias = 1023;
constexpr int kMaxBiasedExponent = 2047;

double Signed(double magnitude, bool negative) {
    return negative ? -magnitude : magnitude;
}
}  // namespace

TExtended FromDouble(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biased = static_cast<int>((bits >> kFractionBits) & kMaxBiasedExponent);
    if (biased == kMaxBiasedExponent || (bits << 1) == 0) {
        return TExtended(value);  // infinities, NaN and zeros
    }
    const std::uint64_t fraction = bits & (kHiddenBit - 1);
    // value = significand * 2^exponent, both exact in either format.
    const std::uint64_t significand = biased == 0 ? fraction : fraction | kHiddenBit;
    const int exponent = (biased == 0 ? 1 : biased) - kExponentBias - kFractionBits;
    const TExtended magnitude = ldexp(TExtended(significand), exponent);
    return (bits >> 63) != 0 ? TExtended(-magnitude) : magnitude;
}

double ToDouble(const TExtended& value) {
    using boost::multiprecision::isinf;
    using boost::multiprecision::isnan;
    if (isnan(value)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const bool negative = value < 0;
    if (isinf(value)) {
        return Signed(std::numeric_limits<double>::infinity(), negative);
    }
    if (value == 0) {
        return Signed(0.0, negative);
    }

    // |value| = significand * 2^(exponent - 64), with the significand's top bit set.
    int exponent = 0;
    const TExtended fraction = frexp(abs(value), &exponent);
    const auto significand = ldexp(fraction, 64).convert_to<std::uint64_t>();
    const int biased = exponent - 1 + kExponentBias;
    if (biased >= kMaxBiasedExponent) {
        return Signed(std::numeric_limits<double>::infinity(), negative);
    }
    // Bits dropped from the 64-bit significand: 11 for a normal double, more below its range.
    const int dropped = biased >= 1 ? 64 - 53 : 64 - 53 + 1 - biased;
    if (dropped > 64) {
        return Signed(0.0, negative);  // below half the smallest subnormal
    }
    std::uint64_t kept = 0;
    bool roundUp = false;
    if (dropped == 64) {
        roundUp = significand > (std::uint64_t{1} << 63);  // a tie goes to the even value 0
    } else {
        kept = significand >> dropped;
        const std::uint64_t rest = significand & ((std::uint64_t{1} << dropped) - 1);
        const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
        roundUp = rest > half || (rest == half && (kept & 1) != 0);
    }
    if (roundUp) {
        ++kept;
    }
    // A carry out of the significand moves into the exponent field by itself, turning the
    // largest subnormal into the smallest normal and the largest double into infinity.
    const std::uint64_t bits =
        biased >= 1 ? (static_cast<std::uint64_t>(biased) << kFractionBits) + kept - kHiddenBit
                    : kept;
    return Signed(std::bit_cast<double>(bits), negative);
}

}  // namespace engine
