// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TaskGenerator.h"

#include <chrono>
#include <random>
#include <ratio>
#include <stdexcept>

namespace engine {

namespace {

// The task generator is the engine's one piece of global state besides the separator.
std::mt19937& Generator() {
    // Default-constructed, it starts from the standard's fixed seed, so every run draws the same
    // tasks until SeedGenerator is called. Access is not synchronized.
    static std::mt19937 generator;
    return generator;
}

std::uint32_t ClockSeed() {
    using Clock = std::chrono::high_resolution_clock;
    // The cast keeps the low bits, the ones that change fastest. A clock coarser than a
    // microsecond is replaced by milliseconds of the steady clock.
    if constexpr (std::ratio_less_equal_v<Clock::period, std::micro>) {
        return static_cast<std::uint32_t>(Clock::now().time_since_epoch().count());
    } else {
        const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        return static_cast<std::uint32_t>(ticks.count());
    }
}

}  // namespace

void SeedGenerator() {
    SeedGenerator(ClockSeed());
}

void SeedGenerator(std::uint32_t seed) {
    Generator().seed(seed);
}

double DrawTaskValue(const TDrillVariant& variant) {
    // Checked first because uniform_int_distribution requires its lower bound not to exceed its
    // upper one; a bound of 0 would ask for 0 to -1.
    if (variant.UpperBound < 1) {
        throw std::invalid_argument("a drill variant needs an upper bound of at least 1");
    }
    std::uniform_int_distribution<int> draw(0, variant.UpperBound - 1);
    return draw(Generator()) + 1;
}

}  // namespace engine
