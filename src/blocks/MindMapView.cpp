/*
 * Builds the mind map's widget: a canvas that holds the bound note and the look, with a toolbar
 * stacked over it whose buttons call canvas slots directly. The colour button opens a menu that
 * the canvas fills, and a label shows the viewport's zoom. Whenever the canvas signals a state
 * change, followCanvas re-reads the selection and zoom so the delete and colour buttons and the
 * label match it.
 */
#include "blocks/MindMapView.h"

#include "blocks/BlockButton.h"
#include "blocks/BlockToolbar.h"
#include "blocks/MindMapCanvas.h"
#include "blocks/PaletteColors.h"
#include "prefs/Prefs.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>

namespace nimbral {

MindMapView::MindMapView(BoundNote note, const Prefs* prefs, QWidget* parent)
    : QWidget(parent) {
    // The look is fixed once, from the preferences when given, else from this widget's palette,
    // whose highlight colour becomes the accent.
    const MindMapLook look{PaletteColors::appearanceOf(prefs, palette()),
                           prefs ? prefs->accent() : palette().color(QPalette::Highlight)};
    // The canvas is made before any button, because the lambda below connects each button to it as
    // receiver.
    m_canvas = new MindMapCanvas(std::move(note), look, this);

    auto* toolbar = m_toolbar = new BlockToolbar(this);
    // Each button is made from a symbol name and a tooltip and wired to a canvas slot; the symbol
    // is also the key that button() looks it up by, as followCanvas does with "trash".
    const auto add = [&](const char* symbol, const QString& tooltip, void (MindMapCanvas::*action)()) {
        connect(toolbar->addButton(QString::fromLatin1(symbol), tooltip), &QToolButton::clicked, m_canvas,
                action);
    };
    add("plus.circle", QCoreApplication::translate("MindMapView", "Add child idea to the selected node"),
        &MindMapCanvas::addChild);
    add("arrow.turn.down.right", QCoreApplication::translate("MindMapView", "Add sibling idea"),
        &MindMapCanvas::addSibling);
    add("pencil", QCoreApplication::translate("MindMapView", "Rename selected (or double-click a node)"),
        &MindMapCanvas::renameSelected);

    // The colour button is a plain QToolButton because it carries a menu: InstantPopup opens the
    // menu on any click, and the style sheet hides the drop-down arrow.
    m_colorButton = new QToolButton;
    m_colorButton->setAutoRaise(true);
    m_colorButton->setIcon(
        BlockButton::symbolIcon(QStringLiteral("paintpalette"), palette().color(QPalette::ButtonText)));
    m_colorButton->setToolTip(QCoreApplication::translate("MindMapView", "Color of the selected branch"));
    m_colorButton->setAccessibleName(m_colorButton->toolTip());
    m_colorButton->setPopupMode(QToolButton::InstantPopup);
    m_colorButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    auto* colors = new QMenu(m_colorButton);
    // The canvas fills the menu with its colour items; the index of the item chosen is handed to
    // setColor.
    m_canvas->addColorItems(colors, [this](int index) { m_canvas->setColor(index); });
    m_colorButton->setMenu(colors);
    toolbar->addWidget(m_colorButton);

    add("trash", QCoreApplication::translate("MindMapView", "Delete selected idea and its branch"),
        &MindMapCanvas::deleteSelected);
    // The stretch separates the editing buttons from the zoom controls that follow.
    toolbar->addStretch();
    add("minus.magnifyingglass", QCoreApplication::translate("MindMapView", "Zoom out"),
        &MindMapCanvas::zoomOut);
    // A fixed width and a fixed-pitch font keep the label the same size as the text changes, say
    // from "40%" to "250%".
    m_zoom = new QLabel;
    m_zoom->setFixedWidth(40);
    m_zoom->setAlignment(Qt::AlignCenter);
    QFont caption = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    caption.setPixelSize(10);
    m_zoom->setFont(caption);
    m_zoom->setForegroundRole(QPalette::PlaceholderText);
    toolbar->addWidget(m_zoom);
    add("plus.magnifyingglass", QCoreApplication::translate("MindMapView", "Zoom in"),
        &MindMapCanvas::zoomIn);
    add("scope", QCoreApplication::translate("MindMapView", "Recenter"), &MindMapCanvas::recenter);

    toolbar->stackOver(m_canvas, this);

    connect(m_canvas, &MindMapCanvas::stateChanged, this, &MindMapView::followCanvas);
    // Called once here so the buttons and label are right before the canvas first signals a
    // change.
    followCanvas();
}

void MindMapView::reload() {
    m_canvas->reload();
}

BlockButton* MindMapView::button(const QString& symbol) const {
    return m_toolbar->button(symbol);
}

void MindMapView::followCanvas() {
    // Delete depends on the canvas allowing it for the selection, which can differ from merely
    // having one; the colour button needs only a selection.
    button(QStringLiteral("trash"))->setEnabled(m_canvas->canDeleteSelected());
    m_colorButton->setEnabled(m_canvas->hasSelection());
    m_zoom->setText(m_canvas->viewport().zoomText());
}

} // namespace nimbral
