/*
 * Builds the widget for a structured note kind and pairs it with a reload function. wrap guards
 * the view with a QPointer, so calling reload after the view is destroyed does nothing.
 */
#include "editor/StructuredView.h"

#include "blocks/BoardView.h"
#include "blocks/ChecklistView.h"
#include "blocks/DrawingView.h"
#include "blocks/MindMapView.h"
#include "editor/EditorBridge.h"

namespace nimbral {

namespace {

template <class View> StructuredView wrap(View* view) {
    return {view, [view = QPointer<View>(view)] {
                if (view) view->reload();
            }};
}

} // namespace

StructuredView StructuredView::make(NoteKind kind, BoundNote note, bool embedded,
                                    std::function<bool(BlockNav)> onNavigate, QWidget* parent) {
    const Prefs* prefs = &EditorBridge::shared().prefs();
    switch (kind) {
    // Only the checklist uses embedded and onNavigate; the other kinds ignore them.
    case NoteKind::checklist: {
        auto* checklist = new ChecklistView(std::move(note), embedded, prefs, parent);
        checklist->onNavigate = std::move(onNavigate);
        return wrap(checklist);
    }
    case NoteKind::board:
        return wrap(new BoardView(std::move(note), parent));
    case NoteKind::mindmap:
        return wrap(new MindMapView(std::move(note), prefs, parent));
    case NoteKind::drawing:
        return wrap(new DrawingView(std::move(note), prefs, parent));
    case NoteKind::text:
        break;
    }
    // A text kind fails the assertion in debug builds; otherwise it gets an empty widget and a
    // reload that does nothing.
    Q_ASSERT_X(false, "StructuredView::make", "a text block has no structured view");
    return {new QWidget(parent), [] {}};
}

} // namespace nimbral
