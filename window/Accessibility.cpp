#include "Accessibility.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QWidget>

#include "AccessibleBox.h"
#include "AccessibleWindow.h"
#include "BoxText.h"

namespace {

constexpr char kKindProperty[] = "accessibleKind";
constexpr char kNoticeName[] = "qt_drill_notice";
constexpr char kNoticeBarName[] = "qt_drill_notice_bar";
const QString kPercentUnit = QStringLiteral(" в процентах");

QString Kind(const QObject* object) {
    return object->property(kKindProperty).toString();
}

// A message box's row of buttons is only a place for them: Qt's panel claims the focus that its
// button has and is read as an unnamed "panel"; a filler (Client in Qt) is passed over by screen
// readers.
class ButtonRow : public QAccessibleWidget {
  public:
    explicit ButtonRow(QWidget* row) : QAccessibleWidget(row, QAccessible::Client) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = false;
        return state;
    }
};

// A message box's icon, named by what it means, as its sound would say it.
class MessageBoxIcon : public QAccessibleWidget {
  public:
    explicit MessageBoxIcon(QWidget* icon) : QAccessibleWidget(icon, QAccessible::Graphic) {}

    QString text(QAccessible::Text kind) const override {
        const auto* box = qobject_cast<const QMessageBox*>(widget()->window());
        if (kind != QAccessible::Name || box == nullptr) {
            return QAccessibleWidget::text(kind);
        }
        switch (box->icon()) {
            case QMessageBox::Information:
                return QStringLiteral("информация");
            case QMessageBox::Warning:
                return QStringLiteral("предупреждение");
            case QMessageBox::Critical:
                return QStringLiteral("ошибка");
            case QMessageBox::Question:
                return QStringLiteral("вопрос");
            case QMessageBox::NoIcon:
                break;
        }
        return QString();
    }
};

// Qt's own parts of a message box, by the names QMessageBox gives them.
QAccessibleInterface* MessageBoxPartFactory(QObject* object) {
    if (qobject_cast<QMessageBox*>(object->parent()) == nullptr) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (qobject_cast<QDialogButtonBox*>(object) != nullptr) {
        return new ButtonRow(widget);
    }
    if (object->objectName() == QLatin1String("qt_msgboxex_icon_label")) {
        return new MessageBoxIcon(widget);
    }
    return nullptr;
}

QAccessibleInterface* MarkedControlFactory(const QString&, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    if (QAccessibleInterface* part = MessageBoxPartFactory(object)) {
        return part;
    }
    const QString kind = Kind(object);
    if (kind == QLatin1String("box")) {
        // While ~QWidget runs the object is no QLabel any more: no interface for a dying box.
        if (auto* label = qobject_cast<QLabel*>(object)) {
            return new AccessibleBox(label);
        }
    } else if (kind == QLatin1String("notification")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    } else if (kind == QLatin1String("statusbar")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
    } else if (kind == QLatin1String("window")) {
        auto* widget = static_cast<QWidget*>(object);
        // The form is a subclass of QWidget; once it is only a QWidget it is being destroyed.
        if (widget->isWindow() && object->metaObject() != &QWidget::staticMetaObject) {
            return new AccessibleWindow(widget);
        }
    }
    return nullptr;
}

void Send(QAccessibleEvent&& event) {
    QAccessible::updateAccessibility(&event);
}

// A child of zero size that no pointer reaches, so nothing of the window changes for the eye.
QWidget* InvisibleChild(QWidget* parent, const char* name, const char* kind) {
    auto* child = new QWidget(parent);
    child->setObjectName(QLatin1String(name));
    child->setProperty(kKindProperty, QLatin1String(kind));
    child->setGeometry(0, 0, 0, 0);
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
    return child;
}

// Orca and its kind speak a notification when it starts showing, whatever has the focus; nothing
// else they hear of reliably lies outside the focus. Orca says the role word first
// ("уведомление …"), except for a notification in a status bar, which it speaks as its text
// alone: the notice lives in a status bar of its own.
QWidget* Notice(QWidget* window) {
    auto* bar =
        window->findChild<QWidget*>(QLatin1String(kNoticeBarName), Qt::FindDirectChildrenOnly);
    if (bar == nullptr) {
        bar = InvisibleChild(window, kNoticeBarName, "statusbar");
        bar->show();
    }
    auto* notice = bar->findChild<QWidget*>(QLatin1String(kNoticeName), Qt::FindDirectChildrenOnly);
    if (notice == nullptr) {
        notice = InvisibleChild(bar, kNoticeName, "notification");
        notice->hide();
    }
    return notice;
}

}  // namespace

void InstallAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(MarkedControlFactory);
        return true;
    }();
    (void)installed;
}

bool IsDecorative(const QObject* object) {
    return object != nullptr && Kind(object) == QLatin1String("decorative");
}

void SetBoxText(QLabel* box, const QString& text) {
    const QString old = WholeBoxText(box);
    if (old == text) {
        return;
    }
    StoreBoxText(box, text);
    const int oldSize = static_cast<int>(old.size());
    const int newSize = static_cast<int>(text.size());
    if (text.startsWith(old)) {
        Send(QAccessibleTextInsertEvent(box, oldSize, text.mid(oldSize)));
    } else if (old.startsWith(text)) {
        Send(QAccessibleTextRemoveEvent(box, newSize, old.mid(newSize)));
    } else {
        Send(QAccessibleTextUpdateEvent(box, 0, old, text));
    }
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
    QWidget* notice = Notice(window);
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

QString BoxAnnouncement(const QWidget* box, const QString& shown) {
    return box->accessibleName() + QStringLiteral(": ") + shown;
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
