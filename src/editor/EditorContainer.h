#pragma once

#include "editor/NoteEditor.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <optional>

namespace nimbral {

class NoteStore;
class Prefs;

// The editor column's content: the note editor of the selected note, made afresh when the
// selection changes or the store reloads its notes from disk, and nothing when no note is selected.
// A reload keeps the caret where it was in the block being typed in.
class EditorContainer : public QWidget {
    Q_OBJECT

public:
    // The editors follow `prefs`, which must outlive them.
    EditorContainer(NoteStore& store, const Prefs& prefs, QWidget* parent = nullptr);

    NoteEditor* noteEditor() const { return m_editor; }
    // Puts the keyboard focus into the note: its title line, or an older note's title field.
    void takeFocus();

Q_SIGNALS:
    void noteEditorChanged();

private:
    struct Identity {
        std::optional<QUuid> note;
        int reloadToken = 0;
        bool operator==(const Identity&) const = default;
    };
    // Where the caret was in the note being replaced.
    struct Caret {
        QUuid block;
        int location = 0;
        int length = 0;
    };

    Identity currentIdentity() const;
    void follow();
    std::optional<Caret> caret() const;
    void restore(const Caret& caret);

    NoteStore& m_store;
    Identity m_identity;
    QPointer<NoteEditor> m_editor;
};

} // namespace nimbral
