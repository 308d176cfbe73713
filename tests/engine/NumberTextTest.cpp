// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "DrillModel.h"
#include "Errors.h"
#include "NumberText.h"
#include "SeparatorScope.h"

using engine::EConvertError;
using engine::FormatNumber;
using engine::ParseAnswer;
using engine::TExtended;

namespace {

using model::kSeparators;

struct FormatCase {
    double value;
    const char* text;  // with a comma for the separator
};

// The layout limits are tested from both sides. 0.00001 has exponent -5 and stays plain, while
// 0.0000099999 has -6 and takes the exponent form; 123456789012345 has exponent 14 and stays
// plain, while 1e15 does not.
const FormatCase kFormatCases[] = {
    {37, "37"},
    {1, "1"},
    {0.1, "0,1"},
    {1.5, "1,5"},
    {0.37, "0,37"},
    {0.01, "0,01"},
    {1.2, "1,2"},
    {100, "100"},
    {-2.5, "-2,5"},
    {0, "0"},
    {-0.0, "0"},
    {0.35000000000000003, "0,35"},  // 15 digits, not the shortest round trip
    {1.0 / 3, "0,333333333333333"},
    {2.0 / 3, "0,666666666666667"},
    {123456789012345, "123456789012345"},
    {999999999999999.9, "1E15"},  // rounds up to 16 integer digits
    {1e15, "1E15"},
    {1.5e20, "1,5E20"},
    {0.00001, "0,00001"},
    {0.0000123, "0,0000123"},
    {0.0000099999, "9,9999E-6"},
    {1.5e-7, "1,5E-7"},
    {-1e-300, "-1E-300"},
    {5e-324, "4,94065645841247E-324"},
    {1.7976931348623157e308, "1,79769313486232E308"},
    {9.2233720368547758e16, "9,22337203685478E16"},
};

TEST(FormatNumber, GeneralFormatWithFifteenDigits) {
    for (const auto& separator : kSeparators) {
        SeparatorScope scope(separator);
        for (const auto& c : kFormatCases) {
            // The double converts to the extended type without loss, so these cases all take the
            // to_chars route in DecimalDigits.
            EXPECT_EQ(FormatNumber(c.value), WithSeparator(c.text, separator))
                << "value " << c.value << ", separator " << separator;
        }
    }
}

// Quotients such as 1/3 and 37/100 are not exact doubles, so they reach the big-integer route that
// the table above never touches.
TEST(FormatNumber, ExtendedValuesRoundOnTheirOwnDigits) {
    // 1/3 in extended carries more digits than in double; 15 of them still read the same.
    EXPECT_EQ(FormatNumber(TExtended(1) / 3), "0,333333333333333");
    EXPECT_EQ(FormatNumber(TExtended(37) / 100), "0,37");
    EXPECT_EQ(FormatNumber(TExtended(1) / 100), "0,01");
    // 1.5 is exact in a double, so this quotient goes back to the fast route.
    EXPECT_EQ(FormatNumber(TExtended(150) / 100), "1,5");
    // Beyond the double range.
    EXPECT_EQ(FormatNumber(pow(TExtended(10), 400)), "1E400");
    // Both powers collapse to infinity or zero as doubles, so the digits must come from the
    // extended value itself.
    EXPECT_EQ(FormatNumber(pow(TExtended(10), -400) * 3), "3E-400");
    // A half-way case at the 16th digit: 1 + 2^-15 = 1.000030517578125 exactly, tie to even.
    EXPECT_EQ(FormatNumber(1 + ldexp(TExtended(1), -15)), "1,00003051757812");
}

TEST(FormatNumber, NonFiniteValues) {
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity()), "-INF");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN()), "NAN");
}

struct ParseCase {
    const char* text;  // with a comma for the separator
    double value;
};

// The rows cover optional parts of the grammar, such as a missing integer part, a bare separator
// at the end and an E without digits, and then the limits. A zero mantissa must stay zero under
// any exponent, and 1E-400 is nonzero in the extended format but becomes 0 as a double.
const ParseCase kParseCases[] = {
    {"0,37", 0.37},
    {"37", 37},
    {"00,37", 0.37},
    {"0,370", 0.37},
    {"5,", 5},
    {",5", 0.5},
    {"  +1,5  ", 1.5},
    {"-2", -2},
    {"1E2", 100},
    {"1e-2", 0.01},
    {"1,5E+1", 15},
    {"2E", 2},
    {"2E+", 2},
    {"0E999999999999999999999999", 0},
    {"0,000E-99999", 0},
    {"1E-400", 0},
    {"1E-99999999999999999999999999", 0},
    {"1E400", std::numeric_limits<double>::infinity()},  // within the extended range
    {"-1E400", -std::numeric_limits<double>::infinity()},
    {"12345678901234567890123", 1.2345678901234568e22},
    {"0,1", 0.1},
    {"0,3", 0.3},
    {"4,35", 4.35},
    {"1,7976931348623157E308", 1.7976931348623157e308},
    {"4,9406564584124654E-324", 5e-324},
    {"2,4703282292062328E-324", 5e-324},  // just above half the smallest subnormal
    // Digits beyond 64 bits accumulate rounded to the extended format: one step off the nearest
    // double, where a wider accumulation would give the nearest.
    {"635222380,13219779726", 0x1.2ee5cb610ebdcp+29},
    {"341,021693355272219626", 0x1.55058db21b6f4p+8},
    {"9667457626351655190002", 0x1.0609767963fbcp+73},
    {"97065603875509989544942", 0x1.48defdaa12a88p+76},
};

TEST(ParseAnswer, ReadsTheNumberGrammar) {
    for (const auto& separator : kSeparators) {
        SeparatorScope scope(separator);
        for (const auto& c : kParseCases) {
            const std::string text = WithSeparator(c.text, separator);
            // Doubles are compared for equality with no tolerance, which the last rows need to
            // detect a difference of one step.
            EXPECT_EQ(ParseAnswer(text), c.value) << text;
        }
    }
}

TEST(ParseAnswer, NegativeZeroKeepsItsSign) {
    // Negative zero equals zero in a comparison, so only signbit can tell them apart.
    EXPECT_TRUE(std::signbit(ParseAnswer("-0")));
    EXPECT_FALSE(std::signbit(ParseAnswer("0")));
}

// Some texts have no mantissa digit, such as "+" and ",E5"; others leave characters unread, such
// as "1,2,3" and "1E5,". Only spaces may surround the number, so the tab and the line break are
// refused, and so is a space after the sign.
const char* const kInvalidTexts[] = {
    "",     " ",     "+",    "-",   ",",    "E5",    ",E5",      "1,2,3",
    "1 2",  "1.5,",  "1,5.", "++1", "1E5,", "1E2E3", "\t1",      "1\n",
    "0x10", "1e+-2", "inf",  "NaN", "١",    "1,5%",  "\xD0\xB0", "- 1",
};

TEST(ParseAnswer, RejectsTextsOutsideTheGrammar) {
    SeparatorScope scope(",");
    for (const std::string text : kInvalidTexts) {
        try {
            ParseAnswer(text);
            // ADD_FAILURE lets the loop go on, so one run reports each text that was wrongly
            // accepted.
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.what(), "'" + text + "' is not a valid floating point value");
        }
    }
}

TEST(ParseAnswer, EmbeddedNulEndsNothing) {
    // The literal is split because "\02" would read as a single octal escape, and the length is
    // given because a plain C string would end at the NUL.
    EXPECT_THROW(ParseAnswer(std::string("1\0"
                                         "2",
                                         3)),
                 EConvertError);
}

TEST(ParseAnswer, CommaFailsUnderAFullStopSeparator) {
    SeparatorScope scope(".");
    // Parsing stops after the 0, and the unread ",37" makes the text invalid.
    EXPECT_THROW(ParseAnswer("0,37"), EConvertError);
    EXPECT_THROW(ParseAnswer("5,"), EConvertError);
    EXPECT_EQ(ParseAnswer("37"), 37);
    EXPECT_EQ(ParseAnswer("0.37"), 0.37);
}

TEST(ParseAnswer, OverflowOfTheExtendedRangeIsAConversionError) {
    // 10^4933 is beyond the largest power of ten in range, so PowerOfTen returns infinity and the
    // product is refused.
    EXPECT_THROW(ParseAnswer("1E4933"), EConvertError);
    EXPECT_THROW(ParseAnswer("1E99999999999999999999"), EConvertError);
    // Here the overflow comes from gathering the digits, with no exponent involved. One nine fewer
    // stays just below 10^4932 and fits.
    EXPECT_THROW(ParseAnswer(std::string(4933, '9')), EConvertError);
    // Within the extended range but not the double range: an infinity for the rounding to refuse.
    EXPECT_EQ(ParseAnswer(std::string(4932, '9')), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseAnswer("1" + std::string(400, '0')), std::numeric_limits<double>::infinity());
}

TEST(ParseAnswer, LongFractionsUnderflowInsteadOfFailing) {
    // The divisor 10^6000 is beyond the extended range, the value is not.
    const std::string tiny = "0," + std::string(5999, '0') + "1";
    // The net exponent of -6000 takes two divisions, by 10^4932 and then by 10^1068.
    EXPECT_EQ(ParseAnswer(tiny), 0);
    // The mantissa is about 1.1 * 10^4899, so dividing by 10^4960 in two steps leaves about 1.1 *
    // 10^-61, well inside the double range.
    const std::string moderate = std::string(4900, '1') + "E-4960";
    // The tolerance allows for rounding errors gathered over 4900 digits and two divisions.
    EXPECT_NEAR(ParseAnswer(moderate), 1.1111111111111111e-61, 1e-74);
}

}  // namespace
