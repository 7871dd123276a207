#include "app/AppIcon.h"

#include <gtest/gtest.h>

using namespace nimbral;

TEST(AppIcon, tileGlyphAndMargins) {
    const QImage image = AppIcon::image(1024).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(1024, 1024));

    // Nothing within 80 pixels of any edge.
    int drawnNearEdge = 0;
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x)
            if ((x < 80 || y < 80 || x >= 944 || y >= 944) && qAlpha(image.pixel(x, y)) != 0) ++drawnNearEdge;
    EXPECT_EQ(drawnNearEdge, 0);

    // The tile's fill lets the background show through, away from outline and glyph.
    for (const QPoint p : {QPoint(200, 512), QPoint(512, 200), QPoint(820, 820), QPoint(300, 860)})
        EXPECT_EQ(qAlpha(image.pixel(p)), 235) << p.x() << "," << p.y();

    // The white glyph covers the centre.
    EXPECT_EQ(image.pixel(512, 512), qRgba(255, 255, 255, 255));

    // The gradient runs from light blue at the upper left to violet at the lower right.
    const QRgb upperLeft = image.pixel(220, 220), lowerRight = image.pixel(804, 804);
    EXPECT_GT(qGreen(upperLeft), qGreen(lowerRight));
    EXPECT_GT(qRed(lowerRight), qRed(upperLeft));
}
