#pragma once

#include <QObject>
#include <QString>

namespace nimbral {

// The two application-wide requests that menus, hot keys and the toolbar send and the open note's
// editor answers: read the note aloud (or stop), and dictate into it (or finish). They carry nothing.
class SpeechNotifications : public QObject {
    Q_OBJECT

public:
    static inline const QString speakName = QStringLiteral("Nimbral.speak");
    static inline const QString dictateName = QStringLiteral("Nimbral.dictate");

    static SpeechNotifications& shared();

    // Sends the request of that name; returns false for a name that is neither.
    bool post(const QString& name);

signals:
    void nimbralSpeak();
    void nimbralDictate();
};

} // namespace nimbral
