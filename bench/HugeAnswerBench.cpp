// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An answer of 100,000 digits: keying it on the drill and checking it. The answer text has no
// length limit, so the check must stay linear and prompt however long the pupil keeps keying.
#include <string>

#include <benchmark/benchmark.h>

#include "Drill.h"
#include "DrillVariant.h"
#include "Errors.h"
#include "KeyedDrill.h"

namespace {

constexpr int kDigits = 100000;

void BM_KeyHugeAnswer(benchmark::State& state) {
    for (auto _ : state) {
        engine::TDrill drill(engine::DecimalToPercentVariant);
        drill.NewTask();
        for (int i = 0; i < kDigits; ++i) {
            drill.PressDigit(i % 10);
        }
        benchmark::DoNotOptimize(drill.AnswerText().data());
    }
}
BENCHMARK(BM_KeyHugeAnswer)->Unit(benchmark::kMillisecond);

// The ways a 100,000-digit keypad answer ends: judged (leading zeros add nothing), judged after
// its value underflows to zero (zeros after the comma), or the reading error, whose message
// carries the whole answer (significant digits make one whole number beyond the extended range).
void BM_CheckHugeAnswer(benchmark::State& state, const std::string& answer) {
    engine::TDrill drill = DrillWithAnswer(engine::DecimalToPercentVariant, answer);
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(drill.Check());
        } catch (const engine::EConvertError& failure) {
            benchmark::DoNotOptimize(failure.what());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer.size()));
}
BENCHMARK_CAPTURE(BM_CheckHugeAnswer, leading_zeros, std::string(kDigits - 2, '0') + "37")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckHugeAnswer, tiny_fraction, "0," + std::string(kDigits - 4, '0') + "37")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckHugeAnswer, long_fraction, "0," + std::string(kDigits - 2, '3'))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckHugeAnswer, unreadable, std::string(kDigits, '9'))
    ->Unit(benchmark::kMillisecond);

}  // namespace
