#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <functional>

namespace nimbral {

// A modal question to the user, described without any window: its texts, its buttons in order and
// what each answer does. The views show it; tests answer it by running a button's action.
struct Alert {
    enum class Style { informational, warning };

    struct Button {
        QString title;
        std::function<void()> action; // empty: the answer only closes the alert
    };

    Style style = Style::informational;
    QString message;
    QString informativeText;
    QList<Button> buttons;       // the first is the default
    qsizetype cancelButton = -1; // the answer Escape gives, or -1 for none

    // The "OK" that only closes the alert.
    static Button ok() { return {QCoreApplication::translate("Alert", "OK"), {}}; }

    // Runs the action of the button at `index`; an index out of range does nothing.
    void answer(qsizetype index) const {
        if (index >= 0 && index < buttons.size() && buttons[index].action) buttons[index].action();
    }
};

// Shows an alert and returns the index of the button chosen.
using AlertPresenter = std::function<qsizetype(const Alert&)>;

} // namespace nimbral
