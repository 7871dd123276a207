#include "editor/EditorContainer.h"

#include "editor/EditorBridge.h"
#include "editor/NoteEditor.h"
#include "editor/SlashMenu.h"
#include "store/NoteStore.h"

#include <QVBoxLayout>

namespace nimbral {

EditorContainer::EditorContainer(NoteStore& store, const Prefs& prefs, QWidget* parent)
    : QWidget(parent)
    , m_store(store) {
    EditorBridge::shared().setPrefs(prefs);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    SlashMenu::shared().setStore(&store);
    follow();
    connect(&store, &NoteStore::selectedIDChanged, this, &EditorContainer::follow);
    connect(&store, &NoteStore::notesChanged, this, &EditorContainer::followChange);
}

EditorContainer::Identity EditorContainer::currentIdentity() const {
    const std::optional<QUuid> selected = m_store.selectedID();
    const QList<Note>& notes = m_store.notes();
    const auto found = selected ? std::find_if(notes.cbegin(), notes.cend(),
                                               [&](const Note& note) { return note.id == *selected; })
                                : notes.cend();
    if (found == notes.cend()) return {};
    return {selected, found->kind};
}

// Only a change of the selected note can make it come, go or change its kind; typing cannot.
void EditorContainer::followChange(const NoteChange& change) {
    if (!change.isTypedInOneBlock() && change.touches(m_store.selectedID())) follow();
}

void EditorContainer::follow() {
    const Identity identity = currentIdentity();
    if (identity == m_identity) return;
    m_identity = identity;
    // The old editor's text views write their pending edits back to their own note as they go.
    delete m_editor;
    if (identity.note) {
        m_editor = new NoteEditor(m_store, *identity.note, this);
        layout()->addWidget(m_editor);
    }
    Q_EMIT noteEditorChanged();
}

void EditorContainer::takeFocus() {
    if (m_editor) m_editor->takeFocus();
}

} // namespace nimbral
