// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TaskArithmetic.h"

#include <stdexcept>

#include "Errors.h"
#include "Extended.h"
#include "NumberText.h"

namespace engine {

namespace {
TExtended Hundredth(double value) {
    return FromDouble(value) / 100;
}
}  // namespace

double HundredthsFactor() {
    static const double factor = ToDouble(TExtended(1) / (TExtended(10) * TExtended(10)));
    return factor;
}

double RoundToHundredths(double value) {
    static const TExtended factor = FromDouble(HundredthsFactor());
    static const TExtended half = FromDouble(0.5);
    static const TExtended limit = ldexp(TExtended(1), 63);
    const TExtended shifted = FromDouble(value) / factor + half;
    // A range check instead of a cast: converting an out-of-range value is undefined.
    if (!(shifted < limit) || shifted < -limit) {
        // NaN ends up here too: it compares false with the limit, and the first test is negated.
        throw EInvalidOp();
    }
    // For 0.37 the shifted value is about 37.5, which is cut to 37 and then scaled back to 0.37.
    const auto count = trunc(shifted).convert_to<long long>();
    return ToDouble(TExtended(count) * factor);
}

// A switch without a default: a new direction is a compiler warning here until it is handled.
std::string ShownValue(const TDrillVariant& variant, double taskValue) {
    switch (variant.Direction) {
        case TDirection::pdPercentToDecimal:
            return FormatNumber(FromDouble(taskValue));
        case TDirection::pdDecimalToPercent:
            return FormatNumber(Hundredth(taskValue));
    }
    throw std::invalid_argument("ShownValue: unknown direction");
}

double ExpectedAnswer(const TDrillVariant& variant, double taskValue) {
    switch (variant.Direction) {
        case TDirection::pdPercentToDecimal:
            // The quotient is narrowed to double first, because RoundToHundredths takes a double.
            return RoundToHundredths(ToDouble(Hundredth(taskValue)));
        case TDirection::pdDecimalToPercent:
            return RoundToHundredths(taskValue);
    }
    throw std::invalid_argument("ExpectedAnswer: unknown direction");
}

bool Judge(double expectedAnswer, double roundedAnswer) {
    return expectedAnswer == roundedAnswer;
}

}  // namespace engine
