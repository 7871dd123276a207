/*
 * Wraps a DrawingCanvas in a toolbar of tool buttons, ink swatches, a colour well, a width slider,
 * and undo, redo, grid, export and clear. Actions set fields on the canvas or call its editing
 * methods, then followCanvas reads the canvas back to set checked, enabled and current states; the
 * canvas's changed signal also runs followCanvas. Buttons are found by their symbol string, so the
 * symbols given to add must match those in followCanvas.
 */
#include "blocks/DrawingView.h"

#include "base/SystemLog.h"
#include "blocks/BlockButton.h"
#include "blocks/BlockToolbar.h"
#include "blocks/DrawingCanvas.h"
#include "blocks/InkSwatch.h"
#include "blocks/PaletteColors.h"
#include "prefs/Prefs.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QPainter>
#include <QSlider>

namespace nimbral {
namespace {

// The slider moves in tenths of a point between 1 and 24.
constexpr int widthSteps = 10;

// The half-pixel offset puts the one-pixel grey border on pixel centres of the 22×14 chip.
QIcon wellIcon(const QColor& color) {
    QPixmap chip(22, 14);
    chip.fill(Qt::transparent);
    QPainter paint(&chip);
    paint.setRenderHint(QPainter::Antialiasing);
    paint.setPen(QPen(QColor(128, 128, 128), 1));
    paint.setBrush(color);
    paint.drawRoundedRect(QRectF(0.5, 0.5, 21, 13), 3, 3);
    return QIcon(chip);
}

// An ink as a person names it: "systemRed" is red; the two custom inks are black and white.
QString inkName(const PaletteColor& ink) {
    if (!ink.systemName.isEmpty()) return ink.systemName.mid(QStringLiteral("system").size());
    // Only the red component is tested; above 0.5 counts as white.
    return ink.custom.r > 0.5 ? QCoreApplication::translate("DrawingView", "White")
                              : QCoreApplication::translate("DrawingView", "Black");
}

} // namespace

DrawingView::DrawingView(BoundNote note, const Prefs* prefs, QWidget* parent)
    : QWidget(parent)
    , m_note(note) {
    // m_note was copied from note in the initializer, before note is moved into the canvas, so the
    // view keeps its own BoundNote for export.
    const Appearance appearance = PaletteColors::appearanceOf(prefs, palette());
    const QColor accent = prefs ? prefs->accent() : palette().color(QPalette::Highlight);
    // The first ink is chosen once from the look; stored strokes keep their own colours.
    const QColor defaultInk = appearance == Appearance::dark ? QColor(Qt::white) : QColor(Qt::black);
    m_canvas = new DrawingCanvas(std::move(note), defaultInk, PaletteColors::primary(appearance, 0.13), this);

    auto* toolbar = m_toolbar = new BlockToolbar(this);
    // Each button added this way runs its action and then followCanvas, so checked and enabled
    // states follow at once.
    const auto add = [&](const char* symbol, const QString& tooltip, const std::function<void()>& action) {
        connect(toolbar->addButton(QString::fromLatin1(symbol), tooltip), &QToolButton::clicked, this,
                [this, action] {
                    action();
                    followCanvas();
                });
    };
    add("pencil.tip", QCoreApplication::translate("DrawingView", "Pen"),
        [this] { m_canvas->tool = Tool::pen; });
    add("highlighter", QCoreApplication::translate("DrawingView", "Highlighter"),
        [this] { m_canvas->tool = Tool::highlighter; });
    add("eraser", QCoreApplication::translate("DrawingView", "Eraser (removes whole strokes)"),
        [this] { m_canvas->tool = Tool::eraser; });
    // The tool buttons become checkable after adding, found by the same symbols.
    for (const char* tool : {"pencil.tip", "highlighter", "eraser"})
        button(QString::fromLatin1(tool))->setCheckable(true);
    toolbar->addSeparator();

    for (int i = 0; i < Palette::ink().size(); ++i) {
        auto* swatch = new InkSwatch(PaletteColors::resolve(Palette::ink()[i], appearance), accent);
        swatch->setToolTip(inkName(Palette::ink()[i]));
        swatch->setAccessibleName(swatch->toolTip() + QStringLiteral(" ink"));
        // The index is captured so chooseSwatch reads this swatch's colour, resolved against the
        // look at construction.
        connect(swatch, &QAbstractButton::clicked, this, [this, i] { chooseSwatch(i); });
        toolbar->addWidget(swatch);
        m_swatches.append(swatch);
    }

    m_well = new QToolButton;
    m_well->setAutoRaise(true);
    m_well->setFixedWidth(30);
    m_well->setToolTip(QCoreApplication::translate("DrawingView", "Other color"));
    m_well->setAccessibleName(m_well->toolTip());
    m_well->setIconSize({22, 14});
    connect(m_well, &QToolButton::clicked, this, [this] {
        // The dialog starts at the current ink; cancelling gives an invalid colour, which leaves
        // the ink unchanged.
        const QColor chosen = QColorDialog::getColor(m_canvas->color, this);
        if (chosen.isValid()) chooseColor(chosen);
    });
    toolbar->addWidget(m_well);

    m_width = new QSlider(Qt::Horizontal);
    m_width->setFixedWidth(90);
    m_width->setRange(1 * widthSteps, 24 * widthSteps);
    // Example: the default width 3.0 sets the slider to 30; moving it to 45 sets width 4.5. The
    // range 10 to 240 covers 1 to 24 points.
    m_width->setValue(int(m_canvas->width * widthSteps));
    m_width->setToolTip(QCoreApplication::translate("DrawingView", "Stroke width"));
    m_width->setAccessibleName(m_width->toolTip());
    connect(m_width, &QSlider::valueChanged, this,
            [this](int value) { m_canvas->width = double(value) / widthSteps; });
    toolbar->addWidget(m_width);
    toolbar->addStretch();

    add("arrow.uturn.backward", QCoreApplication::translate("DrawingView", "Undo stroke"),
        [this] { m_canvas->undo(); });
    add("arrow.uturn.forward", QCoreApplication::translate("DrawingView", "Redo stroke"),
        [this] { m_canvas->redo(); });
    add("circle.grid.3x3", QCoreApplication::translate("DrawingView", "Dot grid"),
        [this] { m_canvas->toggleGrid(); });
    button(QStringLiteral("circle.grid.3x3"))->setCheckable(true);
    add("square.and.arrow.up", QCoreApplication::translate("DrawingView", "Export as PNG"),
        [this] { exportPNG(); });
    add("trash", QCoreApplication::translate("DrawingView", "Clear drawing"), [this] { m_canvas->clear(); });

    toolbar->stackOver(m_canvas, this);

    choosePath = [this](const QString& proposedName) {
        return QFileDialog::getSaveFileName(this, QString(), proposedName,
                                            QCoreApplication::translate("DrawingView", "PNG image (*.png)"));
    };
    connect(m_canvas, &DrawingCanvas::changed, this, &DrawingView::followCanvas);
    if (prefs)
        connect(prefs, &Prefs::effectiveAppearanceChanged, m_canvas, [this, prefs] {
            m_canvas->setGridInk(PaletteColors::primary(PaletteColors::appearanceOf(prefs, palette()), 0.13));
        });
    // Sets the toolbar's first states from the canvas.
    followCanvas();
}

void DrawingView::reload() {
    m_canvas->reload();
}

BlockButton* DrawingView::button(const QString& symbol) const {
    return m_toolbar->button(symbol);
}

void DrawingView::chooseSwatch(int index) {
    m_canvas->color = m_swatches[index]->color();
    // Picking a swatch leaves the eraser for the pen; a colour from the well keeps the tool.
    if (m_canvas->tool == Tool::eraser) m_canvas->tool = Tool::pen;
    followCanvas();
}

void DrawingView::chooseColor(const QColor& color) {
    m_canvas->color = color;
    followCanvas();
}

void DrawingView::exportPNG() {
    const Note note = m_note.get();
    // Renders the stored strokes at the canvas's last laid-out size, 800×600 before any resize; a
    // null image ends the export before any dialog.
    const QImage image = Sketch::render(note.strokes, m_canvas->canvasSize());
    if (image.isNull()) return;
    const QString path = choosePath(Sketch::exportFileName(note.title));
    if (path.isEmpty()) return;
    // A failed save is only logged; nothing is shown to the user.
    if (!image.save(path, "PNG"))
        SystemLog::write(QStringLiteral("couldn't write the drawing to %1").arg(path));
}

void DrawingView::followCanvas() {
    const Tool tool = m_canvas->tool;
    button(QStringLiteral("pencil.tip"))->setChecked(tool == Tool::pen);
    button(QStringLiteral("highlighter"))->setChecked(tool == Tool::highlighter);
    button(QStringLiteral("eraser"))->setChecked(tool == Tool::eraser);
    button(QStringLiteral("arrow.uturn.backward"))->setEnabled(m_canvas->hasStrokes());
    button(QStringLiteral("arrow.uturn.forward"))->setEnabled(!m_canvas->redoStack().isEmpty());
    button(QStringLiteral("circle.grid.3x3"))->setChecked(m_canvas->showsGrid());
    // Colours are compared as RGB so inks given in other colour specs still match; every swatch of
    // that colour is marked current.
    const QColor ink = m_canvas->color.toRgb();
    for (InkSwatch* swatch : m_swatches)
        swatch->setCurrent(swatch->color().toRgb() == ink);
    m_well->setIcon(wellIcon(m_canvas->color));
}

} // namespace nimbral
