// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

// A broken property ends the run like a crash, so that libFuzzer keeps the input and the replay
// driver fails its test.
[[noreturn]] inline void FuzzFailure(std::string_view what, std::string_view detail) {
    std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(what.size()), what.data());
    if (!detail.empty()) {
        // A huge answer would drown the message: its start and end are enough to see it.
        constexpr std::size_t kShown = 200;
        if (detail.size() > 2 * kShown) {
            std::fprintf(stderr, "  %.*s ... (%zu bytes) ... %.*s\n", static_cast<int>(kShown),
                         detail.data(), detail.size(), static_cast<int>(kShown),
                         detail.data() + detail.size() - kShown);
        } else {
            std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()), detail.data());
        }
    }
    std::abort();
}

inline void Require(bool holds, std::string_view what, std::string_view detail = {}) {
    if (!holds) {
        FuzzFailure(what, detail);
    }
}
