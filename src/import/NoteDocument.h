#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

namespace nimbral {

// The text of a stored Notes body and its attribute runs, read from the body's protocol buffer.
struct NoteDocument {
    // Paragraph styles as stored; `body` when the run has none.
    enum class Style {
        body = -1,
        title = 0,
        heading = 1,
        subheading = 2,
        monospaced = 4,
        dottedList = 100,
        dashedList = 101,
        numberedList = 102,
        checklist = 103,
    };

    struct Run {
        int length = 0; // in UTF-16 units
        Style style = Style::body;
        int indent = 0;
        bool done = false; // a ticked check-list item
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikethrough = false;
        QString link;
        QString attachment; // the identifier of the item at this run's U+FFFC
        bool operator==(const Run&) const = default;
    };

    QString text;
    QList<Run> runs; // in order, covering the text; text past the last run has no attributes

    // Nothing when the bytes are not a note body or a run reaches past the text.
    static std::optional<NoteDocument> parse(QByteArrayView bytes);
};

} // namespace nimbral
