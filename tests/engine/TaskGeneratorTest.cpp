// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "DrillVariant.h"
#include "TaskGenerator.h"

using namespace engine;

namespace {

// The fixed seed makes the chi-square figure the same on every run, so the test cannot fail by
// chance now and then.
TEST(DrawTaskValue, WholeNumbersCoveringTheRangeUniformly) {
    SeedGenerator(12345);
    for (const auto* variant : {&PercentToDecimalVariant, &DecimalToPercentVariant}) {
        const int bound = variant->UpperBound;
        // An even draw gives each value about 1000 hits, which is the expected count used in the
        // sum below. A value drawn 1100 times adds 100 * 100 / 1000 = 10 to it.
        const int draws = bound * 1000;
        std::map<double, int> counts;
        for (int i = 0; i < draws; ++i) {
            ++counts[DrawTaskValue(*variant)];
        }
        ASSERT_EQ(counts.size(), static_cast<std::size_t>(bound));
        EXPECT_EQ(counts.begin()->first, 1);
        EXPECT_EQ(counts.rbegin()->first, bound);
        // Chi-square with bound - 1 degrees of freedom; the limit is far beyond its 99.99th
        // percentile, so only a biased draw fails.
        double chiSquare = 0;
        for (const auto& [value, count] : counts) {
            const double deviation = count - 1000.0;
            chiSquare += deviation * deviation / 1000.0;
        }
        EXPECT_LT(chiSquare, 2.0 * bound) << variant->WindowCaption;
    }
}

TEST(DrawTaskValue, SameSeedSameTasks) {
    std::vector<double> first, second;
    SeedGenerator(7);
    for (int i = 0; i < 20; ++i)
        first.push_back(DrawTaskValue(PercentToDecimalVariant));
    // The generator is state shared by all draws, so without seeding again the second list would
    // continue the first sequence.
    SeedGenerator(7);
    for (int i = 0; i < 20; ++i)
        second.push_back(DrawTaskValue(PercentToDecimalVariant));
    EXPECT_EQ(first, second);
}

TEST(DrawTaskValue, RefusesAnEmptyRange) {
    TDrillVariant broken = PercentToDecimalVariant;
    // Changes a copy, because the other tests read the shared variant. A bound of 0 leaves no
    // value from 1 upwards.
    broken.UpperBound = 0;
    EXPECT_THROW(DrawTaskValue(broken), std::invalid_argument);
}

}  // namespace
