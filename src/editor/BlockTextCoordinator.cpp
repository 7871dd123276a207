/*
 * Adds per-block behaviour on top of a rich text coordinator, whose command hook and after-change
 * hook it takes over on construction. As a result, editor commands pass through handle, and after
 * each change the title block is restyled. In the title block the first line keeps the title font,
 * title-sized runs on the second line go back to body text, and Return in the title line starts
 * the body. Arrow keys at the text's edges and Backspace in an empty block go to the onNavigate
 * and onDeleteEmpty callbacks. observe and the event filter schedule measure after content or size
 * changes, and measure reports a new height through setHeight.
 */
#include "editor/BlockTextCoordinator.h"

#include "editor/BlockTextView.h"
#include "editor/EditorBridge.h"
#include "editor/JoinedEdit.h"
#include "editor/RichTextCoordinator.h"
#include "text/RichTextEditor.h"
#include "text/TextConventions.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QTextBlock>
#include <QTimer>
#include <cmath>

namespace nimbral {
namespace {

std::optional<FontDescription> fontOf(const QTextCharFormat& format) {
    return TextDocumentConverter::attributes(format).font;
}

// Only the point size is compared, within 0.1, so a run in any face counts as title-sized; no font
// at all never does.
bool hasTitleSize(const std::optional<FontDescription>& font, const FontDescription& title) {
    return font && std::abs(font->pointSize() - title.pointSize()) <= 0.1;
}

// Sets a font over [from, to) where it differs, one run at a time, so a text already in that font
// changes nothing.
void setFont(JoinedEdit& edit, int from, int to, const FontDescription& font,
             const TextDocumentConverter::Display& display,
             const std::function<bool(const FontDescription&)>& which) {
    const QTextDocument& document = edit.document();
    // Walks runs of equal font: a cursor's charFormat is that of the character before it, so
    // probing at at + 1 reads the character at `at`.
    for (int at = from; at < to;) {
        QTextCursor probe(const_cast<QTextDocument*>(&document));
        probe.setPosition(at + 1);
        const std::optional<FontDescription> current = fontOf(probe.charFormat());
        int end = at + 1;
        for (; end < to; ++end) {
            probe.setPosition(end + 1);
            if (fontOf(probe.charFormat()) != current) break;
        }
        // A run is changed only when its font differs from the target and `which` accepts it; a
        // run with no font is always changed.
        if (current != font && (!current || which(*current))) {
            Attributes a;
            a.font = font;
            QTextCursor& cursor = edit.cursor();
            cursor.setPosition(at);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            // Merging keeps the run's other attributes, such as colour, and replaces only the
            // font.
            cursor.mergeCharFormat(TextDocumentConverter::charFormat(a, display));
        }
        at = end;
    }
}

// The top of the visual line holding the position, in document coordinates; 0 when the block has
// no valid laid-out line there.
double lineTop(const QTextDocument& document, int position) {
    const QTextBlock block = document.findBlock(position);
    const QTextLayout* layout = block.layout();
    const QTextLine line = layout ? layout->lineForTextPosition(position - block.position()) : QTextLine();
    return line.isValid() ? layout->position().y() + line.y() : 0;
}

// QTextDocument stores line breaks as paragraph separators, so this tells whether the text ends
// with an empty line.
bool endsWithLineBreak(const NimbralTextView& view) {
    const int length = view.textLength();
    return length > 0 && view.document()->characterAt(length - 1) == QChar(QChar::ParagraphSeparator);
}

} // namespace

BlockTextCoordinator::BlockTextCoordinator(BlockTextView* view, RichTextCoordinator* text,
                                           const QUuid& blockID)
    : QObject(view)
    , m_textView(view)
    , m_text(text)
    , m_blockID(blockID) {
    // handle's result says whether the command was taken over here or left to normal editing.
    text->commandHook = [this](NimbralTextView& v, EditorCommand command) { return handle(v, command); };
    text->afterChange = [this](NimbralTextView& v) {
        if (m_isTitleBlock) styleTitle(v);
    };
}

RichTextCoordinator* BlockTextCoordinator::text() const {
    return m_text;
}

void BlockTextCoordinator::setTitleBlock(bool isTitleBlock) {
    // Nothing happens when the state is unchanged or the view is gone; only a title block gets the
    // placeholder, shown in the title font.
    if (m_isTitleBlock == isTitleBlock || !m_textView) return;
    m_isTitleBlock = isTitleBlock;
    BlockTextView& view = *m_textView;
    const double size = NimbralTextView::fontSize();
    view.setPlaceholder(isTitleBlock ? std::optional(tr("New Note")) : std::nullopt,
                        view.qtFont(TextConventions::titleFont(size)));
    if (isTitleBlock) styleTitle(view);
}

int BlockTextCoordinator::titleLineEnd(const NimbralTextView& view) const {
    const QTextBlock first = view.document()->firstBlock();
    // length counts the paragraph's separator, hence the − 1. Example: for "Hi" followed by a
    // second line, the position is 0 and the length is 3, so the title line ends at 2.
    return first.position() + first.length() - 1;
}

void BlockTextCoordinator::styleTitle(NimbralTextView& view) {
    const double size = NimbralTextView::fontSize();
    const FontDescription title = TextConventions::titleFont(size), body = TextConventions::bodyFont(size);
    const QTextDocument& document = *view.document();
    const QTextBlock first = document.firstBlock();
    const int end = titleLineEnd(view);
    {
        // All the font changes go through one JoinedEdit, which closes at the end of this scope,
        // before the typing attributes are touched.
        JoinedEdit edit(view.document());
        // The title line with its line break; then title-sized runs of the second line become body text.
        const int lineBreak = first.next().isValid() ? 1 : 0;
        setFont(edit, 0, end + lineBreak, title, view.display(), [](const FontDescription&) { return true; });
        if (const QTextBlock second = first.next(); second.isValid())
            setFont(edit, second.position(), second.position() + second.length() - 1, body, view.display(),
                    [&](const FontDescription& f) { return hasTitleSize(f, title); });
    }

    Attributes typing = view.typingAttributes();
    // Typing attributes follow the caret: past the title line a title-sized font drops to body,
    // and within it typing is always in the title font.
    if (view.textCursor().position() > end) {
        if (hasTitleSize(typing.font, title)) typing.font = body;
    } else {
        typing.font = title;
    }
    if (!typing.foregroundColor) typing.foregroundColor = labelColor();
    if (typing != view.typingAttributes()) view.setTypingAttributes(typing);
}

// Returns false when the caret is past the title line, so Return there is left to normal editing.
bool BlockTextCoordinator::returnInTitle(NimbralTextView& view) {
    QTextCursor cursor = view.textCursor();
    if (cursor.position() > titleLineEnd(view)) return false;
    Attributes body = RichTextEditor::defaultAttributes(NimbralTextView::fontSize());
    body.font = TextConventions::bodyFont(NimbralTextView::fontSize());
    cursor.beginEditBlock();
    // The new paragraph gets the default attributes in the body font. Restyling afterwards applies
    // the title rules to the split lines.
    cursor.insertBlock(TextDocumentConverter::blockFormat(std::nullopt),
                       TextDocumentConverter::charFormat(body, view.display()));
    cursor.endEditBlock();
    view.setTextCursor(cursor);
    view.setTypingAttributes(body);
    styleTitle(view);
    return true;
}

bool BlockTextCoordinator::handle(NimbralTextView& view, EditorCommand command) {
    // With a selection, every command is left to normal editing.
    if (view.textCursor().hasSelection()) return false;
    const int caret = view.textCursor().position();
    const auto navigate = [this](BlockNav direction) { return onNavigate && onNavigate(direction); };
    switch (command) {
    case EditorCommand::moveUp:
        // Up and Down leave the block only from its first or last visual line, and only if
        // onNavigate accepts; otherwise the caret moves within the text.
        return isOnFirstLine(view) && navigate(BlockNav::up);
    case EditorCommand::moveDown:
        return isOnLastLine(view) && navigate(BlockNav::down);
    case EditorCommand::moveLeft:
        return caret == 0 && navigate(BlockNav::left);
    case EditorCommand::moveRight:
        return caret >= view.textLength() && navigate(BlockNav::right);
    case EditorCommand::deleteBackward:
        // Backspace removes the block only when it is empty, is not the title block and has a
        // callback.
        if (view.textLength() > 0 || m_isTitleBlock || !onDeleteEmpty) return false;
        onDeleteEmpty();
        return true;
    case EditorCommand::insertNewline:
        return m_isTitleBlock && returnInTitle(view);
    default:
        return false;
    }
}

bool BlockTextCoordinator::isOnFirstLine(const NimbralTextView& view) {
    const int length = view.textLength();
    if (length == 0) return true;
    const int caret = view.textCursor().position();
    // A caret after a trailing line break sits on an empty line of its own, below the first.
    if (caret >= length && endsWithLineBreak(view)) return false;
    const QTextDocument& document = *view.document();
    // A caret at the end is measured at the last character, which is on the same line; the
    // half-point tolerance absorbs rounding in line positions.
    return lineTop(document, std::min(caret, length - 1)) <= lineTop(document, 0) + 0.5;
}

bool BlockTextCoordinator::isOnLastLine(const NimbralTextView& view) {
    const int length = view.textLength();
    const int caret = view.textCursor().position();
    // An empty text or a caret at the end is on the last line. Before the end with a trailing
    // break, the empty final line lies below the caret.
    if (length == 0 || caret >= length) return true;
    if (endsWithLineBreak(view)) return false;
    const QTextDocument& document = *view.document();
    return lineTop(document, caret) >= lineTop(document, length - 1) - 0.5;
}

void BlockTextCoordinator::observe(NimbralTextView& view) {
    // Measuring is deferred to a later pass of the event loop, after the change is processed.
    connect(view.document(), &QTextDocument::contentsChanged, this,
            [this] { QTimer::singleShot(0, this, &BlockTextCoordinator::measure); });
    view.installEventFilter(this);
}

// Watches only the observed view. Comparing `watched` with m_textView would read the guarded pointer
// as a BlockTextView while the view is being destroyed and is no longer one.
bool BlockTextCoordinator::eventFilter(QObject* watched, QEvent* event) {
    // A resize rewraps the text, so the needed height can change.
    if (event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, &BlockTextCoordinator::measure);
    return QObject::eventFilter(watched, event);
}

void BlockTextCoordinator::measure() {
    if (!m_textView) return;
    QTextDocument& document = *m_textView->document();
    // Asking for the last block's rect lays the document out through that block, so documentSize
    // below covers all of the text.
    document.documentLayout()->blockBoundingRect(document.lastBlock());
    // Rounded up and never under minimumHeight.
    const double h = std::max(minimumHeight, std::ceil(document.documentLayout()->documentSize().height()));
    // h is a whole number and m_height is only ever set from h or from minimumHeight, so this
    // skips an unchanged height.
    if (std::abs(h - m_height) <= 0.5) return;
    // The new height is stored and reported in a later pass of the event loop, not from inside the
    // measurement.
    QTimer::singleShot(0, this, [this, h] {
        m_height = h;
        if (setHeight) setHeight(h);
    });
}

void BlockTextCoordinator::didFocus() {
    EditorBridge& bridge = EditorBridge::shared();
    bridge.setTextView(m_textView);
    bridge.setFocusedBlockID(m_blockID);
    // The bridge's flush writes this block's pending text; the guarded pointer makes it do nothing
    // once the editing core is gone.
    bridge.flushHandler = [text = m_text] {
        if (text) text->flush();
    };
}

} // namespace nimbral
