#pragma once

#include "model/Note.h"

#include <functional>

namespace nimbral {

// A note as Markdown: headings, bold, italic, strikethrough, links, code spans, rules, lists,
// check boxes as task items and monospaced paragraphs as fenced code; checklists as task lists,
// boards as a heading per column with its cards, mind maps as nested lists. A note of one of those
// kinds opens with its title as a heading. Drawings are images whose pixels the caller writes
// beside the Markdown file under the names given.
struct NoteMarkdown {
    struct Picture {
        QString fileName;
        QList<Stroke> strokes;
    };

    QString text;
    QList<Picture> pictures;

    // `baseName` names the pictures "<baseName>-1.png", "<baseName>-2.png", ..., passing over every
    // name `isFree` turns down.
    static NoteMarkdown of(Note note, const QString& baseName,
                           const std::function<bool(const QString& fileName)>& isFree = {});
};

} // namespace nimbral
