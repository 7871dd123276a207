#pragma once

#include "store/DisplayOrder.h"
#include "store/NoteSection.h"

#include <vector>

namespace nimbral {

// The notes list's sections as positions in one list of notes. That list is usually the store's
// own, shared rather than copied, so listing thousands of notes on a keystroke copies none of them.
struct NoteListing {
    struct Section {
        QString id;
        QString title;
        QList<qsizetype> notes; // positions in `notes`
        bool operator==(const Section&) const = default;
    };

    QList<Note> notes;
    QList<Section> sections;

    // The listing of sections that hold their own notes.
    static NoteListing of(const QList<NoteSection>& sections);
    // Runs of equal date titles over the notes in `order`: "Pinned" for pinned notes, otherwise the
    // title of the note's `updated` date seen from `now`. Only the keys are read, not the notes.
    static NoteListing byDate(QList<Note> notes, const std::vector<DisplayOrder::Key>& order, Date now);

    const Note& note(qsizetype section, qsizetype n) const { return notes[sections[section].notes[n]]; }
    QList<NoteSection> noteSections() const;
};

} // namespace nimbral
