#pragma once

#include <QWidget>
#include <limits>

class QLabel;

namespace nimbral {

class ProminentButton;
class PulsingDot;
class SpeechCenter;

// The capsule floating over the window while dictation listens: a pulsing red dot, the words heard
// so far (or "Listening…"), and "Done", which ends the dictation.
class DictationOverlay : public QWidget {
    Q_OBJECT

public:
    static constexpr int textWidth = 380;
    static constexpr int textLines = 2;

    DictationOverlay(SpeechCenter& speech, QWidget* parent = nullptr);

    // Keeps the capsule within `width`, narrowing the text below its usual width when it must.
    void fitWithin(int width);

    QString shownText() const;
    PulsingDot* dot() const { return m_dot; }
    ProminentButton* doneButton() const { return m_done; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showTranscript(const QString& transcript);

    PulsingDot* m_dot;
    QLabel* m_text;
    ProminentButton* m_done;
    QString m_transcript;
    int m_widest = std::numeric_limits<int>::max();
};

} // namespace nimbral
