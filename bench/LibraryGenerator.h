#pragma once

#include "model/Folder.h"
#include "model/Note.h"

#include <QString>

namespace nimbral::bench {

struct Library {
    QList<Note> notes;
    QList<Folder> folders;
};

// A library like a long-time user's, the same for a given seed: mostly text notes of 1 to 4 blocks
// whose stored styled text is 0.5 to 20 KB (most of them small), with checklists, boards, mind maps
// and drawings of hundreds of points per stroke, in folders nested up to six deep.
Library generateLibrary(int noteCount, int folderCount, quint32 seed = 1);

// Folders alone, a fifth of them at the top and the rest nested up to six deep.
QList<Folder> generateFolders(int count, quint32 seed = 1);

// A drawing of scribbles and shading: strokes whose points lie anywhere on an 800 x 600 canvas,
// so each piece of a stroke runs hundreds of points and the strokes cross themselves everywhere.
QList<Stroke> spreadStrokes(int strokes, int pointsPerStroke, quint32 seed = 1);

// Writes notes.json and folders.json into `folder`; returns the size of notes.json in bytes.
qint64 writeLibrary(const Library& library, const QString& folder);

} // namespace nimbral::bench
