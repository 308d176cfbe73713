#include "Accessibility.h"

#include <QAccessible>
#include <QLabel>
#include <QWidget>
#include <array>

#include "AccessibleBox.h"
#include "AccessibleWindow.h"
#include "MessageBoxParts.h"
#include "Notice.h"
#include "SpokenNumbers.h"
#include "TStaticText.h"

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
constexpr char kNoticeName[] = "qt_drill_notice";
constexpr char kNoticeTextName[] = "qt_drill_notice_text";
constexpr char kNoticeBarName[] = "qt_drill_notice_bar";
#endif
constexpr char kStateBarName[] = "qt_drill_state_bar";
const QString kPercentUnit = QStringLiteral(" в процентах");
const QString kCorrectAnswer = QStringLiteral(", правильный ответ ");
// Ctrl with either Enter presses the check button (KeypadCheckShortcut.h), said in Russian
// letters: Orca's Russian key names are Latin ("Ctrl", "return").
const QString kHowToCheck = QStringLiteral("проверка ответа: Контрол Энтер");

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// A line of the state bar as Orca 48 reads a status bar: by the text of its labels, where Orca 43
// took their names. What the widget is named is the text, and the line has no name of its own,
// which Orca 48 would braille before the text; there is nothing to select or place a cursor in.
class AccessibleStateLine : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit AccessibleStateLine(QWidget* line)
        : QAccessibleWidget(line, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        const QString line = widget()->accessibleName();
        if (endOffset < 0 || endOffset > line.size()) {
            endOffset = int(line.size());
        }
        return startOffset < 0 || startOffset >= endOffset
                   ? QString()
                   : line.mid(startOffset, endOffset - startOffset);
    }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? QString() : QAccessibleWidget::text(kind);
    }
    int characterCount() const override { return int(widget()->accessibleName().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        return QString();
    }
};
#endif

// Qt asks with the name of each class of the object, most derived first. An object whose
// destructor has reached a base class is asked for under that base's name only, so no interface
// is made for a control that is going away.
QAccessibleInterface* DrillControlFactory(const QString& className, QObject* object) {
    if (QAccessibleInterface* part = MessageBoxPart(className, object)) {
        return part;
    }
    if (className == QLatin1String("NoticeText")) {
        return new AccessibleBox(static_cast<TStaticText*>(object), QAccessible::StaticText);
    }
    if (className == QLatin1String("TStaticText")) {
        return new AccessibleBox(static_cast<TStaticText*>(object));
    }
    if (className == QLatin1String("StateLine")) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        return new AccessibleStateLine(static_cast<QWidget*>(object));
#else
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
#endif
    }
    if (className == QLatin1String("Notice")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    if (className == QLatin1String("NoticeBar") || className == QLatin1String("StateBar")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
    }
    if (className == QLatin1String("TForm1")) {
        return new AccessibleWindow(static_cast<QWidget*>(object));
    }
    return nullptr;
}

// A child that takes no room and no pointer, so nothing of the window changes for the eye.
template <typename TChild>
TChild* InvisibleChild(QWidget* parent, const char* name, int side = 0) {
    auto* child = new TChild(parent);
    child->setObjectName(QLatin1String(name));
    child->setGeometry(0, 0, side, side);
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
    return child;
}

// The status bars are made together, the state's last: Orca 43 reads the last one it finds, Orca
// 48 the first. From Qt 6.8 on announcements need no notice, and the state's is the only one.
void MakeParts(QWidget* window) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    auto* bar = InvisibleChild<NoticeBar>(window, kNoticeBarName);
    bar->show();
    auto* notice = InvisibleChild<Notice>(bar, kNoticeName);
    notice->hide();
    InvisibleChild<NoticeText>(notice, kNoticeTextName)->show();
#endif

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Orca 48 reads only the lines inside the bar's own rectangle.
    auto* state = InvisibleChild<StateBar>(window, kStateBarName, 1);
#else
    auto* state = InvisibleChild<StateBar>(window, kStateBarName);
#endif
    state->show();
    // Orca's status-bar command passes over items as off the screen when they have neither width
    // nor height (Orca 43) or lack either (Orca 48): a point drawn by nothing, in a bar of no size.
    for (const char* name :
         {"qt_drill_state_task", "qt_drill_state_answer", "qt_drill_state_verdict"}) {
        InvisibleChild<StateLine>(state, name, 1)->show();
    }
}

StateBar* StateBarOf(QWidget* window) {
    auto* state = window->findChild<StateBar*>(QLatin1String(kStateBarName));
    if (state == nullptr) {
        MakeParts(window);
        state = window->findChild<StateBar*>(QLatin1String(kStateBarName));
    }
    return state;
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Orca and its kind speak a notification when it starts showing, whatever has the focus; nothing
// else they hear of reliably lies outside the focus. In its status bar Orca 43 hears it as its
// text.
Notice* NoticeOf(QWidget* window) {
    StateBarOf(window);
    return window->findChild<Notice*>(QLatin1String(kNoticeName));
}
#endif

QString Spoken(const QString& shown) {
    return QString::fromStdString(SpokenNumber(shown.toStdString()));
}

}  // namespace

void InstallAccessibleInterfaces() {
    QAccessible::installFactory(DrillControlFactory);
}

QString VerdictDescription(engine::TVerdict verdict) {
    switch (verdict) {
        case engine::TVerdict::vCorrect:
            return QStringLiteral("верно");
        case engine::TVerdict::vWrong:
            return QStringLiteral("неверно");
        case engine::TVerdict::vNone:
            break;
    }
    return QString();
}

void DescribeVerdict(QWidget* answerBox, engine::TVerdict verdict) {
    answerBox->setAccessibleDescription(VerdictDescription(verdict));
}

void Announce(QWidget* window, const Announcement& announcement) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Orca 45 and later present Qt's announcement once, the same text spoken and flashed on the
    // braille line. A notification they present as its role word, then its name and its label's
    // text as one message: heard twice over.
    if (window->isVisible() && !announcement.heard.isEmpty()) {
        QAccessibleAnnouncementEvent event(window, announcement.heard);
        QAccessible::updateAccessibility(&event);
    }
#else
    Notice* notice = NoticeOf(window);
    notice->hide();
    notice->setAccessibleName(announcement.heard);
    notice->findChild<NoticeText*>()->SetCaption(announcement.shown);
    if (window->isVisible() && !announcement.heard.isEmpty()) {
        notice->show();
    }
#endif
}

Announcement CheckAnnouncement(engine::TVerdict verdict, const QString& correctAnswer) {
    const QString said = VerdictDescription(verdict);
    const QString heard =
        verdict == engine::TVerdict::vWrong ? said + kCorrectAnswer + Spoken(correctAnswer) : said;
    return {heard, said + kCorrectAnswer + correctAnswer};
}

Announcement BoxAnnouncement(const TStaticText* box) {
    const QString name = box->accessibleName();
    const QString shown = box->Caption();
    const QString heard = shown.isEmpty() ? name + QStringLiteral(" пуст")
                                          : name + QStringLiteral(": ") + Spoken(shown);
    return {heard, name + QStringLiteral(": ") + shown};
}

void ShowDrillState(QWidget* window, const QString& task, const QString& answer,
                    engine::TVerdict verdict, const QString& correctAnswer) {
    const QString verdictLine = verdict == engine::TVerdict::vNone
                                    ? QStringLiteral("не проверено, ") + kHowToCheck
                                    : CheckAnnouncement(verdict, correctAnswer).heard;
    const std::array<const QString*, 3> lines = {&task, &answer, &verdictLine};
    const QList<StateLine*> labels = StateBarOf(window)->findChildren<StateLine*>();
    // A changed name is an event the screen reader handles: only the lines that changed.
    for (qsizetype i = 0; i < labels.size() && i < qsizetype(lines.size()); ++i) {
        if (labels.at(i)->accessibleName() != *lines.at(std::size_t(i))) {
            labels.at(i)->setAccessibleName(*lines.at(std::size_t(i)));
        }
    }
}

void TellHowToCheck(QWidget* keypad) {
    // Orca says a group the focus enters by its name and the labels in it that label nothing
    // (three words or more); its description is not said there. Qt reports every direct child of
    // a titled group box as labelled by the group, hence the place between them.
    auto* place = InvisibleChild<QWidget>(keypad, "qt_drill_how_to_check_place");
    InvisibleChild<QLabel>(place, "qt_drill_how_to_check")->setAccessibleName(kHowToCheck);
}

void RelateLabel(QLabel* label, QWidget* box) {
    QString caption = label->text().simplified();
    // A caption that ends in "%" shows the sign right of the box it runs under: label and box are
    // heard "в процентах", so that the unit is heard as well as seen. The padding that places the
    // sign is not heard ("Значение:          %" is "Значение в процентах:").
    if (caption.endsWith(QLatin1Char('%'))) {
        caption.chop(1);
        caption = caption.trimmed();
        const bool colon = caption.endsWith(QLatin1Char(':'));
        if (colon) {
            caption.chop(1);
        }
        caption += kPercentUnit + (colon ? QStringLiteral(":") : QString());
        if (!box->accessibleName().endsWith(kPercentUnit)) {
            box->setAccessibleName(box->accessibleName() + kPercentUnit);
        }
    }
    label->setAccessibleName(caption);
    // The captions have no mnemonic, so the buddy moves no focus: it only relates the two.
    label->setBuddy(box);
}
