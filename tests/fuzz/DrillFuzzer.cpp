// Sequences of the pupil's operations on one drill, checked against a model after every step.
//
// Input: byte 0 picks the program ('k' ketral, 'm' mirvane, otherwise odd for mirvane), bytes
// 1-4 seed the task generator, and every further byte is one operation:
//   '0'-'9' digit key   ',' comma key   '<' backspace   '?' check   'n' new task
//   '=' backspace to empty, then key the correct answer    's' next regional separator
//   '*' a run of one digit key, given by the byte after it: digit b % 10, 1 + 97 * (b / 10) times
// Any other byte b stands for the operation at b % 17 in that list. The model knows the correct
// answers and the verdicts from the task value alone, in decimal text, without the engine.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <iterator>
#include <string>
#include <string_view>

#include "DecimalSeparator.h"
#include "Drill.h"
#include "DrillVariant.h"
#include "Errors.h"
#include "FuzzCheck.h"
#include "TaskGenerator.h"

namespace {

using engine::TCheckResult;
using engine::TDirection;
using engine::TVerdict;

constexpr std::string_view kSeparators[] = {",", ".", "\xD9\xAB"};
constexpr std::string_view kOperations = "0123456789,<?n=s*";

// The value of `hundredths` / 100 in the general format: no trailing zeros, no lone separator.
std::string HundredthsText(int hundredths, std::string_view separator) {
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

std::string StripLeadingZeros(std::string_view digits) {
    const auto lead = digits.find_first_not_of('0');
    return lead == std::string_view::npos ? std::string{} : std::string(digits.substr(lead));
}

// The answer's own rules, whatever led to it.
void CheckAnswerInvariants(const std::string& answer) {
    Require(answer.find_first_not_of("0123456789,") == std::string::npos,
            "the answer holds only digits and commas", answer);
    const auto comma = answer.find(',');
    Require(comma == std::string::npos || answer.find(',', comma + 1) == std::string::npos,
            "the answer holds at most one comma", answer);
    Require(comma != 0, "the answer never begins with the comma", answer);
}

constexpr std::size_t kFullCompareLength = 64;

// What one check of a keypad answer must end in.
enum class TOutcome { oJudged, oConvertError, oInvalidOp, oEither };

class TModel {
  public:
    explicit TModel(const engine::TDrillVariant& variant) : variant_(variant) {}

    const std::string& Answer() const { return answer_; }
    std::string_view Separator() const { return kSeparators[separator_]; }
    int Task() const { return task_; }

    void NewTask(double drawn) {
        Require(drawn == static_cast<int>(drawn) && drawn >= 1 && drawn <= variant_.UpperBound,
                "a task value is a whole number from 1 to the upper bound");
        task_ = static_cast<int>(drawn);
        value_ = Percent() ? std::to_string(task_) : HundredthsText(task_, Separator());
        answer_.clear();
        result_.clear();
        verdict_ = TVerdict::vNone;
    }
    void Digit(int digit) { answer_ += static_cast<char>('0' + digit); }
    void Comma() {
        if (!answer_.empty() && answer_.find(',') == std::string::npos) {
            answer_ += ',';
        }
    }
    void Backspace() {
        if (!answer_.empty()) {
            answer_.pop_back();
        }
    }
    void NextSeparator() { separator_ = (separator_ + 1) % std::size(kSeparators); }

    // The keys of the correct answer, always with the keypad's comma.
    std::string CorrectKeys() const {
        return Percent() ? HundredthsText(task_, ",") : std::to_string(task_);
    }

    // The correct answer as the result box shows it, and what the check must end in.
    std::string ResultText() const {
        return Percent() ? HundredthsText(task_, Separator()) : std::to_string(task_);
    }
    TOutcome Outcome() const {
        const auto comma = answer_.find(',');
        if (comma != std::string::npos && Separator() != ",") {
            return TOutcome::oConvertError;
        }
        const std::string integer = StripLeadingZeros(std::string_view(answer_).substr(0, comma));
        std::string mantissa = answer_;
        if (comma != std::string::npos) {
            mantissa.erase(comma, 1);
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
        const auto comma = answer_.find(',');
        const std::string_view integer = std::string_view(answer_).substr(0, comma);
        std::string fraction =
            comma == std::string::npos ? std::string{} : answer_.substr(comma + 1);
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
        const int correct = Percent() ? task_ : 100 * task_;
        const std::string correctCount = correct == 0 ? std::string{} : std::to_string(correct);
        return count == correctCount ? TVerdict::vCorrect : TVerdict::vWrong;
    }

    void Checked(TVerdict verdict) {
        result_ = ResultText();
        verdict_ = verdict;
    }
    void Failed() { result_ = ResultText(); }

    // In full, or, within a long run of keys, by length and tail: comparing a long answer in
    // full after every key would make the fuzzer quadratic and slow.
    void Compare(const engine::TDrill& drill, bool full) const {
        Require(drill.TaskValue() == task_, "the drill holds the task value");
        Require(drill.ValueText() == value_, "the value box shows the task", drill.ValueText());
        const std::string& answer = drill.AnswerText();
        if (full || answer.size() <= kFullCompareLength) {
            CheckAnswerInvariants(answer);
            Require(answer == answer_, "the answer box holds the keys pressed", answer);
        } else {
            constexpr std::size_t kTail = 16;
            Require(answer.size() == answer_.size() &&
                        std::string_view(answer).substr(answer.size() - kTail) ==
                            std::string_view(answer_).substr(answer_.size() - kTail),
                    "the answer box holds the keys pressed", answer);
        }
        Require(drill.ResultText() == result_, "the result box holds the correct answer",
                drill.ResultText());
        Require(drill.Verdict() == verdict_, "the verdict follows the last judged check");
    }

  private:
    bool Percent() const { return variant_.Direction == TDirection::pdPercentToDecimal; }

    const engine::TDrillVariant& variant_;
    int task_ = 0;
    std::string value_;
    std::string answer_;
    std::string result_;
    TVerdict verdict_ = TVerdict::vNone;
    std::size_t separator_ = 0;
};

void Check(engine::TDrill& drill, TModel& model) {
    if (model.Answer().empty()) {
        Require(drill.Check() == TCheckResult::ckMissingAnswer,
                "an empty answer is a missing answer");
        return;  // and nothing changes
    }
    const TOutcome outcome = model.Outcome();
    try {
        Require(drill.Check() == TCheckResult::ckDone, "a check of an answer judges it");
    } catch (const engine::EConvertError& failure) {
        const std::string expected = "'" + model.Answer() + "' is not a valid floating point value";
        Require(failure.what() == expected, "the conversion message names the whole answer",
                failure.what());
        Require(outcome == TOutcome::oConvertError || outcome == TOutcome::oEither,
                "only an unreadable answer fails to read", model.Answer());
        model.Failed();
        return;
    } catch (const engine::EInvalidOp& failure) {
        Require(std::string_view(failure.what()) == "Invalid floating point operation",
                "the invalid-operation message", failure.what());
        Require(outcome == TOutcome::oInvalidOp || outcome == TOutcome::oEither,
                "only an answer from about 9.22e16 fails to round", model.Answer());
        model.Failed();
        return;
    } catch (const std::exception& failure) {
        FuzzFailure("a check fails only with the two messages", failure.what());
    }
    Require(outcome == TOutcome::oJudged || outcome == TOutcome::oEither,
            "a check judges only a readable answer of fewer than 17 digits", model.Answer());
    Require(drill.Verdict() != TVerdict::vNone, "a judged answer is correct or wrong");
    const TVerdict exact = model.ExactVerdict();
    Require(exact == TVerdict::vNone || drill.Verdict() == exact,
            "the verdict compares the hundredths of the answer", model.Answer());
    model.Checked(drill.Verdict());
}

class TSession {
  public:
    explicit TSession(const engine::TDrillVariant& variant) : drill_(variant), model_(variant) {
        engine::SetDecimalSeparator(model_.Separator());
    }

    void Run(char operation, std::uint8_t argument) {
        switch (operation) {
            case ',':
                Step([this] {
                    drill_.PressComma();
                    model_.Comma();
                });
                break;
            case '<':
                Step([this] {
                    drill_.PressBackspace();
                    model_.Backspace();
                });
                break;
            case '?':
                Step([this] { Check(drill_, model_); }, true);
                break;
            case 'n':
                Step(
                    [this] {
                        drill_.NewTask();
                        model_.NewTask(drill_.TaskValue());
                    },
                    true);
                break;
            case '=':
                while (!model_.Answer().empty()) {
                    Run('<', 0);
                }
                for (const char key : model_.CorrectKeys()) {
                    Run(key, 0);
                }
                break;
            case 's':
                model_.NextSeparator();
                engine::SetDecimalSeparator(model_.Separator());
                break;
            case '*':
                for (int i = 0; i < 1 + 97 * (argument / 10); ++i) {
                    Run(static_cast<char>('0' + argument % 10), 0);
                }
                break;
            default:
                Step([this, operation] {
                    drill_.PressDigit(operation - '0');
                    model_.Digit(operation - '0');
                });
                break;
        }
    }

    // A check, a new task and the end of the input compare everything.
    void Finish() const { model_.Compare(drill_, true); }

  private:
    template <typename TOperation>
    void Step(TOperation operation, bool full = false) {
        operation();
        model_.Compare(drill_, full);
    }

    engine::TDrill drill_;
    TModel model_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) {
        return 0;
    }
    const bool mirvane = data[0] == 'm' || (data[0] != 'k' && data[0] % 2 == 1);
    engine::SeedGenerator(static_cast<std::uint32_t>(data[1] | data[2] << 8 | data[3] << 16 |
                                                     static_cast<std::uint32_t>(data[4]) << 24));
    TSession session(mirvane ? engine::DecimalToPercentVariant : engine::PercentToDecimalVariant);
    for (std::size_t i = 5; i < size; ++i) {
        const auto at = kOperations.find(static_cast<char>(data[i]));
        const char operation = kOperations[at == std::string_view::npos ? data[i] % 17 : at];
        const std::uint8_t argument = i + 1 < size ? data[i + 1] : 0;
        if (operation == '*') {
            ++i;
        }
        session.Run(operation, argument);
    }
    session.Finish();
    return 0;
}
