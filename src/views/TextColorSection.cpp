/*
 * Builds the text colour and highlight rows of the format panel, each under a caption, with the
 * highlight row ending in a remove button. Every swatch click calls one EditorBridge setter with
 * that swatch's colour and then runs `done`. The swatch lists come from colors() and highlights(),
 * each built once on its first call.
 */
#include "views/TextColorSection.h"

#include "editor/EditorBridge.h"
#include "views/ColorSwatch.h"
#include "views/IconButton.h"
#include "viewstyle/ViewText.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nimbral {

namespace {

// The new row is added to `column`, which takes ownership of it; the caller fills it with
// swatches.
QHBoxLayout* swatchRow(QVBoxLayout* column) {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    column->addLayout(row);
    return row;
}

void addCaption(QVBoxLayout* column, const QString& text, QWidget* parent) {
    // The caption's font size and secondary colour are taken from the parent's font and palette at
    // build time; nothing here recolours the caption later.
    QLabel* caption = ViewText::label(text, ViewText::sized(parent->font(), 11), parent);
    ViewText::setColor(caption, ViewText::secondary(parent->palette()));
    column->addWidget(caption);
}

} // namespace

// Built once on first use, so the names are translated with whatever translators are installed at
// that moment.
const QList<TextColorSection::Swatch>& TextColorSection::colors() {
    using S = SemanticColor;
    static const QList<Swatch> list = {
        {Color::named(S::labelColor), QCoreApplication::translate("TextColorSection", "Default text color")},
        {Color::named(S::systemRed), QCoreApplication::translate("TextColorSection", "Red")},
        {Color::named(S::systemOrange), QCoreApplication::translate("TextColorSection", "Orange")},
        {Color::named(S::systemYellow), QCoreApplication::translate("TextColorSection", "Yellow")},
        {Color::named(S::systemGreen), QCoreApplication::translate("TextColorSection", "Green")},
        {Color::named(S::systemTeal), QCoreApplication::translate("TextColorSection", "Teal")},
        {Color::named(S::systemBlue), QCoreApplication::translate("TextColorSection", "Blue")},
        {Color::named(S::systemIndigo), QCoreApplication::translate("TextColorSection", "Indigo")},
        {Color::named(S::systemPurple), QCoreApplication::translate("TextColorSection", "Purple")},
        {Color::named(S::systemPink), QCoreApplication::translate("TextColorSection", "Pink")},
        {Color::named(S::systemBrown), QCoreApplication::translate("TextColorSection", "Brown")},
        {Color::named(S::systemGray), QCoreApplication::translate("TextColorSection", "Gray")},
    };
    return list;
}

// The highlights use the same system colours at 0.35 alpha, in their own order.
const QList<TextColorSection::Swatch>& TextColorSection::highlights() {
    using S = SemanticColor;
    static const QList<Swatch> list = {
        {Color::named(S::systemYellow, 0.35),
         QCoreApplication::translate("TextColorSection", "Yellow highlight")},
        {Color::named(S::systemGreen, 0.35),
         QCoreApplication::translate("TextColorSection", "Green highlight")},
        {Color::named(S::systemBlue, 0.35),
         QCoreApplication::translate("TextColorSection", "Blue highlight")},
        {Color::named(S::systemPink, 0.35),
         QCoreApplication::translate("TextColorSection", "Pink highlight")},
        {Color::named(S::systemOrange, 0.35),
         QCoreApplication::translate("TextColorSection", "Orange highlight")},
        {Color::named(S::systemPurple, 0.35),
         QCoreApplication::translate("TextColorSection", "Purple highlight")},
    };
    return list;
}

TextColorSection::TextColorSection(EditorBridge& bridge, const std::function<void()>& done, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // A pointer to a setter that takes optional<Color> lets one loop serve both setTextColor and
    // setHighlight. The [&] capture is used only while the constructor runs.
    const auto addSwatches = [&](QHBoxLayout* row, const QList<Swatch>& swatches,
                                 void (EditorBridge::*set)(const std::optional<Color>&)) {
        for (const Swatch& swatch : swatches) {
            auto* button = new ColorSwatch(swatch.color, swatch.name, this);
            // The click handler holds `bridge` by reference, so the bridge must outlive this
            // widget; `done` and the colour are copied into it.
            connect(button, &QAbstractButton::clicked, this, [&bridge, set, done, color = swatch.color] {
                (bridge.*set)(color);
                done();
            });
            row->addWidget(button);
        }
    };

    addCaption(column, QCoreApplication::translate("TextColorSection", "Text color"), this);
    QHBoxLayout* colorRow = swatchRow(column);
    addSwatches(colorRow, colors(), &EditorBridge::setTextColor);
    // The trailing stretch keeps the swatches packed at the row's leading edge.
    colorRow->addStretch();

    addCaption(column, QCoreApplication::translate("TextColorSection", "Highlight"), this);
    QHBoxLayout* highlightRow = swatchRow(column);
    addSwatches(highlightRow, highlights(), &EditorBridge::setHighlight);
    auto* remove = new IconButton(QStringLiteral("nosign"),
                                  QCoreApplication::translate("TextColorSection", "Remove highlight"), this);
    // Given the swatch diameter so that it lines up with the highlight swatches beside it.
    remove->setFixedSize(ColorSwatch::diameter, ColorSwatch::diameter);
    connect(remove, &QAbstractButton::clicked, this, [&bridge, done] {
        // An empty optional clears the highlight, and `done` still runs afterwards, as it does for
        // every swatch.
        bridge.setHighlight(std::nullopt);
        done();
    });
    highlightRow->addWidget(remove);
    highlightRow->addStretch();
}

} // namespace nimbral
