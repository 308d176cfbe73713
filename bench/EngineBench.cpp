// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Time per engine call: a check of a keypad answer, the text of a number, and the reader on
// answers of growing length (it must stay linear).
#include <string>

#include <benchmark/benchmark.h>

#include "Drill.h"
#include "DrillVariant.h"
#include "Errors.h"
#include "KeyedDrill.h"
#include "NumberText.h"
#include "TaskArithmetic.h"

namespace {

void BM_CheckPercentToDecimal(benchmark::State& state) {
    engine::TDrill drill = DrillWithAnswer(engine::PercentToDecimalVariant, "0,37");
    for (auto _ : state) {
        benchmark::DoNotOptimize(drill.Check());
    }
}
BENCHMARK(BM_CheckPercentToDecimal);

void BM_CheckDecimalToPercent(benchmark::State& state) {
    engine::TDrill drill = DrillWithAnswer(engine::DecimalToPercentVariant, "37");
    for (auto _ : state) {
        benchmark::DoNotOptimize(drill.Check());
    }
}
BENCHMARK(BM_CheckDecimalToPercent);

void BM_RoundToHundredths(benchmark::State& state) {
    double value = 0.375;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(engine::RoundToHundredths(value));
    }
}
BENCHMARK(BM_RoundToHundredths);

void BM_FormatNumberDouble(benchmark::State& state) {
    const engine::TExtended value = 0.37;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::FormatNumber(value));
    }
}
BENCHMARK(BM_FormatNumberDouble);

void BM_FormatNumberExtendedQuotient(benchmark::State& state) {
    const engine::TExtended value = engine::TExtended(37) / 100;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::FormatNumber(value));
    }
}
BENCHMARK(BM_FormatNumberExtendedQuotient);

// "0,333..." with the given number of digits in all; from about 4,900 digits on the accumulated
// whole number leaves the extended range and the reader fails, as it must.
void BM_ParseAnswer(benchmark::State& state) {
    const auto digits = static_cast<std::size_t>(state.range(0));
    const std::string text = "0," + std::string(digits - 1, '3');
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(engine::ParseAnswer(text));
        } catch (const engine::EConvertError&) {
        }
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAnswer)->Arg(10)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN);

}  // namespace
