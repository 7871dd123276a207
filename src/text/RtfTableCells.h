#pragma once

#include "text/ParagraphStyle.h"

#include <optional>

namespace nimbral {

// Where the reader is in the tables of a text: a table begins with the first cell text after
// text outside any table, and \cell and \row move through its grid.
class RtfTableCells {
public:
    // Text is being added, inside a table paragraph (\intbl) or not.
    void text(bool inTable);
    void endCell() { ++m_column; }
    void endRow() {
        ++m_row;
        m_column = 0;
    }
    // The cell text added now belongs to, if any.
    std::optional<TextBlock> cell(bool inTable) const;

private:
    bool m_active = false;
    int m_table = 0, m_row = 0, m_column = 0;
};

} // namespace nimbral
