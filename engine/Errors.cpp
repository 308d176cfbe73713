// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Errors.h"

namespace engine {

namespace {
// Quotes the rejected text exactly as it was typed: the answer "37," gives "'37,' is not a valid
// floating point value". The text is never shortened, so the message grows with the answer.
std::string ConvertMessage(std::string_view text) {
    constexpr std::string_view kTail = "' is not a valid floating point value";
    std::string message;
    message.reserve(1 + text.size() + kTail.size());
    message += '\'';
    message += text;
    message += kTail;
    return message;
}
}  // namespace

EConvertError::EConvertError(std::string_view text) : std::runtime_error(ConvertMessage(text)) {}

EInvalidOp::EInvalidOp() : std::runtime_error("Invalid floating point operation") {}

}  // namespace engine
