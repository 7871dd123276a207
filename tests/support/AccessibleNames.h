#pragma once

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>

namespace nimbral::test {

// What a screen reader says for `widget`.
inline QString spokenName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

// The controls of `root`'s window under `root` (itself included) that take a click or a key and
// have no name a screen reader reads, none or one without a letter such as "−", each named by its
// class, object name and tooltip. Menus are windows of their own and scroll bars are named by Qt.
inline QStringList unnamedControls(QWidget* root) {
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    QStringList unnamed;
    for (QWidget* widget : widgets) {
        if (widget->window() != root->window() || qobject_cast<QScrollBar*>(widget)) continue;
        const bool control = widget->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton*>(widget) ||
                             qobject_cast<QAbstractSlider*>(widget);
        if (control && !spokenName(widget).contains(letter))
            unnamed.append(QStringLiteral("%1 '%2' (%3)")
                               .arg(QString::fromLatin1(widget->metaObject()->className()),
                                    widget->objectName(), widget->toolTip()));
    }
    return unnamed;
}

} // namespace nimbral::test
