#pragma once

#include "store/NoteBinding.h"
#include "store/NoteChange.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace nimbral {

class DocumentEditor;
class NoteStore;

// One note in the editor column: the date it was last changed, the title field of an older
// single-kind note, and the editor of the note's kind filling the rest. While shown, it reads its
// note aloud and takes dictation into it on request.
class NoteEditor : public QWidget {
    Q_OBJECT

public:
    NoteEditor(NoteStore& store, const QUuid& noteID, QWidget* parent = nullptr);

    const QUuid& noteID() const { return m_note.id(); }
    // The block document of a text note; none for the other kinds.
    DocumentEditor* document() const { return m_document; }
    QLineEdit* titleField() const { return m_title; }
    QLabel* dateLine() const { return m_date; }
    // The title line of a text note with the caret at its end, or an older note's title field.
    void takeFocus();

protected:
    // The date line follows the window's look, which the view above hands down as a palette.
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void followChange(const NoteChange& change);

    NoteBinding m_note;
    QLabel* m_date;
    QLineEdit* m_title = nullptr;
    DocumentEditor* m_document = nullptr;
    std::function<void()> m_reload; // of a full-page structured view
    Date m_shownDate = -1;
    Note m_shown;
};

} // namespace nimbral
