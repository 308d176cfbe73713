#include "TaskArithmetic.h"

#include "Errors.h"
#include "Extended.h"
#include "NumberText.h"

namespace engine {

namespace {
TExtended Hundredth(double value) {
    return TExtended(value) / 100;
}
}  // namespace

double HundredthsFactor() {
    static const double factor = ToDouble(TExtended(1) / (TExtended(10) * TExtended(10)));
    return factor;
}

double RoundToHundredths(double value) {
    const TExtended factor = HundredthsFactor();
    const TExtended shifted = TExtended(value) / factor + TExtended(0.5);
    // A range check instead of a cast: converting an out-of-range value is undefined.
    static const TExtended limit = ldexp(TExtended(1), 63);
    if (!(shifted < limit) || shifted < -limit) {
        throw EInvalidOp();
    }
    const auto count = trunc(shifted).convert_to<long long>();
    return ToDouble(TExtended(count) * factor);
}

std::string ShownValue(const TDrillVariant& variant, double taskValue) {
    if (variant.Direction == TDirection::pdPercentToDecimal) {
        return FormatNumber(taskValue);
    }
    return FormatNumber(Hundredth(taskValue));
}

double ExpectedAnswer(const TDrillVariant& variant, double taskValue) {
    if (variant.Direction == TDirection::pdPercentToDecimal) {
        return RoundToHundredths(ToDouble(Hundredth(taskValue)));
    }
    return RoundToHundredths(taskValue);
}

bool Judge(double expectedAnswer, double roundedAnswer) {
    return expectedAnswer == roundedAnswer;
}

}  // namespace engine
