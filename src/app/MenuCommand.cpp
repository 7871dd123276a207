#include "app/MenuCommand.h"

#include "prefs/Prefs.h"

namespace nimbral::MenuModel {
namespace {

using C = MenuCommand;

MenuEntry item(C command, const char* title, const char* keys = "") {
    return {command, QString::fromUtf8(title), QKeySequence(QString::fromLatin1(keys))};
}

MenuEntry separator() {
    return {C::separator, {}, {}};
}

} // namespace

const std::vector<Menu>& mainMenu() {
    static const std::vector<Menu> menus{
        {QStringLiteral("Nimbral"),
         {item(C::showAbout, "About Nimbral"), separator(), item(C::showSettings, "Settings…", "Ctrl+,"),
          separator(), item(C::hideApp, "Hide Nimbral", "Ctrl+H"), separator(),
          item(C::quit, "Quit Nimbral", "Ctrl+Q")}},
        {QStringLiteral("File"),
         {item(C::newText, "New Note", "Ctrl+N"), item(C::quickNote, "Quick Note", "Ctrl+Alt+K"),
          item(C::newChecklist, "Insert Checklist", "Ctrl+Shift+K"),
          item(C::newBoard, "Insert Board", "Ctrl+Shift+B"),
          item(C::newMindMap, "Insert Mind Map", "Ctrl+Shift+M"),
          item(C::newDrawing, "Insert Drawing", "Ctrl+Shift+P"), separator(),
          item(C::newFolder, "New Folder", "Ctrl+Shift+N"),
          item(C::duplicateNote, "Duplicate Note", "Ctrl+D"), item(C::deleteNote, "Delete Note…"),
          separator(), item(C::importAppleNotes, "Import from Apple Notes…"),
          item(C::importMarkdown, "Import Markdown Folder…"),
          item(C::importNoteFiles, "Import from Gnote or Tomboy…"),
          item(C::exportAllNotes, "Export All Notes…"),
          item(C::organizeNotes, "Organize by Content…"), separator(),
          item(C::closeWindow, "Close Window", "Ctrl+W")}},
        {QStringLiteral("Edit"),
         {item(C::undo, "Undo", "Ctrl+Z"), item(C::redo, "Redo", "Ctrl+Shift+Z"), separator(),
          item(C::cut, "Cut", "Ctrl+X"), item(C::copy, "Copy", "Ctrl+C"), item(C::paste, "Paste", "Ctrl+V"),
          item(C::pasteWithFormatting, "Paste with Formatting", "Ctrl+Alt+V"),
          item(C::pasteAndMatchStyle, "Paste and Match Style", "Ctrl+Alt+Shift+V"),
          item(C::selectAll, "Select All", "Ctrl+A"), separator(), item(C::find, "Find…", "Ctrl+F"),
          item(C::findNext, "Find Next", "Ctrl+G")}},
        {QStringLiteral("Format"),
         {item(C::fmtAuto, "Auto Format", "Ctrl+Shift+A"),
          separator(),
          item(C::fmtBold, "Bold", "Ctrl+B"),
          item(C::fmtItalic, "Italic", "Ctrl+I"),
          item(C::fmtUnderline, "Underline", "Ctrl+U"),
          item(C::fmtStrike, "Strikethrough", "Ctrl+Shift+X"),
          separator(),
          item(C::fmtBigger, "Bigger", "Ctrl+="),
          item(C::fmtSmaller, "Smaller", "Ctrl+-"),
          item(C::fmtMoreSpace, "More Line Spacing"),
          item(C::fmtLessSpace, "Less Line Spacing"),
          item(C::fmtIndent, "Tab In", "Ctrl+]"),
          item(C::fmtOutdent, "Tab Out", "Ctrl+["),
          separator(),
          item(C::fmtBullets, "Bulleted List", "Ctrl+Shift+L"),
          item(C::fmtNumbers, "Numbered List"),
          item(C::fmtChecks, "Checkbox List"),
          separator(),
          item(C::showFonts, "Show Fonts", "Ctrl+T"),
          item(C::showColors, "Show Colors", "Ctrl+Shift+C")}},
        {QStringLiteral("View"),
         {item(C::toggleWindow, "Show / Hide Window", "Ctrl+Alt+N"),
          item(C::toggleSidebar, "Notes List", "Ctrl+Alt+L"),
          item(C::toggleFolders, "Folders", "Ctrl+Shift+F"),
          item(C::toggleMini, "Shrink to Bubble", "Ctrl+Alt+H"),
          item(C::togglePin, "Pin on Top", "Ctrl+Alt+P"), item(C::toggleSolid, "Solid / Glass", "Ctrl+Alt+G"),
          item(C::toggleClickThrough, "Click-Through Mode", "Ctrl+Alt+T"), separator(),
          item(C::moreOpaque, "More Opaque", "Ctrl+Alt+Up"),
          item(C::lessOpaque, "More Transparent", "Ctrl+Alt+Down")}},
        {QStringLiteral("Speech"),
         {item(C::speak, "Read Aloud", "Ctrl+Shift+R"), item(C::stopSpeaking, "Stop Speaking", "Ctrl+."),
          separator(), item(C::dictate, "Dictate", "Ctrl+Shift+D")}},
        {QStringLiteral("Window"), {item(C::minimize, "Minimize", "Ctrl+M"), item(C::zoom, "Zoom")}},
    };
    return menus;
}

const std::vector<MenuEntry>& trayMenu() {
    static const std::vector<MenuEntry> entries{
        item(C::toggleWindow, "Show / Hide Nimbral", "Ctrl+Alt+N"),
        item(C::toggleMini, "Shrink to Bubble", "Ctrl+Alt+H"),
        item(C::toggleSidebar, "Notes List", "Ctrl+Alt+L"),
        item(C::togglePin, "Pin on Top", "Ctrl+Alt+P"),
        item(C::toggleClickThrough, "Click-Through Mode", "Ctrl+Alt+T"),
        separator(),
        item(C::newText, "New Note"),
        item(C::newChecklist, "Insert Checklist"),
        separator(),
        item(C::quit, "Quit Nimbral", "Ctrl+Q"),
    };
    return entries;
}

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

std::optional<bool> checkMark(MenuCommand command, const Prefs& prefs) {
    switch (command) {
    case C::togglePin:
        return prefs.pinned();
    case C::toggleClickThrough:
        return prefs.clickThrough();
    case C::toggleSidebar:
        return prefs.sidebarVisible();
    case C::toggleFolders:
        return prefs.sidebarVisible() && prefs.foldersVisible();
    default:
        return std::nullopt;
    }
}

} // namespace nimbral::MenuModel
