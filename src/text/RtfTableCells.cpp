/*
 * Numbers tables from 1, each starting when cell text follows text outside a table, and tracks the
 * row and column that \cell and \row advance.
 */
#include "text/RtfTableCells.h"

namespace nimbral {

void RtfTableCells::text(bool inTable) {
    if (inTable && !m_active) {
        m_active = true;
        ++m_table;
        m_row = m_column = 0;
    } else if (!inTable) {
        m_active = false;
    }
}

std::optional<TextBlock> RtfTableCells::cell(bool inTable) const {
    if (!inTable || !m_active) return std::nullopt;
    return TextBlock{m_table, m_row, m_column, 1, 1};
}

} // namespace nimbral
