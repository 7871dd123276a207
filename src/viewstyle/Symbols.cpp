/*
 * Maps the symbol names used across the views to freedesktop icon theme names and loads the icons
 * from the current theme. useDarkIcons switches between breeze and breeze-dark. An icon depends on
 * the theme in force when it is looked up, so callers fetch it again after the look changes, as
 * SearchField does on a palette change.
 */
#include "viewstyle/Symbols.h"

#include <QHash>

namespace nimbral::Symbols {

namespace {

// Built once. Several symbols share a theme name: checklist and checkmark.square both give
// checkbox, wand.and.stars and sparkles both give tools-wizard, and bold and textformat.size both
// give format-text-bold. pin.fill maps to pin, while pin maps to window-pin.
const QHash<QString, QString>& themeNames() {
    static const QHash<QString, QString> names = {
        {QStringLiteral("note.text"), QStringLiteral("note")},
        {QStringLiteral("doc.richtext"), QStringLiteral("document-edit")},
        {QStringLiteral("checklist"), QStringLiteral("checkbox")},
        {QStringLiteral("rectangle.split.3x1"), QStringLiteral("object-columns")},
        {QStringLiteral("point.3.connected.trianglepath.dotted"), QStringLiteral("view-process-tree")},
        {QStringLiteral("scribble.variable"), QStringLiteral("draw-freehand")},
        {QStringLiteral("pin"), QStringLiteral("window-pin")},
        {QStringLiteral("pin.fill"), QStringLiteral("pin")},
        {QStringLiteral("tray.full"), QStringLiteral("mail-folder-inbox")},
        {QStringLiteral("folder"), QStringLiteral("folder")},
        {QStringLiteral("folder.fill"), QStringLiteral("folder")},
        {QStringLiteral("folder.badge.plus"), QStringLiteral("folder-new")},
        {QStringLiteral("square.and.arrow.down"), QStringLiteral("document-import")},
        {QStringLiteral("square.and.arrow.up"), QStringLiteral("document-share")},
        {QStringLiteral("chevron.left"), QStringLiteral("go-previous")},
        {QStringLiteral("chevron.right"), QStringLiteral("arrow-right")},
        {QStringLiteral("chevron.down"), QStringLiteral("arrow-down")},
        {QStringLiteral("wand.and.stars"), QStringLiteral("tools-wizard")},
        {QStringLiteral("square.and.pencil"), QStringLiteral("document-new")},
        {QStringLiteral("plus.rectangle.on.rectangle"), QStringLiteral("list-add")},
        {QStringLiteral("textformat"), QStringLiteral("format-text-symbol")},
        {QStringLiteral("textformat.size.larger"), QStringLiteral("format-font-size-more")},
        {QStringLiteral("textformat.size"), QStringLiteral("format-text-bold")},
        {QStringLiteral("textformat.size.smaller"), QStringLiteral("format-font-size-less")},
        {QStringLiteral("list.bullet"), QStringLiteral("format-list-unordered")},
        {QStringLiteral("list.number"), QStringLiteral("format-list-ordered")},
        {QStringLiteral("checkmark.square"), QStringLiteral("checkbox")},
        {QStringLiteral("chevron.left.forwardslash.chevron.right"), QStringLiteral("code-context")},
        {QStringLiteral("minus"), QStringLiteral("draw-line")},
        {QStringLiteral("calendar"), QStringLiteral("view-calendar")},
        {QStringLiteral("sparkles"), QStringLiteral("tools-wizard")},
        {QStringLiteral("bold"), QStringLiteral("format-text-bold")},
        {QStringLiteral("italic"), QStringLiteral("format-text-italic")},
        {QStringLiteral("underline"), QStringLiteral("format-text-underline")},
        {QStringLiteral("strikethrough"), QStringLiteral("format-text-strikethrough")},
        {QStringLiteral("text.alignleft"), QStringLiteral("format-justify-left")},
        {QStringLiteral("text.aligncenter"), QStringLiteral("format-justify-center")},
        {QStringLiteral("text.alignright"), QStringLiteral("format-justify-right")},
        {QStringLiteral("decrease.indent"), QStringLiteral("format-indent-less")},
        {QStringLiteral("increase.indent"), QStringLiteral("format-indent-more")},
        {QStringLiteral("arrow.down.and.line.horizontal.and.arrow.up"),
         QStringLiteral("format-line-spacing-normal")},
        {QStringLiteral("arrow.up.and.line.horizontal.and.arrow.down"),
         QStringLiteral("format-line-spacing-double")},
        {QStringLiteral("eraser"), QStringLiteral("draw-eraser")},
        {QStringLiteral("nosign"), QStringLiteral("dialog-cancel")},
        {QStringLiteral("speaker.wave.2"), QStringLiteral("audio-volume-high")},
        {QStringLiteral("stop.circle.fill"), QStringLiteral("media-playback-stop")},
        {QStringLiteral("mic"), QStringLiteral("audio-input-microphone")},
        {QStringLiteral("mic.fill"), QStringLiteral("mic-on")},
        {QStringLiteral("square.dashed"), QStringLiteral("draw-rectangle")},
        {QStringLiteral("square.fill"), QStringLiteral("format-fill-color")},
        {QStringLiteral("circle.lefthalf.filled"), QStringLiteral("color-management")},
        {QStringLiteral("ellipsis"), QStringLiteral("overflow-menu")},
        {QStringLiteral("magnifyingglass"), QStringLiteral("edit-find")},
        {QStringLiteral("xmark.circle.fill"), QStringLiteral("edit-clear")},
        {QStringLiteral("sidebar.left"), QStringLiteral("sidebar-expand-left")},
    };
    return names;
}

} // namespace

QIcon icon(const QString& symbol) {
    // A symbol missing from the table gets an empty name from value().
    const QString name = themeNames().value(symbol);
    // An empty name gives a null icon instead of a theme lookup.
    return name.isEmpty() ? QIcon() : QIcon::fromTheme(name);
}

void useDarkIcons(bool dark) {
    // The fallback theme is searched when the current theme has no icon of the requested name.
    QIcon::setFallbackThemeName(dark ? QStringLiteral("breeze-dark") : QStringLiteral("breeze"));
    const QString theme = QIcon::themeName();
    // The theme is replaced only when it is unset, is hicolor or is already a breeze theme, so
    // another desktop theme is left in place. Because "breeze-dark" also starts with "breeze",
    // each change of look keeps switching between the two.
    if (theme.isEmpty() || theme == QLatin1String("hicolor") || theme.startsWith(QLatin1String("breeze")))
        QIcon::setThemeName(dark ? QStringLiteral("breeze-dark") : QStringLiteral("breeze"));
}

} // namespace nimbral::Symbols
