// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a drill must show after each of the pupil's operations, worked out from the task value in
// decimal text alone, apart from the engine: shared by the engine tests, the fuzzers and the
// random-click test.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "Drill.h"
#include "DrillVariant.h"

namespace model {

using engine::TVerdict;

// The separators the tests switch between; the last is the two-byte Arabic U+066B.
inline constexpr std::string_view kSeparators[] = {",", ".", "\xD9\xAB"};

// The value of `hundredths` / 100 in the general format: no trailing zeros, no lone separator.
inline std::string HundredthsText(int hundredths, std::string_view separator) {
    std::string text = std::to_string(hundredths / 100);
    const int rest = hundredths % 100;
    if (rest != 0) {
        text += separator;
        text += static_cast<char>('0' + rest / 10);
        if (rest % 10 != 0) {
            text += static_cast<char>('0' + rest % 10);
        }
    }
    return text;
}

inline std::string StripLeadingZeros(std::string_view digits) {
    const auto lead = digits.find_first_not_of('0');
    return lead == std::string_view::npos ? std::string{} : std::string(digits.substr(lead));
}

// Where the answer's separator starts, or npos: the first character that is no digit.
inline std::size_t SeparatorAt(std::string_view answer) {
    return answer.find_first_not_of("0123456789");
}

// The rule of an answer text that `answer` breaks, or empty: only digits and at most one
// separator (one of kSeparators), never first.
inline std::string_view BrokenAnswerRule(std::string_view answer) {
    const std::size_t at = SeparatorAt(answer);
    if (at == std::string_view::npos) {
        return {};
    }
    if (at == 0) {
        return "the answer never begins with the separator";
    }
    const std::string_view rest = answer.substr(at);
    for (const std::string_view separator : kSeparators) {
        if (rest.substr(0, separator.size()) == separator) {
            return SeparatorAt(rest.substr(separator.size())) == std::string_view::npos
                       ? std::string_view{}
                       : "the answer holds at most one separator";
        }
    }
    return "the answer holds only digits and separators";
}

// What a check of a keypad answer must end in.
enum class TOutcome { oJudged, oConvertError, oInvalidOp, oEither };

class TModel {
  public:
    explicit TModel(const engine::TDrillVariant& variant) : variant_(&variant) {}

    int Task() const { return task_; }
    const std::string& Value() const { return value_; }
    const std::string& Answer() const { return answer_; }
    const std::string& Result() const { return result_; }
    TVerdict Verdict() const { return verdict_; }
    std::string_view Separator() const { return kSeparators[separator_]; }
    void SetSeparator(std::size_t index) { separator_ = index % std::size(kSeparators); }
    void NextSeparator() { SetSeparator(separator_ + 1); }

    // The task a value box shows, or 0 when the text is no task of the variant.
    int TaskShownAs(std::string_view value) const {
        for (int task = 1; task <= variant_->UpperBound; ++task) {
            if (TaskText(task) == value) {
                return task;
            }
        }
        return 0;
    }
    bool IsTask(int task) const { return task >= 1 && task <= variant_->UpperBound; }

    void NewTask(int task) {
        task_ = task;
        value_ = TaskText(task);
        answer_.clear();
        result_.clear();
        verdict_ = TVerdict::vNone;
    }
    void Digit(int digit) { answer_ += static_cast<char>('0' + digit); }
    // The separator key types the separator in force at the press.
    void Comma() {
        if (!answer_.empty() && SeparatorAt(answer_) == std::string::npos) {
            answer_ += Separator();
        }
    }
    // Removes the last digit, or the separator whole, whatever its length.
    void Backspace() {
        if (answer_.empty()) {
            return;
        }
        const bool digit = answer_.back() >= '0' && answer_.back() <= '9';
        answer_.erase(digit ? answer_.size() - 1 : SeparatorAt(answer_));
    }

    // The keys of the correct answer, ',' standing for the separator key.
    std::string CorrectKeys() const { return Texts(task_, ",").answer; }
    // The correct answer as the result box shows it.
    std::string ResultText() const { return Texts(task_, Separator()).answer; }

    TOutcome Outcome() const {
        const auto comma = SeparatorAt(answer_);
        // A separator typed before the settings changed is not the one the reader expects.
        if (comma != std::string::npos &&
            answer_.compare(comma, Separator().size(), Separator(), 0, Separator().size()) != 0) {
            return TOutcome::oConvertError;
        }
        const std::string integer = StripLeadingZeros(std::string_view(answer_).substr(0, comma));
        std::string mantissa = answer_;
        if (comma != std::string::npos) {
            mantissa.erase(comma, mantissa.find_first_of("0123456789", comma) - comma);
        }
        // The digits accumulate into one whole number, which leaves the extended range (about
        // 1.19e4932) with 4934 digits; 2^63 hundredths is about 9.22e16.
        const std::size_t significant = StripLeadingZeros(mantissa).size();
        if (significant >= 4934) {
            return TOutcome::oConvertError;
        }
        if (significant >= 4933 || integer.size() == 17) {
            return TOutcome::oEither;
        }
        return integer.size() >= 18 ? TOutcome::oInvalidOp : TOutcome::oJudged;
    }

    // The verdict from the decimal text, or vNone where the answer lies so close to a half
    // hundredth that the double nearest to it decides.
    TVerdict ExactVerdict() const {
        const auto comma = SeparatorAt(answer_);
        const std::string_view integer = std::string_view(answer_).substr(0, comma);
        const auto digitsAfter = answer_.find_first_of("0123456789", comma);
        std::string fraction = comma == std::string::npos || digitsAfter == std::string::npos
                                   ? std::string{}
                                   : answer_.substr(digitsAfter);
        fraction.resize(std::max<std::size_t>(fraction.size(), 12), '0');
        const std::string_view beyond = std::string_view(fraction).substr(2, 10);
        if (beyond == "4999999999" || beyond == "5000000000") {
            return TVerdict::vNone;
        }
        // Hundredths of the answer, rounded half up, against those of the correct answer.
        std::string count = StripLeadingZeros(std::string(integer) + fraction.substr(0, 2));
        if (beyond[0] >= '5') {
            int at = static_cast<int>(count.size()) - 1;
            for (; at >= 0 && count[at] == '9'; --at) {
                count[at] = '0';
            }
            if (at < 0) {
                count.insert(0, "1");
            } else {
                ++count[at];
            }
        }
        const int correct = Texts(task_, ",").hundredths;
        const std::string correctCount = correct == 0 ? std::string{} : std::to_string(correct);
        return count == correctCount ? TVerdict::vCorrect : TVerdict::vWrong;
    }

    // A check that judged, and one that failed after filling the result box.
    void Checked(TVerdict verdict) {
        result_ = ResultText();
        verdict_ = verdict;
    }
    void Failed() { result_ = ResultText(); }

  private:
    // What a direction makes of a task: the value box's text, the correct answer's text, and the
    // correct answer in hundredths. No default: a new direction is a compiler warning here.
    struct TTexts {
        std::string value;
        std::string answer;
        int hundredths = 0;
    };
    TTexts Texts(int task, std::string_view separator) const {
        switch (variant_->Direction) {
            case engine::TDirection::pdPercentToDecimal:
                return {std::to_string(task), HundredthsText(task, separator), task};
            case engine::TDirection::pdDecimalToPercent:
                return {HundredthsText(task, separator), std::to_string(task), 100 * task};
        }
        return {};
    }
    std::string TaskText(int task) const { return Texts(task, Separator()).value; }

    const engine::TDrillVariant* variant_;
    int task_ = 0;
    std::string value_;
    std::string answer_;
    std::string result_;
    TVerdict verdict_ = TVerdict::vNone;
    std::size_t separator_ = 0;
};

}  // namespace model
