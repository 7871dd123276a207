#pragma once

#include "model/Folder.h"
#include "model/Note.h"
#include "support/Wait.h"

#include <QTemporaryDir>
#include <functional>

namespace nimbral {
class NoteStore;
}

namespace nimbral::test {

// Waits until a file written now gets a later modification date than `file` has; at once when
// there is no such file.
void letFileTimeAdvance(const QString& file);

// A temporary synced folder shared by several stores, standing in for the folder a sync client
// keeps in step, with helpers to write its files as another computer would.
class SyncTestFolder {
public:
    SyncTestFolder();

    QString path() const { return m_dir.path(); }
    QString notesFile() const { return path() + QStringLiteral("/notes.json"); }
    QString foldersFile() const { return path() + QStringLiteral("/folders.json"); }

    QList<Note> notesOnDisk() const;
    void writeNotes(const QList<Note>& notes) const;
    void writeFolders(const QList<Folder>& folders) const;
    void writeFile(const QString& name, const QByteArray& bytes) const;

    // Waits until a file written now gets a later modification date than "notes.json" has, since
    // stores tell foreign writes by that date alone.
    void letFileTimeAdvance() const { nimbral::test::letFileTimeAdvance(notesFile()); }

private:
    QTemporaryDir m_dir;
};

// The text of a note's first block (the title of a note without blocks), and writing it through the
// store's binding as an editor does.
QString textOf(const NoteStore& store, const QUuid& id);
void setText(NoteStore& store, const QUuid& id, const QString& text);
bool holds(const NoteStore& store, const QUuid& id);

} // namespace nimbral::test
