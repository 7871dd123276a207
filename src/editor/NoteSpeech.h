#pragma once

#include "store/NoteBinding.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace nimbral {

class SpeechCenter;
class SpeechNotifications;

// Answers the requests to read the open note aloud and to dictate into it, while `host` (the note's
// editor) is shown. The speech service is asked for only when a request comes, so an editor that is
// never asked starts no synthesizer.
class NoteSpeech : public QObject {
    Q_OBJECT

public:
    using CenterSource = std::function<SpeechCenter&()>;

    NoteSpeech(NoteBinding note, CenterSource center, SpeechNotifications& notifications, QWidget* host);

    // Stops speaking, or reads the note aloud: the selection of the focused text view of a text note
    // when there is one, else the whole note.
    void speak();
    // Starts dictation into the note, or finishes the running one; nothing for a drawing.
    void dictate();

private:
    bool isShown() const;

    NoteBinding m_note;
    CenterSource m_center;
    QPointer<QWidget> m_host;
};

} // namespace nimbral
