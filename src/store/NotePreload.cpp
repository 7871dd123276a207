#include "store/NotePreload.h"

#include "platform/AtomicFile.h"
#include "store/MappedFile.h"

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

void start(const QString& notesPath) {
    State& s = state();
    {
        QMutexLocker lock(&s.mutex);
        if (s.started) return;
        s.started = true;
        s.path = notesPath;
    }
    std::thread([notesPath] {
        // Mapped when it can be, which spares faulting in a copy of a large file; read otherwise.
        const std::optional<MappedFile> mapped = MappedFile::open(notesPath, AtomicFile::readPadding);
        const std::optional<QByteArray> bytes = mapped ? std::nullopt : AtomicFile::read(notesPath);
        Result result;
        if (mapped)
            result.decoded = NoteJson::decodeNotes(mapped->data(), mapped->size(), mapped->capacity());
        else if (bytes)
            result.decoded = NoteJson::decodeNotes(*bytes);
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
