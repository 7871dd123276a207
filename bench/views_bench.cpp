#include "BenchSettings.h"
#include "LibraryGenerator.h"
#include "editor/EditorBridge.h"
#include "editor/EditorContainer.h"
#include "store/NoteStore.h"
#include "text/RichTextEditor.h"
#include "text/TextConventions.h"
#include "text/TextDocumentConverter.h"
#include "views/NoteMenu.h"
#include "views/NoteRowDelegate.h"
#include "views/NotesListColumn.h"
#include "views/NotesListView.h"

#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <benchmark/benchmark.h>

using namespace nimbral;

namespace {

// A search keystroke in a 10,000-note library, from the typed query to the repainted list. Each
// iteration types the next character or takes it back. With the first pair both queries find the
// same notes, as typing on within a word mostly does; with the second, every step lists other notes.
constexpr int noteCount = 10'000;
const QStringList queries = {QStringLiteral("projec"), QStringLiteral("project")};
const QStringList otherNotesQueries = {QStringLiteral("idea"), QStringLiteral("idea t")};
// Eighteen two-word queries, none inside another and more than a search remembers, so every step
// reads the notes' text again: the cost of a query not typed lately.
const QStringList newQueries = [] {
    const QStringList words = {"meeting", "project", "groceries", "idea", "review",   "budget",
                               "travel",  "notes",   "design",    "call", "schedule", "draft",
                               "the",     "and",     "with",      "for",  "naïve",    "select"};
    QStringList made;
    for (qsizetype i = 0; i < words.size(); ++i)
        made.append(words[i] + u' ' + words[(i + 7) % words.size()].left(2));
    return made;
}();

const bench::Library& library() {
    static const bench::Library shared = bench::generateLibrary(noteCount, 300);
    return shared;
}

// The library in a store, shown by the notes list column.
struct ListedLibrary {
    QTemporaryDir dir;
    NoteStore store{bench::settings().defaults, bench::settings().prefs, dir.path()};
    NotesListColumn column{
        NoteMenu{store, bench::settings().prefs, [](const Alert&) { return qsizetype(1); }}};

    ListedLibrary() {
        store.setFolders(library().folders);
        store.setNotes(library().notes);
        column.resize(NotesListColumn::width, 800);
        column.show();
        QApplication::processEvents(); // lays the rows out
    }
};

// The baseline's list: the library's titles in a QListView as wide as the notes list.
struct PlainTitleList {
    QStringList titles;
    QStringListModel model;
    QListView view;

    PlainTitleList() {
        for (const Note& note : library().notes)
            titles.append(note.title);
        view.setModel(&model);
        view.resize(NotesListColumn::width, 800);
        view.show();
        QApplication::processEvents(); // shows the window, as the notes list's is shown
    }
};

void notesListKeystrokes(benchmark::State& state, const QStringList& typed) {
    ListedLibrary listed;
    NotesListColumn& column = listed.column;
    int step = 0;
    for (auto _ : state) {
        listed.store.setSearchQuery(typed[step++ % typed.size()]);
        column.list()->viewport()->repaint();
    }
    state.counters["listed"] = column.list()->model()->rowCount();
}

void BM_SearchKeystroke_NotesList(benchmark::State& state) {
    notesListKeystrokes(state, queries);
}

void BM_SearchKeystroke_NotesList_OtherNotes(benchmark::State& state) {
    notesListKeystrokes(state, otherNotesQueries);
}

void BM_SearchKeystroke_NotesList_NewQuery(benchmark::State& state) {
    notesListKeystrokes(state, newQueries);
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
        benchmark::DoNotOptimize(store.listing());
    }
}

// The baseline: a plain list of the titles, filtered by substring and repainted.
void plainTitleListKeystrokes(benchmark::State& state, const QStringList& typed) {
    PlainTitleList list;
    int step = 0;
    for (auto _ : state) {
        const QString& query = typed[step++ % typed.size()];
        QStringList shown;
        for (const QString& title : list.titles)
            if (title.contains(query, Qt::CaseInsensitive)) shown.append(title);
        list.model.setStringList(shown);
        list.view.viewport()->repaint();
    }
    state.counters["listed"] = list.model.rowCount();
}

void BM_SearchKeystroke_PlainTitleList(benchmark::State& state) {
    plainTitleListKeystrokes(state, queries);
}

void BM_SearchKeystroke_PlainTitleList_OtherNotes(benchmark::State& state) {
    plainTitleListKeystrokes(state, otherNotesQueries);
}

void BM_SearchKeystroke_PlainTitleList_NewQuery(benchmark::State& state) {
    plainTitleListKeystrokes(state, newQueries);
}

// A typical note: about 3 KB of prose with bold words, a heading and a bulleted list.
StyledText typicalText(int variant) {
    using namespace TextConventions;
    const Attributes body = bodyAttributes();
    Attributes bold = body;
    bold.font = body.font->withBold();
    Attributes heading = body;
    heading.font = FontDescription::system(20, FontDescription::bold);
    Attributes bullet = body;
    bullet.paragraphStyle = listParagraphStyle(0, QStringLiteral("• "), body);
    StyledText text;
    text.append(QStringLiteral("Planning notes %1\n").arg(variant), heading);
    while (text.length() < 3000) {
        text.append(QStringLiteral("We met the client about the project "), body);
        text.append(QStringLiteral("on Tuesday"), bold);
        text.append(QStringLiteral(" and agreed on the plan for the next weeks, with a review at the end.\n"),
                    body);
        text.append(QStringLiteral("• pack the charger, the passport and the tickets\n"), bullet);
    }
    return text;
}

Note typicalNote(int variant) {
    Note note(NoteKind::text);
    note.blocks[0].rtfd = RichTextEditor::data(typicalText(variant));
    note.title = note.derivedTitle();
    return note;
}

// Selecting a note in the 10,000-note library until the editor column is painted. Two typical notes
// take turns, so every step opens a note.
void BM_SelectNote_Editor(benchmark::State& state) {
    QTemporaryDir dir;
    NoteStore store(bench::settings().defaults, bench::settings().prefs, dir.path());
    EditorBridge::shared().setPrefs(bench::settings().prefs);
    QList<Note> notes = library().notes;
    const QList<Note> typical = {typicalNote(1), typicalNote(2)};
    notes += typical;
    store.setFolders(library().folders);
    store.setNotes(notes);
    EditorContainer editor(store, bench::settings().prefs);
    editor.resize(700, 800);
    editor.show();
    int step = 0;
    for (auto _ : state) {
        store.setSelectedID(typical[step++ % 2].id);
        QApplication::processEvents();
        editor.repaint();
    }
    state.counters["opened"] = editor.noteEditor() != nullptr;
}

// The baseline: a bare QTextEdit given the same text as HTML, and painted.
void BM_SelectNote_PlainTextEdit(benchmark::State& state) {
    QStringList html;
    for (int variant : {1, 2}) {
        QTextDocument document;
        TextDocumentConverter::setText(document, typicalText(variant));
        html.append(document.toHtml());
    }
    QTextEdit edit;
    edit.resize(700, 800);
    edit.show();
    int step = 0;
    for (auto _ : state) {
        edit.setHtml(html[step++ % 2]);
        edit.repaint();
    }
}

// Scrolling the notes list of the whole library by one page until repainted, down and back up.
// One page down or up (twenty of each in turn) and the repaint.
void scrollPages(benchmark::State& state, QAbstractItemView& view) {
    QScrollBar* bar = view.verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        bar->triggerAction(step++ % 40 < 20 ? QAbstractSlider::SliderPageStepAdd
                                            : QAbstractSlider::SliderPageStepSub);
        view.viewport()->repaint();
    }
    state.counters["pages"] = double(bar->maximum()) / bar->pageStep();
}

// Scrolling the notes list of the whole library by one page until repainted.
void BM_ScrollPage_NotesList(benchmark::State& state) {
    ListedLibrary listed;
    scrollPages(state, *listed.column.list());
}

// The baseline: the same scrolling in a plain list of the titles.
void BM_ScrollPage_PlainTitleList(benchmark::State& state) {
    PlainTitleList list;
    list.model.setStringList(list.titles);
    QApplication::processEvents(); // lays the rows out
    scrollPages(state, list.view);
}

} // namespace

BENCHMARK(BM_SearchKeystroke_PlainTitleList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke_NotesList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke_SectionsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke_PlainTitleList_OtherNotes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke_NotesList_OtherNotes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke_PlainTitleList_NewQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke_NotesList_NewQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectNote_PlainTextEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectNote_Editor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollPage_PlainTitleList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollPage_NotesList)->Unit(benchmark::kMillisecond);
