// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Drill.h"

#include <stdexcept>

#include "Extended.h"
#include "NumberText.h"
#include "TaskArithmetic.h"
#include "TaskGenerator.h"

namespace engine {

TDrill::TDrill(const TDrillVariant& variant) : variant_(variant) {}

void TDrill::NewTask() {
    taskValue_ = DrawTaskValue(variant_);
    valueText_ = ShownValue(variant_, taskValue_);
    verdict_ = TVerdict::vNone;
    answerText_.clear();
    resultText_.clear();
}

void TDrill::PressDigit(int digit) {
    if (digit < 0 || digit > 9) {
        throw std::invalid_argument("a keypad digit runs from 0 to 9");
    }
    answerText_ += static_cast<char>('0' + digit);
}

void TDrill::PressComma() {
    // The keypad always types a comma, whatever the regional separator is.
    if (!answerText_.empty() && answerText_.find(',') == std::string::npos) {
        answerText_ += ',';
    }
}

void TDrill::PressBackspace() {
    if (!answerText_.empty()) {
        answerText_.pop_back();
    }
}

TCheckResult TDrill::Check() {
    if (answerText_.empty()) {
        return TCheckResult::ckMissingAnswer;
    }
    expectedAnswer_ = engine::ExpectedAnswer(variant_, taskValue_);
    resultText_ = FormatNumber(FromDouble(expectedAnswer_));
    // Shown before the answer is read, so a failure below still leaves the correct answer shown.
    const double roundedAnswer = RoundToHundredths(ParseAnswer(answerText_));
    verdict_ = Judge(expectedAnswer_, roundedAnswer) ? TVerdict::vCorrect : TVerdict::vWrong;
    return TCheckResult::ckDone;
}

}  // namespace engine
