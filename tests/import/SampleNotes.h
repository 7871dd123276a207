#pragma once

#include <QByteArray>
#include <QString>

namespace nimbral::test {

// A copied Notes database with three accounts: iCloud (Work › Projects, Notes, Recently Deleted
// with a subfolder, a smart folder), On My Mac (Local, whose note exists only in the write-ahead
// log) and Empty (one folder, no notes). Notes: one with every paragraph style and run
// attribute, an emoji ahead of the first styled run and an inline hashtag; a locked note; a note
// marked for deletion; one whose body is not gzip; two without runs; one in the trash.
void buildSampleNotes(const QString& databasePath);

// What the exporter prints for it.
extern const QByteArray sampleNotesJson;

} // namespace nimbral::test
