// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sequences of the pupil's operations on one drill, checked against a model after every step.
//
// Input: byte 0 picks the program ('k' ketral, 'm' mirvane, otherwise odd for mirvane), bytes
// 1-4 seed the task generator, and every further byte is one operation:
//   '0'-'9' digit key   ',' comma key   '<' backspace   '?' check   'n' new task
//   '=' backspace to empty, then key the correct answer    's' next regional separator
//   '*' a run of one digit key, given by the byte after it: digit b % 10, 1 + 97 * (b / 10) times
// Any other byte b stands for the operation at b % 17 in that list.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "DecimalSeparator.h"
#include "Drill.h"
#include "DrillModel.h"
#include "DrillVariant.h"
#include "Errors.h"
#include "FuzzCheck.h"
#include "TaskGenerator.h"

namespace {

using engine::TCheckResult;
using engine::TVerdict;
using model::TModel;
using model::TOutcome;

constexpr std::string_view kOperations = "0123456789,<?n=s*";

// In full, or, within a long run of keys, by length and tail: comparing a long answer in full
// after every key would make the fuzzer quadratic and slow.
void Compare(const engine::TDrill& drill, const TModel& model, bool full) {
    Require(drill.TaskValue() == model.Task(), "the drill holds the task value");
    Require(drill.ValueText() == model.Value(), "the value box shows the task", drill.ValueText());
    const std::string& answer = drill.AnswerText();
    constexpr std::size_t kFullCompareLength = 64;
    if (full || answer.size() <= kFullCompareLength) {
        const std::string_view broken = model::BrokenAnswerRule(answer);
        Require(broken.empty(), broken, answer);
        Require(answer == model.Answer(), "the answer box holds the keys pressed", answer);
    } else {
        constexpr std::size_t kTail = 16;
        Require(answer.size() == model.Answer().size() &&
                    std::string_view(answer).substr(answer.size() - kTail) ==
                        std::string_view(model.Answer()).substr(answer.size() - kTail),
                "the answer box holds the keys pressed", answer);
    }
    Require(drill.ResultText() == model.Result(), "the result box holds the correct answer",
            drill.ResultText());
    Require(drill.Verdict() == model.Verdict(), "the verdict follows the last judged check");
}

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
                        const double task = drill_.TaskValue();
                        Require(
                            model_.IsTask(static_cast<int>(task)) && task == static_cast<int>(task),
                            "a task value is a whole number from 1 to the upper bound");
                        model_.NewTask(static_cast<int>(task));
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
    void Finish() const { Compare(drill_, model_, true); }

  private:
    template <typename TOperation>
    void Step(TOperation operation, bool full = false) {
        operation();
        Compare(drill_, model_, full);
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
