// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "Extended.h"

namespace engine {

// General format with 15 significant digits and the current decimal separator, never grouped;
// exponent form ("1,5E-7", "1E20") only below 0.00001 or with more than 15 integer digits.
std::string FormatNumber(const TExtended& value);

// Reads an answer: [spaces][+|-]digits[separator digits][(E|e)[+|-]digits][spaces], with at least
// one mantissa digit. Throws EConvertError on a syntax error or a value beyond the extended range.
// A value beyond the double range reads as an infinity.
double ParseAnswer(std::string_view text);

}  // namespace engine
