// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Time per click on the drill window: a keypad key, the check button and the task button, each
// as a real mouse click (press and release events, the handler, the box's new text or colour) and
// then the repaint it causes, on the offscreen platform. Also the handlers alone, clicked from
// code, to tell the window's own work from Qt's event delivery and painting.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <memory>

#include "DrillProgram.h"
#include "DrillVariant.h"
#include "Unit1.h"

namespace {

QAbstractButton* Button(QWidget* form, const char* name) {
    auto* button = form->findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (button == nullptr) {
        qFatal("no button %s", name);
    }
    return button;
}

// A form as the program shows it, active, with its first paint done.
std::unique_ptr<TForm1> ShownForm() {
    auto form = std::make_unique<TForm1>(engine::PercentToDecimalVariant);
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) {
        qFatal("the form was never exposed");
    }
    QApplication::processEvents();
    return form;
}

void MouseClick(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    // The repaint of what the click changed.
    QApplication::processEvents();
}

// Key and backspace in turn, so that the answer (and its box) stays the same size.
void BM_KeypadKey(benchmark::State& state) {
    const auto form = ShownForm();
    QAbstractButton* seven = Button(form.get(), "o7");
    QAbstractButton* backspace = Button(form.get(), "oBS");
    for (auto _ : state) {
        MouseClick(seven);
        MouseClick(backspace);
    }
    state.counters["per click"] =
        benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KeypadKey)->Unit(benchmark::kMicrosecond);

// The same with a long answer already keyed (from code, untimed): the answer's length is not
// limited, while the box shows only its first few digits.
void BM_KeypadKeyLongAnswer(benchmark::State& state) {
    const auto form = ShownForm();
    QAbstractButton* seven = Button(form.get(), "o7");
    QAbstractButton* backspace = Button(form.get(), "oBS");
    for (int64_t i = 0; i < state.range(0); ++i) {
        seven->click();
    }
    QApplication::processEvents();
    for (auto _ : state) {
        MouseClick(seven);
        MouseClick(backspace);
    }
    state.counters["per click"] =
        benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KeypadKeyLongAnswer)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_Check(benchmark::State& state) {
    const auto form = ShownForm();
    for (const char* key : {"o0", "oZp", "o3", "o7"}) {
        MouseClick(Button(form.get(), key));
    }
    QAbstractButton* check = Button(form.get(), "SpeedButton1");
    for (auto _ : state) {
        MouseClick(check);
    }
}
BENCHMARK(BM_Check)->Unit(benchmark::kMicrosecond);

void BM_NewTask(benchmark::State& state) {
    const auto form = ShownForm();
    QAbstractButton* task = Button(form.get(), "B1");
    for (auto _ : state) {
        MouseClick(task);
    }
}
BENCHMARK(BM_NewTask)->Unit(benchmark::kMicrosecond);

// The handlers alone: QAbstractButton::click() sends no events and nothing is repainted.
void BM_KeypadKeyHandler(benchmark::State& state) {
    const auto form = ShownForm();
    QAbstractButton* seven = Button(form.get(), "o7");
    QAbstractButton* backspace = Button(form.get(), "oBS");
    for (auto _ : state) {
        seven->click();
        backspace->click();
    }
    QApplication::processEvents();
    state.counters["per click"] =
        benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KeypadKeyHandler)->Unit(benchmark::kMicrosecond);

void BM_CheckHandler(benchmark::State& state) {
    const auto form = ShownForm();
    for (const char* key : {"o0", "oZp", "o3", "o7"}) {
        Button(form.get(), key)->click();
    }
    QAbstractButton* check = Button(form.get(), "SpeedButton1");
    for (auto _ : state) {
        check->click();
    }
    QApplication::processEvents();
}
BENCHMARK(BM_CheckHandler)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // No display needed; a comma locale, so that the keyed "0,37" reads as a number.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("LC_ALL", "ru_RU.UTF-8");
    QApplication application(argc, argv);
    SetUpDrillApplication();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
