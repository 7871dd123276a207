/*
 * Answers a modal message box from a test. A timer checks every 10 ms for the active modal widget
 * and ignores any that is not a QMessageBox. On the first message box it stops, copies the box's
 * text, informative text, icon, button labels and default button, then clicks each button whose
 * text equals `title`. Build it before the call that opens the box; the box's own event loop keeps
 * the timer firing.
 */
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace nimbral::test {

// Answers the next modal message box by clicking the button with `title`, recording its texts.
struct ModalAnswerer {
    explicit ModalAnswerer(QString title)
        : title(std::move(title)) {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // Stopping before anything else means one answerer records and clicks one box only.
            timer.stop();
            text = box->text();
            informativeText = box->informativeText();
            icon = box->icon();
            for (QAbstractButton* button : box->buttons())
                buttons.append(button->text());
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            for (QAbstractButton* button : box->buttons())
                if (button->text() == this->title) button->click();
        });
        timer.start();
    }

    QString title;
    QTimer timer;
    QString text, informativeText, defaultButton;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

} // namespace nimbral::test
