// Loading and saving the notes file, each beside a baseline measured in the same run on the same
// file: a bare simdjson parse for loading, a raw write of the same bytes for saving.
#include "BenchSettings.h"
#include "LibraryGenerator.h"
#include "model/NoteJson.h"
#include "platform/AtomicFile.h"
#include "platform/FolderHandle.h"
#include "store/DataFolders.h"
#include "store/NoteStore.h"
#include "store/NotesEncoder.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <malloc.h>
#include <memory>
#include <optional>
#include <simdjson.h>

using namespace nimbral;

namespace {

QTemporaryDir& workDir() {
    static QTemporaryDir dir;
    return dir;
}

QString libraryFolder(int notes) {
    return workDir().filePath(QStringLiteral("library-%1").arg(notes));
}

// Generated once per size; the store's own folder gets a copy before each benchmark.
qint64 prepareLibrary(int notes) {
    static QMap<int, qint64> sizes;
    if (!sizes.contains(notes))
        sizes[notes] = bench::writeLibrary(bench::generateLibrary(notes, 300), libraryFolder(notes));
    const QString local = DataFolders::localFolder();
    QDir(local).removeRecursively();
    QDir().mkpath(local);
    for (const char* name : {"/notes.json", "/folders.json"})
        QFile::copy(libraryFolder(notes) + QLatin1String(name), local + QLatin1String(name));
    return sizes[notes];
}

QString localNotes() {
    return DataFolders::localFolder() + QStringLiteral("/notes.json");
}

qint64 residentBytes() {
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : 0;
}

void BM_Load(benchmark::State& state) {
    const qint64 fileSize = prepareLibrary(int(state.range(0)));
    for (auto _ : state) {
        NoteStore store(bench::settings().defaults, bench::settings().prefs);
        benchmark::DoNotOptimize(store.notes().size());
    }
    state.SetBytesProcessed(state.iterations() * fileSize);
}

void BM_LoadBaseline_ReadAndParse(benchmark::State& state) {
    const qint64 fileSize = prepareLibrary(int(state.range(0)));
    for (auto _ : state) {
        // A fresh parser, as a load in a new process has.
        simdjson::dom::parser parser;
        const QByteArray bytes = *AtomicFile::read(localNotes());
        simdjson::dom::element root;
        if (parser.parse(bytes.constData(), size_t(bytes.size()), false).get(root))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(state.iterations() * fileSize);
}

void BM_LoadBaseline_ParseOnly(benchmark::State& state) {
    const qint64 fileSize = prepareLibrary(int(state.range(0)));
    const QByteArray bytes = *AtomicFile::read(localNotes());
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(bytes.constData(), size_t(bytes.size()), false).get(root))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(state.iterations() * fileSize);
}

// One note of the library edited through its binding, a different one each round.
void editOneNote(NoteStore& store, int round) {
    const Note& target = store.notes()[round % store.notes().size()];
    Note edited = target;
    edited.title = QStringLiteral("edit %1").arg(round);
    edited.pinned = !edited.pinned;
    store.binding(target.id).set(edited);
}

// Waits in the event loop until the save the store runs in the background has been reported.
void waitForSave(NoteStore& store) {
    while (store.isSaving() || store.hasPendingSave())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

enum class Edit { none, savedAtOnce, savedInBackground };

// Resident memory a store adds after loading, and after one note was edited and saved, beside the
// size of the notes file (counters; the time is not a figure). malloc_trim first, so memory freed
// before is not counted.
void residentMemory(benchmark::State& state, Edit edit) {
    const qint64 fileSize = prepareLibrary(int(state.range(0)));
    for (auto _ : state) {
        malloc_trim(0);
        const qint64 before = residentBytes();
        NoteStore store(bench::settings().defaults, bench::settings().prefs);
        if (edit != Edit::none) editOneNote(store, 1);
        if (edit == Edit::savedAtOnce) store.saveNow();
        if (edit == Edit::savedInBackground) {
            store.saveInBackground();
            waitForSave(store);
        }
        benchmark::DoNotOptimize(store.notes().size());
        const double added = double(residentBytes() - before);
        state.counters["file_MB"] = double(fileSize) / 1e6;
        state.counters["resident_MB"] = added / 1e6;
        state.counters["resident_per_file_byte"] = added / double(fileSize);
    }
}

void BM_ResidentMemoryAfterLoad(benchmark::State& state) {
    residentMemory(state, Edit::none);
}

void BM_ResidentMemoryAfterEdit(benchmark::State& state) {
    residentMemory(state, Edit::savedAtOnce);
}

void BM_ResidentMemoryAfterEditSavedInBackground(benchmark::State& state) {
    residentMemory(state, Edit::savedInBackground);
}

// Wall time the main thread spends outside the event loop's wait from `save` until the save it
// made or started has been reported: what a save takes from the window. The event dispatcher tells
// when the thread goes to wait and when it wakes.
double mainThreadBusySeconds(NoteStore& store, const std::function<void()>& save) {
    QElapsedTimer clock;
    clock.start();
    qint64 busy = 0;
    std::optional<qint64> since = 0;
    auto* dispatcher = QAbstractEventDispatcher::instance();
    const auto blocks = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&] {
        if (since) busy += clock.nsecsElapsed() - *std::exchange(since, std::nullopt);
    });
    const auto wakes = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&] {
        if (!since) since = clock.nsecsElapsed();
    });
    save();
    waitForSave(store);
    if (since) busy += clock.nsecsElapsed() - *since;
    QObject::disconnect(blocks);
    QObject::disconnect(wakes);
    return double(busy) / 1e9;
}

void saveFrom(NoteStore& store, bool inBackground) {
    if (inBackground)
        store.saveInBackground();
    else
        store.saveNow();
}


// The first write of a file this size after a load costs several times a later one, whatever writes
// it (the time goes to the kernel's copy of the bytes into the page cache). So every saving
// benchmark and its baselines write once untimed and are compared in the same state; the first
// write after a load has benchmarks of its own below.

// A store on the library that wrote its files twice already, `round` counting the edits made.
std::unique_ptr<NoteStore> storeAfterTwoSaves(int& round) {
    auto store = std::make_unique<NoteStore>(bench::settings().defaults, bench::settings().prefs);
    store->saveNow();
    editOneNote(*store, ++round);
    store->saveNow();
    return store;
}

// One note is edited, then the store saves at once.
void BM_SaveAfterOneEdit(benchmark::State& state) {
    const qint64 fileSize = prepareLibrary(int(state.range(0)));
    int round = 0;
    const auto store = storeAfterTwoSaves(round);
    for (auto _ : state) {
        state.PauseTiming();
        editOneNote(*store, ++round);
        state.ResumeTiming();
        store->saveNow();
    }
    state.SetBytesProcessed(state.iterations() * fileSize);
}

// The main thread's part of the save after one edit, when the store saves in the background as the
// debounced save does, and when it saves on the main thread as that save once did (the baseline).
void mainThreadBusyAfterOneEdit(benchmark::State& state, bool inBackground) {
    const qint64 fileSize = prepareLibrary(int(state.range(0)));
    int round = 0;
    const auto store = storeAfterTwoSaves(round);
    for (auto _ : state) {
        editOneNote(*store, ++round);
        state.SetIterationTime(mainThreadBusySeconds(*store, [&] { saveFrom(*store, inBackground); }));
    }
    state.SetBytesProcessed(state.iterations() * fileSize);
}

void BM_MainThreadBusy_SaveAfterOneEdit_InBackground(benchmark::State& state) {
    mainThreadBusyAfterOneEdit(state, true);
}

void BM_MainThreadBusy_SaveAfterOneEdit_OnMainThread(benchmark::State& state) {
    mainThreadBusyAfterOneEdit(state, false);
}

// The same for the first edit after a start: a store just loaded, no save made yet.
void mainThreadBusyFirstSaveAfterLoad(benchmark::State& state, bool inBackground) {
    for (auto _ : state) {
        prepareLibrary(int(state.range(0)));
        NoteStore store(bench::settings().defaults, bench::settings().prefs);
        editOneNote(store, 1);
        state.SetIterationTime(mainThreadBusySeconds(store, [&] { saveFrom(store, inBackground); }));
    }
}

void BM_MainThreadBusy_FirstSaveAfterLoad_InBackground(benchmark::State& state) {
    mainThreadBusyFirstSaveAfterLoad(state, true);
}

void BM_MainThreadBusy_FirstSaveAfterLoad_OnMainThread(benchmark::State& state) {
    mainThreadBusyFirstSaveAfterLoad(state, false);
}

// The first save after loading, and as its baseline the same bytes written atomically at that point.
void firstWriteAfterLoad(benchmark::State& state, bool byTheStore) {
    const qint64 fileSize = prepareLibrary(int(state.range(0)));
    const QByteArray bytes = *AtomicFile::read(localNotes());
    const QString path = workDir().filePath(QStringLiteral("baseline.json"));
    for (auto _ : state) {
        state.PauseTiming();
        prepareLibrary(int(state.range(0)));
        {
            NoteStore store(bench::settings().defaults, bench::settings().prefs);
            store.saveNow();
            editOneNote(store, 1);
            state.ResumeTiming();
            if (byTheStore)
                store.saveNow();
            else
                AtomicFile::write(path, bytes);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * fileSize);
}

void BM_FirstSaveAfterLoad(benchmark::State& state) {
    firstWriteAfterLoad(state, true);
}

void BM_FirstSaveBaseline_AtomicWriteAfterLoad(benchmark::State& state) {
    firstWriteAfterLoad(state, false);
}

// Only the encoding part of a save: the notes file's pieces after one note changed, copying the
// others from the file they were read from.
void BM_EncodeAfterOneEdit(benchmark::State& state) {
    prepareLibrary(int(state.range(0)));
    const auto folder = FolderHandle::open(DataFolders::localFolder(), FolderHandle::Links::follow);
    const FileRead file = folder->read(QStringLiteral("notes.json"));
    QList<JsonRange> ranges;
    QList<Note> notes = *NoteJson::decodeNotes(file.bytes, &ranges).value;
    NotesEncoder encoder;
    encoder.start(notes, ranges, *folder->openSame(QStringLiteral("notes.json"), file.identity));
    int round = 0;
    for (auto _ : state) {
        ++round;
        notes[round % notes.size()].title = QStringLiteral("edit %1").arg(round);
        benchmark::DoNotOptimize(encoder.encode(notes));
    }
}

// A save with no earlier file to copy from encodes every note.
void BM_EncodeEveryNote(benchmark::State& state) {
    prepareLibrary(int(state.range(0)));
    const QList<Note> notes = *NoteJson::decodeNotes(*AtomicFile::read(localNotes())).value;
    for (auto _ : state) {
        NotesEncoder encoder;
        benchmark::DoNotOptimize(encoder.encode(notes));
    }
}

// The same number of bytes, written atomically and flushed to disk like a save.
void BM_SaveBaseline_AtomicWrite(benchmark::State& state) {
    prepareLibrary(int(state.range(0)));
    const QByteArray bytes = *AtomicFile::read(localNotes());
    const QString path = workDir().filePath(QStringLiteral("baseline.json"));
    AtomicFile::write(path, bytes);
    for (auto _ : state)
        AtomicFile::write(path, bytes);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The same number of bytes, written to a file with no flush to disk.
void BM_SaveBaseline_PlainWrite(benchmark::State& state) {
    prepareLibrary(int(state.range(0)));
    const QByteArray bytes = *AtomicFile::read(localNotes());
    const QString path = workDir().filePath(QStringLiteral("baseline.json"));
    AtomicFile::write(path, bytes);
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

// Once each, the smaller library first: memory a larger run freed and the allocator kept would
// count against a smaller one.
BENCHMARK(BM_ResidentMemoryAfterLoad)->Arg(10000)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResidentMemoryAfterEdit)->Arg(10000)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResidentMemoryAfterEditSavedInBackground)
    ->Arg(10000)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResidentMemoryAfterLoad)->Arg(50000)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResidentMemoryAfterEdit)->Arg(50000)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResidentMemoryAfterEditSavedInBackground)
    ->Arg(50000)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadBaseline_ReadAndParse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadBaseline_ParseOnly)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveAfterOneEdit)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
// A fixed count: the time counted is a small part of each round, which writes the whole file.
BENCHMARK(BM_MainThreadBusy_SaveAfterOneEdit_InBackground)
    ->Arg(10000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_MainThreadBusy_SaveAfterOneEdit_OnMainThread)
    ->Arg(10000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_MainThreadBusy_FirstSaveAfterLoad_InBackground)
    ->Arg(10000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_MainThreadBusy_FirstSaveAfterLoad_OnMainThread)
    ->Arg(10000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_FirstSaveAfterLoad)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FirstSaveBaseline_AtomicWriteAfterLoad)
    ->Arg(10000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_EncodeAfterOneEdit)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EncodeEveryNote)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveBaseline_AtomicWrite)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveBaseline_PlainWrite)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
