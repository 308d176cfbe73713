// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The regional decimal separator: read at start and again on a locale change event.
#include <QLocale>
#include <QtTest>

#include "FormFixture.h"
#include "Platform.h"

namespace {

using expected::kLightGreen;
using expected::kWhite;

// Sets or clears the locale variables for one test and restores them afterwards.
class EnvironmentScope {
  public:
    EnvironmentScope() {
        for (const char* name : kNames) {
            saved_.append(qgetenv(name));
        }
    }
    ~EnvironmentScope() {
        for (int i = 0; i < 3; ++i) {
            qputenv(kNames[i], saved_[i]);
        }
    }
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

    void Set(const QByteArray& all, const QByteArray& numeric, const QByteArray& lang) {
        qputenv("LC_ALL", all);
        qputenv("LC_NUMERIC", numeric);
        qputenv("LANG", lang);
    }

  private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    QList<QByteArray> saved_;
};

void AnnounceLocaleChange() {
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
}

}  // namespace

class SeparatorTest : public QObject {
    Q_OBJECT

  private slots:
    void startsWithTheSystemSeparator();
    void settingsPrecedence_data();
    void settingsPrecedence();
    void fullStopAtStart();
    void localeChangeTakesEffect();
};

void SeparatorTest::startsWithTheSystemSeparator() {
    QCOMPARE(RegionalDecimalSeparator(), QLocale::system().decimalPoint());
}

void SeparatorTest::settingsPrecedence_data() {
    QTest::addColumn<QByteArray>("all");
    QTest::addColumn<QByteArray>("numeric");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QString>("separator");
    QTest::newRow("LC_ALL wins") << QByteArray("en_US.UTF-8") << QByteArray("ru_RU.UTF-8")
                                 << QByteArray("ru_RU.UTF-8") << ".";
    QTest::newRow("then LC_NUMERIC")
        << QByteArray() << QByteArray("de_DE.UTF-8") << QByteArray("en_US.UTF-8") << ",";
    QTest::newRow("then LANG") << QByteArray() << QByteArray() << QByteArray("ru_RU.UTF-8") << ",";
    QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << ".";
    QTest::newRow("C") << QByteArray("C.UTF-8") << QByteArray() << QByteArray("ru_RU.UTF-8") << ".";
}

void SeparatorTest::settingsPrecedence() {
    QFETCH(QByteArray, all);
    QFETCH(QByteArray, numeric);
    QFETCH(QByteArray, lang);
    QFETCH(QString, separator);
    EnvironmentScope environment;
    environment.Set(all, numeric, lang);
    QCOMPARE(RegionalDecimalSeparator(), separator);
}

void SeparatorTest::fullStopAtStart() {
    EnvironmentScope environment;
    environment.Set("en_US.UTF-8", "", "");
    const auto form = ShownForm(engine::DecimalToPercentVariant);
    QWidget* f = form.get();
    QVERIFY(WaitForTask(f, QStringLiteral("0.37")));

    // The keypad types a comma whatever the separator, and such an answer cannot be read.
    Key(f, QStringLiteral("0,37"));
    {
        BoxWatcher watcher;
        Click(f, "SpeedButton1");
        QCOMPARE(watcher.Seen().size(), 1);
        QCOMPARE(watcher.Seen().front().title, QCoreApplication::applicationName());
        QCOMPARE(watcher.Seen().front().text,
                 QStringLiteral("'0,37' is not a valid floating point value."));
        QCOMPARE(watcher.Seen().front().icon, QMessageBox::Critical);
    }
    QCOMPARE(Text(f, "ST_pr"), QStringLiteral("37"));
    QCOMPARE(ShownColour(f, "ST_ot"), kWhite);

    // A comma-free answer is judged, and the program has carried on.
    Key(f, QStringLiteral("<<<<37"));
    Click(f, "SpeedButton1");
    QCOMPARE(ShownColour(f, "ST_ot"), kLightGreen);
}

void SeparatorTest::localeChangeTakesEffect() {
    EnvironmentScope environment;
    environment.Set("ru_RU.UTF-8", "", "");
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    QWidget* f = form.get();
    QVERIFY(WaitForTask(f, QStringLiteral("37")));
    Key(f, QStringLiteral("0,37"));
    Click(f, "SpeedButton1");
    QCOMPARE(Text(f, "ST_pr"), QStringLiteral("0,37"));
    QCOMPARE(ShownColour(f, "ST_ot"), kLightGreen);

    environment.Set("en_US.UTF-8", "", "");
    AnnounceLocaleChange();
    {
        BoxWatcher watcher;
        Click(f, "SpeedButton1");
        QCOMPARE(watcher.Seen().size(), 1);
        QCOMPARE(watcher.Seen().front().text,
                 QStringLiteral("'0,37' is not a valid floating point value."));
    }
    QCOMPARE(Text(f, "ST_pr"), QStringLiteral("0.37"));
    QCOMPARE(ShownColour(f, "ST_ot"), kLightGreen);

    environment.Set("ru_RU.UTF-8", "", "");
    AnnounceLocaleChange();
    Click(f, "SpeedButton1");
    QCOMPARE(Text(f, "ST_pr"), QStringLiteral("0,37"));
    QCOMPARE(ShownColour(f, "ST_ot"), kLightGreen);
}

DRILL_TEST_MAIN(SeparatorTest)
#include "SeparatorTest.moc"
