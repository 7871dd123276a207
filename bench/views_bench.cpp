#include "BenchSettings.h"
#include "LibraryGenerator.h"
#include "store/NoteStore.h"
#include "views/NoteMenu.h"
#include "views/NoteRowDelegate.h"
#include "views/NotesListColumn.h"
#include "views/NotesListView.h"

#include <QListView>
#include <QStringListModel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace nimbral;

namespace {

// A search keystroke in a 10,000-note library, from the typed query to the repainted list. Each
// iteration types the next character or takes it back, so every step changes what is listed.
constexpr int noteCount = 10'000;
const QStringList queries = {QStringLiteral("projec"), QStringLiteral("project")};

const bench::Library& library() {
    static const bench::Library shared = bench::generateLibrary(noteCount, 300);
    return shared;
}

void BM_SearchKeystroke_NotesList(benchmark::State& state) {
    QTemporaryDir dir;
    NoteStore store(bench::settings().defaults, bench::settings().prefs, dir.path());
    store.setFolders(library().folders);
    store.setNotes(library().notes);
    NotesListColumn column(
        NoteMenu{store, bench::settings().prefs, [](const Alert&) { return qsizetype(1); }});
    column.resize(NotesListColumn::width, 800);
    column.show();
    int step = 0;
    for (auto _ : state) {
        store.setSearchQuery(queries[step++ % 2]);
        column.list()->viewport()->repaint();
    }
    state.counters["listed"] = column.list()->model()->rowCount();
}

// The store's share of a keystroke: the search and the sections alone, with no view.
void BM_SearchKeystroke_SectionsOnly(benchmark::State& state) {
    QTemporaryDir dir;
    NoteStore store(bench::settings().defaults, bench::settings().prefs, dir.path());
    store.setFolders(library().folders);
    store.setNotes(library().notes);
    int step = 0;
    for (auto _ : state) {
        store.setSearchQuery(queries[step++ % 2]);
        benchmark::DoNotOptimize(store.listSections());
    }
}

// The baseline: a plain list of the titles, filtered by substring and repainted.
void BM_SearchKeystroke_PlainTitleList(benchmark::State& state) {
    QStringList titles;
    for (const Note& note : library().notes)
        titles.append(note.title);
    QStringListModel model;
    QListView view;
    view.setModel(&model);
    view.resize(NotesListColumn::width, 800);
    view.show();
    int step = 0;
    for (auto _ : state) {
        const QString& query = queries[step++ % 2];
        QStringList shown;
        for (const QString& title : titles)
            if (title.contains(query, Qt::CaseInsensitive)) shown.append(title);
        model.setStringList(shown);
        view.viewport()->repaint();
    }
    state.counters["listed"] = model.rowCount();
}

} // namespace

BENCHMARK(BM_SearchKeystroke_PlainTitleList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke_NotesList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke_SectionsOnly)->Unit(benchmark::kMillisecond);
