// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The regional decimal separator: read at start and again on a locale change event, typed by the
// separator key and shown as its caption.
#include <QLocale>
#include <QtTest>

#include "FormFixture.h"
#include "Platform.h"

namespace {

using expected::kLightGreen;

// Sets or clears the locale variables for one test and restores them afterwards.
class EnvironmentScope {
  public:
    // Saves the values in the order of kNames, which the destructor relies on to match each value
    // with its variable.
    EnvironmentScope() {
        for (const char* name : kNames) {
            saved_.append(qgetenv(name));
        }
    }
    ~EnvironmentScope() {
        // The 3 is the length of kNames and has to change with it.
        for (int i = 0; i < 3; ++i) {
            qputenv(kNames[i], saved_[i]);
        }
    }
    // A copy would write the saved values back a second time, perhaps in the middle of another
    // scope.
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

    // An empty value stands for "not set": locale lookup passes over an empty variable and goes on
    // to the next.
    void Set(const QByteArray& all, const QByteArray& numeric, const QByteArray& lang) {
        qputenv("LC_ALL", all);
        qputenv("LC_NUMERIC", numeric);
        qputenv("LANG", lang);
    }

  private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    QList<QByteArray> saved_;
};

// sendEvent delivers at once and leaves the event with the caller, so one on the stack will do and
// the new separator is in force on return. Changing the variables alone tells the application
// nothing.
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
    void theSeparatorKeyTypesTheRegionalOne_data();
    void theSeparatorKeyTypesTheRegionalOne();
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
    // Both weaker variables ask for a comma here, so the full stop can come only from LC_ALL.
    QTest::newRow("LC_ALL wins") << QByteArray("en_US.UTF-8") << QByteArray("ru_RU.UTF-8")
                                 << QByteArray("ru_RU.UTF-8") << ".";
    QTest::newRow("then LC_NUMERIC")
        << QByteArray() << QByteArray("de_DE.UTF-8") << QByteArray("en_US.UTF-8") << ",";
    QTest::newRow("then LANG") << QByteArray() << QByteArray() << QByteArray("ru_RU.UTF-8") << ",";
    QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << ".";
    // C in LC_ALL is a setting like any other and gives a full stop; it does not let the Russian
    // LANG through.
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

void SeparatorTest::theSeparatorKeyTypesTheRegionalOne_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("keyed");  // "screen": the separator key clicked; else typed
    for (const auto& [locale, separator] :
         {std::pair{"ru_RU.UTF-8", ","}, std::pair{"en_US.UTF-8", "."},
          std::pair{"C.UTF-8", "."}}) {
        for (const char* keyed : {"screen", ",", ".", "keypad"}) {
            QTest::addRow("%s, %s", locale, keyed) << QByteArray(locale) << separator << keyed;
        }
    }
}

// "0", the separator, "3", "7" in ketral for the task 37: judged right whatever the separator,
// keyed on the screen or typed; the key shows the separator it types.
void SeparatorTest::theSeparatorKeyTypesTheRegionalOne() {
    QFETCH(QByteArray, locale);
    QFETCH(QString, separator);
    QFETCH(QString, keyed);
    EnvironmentScope environment;
    environment.Set(locale, "", "");
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    QWidget* f = form.get();
    QCOMPARE(Control<QAbstractButton>(f, "oZp")->text(), separator);
    QVERIFY(WaitForTask(f, QStringLiteral("37")));
    if (keyed == QLatin1String("screen")) {
        Key(f, QStringLiteral("0,37"));
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
        if (keyed == QLatin1String("keypad")) {
            // The keypad's decimal key gives the layout's own character.
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_Comma, separator,
                                Qt::KeypadModifier);
        } else {
            QTest::keyClick(QApplication::focusWidget(), keyed.front().toLatin1());
        }
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("37"));
    }
    QCOMPARE(Text(f, "ST_ot"), QStringLiteral("0") + separator + QStringLiteral("37"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(Text(f, "ST_pr"), QStringLiteral("0") + separator + QStringLiteral("37"));
    QCOMPARE(ShownColour(f, "ST_ot"), kLightGreen);
}

// An answer typed before the separator changed keeps its separator, which no longer reads: the
// error report, and the result box in the new separator. The key's caption follows the change.
void SeparatorTest::localeChangeTakesEffect() {
    EnvironmentScope environment;
    environment.Set("ru_RU.UTF-8", "", "");
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    QWidget* f = form.get();
    auto* separatorKey = Control<QAbstractButton>(f, "oZp");
    QVERIFY(WaitForTask(f, QStringLiteral("37")));
    Key(f, QStringLiteral("0,37"));
    Click(f, "SpeedButton1");
    QCOMPARE(Text(f, "ST_pr"), QStringLiteral("0,37"));
    QCOMPARE(ShownColour(f, "ST_ot"), kLightGreen);

    environment.Set("en_US.UTF-8", "", "");
    AnnounceLocaleChange();
    QCOMPARE(separatorKey->text(), QStringLiteral("."));
    {
        BoxWatcher watcher;
        Click(f, "SpeedButton1");
        QCOMPARE(watcher.Seen().size(), 1);
        QCOMPARE(watcher.Seen().front().text,
                 QStringLiteral("'0,37' is not a valid floating point value."));
    }
    QCOMPARE(Text(f, "ST_pr"), QStringLiteral("0.37"));
    QCOMPARE(ShownColour(f, "ST_ot"), kLightGreen);
    // Keyed again, it reads.
    Key(f, QStringLiteral("<<<,37"));
    QCOMPARE(Text(f, "ST_ot"), QStringLiteral("0.37"));
    Click(f, "SpeedButton1");
    QCOMPARE(ShownColour(f, "ST_ot"), kLightGreen);

    environment.Set("ru_RU.UTF-8", "", "");
    AnnounceLocaleChange();
    QCOMPARE(separatorKey->text(), QStringLiteral(","));
    Key(f, QStringLiteral("<<<,37"));
    Click(f, "SpeedButton1");
    QCOMPARE(Text(f, "ST_pr"), QStringLiteral("0,37"));
    QCOMPARE(ShownColour(f, "ST_ot"), kLightGreen);
}

DRILL_TEST_MAIN(SeparatorTest)
#include "SeparatorTest.moc"
