#include "store/NotePreload.h"

#include <QFileInfo>
#include <QMutex>
#include <QSemaphore>
#include <thread>

namespace nimbral::NotePreload {
namespace {

struct State {
    QMutex mutex;
    bool started = false;
    bool taken = false;
    QString path;
    Result result;
    QSemaphore done;
};

State& state() {
    static State s;
    return s;
}

} // namespace

void start(const QString& notesPath, FolderHandle::Links folderLinks) {
    State& s = state();
    {
        QMutexLocker lock(&s.mutex);
        if (s.started) return;
        s.started = true;
        s.path = notesPath;
    }
    std::thread([notesPath, folderLinks] {
        // Read rather than mapped: a sync client may cut the file while it is decoded, which would
        // fault on a mapping.
        const QFileInfo info(notesPath);
        Result result;
        if (const auto folder = FolderHandle::open(info.absolutePath(), folderLinks))
            result.file = folder->read(info.fileName());
        else
            result.file.status = FileRead::Status::failed;
        if (result.file.isRead()) {
            result.decoded = NoteJson::decodeNotes(result.file.bytes, &result.ranges);
            // What did not decode is kept for its backup.
            if (result.decoded->value) result.file.bytes.clear();
        }
        State& s = state();
        {
            QMutexLocker lock(&s.mutex);
            s.result = std::move(result);
        }
        s.done.release();
        // The file's bytes are freed here, after the hand-over, so the waiting window does not pay for it.
    }).detach();
}

bool started() {
    QMutexLocker lock(&state().mutex);
    return state().started;
}

std::optional<Result> take(const QString& notesPath) {
    State& s = state();
    {
        QMutexLocker lock(&s.mutex);
        // Taken once: a second wait on the finished read would never return.
        if (!s.started || s.taken) return std::nullopt;
        s.taken = true;
    }
    s.done.acquire();
    QMutexLocker lock(&s.mutex);
    if (s.path != notesPath) return std::nullopt;
    return std::exchange(s.result, {});
}

} // namespace nimbral::NotePreload
