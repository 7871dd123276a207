// The block document against one text view holding the same text: opening a note of 100 text
// blocks and 20 structured blocks until laid out, and a keystroke in its last block against the
// same keystroke in a note of one block. A pull of ten remote changes to that note while it is
// open, against the same pull with no note open, counting the block views made anew.
#include "BenchSettings.h"
#include "RemoteWrite.h"
#include "editor/BlockTextEditor.h"
#include "editor/BlockTextView.h"
#include "editor/DocumentEditor.h"
#include "editor/EditorBridge.h"
#include "editor/EditorContainer.h"
#include "editor/NoteEditor.h"
#include "model/DocumentBlocks.h"
#include "model/NoteJson.h"
#include "store/NoteStore.h"
#include "text/RichTextEditor.h"
#include "text/TextConventions.h"
#include "text/TextDocumentConverter.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <array>
#include <benchmark/benchmark.h>

using namespace nimbral;
using nimbral::bench::writeAsAnotherComputer;

namespace {

constexpr int textBlocks = 100;
constexpr int structuredEvery = 5; // one structured block after every fifth text block: 20 in all

StyledText blockText(int index) {
    StyledText text;
    const Attributes body = TextConventions::bodyAttributes();
    for (int line = 0; line < 5; ++line)
        text.append(QStringLiteral("Block %1, line %2: we agreed on the plan and the dates.%3")
                        .arg(index)
                        .arg(line)
                        .arg(line < 4 ? QStringLiteral("\n") : QString()),
                    body);
    return text;
}

Block textBlock(const StyledText& text) {
    Block block(BlockKind::text);
    block.rtfd = RichTextEditor::data(text);
    block.preview = text.string();
    return block;
}

Block structuredBlock(int index) {
    static const BlockKind kinds[] = {BlockKind::checklist, BlockKind::board, BlockKind::mindmap,
                                      BlockKind::drawing};
    Block block(kinds[index % 4]);
    for (int i = 0; i < 5; ++i)
        block.checklist.append(
            ChecklistItem{QUuid::createUuid(), QStringLiteral("Item %1").arg(i), i % 2 == 0});
    return block;
}

QList<Block> longDocument() {
    QList<Block> blocks;
    for (int i = 0; i < textBlocks; ++i) {
        blocks.append(textBlock(blockText(i)));
        if ((i + 1) % structuredEvery == 0) blocks.append(structuredBlock(i / structuredEvery));
    }
    return blocks;
}

StyledText allText() {
    StyledText text;
    for (int i = 0; i < textBlocks; ++i) {
        text.append(blockText(i));
        text.append(QStringLiteral("\n"), TextConventions::bodyAttributes());
    }
    return text;
}

// A store holding one text note of `blocks`, selected.
struct Document {
    QTemporaryDir dir;
    NoteStore store{bench::settings().defaults, bench::settings().prefs, dir.path()};
    QUuid note;

    explicit Document(const QList<Block>& blocks) {
        EditorBridge::shared().setPrefs(bench::settings().prefs);
        store.setNotes({});
        note = store.add(NoteKind::text);
        Note n = store.binding(note).get();
        n.blocks = blocks;
        store.binding(note).set(n);
    }
};

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Runs the event loop until the document's column stops growing: views made late measure their
// text and ask for another round of layout, which moves the blocks after them.
void settleLayout(const QScrollArea& document) {
    for (int height = -1; height != document.widget()->height();) {
        height = document.widget()->height();
        settle();
    }
}

void openDocument(benchmark::State& state) {
    Document d(longDocument());
    for (auto _ : state) {
        DocumentEditor editor(d.store, d.note);
        editor.resize(700, 800);
        editor.show();
        settle();
        editor.widget()->layout()->activate();
    }
    state.SetLabel("100 text blocks and 20 structured blocks, shown and laid out");
}
BENCHMARK(openDocument)->Unit(benchmark::kMillisecond);

void openOneTextView(benchmark::State& state) {
    const StyledText text = allText();
    for (auto _ : state) {
        QTextEdit view;
        view.resize(700, 800);
        TextDocumentConverter::setText(*view.document(), text,
                                       {Appearance::light, 72.0 / view.logicalDpiY()});
        view.show();
        settle();
        view.document()->documentLayout()->documentSize();
    }
    state.SetLabel("baseline: the same text in one QTextEdit, shown and laid out");
}
BENCHMARK(openOneTextView)->Unit(benchmark::kMillisecond);

void typeAndDelete(QWidget* view) {
    QTest::keyClick(view, Qt::Key_A);
    QTest::keyClick(view, Qt::Key_Backspace);
    view->repaint();
}

// Two keys at the end of the document's last text block.
void keystrokeIn(benchmark::State& state, const QList<Block>& blocks) {
    Document d(blocks);
    DocumentEditor editor(d.store, d.note);
    editor.resize(700, 800);
    editor.show();
    const QUuid last = DocumentBlocks::textBlockIDs(blocks).last();
    editor.ensureView(last);
    settleLayout(editor);
    BlockTextView* view = editor.textEditor(last)->textView();
    // Scrolled to once the blocks have their places, so the typing happens where it shows.
    editor.ensureWidgetVisible(view);
    view->setFocus();
    view->setSelectedRange({view->textLength(), 0});
    settle();
    for (auto _ : state)
        typeAndDelete(view->viewport());
}

void keystrokeInLastBlock(benchmark::State& state) {
    keystrokeIn(state, longDocument());
    state.SetLabel("two keys in the last of 120 blocks");
}
BENCHMARK(keystrokeInLastBlock)->Unit(benchmark::kMicrosecond);

void keystrokeInOneBlock(benchmark::State& state) {
    keystrokeIn(state, {textBlock(blockText(textBlocks - 1))});
    state.SetLabel("baseline: the same two keys in a note of that one block");
}
BENCHMARK(keystrokeInOneBlock)->Unit(benchmark::kMicrosecond);

// The open note as another computer wrote it, in turn with ten of its text blocks reworded and as
// it was: every pull changes those ten blocks.
struct RemoteVersions {
    std::array<QByteArray, 2> files;
    QList<QUuid> changed;

    explicit RemoteVersions(const Note& note) {
        const QList<QUuid> texts = DocumentBlocks::textBlockIDs(note.blocks);
        for (qsizetype i = 5; i < texts.size(); i += 10)
            changed.append(texts[i]);
        Note edited = note;
        for (Block& block : edited.blocks) {
            if (!changed.contains(block.id)) continue;
            StyledText text = RichTextEditor::load(*block.rtfd).value_or(StyledText());
            text.append(QStringLiteral(" Reworded elsewhere."), TextConventions::bodyAttributes());
            block.rtfd = RichTextEditor::data(text);
            block.preview = text.string();
        }
        edited.updated += 1e6;
        Note back = note;
        back.updated += 2e6;
        files = {NoteJson::encodeNotes({edited}), NoteJson::encodeNotes({back})};
    }
};

bool isReworded(const Note& note, const QUuid& block) {
    const auto found =
        std::find_if(note.blocks.cbegin(), note.blocks.cend(), [&](const Block& b) { return b.id == block; });
    return found != note.blocks.cend() && found->preview.endsWith(QStringLiteral(" Reworded elsewhere."));
}

// Pulls the two versions in turn; with `open`, the note is open in an editor column and the block
// views that are not the same objects after the pull are counted.
void pullTenChanges(benchmark::State& state, bool open) {
    Document d(longDocument());
    d.store.saveNow();
    const RemoteVersions remote(d.store.binding(d.note).get());
    std::unique_ptr<EditorContainer> column;
    if (open) {
        column = std::make_unique<EditorContainer>(d.store, bench::settings().prefs);
        column->resize(700, 800);
        column->show();
        settle();
    }
    const auto blockWidgets = [&] {
        QHash<QUuid, QPointer<QWidget>> widgets;
        DocumentEditor* document =
            column && column->noteEditor() ? column->noteEditor()->document() : nullptr;
        if (document)
            for (const Block& block : d.store.binding(d.note).get().blocks)
                widgets.insert(block.id, document->blockWidget(block.id));
        return widgets;
    };
    const QString notesFile = d.store.fileURL();
    qint64 stamp = 1'700'000'000;
    qsizetype version = 0;
    double rebuilt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        writeAsAnotherComputer(notesFile, remote.files[size_t(version)], stamp++);
        const QHash<QUuid, QPointer<QWidget>> before = blockWidgets();
        state.ResumeTiming();
        d.store.pullFromDisk();
        settle();
        state.PauseTiming();
        const QHash<QUuid, QPointer<QWidget>> after = blockWidgets();
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            rebuilt += before.value(it.key()) != it.value() ? 1 : 0;
        if (isReworded(d.store.binding(d.note).get(), remote.changed.first()) != (version == 0))
            state.SkipWithError("the pull did not take the other computer's version");
        version = 1 - version;
        state.ResumeTiming();
    }
    state.counters["viewsRebuilt"] = benchmark::Counter(rebuilt, benchmark::Counter::kAvgIterations);
}

void pullTenChangesIntoOpenNote(benchmark::State& state) {
    pullTenChanges(state, true);
    state.SetLabel("ten of the 100 text blocks of the open note changed elsewhere, pulled and shown");
}
BENCHMARK(pullTenChangesIntoOpenNote)->Unit(benchmark::kMillisecond);

void pullTenChangesWithNoNoteOpen(benchmark::State& state) {
    pullTenChanges(state, false);
    state.SetLabel("baseline: the same pull with no editor open");
}
BENCHMARK(pullTenChangesWithNoNoteOpen)->Unit(benchmark::kMillisecond);

} // namespace
