/*
 * Runs the slash menu shared by every text view: a fixed command table, filtering by the text
 * typed after the "/", key handling and running the chosen command. A text view's editing core
 * reaches it through the hooks: canOpen and open when a "/" is typed, update on each change,
 * handle for key commands and hide on losing focus. open records the view and the slash position.
 * update derives the filter from the caret, refills the items and closes when nothing matches.
 * choose deletes the slash and filter, then runs the command, and the panel follows through the
 * itemsChanged and selectedChanged signals.
 */
#include "editor/SlashMenu.h"

#include "editor/BlockInsertion.h"
#include "editor/EditorBridge.h"
#include "editor/NimbralTextView.h"
#include "editor/SlashMenuPanel.h"
#include "prefs/Prefs.h"
#include "store/NoteStore.h"

#include <QScreen>

namespace nimbral {

namespace {

// Reads one character through the styled text and returns a null QChar when the range yields no
// text.
QChar characterAt(const NimbralTextView& view, int position) {
    const QString one = view.styledText({position, 1}).string();
    return one.isEmpty() ? QChar() : one.front();
}

void setParagraphSize(double points, int weight) {
    EditorBridge::shared().setParagraphFont(FontDescription::system(points, weight));
}

} // namespace

// Created once and never destroyed.
SlashMenu& SlashMenu::shared() {
    static SlashMenu* menu = new SlashMenu;
    return *menu;
}

const QList<SlashCommand>& SlashMenu::commands() {
    // Built on the first call and then kept; the lambdas hold a reference to the shared bridge.
    // The Text command reads the font size from the preferences each time it runs, not when the
    // table is built.
    static const QList<SlashCommand> table = [] {
        EditorBridge& bridge = EditorBridge::shared();
        auto block = [](BlockKind kind) { return [kind] { shared().insertBlock(kind); }; };
        return QList<SlashCommand>{
            {tr("Text"),
             "textformat",
             "",
             {"text", "body", "plain", "normal", "paragraph"},
             [&bridge] { setParagraphSize(bridge.prefs().fontSize(), FontDescription::regular); }},
            {tr("Title"),
             "textformat.size.larger",
             "",
             {"h1", "title", "heading"},
             [] { setParagraphSize(28, FontDescription::bold); }},
            {tr("Heading"),
             "textformat.size",
             "",
             {"h2", "heading"},
             [] { setParagraphSize(22, FontDescription::bold); }},
            {tr("Subheading"),
             "textformat.size.smaller",
             "",
             {"h3", "subheading", "heading"},
             [] { setParagraphSize(18, FontDescription::bold); }},
            {tr("Bulleted list"),
             "list.bullet",
             "-",
             {"bullet", "list", "ul", "points"},
             [&bridge] { bridge.toggleList(ListStyle::bullet); }},
            {tr("Numbered list"),
             "list.number",
             "1.",
             {"numbered", "list", "ol"},
             [&bridge] { bridge.toggleList(ListStyle::numbered); }},
            {tr("Checkbox"),
             "checkmark.square",
             "[]",
             {"checkbox", "todo", "to-do", "task"},
             [&bridge] { bridge.toggleList(ListStyle::checkbox); }},
            {tr("Code"),
             "chevron.left.forwardslash.chevron.right",
             "```",
             {"code", "snippet", "sql", "```"},
             [&bridge] { bridge.codeBlock(); }},
            {tr("Checklist"),
             "checklist",
             "",
             {"checklist", "todo", "tasks", "progress"},
             block(BlockKind::checklist)},
            {tr("Board"),
             "rectangle.split.3x1",
             "",
             {"board", "kanban", "columns", "cards"},
             block(BlockKind::board)},
            {tr("Mind map"),
             "point.3.connected.trianglepath.dotted",
             "",
             {"mind", "map", "ideas", "brainstorm"},
             block(BlockKind::mindmap)},
            {tr("Drawing"),
             "scribble.variable",
             "",
             {"drawing", "sketch", "pen", "draw"},
             block(BlockKind::drawing)},
            {tr("Divider"),
             "minus",
             "",
             {"divider", "line", "hr", "separator"},
             [&bridge] { bridge.insertAsTyped(QString(20, QChar(0x2500)) + u'\n'); }},
            {tr("Date"),
             "calendar",
             "",
             {"date", "time", "today", "now"},
             [&bridge] { bridge.insertDate(); }},
            {tr("Auto Format"),
             "sparkles",
             "",
             {"auto", "format", "clean", "tidy", "magic"},
             [&bridge] { bridge.autoFormat(); }},
        };
    }();
    return table;
}

// Titles match by substring and keywords by prefix, both against the lowered query. For example,
// "list" matches Bulleted list, Numbered list and Checklist by title, while "h2" matches only
// Heading, by keyword.
QList<SlashCommand> SlashMenu::matching(const QString& query) {
    const QString lowered = query.toLower();
    if (lowered.isEmpty()) return commands();
    QList<SlashCommand> found;
    for (const SlashCommand& command : commands()) {
        const bool byKeyword =
            std::any_of(command.keywords.cbegin(), command.keywords.cend(),
                        [&](const QString& keyword) { return keyword.startsWith(lowered); });
        if (command.title.toLower().contains(lowered) || byKeyword) found.append(command);
    }
    return found;
}

// Example: in "a /" a slash at 2 follows a space and may open the menu; in "a/" it follows "a" and
// may not.
bool SlashMenu::canOpen(const NimbralTextView& view, int position) {
    if (view.typingFontIsFixedPitch()) return false;
    if (position == 0) return true;
    const QChar before = characterAt(view, position - 1);
    return before == u' ' || before == u'\t' || before == u'\n';
}

SlashMenuPanel* SlashMenu::panel() const {
    return m_panel;
}

bool SlashMenu::isOpen() const {
    return m_panel && m_panel->isVisible();
}

void SlashMenu::setSelected(int index) {
    if (index == m_selected) return;
    m_selected = index;
    Q_EMIT selectedChanged();
}

// Opens only over an actual "/" at position, and reopening resets the selection to the first row.
// The panel is made once and moved to the view's window on each open.
void SlashMenu::open(NimbralTextView& view, int position) {
    if (position >= view.textLength() || characterAt(view, position) != u'/') return;
    m_textView = &view;
    m_slash = position;
    setSelected(0);
    if (!m_panel) m_panel = new SlashMenuPanel(*this);
    m_panel->attach(view.window());
    m_panel->show();
    m_panel->raise();
    update();
}

// Example: a slash at 10 and the caret at 13 give the characters at 11 and 12. There is no filter
// when the view is gone or hidden, text is selected, the slash was deleted or moved, or the caret
// is at or before it.
std::optional<QString> SlashMenu::filterText() const {
    NimbralTextView* view = m_textView;
    if (!view || !view->isVisible()) return std::nullopt;
    const TextRange selection = view->selectedRange();
    if (selection.length != 0 || m_slash >= view->textLength() || characterAt(*view, m_slash) != u'/' ||
        selection.location <= m_slash)
        return std::nullopt;
    return view->styledText({m_slash + 1, selection.location - m_slash - 1}).string();
}

// Emits itemsChanged before closing, so the panel drops its rows even when the list empties. A
// filter longer than twenty characters, or one with any whitespace, empties the list and so closes
// the menu.
void SlashMenu::update() {
    if (!isOpen()) return;
    const std::optional<QString> filter = filterText();
    const bool typing = filter && filter->size() <= maximumFilterLength &&
                        std::none_of(filter->cbegin(), filter->cend(), [](QChar c) { return c.isSpace(); });
    m_items = typing ? matching(*filter) : QList<SlashCommand>();
    Q_EMIT itemsChanged();
    if (m_items.isEmpty()) return close();
    // Keeps the selection in range as the list shrinks: with 3 items and row 5 selected, row 2
    // becomes selected.
    setSelected(std::min(m_selected, int(m_items.size()) - 1));
    m_panel->place(*m_textView, m_slash);
}

bool SlashMenu::handle(NimbralTextView& view, EditorCommand command) {
    // Only the view the menu opened on may steer it.
    if (!isOpen() || !m_textView || m_textView != &view || m_items.isEmpty()) return false;
    const int count = int(m_items.size());
    switch (command) {
    case EditorCommand::moveUp:
        // Wraps around: with 5 items, up from row 0 gives (0 + 4) % 5 = 4, and down from row 4
        // gives 0.
        setSelected((m_selected + count - 1) % count);
        return true;
    case EditorCommand::moveDown:
        setSelected((m_selected + 1) % count);
        return true;
    case EditorCommand::insertNewline:
    case EditorCommand::insertTab:
        choose(m_selected);
        return true;
    case EditorCommand::cancel:
        close();
        return true;
    default:
        return false;
    }
}

void SlashMenu::choose(int index) {
    NimbralTextView* view = m_textView;
    if (!view || index < 0 || index >= m_items.size()) return close();
    // A copy, so running the command doesn't depend on m_items.
    const SlashCommand command = m_items[index];
    // Closed first, so update, which returns while the menu is closed, does nothing during the
    // deletion below.
    close();
    const int caret = view->selectedRange().location;
    // Deletes the slash and filter and leaves the caret at the slash: slash 10 and caret 13 remove
    // three characters and put the caret at 10. This is skipped if the caret has moved to or
    // before the slash.
    if (caret > m_slash && caret <= view->textLength())
        view->apply(TextChange{{m_slash, caret - m_slash}, StyledText(), {m_slash, 0}, {}, std::nullopt});
    view->setFocus(Qt::OtherFocusReason);
    // Points the bridge at this view before the command runs, because the commands act through the
    // bridge.
    EditorBridge::shared().setTextView(view);
    command.run();
}

// Only hides the panel; the items and selection remain until the next open or update.
void SlashMenu::close() {
    if (isOpen()) m_panel->hide();
}

void SlashMenu::setStore(NoteStore* store) {
    m_store = store;
}

void SlashMenu::insertBlock(BlockKind kind) {
    if (m_store) BlockInsertion::insertAtCursor(*m_store, kind);
}

// Each hook goes to the shared menu, whatever view it is given.
SlashMenuHooks SlashMenu::hooks() {
    return SlashMenuHooks{
        [](NimbralTextView& view, EditorCommand command) { return shared().handle(view, command); },
        [](NimbralTextView&) { shared().update(); },
        [](NimbralTextView& view, int position) { return canOpen(view, position); },
        [](NimbralTextView& view, int position) { shared().open(view, position); },
        [] { shared().close(); },
    };
}

} // namespace nimbral
