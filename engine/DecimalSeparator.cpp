// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DecimalSeparator.h"

#include <stdexcept>

namespace engine {

namespace {
std::string& Separator() {
    // Built on the first call, so even another file's static initializer finds it ready.
    static std::string separator = ",";
    return separator;
}
}  // namespace

const std::string& DecimalSeparator() {
    return Separator();
}

void SetDecimalSeparator(std::string_view separator) {
    if (separator.empty()) {
        throw std::invalid_argument("the decimal separator must not be empty");
    }
    // Copies the characters into the same string, so references returned earlier show the new
    // separator.
    Separator() = separator;
}

}  // namespace engine
