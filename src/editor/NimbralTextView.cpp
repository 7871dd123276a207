/*
 * Implements the note text view on a QTextEdit: loading stored text without undo steps, carrying
 * out TextChanges as named undo steps, routing keys through the coordinator, pasting, the context
 * menu, check box and link clicks, and drawing code backgrounds behind the text. Undo steps are
 * tracked in m_undoSteps, keyed by Qt's undo count at each step's end; the undoCommandAdded
 * handler creates entries, and apply, markLastStepAsFollowUp and typeInOneStep name, flag or move
 * them. Inside an edit block the coordinator's adjust call runs before the block ends, and
 * typingDone runs after it. m_loading marks loads so that callers of isLoading can skip change
 * reports.
 */
#include "editor/NimbralTextView.h"

#include "editor/CheckBoxes.h"
#include "editor/CodeLayoutManager.h"
#include "editor/EditorBridge.h"
#include "editor/FindBar.h"
#include "editor/JoinedEdit.h"
#include "editor/Pasteboard.h"
#include "editor/RichTextCoordinator.h"
#include "prefs/Prefs.h"
#include "text/PasteConversion.h"
#include "text/RichTextEditor.h"
#include "viewstyle/TextColors.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextFrame>

namespace nimbral {
namespace {

// Keypad is stripped so Enter on the keypad counts as unmodified. Backtab is checked first because
// Qt reports Shift+Tab as Backtab with Shift held. Any other modifier gives nullopt, so Shift+Left
// still goes to Qt and extends the selection.
std::optional<EditorCommand> commandFor(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_Backtab) return EditorCommand::insertBacktab;
    if (modifiers != Qt::NoModifier) return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return EditorCommand::insertNewline;
    case Qt::Key_Tab:
        return EditorCommand::insertTab;
    case Qt::Key_Backspace:
        return EditorCommand::deleteBackward;
    case Qt::Key_Up:
        return EditorCommand::moveUp;
    case Qt::Key_Down:
        return EditorCommand::moveDown;
    case Qt::Key_Left:
        return EditorCommand::moveLeft;
    case Qt::Key_Right:
        return EditorCommand::moveRight;
    case Qt::Key_Escape:
        return EditorCommand::cancel;
    default:
        return std::nullopt;
    }
}

// Keys that change text without producing printable text; keyPressEvent sends them through
// typeInOneStep. Delete has no command in commandFor and only arrives here.
bool isEditingKey(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
        return true;
    default:
        return false;
    }
}

// Shift is allowed so capitals count as typing; Ctrl, Alt or Meta make it a shortcut.
bool isTyping(const QKeyEvent& event) {
    const QString text = event.text();
    return !text.isEmpty() && text[0].isPrint() &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

NimbralTextView::NimbralTextView(QWidget* parent)
    : QTextEdit(parent) {
    setAcceptRichText(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    // No background of its own: the note shows the window's material.
    viewport()->setAutoFillBackground(false);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);
    setMouseTracking(true);
    document()->setDocumentMargin(0);
    QTextOption option = document()->defaultTextOption();
    // Tab stops are every defaultTabInterval points.
    option.setTabStopDistance(defaultTabInterval);
    document()->setDefaultTextOption(option);
    document()->setDefaultFont(qtFont(*RichTextEditor::defaultAttributes(fontSize()).font));
    // Runs after the document margin is zeroed, because setDocumentMargin would overwrite these
    // frame margins again.
    setTextInsets(18, 14);
    // Remembered so that changeEvent only recolours when the appearance really switches.
    m_appearance = display().appearance;
    setInsertionPointColor(EditorBridge::shared().prefs().accent());
    // A new command drops every redo entry at or above the new count and leaves an empty entry at
    // that count. Example: entries 1–5, two undos (count 3), then an edit (count 4) erases the old
    // 4 and 5 and inserts a fresh 4.
    connect(document(), &QTextDocument::undoCommandAdded, this, [this] {
        const int steps = document()->availableUndoSteps();
        m_undoSteps.erase(m_undoSteps.lowerBound(steps), m_undoSteps.end());
        m_undoSteps.insert(steps, {});
    });
    // The background drawing depends on the caret (the empty code line), so the viewport is
    // repainted on every caret move.
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        if (m_coordinator) m_coordinator->selectionChanged();
        viewport()->update();
    });
}

// m_coordinator is a QPointer, so a coordinator that was destroyed first is simply skipped.
NimbralTextView::~NimbralTextView() {
    if (m_coordinator) m_coordinator->viewWillClose();
}

RichTextCoordinator* NimbralTextView::coordinator() const {
    return m_coordinator;
}

void NimbralTextView::setCoordinator(RichTextCoordinator* coordinator) {
    m_coordinator = coordinator;
}

// The insets are kept so setStyledText can restore them after clearing the document. Left and
// right also take linePadding: horizontal 18 gives margins of 23.
void NimbralTextView::setTextInsets(double horizontal, double vertical) {
    m_insets = {horizontal, vertical};
    QTextFrameFormat format = document()->rootFrame()->frameFormat();
    format.setLeftMargin(horizontal + linePadding);
    format.setRightMargin(horizontal + linePadding);
    format.setTopMargin(vertical);
    format.setBottomMargin(vertical);
    document()->rootFrame()->setFrameFormat(format);
}

void NimbralTextView::setInsertionPointColor(const QColor& color) {
    // The caret is drawn in the text colour of the palette; every run of note text has its own colour.
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

// fontScale turns points into device-independent pixels: at 96 dpi it is 72/96 = 0.75. The max
// guards against a DPI of zero.
TextDocumentConverter::Display NimbralTextView::display() const {
    const Appearance appearance = TextColors::isDark(palette()) ? Appearance::dark : Appearance::light;
    return {appearance, 72.0 / std::max(1, logicalDpiY())};
}

double NimbralTextView::fontSize() {
    return EditorBridge::shared().prefs().fontSize();
}

// At 96 dpi a described size of 12 becomes 9 points, which Qt draws as 12 pixels.
QFont NimbralTextView::qtFont(const FontDescription& font) const {
    QFont q = font.toQFont();
    q.setPointSizeF(q.pointSizeF() * display().fontScale);
    return q;
}

StyledText NimbralTextView::styledText() const {
    return TextDocumentConverter::read(*document());
}

StyledText NimbralTextView::styledText(TextRange range) const {
    return TextDocumentConverter::read(*document(), range);
}

// characterCount includes the document's final paragraph separator, so an empty document gives 0.
int NimbralTextView::textLength() const {
    return document()->characterCount() - 1;
}

void NimbralTextView::setStyledText(const StyledText& text) {
    loadQuietly([&] {
        TextDocumentConverter::setText(*document(), text, display());
        setTextInsets(m_insets.x(), m_insets.y()); // clearing the document reset them
        JoinedEdit edit(document());
        CodeLayoutManager::updateSpacing(edit, 0, document()->blockCount());
    });
}

// The rtfd data is tried first. Plain text is used only when loading fails or there is no data. An
// empty plain string then gives nullopt.
std::optional<StyledText> NimbralTextView::storedText(const std::optional<QByteArray>& rtfd,
                                                      const QString& plain) const {
    std::optional<StyledText> text = rtfd ? RichTextEditor::load(*rtfd) : std::nullopt;
    if (!text && !plain.isEmpty()) text = StyledText(plain, RichTextEditor::defaultAttributes(fontSize()));
    return text;
}

void NimbralTextView::loadStored(const std::optional<QByteArray>& rtfd, const QString& plain) {
    const std::optional<StyledText> text = storedText(rtfd, plain);
    // With no text, the document is not replaced.
    if (text) setStyledText(*text);
    moveCursor(QTextCursor::End);
    Attributes typing = RichTextEditor::defaultAttributes(fontSize());
    if (text && !text->isEmpty()) {
        typing = text->attributesAt(text->length() - 1);
        // The attachment is dropped so that typing after a trailing attachment does not repeat it.
        typing.attachment.reset();
    }
    setTypingAttributes(typing);
}

void NimbralTextView::replaceWithStored(const std::optional<QByteArray>& rtfd, const QString& plain,
                                        const std::function<void()>& restyle) {
    const std::optional<StyledText> text = storedText(rtfd, plain);
    const TextRange selection = selectedRange();
    // m_loading stays set for the whole replacement, including restyle, and is then restored to
    // its earlier value.
    const bool wasLoading = std::exchange(m_loading, true);
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    // The one remaining empty block is reset so the old first paragraph's style does not carry
    // over to the new text.
    cursor.setBlockFormat(TextDocumentConverter::blockFormat(std::nullopt));
    if (text) TextDocumentConverter::insert(cursor, *text, display());
    cursor.endEditBlock();
    {
        JoinedEdit edit(document());
        CodeLayoutManager::updateSpacing(edit, 0, document()->blockCount());
    }
    if (restyle) restyle();
    m_loading = wasLoading;
    // setSelectedRange clamps to the new length, so a selection past a shorter text ends at its
    // end.
    setSelectedRange(selection);
}

void NimbralTextView::loadQuietly(const std::function<void()>& change) {
    const bool wasLoading = std::exchange(m_loading, true);
    // Turning undo off clears Qt's stacks, which is why m_undoSteps is cleared to match.
    document()->setUndoRedoEnabled(false);
    change();
    document()->setUndoRedoEnabled(true);
    m_undoSteps.clear();
    // The earlier flag is restored rather than cleared, so nested quiet loads keep the outer one
    // marked.
    m_loading = wasLoading;
}

TextRange NimbralTextView::selectedRange() const {
    const QTextCursor c = textCursor();
    return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
}

// Both ends are clamped to 0…textLength. The anchor goes to the start and the position to the end:
// {8,5} on 10 characters selects 8–10.
void NimbralTextView::setSelectedRange(TextRange range) {
    QTextCursor c = textCursor();
    const int length = textLength();
    c.setPosition(std::clamp(range.location, 0, length));
    c.setPosition(std::clamp(range.end(), 0, length), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

// The end of the last block includes its separator but is capped at textLength. Example: in
// "ab\ncd", {1,0} gives {0,3}, while {4,0} gives end 6, capped to 5, so {3,2}.
TextRange NimbralTextView::paragraphRange(TextRange range) const {
    const QTextBlock first = document()->findBlock(range.location);
    const QTextBlock last = document()->findBlock(range.end());
    const int end = std::min(last.position() + last.length(), textLength());
    return {first.position(), end - first.position()};
}

Attributes NimbralTextView::typingAttributes() const {
    Attributes a = TextDocumentConverter::attributes(currentCharFormat());
    // The paragraph style comes from the caret's block, because a character format cannot carry
    // it.
    a.paragraphStyle = TextDocumentConverter::paragraphStyle(textCursor().blockFormat());
    return a.normalized();
}

void NimbralTextView::setTypingAttributes(const Attributes& attributes) {
    Attributes characters = attributes;
    // Only the character part goes into the format; setTypingParagraphStyle deals with paragraph
    // style.
    characters.paragraphStyle.reset();
    const QTextCharFormat format = TextDocumentConverter::charFormat(characters, display());
    // Qt reads the typing format of an empty text back from its paragraph whenever the caret
    // moves; a fresh empty text keeps it there.
    if (textLength() == 0 && !document()->isUndoAvailable())
        loadQuietly([&] { QTextCursor(document()).setBlockCharFormat(format); });
    setCurrentCharFormat(format);
}

// A fixed-pitch typing font is what the view treats as code when pasting and drawing.
bool NimbralTextView::typingFontIsFixedPitch() const {
    const std::optional<FontDescription> font = TextDocumentConverter::attributes(currentCharFormat()).font;
    return font && font->isFixedPitch();
}

// Only two cases are refused: a read-only view, or a same-length replacement over fixed-pitch text
// that differs only in case ("Foo" to "foo"). "Foo" to "Bar" passes. Only the first character's
// font is checked.
bool NimbralTextView::allowsChange(TextRange range, const QString& replacement) const {
    if (isReadOnly()) return false;
    // Case corrections never alter code.
    if (range.length == 0 || range.length != replacement.size() || range.end() > textLength()) return true;
    const std::optional<FontDescription> font = styledText({range.location, 1}).fontAt(0);
    if (!font || !font->isFixedPitch()) return true;
    const QString old = styledText(range).string();
    return old.compare(replacement, Qt::CaseInsensitive) != 0;
}

bool NimbralTextView::apply(TextChange change, int offset) {
    const int length = textLength();
    // The offset shifts both range and selection, and the range is clamped to the text. Example:
    // range {3,4}, offset 10, length 15 gives start 13 and length clamp(4,0,2) = 2.
    const int start = std::clamp(change.range.location + offset, 0, length);
    const TextRange range{start, std::clamp(change.range.length, 0, length - start)};
    if (!allowsChange(range, change.replacement.string())) return false;
    QTextDocument& d = *document();
    // The count from before the change, used to tell whether the change added an undo step that
    // can take its name.
    const int steps = d.availableUndoSteps();
    QTextCursor cursor(&d);
    cursor.beginEditBlock();
    if (change.editsText()) {
        // A paragraph that follows the change keeps its own paragraph style.
        const QTextBlock following = d.findBlock(range.end());
        const std::optional<QTextBlockFormat> followingFormat =
            following.position() == range.end() ? std::optional(following.blockFormat()) : std::nullopt;
        cursor.setPosition(range.location);
        cursor.setPosition(range.end(), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        TextDocumentConverter::insert(cursor, change.replacement, display());
        // Restored only when the replacement ended with a paragraph break, so the cursor sits at
        // the start of that following block.
        if (followingFormat && cursor.atBlockStart()) cursor.setBlockFormat(*followingFormat);
        // Ending on a format step keeps Qt from merging the next typed characters into this step.
        cursor.mergeBlockFormat(QTextBlockFormat());
    }
    // The change's selection is relative to it, so it gets the same offset.
    setSelectedRange({change.selection.location + offset, change.selection.length});
    if (change.typingAttributes)
        setTypingParagraphStyle(cursor, textCursor().position(), change.typingAttributes->paragraphStyle);
    if (m_coordinator && change.editsText())
        m_coordinator->adjustInEdit({range.location, change.replacement.length()});
    cursor.endEditBlock();
    if (m_coordinator) m_coordinator->typingDone();
    if (!change.undoName.isEmpty() && d.availableUndoSteps() > steps)
        m_undoSteps[d.availableUndoSteps()].name = change.undoName;
    // Qt has no typing attributes apart from a selection: setting them would restyle it.
    if (change.typingAttributes && change.selection.length == 0)
        setTypingAttributes(*change.typingAttributes);
    return true;
}

// block.length() 1 means the block holds only its separator, which is an empty paragraph. A style
// already equal is left alone, so no empty format command is added.
void NimbralTextView::setTypingParagraphStyle(QTextCursor& cursor, int caret,
                                              const std::optional<ParagraphStyle>& style) {
    // A paragraph's style is that of its first character: what is typed into a paragraph takes
    // its style, so only an empty paragraph has a typing paragraph style of its own.
    const QTextBlock block = document()->findBlock(caret);
    if (block.length() != 1 || TextDocumentConverter::paragraphStyle(block.blockFormat()) == style) return;
    cursor.setPosition(block.position());
    cursor.setBlockFormat(TextDocumentConverter::blockFormat(style));
}

QString NimbralTextView::undoActionName() const {
    // The step ending at the current count is the one Undo would revert. value() gives an empty
    // name when it has no entry.
    return m_undoSteps.value(document()->availableUndoSteps()).name;
}

void NimbralTextView::clearUndoHistory() {
    document()->clearUndoRedoStacks();
    m_undoSteps.clear();
    // Resetting the run makes the next key start a new step instead of joining a forgotten one.
    m_typingRun = {};
}

void NimbralTextView::markLastStepAsFollowUp() {
    m_undoSteps[document()->availableUndoSteps()].followUp = true;
}

// m_undoing is visible through isUndoing while Qt undoes. A follow-up on top is undone with the
// step below it: with typing at 4 and restyling at 5, one Undo goes from 5 to 3.
void NimbralTextView::undo() {
    m_undoing = true;
    const bool followUp = m_undoSteps.value(document()->availableUndoSteps()).followUp;
    QTextEdit::undo();
    if (followUp) QTextEdit::undo();
    m_undoing = false;
}

void NimbralTextView::redo() {
    m_undoing = true;
    QTextEdit::redo();
    // After one redo, the first entry above the new count is the next step. Example: count 3, redo
    // to 4, entry 5 is a follow-up, so it is redone as well.
    const auto next = m_undoSteps.upperBound(document()->availableUndoSteps());
    if (next != m_undoSteps.cend() && next->followUp) QTextEdit::redo();
    m_undoing = false;
}

std::optional<QString> NimbralTextView::pastedText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Missing clipboard data gives nullopt instead of a call on null.
    return data ? Pasteboard::pastedText(*data) : std::nullopt;
}

bool NimbralTextView::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText() || Pasteboard::hasAttachments(*source);
}

// Serves both paste and drop. Without text, the source's attachments are inserted instead.
void NimbralTextView::insertFromMimeData(const QMimeData* source) {
    const std::optional<QString> text = Pasteboard::pastedText(*source);
    if (!text) {
        insertPasted(Pasteboard::attachments(*source));
        return;
    }
    // Plain text takes the body attributes; pasted into code it stays code.
    Attributes attributes = RichTextEditor::defaultAttributes(fontSize());
    if (typingFontIsFixedPitch()) {
        const Attributes typing = typingAttributes();
        attributes.font = typing.font;
        attributes.paragraphStyle = typing.paragraphStyle;
    }
    insertPasted(StyledText(*text, attributes));
}

void NimbralTextView::pasteWithFormatting() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Rich text is only used when the clipboard also offers pasted text. Otherwise the plain paste
    // path runs.
    const std::optional<StyledText> rich = data && pastedText() ? Pasteboard::richText(*data) : std::nullopt;
    if (!rich) {
        paste();
        return;
    }
    insertPasted(AutoFormat::noteStyled(*rich, *RichTextEditor::defaultAttributes(fontSize()).font));
}

void NimbralTextView::insertPasted(const StyledText& text) {
    if (text.isEmpty()) return;
    const TextRange selection = selectedRange();
    // Replaces the selection, leaves the caret after the inserted text and names the step "Paste".
    // The view scrolls only when apply accepted the change.
    if (apply({selection, text, {selection.location + text.length(), 0}, tr("Paste")})) ensureCursorVisible();
}

QMimeData* NimbralTextView::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    // The clipboard gets the styled selection along with an HTML fragment of it.
    return Pasteboard::mimeData(styledText(selectedRange()), QTextDocumentFragment(cursor).toHtml());
}

void NimbralTextView::autoFormat() {
    EditorBridge& bridge = EditorBridge::shared();
    // The bridge is pointed at this view first, so the format acts on this view's text.
    bridge.setTextView(this);
    bridge.autoFormat();
}

// The caller owns the returned menu; contextMenuEvent deletes it.
QMenu* NimbralTextView::contextMenu(const QPoint& position) {
    QMenu* menu = createStandardContextMenu(position);
    const QList<QAction*> standard = menu->actions();
    // Undo and redo from the menu go through the view, so the code look is not re-applied midway.
    for (QAction* action : standard) {
        if (action->objectName() == QLatin1String("edit-undo") ||
            action->objectName() == QLatin1String("edit-redo")) {
            const bool isRedo = action->objectName() == QLatin1String("edit-redo");
            // Drops QTextEdit's own connections so the action reaches only this view's undo or
            // redo.
            action->disconnect();
            connect(action, &QAction::triggered, this, [this, isRedo] { isRedo ? redo() : undo(); });
        }
    }
    auto* format =
        new QAction(QIcon::fromTheme(QStringLiteral("tools-wizard")),
                    textCursor().hasSelection() ? tr("Auto Format Selection") : tr("Auto Format Note"), menu);
    connect(format, &QAction::triggered, this, &NimbralTextView::autoFormat);
    // With an empty menu, first is null and insertAction appends.
    QAction* first = standard.value(0);
    menu->insertAction(first, format);
    menu->insertSeparator(first);
    auto* formatted = new QAction(tr("Paste with Formatting"), menu);
    formatted->setEnabled(!isReadOnly() && pastedText().has_value());
    connect(formatted, &QAction::triggered, this, &NimbralTextView::pasteWithFormatting);
    const QList<QAction*> all = menu->actions();
    const auto paste = std::find_if(
        all.begin(), all.end(), [](QAction* a) { return a->objectName() == QLatin1String("edit-paste"); });
    // The action goes just after Paste, or at index 2 without a Paste action. value() returns null
    // past the end, which appends.
    const qsizetype at = paste != all.end() ? (paste - all.begin()) + 1 : 2;
    menu->insertAction(all.value(at), formatted);
    return menu;
}

void NimbralTextView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = contextMenu(event->pos());
    menu->exec(event->globalPos());
    delete menu;
}

// The character's box in viewport coordinates, taken from the x of its two cursor edges. min and
// abs keep it right for right-to-left text. The rect is empty when there is no layout or line.
QRectF NimbralTextView::glyphRect(int position) const {
    const QTextBlock block = document()->findBlock(position);
    const QTextLayout* layout = block.layout();
    if (!layout) return {};
    const int at = position - block.position();
    const QTextLine line = layout->lineForTextPosition(at);
    if (!line.isValid()) return {};
    const double x1 = line.cursorToX(at), x2 = line.cursorToX(at + 1);
    return QRectF(std::min(x1, x2), line.y(), std::abs(x2 - x1), line.height())
        .translated(layout->position() + documentOffset());
}

bool NimbralTextView::toggleCheckBox(const QPoint& position) {
    // The whole text is read raw so that box characters can be tested by index.
    const int c = cursorForPosition(position).position();
    const QString text = document()->toRawText();
    // A click in the space after a box lands after that space.
    for (const int at : {c, c - 1, c - 2}) {
        if (at < 0 || at >= text.size() || !CheckBoxes::isBox(text[at])) continue;
        if (!glyphRect(at).adjusted(-4, -4, 4, 4).contains(position)) continue;
        const QTextBlock block = document()->findBlock(at);
        // The line excludes its separator; toggle gets the box's index within it.
        const TextRange line{block.position(), block.length() - 1};
        std::optional<TextChange> change = CheckBoxes::toggle(styledText(line), at - line.location);
        if (!change) return false;
        // The selection is made relative to the line, so apply's offset puts it back unchanged.
        change->selection = {selectedRange().location - line.location, selectedRange().length};
        return apply(*change, line.location);
    }
    return false;
}

void NimbralTextView::showFindBar() {
    // Created on first use as a child of the view, so Qt deletes it with the view.
    if (!m_findBar) m_findBar = new FindBar(this);
    m_findBar->open();
}

void NimbralTextView::findNext() {
    if (!m_findBar) return showFindBar();
    m_findBar->findNext();
}

// The order counts: Shift+Return is rewritten, then come Find, then Undo and Redo through this
// view's follow-up pairing, then coordinator commands, then refused typing, then one-step typing.
// Anything left goes to Qt.
void NimbralTextView::keyPressEvent(QKeyEvent* event) {
    const bool shiftReturn = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                             (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
    if (shiftReturn) {
        // Shift+Return is Return: a new paragraph that continues a list or keeps code's indentation,
        // never a line separator that the list and code aids would not see.
        QKeyEvent plain(QEvent::KeyPress, event->key(), event->modifiers() & ~Qt::ShiftModifier,
                        event->text(), event->isAutoRepeat(), ushort(event->count()));
        // The same event minus Shift runs through this method again, and its accepted state is
        // copied back.
        keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    if (event->matches(QKeySequence::Find)) {
        showFindBar();
        return;
    }
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        event->matches(QKeySequence::Redo) ? redo() : undo();
        return;
    }
    // Without a coordinator, or while a composition is open, keys go straight to Qt.
    if (m_coordinator && !m_composing) {
        if (const std::optional<EditorCommand> command = commandFor(*event);
            command && m_coordinator->doCommand(*command)) {
            event->accept();
            return;
        }
        // Typed text the coordinator refuses is accepted and dropped.
        if (isTyping(*event) && !m_coordinator->shouldChangeText(selectedRange(), event->text())) {
            event->accept();
            return;
        }
        if (isTyping(*event) || isEditingKey(*event)) {
            typeInOneStep(event);
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void NimbralTextView::typeInOneStep(QKeyEvent* event) {
    // A key and the code look it brings are one edit: one relayout of a long text instead of two,
    // and one undo step. Keys typed one after the other join the same step, as Qt's own typing does.
    QTextDocument& d = *document();
    // A key joins the last run only if nothing added an undo step since, the caret has not moved
    // and there is no selection.
    const bool continuesRun = m_typingRun.steps == d.availableUndoSteps() &&
                              m_typingRun.caret == textCursor().position() && !textCursor().hasSelection();
    QTextCursor edit(&d);
    if (continuesRun)
        edit.joinPreviousEditBlock();
    else
        edit.beginEditBlock();
    // Return takes this view's own paragraph insertion instead of Qt's.
    if (event->matches(QKeySequence::InsertParagraphSeparator))
        insertParagraph();
    else
        QTextEdit::keyPressEvent(event);
    // The coordinator's reaction runs before the block ends, so it is part of the same step.
    m_coordinator->adjustWhileTyping();
    edit.endEditBlock();
    // A joined key moves the end of the step it joined; the step keeps its name and its pairing.
    if (continuesRun && d.availableUndoSteps() != m_typingRun.steps) {
        // The entry is moved to the new end count, keeping its name and follow-up flag.
        const UndoStep joined = m_undoSteps.take(m_typingRun.steps);
        m_undoSteps.insert(d.availableUndoSteps(), joined);
    }
    m_coordinator->typingDone();
    m_typingRun = {d.availableUndoSteps(), textCursor().position()};
}

// Return starts a paragraph in the caret's paragraph and character style. Qt's own Return on an
// empty paragraph of any style would only reset the style and drop the key.
void NimbralTextView::insertParagraph() {
    QTextCursor cursor = textCursor();
    // The caret's block and character formats are passed on, so the new paragraph keeps them even
    // when this one is empty.
    cursor.insertBlock(cursor.blockFormat(), cursor.charFormat());
    setTextCursor(cursor);
    ensureCursorVisible();
}

void NimbralTextView::inputMethodEvent(QInputMethodEvent* event) {
    // While a composition is open the typing aids stay out of the way; the committed text is
    // inserted as it stands.
    m_composing = !event->preeditString().isEmpty();
    // Only an event that commits nothing and replaces nothing counts as composing only;
    // m_inComposition is set just for Qt's handling of it.
    const bool composingOnly = event->commitString().isEmpty() && event->replacementLength() == 0;
    m_inComposition = composingOnly;
    QTextEdit::inputMethodEvent(event);
    m_inComposition = false;
}

void NimbralTextView::mousePressEvent(QMouseEvent* event) {
    m_pressedLink = {};
    if (event->button() == Qt::LeftButton) {
        // A check box click is handled and swallowed before Qt can move the caret.
        if (!isReadOnly() && toggleCheckBox(event->pos())) {
            event->accept();
            return;
        }
        // The press places the caret or starts a selection as anywhere else; the release decides
        // whether it was a click on the link.
        if ((event->modifiers() & ~Qt::ControlModifier) == Qt::NoModifier)
            m_pressedLink = {anchorAt(event->pos()), event->pos()};
    }
    QTextEdit::mousePressEvent(event);
}

void NimbralTextView::mouseReleaseEvent(QMouseEvent* event) {
    // Qt's handling runs first, so the selection check below sees the result of the release.
    QTextEdit::mouseReleaseEvent(event);
    const PressedLink pressed = std::exchange(m_pressedLink, {});
    if (event->button() != Qt::LeftButton || pressed.link.isEmpty()) return;
    const bool moved = (event->pos() - pressed.at).manhattanLength() >= QApplication::startDragDistance();
    // Opens only if the mouse moved less than the drag distance, nothing is selected and the same
    // link is still under the pointer.
    if (moved || textCursor().hasSelection() || anchorAt(event->pos()) != pressed.link) return;
    EditorBridge::shared().linkOpener().open(QUrl(pressed.link));
}

void NimbralTextView::mouseMoveEvent(QMouseEvent* event) {
    // A pointing hand over links and an I-beam elsewhere.
    viewport()->setCursor(anchorAt(event->pos()).isEmpty() ? Qt::IBeamCursor : Qt::PointingHandCursor);
    QTextEdit::mouseMoveEvent(event);
}

void NimbralTextView::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    // beginEditing comes after Qt has taken focus; resign below comes before Qt drops it.
    if (m_coordinator) m_coordinator->beginEditing();
}

void NimbralTextView::focusOutEvent(QFocusEvent* event) {
    if (m_coordinator) m_coordinator->resign();
    QTextEdit::focusOutEvent(event);
}

// Subtracting the scroll values turns document coordinates into viewport coordinates.
QPointF NimbralTextView::documentOffset() const {
    return QPointF(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

QPointF NimbralTextView::textOrigin() const {
    const QTextFrameFormat format = document()->rootFrame()->frameFormat();
    return QPointF(format.leftMargin(), format.topMargin());
}

void NimbralTextView::drawBackground(QPainter& painter, const QRect& exposed) {
    const QTextFrameFormat frame = document()->rootFrame()->frameFormat();
    CodeLayoutManager::Geometry g;
    g.offset = documentOffset();
    g.textLeft = frame.leftMargin();
    g.textWidth = document()->textWidth() - frame.leftMargin() - frame.rightMargin();
    // The exposed area is moved into document coordinates for the layout manager.
    g.exposed = QRectF(exposed).translated(-g.offset);
    // The empty code line is only marked for a bare caret with a fixed-pitch typing font.
    if (!textCursor().hasSelection() && typingFontIsFixedPitch())
        g.emptyCodeLine = CodeLayoutManager::emptyLineAt(*document(), textCursor().position());
    g.fill = Color::named(SemanticColor::quaternaryLabelColor).toQColor(display().appearance);
    CodeLayoutManager::drawBackground(painter, *document(), g);
}

void NimbralTextView::paintEvent(QPaintEvent* event) {
    {
        // The painter ends with this scope, before QTextEdit opens its own painter on the
        // viewport, since one device takes one active painter. Drawing first also puts the
        // background under the text.
        QPainter painter(viewport());
        drawBackground(painter, event->rect());
    }
    QTextEdit::paintEvent(event);
}

void NimbralTextView::changeEvent(QEvent* event) {
    QTextEdit::changeEvent(event);
    // Only palette changes matter, and only when they switch the appearance.
    if (event->type() != QEvent::PaletteChange) return;
    const Appearance appearance = display().appearance;
    if (appearance == m_appearance) return;
    m_appearance = appearance;
    // Label and code colours are drawn for one appearance; the text keeps their names.
    loadQuietly([&] { TextDocumentConverter::resolveColors(*document(), appearance); });
    // The typing format is set again so its colours are resolved for the new appearance as well.
    if (!textCursor().hasSelection()) setTypingAttributes(typingAttributes());
    viewport()->update();
}

void NimbralTextView::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    // A visible find bar is opened again once the view has its new size.
    if (m_findBar && m_findBar->isVisible()) m_findBar->open();
}

} // namespace nimbral
