/*
 * Drives one text view's editing. Each content change reaches `textDidChange`, which brings the
 * code look of the touched paragraphs up to date, updates the plain preview at once and restarts a
 * 350 ms single-shot timer. Its timeout encodes a snapshot on another thread and writes it back
 * only if no later write-back bumped the shared generation counter since; `flush`,
 * `dropPendingWriteBack` and `viewWillClose` bump it too. Key commands and proposed text changes
 * pass through `doCommand` and `shouldChangeText` to the slash menu hooks, `commandHook` and the
 * typing aid.
 */
#include "editor/RichTextCoordinator.h"

#include "editor/CodeLayoutManager.h"
#include "editor/EditorBridge.h"
#include "editor/JoinedEdit.h"
#include "editor/NimbralTextView.h"
#include "text/LinkDetection.h"
#include "text/RichTextEditor.h"
#include "text/TypingAids.h"

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QtConcurrent>

namespace nimbral {

RichTextCoordinator::RichTextCoordinator(NimbralTextView* view, TextBindings parent)
    : QObject(view)
    , m_parent(std::move(parent))
    , m_textView(view) {
    m_pending.setSingleShot(true);
    m_pending.setInterval(writeBackDelayMs);
    connect(&m_pending, &QTimer::timeout, this, &RichTextCoordinator::writeBackInBackground);
    connect(view->document(), &QTextDocument::contentsChange, this, &RichTextCoordinator::textDidChange);
    view->setCoordinator(this);
    // The default aid sends Return to the newline handling and any other typing to the typed-text
    // handling.
    typingAid = [](const TypingEvent& e) {
        return e.kind == TypingEvent::Kind::newline
                   ? TypingAids::newline(e.paragraphs, e.selection, e.typing)
                   : TypingAids::typed(e.paragraphs, e.selection, e.typed, e.typing,
                                       NimbralTextView::fontSize());
    };
}

namespace {

struct Encoded {
    std::optional<QByteArray> rtfd;
    QString preview;
};

// Runs on a worker thread and gets only a snapshot, never the document.
Encoded encode(const TextDocumentConverter::Snapshot& snapshot) {
    const StyledText text = snapshot.styledText();
    return {RichTextEditor::data(text), text.plainString()};
}

void write(const TextBindings& parent, const Encoded& encoded) {
    if (parent.setRtfd) parent.setRtfd(encoded.rtfd);
    if (parent.setPreview) parent.setPreview(encoded.preview);
}

} // namespace

void RichTextCoordinator::flush() {
    m_pending.stop();
    // Also runs when an encoding is in flight but nothing is dirty: the bump below discards that
    // result, so the current text must be written in its place.
    if ((!m_dirty && m_inFlight == 0) || !m_textView) return;
    m_dirty = false;
    ++*m_generation; // an encoding still under way holds older text
    write(m_parent, encode(TextDocumentConverter::snapshot(*m_textView->document())));
}

void RichTextCoordinator::dropPendingWriteBack() {
    m_pending.stop();
    m_dirty = false;
    // Any encoding still under way now finds a newer generation and writes nothing.
    ++*m_generation;
}

void RichTextCoordinator::writeBackInBackground() {
    if (!m_dirty || !m_textView) return;
    m_dirty = false;
    // The continuation compares against this value; any later bump makes its result stale.
    const int generation = ++*m_generation;
    ++m_inFlight;
    QtConcurrent::run(encode, TextDocumentConverter::snapshot(*m_textView->document()))
        .then(this, [this, generation](const Encoded& encoded) {
            --m_inFlight;
            if (*m_generation == generation) write(m_parent, encoded);
        });
}

void RichTextCoordinator::viewWillClose() {
    m_pending.stop();
    NimbralTextView* view = m_textView;
    if (!view) return;
    // The document goes down with the view; nothing it reports from now on is an edit.
    disconnect(view->document(), nullptr, this, nullptr);
    // Cleared before the early return, so later calls see no view.
    m_textView = nullptr;
    // Runs when an encoding is in flight even if nothing is dirty, because the bump below makes
    // that one's result stale.
    if (!m_dirty && m_inFlight == 0) return;
    m_dirty = false;
    // The coordinator goes with its view; the write belongs to the bindings, which outlive both.
    const int generation = ++*m_generation;
    // The continuation captures a copy of the bindings and the shared counter, never `this`, since
    // the coordinator is destroyed with the view.
    QtConcurrent::run(encode, TextDocumentConverter::snapshot(*view->document()))
        .then(QCoreApplication::instance(),
              [parent = m_parent, generation, latest = m_generation](const Encoded& encoded) {
                  // Never inside the view's destruction, even when the encoding was done at once.
                  QMetaObject::invokeMethod(
                      QCoreApplication::instance(),
                      [parent, encoded, generation, latest] {
                          if (*latest == generation) write(parent, encoded);
                      },
                      Qt::QueuedConnection);
              });
}

void RichTextCoordinator::textDidChange(int position, int removed, int added) {
    NimbralTextView* view = m_textView;
    if (!view) return;
    // A loaded text is no edit; the preview is taken whole at the next one.
    if (view->isLoading()) m_previewKnown = false;
    // An input method's composition is laid out, not yet text: it reports a change of nothing.
    if (view->isLoading() || view->isComposing() || m_adjusting || (removed == 0 && added == 0)) return;
    // The slash menu follows every real change of text.
    if (slashMenu.update) slashMenu.update(*view);
    if (!view->isUndoing() && !m_adjustedInEdit) {
        // The code look and the title's look belong to the edit that caused them. Qt joins them to
        // an edit made in one block; after a plain change they make a step of their own, which
        // then goes with that change on Undo.
        const QTextDocument& document = *view->document();
        // If `adjust` adds an undo step, the view marks it as a follow-up of the change that
        // caused it.
        const int steps = document.availableUndoSteps();
        adjust(document.findBlock(position).blockNumber(),
               document.findBlock(position + added).blockNumber());
        if (document.availableUndoSteps() > steps) view->markLastStepAsFollowUp();
    }
    // The preview is written at once; only the full rich text waits for the timer.
    if (m_parent.setPreview) m_parent.setPreview(preview(position, removed, added));
    m_dirty = true;
    // Restarting on each change means steady typing postpones the write-back until a 350 ms pause.
    m_pending.start();
}

namespace {

QString plain(QString raw) {
    // Qt returns paragraph breaks as U+2029 in selected and raw text; the preview uses "\n".
    raw.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    return raw;
}

} // namespace

const QString& RichTextCoordinator::preview(int position, int removed, int added) {
    const NimbralTextView& view = *m_textView;
    const int length = view.textLength();
    if (m_previewKnown && position >= 0 && position <= m_preview.size()) {
        // Qt may count the final paragraph separator, which is no character of the text.
        removed = std::min(removed, int(m_preview.size()) - position);
        added = std::min(added, length - position);
        // The splice is kept only when the lengths agree: a preview of "abc" with "x" typed at 3
        // gives 3 - 0 + 1 = 4, matching the document, so only "x" is copied in. Any mismatch falls
        // through to reading the whole text.
        if (m_preview.size() - removed + added == length) {
            QTextCursor changed(view.document());
            changed.setPosition(position);
            changed.setPosition(position + added, QTextCursor::KeepAnchor);
            m_preview.replace(position, removed, plain(changed.selectedText()));
            return m_preview;
        }
    }
    m_preview = plain(view.document()->toRawText());
    m_previewKnown = true;
    return m_preview;
}

void RichTextCoordinator::adjust(int firstBlock, int lastBlock) {
    NimbralTextView* view = m_textView;
    // Set while adjusting, so the edits made here are not treated as user changes by
    // `textDidChange`.
    m_adjusting = true;
    {
        // The joined edit ends at the closing brace, before `afterChange` runs.
        JoinedEdit edit(view->document());
        CodeLayoutManager::updateSpacing(edit, firstBlock, lastBlock);
        CodeLayoutManager::highlight(edit, view->textCursor().position(), view->display());
    }
    if (afterChange) afterChange(*view);
    m_adjusting = false;
}

void RichTextCoordinator::adjustWhileTyping() {
    NimbralTextView* view = m_textView;
    if (!view) return;
    const int caret = view->textCursor().position();
    // `caret - 1` is the character just typed, which may be the break that ends a word.
    if (caret > 0) linkWordBefore(*view, caret - 1);
    adjustInEdit({caret, 0});
}

void RichTextCoordinator::linkWordBefore(NimbralTextView& view, int breakPosition) {
    const QTextDocument& document = *view.document();
    const QChar typed = document.characterAt(breakPosition);
    if (typed != QLatin1Char(' ') && typed != QLatin1Char('\t') && typed != QChar::ParagraphSeparator) return;
    const QTextBlock block = document.findBlock(breakPosition);
    // The range runs from the start of the break's paragraph up to the break, excluding it.
    const TextRange line{block.position(), breakPosition - block.position()};
    const std::optional<LinkDetection::Link> link =
        LinkDetection::linkEndingAt(view.styledText(line), line.length);
    if (!link) return;
    Attributes linked;
    linked.link = link->url;
    JoinedEdit edit(view.document());
    QTextCursor& cursor = edit.cursor();
    cursor.setPosition(line.location + link->range.location);
    cursor.setPosition(line.location + link->range.end(), QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(TextDocumentConverter::charFormat(linked, view.display()));
}

void RichTextCoordinator::adjustInEdit(TextRange changed) {
    NimbralTextView* view = m_textView;
    if (!view) return;
    // The change may have split its paragraph (Return) or joined it to the next (Backspace).
    const QTextDocument& document = *view->document();
    // One block is added on each side, floored at 0: a change within block 0 adjusts blocks 0 to
    // 1.
    adjust(std::max(document.findBlock(changed.location).blockNumber() - 1, 0),
           document.findBlock(changed.end()).blockNumber() + 1);
    // Makes `textDidChange` skip its own adjust for changes already adjusted here, until
    // `typingDone` clears the flag.
    m_adjustedInEdit = true;
}

bool RichTextCoordinator::doCommand(EditorCommand command) {
    NimbralTextView* view = m_textView;
    if (!view) return false;
    if (slashMenu.handle && slashMenu.handle(*view, command)) return true;
    if (commandHook && commandHook(*view, command)) return true;
    // Return with a selection, and every other command, is left to the view.
    if (command != EditorCommand::insertNewline || view->textCursor().hasSelection()) return false;
    return askTypingAid(TypingEvent::Kind::newline, QStringLiteral("\n"));
}

bool RichTextCoordinator::askTypingAid(TypingEvent::Kind kind, const QString& typed) {
    NimbralTextView* view = m_textView;
    if (!typingAid || !view) return false;
    const TextRange selection = view->selectedRange();
    TextRange paragraphs = view->paragraphRange(selection);
    // Return in code keeps the indentation of the line before as well.
    if (paragraphs.location > 0) {
        const int start = view->paragraphRange({paragraphs.location - 1, 0}).location;
        paragraphs = {start, paragraphs.end() - start};
    }
    TypingEvent event{kind,
                      typed,
                      view->styledText(paragraphs),
                      {selection.location - paragraphs.location, selection.length},
                      view->typingAttributes()};
    const std::optional<TextChange> change = typingAid(event);
    // No change from the aid means the typing goes ahead unchanged.
    if (!change) return false;
    // Return on a list line finishes its last word as well.
    if (view->apply(*change, paragraphs.location) && kind == TypingEvent::Kind::newline)
        linkWordBefore(*view, paragraphs.location + change->range.location);
    return true;
}

bool RichTextCoordinator::shouldChangeText(TextRange range, const QString& replacement) {
    NimbralTextView* view = m_textView;
    if (!view || !view->allowsChange(range, replacement)) return false;
    // Deletions and replacements of a selection are never handed to the typing aid.
    if (range.length > 0 || replacement.isEmpty()) return true;
    if (replacement == QLatin1String("/") && slashMenu.canOpen && slashMenu.canOpen(*view, range.location)) {
        // The slash is accepted now and the menu is opened on the next turn of the event loop,
        // after the slash is in the text.
        QTimer::singleShot(0, this, [this, at = range.location] {
            if (m_textView && slashMenu.open) slashMenu.open(*m_textView, at);
        });
        return true;
    }
    // Returns false when the aid applied its own change in place of the typed text.
    return !askTypingAid(TypingEvent::Kind::text, replacement);
}

void RichTextCoordinator::beginEditing() {
    if (m_textView) EditorBridge::shared().setTextView(m_textView);
}

void RichTextCoordinator::selectionChanged() {
    if (m_textView && slashMenu.update) slashMenu.update(*m_textView);
}

void RichTextCoordinator::resign() {
    if (slashMenu.hide) slashMenu.hide();
}

} // namespace nimbral
