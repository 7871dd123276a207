#pragma once

#include "editor/TextBindings.h"

#include <QWidget>
#include <optional>

namespace nimbral {

class NimbralTextView;
class NoteStore;
class RichTextCoordinator;

// A stand-alone scrolling editor bound to one stored styled text and its plain preview (a note
// body outside the block document). It becomes the bridge's text view and flush handler when made.
class RichTextEditorView : public QWidget {
    Q_OBJECT

public:
    RichTextEditorView(const std::optional<QByteArray>& rtfd, TextBindings bindings,
                       NoteStore* store = nullptr, QWidget* parent = nullptr);

    void update(TextBindings bindings);
    NimbralTextView* textView() const { return m_view; }
    RichTextCoordinator* coordinator() const { return m_coordinator; }

private:
    NimbralTextView* m_view;
    RichTextCoordinator* m_coordinator;
};

} // namespace nimbral
