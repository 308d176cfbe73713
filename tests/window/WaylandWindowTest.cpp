// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a Wayland compositor alone (beside Weston, by tests/e2e/with-weston --no-x),
// started as the programs start: the drill works, and the window has no title bar of Qt's own,
// whose maximise button would get it disconnected by the compositor.
#include <QGuiApplication>
#include <QWindow>
#include <QtTest>

#include "FormFixture.h"
#include "Platform.h"

namespace {

// Another window shown by the compositor: its answer comes after the compositor has handled all
// that the form committed before, so a protocol error would have arrived by then.
bool CompositorHasCaughtUp() {
    QWidget other;
    other.resize(100, 100);
    other.show();
    return QTest::qWaitForWindowExposed(&other, 20000);
}

std::unique_ptr<TForm1> ExposedForm() {
    auto form = std::make_unique<TForm1>(engine::PercentToDecimalVariant);
    form->show();
    // Qt has no window activation on Wayland; the form takes its start focus from the first
    // activation the compositor reports, which needs a keyboard this compositor does not have.
    if (!QTest::qWaitForWindowExposed(form.get(), 20000)) {
        qFatal("the form was never shown");
    }
    return form;
}

}  // namespace

class WaylandWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void startsOnWayland();
    void drillWorks();
    void noTitleBarOfQtsOwn();
};

void WaylandWindowTest::startsOnWayland() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
}

void WaylandWindowTest::drillWorks() {
    const auto form = ExposedForm();
    QVERIFY(!Text(form.get(), "ST_zn").isEmpty());
    Key(form.get(), QStringLiteral("0"));
    Click(form.get(), "SpeedButton1");
    QCOMPARE(ShownColour(form.get(), "ST_ot"), expected::kLightRed);
    const QString correct = Text(form.get(), "ST_pr");
    QVERIFY(!correct.isEmpty());
    Key(form.get(), QStringLiteral("<") + correct);
    Click(form.get(), "SpeedButton1");
    QCOMPARE(ShownColour(form.get(), "ST_ot"), expected::kLightGreen);
    Click(form.get(), "B1");
    QCOMPARE(Text(form.get(), "ST_pr"), QString());
    QVERIFY(CompositorHasCaughtUp());
}

void WaylandWindowTest::noTitleBarOfQtsOwn() {
    const auto form = ExposedForm();
    QCOMPARE(form->windowHandle()->frameMargins(), QMargins());
    QCOMPARE(form->size(), QSize(534, 315));
    QVERIFY(CompositorHasCaughtUp());
}

int main(int argc, char** argv) {
    const auto application = StartOnDisplay(argc, argv);
    SetUpDrillApplication();
    WaylandWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WaylandWindowTest.moc"
