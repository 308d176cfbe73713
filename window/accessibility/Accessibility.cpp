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
    auto* child = new TChild(parent);
    child->setObjectName(QLatin1String(name));
    child->setGeometry(0, 0, 0, 0);
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
    return child;
}

// Orca and its kind speak a notification when it starts showing, whatever has the focus; nothing
// else they hear of reliably lies outside the focus. In its status bar it is heard as its text.
QWidget* NoticeOf(QWidget* window) {
    auto* notice = window->findChild<Notice*>(QLatin1String(kNoticeName));
    if (notice == nullptr) {
        auto* bar = InvisibleChild<NoticeBar>(window, kNoticeBarName);
        bar->show();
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
