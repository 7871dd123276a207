#include "editor/EditorContainer.h"

#include "editor/BlockTextCoordinator.h"
#include "editor/DocumentEditor.h"
#include "editor/EditorBridge.h"
#include "editor/NimbralTextView.h"
#include "editor/NoteEditor.h"
#include "editor/SlashMenu.h"
#include "store/NoteStore.h"

#include <QTimer>
#include <QVBoxLayout>

namespace nimbral {

EditorContainer::EditorContainer(NoteStore& store, const Prefs& prefs, QWidget* parent)
    : QWidget(parent)
    , m_store(store) {
    EditorBridge::shared().setPrefs(prefs);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_identity.reloadToken = -1;
    SlashMenu::shared().setStore(&store);
    follow();
    connect(&store, &NoteStore::selectedIDChanged, this, &EditorContainer::follow);
    connect(&store, &NoteStore::reloadTokenChanged, this, &EditorContainer::follow);
    connect(&store, &NoteStore::notesChanged, this, &EditorContainer::follow);
}

EditorContainer::Identity EditorContainer::currentIdentity() const {
    const std::optional<QUuid> selected = m_store.selectedID();
    const QList<Note>& notes = m_store.notes();
    const bool exists = selected && std::any_of(notes.cbegin(), notes.cend(),
                                                [&](const Note& note) { return note.id == *selected; });
    return {exists ? selected : std::nullopt, m_store.reloadToken()};
}

void EditorContainer::follow() {
    const Identity identity = currentIdentity();
    if (identity == m_identity) return;
    const bool sameNote = identity.note && identity.note == m_identity.note;
    const std::optional<Caret> kept = sameNote ? caret() : std::nullopt;
    m_identity = identity;
    // The old editor's text views write their pending edits back to their own note as they go.
    delete m_editor;
    if (identity.note) {
        m_editor = new NoteEditor(m_store, *identity.note, this);
        layout()->addWidget(m_editor);
        // After the new editors have taken the focus they take on their own.
        if (kept) QTimer::singleShot(0, this, [this, caret = *kept] { restore(caret); });
    }
    Q_EMIT noteEditorChanged();
}

void EditorContainer::takeFocus() {
    if (m_editor) m_editor->takeFocus();
}

std::optional<EditorContainer::Caret> EditorContainer::caret() const {
    NimbralTextView* view = EditorBridge::shared().textView();
    if (!view || !view->hasFocus() || !m_editor || !m_editor->isAncestorOf(view)) return std::nullopt;
    const auto blockID = EditorBridge::shared().focusedBlockID();
    if (!blockID || EditorBridge::shared().view(*blockID) != view) return std::nullopt;
    const TextRange range = view->selectedRange();
    return Caret{*blockID, range.location, range.length};
}

void EditorContainer::restore(const Caret& caret) {
    if (m_editor && m_editor->document()) m_editor->document()->ensureView(caret.block);
    NimbralTextView* view = EditorBridge::shared().view(caret.block);
    if (!view) return;
    const int length = view->textLength();
    const int location = std::min(caret.location, length);
    view->setFocus(Qt::OtherFocusReason);
    view->setSelectedRange({location, std::min(caret.length, length - location)});
}

} // namespace nimbral
