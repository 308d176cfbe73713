#include "Accessibility.h"

#include <QAccessible>
#include <QLabel>
#include <QWidget>

#include "AccessibleBox.h"
#include "AccessibleWindow.h"
#include "MessageBoxParts.h"
#include "Notice.h"
#include "TStaticText.h"

namespace {

constexpr char kNoticeName[] = "qt_drill_notice";
constexpr char kNoticeBarName[] = "qt_drill_notice_bar";
const QString kPercentUnit = QStringLiteral(" в процентах");

// Qt asks with the name of each class of the object, most derived first. An object whose
// destructor has reached a base class is asked for under that base's name only, so no interface
// is made for a control that is going away.
QAccessibleInterface* DrillControlFactory(const QString& className, QObject* object) {
    if (QAccessibleInterface* part = MessageBoxPart(className, object)) {
        return part;
    }
    if (className == QLatin1String("TStaticText")) {
        return new AccessibleBox(static_cast<TStaticText*>(object));
    }
    if (className == QLatin1String("Notice")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    if (className == QLatin1String("NoticeBar")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
    }
    if (className == QLatin1String("TForm1")) {
        return new AccessibleWindow(static_cast<QWidget*>(object));
    }
    return nullptr;
}

// A child of zero size that no pointer reaches, so nothing of the window changes for the eye.
template <typename TChild>
TChild* InvisibleChild(QWidget* parent, const char* name) {
    auto* child = parent->findChild<TChild*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    if (child == nullptr) {
        child = new TChild(parent);
        child->setObjectName(QLatin1String(name));
        child->setGeometry(0, 0, 0, 0);
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return child;
}

// Orca and its kind speak a notification when it starts showing, whatever has the focus; nothing
// else they hear of reliably lies outside the focus. In its status bar it is heard as its text.
QWidget* NoticeOf(QWidget* window) {
    auto* bar = InvisibleChild<NoticeBar>(window, kNoticeBarName);
    bar->show();
    auto* notice = window->findChild<Notice*>(QLatin1String(kNoticeName));
    if (notice == nullptr) {
        notice = InvisibleChild<Notice>(bar, kNoticeName);
        notice->hide();
    }
    return notice;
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

void Announce(QWidget* window, const QString& message) {
    QWidget* notice = NoticeOf(window);
    notice->hide();
    notice->setAccessibleName(message);
    if (window->isVisible() && !message.isEmpty()) {
        notice->show();
    }
}

QString CheckAnnouncement(engine::TVerdict verdict, const QString& correctAnswer) {
    if (verdict == engine::TVerdict::vWrong) {
        return VerdictDescription(verdict) + QStringLiteral(", правильный ответ ") + correctAnswer;
    }
    return VerdictDescription(verdict);
}

QString BoxAnnouncement(const TStaticText* box) {
    return box->accessibleName() + QStringLiteral(": ") + box->Caption();
}

void NamePercentUnit(QWidget* box, const QString& labelCaption) {
    const QString name = box->accessibleName();
    if (labelCaption.trimmed().endsWith(QLatin1Char('%')) && !name.endsWith(kPercentUnit)) {
        box->setAccessibleName(name + kPercentUnit);
    }
}

QString LabelName(const QString& caption) {
    QString name = caption.simplified();
    if (!name.endsWith(QLatin1Char('%'))) {
        return name;
    }
    name.chop(1);
    name = name.trimmed();
    const bool colon = name.endsWith(QLatin1Char(':'));
    if (colon) {
        name.chop(1);
    }
    return name + kPercentUnit + (colon ? QStringLiteral(":") : QString());
}

void RelateLabel(QLabel* label, QWidget* box) {
    NamePercentUnit(box, label->text());
    label->setAccessibleName(LabelName(label->text()));
    // The captions have no mnemonic, so the buddy moves no focus: it only relates the two.
    label->setBuddy(box);
}
