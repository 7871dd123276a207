/*
 * Maps the Format menu and find items onto the editor bridge. Most commands forward straight to
 * one bridge call, and find and find-next go to the active text view. The font and colour items
 * open one non-native dialog of each kind as a direct child of the window, reusing it while it is
 * open. A dialog's selection signal is connected once, when the dialog is made, and applies
 * through the bridge to whatever is being edited then.
 */
#include "app/FormatCommands.h"

#include "editor/EditorBridge.h"
#include "editor/NimbralTextView.h"

#include <QColorDialog>
#include <QFontDialog>

namespace nimbral {

namespace {

// The open dialog of a kind, or a new one; one of each is enough.
template <class Dialog> Dialog* dialogOver(QWidget* window, bool& made) {
    // Only direct children are searched, so a dialog owned by another widget is not reused.
    Dialog* dialog = window->findChild<Dialog*>(QString(), Qt::FindDirectChildrenOnly);
    made = !dialog;
    if (made) {
        dialog = new Dialog(window);
        // The dialog deletes itself on close, so the next request finds none, makes a fresh one
        // and connects it again.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setOption(Dialog::DontUseNativeDialog);
    }
    return dialog;
}

template <class Dialog> void present(Dialog* dialog) {
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void showFonts(EditorBridge& bridge, QWidget* window) {
    bool made = false;
    auto* dialog = dialogOver<QFontDialog>(window, made);
    if (made) {
        // Only a new dialog is seeded with the font being typed. A reopened dialog keeps its
        // current choice.
        if (NimbralTextView* view = bridge.textView(); view && view->typingAttributes().font)
            dialog->setCurrentFont(view->typingAttributes().font->toQFont());
        // The dialog is the context object, so the connection ends when the dialog is deleted. The
        // bridge is captured by reference and must outlive the dialog.
        QObject::connect(dialog, &QFontDialog::fontSelected, dialog, [&bridge](const QFont& font) {
            // A font sized in pixels reports a point size of -1, so its pixel size is used
            // instead: a 14-pixel font sets size 14.
            const double size = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize();
            bridge.setFont(FontDescription::named(font.family(), size, font.weight(), font.italic()));
        });
    }
    present(dialog);
}

void showColors(EditorBridge& bridge, QWidget* window) {
    bool made = false;
    auto* dialog = dialogOver<QColorDialog>(window, made);
    if (made)
        QObject::connect(dialog, &QColorDialog::colorSelected, dialog,
                         [&bridge](const QColor& color) { bridge.setTextColor(Color::fromQColor(color)); });
    present(dialog);
}

} // namespace

bool FormatCommands::perform(MenuCommand command, EditorBridge& bridge, QWidget* window) {
    using C = MenuCommand;
    switch (command) {
    case C::find:
    case C::findNext:
        // With no active text view the command does nothing but still counts as handled.
        if (NimbralTextView* view = bridge.activeTextView())
            command == C::find ? view->showFindBar() : view->findNext();
        return true;
    case C::fmtAuto:
        bridge.autoFormat();
        return true;
    case C::fmtBold:
        bridge.toggleBold();
        return true;
    case C::fmtItalic:
        bridge.toggleItalic();
        return true;
    case C::fmtUnderline:
        bridge.toggleUnderline();
        return true;
    case C::fmtStrike:
        bridge.toggleStrikethrough();
        return true;
    case C::fmtBigger:
    case C::fmtSmaller:
        // Steps of 2 either way: a size of 12 becomes 14 or 10.
        bridge.adjustSize(command == C::fmtBigger ? 2 : -2);
        return true;
    case C::fmtMoreSpace:
    case C::fmtLessSpace:
        // The same ±2 step, applied to line spacing.
        bridge.adjustLineSpacing(command == C::fmtMoreSpace ? 2 : -2);
        return true;
    case C::fmtIndent:
        bridge.indent();
        return true;
    case C::fmtOutdent:
        bridge.outdent();
        return true;
    case C::fmtBullets:
        bridge.toggleList(ListStyle::bullet);
        return true;
    case C::fmtNumbers:
        bridge.toggleList(ListStyle::numbered);
        return true;
    case C::fmtChecks:
        bridge.toggleList(ListStyle::checkbox);
        return true;
    case C::showFonts:
        showFonts(bridge, window);
        return true;
    case C::showColors:
        showColors(bridge, window);
        return true;
    // Any other command returns false and is left to the caller.
    default:
        return false;
    }
}

} // namespace nimbral
