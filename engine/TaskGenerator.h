// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "DrillVariant.h"

namespace engine {

// Seeds the task generator from the low 32 bits of a high-resolution clock; once per run.
void SeedGenerator();

// Seeds it with a given value, for reproducible runs.
void SeedGenerator(std::uint32_t seed);

// A whole number from 1 to variant.UpperBound, uniformly distributed.
double DrawTaskValue(const TDrillVariant& variant);

}  // namespace engine
