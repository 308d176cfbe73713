// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The regional decimal separator as UTF-8 text (some locales use a multi-byte one). It is the
// engine's one setting, shared by formatting and reading; the window sets it from the user's
// regional settings. Default ",".
const std::string& DecimalSeparator();

// Throws std::invalid_argument for an empty separator, which would make every text ambiguous.
void SetDecimalSeparator(std::string_view separator);

}  // namespace engine
