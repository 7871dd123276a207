#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QPalette;
class QWidget;

// The text pieces the panels and dialogs are made of. Sizes are in device-independent pixels, so a
// 13-point text stands as large as it does elsewhere.
namespace nimbral::ViewText {

QFont sized(const QFont& base, int pixels, QFont::Weight weight = QFont::Normal);
// A wrapping label in `font`, named for finding it.
QLabel* label(const QString& text, const QFont& font, QWidget* parent, const QString& name = {});
void setColor(QLabel* label, const QColor& color);
// The explanation colour: the text colour, faded.
QColor secondary(const QPalette& palette);
// The colour of a text saying what went wrong.
QColor problem();

} // namespace nimbral::ViewText
