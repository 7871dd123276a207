#pragma once

#include "text/ParagraphStyle.h"
#include "text/RtfControlWord.h"

#include <QHash>
#include <optional>
#include <vector>

namespace nimbral {

// The \listtable and \listoverridetable destinations: each list's levels with their markers,
// and which list an \lsN of a paragraph stands for.
class RtfListTables {
public:
    void startListTable();
    void listWord(const RtfControlWord& word);     // \list \listlevel \levelstartat \levelnfc \listid
    void overrideWord(const RtfControlWord& word); // \listid \ls
    void markerText(const QString& text);          // text of a level's \levelmarker

    // The text lists of a paragraph in list override `override` at depth `level`, outermost
    // first; nothing when the override names no list.
    std::optional<QList<TextList>> textLists(int override, int level) const;

private:
    struct Level {
        QString marker;
        int start = 1;
        int format = -1; // \levelnfc
    };
    static QString markerFormat(const Level& level);

    QHash<int, std::vector<Level>> m_lists; // by \listid
    std::vector<Level> m_levels;            // of the list being read
    QHash<int, int> m_overrides;            // \ls -> \listid
    int m_overrideList = -1;
};

} // namespace nimbral
