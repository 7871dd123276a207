#pragma once

#include "model/NoteJson.h"

#include <QByteArray>
#include <QString>

namespace nimbral::NotePreload {

// What the background read found: the decoding of the file, absent when it could not be read.
struct Result {
    std::optional<Decoded<QList<Note>>> decoded;
};

// Starts reading and decoding the notes file on a background thread; only the first call does.
void start(const QString& notesPath);
bool started();

// Waits for the preload of `notesPath` and hands it over, once. Nothing when no preload of that
// file is waiting (never started, already taken, or started for another file).
std::optional<Result> take(const QString& notesPath);

} // namespace nimbral::NotePreload
