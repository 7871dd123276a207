/*
 * Gives store tests a NoteStore on a temporary folder with test settings, its notes emptied in
 * SetUp, and helpers that read the current folders or notes, append one with a fresh id and write
 * the whole list back, returning that id.
 */
#pragma once

#include "store/NoteStore.h"
#include "support/TestSettings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace nimbral::test {

inline QStringList titles(const QList<Note>& notes) {
    QStringList out;
    for (const Note& note : notes)
        out.append(note.title);
    return out;
}

// A store on a temporary folder, emptied of the note a new folder starts with, and helpers that
// put folders and notes straight into it.
class StoreFixture : public testing::Test {
protected:
    void SetUp() override {
        // The store is built from `settings` and `dir`, which are declared before it and so exist
        // first and are destroyed after it.
        store = std::make_unique<NoteStore>(settings.defaults, settings.prefs, dir.path());
        store->setNotes({});
    }

    QUuid addFolder(const QString& name, std::optional<QUuid> parent = std::nullopt, bool expanded = true,
                    qint64 colorIndex = 0) {
        QList<Folder> folders = store->folders();
        const Folder folder{QUuid::createUuid(), name, parent, colorIndex, expanded};
        folders.append(folder);
        store->setFolders(folders);
        return folder.id;
    }

    QUuid addNote(const QString& title, std::optional<QUuid> folder = std::nullopt,
                  Date updated = Dates::now(), bool pinned = false) {
        Note note(NoteKind::text);
        note.title = title;
        note.folderID = folder;
        note.updated = updated;
        note.pinned = pinned;
        // Each call writes back the whole list with the new note last, so notes keep the order
        // they were added in.
        QList<Note> notes = store->notes();
        notes.append(note);
        store->setNotes(notes);
        return note.id;
    }

    // Work › Clients › Acme › Notes; Work and Clients expanded, Acme collapsed.
    struct Library {
        QUuid work, clients, acme, notes;
    };
    Library addLibrary() {
        Library l;
        l.work = addFolder(QStringLiteral("Work"));
        l.clients = addFolder(QStringLiteral("Clients"), l.work);
        // Acme is the only collapsed folder, made so by passing false for `expanded`.
        l.acme = addFolder(QStringLiteral("Acme"), l.clients, false);
        l.notes = addFolder(QStringLiteral("Notes"), l.acme);
        return l;
    }

    QTemporaryDir dir;
    TestSettings settings;
    std::unique_ptr<NoteStore> store;
};

} // namespace nimbral::test
