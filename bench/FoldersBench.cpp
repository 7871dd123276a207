/*
 * Builds one seeded library of 10,000 notes and 300 folders in a private temporary folder, loads
 * it into a NoteStore, and times listing, searching and sidebar work against it. library() builds
 * the library once, and every benchmark uses that same store. So the list and search benchmarks
 * set the folder filter and query they need, because the previous benchmark leaves its own in
 * place. listSections makes one untimed call first and then reports the notes listed per
 * iteration. The sidebar benchmark swaps in its own folders and restores the saved ones
 * afterwards. The plain-substring baseline gives a floor for the search timings.
 */
#include "BenchSettings.h"
#include "LibraryGenerator.h"
#include "store/FolderTree.h"
#include "store/NoteSearch.h"
#include "store/NoteStore.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace nimbral;

namespace {

// A library like a heavy user's: 10,000 notes of a few hundred words spread over three years,
// a few pinned, most of them in folders nested up to six deep.
constexpr int noteCount = 10'000;
// Passed to generateFolders with the same seed as the notes' generator, but that generator is
// separate.
constexpr int libraryFolders = 300;
const QString rareWord = QStringLiteral("zephyrine");

// Plain English words are mixed with accented, Greek and Turkish letters, a German ß and digits,
// so case-insensitive matching is exercised beyond ASCII.
const QStringList words = {
    "meeting", "project", "budget", "review",  "garden",  "recipe", "travel", "invoice", "client",
    "draft",   "plan",    "weekly", "notes",   "ideas",   "code",   "design", "report",  "call",
    "school",  "family",  "health", "reading", "music",   "photos", "taxes",  "house",   "car",
    "Monday",  "Friday",  "agenda", "summary", "minutes", "tasks",  "follow", "update",  "Über",
    "café",    "naïve",   "résumé", "Straße",  "ΟΔΟΣ",    "ışık",   "2026",   "Q3",      "v1.2"};

// Draws count words uniformly, with replacement, from the shared generator and joins them with
// single spaces. A count of 0 gives an empty string.
QString sentence(QRandomGenerator& random, int count) {
    QStringList picked;
    for (int i = 0; i < count; ++i)
        picked.append(words[random.bounded(words.size())]);
    return picked.join(u' ');
}

QList<Note> makeNotes(const QList<Folder>& folders, QRandomGenerator& random) {
    const Date now = Dates::now();
    QList<Note> notes;
    notes.reserve(noteCount);
    for (int i = 0; i < noteCount; ++i) {
        // An index ending in 9 makes a checklist, so there are 1,000 checklists and 9,000 text
        // notes.
        Note note(i % 10 == 9 ? NoteKind::checklist : NoteKind::text);
        // bounded(120) yields 0 to 119, so a body has 40 to 159 words.
        QString body = sentence(random, 40 + random.bounded(120));
        // The indices are 7, 2007, 4007, 6007 and 8007, and none of them ends in 9, so all five
        // are text notes.
        if (i % 2000 == 7) body += u' ' + rareWord; // five notes hold the rare word in their text
        if (note.kind == NoteKind::text) {
            note.blocks.first().preview = sentence(random, 4) + u'\n' + body;
            note.title = note.derivedTitle();
        } else {
            note.title = sentence(random, 3);
            // Every body has at least 40 words, so each checklist gets exactly 12 items, each
            // ticked half the time.
            for (const QString& line : body.split(u' ').mid(0, 12))
                note.checklist.append({QUuid::createUuid(), line, random.bounded(2) == 0});
            // The indices 9, 2009, 4009, 6009 and 8009 all end in 9, so they are checklists and
            // get the rare word as an unticked 13th item. With the text notes, ten notes hold it
            // in all.
            if (i % 2000 == 9) note.checklist.append({QUuid::createUuid(), rareWord, false});
        }
        // Spreads update times uniformly over up to 94,608,000 seconds (three 365-day years)
        // before now.
        note.updated = now - random.bounded(3 * 365 * 86'400);
        note.pinned = random.bounded(100) == 0;
        // Three notes in four are filed in a uniformly chosen folder. The rest keep no folder id,
        // and those are the notes the unfiled benchmark lists.
        if (random.bounded(4) != 0) note.folderID = folders[random.bounded(folders.size())].id;
        notes.append(note);
    }
    return notes;
}

struct Library {
    Library() {
        QRandomGenerator random(20261119);
        folders = bench::generateFolders(libraryFolders, 20261119);
        notes = makeNotes(folders, random);
        store = std::make_unique<NoteStore>(bench::settings().defaults, bench::settings().prefs, dir.path());
        store->setFolders(folders);
        store->setNotes(notes);
        const FolderTree tree(folders);
        for (const Folder& folder : folders) {
            // withSubfolders is the first top-level folder that has children, and leaf is the
            // first folder of any level that has none. The benchmarks that use them dereference
            // these, so they rely on the seeded 300 folders producing both.
            if (!folder.parent && tree.hasChildren(folder.id) && !withSubfolders) withSubfolders = folder.id;
            if (!tree.hasChildren(folder.id) && !leaf) leaf = folder.id;
        }
    }

    // Members are destroyed in reverse order, so the store goes before this temporary folder is
    // removed.
    QTemporaryDir dir;
    QList<Folder> folders;
    QList<Note> notes;
    std::unique_ptr<NoteStore> store;
    std::optional<QUuid> withSubfolders, leaf;
};

// Built on the first call, which each benchmark makes before its timed loop, so generating the
// library is never timed.
Library& library() {
    static Library instance;
    return instance;
}

void listSections(benchmark::State& state, const FolderFilter& filter, const QString& query) {
    NoteStore& store = *library().store;
    store.setFolderFilter(filter);
    store.setSearchQuery(query);
    store.listSections(); // fills the search cache, as the keystroke before this one did
    // Accumulates over all iterations and is divided by the iteration count at the end. For
    // example, 10 iterations of 7,500 notes each give 75,000 / 10 = 7,500 notes listed.
    qsizetype listed = 0;
    for (auto _ : state) {
        const QList<NoteSection> sections = store.listSections();
        for (const NoteSection& section : sections)
            listed += section.notes.size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["notes listed"] = double(listed) / double(state.iterations());
}

void BM_ListSections_All(benchmark::State& state) {
    listSections(state, FolderFilter::all(), {});
}
void BM_ListSections_Unfiled(benchmark::State& state) {
    listSections(state, FolderFilter::unfiled(), {});
}
void BM_ListSections_FolderWithSubfolders(benchmark::State& state) {
    listSections(state, FolderFilter::folder(*library().withSubfolders), {});
}
void BM_ListSections_FolderWithoutSubfolders(benchmark::State& state) {
    listSections(state, FolderFilter::folder(*library().leaf), {});
}
void BM_ListSections_SearchPlainTextOnly(benchmark::State& state) {
    // The query is the rare word with all folders shown, so all but the ten notes that hold it are
    // rejected.
    listSections(state, FolderFilter::all(), rareWord);
}

// A keystroke right after an edit: the edited note's text is folded again and the others are
// found by id.
void BM_ListSections_SearchAfterAnEdit(benchmark::State& state) {
    NoteStore& store = *library().store;
    store.setFolderFilter(FolderFilter::all());
    store.setSearchQuery(rareWord);
    store.listSections();
    // Takes the note at index 5,000 in the store's own order. The edit stays in the shared store
    // for every benchmark that runs after this one.
    const QUuid edited = store.notes()[noteCount / 2].id;
    int round = 0;
    for (auto _ : state) {
        Note note = store.binding(edited).get();
        // The round number changes the text on each iteration, so every set stores text that
        // differs from the last.
        note.blocks.first().preview = QStringLiteral("Edited\n") + QString::number(++round);
        store.binding(edited).set(note);
        benchmark::DoNotOptimize(store.listSections());
    }
}

// The first keystroke of a session folds every note's title and text once.
void BM_Search_FirstKeystroke(benchmark::State& state) {
    // The notes are copied outside the loop. A new NoteSearch on each iteration starts empty, so
    // every iteration pays the first-keystroke cost.
    const QList<Note> notes = library().store->sortedNotes();
    for (auto _ : state) {
        NoteSearch search;
        benchmark::DoNotOptimize(search.matches(notes, rareWord));
    }
}

// Baseline: as many case-insensitive substring tests as the search makes (every title, then the
// text of every note whose title does not match), over strings made beforehand.
void BM_Baseline_CaseInsensitiveSubstringTests(benchmark::State& state) {
    // Titles and plain texts are built before the loop, so only the tests are timed. The || skips
    // a note's text whenever its title already matches.
    QStringList titles, texts;
    for (const Note& note : library().notes) {
        titles.append(note.title);
        texts.append(note.plainText());
    }
    qsizetype found = 0;
    for (auto _ : state) {
        for (qsizetype i = 0; i < titles.size(); ++i)
            if (titles[i].contains(rareWord, Qt::CaseInsensitive) ||
                texts[i].contains(rareWord, Qt::CaseInsensitive))
                ++found;
        benchmark::DoNotOptimize(found);
    }
    state.counters["matches"] = double(found) / double(state.iterations());
}

// The sidebar with n folders: the expanded tree, then every row's total count.
void BM_Sidebar_TreeAndCounts(benchmark::State& state) {
    NoteStore& store = *library().store;
    const QList<Folder> saved = store.folders();
    // Range(125, 1000) with multiplier 2 runs 125, 250, 500 and 1000 folders, all drawn from the
    // library's seed.
    QList<Folder> folders = bench::generateFolders(int(state.range(0)), 20261119);
    for (Folder& folder : folders) // every row visible
        folder.expanded = true;
    store.setFolders(folders);
    for (auto _ : state) {
        const QList<FolderItem> rows = store.folderTree(true);
        const FolderCounts counts = store.folderCounts();
        int total = 0;
        for (const FolderItem& row : rows)
            total += counts.totalNoteCount(row.folder.id) + counts.noteCount(row.folder.id);
        benchmark::DoNotOptimize(total);
    }
    // Restores the library's 300 folders for whatever runs next.
    store.setFolders(saved);
    // Together with Complexity(), this lets the library fit a growth curve over the four folder
    // counts.
    state.SetComplexityN(state.range(0));
}

} // namespace

// Benchmarks run in this order, so every list benchmark after BM_ListSections_SearchAfterAnEdit
// sees its edited note.
BENCHMARK(BM_Baseline_CaseInsensitiveSubstringTests)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSections_SearchPlainTextOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSections_SearchAfterAnEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search_FirstKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSections_All)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSections_Unfiled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSections_FolderWithSubfolders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSections_FolderWithoutSubfolders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sidebar_TreeAndCounts)
    ->RangeMultiplier(2)
    ->Range(125, 1000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);
