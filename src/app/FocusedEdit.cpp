/*
 * Carries out an Edit command in the focused widget by trying its types in turn. The run template
 * calls the matching member on the note view, text edits, plain text edits and line edits. Item
 * views and spin boxes accept only Select All.
 */
#include "app/FocusedEdit.h"

#include "editor/NimbralTextView.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace nimbral {

namespace {

template <class Field> bool run(Field& field, FocusedEdit edit) {
    switch (edit) {
    case FocusedEdit::undo:
        field.undo();
        return true;
    case FocusedEdit::redo:
        field.redo();
        return true;
    case FocusedEdit::cut:
        field.cut();
        return true;
    case FocusedEdit::copy:
        field.copy();
        return true;
    case FocusedEdit::paste:
        field.paste();
        return true;
    case FocusedEdit::pasteWithFormatting:
        // The call compiles only for a field type that has pasteWithFormatting. For the others
        // this command returns false.
        if constexpr (requires { field.pasteWithFormatting(); }) {
            field.pasteWithFormatting();
            return true;
        }
        return false;
    case FocusedEdit::selectAll:
        field.selectAll();
        return true;
    }
    // Reached only for a value outside the enumeration.
    return false;
}

} // namespace

bool runInFocus(FocusedEdit edit) {
    // Null when nothing in the application has focus, in which case every cast fails and the
    // result is false.
    QWidget* focus = QApplication::focusWidget();
    // A note's text view has its own undo history and formatted paste, which QTextEdit's
    // non-virtual commands would bypass, so it is asked first.
    if (auto* view = qobject_cast<NimbralTextView*>(focus)) return run(*view, edit);
    // qobject_cast also matches subclasses, so the note view must be tried before this general
    // case.
    if (auto* text = qobject_cast<QTextEdit*>(focus)) return run(*text, edit);
    if (auto* text = qobject_cast<QPlainTextEdit*>(focus)) return run(*text, edit);
    if (auto* line = qobject_cast<QLineEdit*>(focus)) return run(*line, edit);
    // Lists and spin boxes take no undo or clipboard commands here, so everything except Select
    // All ends with false.
    if (edit != FocusedEdit::selectAll) return false;
    if (auto* list = qobject_cast<QAbstractItemView*>(focus)) {
        list->selectAll();
        return true;
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(focus)) {
        spin->selectAll();
        return true;
    }
    return false;
}

} // namespace nimbral
