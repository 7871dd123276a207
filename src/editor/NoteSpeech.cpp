#include "editor/NoteSpeech.h"

#include "editor/EditorBridge.h"
#include "editor/NimbralTextView.h"
#include "prefs/Prefs.h"
#include "speech/DictatedText.h"
#include "speech/SpeakableText.h"
#include "speech/SpeechCenter.h"
#include "speech/SpeechNotifications.h"

namespace nimbral {

namespace {

// The selected text of the focused text view, when something is selected.
QString focusedSelection() {
    const NimbralTextView* view = EditorBridge::shared().textView();
    if (!view) return QString();
    return view->styledText(view->selectedRange()).string();
}

// Types the words at the caret of the focused text view, replacing its selection.
void typeIntoFocusedView(const QString& words) {
    NimbralTextView* view = EditorBridge::shared().textView();
    if (!view) return;
    view->setFocus(Qt::OtherFocusReason);
    const TextRange selection = view->selectedRange();
    const StyledText typed(DictatedText::textViewInsertion(words), view->typingAttributes());
    if (view->apply({selection, typed, {selection.location + typed.length(), 0}}))
        view->ensureCursorVisible();
}

} // namespace

NoteSpeech::NoteSpeech(NoteBinding note, CenterSource center, SpeechNotifications& notifications,
                       QWidget* host)
    : QObject(host)
    , m_note(std::move(note))
    , m_center(std::move(center))
    , m_host(host) {
    connect(&notifications, &SpeechNotifications::nimbralSpeak, this, [this] {
        if (isShown()) speak();
    });
    connect(&notifications, &SpeechNotifications::nimbralDictate, this, [this] {
        if (isShown()) dictate();
    });
}

bool NoteSpeech::isShown() const {
    return m_host && m_host->isVisible();
}

void NoteSpeech::speak() {
    SpeechCenter& center = m_center();
    if (center.isSpeaking()) return center.stopSpeaking();
    QString text;
    if (m_note.get().kind == NoteKind::text) {
        // The text views keep the latest typing until they write it back.
        EditorBridge::shared().flush();
        text = focusedSelection();
    }
    if (text.isEmpty()) text = speakableText(m_note.get());
    center.speak(text, EditorBridge::shared().prefs().speechRate());
}

void NoteSpeech::dictate() {
    const NoteKind kindAtStart = m_note.get().kind;
    if (kindAtStart == NoteKind::drawing) return;
    // Holds the binding, not this object: the words may arrive after the editor is gone.
    m_center().toggleListening([note = m_note, kindAtStart](const QString& finalText) {
        const std::optional<QString> words = DictatedText::words(finalText);
        if (!words) return;
        if (kindAtStart == NoteKind::text) return typeIntoFocusedView(*words);
        Note changed = note.get();
        if (DictatedText::addToNote(changed, kindAtStart, *words)) note.set(changed);
    });
}

} // namespace nimbral
