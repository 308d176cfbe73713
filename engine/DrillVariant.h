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

// The spaces in the labels put a trailing "%" just right of the box that covers the label's middle.
inline constexpr TDrillVariant PercentToDecimalVariant{
    TDirection::pdPercentToDecimal,
    120,
    "Процент - дробь",
    "Запишите в виде десятичной дроби",
    "Значение:                    % ",
    "Результат:",
    "Проверка",
    TMessageIcon::miNone,
};

inline constexpr TDrillVariant DecimalToPercentVariant{
    TDirection::pdDecimalToPercent,
    150,
    "Дробь - процент",
    "Запишите в процентах",
    "Значение:                ",
    "Результат:                   %",
    "Проверка                     %",
    TMessageIcon::miInformation,
};

}  // namespace engine
