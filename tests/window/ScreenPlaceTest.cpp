// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window's frame goes on screens of every size: at the wanted place when it fits,
// moved as little as keeps it inside, its left and top edges first when it is larger.
#include <QtTest>

#include "DrillProgram.h"

class ScreenPlaceTest : public QObject {
    Q_OBJECT

  private slots:
    void place_data();
    void place();
};

void ScreenPlaceTest::place_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("fits") << QRect(0, 0, 1024, 768) << QPoint(120, 40);
    QTest::newRow("fits exactly") << QRect(0, 0, 656, 376) << QPoint(120, 40);
    QTest::newRow("too narrow") << QRect(0, 0, 640, 480) << QPoint(104, 40);
    QTest::newRow("too low") << QRect(0, 0, 1024, 360) << QPoint(120, 24);
    QTest::newRow("smaller than the frame") << QRect(0, 0, 400, 300) << QPoint(0, 0);
    QTest::newRow("panel on the left and top") << QRect(150, 60, 874, 708) << QPoint(150, 60);
    QTest::newRow("panel, too narrow") << QRect(200, 0, 500, 768) << QPoint(200, 40);
}

void ScreenPlaceTest::place() {
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(PlaceOnScreen(QPoint(120, 40), QSize(536, 336), available), expected);
}

QTEST_APPLESS_MAIN(ScreenPlaceTest)
#include "ScreenPlaceTest.moc"
