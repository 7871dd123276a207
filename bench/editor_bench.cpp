// The live editor against a bare QTextEdit doing the same work in the same run: a keystroke in a
// long note with code blocks, opening a stored note, and the main thread's share of a write-back.
#include "BenchSettings.h"
#include "editor/EditorBridge.h"
#include "editor/NimbralTextView.h"
#include "editor/RichTextCoordinator.h"
#include "store/NoteStore.h"
#include "text/CodeLines.h"
#include "text/EditorCodeLines.h"
#include "text/RichTextEditor.h"
#include "text/TextConventions.h"
#include "text/TextDocumentConverter.h"

#include <QAbstractTextDocumentLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <benchmark/benchmark.h>

using namespace nimbral;

namespace {

// A note of prose, lists and code blocks of four lines, coloured as loading colours them.
StyledText noteWithCode(int lineCount) {
    using namespace TextConventions;
    // All styles start from the body attributes. Bullets add a level-0 "• " list style, and code
    // adds the monospace font and a code paragraph indented by a tab.
    const Attributes body = bodyAttributes();
    Attributes bullet = body;
    bullet.paragraphStyle = listParagraphStyle(0, QStringLiteral("• "), body);
    Attributes code = body;
    code.font = monoFont();
    code.paragraphStyle = AutoFormat::codeParagraph(monoFont(), QStringLiteral("\t"));
    StyledText t;
    for (int i = 0; i < lineCount; ++i) {
        // Lines repeat in a cycle of eight: prose, a bullet, four code lines, then two more lines
        // of prose. Of 5000 lines, 2500 are code.
        switch (i % 8) {
        case 0:
            t.append(QStringLiteral("We met the client and agreed on the plan for week %1.\n").arg(i), body);
            break;
        case 1:
            t.append(QStringLiteral("• pack the charger and the passport %1\n").arg(i), bullet);
            break;
        case 2:
        case 3:
        case 4:
        case 5:
            t.append(QStringLiteral("\tSELECT id, f(x) FROM t WHERE n = %1; -- note\n").arg(i), code);
            break;
        default:
            t.append(QStringLiteral("Then tell the team what changed and why %1.\n").arg(i), body);
        }
    }
    // Code colours are applied to the finished text, as loading applies them.
    EditorCodeLines::colorCodeParagraphs(t);
    return t;
}

// The members depend on their order: `dir` must exist before the store uses its path, and `block`
// reads the first block of the note that `note` adds.
struct Store {
    QTemporaryDir dir;
    NoteStore store{bench::settings().defaults, bench::settings().prefs, dir.path()};
    QUuid note = store.add(NoteKind::text);
    QUuid block = store.binding(note).get().blocks[0].id;
    Store() { EditorBridge::shared().setPrefs(bench::settings().prefs); }
};

// The middle of the note, inside a code line.
int middleOfCode(const StyledText& t) {
    // Searches from half the length, so it finds the first "FROM" past the middle, which is inside
    // a code line.
    return t.string().indexOf(QLatin1String("FROM"), t.length() / 2);
}

// repaint paints synchronously, so the timed step includes painting as well as the edit.
void typeAndDelete(QWidget* view) {
    QTest::keyClick(view, Qt::Key_A);
    QTest::keyClick(view, Qt::Key_Backspace);
    view->repaint();
}

void keystrokeInEditor(benchmark::State& state) {
    const StyledText text = noteWithCode(5000);
    Store s;
    NimbralTextView view;
    view.resize(700, 600);
    view.setStyledText(text);
    // Binds the view to the note's first block, so each edit also goes through the coordinator's
    // preview and write-back.
    new RichTextCoordinator(&view, TextBindings::forBlock(s.store.binding(s.note), s.block));
    view.show();
    // A zero-length range puts the caret at that position without selecting anything.
    view.setSelectedRange({middleOfCode(text), 0});
    view.ensureCursorVisible();
    for (auto _ : state)
        typeAndDelete(view.viewport());
    state.SetLabel("two keys (type, delete) with the code look, preview and relayout");
}
BENCHMARK(keystrokeInEditor)->Unit(benchmark::kMicrosecond);

void keystrokeInBareTextEdit(benchmark::State& state) {
    const StyledText text = noteWithCode(5000);
    QTextEdit view;
    view.resize(700, 600);
    TextDocumentConverter::setText(*view.document(), text, {Appearance::light, 72.0 / view.logicalDpiY()});
    view.show();
    // The caret is placed at the same spot as in the editor benchmark, so both type inside the
    // same code line.
    QTextCursor caret(view.document());
    caret.setPosition(middleOfCode(text));
    view.setTextCursor(caret);
    view.ensureCursorVisible();
    for (auto _ : state)
        typeAndDelete(view.viewport());
    state.SetLabel("baseline: the same two keys in a bare QTextEdit on the same text");
}
BENCHMARK(keystrokeInBareTextEdit)->Unit(benchmark::kMicrosecond);

void layOut(QTextEdit& view) {
    QTextDocument& d = *view.document();
    // Asking for the last block's rectangle forces layout of the whole document.
    d.documentLayout()->blockBoundingRect(d.lastBlock());
}

void openStoredNote(benchmark::State& state) {
    const QByteArray stored = *RichTextEditor::data(noteWithCode(2000));
    for (auto _ : state) {
        NimbralTextView view;
        view.resize(700, 600);
        view.setStyledText(*RichTextEditor::load(stored));
        layOut(view);
    }
    state.SetLabel("load RTFD, fill a view, lay out 2,000 lines");
}
BENCHMARK(openStoredNote)->Unit(benchmark::kMillisecond);

void openHtmlInBareTextEdit(benchmark::State& state) {
    // The HTML is made once, untimed, so only setHtml and layout are timed.
    QTextDocument source;
    TextDocumentConverter::setText(source, noteWithCode(2000));
    const QString html = source.toHtml();
    for (auto _ : state) {
        QTextEdit view;
        view.resize(700, 600);
        view.document()->setHtml(html);
        layOut(view);
    }
    state.SetLabel("baseline: QTextDocument::setHtml of the same text, laid out");
}
BENCHMARK(openHtmlInBareTextEdit)->Unit(benchmark::kMillisecond);

// The write-back after a pause: a snapshot on the main thread, the rest on another.
void writeBackSnapshot(benchmark::State& state) {
    NimbralTextView view;
    view.setStyledText(noteWithCode(5000));
    for (auto _ : state)
        benchmark::DoNotOptimize(TextDocumentConverter::snapshot(*view.document()));
    state.SetLabel("main thread: snapshot of 5,000 lines");
}
BENCHMARK(writeBackSnapshot)->Unit(benchmark::kMillisecond);

void writeBackEncode(benchmark::State& state) {
    NimbralTextView view;
    view.setStyledText(noteWithCode(5000));
    // Taken once, untimed, so the loop times only the encoding.
    const TextDocumentConverter::Snapshot snapshot = TextDocumentConverter::snapshot(*view.document());
    for (auto _ : state)
        benchmark::DoNotOptimize(RichTextEditor::data(snapshot.styledText()));
    state.SetLabel("worker thread: styled text and RTFD of the snapshot");
}
BENCHMARK(writeBackEncode)->Unit(benchmark::kMillisecond);

void flushNow(benchmark::State& state) {
    Store s;
    NimbralTextView view;
    view.setStyledText(noteWithCode(5000));
    auto* coordinator =
        new RichTextCoordinator(&view, TextBindings::forBlock(s.store.binding(s.note), s.block));
    // An untimed digit is inserted before each flush so there is always a change to write. The
    // cursor is at position 0, so the text grows by one character per iteration.
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTextCursor(view.document()).insertText(QString::number(n++ % 10));
        state.ResumeTiming();
        coordinator->flush();
    }
    state.SetLabel("explicit flush (before the store reads): all of it on the main thread");
}
BENCHMARK(flushNow)->Unit(benchmark::kMillisecond);

} // namespace
