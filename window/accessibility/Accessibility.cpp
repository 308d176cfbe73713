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

constexpr char kNoticeName[] = "qt_drill_notice";
constexpr char kNoticeTextName[] = "qt_drill_notice_text";
constexpr char kNoticeBarName[] = "qt_drill_notice_bar";
constexpr char kStateBarName[] = "qt_drill_state_bar";
const QString kPercentUnit = QStringLiteral(" в процентах");
const QString kCorrectAnswer = QStringLiteral(", правильный ответ ");
// Ctrl with either Enter presses the check button (KeypadCheckShortcut.h), said in Russian
// letters: Orca's Russian key names are Latin ("Ctrl", "return").
const QString kHowToCheck = QStringLiteral("проверка ответа: Контрол Энтер");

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
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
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
TChild* InvisibleChild(QWidget* parent, const char* name, int width = 0) {
    auto* child = new TChild(parent);
    child->setObjectName(QLatin1String(name));
    child->setGeometry(0, 0, width, 0);
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
    return child;
}

// The status bars are made together, the state's last: Orca reads the last one it finds.
void MakeParts(QWidget* window) {
    auto* bar = InvisibleChild<NoticeBar>(window, kNoticeBarName);
    bar->show();
    auto* notice = InvisibleChild<Notice>(bar, kNoticeName);
    notice->hide();
    InvisibleChild<NoticeText>(notice, kNoticeTextName)->show();

    auto* state = InvisibleChild<StateBar>(window, kStateBarName);
    state->show();
    // Orca's status-bar command passes over items without width or height as off the screen.
    for (const char* name :
         {"qt_drill_state_task", "qt_drill_state_answer", "qt_drill_state_verdict"}) {
        InvisibleChild<StateLine>(state, name, 1)->show();
    }
}

// Orca and its kind speak a notification when it starts showing, whatever has the focus; nothing
// else they hear of reliably lies outside the focus. In its status bar it is heard as its text.
Notice* NoticeOf(QWidget* window) {
    auto* notice = window->findChild<Notice*>(QLatin1String(kNoticeName));
    if (notice == nullptr) {
        MakeParts(window);
        notice = window->findChild<Notice*>(QLatin1String(kNoticeName));
    }
    return notice;
}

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
    Notice* notice = NoticeOf(window);
    notice->hide();
    notice->setAccessibleName(announcement.heard);
    notice->findChild<NoticeText*>()->SetCaption(announcement.shown);
    if (window->isVisible() && !announcement.heard.isEmpty()) {
        notice->show();
    }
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
    NoticeOf(window);
    const QString verdictLine = verdict == engine::TVerdict::vNone
                                    ? QStringLiteral("не проверено, ") + kHowToCheck
                                    : CheckAnnouncement(verdict, correctAnswer).heard;
    const std::array<const QString*, 3> lines = {&task, &answer, &verdictLine};
    const QList<StateLine*> labels =
        window->findChild<StateBar*>(QLatin1String(kStateBarName))->findChildren<StateLine*>();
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
