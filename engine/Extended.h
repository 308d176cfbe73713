// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <boost/multiprecision/cpp_bin_float.hpp>

namespace engine {

// Intermediate results carry a 64-bit significand rounded to nearest, the x87 extended format,
// whatever `long double` is on the compiler at hand.
using TExtended = boost::multiprecision::cpp_bin_float_double_extended;

// The exact extended value of a double; much faster than the generic conversion.
TExtended FromDouble(double value);

// Rounds to the nearest double (ties to even), subnormals and overflow to infinity included.
double ToDouble(const TExtended& value);

}  // namespace engine
