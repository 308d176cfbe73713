// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include <boost/multiprecision/cpp_int.hpp>

#include "DecimalSeparator.h"
#include "Errors.h"

namespace engine {

namespace {

using boost::multiprecision::cpp_int;

// FormatNumber also uses this as the limit for plain notation: a number with more integer digits
// than this goes to exponent form.
constexpr int kSignificantDigits = 15;
// 10^4932 is the largest power of ten within the extended range.
constexpr std::int64_t kMaxExtendedPowerOfTen = 4932;

// The 15 significant digits of a nonzero finite magnitude, rounded to nearest with ties to even,
// and the decimal exponent of the first digit.
struct TDecimalDigits {
    // Digits only, no separator. Trailing zeros are still present here; FormatNumber strips them.
    std::string digits;
    // For example, 37 has the digits 370000000000000 and exponent 1, and 0.05 has exponent -2.
    int exponent = 0;
};

TDecimalDigits DigitsOfDouble(double magnitude) {
    // to_chars is exact and locale-independent: "d.dddddddddddddde+XX".
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view text(buffer.data(), result.ptr - buffer.data());
    const auto e = text.find('e');
    TDecimalDigits out;
    // Skips the point at index 1, so "3.70000000000000e+01" yields "370000000000000".
    out.digits = std::string(1, text[0]) + std::string(text.substr(2, e - 2));
    // from_chars accepts a minus sign but not a plus, so a plus has to be stepped over while a
    // minus is left for it to read.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    out.exponent);
    return out;
}

// Works in whole numbers throughout: the magnitude becomes a fraction of two big integers whose
// quotient has 15 digits, so the only rounding is the final one, decided from an exact remainder.
TDecimalDigits DigitsOfExtended(const TExtended& magnitude) {
    // magnitude = significand * 2^binaryExponent exactly.
    int frexpExponent = 0;
    const TExtended fraction = frexp(magnitude, &frexpExponent);
    // The fraction lies from 0.5 to below 1 and has at most 64 significant bits, so multiplying by
    // 2^64 gives a whole number and loses nothing.
    const cpp_int significand = ldexp(fraction, 64).convert_to<cpp_int>();
    const int binaryExponent = frexpExponent - 64;

    // First guess of the decimal exponent; corrected below when it is one off.
    int exponent = static_cast<int>(std::floor((frexpExponent - 1) * 0.30102999566398120));
    const cpp_int low = boost::multiprecision::pow(cpp_int(10), kSignificantDigits - 1);
    const cpp_int high = low * 10;
    for (;;) {
        const int scale = exponent - (kSignificantDigits - 1);  // digits = magnitude / 10^scale
        cpp_int numerator = significand;
        cpp_int denominator = 1;
        // Each power of two or ten goes to the side where its exponent is positive, which keeps
        // both numerator and denominator whole.
        if (binaryExponent >= 0) {
            numerator <<= binaryExponent;
        } else {
            denominator <<= -binaryExponent;
        }
        if (scale >= 0) {
            denominator *= boost::multiprecision::pow(cpp_int(10), scale);
        } else {
            numerator *= boost::multiprecision::pow(cpp_int(10), -scale);
        }
        cpp_int quotient = numerator / denominator;
        // The quotient must lie from 10^14 to below 10^15. Sixteen digits mean the exponent guess
        // was too low, fourteen that it was too high; either way the scaling is redone from the
        // start.
        if (quotient >= high) {
            ++exponent;
            continue;
        }
        if (quotient < low) {
            --exponent;
            continue;
        }
        // Comparing twice the remainder with the denominator tests for one half without leaving
        // whole numbers. An exact tie rounds up only when the quotient is odd.
        const cpp_int twiceRest = (numerator - quotient * denominator) * 2;
        if (twiceRest > denominator || (twiceRest == denominator && (quotient & 1) != 0)) {
            ++quotient;
        }
        // Rounding up can carry 999999999999999 into a sixteenth digit. The digits then become 1
        // followed by zeros, and the exponent rises by one.
        if (quotient == high) {
            quotient = low;
            ++exponent;
        }
        return {quotient.str(), exponent};
    }
}

// The round trip shows whether a double holds the value exactly. A magnitude beyond the double
// range comes back as infinity, so it fails the comparison and takes the exact path.
TDecimalDigits DecimalDigits(const TExtended& magnitude) {
    const double asDouble = ToDouble(magnitude);
    if (FromDouble(asDouble) == magnitude) {
        return DigitsOfDouble(asDouble);  // the common case, and much faster
    }
    return DigitsOfExtended(magnitude);
}

TExtended Infinity() {
    return std::numeric_limits<TExtended>::infinity();
}

// 10^power rounded to nearest extended, or infinity beyond the extended range.
TExtended PowerOfTen(std::int64_t power) {
    // The power must not be negative; ParseAnswer divides by a positive power instead of asking
    // for a negative one.
    if (power > kMaxExtendedPowerOfTen) {
        return Infinity();
    }
    constexpr std::int64_t kExactPowers = 27;  // 5^27 < 2^64: 10^27 = 5^27 * 2^27 is exact
    if (power <= kExactPowers) {
        std::uint64_t five = 1;
        for (std::int64_t i = 0; i < power; ++i) {
            five *= 5;
        }
        // Supplies the factor 2^power: for 10^3, five is 125, and 125 * 2^3 = 1000.
        return ldexp(TExtended(five), static_cast<int>(power));
    }
    const cpp_int exact = boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(power));
    const auto bits = static_cast<std::int64_t>(msb(exact)) + 1;
    // The smallest power that gets here, 10^28, has 94 bits, so at least 30 are dropped and the
    // shift by dropped - 1 below stays valid.
    const auto dropped = static_cast<unsigned>(bits - 64);
    cpp_int kept = exact >> dropped;
    const cpp_int rest = exact - (kept << dropped);
    const cpp_int half = cpp_int(1) << (dropped - 1);
    if (rest > half || (rest == half && (kept & 1) != 0)) {
        // A carry up to 2^64 needs no special handling: cpp_int has room for it, and a power of
        // two converts exactly.
        ++kept;
    }
    return ldexp(kept.convert_to<TExtended>(), static_cast<int>(dropped));
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// NaN, infinities and zero are answered first because DecimalDigits works only on a nonzero finite
// magnitude.
std::string FormatNumber(const TExtended& value) {
    using boost::multiprecision::isinf;
    using boost::multiprecision::isnan;
    if (isnan(value)) {
        return "NAN";
    }
    if (isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    // Negative zero compares equal too, so it is shown without a sign.
    if (value == 0) {
        return "0";
    }
    const std::string& separator = DecimalSeparator();
    TDecimalDigits decimal = DecimalDigits(abs(value));
    std::string& digits = decimal.digits;
    // The first digit of a nonzero value is never 0, so at least one digit remains.
    digits.erase(digits.find_last_not_of('0') + 1);

    std::string text = value < 0 ? "-" : "";
    const int exponent = decimal.exponent;
    // The exponent is the one after rounding to 15 digits, so 999999999999999.9 already prints as
    // 1E15. At the small end 0.00001 (exponent -5) stays plain and 0.000001 becomes 1E-6.
    if (exponent >= kSignificantDigits || exponent < -5) {
        text += digits[0];
        if (digits.size() > 1) {
            text += separator;
            text.append(digits, 1);
        }
        text += 'E';
        text += std::to_string(exponent);
    } else if (exponent >= 0) {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        // Puts back zeros stripped from the integer part: 1500 arrives as "15" with exponent 3,
        // needs four integer digits and gets two zeros.
        if (digits.size() <= integerDigits) {
            text += digits;
            text.append(integerDigits - digits.size(), '0');
        } else {
            text.append(digits, 0, integerDigits);
            text += separator;
            text.append(digits, integerDigits);
        }
    } else {
        text += '0';
        text += separator;
        // The zeros between the separator and the first significant digit: 0.05 has exponent -2
        // and needs one.
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    }
    return text;
}

// Moves pos through the text once, from left to right. A character that fits no part simply stops
// it, and the check after the trailing spaces turns that into an error.
double ParseAnswer(std::string_view text) {
    const std::string& separator = DecimalSeparator();
    const std::size_t size = text.size();
    std::size_t pos = 0;
    while (pos < size && text[pos] == ' ') {
        ++pos;
    }
    bool negative = false;
    if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    // Digits accumulate as value * 10 + digit in extended precision. While the value fits 64
    // bits every step is exact, so an integer does those steps faster with the same result.
    constexpr std::uint64_t kExactLimit = (std::numeric_limits<std::uint64_t>::max() - 9) / 10;
    std::uint64_t exact = 0;
    bool inexact = false;
    TExtended value = 0;
    std::size_t mantissaDigits = 0;
    std::int64_t fractionDigits = 0;
    auto accumulate = [&](char digit) {
        const unsigned d = static_cast<unsigned>(digit - '0');
        // The limit leaves room for a further digit of 9, so exact * 10 + d cannot wrap around.
        if (!inexact && exact <= kExactLimit) {
            exact = exact * 10 + d;
            return;
        }
        // The switch to extended happens once; from then on exact is stale and must not be read.
        if (!inexact) {
            value = TExtended(exact);
            inexact = true;
        }
        value = value * 10;
        value = value + d;
    };
    while (pos < size && IsDigit(text[pos])) {
        accumulate(text[pos++]);
        ++mantissaDigits;
    }
    // Digits are optional on either side, so "0," reads as 0. A separator alone is rejected later
    // because mantissaDigits is still 0.
    if (text.substr(pos, separator.size()) == separator) {
        pos += separator.size();
        while (pos < size && IsDigit(text[pos])) {
            accumulate(text[pos++]);
            ++mantissaDigits;
            // The separator itself does not scale anything: "0,37" accumulates 37 with two
            // fraction digits, and the single division by 10^2 comes at the end.
            ++fractionDigits;
        }
    }
    // Saturating: any exponent beyond this overflows or underflows every mantissa alike.
    constexpr std::int64_t kExponentCap = std::int64_t{1} << 40;
    std::int64_t exponent = 0;
    if (mantissaDigits > 0 && pos < size && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
            negativeExponent = text[pos] == '-';
            ++pos;
        }
        while (pos < size && IsDigit(text[pos])) {
            // Once past the cap the exponent stops growing, so it cannot overflow 64 bits, but the
            // remaining digits are still consumed to keep the syntax check correct.
            if (exponent < kExponentCap) {
                exponent = exponent * 10 + (text[pos] - '0');
            }
            ++pos;
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    while (pos < size && text[pos] == ' ') {
        ++pos;
    }
    // Leftover text is an error, for example the comma in "37," when the separator in force is a
    // full stop.
    if (mantissaDigits == 0 || pos != size) {
        throw EConvertError(text);
    }

    if (!inexact) {
        value = TExtended(exact);
    }
    using boost::multiprecision::isinf;
    // A long enough run of digits overflows even without an exponent.
    if (isinf(value)) {
        throw EConvertError(text);
    }
    // A zero mantissa skips the scaling. With a huge exponent it would otherwise be multiplied by
    // infinity and become NaN.
    if (value != 0) {
        const std::int64_t netExponent = exponent - fractionDigits;
        if (netExponent >= 0) {
            value = value * PowerOfTen(netExponent);
            if (isinf(value)) {
                throw EConvertError(text);
            }
        } else {
            // A divisor beyond the extended range is applied in steps: the value underflows
            // towards zero rather than failing.
            std::int64_t remaining = -netExponent;
            // Stopping at zero matters for speed as well: with an exponent near the cap the loop
            // would otherwise run for hundreds of millions of passes or more.
            while (remaining > kMaxExtendedPowerOfTen && value != 0) {
                value = value / PowerOfTen(kMaxExtendedPowerOfTen);
                remaining -= kMaxExtendedPowerOfTen;
            }
            if (value != 0) {
                value = value / PowerOfTen(remaining);
            }
        }
    }
    // The sign is applied last, since all the steps above work on the magnitude.
    const double result = ToDouble(value);
    return negative ? -result : result;
}

}  // namespace engine
