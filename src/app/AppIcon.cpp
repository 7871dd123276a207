/*
 * Renders the application icon from one fixed 512-unit design. image() makes a transparent
 * premultiplied ARGB bitmap and scales the painter so the design fills it. drawDesign then paints
 * a rounded gradient tile with a translucent white rim, and drawGlyph draws the ruled white note
 * on top. writePNG renders through image() and saves the result as PNG.
 */
#include "app/AppIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace nimbral::AppIcon {
namespace {

// Every length below is in these design units, and image() scales them by pixels / 512, so at 1024
// pixels each unit covers two pixels.
constexpr double design = 512;

// A white note with ruled lines, about 210 points tall, centred on the design.
void drawGlyph(QPainter& painter) {
    // 160 wide and 210 tall around the centre (256, 256), so the page runs from (176, 151) to
    // (336, 361).
    const QRectF page(design / 2 - 80, design / 2 - 105, 160, 210);
    const QColor white(255, 255, 255);
    QPen outline(white, 16);
    outline.setJoinStyle(Qt::RoundJoin);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(page, 28, 28);

    QPen rule(white, 16, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(rule);
    const double left = page.left() + 40;
    const double right = page.right() - 40;
    // Four rules 34 apart, starting 37 below the page top, at y = 188, 222, 256 and 290. They run
    // from 216 to 296, except the last, which stops at 216 + 0.55 × 80 = 260.
    for (int line = 0; line < 4; ++line) {
        const double y = page.top() + 37 + line * 34; // the third line crosses the centre
        painter.drawLine(QPointF(left, y), QPointF(line == 3 ? left + (right - left) * 0.55 : right, y));
    }
}

void drawDesign(QPainter& painter) {
    // The tile is inset 44 on every side, giving a 424-unit square from 44 to 468.
    const QRectF tile = QRectF(0, 0, design, design).adjusted(44, 44, -44, -44);
    QPainterPath tilePath;
    tilePath.addRoundedRect(tile, 96, 96);

    // At -60 degrees with y up: the first colour at the upper left, the second at the lower right.
    const QPointF centre = tile.center();
    const double angle = qDegreesToRadians(-60.0);
    const QPointF direction(std::cos(angle), -std::sin(angle)); // y grows downwards here
    // The distance from the centre to the square's farthest corner along the direction, so stops 0
    // and 1 sit exactly on opposite corners: 212 × (0.5 + 0.866) ≈ 289.6.
    const double reach = tile.width() / 2 * (std::abs(direction.x()) + std::abs(direction.y()));
    QLinearGradient gradient(centre - direction * reach, centre + direction * reach);
    gradient.setColorAt(0, QColor::fromRgbF(0.42f, 0.78f, 1.0f, 0.92f));
    gradient.setColorAt(1, QColor::fromRgbF(0.56f, 0.42f, 0.98f, 0.92f));
    painter.fillPath(tilePath, gradient);

    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.45f), 8));
    painter.drawPath(tilePath);

    drawGlyph(painter);
}

} // namespace

QImage image(int pixels) {
    QImage bitmap(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A size that gives a null image, such as zero, is returned as it is, without painting.
    if (bitmap.isNull()) return bitmap;
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // One scale for both axes keeps the design square and maps 512 units onto the full width.
    painter.scale(pixels / design, pixels / design);
    drawDesign(painter);
    return bitmap;
}

void writePNG(const QString& path, int pixels) {
    const QImage bitmap = image(pixels);
    if (bitmap.isNull()) return;
    bitmap.save(path, "PNG");
}

} // namespace nimbral::AppIcon
