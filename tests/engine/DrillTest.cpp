// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include <gtest/gtest.h>

#include "Drill.h"
#include "DrillVariant.h"
#include "Errors.h"
#include "SeparatorScope.h"
#include "TaskGenerator.h"

using namespace engine;

namespace {

// Keys a keypad text: digits, ',' for the comma key, '<' for backspace.
void Key(TDrill& drill, const std::string& keys) {
    // Any other character goes to PressDigit as its distance from '0', so a stray one throws
    // instead of being ignored.
    for (const char key : keys) {
        if (key == ',') {
            drill.PressComma();
        } else if (key == '<') {
            drill.PressBackspace();
        } else {
            drill.PressDigit(key - '0');
        }
    }
}

// A drill with a task whose value is known, drawn through the real generator.
TDrill DrillWithTask(const TDrillVariant& variant, double task) {
    // A new drill has task value 0, so wanting any task from 1 up draws at least once. The last
    // NewTask also leaves the answer, result and verdict empty.
    TDrill drill(variant);
    for (int tries = 0; drill.TaskValue() != task; ++tries) {
        // Ends the search when the wanted value lies outside the variant's range, which would
        // otherwise loop forever.
        if (tries > 100000) {
            throw std::runtime_error("the generator never drew the wanted task");
        }
        drill.NewTask();
    }
    return drill;
}

TEST(TDrill, CreatedEmpty) {
    const TDrill drill(PercentToDecimalVariant);
    EXPECT_EQ(drill.TaskValue(), 0);
    EXPECT_EQ(drill.ValueText(), "");
    EXPECT_EQ(drill.AnswerText(), "");
    EXPECT_EQ(drill.ResultText(), "");
    EXPECT_EQ(drill.Verdict(), TVerdict::vNone);
    // Pins the upper bound from the variant table; a change there has to be made here too.
    EXPECT_EQ(drill.Variant().UpperBound, 120);
}

TEST(TDrill, EditingRules) {
    const struct {
        const char* keys;
        const char* answer;
    } cases[] = {
        {",", ""},        {"<", ""},
        {"<<<5", "5"},    {"0,3", "0,3"},
        {"0,3<", "0,"},   {"0,3<<", "0"},
        {"0,3<<,", "0,"}, {"0,3,", "0,3"},
        {"0,,", "0,"},    {"12,34,56,", "12,3456"},
        {"007", "007"},   {"5,<,<<,1", "1"},
    };
    // Each case starts from an empty answer. In "5,<,<<,1" the separator is typed, removed and
    // typed again, two backspaces empty the answer, the next comma is refused because nothing
    // precedes it, and only "1" remains.
    for (const auto& c : cases) {
        TDrill drill(PercentToDecimalVariant);
        drill.NewTask();
        Key(drill, c.keys);
        EXPECT_EQ(drill.AnswerText(), c.answer) << c.keys;
    }
}

TEST(TDrill, CommaRefusedAfterALongAnswerWithAComma) {
    TDrill drill(PercentToDecimalVariant);
    drill.NewTask();
    Key(drill, "1," + std::string(10000, '7'));
    drill.PressComma();
    // One digit, the separator and 10000 sevens. The separator sits far from the end, so refusing
    // the second one takes a look at the whole answer, not just its last character.
    EXPECT_EQ(drill.AnswerText().size(), 10002u);
    EXPECT_EQ(drill.AnswerText().back(), '7');
}

TEST(TDrill, DigitOutOfRangeChangesNothing) {
    TDrill drill(PercentToDecimalVariant);
    drill.NewTask();
    Key(drill, "4");
    // The nearest values outside the range on both sides.
    EXPECT_THROW(drill.PressDigit(10), std::invalid_argument);
    EXPECT_THROW(drill.PressDigit(-1), std::invalid_argument);
    EXPECT_EQ(drill.AnswerText(), "4");
}

TEST(TDrill, NewTaskShowsATaskAndClearsTheRest) {
    // A fixed seed makes the draws of this test repeatable.
    SeedGenerator(1);
    TDrill drill = DrillWithTask(DecimalToPercentVariant, 37);
    EXPECT_EQ(drill.ValueText(), "0,37");
    // A wrong answer gives the verdict and the result a value, so that the clearing below has
    // something to clear.
    Key(drill, "38");
    ASSERT_EQ(drill.Check(), TCheckResult::ckDone);
    EXPECT_EQ(drill.Verdict(), TVerdict::vWrong);
    drill.NewTask();
    // The next task may be any value of the variant, so only its range can be checked; 150 is this
    // variant's upper bound.
    EXPECT_GE(drill.TaskValue(), 1);
    EXPECT_LE(drill.TaskValue(), 150);
    EXPECT_FALSE(drill.ValueText().empty());
    EXPECT_EQ(drill.AnswerText(), "");
    EXPECT_EQ(drill.ResultText(), "");
    EXPECT_EQ(drill.Verdict(), TVerdict::vNone);
}

TEST(TDrill, CheckShowsTheCorrectAnswerAndTheVerdict) {
    TDrill drill = DrillWithTask(PercentToDecimalVariant, 37);
    EXPECT_EQ(drill.ValueText(), "37");
    Key(drill, "0,37");
    EXPECT_EQ(drill.Check(), TCheckResult::ckDone);
    EXPECT_EQ(drill.ResultText(), "0,37");
    EXPECT_EQ(drill.Verdict(), TVerdict::vCorrect);
    // Exact equality holds because RoundToHundredths counts 37 hundredths and multiplies by the
    // factor in extended precision, rounding to double only at the end.
    EXPECT_EQ(drill.ExpectedAnswer(), 0.37);

    // One more digit keeps the verdict until the next check, which follows the answer.
    Key(drill, "1");
    EXPECT_EQ(drill.Verdict(), TVerdict::vCorrect);
    // The answer is "0,371" here; two backspaces and a 9 make it "0,39".
    Key(drill, "<<9");
    EXPECT_EQ(drill.Check(), TCheckResult::ckDone);
    EXPECT_EQ(drill.Verdict(), TVerdict::vWrong);
    EXPECT_EQ(drill.ResultText(), "0,37");
}

TEST(TDrill, MissingAnswerChangesNothing) {
    TDrill drill = DrillWithTask(PercentToDecimalVariant, 50);
    // Check returns before computing anything when the answer is empty, so the result box does not
    // give the solution away.
    EXPECT_EQ(drill.Check(), TCheckResult::ckMissingAnswer);
    EXPECT_EQ(drill.ResultText(), "");
    EXPECT_EQ(drill.Verdict(), TVerdict::vNone);

    Key(drill, "0,5");
    ASSERT_EQ(drill.Check(), TCheckResult::ckDone);
    // Three presses empty "0,5": a digit, the separator, a digit. The result and verdict of the
    // earlier check must survive the refused one.
    Key(drill, "<<<");
    EXPECT_EQ(drill.Check(), TCheckResult::ckMissingAnswer);
    EXPECT_EQ(drill.ResultText(), "0,5");
    EXPECT_EQ(drill.Verdict(), TVerdict::vCorrect);
}

TEST(TDrill, FailingCheckFillsTheResultAndKeepsTheVerdict) {
    TDrill drill = DrillWithTask(PercentToDecimalVariant, 37);
    Key(drill, "0,38");
    ASSERT_EQ(drill.Check(), TCheckResult::ckDone);
    // The verdict has to differ from vNone before the failing check, or a reset could not be told
    // from a verdict left alone.
    ASSERT_EQ(drill.Verdict(), TVerdict::vWrong);

    // Four backspaces remove "0,38". Seventeen nines are about 1e17, or 1e19 hundredths, which
    // exceeds the signed 64-bit limit of about 9.22e18. The text parses, and RoundToHundredths is
    // what throws.
    Key(drill, "<<<<" + std::string(17, '9'));
    try {
        drill.Check();
        FAIL() << "seventeen nines were judged";
    } catch (const EInvalidOp& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
    // Check fills the result before it reads the answer, so the correct value is there despite the
    // exception.
    EXPECT_EQ(drill.ResultText(), "0,37");
    EXPECT_EQ(drill.Verdict(), TVerdict::vWrong);
    EXPECT_EQ(drill.AnswerText(), std::string(17, '9'));

    drill.NewTask();  // the drill goes on as before
    EXPECT_EQ(drill.Verdict(), TVerdict::vNone);
}

// The separator key types the separator in force at the press, one or more bytes, and Backspace
// takes it back whole.
TEST(TDrill, TheSeparatorKeyTypesTheSeparatorInForce) {
    // The last separator takes two bytes, which a Backspace removing a single char would cut in
    // half.
    for (const char* separator : {",", ".", "\xD9\xAB"}) {
        SeparatorScope scope(separator);
        TDrill drill = DrillWithTask(DecimalToPercentVariant, 37);
        // The second comma key adds nothing, as the answer already holds a separator.
        Key(drill, "37,,5");
        EXPECT_EQ(drill.AnswerText(), std::string("37") + separator + "5") << separator;
        Key(drill, "<<");
        EXPECT_EQ(drill.AnswerText(), "37") << separator;
        // "37" with two zero decimals reads as exactly 37, so trailing zeros do not spoil a
        // correct answer.
        Key(drill, ",00");
        EXPECT_EQ(drill.Check(), TCheckResult::ckDone);
        EXPECT_EQ(drill.Verdict(), TVerdict::vCorrect) << separator;
    }
}

// An answer typed before the separator changed keeps its separator, which no longer reads: the
// check reports it, and the separator key adds no second one.
TEST(TDrill, AnAnswerTypedBeforeASeparatorChangeFails) {
    TDrill drill = DrillWithTask(DecimalToPercentVariant, 37);
    Key(drill, "37,");
    SeparatorScope scope(".");
    // The shown value was formatted when the task was drawn and is not redone when the separator
    // changes.
    EXPECT_EQ(drill.ValueText(), "0,37");
    // PressComma refuses because the old comma is not a digit, whichever separator is in force.
    Key(drill, ",");
    EXPECT_EQ(drill.AnswerText(), "37,");
    try {
        drill.Check();
        FAIL() << "a comma answer was judged under a full stop";
    } catch (const EConvertError& e) {
        // ParseAnswer looks for a full stop now, stops at the comma and rejects the leftover text.
        EXPECT_STREQ(e.what(), "'37,' is not a valid floating point value");
    }
    EXPECT_EQ(drill.ResultText(), "37");
    EXPECT_EQ(drill.Verdict(), TVerdict::vNone);

    // Backspace erases whatever follows the last digit, so it removes the old comma too, and the
    // next press types the new separator.
    Key(drill, "<,0");
    EXPECT_EQ(drill.AnswerText(), "37.0");
    EXPECT_EQ(drill.Check(), TCheckResult::ckDone);
    EXPECT_EQ(drill.Verdict(), TVerdict::vCorrect);
}

TEST(TDrill, HugeAnswerFailsWithTheConversionMessage) {
    TDrill drill = DrillWithTask(DecimalToPercentVariant, 1);
    // So many nines overflow even the extended range while being read, so the failure is
    // EConvertError from ParseAnswer and not the EInvalidOp that seventeen nines cause.
    Key(drill, std::string(100000, '9'));
    try {
        drill.Check();
        FAIL() << "a 100000-digit answer was judged";
    } catch (const EConvertError& e) {
        // The right side is a std::string, so the texts are compared, not pointers, and the whole
        // answer must appear in the message.
        EXPECT_EQ(e.what(),
                  "'" + std::string(100000, '9') + "' is not a valid floating point value");
    }
    EXPECT_EQ(drill.ResultText(), "1");
}

}  // namespace
