// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window as laid out: controls by object name, fonts, colours, frame and the captions' fit.
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>
#include <algorithm>
#include <cstring>
#include <tuple>

#include "FormFixture.h"
#include "FormPlaces.h"
#include "Look.h"
#include "TaskArithmetic.h"

namespace {

const QString kArialUnicode = QStringLiteral("Arial Unicode MS");
const QString kSansSerif = QStringLiteral("MS Sans Serif");
// Expected in place of either family above where that one is not installed; the tests compare with
// this name exactly, so it has to change together with the window's own substitute.
const QString kSubstitute = QStringLiteral("DejaVu Sans Condensed");
using expected::kWhite;

// What the form file states of a control: the font family it names (its own, else its
// parent's), its parent and its place in the parent. Read from the file itself (FormPlaces.h): the
// window resolves some fonts as soon as setupUi sets them, and code may move a control after
// setupUi.
const FormPlace& InForm(const char* name) {
    // The names are C strings, so they are compared by content; "==" would compare addresses.
    for (const FormPlace& place : kFormPlaces) {
        if (std::strcmp(place.name, name) == 0) {
            return place;
        }
    }
    // Ends the test program, so a caller never gets a reference to nothing. A control renamed in
    // the form file but not in a test stops here, with its name in the message.
    qFatal("the form file has no control %s", name);
}

QString FormFamily(const char* name) {
    return QString::fromLatin1(InForm(name).family);
}

// The family a control of the window asks for: the one its form names where that is installed,
// the substitute where it is not.
QString ShownFamily(const QString& named) {
    return QFontDatabase::hasFamily(named) ? named : kSubstitute;
}

// The text a control shows, whichever of three unrelated Qt classes holds it. Other widgets give a
// null string, which lets captionsFitAndRender pass over them: there are no characters to look up.
QString Caption(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text();
    }
    if (auto* groupBox = qobject_cast<QGroupBox*>(control)) {
        return groupBox->title();
    }
    return {};
}

// The rows a key's caption inks, and how many of its pixels are dark.
struct CaptionInk {
    int top = 0;
    int bottom = 0;
    int pixels = 0;
};

// Scans a grab of the whole form, since mapTo turns the key's corner into form coordinates. Two
// keys' rows can therefore be compared directly only when the keys stand in the same keypad row,
// as "0" and the separator do.
CaptionInk InkOfKey(QWidget* form, const QImage& shot, const char* name) {
    QWidget* key = Control(form, name);
    // Three pixels are left out on each side, so that the key's dark edges are not counted as
    // caption.
    const QRect inside(key->mapTo(form, QPoint(3, 3)), key->size() - QSize(6, 6));
    // The limits start crossed, so the first dark pixel sets both. For a key with rows 10 to 40
    // they start as 40 and 10; ink in rows 20 to 30 brings them to 20 and 30. Without ink they
    // stay crossed.
    CaptionInk ink{inside.bottom(), inside.top(), 0};
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (shot.pixelColor(x, y).lightness() < 128) {
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ++ink.pixels;
            }
        }
    }
    return ink;
}

}  // namespace

// Checks the window at three levels: the properties of its controls, their places against the form
// file's table, and the pixels of a grabbed image where properties cannot tell what is seen. Most
// of this needs only a constructed form; frame shows its window because the outer frame exists
// only then. The data slots feed rows to the slots named like them.
class LayoutTest : public QObject {
    Q_OBJECT

  private slots:
    void controls_data();
    void controls();
    void keypadReadsRowByRow();
    void labels_data();
    void labels();
    void percentSignsShowRightOfTheirBoxes_data();
    void percentSignsShowRightOfTheirBoxes();
    void percentSignsFollowTheBoxInAnyFace_data();
    void percentSignsFollowTheBoxInAnyFace();
    void separatorSitsOnTheDigitsBaseline_data();
    void separatorSitsOnTheDigitsBaseline();
    void captionsFitAndRender_data();
    void captionsFitAndRender();
    void substituteFontsWhereTheNamedOnesAreMissing();
    void frame();
    void boxesAreWhiteDisplayOnlyAndAboveTheLabels();
    void controlsStayLightUnderADarkScheme();
    void pictureIsDrawnTransparentOverWhite();
    void opensWithATaskShown_data();
    void opensWithATaskShown();
};

void LayoutTest::controls_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");

    // The row's name is the control's object name, which controls() reads back with currentDataTag
    // to find both the control and its entry in the form file. A row therefore cannot be given a
    // friendlier name.
    const auto row = [](const char* name, const char* kind, const char* caption,
                        const QString& family, int pixelSize, bool bold = false) {
        QTest::newRow(name) << QString::fromLatin1(kind) << QString::fromUtf8(caption) << family
                            << pixelSize << bold;
    };
    // The boxes' captions are the drill's state, checked where it is known (nullptr: not here).
    row("Image1", "TImage", "", kSansSerif, 11);
    row("ST_zn", "TStaticText", nullptr, kSansSerif, 32);
    row("ST_pr", "TStaticText", nullptr, kSansSerif, 32);
    row("ST_ot", "TStaticText", nullptr, kSansSerif, 32);
    row("GroupBox5", "TGroupBox", "ввод ответа", kSansSerif, 16);
    row("o7", "QPushButton", "7", kArialUnicode, 24);
    row("o8", "QPushButton", "8", kArialUnicode, 24);
    row("o9", "QPushButton", "9", kArialUnicode, 24);
    row("o4", "QPushButton", "4", kArialUnicode, 24);
    row("o5", "QPushButton", "5", kArialUnicode, 24);
    row("o6", "QPushButton", "6", kArialUnicode, 24);
    row("o1", "QPushButton", "1", kArialUnicode, 24);
    row("o2", "QPushButton", "2", kArialUnicode, 24);
    row("o3", "QPushButton", "3", kArialUnicode, 24);
    row("o0", "QPushButton", "0", kArialUnicode, 24);
    // In the digits' font, not the form's 19 px bold.
    row("oZp", "QPushButton", ",", kArialUnicode, 24);
    row("oBS", "QPushButton", "<<", kArialUnicode, 24);
    row("GroupBox1", "TGroupBox", "задание", kSansSerif, 16);
    row("B1", "QPushButton", "задание", kSansSerif, 24);
    row("SpeedButton1", "QPushButton", "проверка", kSansSerif, 24);
    row("SpeedButton2", "QPushButton", "выход", kSansSerif, 24);
}

void LayoutTest::controls() {
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);

    TForm1 form(engine::PercentToDecimalVariant);
    QWidget* control = Control(&form, QTest::currentDataTag());
    // className gives the exact class, so a plain QLabel where a TStaticText belongs fails here,
    // although inherits would accept the reverse.
    QCOMPARE(control->metaObject()->className(), kind);
    // The form's own classes are the Qt controls they extend, with behaviour of their own.
    if (kind.startsWith(QLatin1Char('T'))) {
        QVERIFY(control->inherits(kind == QLatin1String("TGroupBox") ? "QGroupBox" : "QLabel"));
    }
    // Where the form file puts it: no code moves a control after setupUi.
    const FormPlace& stated = InForm(QTest::currentDataTag());
    // An entry without a usable rectangle would make the comparison of places below meaningless.
    QVERIFY(stated.geometry.isValid());
    QCOMPARE(control->parentWidget()->objectName(), QString::fromLatin1(stated.parent));
    QCOMPARE(control->geometry(), stated.geometry);
    // A null caption means "do not check", an empty one "must be empty": fromUtf8 keeps nullptr
    // and "" apart, so Image1 is still checked for having no text.
    if (!caption.isNull()) {
        QCOMPARE(Caption(control), caption);
    }
    // Two different questions: first what the form file names, then what the window asks for once
    // a missing family has been replaced.
    QCOMPARE(FormFamily(QTest::currentDataTag()), family);
    QCOMPARE(control->font().family(), ShownFamily(family));
    QCOMPARE(control->font().pixelSize(), pixelSize);
    QCOMPARE(control->font().bold(), bold);
}

// Whatever the places, the keys read as a calculator's: 7 8 9 at the top, 0 at the bottom left.
void LayoutTest::keypadReadsRowByRow() {
    TForm1 form(engine::PercentToDecimalVariant);
    QList<QPushButton*> keys = Control(&form, "GroupBox5")->findChildren<QPushButton*>();
    // Pairs compare the row first and the column second, which gives reading order whatever order
    // the buttons were created in.
    std::sort(keys.begin(), keys.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    QStringList rows;
    for (const QPushButton* key : keys) {
        // A change of y against the key before starts a new row, so the keys of one row must share
        // exactly the same y. The first key finds rows empty, which stops the condition before
        // index -1 is looked up.
        if (rows.isEmpty() || key->y() != keys[keys.indexOf(key) - 1]->y()) {
            rows.append(QString());
        }
        rows.last() += key->text() + QLatin1Char(' ');
    }
    QCOMPARE(rows.join(QLatin1Char('/')), QStringLiteral("7 8 9 /4 5 6 /1 2 3 /0 , << "));
}

void LayoutTest::labels_data() {
    AddProgramRows();
}

void LayoutTest::labels() {
    QFETCH(QString, program);
    const engine::TDrillVariant& variant = ProgramVariant(program);

    TForm1 form(variant);
    QCOMPARE(form.windowTitle(), FromUtf8(variant.WindowCaption));
    const std::pair<const char*, std::string_view> labels[] = {
        {"L_tema", variant.TopicText},
        {"Label1", variant.ValueLabel},
        {"Label3", variant.AnswerLabel},
        {"Label4", variant.ResultLabel},
    };
    for (const auto& [name, text] : labels) {
        auto* label = Control<QLabel>(&form, name);
        QCOMPARE(label->text(), FromUtf8(text));
        // The form's place; the size is the text's.
        QCOMPARE(label->pos(), InForm(name).geometry.topLeft());
        // Fits its text, trailing spaces included.
        QCOMPARE(label->size(), label->sizeHint());
        QCOMPARE(FormFamily(name), kArialUnicode);
        QCOMPARE(label->font().family(), ShownFamily(kArialUnicode));
        QCOMPARE(label->font().pixelSize(), 24);
        // The labels run under the boxes, so one that filled its background would paint a block
        // where only its letters belong.
        QVERIFY(!label->autoFillBackground());
    }
}

void LayoutTest::percentSignsShowRightOfTheirBoxes_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("label");
    // Boxes without a percentage are listed as well: for them the test demands that no sign shows.
    QTest::addColumn<QString>("box");
    const std::pair<const char*, const char*> rows[] = {
        {"Label1", "ST_zn"}, {"Label3", "ST_ot"}, {"Label4", "ST_pr"}};
    for (const auto& [name, variant] : kProgramVariants) {
        for (const auto& [label, box] : rows) {
            QTest::addRow("%s %s", qPrintable(FromUtf8(name)), box)
                << FromUtf8(name) << QString::fromLatin1(label) << QString::fromLatin1(box);
        }
    }
}

// Measured twice: where the font's advances put the "%", and whether ink shows there.
void LayoutTest::percentSignsShowRightOfTheirBoxes() {
    QFETCH(QString, program);
    QFETCH(QString, label);
    QFETCH(QString, box);
    const bool percent = HoldsPercentage(ProgramVariant(program), box);

    TForm1 form(ProgramVariant(program));
    auto* caption = Control<QLabel>(&form, label.toLatin1().constData());
    const QRect boxRect = Control(&form, box.toLatin1().constData())->geometry();
    const QString text = caption->text();
    QCOMPARE(text.contains(QLatin1Char('%')), percent);

    const QFontMetrics metrics(caption->font());
    // The text before the first space is the visible word; the spaces after it carry the "%" past
    // the box. Measuring the whole caption would always reach beyond the box.
    const int wordEnd =
        caption->x() + metrics.horizontalAdvance(text.section(QLatin1Char(' '), 0, 0));
    QVERIFY2(wordEnd < boxRect.left(), "the visible word runs under the box");
    if (percent) {
        // The width of everything before the "%" is where the sign begins. With the box's last
        // column at 200, a start at 201 to 208 passes: further left it would be hidden, further
        // right it would look detached.
        const int sign = caption->x() + metrics.horizontalAdvance(text.left(text.indexOf('%')));
        QVERIFY2(sign > boxRect.right(), qPrintable(QStringLiteral("%% at %1").arg(sign)));
        QVERIFY2(sign <= boxRect.right() + 8, qPrintable(QStringLiteral("%% at %1").arg(sign)));
    }

    // Ink right of the box, along the label's row, exactly where a "%" is expected.
    const QImage shot = form.grab().toImage();
    // Metrics alone would pass a sign that is hidden or never painted. With the box's last column
    // at 200, columns 201 to 229 are searched, and the outcome must match in both directions: ink
    // with a percentage, none without.
    bool ink = false;
    for (int y = caption->y(); y < caption->geometry().bottom(); ++y) {
        for (int x = boxRect.right() + 1; x < boxRect.right() + 30; ++x) {
            ink = ink || shot.pixelColor(x, y).lightness() < 128;
        }
    }
    QCOMPARE(ink, percent);
}

void LayoutTest::percentSignsFollowTheBoxInAnyFace_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("box");
    // Narrower and wider than the form's face by far: the "%" of DejaVu Sans would be 31 px right
    // of the box with the spaces as the face has them.
    const char* families[] = {"DejaVu Sans", "DejaVu Sans Condensed", "DejaVu Serif",
                              "DejaVu Sans Mono"};
    // Only captions that hold a "%" belong here. For others indexOf gives -1 and left(-1) returns
    // the whole text, so the position measured would be that of the caption's end.
    const std::tuple<const char*, const char*, const char*> rows[] = {
        {"ketral", "Label1", "ST_zn"},
        {"mirvane", "Label3", "ST_ot"},
        {"mirvane", "Label4", "ST_pr"}};
    for (const char* family : families) {
        for (const auto& [program, label, box] : rows) {
            QTest::addRow("%s %s %s", family, program, box)
                << QString::fromLatin1(family) << QString::fromLatin1(program)
                << QString::fromLatin1(label) << QString::fromLatin1(box);
        }
    }
}

// Whatever face stands in, the "%" begins two pixels right of the box.
void LayoutTest::percentSignsFollowTheBoxInAnyFace() {
    QFETCH(QString, family);
    QFETCH(QString, program);
    QFETCH(QString, label);
    QFETCH(QString, box);
    // A missing family would be replaced silently by some other face, and the row would pass or
    // fail for a face it does not name.
    if (!QFontDatabase::hasFamily(family)) {
        QSKIP("the face is not installed");
    }
    TForm1 form(ProgramVariant(program));
    auto* caption = Control<QLabel>(&form, label.toLatin1().constData());
    QWidget* boxControl = Control(&form, box.toLatin1().constData());
    // A changed copy keeps the pixel size and weight. The font has to be set before
    // SetPercentCaption is called, because the spacing depends on the face in use; the caption's
    // present text goes back in, spaces included.
    QFont font = caption->font();
    font.setFamily(family);
    caption->setFont(font);
    SetPercentCaption(caption, caption->text(), boxControl);

    const QString text = caption->text();
    // Fractional metrics, because rounding the advances could use up the tolerance of one pixel.
    const qreal sign =
        caption->x() +
        QFontMetricsF(caption->font()).horizontalAdvance(text.left(text.indexOf('%')));
    // right() is the last column inside the box. With that at 200, columns 201 and 202 stay free
    // and the sign begins at 203.
    QVERIFY2(qAbs(sign - (boxControl->geometry().right() + 3)) < 1,
             qPrintable(QStringLiteral("%% at %1").arg(sign)));
    QCOMPARE(caption->size(), caption->sizeHint());
}

void LayoutTest::separatorSitsOnTheDigitsBaseline_data() {
    QTest::addColumn<QString>("separator");
    QTest::newRow("comma") << QStringLiteral(",");
    QTest::newRow("full stop") << QStringLiteral(".");
}

// As text draws it after a digit: on the digits' baseline, a comma's tail below it. Lifted to the
// middle of the key, a comma reads as an apostrophe.
void LayoutTest::separatorSitsOnTheDigitsBaseline() {
    QFETCH(QString, separator);
    TForm1 form(engine::PercentToDecimalVariant);
    // Set directly on the key, so both separators are tried whatever the locale of the machine.
    Control<QPushButton>(&form, "oZp")->setText(separator);
    const QImage shot = form.grab().toImage();
    const CaptionInk digit = InkOfKey(&form, shot, "o0");
    const CaptionInk mark = InkOfKey(&form, shot, "oZp");
    const QString seen = QStringLiteral("%1 dark pixels in rows %2..%3, the 0 in rows %4..%5")
                             .arg(mark.pixels)
                             .arg(mark.top)
                             .arg(mark.bottom)
                             .arg(digit.top)
                             .arg(digit.bottom);
    // Has to come first: with no ink the top still holds the key's lowest row, which would pass
    // the next check.
    QVERIFY2(mark.pixels > 0, "no separator");
    // Lower rows have larger numbers. If the 0 inks rows 10 to 28, the middle is 19 and the mark
    // must begin at row 20 or below.
    QVERIFY2(mark.top > (digit.top + digit.bottom) / 2, qPrintable(seen));
    if (separator == QLatin1String(",")) {
        QVERIFY2(mark.bottom > digit.bottom, qPrintable(seen));
    } else {
        // One row of leeway, since a round 0 may reach slightly below the baseline on which a full
        // stop rests.
        QVERIFY2(qAbs(mark.bottom - digit.bottom) <= 1, qPrintable(seen));
    }
}

void LayoutTest::captionsFitAndRender_data() {
    AddProgramRows();
}

void LayoutTest::captionsFitAndRender() {
    QFETCH(QString, program);
    TForm1 form(ProgramVariant(program));

    for (QWidget* control : form.findChildren<QWidget*>()) {
        // Trimmed because the spaces that pad a caption are not visible text and need no room.
        const QString caption = Caption(control).trimmed();
        const QFontMetrics metrics(control->font());
        for (const QChar character : caption) {
            // A character the face lacks would be borrowed from another font or drawn as an empty
            // box, and the widths measured here would not be those shown.
            QVERIFY2(metrics.inFont(character),
                     qPrintable(control->objectName() + QStringLiteral(" lacks ") + character));
        }
        if (qobject_cast<QPushButton*>(control) != nullptr) {
            // Room for the bevel on both sides.
            QVERIFY2(metrics.horizontalAdvance(caption) <= control->width() - 8,
                     qPrintable(control->objectName()));
            QVERIFY2(metrics.height() <= control->height(), qPrintable(control->objectName()));
        }
        if (qobject_cast<QGroupBox*>(control) != nullptr) {
            QVERIFY(metrics.horizontalAdvance(caption) < control->width() - 20);
        }
    }
    const auto* topic = Control<QLabel>(&form, "L_tema");
    // The topic label is as wide as its text, so a longer topic could run under the picture.
    QVERIFY(topic->geometry().right() < Control(&form, "Image1")->x());
}

void LayoutTest::substituteFontsWhereTheNamedOnesAreMissing() {
    TForm1 form(engine::PercentToDecimalVariant);
    int substituted = 0;
    for (const char* name : {"o7", "B1", "ST_zn", "GroupBox5"}) {
        // A family that is installed needs no substitute, so the name is passed over; the count
        // below tells a real pass from a run in which nothing was compared.
        if (QFontDatabase::hasFamily(FormFamily(name))) {
            continue;
        }
        const QFont font = Control(&form, name)->font();
        // QFont repeats what was asked for, QFontInfo tells what the system found. This fails when
        // the substitute itself is not installed.
        QCOMPARE(QFontInfo(font).family(), kSubstitute);
        QCOMPARE(QFontInfo(font).pixelSize(), font.pixelSize());
        ++substituted;
    }
    if (substituted == 0) {
        QSKIP("every family the form names is installed");
    }
}

void LayoutTest::frame() {
    TForm1 form(engine::DecimalToPercentVariant);
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    const QSize size = InForm("Form1").geometry.size();
    QVERIFY(!size.isEmpty());
    QCOMPARE(form.size(), size);
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(form.minimumSize(), size);
    QCOMPARE(form.maximumSize(), size);
    QCOMPARE(form.pos(), QPoint(120, 40));

    const Qt::WindowFlags flags = form.windowFlags();
    QCOMPARE(form.windowType(), Qt::Window);  // Qt::Tool would not end the program on closing
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    // Without this flag the platform adds its default title bar buttons, whatever other hints are
    // given.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(form.testAttribute(Qt::WA_QuitOnClose));

    form.show();
    // The frame is added by the window system, so its position can be read only once the window is
    // on the screen. Before that, pos() is merely the place asked for.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.frameGeometry().topLeft(), QPoint(120, 40));
}

void LayoutTest::boxesAreWhiteDisplayOnlyAndAboveTheLabels() {
    TForm1 form(engine::PercentToDecimalVariant);
    for (const char* name : {"Form1", "GroupBox5", "GroupBox1"}) {
        // The form is not among its own children, so it is taken directly instead of being looked
        // up by name.
        QWidget* widget = name == QLatin1String("Form1") ? &form : Control(&form, name);
        QCOMPARE(widget->palette().color(QPalette::Window), kWhite);
    }
    // Qt keeps siblings in painting order, later ones on top. Raising a box or adding a control
    // between a label and its box changes the indexes compared below.
    const QObjectList stacking = form.children();
    const std::pair<const char*, const char*> labelled[] = {
        {"ST_zn", "Label1"}, {"ST_ot", "Label3"}, {"ST_pr", "Label4"}};
    for (const auto& [name, label] : labelled) {
        auto* box = Control<QLabel>(&form, name);
        QVERIFY(box->autoFillBackground());
        QCOMPARE(box->palette().color(QPalette::Window), kWhite);
        QCOMPARE(ShownColour(&form, name), kWhite);
        QCOMPARE(box->frameShape(), QFrame::Box);
        QCOMPARE(box->frameShadow(), QFrame::Plain);
        QCOMPARE(box->lineWidth(), 1);
        QVERIFY(box->alignment().testFlag(Qt::AlignLeft));
        QCOMPARE(box->textInteractionFlags(), Qt::NoTextInteraction);
        QCOMPARE(box->focusPolicy(), Qt::NoFocus);
        // A fixed size is why a long answer cannot stretch the box.
        QCOMPARE(box->minimumSize(), box->maximumSize());
        // Drawn over the label that runs under it, and read right after it.
        QCOMPARE(stacking.indexOf(box), stacking.indexOf(Control(&form, label)) + 1);
    }
}

// A dark scheme reaches a window as the application's palette.
void LayoutTest::controlsStayLightUnderADarkScheme() {
    // The palette belongs to the whole application and would reach the tests that run after this
    // one. The guard below puts it back even when a failed check returns early.
    const QPalette scheme = QApplication::palette();
    QApplication::setPalette(QPalette(QColor(49, 54, 59)));
    const auto restore = qScopeGuard([&] { QApplication::setPalette(scheme); });
    // Built after the palette is set, so the form goes through its construction with the dark
    // colours in force.
    TForm1 form(engine::PercentToDecimalVariant);
    const QImage shot = form.grab().toImage();
    // Gives the darkest shade and the median of an area, which must not be empty. The shades 10,
    // 240, 240, 250, 250 give 10 and 240: a black caption on a light face. The median stands for
    // the face because a caption inks less than half of it.
    const auto lightness = [&](QRect area) {
        QList<int> shades;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                shades << shot.pixelColor(x, y).lightness();
            }
        }
        std::sort(shades.begin(), shades.end());
        return std::pair(shades.front(), shades[shades.size() / 2]);  // darkest, median
    };
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
        const QRect face(button->mapTo(&form, QPoint(3, 3)), button->size() - QSize(6, 6));
        const auto [darkest, median] = lightness(face);
        QVERIFY2(median > 200, qPrintable(button->objectName()));
        QVERIFY2(darkest < 96, qPrintable(button->objectName()));  // its black caption
    }
    for (QGroupBox* group : form.findChildren<QGroupBox*>()) {
        // The left edge below the title: the frame line, a mid grey and never near-black.
        const int darkest =
            lightness(QRect(group->x(), group->y() + 20, 3, group->height() - 25)).first;
        // 255 would mean that no frame line was drawn at all, and a value under 96 that it took
        // the scheme's dark colour.
        QVERIFY2(darkest < 255 && darkest >= 96, qPrintable(group->objectName()));
    }
    QCOMPARE(ShownColour(&form, "ST_zn"), kWhite);
}

void LayoutTest::pictureIsDrawnTransparentOverWhite() {
    TForm1 form(engine::PercentToDecimalVariant);
    auto* image = Control<QLabel>(&form, "Image1");
    const QPixmap picture = image->pixmap();
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.size(), QSize(67, 78));
    QVERIFY(picture.hasAlphaChannel());

    const QImage pixels = picture.toImage();
    const QImage shot = form.grab().toImage();
    int transparent = 0;
    int drawn = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            // The pixel at the same place in the window, which assumes the picture is drawn
            // unscaled from the label's top left corner.
            const QColor shown = shot.pixelColor(image->pos() + QPoint(x, y));
            if (pixels.pixelColor(x, y).alpha() == 0) {
                ++transparent;
                // A filled label background or a lost mask would show here as a coloured pixel.
                QCOMPARE(shown, kWhite);
            } else if (shown != kWhite) {
                ++drawn;
            }
        }
    }
    // Both counts must be above zero: a picture without transparent pixels, or one never painted,
    // would otherwise pass the loop unnoticed.
    QVERIFY(transparent > 0);
    QVERIFY(drawn > 0);
}

void LayoutTest::opensWithATaskShown_data() {
    AddProgramRows();
}

void LayoutTest::opensWithATaskShown() {
    QFETCH(QString, program);
    const engine::TDrillVariant& variant = ProgramVariant(program);
    const auto form = ShownForm(variant);
    QStringList tasks;
    // The task is drawn at random, so the window's value is looked for among all that the program
    // can show. Tasks count from 1 and include the upper bound: a bound of 3 gives the values of
    // tasks 1, 2 and 3.
    for (int task = 1; task <= variant.UpperBound; ++task) {
        tasks << QString::fromStdString(engine::ShownValue(variant, task));
    }
    // The value shown goes into the message, because a failing draw may not come up again on the
    // next run.
    QVERIFY2(tasks.contains(Text(form.get(), "ST_zn")), qPrintable(Text(form.get(), "ST_zn")));
    QCOMPARE(Text(form.get(), "ST_ot"), QString());
    QCOMPARE(Text(form.get(), "ST_pr"), QString());
    QCOMPARE(ShownColour(form.get(), "ST_ot"), kWhite);
    QCOMPARE(ShownColour(form.get(), "ST_pr"), kWhite);
}

DRILL_TEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
