#pragma once

#include "editor/EditorCommand.h"
#include "editor/SlashMenuHooks.h"
#include "editor/TextBindings.h"
#include "editor/TypingAid.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace nimbral {

class NimbralTextView;

// The editing core of one text view: writes the text back through its bindings 0.35 s after the
// last change (the plain preview at once), routes key commands (slash menu, then `commandHook`,
// then the typing aid for Return), checks proposed changes and asks the typing aid, and keeps
// the code look of the text in step. Lives as long as its view (it is the view's child).
class RichTextCoordinator : public QObject {
    Q_OBJECT

public:
    static constexpr int writeBackDelayMs = 350;

    RichTextCoordinator(NimbralTextView* view, TextBindings parent);

    // The bindings are replaced on every update of the view.
    void setParent(TextBindings parent) { m_parent = std::move(parent); }
    NimbralTextView* textView() const { return m_textView; }

    std::function<bool(NimbralTextView&, EditorCommand)> commandHook;
    std::function<void(NimbralTextView&)> afterChange;
    // The list, code and backtick aids of typing, unless replaced.
    TypingAid typingAid;
    SlashMenuHooks slashMenu;

    bool isDirty() const { return m_dirty; }
    bool hasPendingWriteBack() const { return m_pending.isActive() || m_inFlight > 0; }
    // Writes pending edits back at once (the explicit flush before the store reads the notes).
    void flush();
    // Forgets edits not yet written back, and any write-back under way.
    void dropPendingWriteBack();

    // From the view.
    bool doCommand(EditorCommand command);
    // Whether `replacement` may replace `range` as typed; a typing aid may take over the change.
    bool shouldChangeText(TextRange range, const QString& replacement);
    void beginEditing();
    void selectionChanged();
    void resign();
    // The view is going away: a pending edit is taken now and written on the next turn of the loop.
    void viewWillClose();
    // Typing and applied changes run in one edit block: the code look of what changed is brought
    // up to date inside it, before the block ends and reports the change, so one Undo takes both.
    void adjustWhileTyping();
    void adjustInEdit(TextRange changed);
    void typingDone() { m_adjustedInEdit = false; }

private:
    void textDidChange(int position, int removed, int added);
    // The code look of the paragraphs from `first` to `last` (and their neighbours), and the
    // `afterChange` hook.
    void adjust(int firstBlock, int lastBlock);
    // The write-back after a pause: the text is taken on this thread, encoded on another and
    // written back here, unless a later write-back has been started since.
    void writeBackInBackground();
    // The plain text after a change of `removed` characters at `position` to `added` ones: the
    // change is spliced into the last one, as taking the whole text of a long note costs more
    // than the keystroke.
    const QString& preview(int position, int removed, int added);
    // A web or e-mail address finished by the space, tab or line break at `breakPosition` becomes
    // a link.
    void linkWordBefore(NimbralTextView& view, int breakPosition);
    bool askTypingAid(TypingEvent::Kind kind, const QString& typed);

    TextBindings m_parent;
    QPointer<NimbralTextView> m_textView;
    bool m_dirty = false;
    bool m_adjusting = false;
    bool m_adjustedInEdit = false;
    QString m_preview;
    bool m_previewKnown = false;
    QTimer m_pending;
    int m_inFlight = 0;
    std::shared_ptr<int> m_generation = std::make_shared<int>(0); // of the latest write-back
};

} // namespace nimbral
