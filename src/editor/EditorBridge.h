#pragma once

#include "editor/LinkOpener.h"
#include "editor/TypingAid.h"
#include "text/AutoFormatProse.h"
#include "text/ListStyle.h"

#include <QDesktopServices>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUuid>
#include <functional>
#include <optional>

namespace nimbral {

class NimbralTextView;
class NoteStore;
class Prefs;

// The one place through which menus, panels and the store reach the text the user works on: the
// text view commands act on, every live text view of a text block by block id, the focused block,
// and the callback that writes pending edits back. Main thread only.
class EditorBridge : public QObject {
    Q_OBJECT

public:
    static EditorBridge& shared();

    NimbralTextView* textView() const;
    void setTextView(NimbralTextView* view);
    std::optional<QUuid> focusedBlockID() const { return m_focusedBlockID; }
    void setFocusedBlockID(const std::optional<QUuid>& id) { m_focusedBlockID = id; }
    // Writes the focused editor's pending edits back at once; the store calls it before it reads.
    std::function<void()> flushHandler;
    void flush() const;
    // Makes the store write pending edits back before it reads the notes (sync, switching syncing).
    void attach(NoteStore& store);
    // The preferences the editors follow (text size, accent colour); set before a view is made, to
    // an object that outlives every view.
    const Prefs& prefs() const;
    void setPrefs(const Prefs& prefs);
    // What a click on a link does; until the window sets one that can ask, only web and mail links
    // open.
    const LinkOpener& linkOpener() const { return m_linkOpener; }
    void setLinkOpener(LinkOpener opener) { m_linkOpener = std::move(opener); }

    // Remembers a block's view (weakly), dropping entries whose view is gone.
    void registerView(const QUuid& blockID, NimbralTextView* view);
    NimbralTextView* view(const QUuid& blockID) const;
    // The block whose view `view` is; none for a view of no block.
    std::optional<QUuid> blockOf(const NimbralTextView* view) const;
    // Focuses a block's view with the caret at its start or end; nothing when the view is gone.
    void focus(const QUuid& blockID, bool atStart);
    // The view commands act on: the current one when it is alive and in a window, else the
    // registered view in a window with the longest text.
    NimbralTextView* activeTextView() const;

    // Runs a command on the paragraphs of the active view's selection as one undo step named
    // `name` (unless the change names its own); false when there is no view, no change or a refusal.
    bool run(const QString& name, const ParagraphCommand& command);
    // The same over the whole text of the active view.
    bool runOnWholeText(const QString& name, const ParagraphCommand& command);

    // Auto Format of the selection, or of the whole note; beeps without a view or text.
    void autoFormat();

    // The formatting commands of the menus, the format panel and the slash menu. Each acts on the
    // current text view as one named undo step; with nothing selected, the character commands
    // change only the typing attributes. Nothing happens without a view.
    void setParagraphFont(const FontDescription& font);
    void toggleList(ListStyle style);
    void codeBlock();
    void insertDate();
    void toggleBold();
    void toggleItalic();
    void toggleUnderline();
    void toggleStrikethrough();
    void adjustSize(double points);
    void align(TextAlignment alignment);
    void clearFormatting();
    void adjustLineSpacing(double points);
    void indent();
    void outdent();
    void setHighlight(const std::optional<Color>& color);
    void setTextColor(const std::optional<Color>& color);
    // The font of the selection, or of what is typed next when nothing is selected.
    void setFont(const FontDescription& font);
    // Puts the caret back in the current view and inserts `text` at its selection as if typed.
    void insertAsTyped(const QString& text);

Q_SIGNALS:
    void textViewChanged();

private:
    using TypingCommand = std::function<std::optional<TextChange>(
        const StyledText& paragraphs, TextRange selection, const Attributes& typing, double fontSize)>;
    // `run` with the view's typing attributes and the body size of the preferences.
    void runWithTyping(const QString& name, const TypingCommand& command);
    void toggleTrait(AutoFormat::FontTrait trait, const QString& name);
    void toggleLineAttribute(AttributeKey key, const QString& name);
    void apply(AttributeKey key, const AttributeValue& value, const QString& name);
    bool runOn(NimbralTextView* view, TextRange range, const QString& name, const ParagraphCommand& command);

    // Guarded: a window (or a test) that handed its preferences over may end before the bridge.
    QPointer<const Prefs> m_prefs;
    LinkOpener m_linkOpener{{}, [](const QUrl& link) { QDesktopServices::openUrl(link); }};
    QPointer<NimbralTextView> m_textView;
    std::optional<QUuid> m_focusedBlockID;
    QHash<QUuid, QPointer<NimbralTextView>> m_registry;
};

} // namespace nimbral
