// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The answer reader and the rounding on any byte string.
//
// Input: the first byte picks the decimal separator (',' or '.' as themselves, any other byte one
// of ",", "." and the two-byte Arabic separator U+066B); the rest is the answer text. The reader
// must return or fail with exactly the conversion message, and an independent reading of the
// grammar decides which; the value must agree with std::from_chars; the rounding must return a
// value within half a hundredth or fail with exactly the invalid-operation message.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <iterator>
#include <string>
#include <string_view>

#include "DecimalSeparator.h"
#include "DrillModel.h"
#include "Errors.h"
#include "FuzzCheck.h"
#include "NumberText.h"
#include "TaskArithmetic.h"

namespace {

std::string_view SeparatorFor(std::uint8_t selector) {
    if (selector == ',') {
        return ",";
    }
    if (selector == '.') {
        return ".";
    }
    return model::kSeparators[selector % std::size(model::kSeparators)];
}

bool AllDigits(std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The text as the grammar sees it, worked out apart from the engine: trim the spaces, take the
// sign, split off the exponent at the first E, split the mantissa at the separator.
struct TReading {
    bool valid = false;
    bool negative = false;
    std::string integerDigits;
    std::string fractionDigits;
    std::int64_t exponent = 0;  // saturated far beyond any range that matters
};

TReading ReadGrammar(std::string_view text, std::string_view separator) {
    TReading reading;
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return reading;
    }
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (text.front() == '+' || text.front() == '-') {
        reading.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string_view mantissa = text;
    const auto e = text.find_first_of("Ee");
    if (e != std::string_view::npos) {
        mantissa = text.substr(0, e);
        std::string_view exponent = text.substr(e + 1);
        bool negativeExponent = false;
        if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
            negativeExponent = exponent.front() == '-';
            exponent.remove_prefix(1);
        }
        if (!AllDigits(exponent)) {
            return reading;
        }
        for (const char digit : exponent) {
            reading.exponent = std::min<std::int64_t>(reading.exponent * 10 + (digit - '0'),
                                                      std::int64_t{1} << 50);
        }
        if (negativeExponent) {
            reading.exponent = -reading.exponent;
        }
    }
    const auto at = mantissa.find(separator);
    const std::string_view integer = mantissa.substr(0, at);
    const std::string_view fraction =
        at == std::string_view::npos ? std::string_view{} : mantissa.substr(at + separator.size());
    if (!AllDigits(integer) || !AllDigits(fraction) || integer.size() + fraction.size() == 0) {
        return reading;
    }
    reading.integerDigits = integer;
    reading.fractionDigits = fraction;
    reading.valid = true;
    return reading;
}

void CheckRounding(double value) {
    double rounded = 0;
    try {
        rounded = engine::RoundToHundredths(value);
    } catch (const engine::EInvalidOp& failure) {
        Require(std::string_view(failure.what()) == "Invalid floating point operation",
                "the rounding fails with exactly the invalid-operation message", failure.what());
        Require(!std::isfinite(value) || std::fabs(value) > 9.2e16,
                "only a value beyond 2^63 hundredths fails to round");
        return;
    }
    Require(std::isfinite(value) && std::fabs(value) < 9.23e16,
            "a value beyond 2^63 hundredths fails to round");
    // Truncating q + 0.5 toward zero rounds half up above zero; below zero it moves the value
    // by up to one and a half hundredths (-0.3333 gives -0.32). The product n * f adds its own
    // last-bit error.
    const double slack = (value >= 0 ? 0.00500001 : 0.01500001) + std::fabs(value) * 1e-15;
    Require(std::fabs(rounded - value) <= slack, "the rounding moves a value by at most the slack");
    if (rounded >= 0 && rounded < 1e12) {
        // What the result box would show reads back as the same hundredths.
        const std::string shown = engine::FormatNumber(rounded);
        double reread = 0;
        try {
            reread = engine::RoundToHundredths(engine::ParseAnswer(shown));
        } catch (const std::exception&) {
            FuzzFailure("the text of a rounded value reads back", shown);
        }
        Require(reread == rounded, "the text of a rounded value reads back unchanged", shown);
    }
}

// The whole number of all mantissa digits, then scaled: its count of significant digits and the
// decimal exponent of the value place it against the extended range without any arithmetic.
struct TMagnitude {
    std::int64_t significantDigits = 0;
    std::int64_t decimalExponent = 0;
    std::string digits;  // the significant digits
};

TMagnitude MagnitudeOf(const TReading& reading) {
    TMagnitude magnitude;
    const std::string digits = reading.integerDigits + reading.fractionDigits;
    const auto lead = digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        return magnitude;
    }
    magnitude.digits = digits.substr(lead);
    magnitude.significantDigits = static_cast<std::int64_t>(magnitude.digits.size());
    magnitude.decimalExponent = magnitude.significantDigits - 1 + reading.exponent -
                                static_cast<std::int64_t>(reading.fractionDigits.size());
    return magnitude;
}

// The largest extended value is about 1.19e4932.
bool MayOverflow(const TMagnitude& magnitude) {
    return magnitude.significantDigits >= 4933 || magnitude.decimalExponent >= 4932;
}

bool MustOverflow(const TMagnitude& magnitude) {
    return magnitude.significantDigits >= 4934 || magnitude.decimalExponent >= 4933;
}

void CheckValue(double value, const TReading& reading) {
    const TMagnitude magnitude = MagnitudeOf(reading);
    Require(std::signbit(value) == reading.negative, "the value keeps the sign of the text");
    if (magnitude.significantDigits == 0) {
        Require(value == 0, "a zero mantissa reads as zero with any exponent");
        return;
    }
    Require(!MustOverflow(magnitude), "a text beyond the extended range fails to read");
    if (magnitude.decimalExponent < -300 || magnitude.decimalExponent > 300) {
        return;
    }
    const std::string plain =
        magnitude.digits + "e" +
        std::to_string(reading.exponent - static_cast<std::int64_t>(reading.fractionDigits.size()));
    double reference = 0;
    const auto parsed = std::from_chars(plain.data(), plain.data() + plain.size(), reference);
    Require(parsed.ec == std::errc{}, "the reference reader takes the digits", plain);
    Require(std::fabs(std::fabs(value) - reference) <= reference * 1e-13,
            "the value agrees with std::from_chars", plain);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view separator = SeparatorFor(data[0]);
    engine::SetDecimalSeparator(separator);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const TReading reading = ReadGrammar(text, separator);

    double value = 0;
    try {
        value = engine::ParseAnswer(text);
    } catch (const engine::EConvertError& failure) {
        std::string expected = "'" + std::string(text) + "' is not a valid floating point value";
        // what() is a C string: a NUL byte in the text (never keyed) ends the message there.
        expected.resize(std::min(expected.size(), expected.find('\0')));
        Require(failure.what() == expected, "the reader fails with exactly the conversion message",
                failure.what());
        Require(!reading.valid || MayOverflow(MagnitudeOf(reading)),
                "a text of the grammar within the extended range reads", text);
        return 0;
    } catch (const std::exception& failure) {
        FuzzFailure("the reader throws nothing but the conversion error", failure.what());
    } catch (...) {
        FuzzFailure("the reader throws nothing but the conversion error", "a non-standard object");
    }
    Require(reading.valid, "only a text of the grammar reads", text);
    CheckValue(value, reading);

    try {
        CheckRounding(value);
    } catch (const std::exception& failure) {
        FuzzFailure("the rounding throws nothing but the invalid-operation error", failure.what());
    }
    return 0;
}
