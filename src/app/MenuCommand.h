#pragma once

#include <QKeySequence>
#include <QString>
#include <optional>
#include <vector>

namespace nimbral {

class Prefs;

// Everything the main menu, the tray menu and the bubble can ask of the application.
enum class MenuCommand {
    separator,
    showAbout,
    showSettings,
    hideApp,
    quit,
    newText,
    quickNote,
    newChecklist,
    newBoard,
    newMindMap,
    newDrawing,
    newFolder,
    duplicateNote,
    deleteNote,
    importAppleNotes,
    importMarkdown,
    importNoteFiles,
    exportAllNotes,
    organizeNotes,
    closeWindow,
    undo,
    redo,
    cut,
    copy,
    paste,
    pasteWithFormatting,
    pasteAndMatchStyle,
    selectAll,
    find,
    findNext,
    fmtAuto,
    fmtBold,
    fmtItalic,
    fmtUnderline,
    fmtStrike,
    fmtBigger,
    fmtSmaller,
    fmtMoreSpace,
    fmtLessSpace,
    fmtIndent,
    fmtOutdent,
    fmtBullets,
    fmtNumbers,
    fmtChecks,
    showFonts,
    showColors,
    toggleWindow,
    toggleSidebar,
    toggleFolders,
    toggleMini,
    togglePin,
    toggleSolid,
    toggleClickThrough,
    moreOpaque,
    lessOpaque,
    speak,
    stopSpeaking,
    dictate,
    minimize,
    zoom,
};

struct MenuEntry {
    MenuCommand command;
    QString title;
    QKeySequence keys;
};

struct Menu {
    QString title;
    std::vector<MenuEntry> entries;
};

// What menu validation looks at.
struct MenuState {
    bool noteSelected = false;
    bool speaking = false;
};

// The menus' contents and their validation, apart from any widget.
namespace MenuModel {

const std::vector<Menu>& mainMenu();
const std::vector<MenuEntry>& trayMenu();

bool isEnabled(MenuCommand command, const MenuState& state);
// Whether the item shows a check mark, for the items that can have one.
std::optional<bool> checkMark(MenuCommand command, const Prefs& prefs);

} // namespace MenuModel

} // namespace nimbral
