#pragma once

class QAbstractScrollArea;

namespace nimbral::ScrollBarStyle {

// Gives the area thin, rounded scroll bars without arrows or a trough, which sit on the translucent
// window as the rest of it does. Only the bars are styled: a style sheet on the area itself would
// make its contents opaque.
void makeThin(QAbstractScrollArea& area);

} // namespace nimbral::ScrollBarStyle
