#include "editor/StructuredView.h"

namespace nimbral {

StructuredView StructuredView::make(NoteKind kind, BoundNote note, bool embedded, QWidget* parent) {
    Q_UNUSED(kind);
    Q_UNUSED(note);
    Q_UNUSED(embedded);
    auto* body = new QWidget(parent);
    body->setAttribute(Qt::WA_TranslucentBackground);
    return {body, [] {}};
}

} // namespace nimbral
