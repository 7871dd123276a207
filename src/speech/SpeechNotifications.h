#pragma once

#include <QObject>

namespace nimbral {

// The two application-wide requests that menus, hot keys and the toolbar send and the open note's
// editor answers: read the note aloud (or stop), and dictate into it (or finish). They carry nothing.
class SpeechNotifications : public QObject {
    Q_OBJECT

public:
    static SpeechNotifications& shared();

    void requestSpeaking() { Q_EMIT nimbralSpeak(); }
    void requestDictation() { Q_EMIT nimbralDictate(); }

signals:
    void nimbralSpeak();
    void nimbralDictate();
};

} // namespace nimbral
