#pragma once

#include "editor/NoteEditor.h"
#include "store/NoteChange.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <optional>

namespace nimbral {

class NoteStore;
class Prefs;

// The editor column's content: the note editor of the selected note, made afresh when the
// selection or the note's kind changes, and nothing when no note is selected. Any other change of
// the note, from this window or from outside, is the note editor's to show.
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
        NoteKind kind = NoteKind::text;
        bool operator==(const Identity&) const = default;
    };

    Identity currentIdentity() const;
    void follow();
    void followChange(const NoteChange& change);

    NoteStore& m_store;
    std::optional<Identity> m_identity;
    QPointer<NoteEditor> m_editor;
};

} // namespace nimbral
