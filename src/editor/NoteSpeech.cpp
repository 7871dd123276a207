#include "editor/NoteSpeech.h"

#include "editor/EditorBridge.h"
#include "editor/NimbralTextView.h"
#include "prefs/Prefs.h"
#include "speech/DictatedText.h"
#include "speech/SpeakableText.h"
#include "speech/SpeechCenter.h"
#include "speech/SpeechNotifications.h"

#include <QTextDocument>
#include <algorithm>

namespace nimbral {

namespace {

// The selected text of the focused text view, when something is selected.
QString focusedSelection() {
    const NimbralTextView* view = EditorBridge::shared().textView();
    if (!view) return QString();
    return view->styledText(view->selectedRange()).string();
}

// The text view dictation into `note` types into: the focused one when it shows one of the note's
// blocks, else the view of the note's last text block with the caret put at its end.
NimbralTextView* dictationView(const Note& note) {
    EditorBridge& bridge = EditorBridge::shared();
    const std::optional<QUuid> focused = bridge.blockOf(bridge.textView());
    if (focused && std::any_of(note.blocks.cbegin(), note.blocks.cend(),
                               [&](const Block& block) { return block.id == *focused; }))
        return bridge.textView();
    const auto last = std::find_if(note.blocks.crbegin(), note.blocks.crend(),
                                   [](const Block& block) { return block.kind == BlockKind::text; });
    NimbralTextView* view = last != note.blocks.crend() ? bridge.view(last->id) : nullptr;
    if (view) view->setSelectedRange({view->textLength(), 0});
    return view;
}

// Types the words into the note's text view, replacing its selection.
void typeIntoNote(const Note& note, const QString& words) {
    NimbralTextView* view = dictationView(note);
    if (!view) return;
    view->setFocus(Qt::OtherFocusReason);
    const TextRange selection = view->selectedRange();
    const QChar before =
        selection.location > 0 ? view->document()->characterAt(selection.location - 1) : QChar();
    const StyledText typed(DictatedText::textViewInsertion(words, before), view->typingAttributes());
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
        if (kindAtStart == NoteKind::text) return typeIntoNote(note.get(), *words);
        Note changed = note.get();
        if (DictatedText::addToNote(changed, kindAtStart, *words)) note.set(changed);
    });
}

} // namespace nimbral
