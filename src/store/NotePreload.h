#pragma once

#include "model/NoteJson.h"
#include "platform/FileRead.h"
#include "platform/FolderHandle.h"

#include <QByteArray>
#include <QString>

namespace nimbral::NotePreload {

// What the background read found: the file, whose bytes are kept only when they did not decode, and
// their decoding, absent when the file could not be read, with where each note lies in the file.
struct Result {
    FileRead file;
    std::optional<Decoded<QList<Note>>> decoded;
    QList<JsonRange> ranges;
};

// Starts reading and decoding the notes file on a background thread; only the first call does. The
// file is never read through a link, nor the folder when `folderLinks` refuses them.
void start(const QString& notesPath, FolderHandle::Links folderLinks);
bool started();

// Waits for the preload of `notesPath` and hands it over, once. Nothing when no preload of that
// file is waiting (never started, already taken, or started for another file).
std::optional<Result> take(const QString& notesPath);

} // namespace nimbral::NotePreload
