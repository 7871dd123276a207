#pragma once

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <optional>

class QMessageBox;
class QWidget;

namespace nimbral {

class SpeechCenter;

// The alert titled "Speech" showing the speech service's last problem for as long as there is one:
// a new problem while it is up replaces its text, and its "OK" clears the problem.
class SpeechAlert : public QObject {
    Q_OBJECT

public:
    SpeechAlert(SpeechCenter& speech, QWidget* window);

    // The alert while it is up, else null.
    QMessageBox* shown() const;
    // The colours of the window's appearance, which the alert, a window of its own, does not inherit.
    void setPalette(const QPalette& palette);

private:
    void follow(const std::optional<QString>& message);

    SpeechCenter& m_speech;
    QWidget* m_window;
    QPointer<QMessageBox> m_box;
    QPalette m_palette;
};

} // namespace nimbral
