// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "DrillModel.h"
#include "DrillVariant.h"
#include "Errors.h"
#include "NumberText.h"
#include "SeparatorScope.h"
#include "TaskArithmetic.h"

using namespace engine;

namespace {

using model::HundredthsText;
using model::kSeparators;

// The judgement of an answer as the check makes it: round the read answer, compare exactly.
bool IsCorrect(const TDrillVariant& variant, double task, const std::string& answer) {
    return Judge(ExpectedAnswer(variant, task), RoundToHundredths(ParseAnswer(answer)));
}

struct JudgeCase {
    const TDrillVariant* variant;
    double task;
    const char* answer;  // keypad text, with a comma
    bool correct;
};

const JudgeCase kJudgeCases[] = {
    {&PercentToDecimalVariant, 37, "0,37", true},
    {&PercentToDecimalVariant, 37, "0,370", true},
    {&PercentToDecimalVariant, 37, "00,37", true},
    {&PercentToDecimalVariant, 37, "0,3749", true},
    {&PercentToDecimalVariant, 37, "0,375", true},  // just below 37.5 hundredths in extended
    {&PercentToDecimalVariant, 37, "0,365", false},
    {&PercentToDecimalVariant, 37, "37", false},
    {&PercentToDecimalVariant, 36, "0,365", true},
    {&PercentToDecimalVariant, 38, "0,375", false},
    {&PercentToDecimalVariant, 100, "1", true},
    {&PercentToDecimalVariant, 100, "1,", true},
    {&PercentToDecimalVariant, 120, "1,2", true},
    {&PercentToDecimalVariant, 1, "0,01", true},
    {&PercentToDecimalVariant, 1, "0,1", false},
    {&PercentToDecimalVariant, 5, "5,", false},
    {&DecimalToPercentVariant, 37, "37", true},
    {&DecimalToPercentVariant, 37, "37,0", true},
    {&DecimalToPercentVariant, 37, "37,0049", true},
    {&DecimalToPercentVariant, 37, "37,005", false},
    {&DecimalToPercentVariant, 37, "0,37", false},
    {&DecimalToPercentVariant, 1, "1,005", true},
    {&DecimalToPercentVariant, 150, "150,005", true},
    {&DecimalToPercentVariant, 100, "100", true},
    {&DecimalToPercentVariant, 5, "5,", true},
    {&DecimalToPercentVariant, 37, "9999999999999999", false},  // 16 nines: simply wrong
};

TEST(Judge, WorkedExamplesUnderEverySeparator) {
    for (const auto& separator : kSeparators) {
        SeparatorScope scope(separator);
        for (const auto& c : kJudgeCases) {
            const std::string answer = WithSeparator(c.answer, separator);
            EXPECT_EQ(IsCorrect(*c.variant, c.task, answer), c.correct)
                << c.variant->WindowCaption << ", task " << c.task << ", answer " << answer;
        }
    }
}

TEST(Judge, ComparesExactlyWithoutTolerance) {
    const double f = HundredthsFactor();
    EXPECT_TRUE(Judge(37 * f, 37 * f));
    EXPECT_FALSE(Judge(0.37, std::nextafter(0.37, 1.0)));
}

TEST(RoundToHundredths, FactorIsTheDoubleNearestAHundredth) {
    EXPECT_EQ(HundredthsFactor(), 0.01);
}

TEST(RoundToHundredths, HalfUpOnTheExtendedQuotient) {
    const struct {
        double value;
        double rounded;
    } cases[] = {
        {0.375, 0.37},  {0.365, 0.36},   {0.3749, 0.37}, {0.0049, 0}, {1.005, 1},
        {150.005, 150}, {37.005, 37.01}, {37.0049, 37},  {0, 0},      {1e-300, 0},
        {1e16, 1e16},   {-0.3, -0.29},   {-0.37, -0.36},  // truncation, not a symmetric rounding
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundToHundredths(c.value), c.rounded) << c.value;
    }
}

// Halves that the 64-bit significand of the quotient decides: a wider format (the 113-bit long
// double of aarch64, say) or a tie of the final double away from zero gives another double here.
// The bits are those of the x87, and no platform's long double takes part.
TEST(RoundToHundredths, HalvesDecidedByTheSixtyFourthBit) {
    const struct {
        double value;
        double rounded;
    } cases[] = {
        {54.655, 0x1.b547ae147ae15p+5},  // 54.66 and one step up; wider: 54.65
        {82.045, 82.05},                 // wider: 82.04
        {109.435, 109.44},               // wider: 109.43
        {163.965, 163.97},               // wider: 163.96
        {68.35, 68.35},                  // wider: one step up
        {95.49, 0x1.7df5c28f5c29p+6},    // one step above 95.49; wider: 95.49
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundToHundredths(c.value), c.rounded) << c.value;
    }
}

// Bit for bit, where the fifteen digits shown cannot tell: the percent drill's answer is the
// double nearest the hundredths but one step above it for these 13 tasks.
TEST(ExpectedAnswer, EveryTaskBitForBit) {
    const std::set<int> oneStepUp = {35, 41, 47, 57, 69, 70, 82, 83, 94, 95, 113, 114, 115};
    for (int task = 1; task <= PercentToDecimalVariant.UpperBound; ++task) {
        const double nearest = task / 100.0;
        EXPECT_EQ(ExpectedAnswer(PercentToDecimalVariant, task),
                  oneStepUp.contains(task) ? std::nextafter(nearest, 2.0) : nearest)
            << task;
    }
    for (int task = 1; task <= DecimalToPercentVariant.UpperBound; ++task) {
        EXPECT_EQ(ExpectedAnswer(DecimalToPercentVariant, task), task) << task;
    }
}

TEST(RoundToHundredths, FailsWhenTheCountLeavesSixtyFourBits) {
    // The largest count of hundredths below 2^63 still rounds; a value giving 2^63 does not.
    EXPECT_NO_THROW(RoundToHundredths(9.2233720368547e16));
    for (const double value :
         {9.3e16, 1e17, 99999999999999999.0, -1e17, std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
          1.7976931348623157e308}) {
        try {
            RoundToHundredths(value);
            ADD_FAILURE() << "rounded " << value;
        } catch (const EInvalidOp& e) {
            EXPECT_STREQ(e.what(), "Invalid floating point operation");
        }
    }
}

TEST(RoundToHundredths, SeventeenNinesFailSixteenDoNot) {
    EXPECT_THROW(RoundToHundredths(ParseAnswer("99999999999999999")), EInvalidOp);
    EXPECT_NO_THROW(RoundToHundredths(ParseAnswer("9999999999999999")));
}

// Every task of both programs: the shown value and the expected answer read as the task value in
// hundredths or as the task value itself.
TEST(TaskTexts, EveryTaskOfBothPrograms) {
    for (const auto& separator : kSeparators) {
        SeparatorScope scope(separator);
        for (int task = 1; task <= PercentToDecimalVariant.UpperBound; ++task) {
            EXPECT_EQ(ShownValue(PercentToDecimalVariant, task), std::to_string(task));
            EXPECT_EQ(FormatNumber(ExpectedAnswer(PercentToDecimalVariant, task)),
                      HundredthsText(task, separator));
            EXPECT_TRUE(IsCorrect(PercentToDecimalVariant, task, HundredthsText(task, separator)));
        }
        for (int task = 1; task <= DecimalToPercentVariant.UpperBound; ++task) {
            EXPECT_EQ(ShownValue(DecimalToPercentVariant, task), HundredthsText(task, separator));
            EXPECT_EQ(FormatNumber(ExpectedAnswer(DecimalToPercentVariant, task)),
                      std::to_string(task));
            EXPECT_TRUE(IsCorrect(DecimalToPercentVariant, task, std::to_string(task)));
        }
    }
}

}  // namespace
