// The block document against one text view holding the same text: opening a note of 100 text
// blocks and 20 structured blocks until laid out, and a keystroke in its last block against the
// same keystroke in a note of one block.
#include "BenchSettings.h"
#include "editor/BlockTextEditor.h"
#include "editor/BlockTextView.h"
#include "editor/DocumentEditor.h"
#include "editor/EditorBridge.h"
#include "model/DocumentBlocks.h"
#include "store/NoteStore.h"
#include "text/RichTextEditor.h"
#include "text/TextConventions.h"
#include "text/TextDocumentConverter.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <benchmark/benchmark.h>

using namespace nimbral;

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
    settle();
    const QUuid last = DocumentBlocks::textBlockIDs(blocks).last();
    editor.ensureView(last);
    BlockTextView* view = editor.textEditor(last)->textView();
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

} // namespace
