// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's extended steps against the x87 80-bit format, where the compiler offers it as
// long double. Both must agree bit for bit.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "DrillVariant.h"
#include "Errors.h"
#include "Extended.h"
#include "NumberText.h"
#include "SeparatorScope.h"
#include "TaskArithmetic.h"

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
// A 64-bit significand is what the comparison rests on; a long double of 53 or 113 bits would
// round elsewhere.
#define DRILL_HAVE_X87 1
#endif

namespace {

#ifdef DRILL_HAVE_X87

using engine::TExtended;

// Both rounding helpers return it on failure, so a value that engine and x87 both refuse compares
// equal.
constexpr double kNotRounded = -1234.5;  // marks an x87 rounding that fails

// The rounding to hundredths step by step on the x87.
double X87Round(double value) {
    // Narrowed to double on purpose: the double is slightly above 0.01, so 0.375 / factor falls
    // just below 37.5 and the count becomes 37, not 38.
    const long double factor = static_cast<double>(1.0L / (10.0L * 10.0L));
    const long double shifted = value / factor + 0.5L;
    // Written as a negation so that NaN is refused too. The check has to come before the cast,
    // which is undefined outside the 64-bit range.
    if (!(shifted < 0x1p63L) || shifted < -0x1p63L) {
        return kNotRounded;
    }
    // The cast cuts towards zero: -0.3 gives -30 + 0.5 = -29.5, then -29.
    const auto count = static_cast<std::int64_t>(shifted);
    return static_cast<double>(count * factor);
}

double EngineRound(double value) {
    try {
        return engine::RoundToHundredths(value);
    } catch (const engine::EInvalidOp&) {
        return kNotRounded;
    }
}

// Reading a keypad text (digits, at most one comma) on the x87.
double X87Parse(const std::string& text) {
    long double value = 0;
    // -1 means no comma so far, which also leaves the divisor at 1. For "1,25" the value reaches
    // 125 with two fraction digits, and 125 / 100 gives 1.25.
    int fractionDigits = -1;
    for (const char c : text) {
        if (c == ',') {
            fractionDigits = 0;
            continue;
        }
        // Multiplying and adding round separately to 64 bits once the digits outgrow the
        // significand, so the two steps must not be merged.
        value = value * 10;
        value = value + (c - '0');
        if (fractionDigits >= 0) {
            ++fractionDigits;
        }
    }
    long double power = 1;
    for (int i = 0; i < fractionDigits; ++i) {
        // Powers of ten up to 10^27 are exact in this format, so for the texts tested here the
        // division is the first rounding the fraction adds.
        power *= 10;
    }
    return static_cast<double>(value / power);
}

void ExpectSameBits(double engineValue, double x87Value, const std::string& what) {
    // Comparing bytes tells 0 from -0, which == would not. The assertion leaves only this helper,
    // so the caller's loop goes on.
    ASSERT_EQ(std::memcmp(&engineValue, &x87Value, sizeof(double)), 0)
        << what << ": engine " << engineValue << ", x87 " << x87Value;
}

TEST(X87CrossCheck, TaskValuesOfBothPrograms) {
    for (int task = 1; task <= 150; ++task) {
        const double hundredth = static_cast<double>(task / 100.0L);
        ExpectSameBits(engine::ExpectedAnswer(engine::PercentToDecimalVariant, task),
                       X87Round(hundredth), "percent task " + std::to_string(task));
        ExpectSameBits(engine::ExpectedAnswer(engine::DecimalToPercentVariant, task),
                       X87Round(task), "decimal task " + std::to_string(task));
        const TExtended quotient = TExtended(task) / 100;
        // Compared before narrowing, since a conversion to double could hide a difference in the
        // lowest 11 bits.
        EXPECT_EQ(quotient, TExtended(task / 100.0L)) << task;
    }
}

TEST(X87CrossCheck, HalfWayPoints) {
    constexpr int kLast = 1000000;
    for (int k = 0; k <= kLast; ++k) {
        // Steps of 0.005 put every odd k on a half hundredth, such as 75 / 200 = 0.375; the steps
        // of 0.001 add the points around the halves.
        const double by200 = k / 200.0;
        const double by1000 = k / 1000.0;
        ExpectSameBits(EngineRound(by200), X87Round(by200), std::to_string(k) + "/200");
        ExpectSameBits(EngineRound(by1000), X87Round(by1000), std::to_string(k) + "/1000");
    }
}

TEST(X87CrossCheck, RandomValues) {
    std::mt19937_64 random(20261221);
    std::uniform_real_distribution<double> small(0, 200);
    std::uniform_int_distribution<int> decade(-30, 17);
    for (int i = 0; i < 500000; ++i) {
        const double plain = small(random);
        ExpectSameBits(EngineRound(plain), X87Round(plain), std::to_string(plain));
        // Magnitudes reach 1e19, past the roughly 9.22e16 where the count leaves 64 bits, so
        // refusals are compared as well.
        const double scaled = (small(random) - 100) * std::pow(10.0, decade(random));
        ExpectSameBits(EngineRound(scaled), X87Round(scaled), std::to_string(scaled));
    }
    // Around the largest count of hundredths.
    double near = 9.2233720368547e16;
    // Neighbouring doubles are 16 apart here, so the limit is crossed after some 47 steps and the
    // rest of the run must be refused by both.
    for (int i = 0; i < 20000; ++i, near = std::nextafter(near, 1e300)) {
        ExpectSameBits(EngineRound(near), X87Round(near), std::to_string(near));
        ExpectSameBits(EngineRound(-near), X87Round(-near), std::to_string(-near));
    }
}

TEST(X87CrossCheck, AnswerTextsOfOneToTwentyFiveDigits) {
    SeparatorScope scope(",");
    std::mt19937_64 random(37);
    std::uniform_int_distribution<int> length(1, 25);
    std::uniform_int_distribution<int> digit(0, 9);
    for (int i = 0; i < 500000; ++i) {
        const int digits = length(random);
        std::string text;
        for (int d = 0; d < digits; ++d) {
            text += static_cast<char>('0' + digit(random));
        }
        if (i % 4 != 0) {
            // The comma goes after at least one digit and possibly after the last, so texts like
            // "5," occur but ",5" does not.
            std::uniform_int_distribution<int> at(1, digits);
            text.insert(static_cast<std::size_t>(at(random)), ",");
        }
        const double x87 = X87Parse(text);
        ExpectSameBits(engine::ParseAnswer(text), x87, text);
        ExpectSameBits(EngineRound(engine::ParseAnswer(text)), X87Round(x87), text);
    }
}

TEST(X87CrossCheck, ExtendedToDouble) {
    std::mt19937_64 random(99);
    std::uniform_int_distribution<int> exponent(-1140, 1100);
    for (int i = 0; i < 500000; ++i) {
        // Setting the top bit keeps the significand at a full 64 bits, so the drawn exponent alone
        // sets the magnitude, from below the smallest subnormal double to beyond the largest
        // double.
        const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        long double x87 = std::ldexp(static_cast<long double>(significand), exponent(random) - 63);
        if (i % 2 != 0) {
            x87 = -x87;
        }
        const TExtended extended(x87);
        // Shows that the value arrived unchanged, so a mismatch below comes from the narrowing to
        // double.
        ASSERT_EQ(extended.convert_to<long double>(), x87);
        ExpectSameBits(engine::ToDouble(extended), static_cast<double>(x87),
                       std::to_string(static_cast<double>(x87)));
    }
    // Ties at the 53rd bit and at the edge of the subnormals.
    for (const long double x87 : {1.0L + 0x1p-53L, 1.0L + 0x1p-52L + 0x1p-53L, 0x1p-1075L,
                                  0x1p-1075L + 0x1p-1130L, 0x1.8p-1074L, 0x1p-1076L, 0x1p1024L,
                                  0x1.fffffffffffffcp1023L, 0x1.fffffffffffffbfep1023L}) {
        // Ties go to the even neighbour: 1 + 2^-53 falls to 1, while 1 + 2^-52 + 2^-53 rises to 1
        // + 2^-51. 2^-1075 becomes 0, but with 2^-1130 added it becomes the smallest subnormal.
        ExpectSameBits(engine::ToDouble(TExtended(x87)), static_cast<double>(x87),
                       std::to_string(static_cast<double>(x87)));
    }
}

TEST(X87CrossCheck, ExtendedArithmetic) {
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> value(-1e6, 1e6);
    for (int i = 0; i < 500000; ++i) {
        const double a = value(random);
        const double b = value(random);
        const long double la = a;
        const long double lb = b;
        ASSERT_EQ(TExtended(a) / TExtended(b), TExtended(la / lb)) << a << " / " << b;
        ASSERT_EQ(TExtended(a) * TExtended(b), TExtended(la * lb)) << a << " * " << b;
        // The quotient is rounded to 64 bits before the half is added, the same two roundings that
        // the rounding to hundredths depends on.
        ASSERT_EQ(TExtended(a) / TExtended(b) + TExtended(0.5), TExtended(la / lb + 0.5L))
            << a << " / " << b << " + 0.5";
    }
}

#else

TEST(X87CrossCheck, NeedsTheX87Format) {
    // A skipped test keeps the absent comparison visible in the test report.
    GTEST_SKIP() << "long double is not the x87 format here";
}

#endif

}  // namespace
