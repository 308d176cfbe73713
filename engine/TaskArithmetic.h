// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "DrillVariant.h"

namespace engine {

// The double nearest to 0.01.
double HundredthsFactor();

// Rounds half up at the second decimal place. Throws EInvalidOp when the count of hundredths
// does not fit a signed 64-bit integer (from about 9.22e16) or the value is not finite.
double RoundToHundredths(double value);

// What the value box shows for a task.
std::string ShownValue(const TDrillVariant& variant, double taskValue);

// The correct answer, already rounded to hundredths.
double ExpectedAnswer(const TDrillVariant& variant, double taskValue);

// Exact comparison of two values rounded to hundredths.
bool Judge(double expectedAnswer, double roundedAnswer);

}  // namespace engine
