// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers in the words a pupil hears (accessibility/SpokenNumbers.h): Russian agreement of the
// whole and fraction parts, the fraction's name by its digit count, a keyed comma heard, and
// digit by digit where words would hide what was keyed or run too long, and its length past that.
#include <QtTest>
#include <string>

#include "accessibility/SpokenNumbers.h"

class SpokenNumbersTest : public QObject {
    Q_OBJECT

  private slots:
    void numbersInWords_data();
    void numbersInWords();
};

void SpokenNumbersTest::numbersInWords_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("heard");
    auto row = [](const char* shown, const char* heard) {
        QTest::newRow(shown) << QString::fromUtf8(shown) << QString::fromUtf8(heard);
    };
    // Whole numbers count in the masculine: the tasks and answers of percentages.
    row("0", "ноль");
    row("1", "один");
    row("2", "два");
    row("37", "тридцать семь");
    row("100", "сто");
    row("112", "сто двенадцать");
    row("150", "сто пятьдесят");
    // The whole and the fraction agree in the feminine, "целая" only after one (not eleven).
    row("0,37", "ноль целых тридцать семь сотых");
    row("1,15", "одна целая пятнадцать сотых");
    row("2,5", "две целых пять десятых");
    row("11,1", "одиннадцать целых одна десятая");
    row("21,21", "двадцать одна целая двадцать одна сотая");
    row("0,01", "ноль целых одна сотая");
    row("0,02", "ноль целых две сотых");
    row("0,11", "ноль целых одиннадцать сотых");
    // The fraction is named by its digits, zeros included: two digits are hundredths.
    row("0,3", "ноль целых три десятых");
    row("0,30", "ноль целых тридцать сотых");
    row("1,0", "одна целая ноль десятых");
    row("0,00", "ноль целых ноль сотых");
    row("0,375", "ноль целых триста семьдесят пять тысячных");
    row("0,000001", "ноль целых одна миллионная");
    // Thousands are feminine, millions masculine, each in its three forms.
    row("1001", "одна тысяча один");
    row("2000", "две тысячи");
    row("5000", "пять тысяч");
    row("21000000", "двадцать один миллион");
    row("999999999",
        "девятьсот девяносто девять миллионов девятьсот девяносто девять тысяч "
        "девятьсот девяносто девять");
    // An answer being keyed: the comma is heard.
    row("0,", "ноль запятая");
    row("15,", "пятнадцать запятая");
    // Where words would hide what was keyed or run too long: digit by digit.
    row("007", "ноль ноль семь");
    row("00,5", "ноль ноль запятая пять");
    row("1234567890", "один два три четыре пять шесть семь восемь девять ноль");
    row("0,1234567", "ноль запятая один два три четыре пять шесть семь");
    // Past twenty characters the rest is counted, so that a key costs no more with each digit.
    const char* twenty = "один два три четыре пять шесть семь восемь девять ноль";
    QTest::newRow("22 digits") << QStringLiteral("1234567890123456789012")
                               << QString::fromUtf8(twenty) + QLatin1Char(' ') +
                                      QString::fromUtf8(twenty) +
                                      QString::fromUtf8(" и ещё два знака");
    QTest::newRow("1,5 million digits")
        << QString(1'500'021, QLatin1Char('7'))
        << QString::fromUtf8("семь ").repeated(20) +
               QString::fromUtf8("и ещё один миллион пятьсот тысяч один знак");
    // The regional separator may be a full stop.
    row("0.37", "ноль целых тридцать семь сотых");
    // Anything else is left as it is.
    row("", "");
    row(",5", ",5");
    row("1,2,3", "1,2,3");
    row("abc", "abc");
}

void SpokenNumbersTest::numbersInWords() {
    QFETCH(QString, shown);
    QFETCH(QString, heard);
    QCOMPARE(QString::fromStdString(SpokenNumber(shown.toStdString())), heard);
}

QTEST_APPLESS_MAIN(SpokenNumbersTest)
#include "SpokenNumbersTest.moc"
