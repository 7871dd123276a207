#pragma once

#include "platform/FilePieces.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace nimbral {

// Earlier states of the two data files, kept in a folder of the local data folder so that a loss,
// whatever wrote it, can be undone by hand: each version is a folder named by its UTC time
// ("2026-12-14_19-00-00") holding "notes.json" and "folders.json". A save keeps a version when the
// newest is an hour old or more; the 10 newest stay, and the newest of each of the last 7 days.
class NoteVersions {
public:
    explicit NoteVersions(QString folder);

    // Keeps the files as a new version when one is due at `now`, and lets go of versions no longer
    // kept. A version that cannot be written costs one log line.
    void take(const QDateTime& now, const FilePieces& notes, QByteArrayView folders);
    // The times of the versions kept, newest first.
    QList<QDateTime> times() const;

    static constexpr int kept = 10;
    static constexpr int days = 7;

private:
    void prune(const QDateTime& now) const;

    QString m_folder;
    std::optional<QDateTime> m_newest; // known after the first save
};

} // namespace nimbral
