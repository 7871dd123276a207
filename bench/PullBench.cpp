/*
 * Times how a NoteStore picks up a notes file rewritten by another computer. The baselines are a
 * bare stat, a simdjson parse of the file read from disk, and a parse of bytes already in memory.
 * fixture(count) builds, once per note count, a temporary folder holding notes.json with its own
 * modification stamp and an empty folders.json, then opens a store on it. That fixture lives until
 * exit and is shared by every benchmark with the same count. Two encodings alternate, the original
 * and one with ten notes edited, so each rewrite changes both content and stamp.
 */
#include "BenchSettings.h"
#include "RemoteWrite.h"
#include "model/NoteJson.h"
#include "platform/AtomicFile.h"
#include "store/NoteStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <random>
#include <simdjson.h>
#include <sys/stat.h>

using namespace nimbral;
using nimbral::bench::writeAsAnotherComputer;

namespace {

// A library of text notes of a realistic size: a few paragraphs of plain text and styled bytes.
QList<Note> library(int count) {
    // The fixed seed gives the same library on every call.
    std::mt19937 random(7);
    QList<Note> notes;
    notes.reserve(count);
    for (int i = 0; i < count; ++i) {
        Note note(NoteKind::text);
        note.title = QStringLiteral("Note %1").arg(i);
        QString text = note.title;
        // Adds 40 to 119 words, each numbered from 0 to 4999.
        for (int words = 40 + int(random() % 80); words > 0; --words)
            text += QStringLiteral(" word%1").arg(random() % 5000);
        note.blocks.first().preview = text;
        // 600 to 1,799 styled bytes, each taken from the generator.
        QByteArray styled(600 + int(random() % 1200), Qt::Uninitialized);
        for (char& byte : styled)
            byte = char(random());
        note.blocks.first().rtfd = styled;
        // Sets each update time count - i behind creation. With 1,000 notes, note 0 is 1,000
        // behind and note 999 is 1 behind.
        note.updated = note.created - double(count - i);
        notes.append(note);
    }
    return notes;
}

struct Fixture {
    explicit Fixture(int count) {
        const QList<Note> notes = library(count);
        QList<Note> changed = notes;
        // Edits ten evenly spaced notes; with 1,000 notes these are 0, 100, …, 900. Each gets
        // extra text and an update time 1e6 later.
        for (int i = 0; i < 10; ++i) {
            Note& note = changed[(i * count) / 10];
            note.blocks.first().preview += QStringLiteral(" edited elsewhere");
            note.updated += 1e6;
        }
        versions = {NoteJson::encodeNotes(notes), NoteJson::encodeNotes(changed)};
        notesFile = folder.path() + QStringLiteral("/notes.json");
        // The post-increment gives every later write a larger stamp, and so a new modification
        // time.
        writeAsAnotherComputer(notesFile, versions[0], stamp++);
        AtomicFile::write(folder.path() + QStringLiteral("/folders.json"), "[]");
        // Opened after both files exist on disk.
        store =
            std::make_unique<NoteStore>(bench::settings().defaults, bench::settings().prefs, folder.path());
    }

    QTemporaryDir folder;
    QString notesFile;
    std::array<QByteArray, 2> versions;
    qint64 stamp = 1'700'000'000;
    std::unique_ptr<NoteStore> store;
};

Fixture& fixture(int count) {
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    // operator[] inserts an empty pointer for a new count, and the fixture is then built once for
    // it.
    auto& made = fixtures[count];
    if (!made) made = std::make_unique<Fixture>(count);
    return *made;
}

// Baseline: reading the same file and parsing it with simdjson, nothing else.
void BM_RawParse(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        // The read is inside the loop, so each iteration times both reading and parsing.
        // BM_RawParseInMemory shows the cost of the parse alone.
        const auto bytes = AtomicFile::read(f.notesFile);
        simdjson::dom::element root;
        if (parser.parse(bytes->constData(), size_t(bytes->size()), false).get(root))
            state.SkipWithError("parse");
        benchmark::DoNotOptimize(root);
    }
}

// Baseline without the read: parsing bytes already in memory.
void BM_RawParseInMemory(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    const auto bytes = AtomicFile::read(f.notesFile);
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(bytes->constData(), size_t(bytes->size()), false).get(root))
            state.SkipWithError("parse");
        benchmark::DoNotOptimize(root);
    }
}

// Another computer changed 10 notes; the store reads, decodes and merges the file.
void BM_PullTenChanges(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    // Starts at 1 because the fixture first wrote versions[0]. Alternating means every write
    // differs from the file the store last saw.
    int version = 1;
    for (auto _ : state) {
        // The write is excluded from the timing, so only pullFromDisk is measured.
        state.PauseTiming();
        writeAsAnotherComputer(f.notesFile, f.versions[version], f.stamp++);
        version = 1 - version;
        state.ResumeTiming();
        benchmark::DoNotOptimize(f.store->pullFromDisk());
    }
}

// Baseline: one attribute read of the notes file.
void BM_Stat(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    const QByteArray path = QFile::encodeName(f.notesFile);
    for (auto _ : state) {
        struct stat info {};
        benchmark::DoNotOptimize(::stat(path.constData(), &info));
    }
}

// Nothing changed since the store's last read: the check ends after the attribute read.
void BM_CheckWithoutChange(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    // One untimed pull catches up with the latest write, which may come from BM_PullTenChanges run
    // earlier with the same count. After it, every timed pull finds the same stamp.
    f.store->pullFromDisk();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.store->pullFromDisk());
}

BENCHMARK(BM_RawParse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawParseInMemory)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PullTenChanges)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
// Stat and check run only at 10,000, so they reuse the fixture that the pull benchmarks built.
BENCHMARK(BM_Stat)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckWithoutChange)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
