#pragma once

#include <QList>
#include <QString>

namespace nimbral {

// One line of the global shortcuts list: what it does, its keys, and whether another program holds
// the combination so the program could not have it.
struct ShortcutRow {
    QString label;
    QString keys;
    bool inUse = false;

    // The eight lines, in the order the shortcuts are registered; the last stands for the two
    // opacity shortcuts (registrations 8 and 9).
    static QList<ShortcutRow> all();
};

} // namespace nimbral
