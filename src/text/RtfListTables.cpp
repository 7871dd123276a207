/*
 * Builds list definitions from the list table and maps override numbers to them, then answers, for
 * a paragraph's \ls and \ilvl, the chain of text lists from the outermost to its level. Levels
 * gather in m_levels while a list is read, and \listid stores a copy of them under that id, so it
 * must come after the list's levels. At most 1000 lists and 1000 overrides are kept.
 */
#include "text/RtfListTables.h"

namespace nimbral {
namespace {

// Enough for any real document; a hostile one cannot grow the tables without bound.
constexpr int maxLevels = 9;
constexpr int maxLists = 1000;
constexpr int maxMarker = 100;

} // namespace

void RtfListTables::startListTable() {
    m_levels.clear();
}

void RtfListTables::listWord(const RtfControlWord& word) {
    if (word.is("list"))
        m_levels.clear();
    else if (word.is("listlevel")) {
        // Levels past the ninth are dropped, so their \levelstartat and \levelnfc land on the
        // ninth.
        if (m_levels.size() < maxLevels) m_levels.push_back({});
    } else if (word.is("levelstartat") && !m_levels.empty())
        m_levels.back().start = word.value();
    else if (word.is("levelnfc") && !m_levels.empty())
        m_levels.back().format = word.value();
    else if (word.is("listid") && m_lists.size() < maxLists)
        m_lists.insert(word.value(), m_levels);
}

void RtfListTables::overrideWord(const RtfControlWord& word) {
    if (word.is("listid"))
        m_overrideList = word.value();
    else if (word.is("ls") && m_overrides.size() < maxLists)
        m_overrides.insert(word.value(), m_overrideList);
}

void RtfListTables::markerText(const QString& text) {
    if (!m_levels.empty() && m_levels.back().marker.size() < maxMarker) m_levels.back().marker += text;
}

std::optional<QList<TextList>> RtfListTables::textLists(int override, int level) const {
    auto list = m_lists.constFind(m_overrides.value(override, -1));
    if (list == m_lists.constEnd()) return std::nullopt;
    QList<TextList> lists;
    // E.g. level 4 in a list of two levels yields depths 0 and 1; a list with no levels yields an
    // empty array.
    const int deepest = std::min(level, int(list->size()) - 1);
    for (int depth = 0; depth <= deepest; ++depth) {
        const Level& l = (*list)[size_t(depth)];
        lists.append(TextList{markerFormat(l), l.start});
    }
    return lists;
}

QString RtfListTables::markerFormat(const Level& level) {
    const QString marker = level.marker.trimmed();
    if (!marker.isEmpty()) return marker;
    switch (level.format) {
    case 1:
        return QStringLiteral("{upper-roman}");
    case 2:
        return QStringLiteral("{lower-roman}");
    case 3:
        return QStringLiteral("{upper-alpha}");
    case 4:
        return QStringLiteral("{lower-alpha}");
    case 23:
    case 255:
        return QStringLiteral("{disc}");
    default:
        return QStringLiteral("{decimal}");
    }
}

} // namespace nimbral
