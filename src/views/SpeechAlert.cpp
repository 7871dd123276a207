#include "views/SpeechAlert.h"

#include "speech/SpeechCenter.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace nimbral {

SpeechAlert::SpeechAlert(SpeechCenter& speech, QWidget* window)
    : QObject(window)
    , m_speech(speech)
    , m_window(window)
    , m_palette(window->palette()) {
    connect(&speech, &SpeechCenter::errorMessageChanged, this, &SpeechAlert::follow);
    follow(speech.errorMessage());
}

QMessageBox* SpeechAlert::shown() const {
    return m_box && m_box->isVisible() ? m_box.data() : nullptr;
}

void SpeechAlert::setPalette(const QPalette& palette) {
    m_palette = palette;
    if (m_box) m_box->setPalette(palette);
}

void SpeechAlert::follow(const std::optional<QString>& message) {
    if (!message) {
        if (m_box) m_box->close();
        return;
    }
    if (!m_box) {
        m_box = new QMessageBox(QMessageBox::Warning, QCoreApplication::translate("SpeechAlert", "Speech"),
                                QString(), QMessageBox::NoButton, m_window);
        m_box->addButton(QCoreApplication::translate("SpeechAlert", "OK"), QMessageBox::AcceptRole);
        m_box->setPalette(m_palette);
        // However the alert goes (its button, Escape, the window's close), the problem has been seen.
        connect(m_box, &QDialog::finished, &m_speech, &SpeechCenter::clearErrorMessage);
    }
    m_box->setText(*message);
    // Shown without a nested event loop: the message arrives inside the service's own signal.
    if (!m_box->isVisible()) m_box->open();
}

} // namespace nimbral
