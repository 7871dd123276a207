/*
 * Keeps the menu contents as plain data, apart from any widget, so whatever builds the menus reads
 * one model. mainMenu lists seven menus in menu-bar order and trayMenu a short flat list; each
 * entry pairs a command with a translated title and a key sequence. Both lists are built once, on
 * their first call, and returned by reference afterwards. isEnabled and checkMark answer per
 * command from the current state and preferences. Any command they do not name falls to the
 * default: enabled, with no check mark.
 */
#include "app/MenuCommand.h"

#include "prefs/Prefs.h"

#include <QCoreApplication>

namespace nimbral::MenuModel {
namespace {

using C = MenuCommand;

// `title` is marked for translation where it is written and translated here.
MenuEntry item(C command, const char* title, const char* keys = "") {
    // Titles are only marked with QT_TRANSLATE_NOOP in the "MenuModel" context where they are
    // written, and are looked up here in that same context; a title missing from the translation
    // comes back unchanged. An empty keys string gives an empty QKeySequence, meaning no shortcut.
    return {command, QCoreApplication::translate("MenuModel", title),
            QKeySequence(QString::fromLatin1(keys))};
}

MenuEntry separator() {
    // A separator has an empty title and no keys, so it is told apart only by its command.
    return {C::separator, {}, {}};
}

} // namespace

const std::vector<Menu>& mainMenu() {
    // Translated once, with the translator installed at the first call. The application menu's own
    // title is written as is and never translated; the other menu titles are translated directly,
    // and their entries through item.
    static const std::vector<Menu> menus{
        {QStringLiteral("Nimbral"),
         {item(C::showAbout, QT_TRANSLATE_NOOP("MenuModel", "About Nimbral")), separator(),
          item(C::showSettings, QT_TRANSLATE_NOOP("MenuModel", "Settings…"), "Ctrl+,"), separator(),
          item(C::hideApp, QT_TRANSLATE_NOOP("MenuModel", "Hide Nimbral"), "Ctrl+H"), separator(),
          item(C::quit, QT_TRANSLATE_NOOP("MenuModel", "Quit Nimbral"), "Ctrl+Q")}},
        {QCoreApplication::translate("MenuModel", "File"),
         {item(C::newText, QT_TRANSLATE_NOOP("MenuModel", "New Note"), "Ctrl+N"),
          item(C::quickNote, QT_TRANSLATE_NOOP("MenuModel", "Quick Note"), "Ctrl+Alt+K"),
          item(C::newChecklist, QT_TRANSLATE_NOOP("MenuModel", "Insert Checklist"), "Ctrl+Shift+K"),
          item(C::newBoard, QT_TRANSLATE_NOOP("MenuModel", "Insert Board"), "Ctrl+Shift+B"),
          item(C::newMindMap, QT_TRANSLATE_NOOP("MenuModel", "Insert Mind Map"), "Ctrl+Shift+M"),
          item(C::newDrawing, QT_TRANSLATE_NOOP("MenuModel", "Insert Drawing"), "Ctrl+Shift+P"), separator(),
          item(C::newFolder, QT_TRANSLATE_NOOP("MenuModel", "New Folder"), "Ctrl+Shift+N"),
          item(C::duplicateNote, QT_TRANSLATE_NOOP("MenuModel", "Duplicate Note"), "Ctrl+D"),
          item(C::deleteNote, QT_TRANSLATE_NOOP("MenuModel", "Delete Note…")), separator(),
          item(C::importAppleNotes, QT_TRANSLATE_NOOP("MenuModel", "Import from Apple Notes…")),
          item(C::importMarkdown, QT_TRANSLATE_NOOP("MenuModel", "Import Markdown Folder…")),
          item(C::importNoteFiles, QT_TRANSLATE_NOOP("MenuModel", "Import from Gnote or Tomboy…")),
          item(C::exportAllNotes, QT_TRANSLATE_NOOP("MenuModel", "Export All Notes…")),
          item(C::organizeNotes, QT_TRANSLATE_NOOP("MenuModel", "Organize by Content…")), separator(),
          item(C::closeWindow, QT_TRANSLATE_NOOP("MenuModel", "Close Window"), "Ctrl+W")}},
        {QCoreApplication::translate("MenuModel", "Edit"),
         {item(C::undo, QT_TRANSLATE_NOOP("MenuModel", "Undo"), "Ctrl+Z"),
          item(C::redo, QT_TRANSLATE_NOOP("MenuModel", "Redo"), "Ctrl+Shift+Z"), separator(),
          item(C::cut, QT_TRANSLATE_NOOP("MenuModel", "Cut"), "Ctrl+X"),
          item(C::copy, QT_TRANSLATE_NOOP("MenuModel", "Copy"), "Ctrl+C"),
          item(C::paste, QT_TRANSLATE_NOOP("MenuModel", "Paste"), "Ctrl+V"),
          item(C::pasteWithFormatting, QT_TRANSLATE_NOOP("MenuModel", "Paste with Formatting"), "Ctrl+Alt+V"),
          item(C::pasteAndMatchStyle, QT_TRANSLATE_NOOP("MenuModel", "Paste and Match Style"),
               "Ctrl+Alt+Shift+V"),
          item(C::selectAll, QT_TRANSLATE_NOOP("MenuModel", "Select All"), "Ctrl+A"), separator(),
          item(C::find, QT_TRANSLATE_NOOP("MenuModel", "Find…"), "Ctrl+F"),
          item(C::findNext, QT_TRANSLATE_NOOP("MenuModel", "Find Next"), "Ctrl+G")}},
        {QCoreApplication::translate("MenuModel", "Format"),
         {item(C::fmtAuto, QT_TRANSLATE_NOOP("MenuModel", "Auto Format"), "Ctrl+Shift+A"),
          separator(),
          item(C::fmtBold, QT_TRANSLATE_NOOP("MenuModel", "Bold"), "Ctrl+B"),
          item(C::fmtItalic, QT_TRANSLATE_NOOP("MenuModel", "Italic"), "Ctrl+I"),
          item(C::fmtUnderline, QT_TRANSLATE_NOOP("MenuModel", "Underline"), "Ctrl+U"),
          item(C::fmtStrike, QT_TRANSLATE_NOOP("MenuModel", "Strikethrough"), "Ctrl+Shift+X"),
          separator(),
          item(C::fmtBigger, QT_TRANSLATE_NOOP("MenuModel", "Bigger"), "Ctrl+="),
          item(C::fmtSmaller, QT_TRANSLATE_NOOP("MenuModel", "Smaller"), "Ctrl+-"),
          item(C::fmtMoreSpace, QT_TRANSLATE_NOOP("MenuModel", "More Line Spacing")),
          item(C::fmtLessSpace, QT_TRANSLATE_NOOP("MenuModel", "Less Line Spacing")),
          item(C::fmtIndent, QT_TRANSLATE_NOOP("MenuModel", "Tab In"), "Ctrl+]"),
          item(C::fmtOutdent, QT_TRANSLATE_NOOP("MenuModel", "Tab Out"), "Ctrl+["),
          separator(),
          item(C::fmtBullets, QT_TRANSLATE_NOOP("MenuModel", "Bulleted List"), "Ctrl+Shift+L"),
          item(C::fmtNumbers, QT_TRANSLATE_NOOP("MenuModel", "Numbered List")),
          item(C::fmtChecks, QT_TRANSLATE_NOOP("MenuModel", "Checkbox List")),
          separator(),
          item(C::showFonts, QT_TRANSLATE_NOOP("MenuModel", "Show Fonts"), "Ctrl+T"),
          item(C::showColors, QT_TRANSLATE_NOOP("MenuModel", "Show Colors"), "Ctrl+Shift+C")}},
        {QCoreApplication::translate("MenuModel", "View"),
         {item(C::toggleWindow, QT_TRANSLATE_NOOP("MenuModel", "Show / Hide Window"), "Ctrl+Alt+N"),
          item(C::toggleSidebar, QT_TRANSLATE_NOOP("MenuModel", "Notes List"), "Ctrl+Alt+L"),
          item(C::toggleFolders, QT_TRANSLATE_NOOP("MenuModel", "Folders"), "Ctrl+Shift+F"),
          item(C::toggleMini, QT_TRANSLATE_NOOP("MenuModel", "Shrink to Bubble"), "Ctrl+Alt+H"),
          item(C::togglePin, QT_TRANSLATE_NOOP("MenuModel", "Pin on Top"), "Ctrl+Alt+P"),
          item(C::toggleSolid, QT_TRANSLATE_NOOP("MenuModel", "Solid / Glass"), "Ctrl+Alt+G"),
          item(C::toggleClickThrough, QT_TRANSLATE_NOOP("MenuModel", "Click-Through Mode"), "Ctrl+Alt+T"),
          separator(), item(C::moreOpaque, QT_TRANSLATE_NOOP("MenuModel", "More Opaque"), "Ctrl+Alt+Up"),
          item(C::lessOpaque, QT_TRANSLATE_NOOP("MenuModel", "More Transparent"), "Ctrl+Alt+Down")}},
        {QCoreApplication::translate("MenuModel", "Speech"),
         {item(C::speak, QT_TRANSLATE_NOOP("MenuModel", "Read Aloud"), "Ctrl+Shift+R"),
          item(C::stopSpeaking, QT_TRANSLATE_NOOP("MenuModel", "Stop Speaking"), "Ctrl+."), separator(),
          item(C::dictate, QT_TRANSLATE_NOOP("MenuModel", "Dictate"), "Ctrl+Shift+D")}},
        {QCoreApplication::translate("MenuModel", "Window"),
         {item(C::minimize, QT_TRANSLATE_NOOP("MenuModel", "Minimize"), "Ctrl+M"),
          item(C::zoom, QT_TRANSLATE_NOOP("MenuModel", "Zoom"))}},
    };
    return menus;
}

const std::vector<MenuEntry>& trayMenu() {
    // The entries reuse main-menu commands, and most repeat the main menu's key sequences; New
    // Note and Insert Checklist carry no keys here.
    static const std::vector<MenuEntry> entries{
        item(C::toggleWindow, QT_TRANSLATE_NOOP("MenuModel", "Show / Hide Nimbral"), "Ctrl+Alt+N"),
        item(C::toggleMini, QT_TRANSLATE_NOOP("MenuModel", "Shrink to Bubble"), "Ctrl+Alt+H"),
        item(C::toggleSidebar, QT_TRANSLATE_NOOP("MenuModel", "Notes List"), "Ctrl+Alt+L"),
        item(C::togglePin, QT_TRANSLATE_NOOP("MenuModel", "Pin on Top"), "Ctrl+Alt+P"),
        item(C::toggleClickThrough, QT_TRANSLATE_NOOP("MenuModel", "Click-Through Mode"), "Ctrl+Alt+T"),
        separator(),
        item(C::newText, QT_TRANSLATE_NOOP("MenuModel", "New Note")),
        item(C::newChecklist, QT_TRANSLATE_NOOP("MenuModel", "Insert Checklist")),
        separator(),
        item(C::quit, QT_TRANSLATE_NOOP("MenuModel", "Quit Nimbral"), "Ctrl+Q"),
    };
    return entries;
}

// Only three commands depend on the state: Stop Speaking needs speech running, and Duplicate and
// Delete need a selected note. Every other command, separators included, is enabled.
bool isEnabled(MenuCommand command, const MenuState& state) {
    switch (command) {
    case C::stopSpeaking:
        return state.speaking;
    case C::duplicateNote:
    case C::deleteNote:
        return state.noteSelected;
    default:
        return true;
    }
}

// std::nullopt means the item takes no check mark at all, which is not the same as false, meaning
// shown unchecked.
std::optional<bool> checkMark(MenuCommand command, const Prefs& prefs) {
    switch (command) {
    case C::togglePin:
        return prefs.pinned();
    case C::toggleClickThrough:
        return prefs.clickThrough();
    case C::toggleSidebar:
        return prefs.sidebarVisible();
    case C::toggleFolders:
        // Folders reads checked only while the sidebar is also visible; for example, with the
        // sidebar off and folders on, it gives false.
        return prefs.sidebarVisible() && prefs.foldersVisible();
    default:
        return std::nullopt;
    }
}

} // namespace nimbral::MenuModel
