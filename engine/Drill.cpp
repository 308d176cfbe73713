// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Drill.h"

#include <algorithm>
#include <stdexcept>

#include "DecimalSeparator.h"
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

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

void TDrill::PressComma() {
    // The separator in force now, so that the answer reads back; one typed under an earlier
    // separator still counts as the answer's one separator.
    if (!answerText_.empty() && std::all_of(answerText_.begin(), answerText_.end(), IsDigit)) {
        answerText_ += DecimalSeparator();
    }
}

void TDrill::PressBackspace() {
    if (answerText_.empty()) {
        return;
    }
    if (IsDigit(answerText_.back())) {
        answerText_.pop_back();
        return;
    }
    // The separator, whole, even where it takes more than one byte.
    answerText_.erase(answerText_.find_last_of("0123456789") + 1);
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
