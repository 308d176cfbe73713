// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "DrillVariant.h"

namespace engine {

enum class TVerdict { vNone, vCorrect, vWrong };

enum class TCheckResult { ckDone, ckMissingAnswer };

// The state of one drill and the editing rules of the keypad. AnswerText holds only digits and at
// most one decimal separator, never first; its length is not limited.
class TDrill {
  public:
    explicit TDrill(const TDrillVariant& variant);

    const TDrillVariant& Variant() const { return variant_; }
    double TaskValue() const { return taskValue_; }
    const std::string& ValueText() const { return valueText_; }
    const std::string& AnswerText() const { return answerText_; }
    const std::string& ResultText() const { return resultText_; }
    double ExpectedAnswer() const { return expectedAnswer_; }
    TVerdict Verdict() const { return verdict_; }

    void NewTask();
    // digit is 0 to 9; anything else throws std::invalid_argument and changes nothing.
    void PressDigit(int digit);
    // Appends the regional decimal separator in force (DecimalSeparator.h) to an answer of digits.
    void PressComma();
    // Removes the last digit, or the separator whole.
    void PressBackspace();
    // Judges the answer. May throw EConvertError or EInvalidOp after ResultText has been filled;
    // the verdict then stays as it was.
    TCheckResult Check();

  private:
    TDrillVariant variant_;
    double taskValue_ = 0;
    std::string valueText_;
    std::string answerText_;
    std::string resultText_;
    double expectedAnswer_ = 0;
    TVerdict verdict_ = TVerdict::vNone;
};

}  // namespace engine
