// The table of programs states each program's caption and task range again for its packages
// (desktop entry, metainfo, manual page, installer): they must say what the program shows.
#include <QtTest>
#include <string>

#include "DrillVariant.h"
#include "ProgramVariants.h"
#include "TaskArithmetic.h"

class ProgramTableTest : public QObject {
    Q_OBJECT

  private slots:
    void packagesSayWhatTheProgramShows_data();
    void packagesSayWhatTheProgramShows();
};

void ProgramTableTest::packagesSayWhatTheProgramShows_data() {
    QTest::addColumn<int>("row");
    for (int row = 0; row < int(std::size(kProgramTexts)); ++row) {
        QTest::newRow(std::string(kProgramVariants[row].first).c_str()) << row;
    }
}

void ProgramTableTest::packagesSayWhatTheProgramShows() {
    QFETCH(int, row);
    const ProgramTexts& texts = kProgramTexts[row];
    const engine::TDrillVariant& variant = *texts.variant;
    QCOMPARE(QByteArray(texts.caption.data(), qsizetype(texts.caption.size())),
             QByteArray(variant.WindowCaption.data(), qsizetype(variant.WindowCaption.size())));
    // The range as the value box shows it under the comma the programs are written for.
    const std::string first = engine::ShownValue(variant, 1);
    const std::string last = engine::ShownValue(variant, variant.UpperBound);
    const std::string english = "from " + first + " to " + last;
    const std::string russian = "от " + first + " до " + last;
    QVERIFY2(texts.description.find(english) != std::string_view::npos, english.c_str());
    QVERIFY2(texts.descriptionRu.find(russian) != std::string_view::npos, russian.c_str());
}

QTEST_APPLESS_MAIN(ProgramTableTest)
#include "ProgramTableTest.moc"
