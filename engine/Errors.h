// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// An answer text that is not a number, or whose value overflows the extended range.
class EConvertError : public std::runtime_error {
  public:
    explicit EConvertError(std::string_view text);
};

// A value too large (or not finite) to be rounded to hundredths.
class EInvalidOp : public std::runtime_error {
  public:
    EInvalidOp();
};

}  // namespace engine
