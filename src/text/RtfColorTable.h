#pragma once

#include "text/Color.h"
#include "text/RtfControlWord.h"

#include <QString>
#include <optional>
#include <vector>

namespace nimbral {

// The \colortbl destination and the \expandedcolortbl beside it, which gives the same indexes
// their colour space, exact components and, for semantic colours, their catalog name.
class RtfColorTable {
public:
    void startColors();
    void colorWord(const RtfControlWord& word); // \redN \greenN \blueN
    void colorText(const QString& text);        // ";" ends an entry

    void startExpanded();
    void expandedWord(const RtfControlWord& word); // \cs... space, \cN component, \cname
    void expandedText(const QString& text);        // a catalog name; ";" ends an entry

    // The colour of \cfN or \cbN; nothing for 0 (automatic) and for an index without a colour.
    std::optional<Color> color(int index) const;

private:
    struct Entry {
        bool automatic = true;
        int red = 0, green = 0, blue = 0;
    };
    struct Expanded {
        bool present = false;
        QString space;
        std::vector<long long> components;
        QString name;
    };
    std::optional<Color> expandedColor(const Expanded& e) const;

    std::vector<Entry> m_colors;
    Entry m_color;
    std::vector<Expanded> m_expanded;
    Expanded m_expandedEntry;
};

} // namespace nimbral
