// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace engine {

enum class TDirection { pdPercentToDecimal, pdDecimalToPercent };

enum class TMessageIcon { miNone, miInformation };

// One constant record per program, fixed at build time.
struct TDrillVariant {
    TDirection Direction;
    int UpperBound;  // task values run from 1 to UpperBound
    std::string_view WindowCaption;
    std::string_view TopicText;
    std::string_view ValueLabel;
    std::string_view AnswerLabel;
    std::string_view ResultLabel;
    TMessageIcon MissingAnswerIcon;
};

}  // namespace engine

// The two rows, PercentToDecimalVariant and DecimalToPercentVariant, from the table of programs
// (cmake/DrillPrograms.cmake), which the packages read too.
#include "DrillVariants.h"
