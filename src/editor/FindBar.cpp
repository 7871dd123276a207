/*
 * A floating bar that is a child of the text view and stays hidden until opened. Edits in its
 * field search again from the start of the current selection, so a match extends as the needle
 * grows; Return and Shift+Return, caught by the event filter, step forward or back from the
 * current match. Each search wraps around the document once before it reports no match.
 */
#include "editor/FindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>

namespace nimbral {

FindBar::FindBar(QTextEdit* view)
    : QFrame(view)
    , m_view(view)
    , m_field(new QLineEdit(this)) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    m_field->setPlaceholderText(tr("Find in Note"));
    m_field->setClearButtonEnabled(true);
    m_field->installEventFilter(this);
    layout->addWidget(m_field);
    // Searching from the selection start makes "ab" grown to "abc" find the same spot again
    // instead of skipping past the current match.
    connect(m_field, &QLineEdit::textEdited, this, [this] { find(false, true); });
    hide();
}

void FindBar::open() {
    // Up to 260 pixels wide with 8 on each side: a view 200 wide gets a 184 wide bar placed at x =
    // 8.
    const int width = std::min(260, m_view->width() - 16);
    setGeometry(m_view->width() - width - 8, 8, width, sizeHint().height());
    show();
    raise();
    m_field->setFocus();
    // Selecting the old needle lets new typing replace it.
    m_field->selectAll();
}

void FindBar::findNext() {
    if (m_field->text().isEmpty()) {
        open();
        return;
    }
    find(false, false);
}

bool FindBar::find(bool backward, bool fromSelectionStart) {
    const QString needle = m_field->text();
    if (needle.isEmpty()) return false;
    QTextCursor cursor = m_view->textCursor();
    if (fromSelectionStart) {
        // The cursor is collapsed to the selection start so the find begins there.
        cursor.setPosition(cursor.selectionStart());
        m_view->setTextCursor(cursor);
    }
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (m_view->find(needle, flags)) return true;
    // Wrap around once.
    cursor.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    m_view->setTextCursor(cursor);
    return m_view->find(needle, flags);
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            // Escape hides the bar and hands focus back to the view; the event is consumed so the
            // field never sees it.
            hide();
            m_view->setFocus();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Shift reverses the direction; Return is consumed so the field does not act on it.
            find(key->modifiers() & Qt::ShiftModifier, false);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace nimbral
