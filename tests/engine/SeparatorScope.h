// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "DecimalSeparator.h"

// Sets the regional separator for one test and restores the previous one.
class SeparatorScope {
  public:
    explicit SeparatorScope(std::string_view separator) : saved_(engine::DecimalSeparator()) {
        engine::SetDecimalSeparator(std::string(separator));
    }
    ~SeparatorScope() { engine::SetDecimalSeparator(saved_); }
    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;

  private:
    std::string saved_;
};

// Writes a keypad text (always with a comma) with the given separator instead.
inline std::string WithSeparator(std::string text, std::string_view separator) {
    const auto comma = text.find(',');
    if (comma != std::string::npos) {
        text.replace(comma, 1, separator);
    }
    return text;
}
