#pragma once

#include <QImage>
#include <QString>

namespace nimbral::AppIcon {

// The 512-point design drawn into an image of `pixels` a side (so lengths scale by pixels / 512),
// on a fully transparent background.
QImage image(int pixels);

// Renders the icon at `pixels` a side and writes it as PNG to `path`. Every failure is silent:
// nothing is written and nothing is reported.
void writePNG(const QString& path, int pixels);

} // namespace nimbral::AppIcon
