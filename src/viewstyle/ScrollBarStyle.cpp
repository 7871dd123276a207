/*
 * Styles both scroll bars of an area with one shared style sheet, built once.
 */
#include "viewstyle/ScrollBarStyle.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace nimbral::ScrollBarStyle {

void makeThin(QAbstractScrollArea& area) {
    // Each bar is 10px across with a 2px margin, which leaves a 6px handle that the 3px radius
    // rounds fully. Zero-size add and sub lines remove the arrows, transparent pages remove the
    // trough, and a grey handle at partial alpha shows on light and dark backgrounds alike.
    static const QString sheet =
        QStringLiteral("QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }"
                       "QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }"
                       "QScrollBar::handle { background: rgba(128, 128, 128, 0.45); border-radius: 3px; }"
                       "QScrollBar::handle:hover { background: rgba(128, 128, 128, 0.7); }"
                       "QScrollBar::handle:vertical { min-height: 28px; }"
                       "QScrollBar::handle:horizontal { min-width: 28px; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
                       "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }");
    // Each bar is set separately, so the area itself has no style sheet.
    area.verticalScrollBar()->setStyleSheet(sheet);
    area.horizontalScrollBar()->setStyleSheet(sheet);
}

} // namespace nimbral::ScrollBarStyle
