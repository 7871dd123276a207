#pragma once

#include <QTextCursor>

namespace nimbral {

// Changes that belong to the edit just made, so that one Undo takes back both. The first change
// opens the edit block that joins the previous one; a pass that changes nothing leaves the undo
// history untouched.
class JoinedEdit {
public:
    explicit JoinedEdit(QTextDocument* document)
        : m_cursor(document) {}
    ~JoinedEdit() {
        if (m_open) m_cursor.endEditBlock();
    }
    JoinedEdit(const JoinedEdit&) = delete;
    JoinedEdit& operator=(const JoinedEdit&) = delete;

    const QTextDocument& document() const { return *m_cursor.document(); }
    QTextCursor& cursor() {
        if (!m_open) m_cursor.joinPreviousEditBlock();
        m_open = true;
        return m_cursor;
    }

private:
    QTextCursor m_cursor;
    bool m_open = false;
};

} // namespace nimbral
