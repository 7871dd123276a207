#pragma once

#include "model/Folder.h"
#include "model/JsonRange.h"
#include "model/Note.h"

#include <QByteArray>

namespace nimbral {

template <class T> struct Decoded {
    std::optional<T> value;
    QString error; // what made the decoding fail, when value is absent
};

// The JSON form of the two data files: compact, UTF-8, every field written, absent optionals left
// out. Decoding is all-or-nothing: one bad note fails the whole file.
namespace NoteJson {

// `bytes` is parsed in place when it has spare capacity behind its data (AtomicFile::read leaves
// some); otherwise it is copied once.
Decoded<QList<Note>> decodeNotes(const QByteArray& bytes, QList<JsonRange>* ranges = nullptr);
// Bytes parsed in place: `capacity` counts them and the readable bytes behind them, which must be
// at least AtomicFile::readPadding for the parse to run without a copy. `ranges`, when given, gets
// where each note's JSON lies in the bytes: an empty range for a note whose JSON lacks a value
// decoding made up (a date, a block's id), which is therefore not the whole note.
Decoded<QList<Note>> decodeNotes(const char* data, qsizetype size, qsizetype capacity,
                                 QList<JsonRange>* ranges = nullptr);
Decoded<QList<Folder>> decodeFolders(const QByteArray& bytes);

// One note as a JSON object, the piece a notes file is made of.
QByteArray encodeNote(const Note& note);
void appendNote(QByteArray& out, const Note& note);
QByteArray encodeNotes(const QList<Note>& notes);
QByteArray encodeFolders(const QList<Folder>& folders);

} // namespace NoteJson
} // namespace nimbral
