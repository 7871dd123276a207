#pragma once

#include "editor/EditorCommand.h"
#include "editor/SlashCommand.h"
#include "editor/SlashMenuHooks.h"
#include "model/NoteKind.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace nimbral {

class NimbralTextView;
class NoteStore;
class SlashMenuPanel;

// The list of commands that "/" opens next to the caret. The letters typed after the "/" filter it,
// the arrow keys move through it, Return or Tab runs the chosen command after deleting the "/" and
// the letters, and Escape leaves them in the text. Its panel floats above the text view's window
// and never takes the keyboard focus. One menu serves every text view. Main thread only.
class SlashMenu : public QObject {
    Q_OBJECT

public:
    static constexpr int maximumFilterLength = 20;

    static SlashMenu& shared();

    // The commands whose title contains the query or one of whose keywords starts with it, in
    // table order; every command for an empty query.
    static QList<SlashCommand> matching(const QString& query);
    static const QList<SlashCommand>& commands();
    // A "/" typed at `position` opens the menu at the start of the text or after a space, tab or
    // line feed, unless the caret is in code.
    static bool canOpen(const NimbralTextView& view, int position);

    void open(NimbralTextView& view, int position);
    void update();
    // Offers a key command to the open menu; true when the menu used it.
    bool handle(NimbralTextView& view, EditorCommand command);
    void choose(int index);
    void close();

    // What a text view's editing core calls.
    SlashMenuHooks hooks();
    // The store the block commands insert into; they do nothing without one.
    void setStore(NoteStore* store);

    const QList<SlashCommand>& items() const { return m_items; }
    int selected() const { return m_selected; }
    void setSelected(int index);
    bool isOpen() const;
    SlashMenuPanel* panel() const;

Q_SIGNALS:
    void itemsChanged();
    void selectedChanged();

private:
    SlashMenu() = default;
    void insertBlock(BlockKind kind);
    // The text between the "/" and the caret, or none when the menu may not stay open.
    std::optional<QString> filterText() const;

    QList<SlashCommand> m_items;
    int m_selected = 0;
    QPointer<NimbralTextView> m_textView;
    int m_slash = 0;
    QPointer<SlashMenuPanel> m_panel; // goes with the window it floats over
    QPointer<NoteStore> m_store;
};

} // namespace nimbral
