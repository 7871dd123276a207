#pragma once

#include "model/Folder.h"
#include "model/NoteMarkdown.h"

#include <functional>

namespace nimbral {

// The whole library as a tree of Markdown files: a folder per folder, a ".md" file per note named
// from its title and opening with front matter (id, title, dates, pinned, kind), its drawings as
// pictures beside it. Names are portable and unique within their folder, and never one that
// `taken` (a path relative to the tree's root) reports as already there.
struct LibraryMarkdown {
    struct File {
        QString path; // relative to the root, "/" between names
        QString text;
        QList<NoteMarkdown::Picture> pictures; // file names relative to the root as well
        Date created = 0;
        Date updated = 0;
    };

    QStringList folders; // relative paths, each after its parent
    QList<File> files;

    static LibraryMarkdown of(const QList<Note>& notes, const QList<Folder>& folders,
                              const std::function<bool(const QString&)>& taken);
};

} // namespace nimbral
