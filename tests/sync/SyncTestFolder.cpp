/*
 * Implements the sync test helpers. They read and write notes.json and folders.json in a temporary
 * folder as another computer would, wait until the file clock has moved past a file's date, and
 * read or edit a note's text through a NoteStore. Writing notes waits for the clock first, because
 * stores tell foreign writes apart by modification date alone.
 */
#include "SyncTestFolder.h"

#include "model/NoteJson.h"
#include "platform/AtomicFile.h"
#include "platform/ModificationDate.h"
#include "store/NoteStore.h"
#include "text/TextBody.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <thread>

namespace nimbral::test {

SyncTestFolder::SyncTestFolder() = default;

QList<Note> SyncTestFolder::notesOnDisk() const {
    const auto bytes = AtomicFile::read(notesFile());
    // A missing file gives an empty list; so do bytes that do not decode, through the value_or
    // below.
    if (!bytes) return {};
    return NoteJson::decodeNotes(*bytes).value.value_or(QList<Note>{});
}

void SyncTestFolder::writeNotes(const QList<Note>& notes) const {
    // Waiting first gives the new notes.json a later date than the one a store last saw, so the
    // store notices the write.
    letFileTimeAdvance();
    // Any value returned by AtomicFile::write fails the expectation.
    EXPECT_FALSE(AtomicFile::write(notesFile(), NoteJson::encodeNotes(notes)));
}

void SyncTestFolder::writeFolders(const QList<Folder>& folders) const {
    EXPECT_FALSE(AtomicFile::write(foldersFile(), NoteJson::encodeFolders(folders)));
}

void SyncTestFolder::writeFile(const QString& name, const QByteArray& bytes) const {
    EXPECT_FALSE(AtomicFile::write(path() + u'/' + name, bytes));
}

void letFileTimeAdvance(const QString& file) {
    const auto last = ModificationDate::of(file);
    // A file with no modification date, such as a missing one, needs no wait.
    if (!last) return;
    // The probe sits beside the file's folder, on the same file system, so no sync client sees it.
    const QString probe = QFileInfo(QFileInfo(file).absolutePath()).absolutePath() +
                          QStringLiteral("/.nimbral-time-probe-%1").arg(QCoreApplication::applicationPid());
    const auto probeIsLater = [&] {
        QFile written(probe);
        if (written.open(QIODevice::WriteOnly)) written.write("t");
        written.close();
        // Each try rewrites the probe so that it takes the file clock's current time. It counts
        // only when that time is strictly later than the file's date.
        return ModificationDate::of(probe) > last;
    };
    // File dates advance in steps of a few milliseconds, so the wait is short; the event loop is
    // left alone, so no timer of a store under test fires meanwhile.
    QDeadlineTimer deadline(2000);
    bool later = probeIsLater();
    while (!later && !deadline.hasExpired()) {
        std::this_thread::yield();
        later = probeIsLater();
    }
    // The probe is removed whether or not the clock advanced.
    QFile::remove(probe);
    EXPECT_TRUE(later) << "the file clock did not advance";
}

QString textOf(const NoteStore& store, const QUuid& id) {
    for (const Note& note : store.notes())
        if (note.id == id) return note.blocks.isEmpty() ? note.title : note.blocks.first().plainText();
    return {};
}

void setText(NoteStore& store, const QUuid& id, const QString& text) {
    // The edit goes through the binding's get and set, as an editor's would, so the store treats
    // it as a user edit.
    Note note = store.binding(id).get();
    if (note.blocks.isEmpty()) {
        note.title = text;
    } else {
        const TextBody body = TextBody::fromPlainText(text);
        // Only rtfd and preview of the first block are replaced; the block's other fields stay as
        // they were.
        note.blocks.first().rtfd = body.rtfd;
        note.blocks.first().preview = body.preview;
    }
    store.binding(id).set(note);
}

bool holds(const NoteStore& store, const QUuid& id) {
    return std::any_of(store.notes().cbegin(), store.notes().cend(),
                       [&](const Note& n) { return n.id == id; });
}

} // namespace nimbral::test
