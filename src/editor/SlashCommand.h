#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace nimbral {

// One row of the slash menu: what it shows, the words that find it and what it does.
struct SlashCommand {
    QString title; // also what identifies the command
    QString symbol;
    QString hint; // a typing shortcut shown at the row's end; empty for none
    QStringList keywords;
    std::function<void()> run;
};

} // namespace nimbral
