/*
 * Checks the texts and layout choices the views derive from a note or a number: list-row snippets,
 * dates and counts, share file names and text, the delete alert, the status line, and the
 * toolbar's layout at given widths. Each test calls static functions directly with fixed inputs
 * and shows no window. Date tests pass a fixed now, so results don't depend on the clock.
 */
#include "views/EditorToolbar.h"
#include "views/NoteActions.h"
#include "views/NoteRow.h"
#include "views/StatusInfo.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace nimbral;

namespace {

// Builds a text note whose text comes from its first block's preview. It relies on a new text note
// having a block, since first() needs one.
Note textNote(const QString& title, const QString& text) {
    Note note(NoteKind::text);
    note.title = title;
    note.blocks.first().preview = text;
    return note;
}

TEST(NoteRowTest, snippetSkipsTheTitleLineAndBlankLines) {
    struct Case {
        QString title, text, snippet;
    };
    // Once trimmed, a first line equal to the title is skipped, as are blank lines. The next line
    // is shown trimmed, and with nothing left the placeholder is used.
    const std::vector<Case> cases = {
        {"Groceries", "Groceries", "No additional text"},
        {"Groceries", "  Groceries  \n\n  \t", "No additional text"},
        {"Groceries", "Groceries\n\n  milk and eggs  \nbread", "milk and eggs"},
        {"Plan", "First line\nsecond", "First line"},
        {"", "", "No additional text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NoteRow::snippet(textNote(c.title, c.text)), c.snippet) << c.text.toStdString();
}

TEST(NoteRowTest, shortDateByDaysAgo) {
    const QDateTime now(QDate(2026, 12, 14), QTime(15, 30));
    const auto at = [&](int daysAgo, QTime time) {
        return NoteRow::shortDate(Dates::fromDateTime(QDateTime(now.date().addDays(-daysAgo), time)), now);
    };
    const QLocale locale;
    // The same day shows the time, the day before shows Yesterday, up to six days back shows the
    // weekday name, and seven days back shows the short date.
    EXPECT_EQ(at(0, QTime(9, 5)), locale.toString(QTime(9, 5), QLocale::ShortFormat));
    EXPECT_EQ(at(1, QTime(23, 0)), "Yesterday");
    EXPECT_EQ(at(6, QTime(8, 0)), locale.dayName(now.date().addDays(-6).dayOfWeek(), QLocale::LongFormat));
    EXPECT_EQ(at(7, QTime(23, 59)), locale.toString(now.date().addDays(-7), QLocale::ShortFormat));
}

TEST(NoteRowTest, countText) {
    EXPECT_EQ(NoteRow::countText(0), "0 notes");
    EXPECT_EQ(NoteRow::countText(1), "1 note");
    EXPECT_EQ(NoteRow::countText(3), "3 notes");
}

TEST(NoteActionsTest, fileBaseNames) {
    // The slash becomes a dash and surrounding spaces are trimmed. An empty or all-blank title
    // falls back to Note, but "  / " keeps its dash.
    EXPECT_EQ(NoteActions::fileBaseName("a/b ") + ".txt", "a-b.txt");
    EXPECT_EQ(NoteActions::fileBaseName("") + ".txt", "Note.txt");
    EXPECT_EQ(NoteActions::fileBaseName("  / "), "-");
    EXPECT_EQ(NoteActions::fileBaseName(" \t "), "Note");
}

TEST(NoteActionsTest, shareTextLeavesOutAnEmptyTitle) {
    EXPECT_EQ(NoteActions::shareText(textNote("", "just text")), "just text");
    // The title, a blank line, then the text, even when the text already starts with the title.
    EXPECT_EQ(NoteActions::shareText(textNote("Title", "Title\nbody")), "Title\n\nTitle\nbody");
}

TEST(NoteActionsTest, deleteAlertDeletesOnlyOnDelete) {
    int deleted = 0;
    const Alert alert = NoteActions::deleteAlert(textNote("", "x"), [&] { ++deleted; });
    // A note with no title is named Untitled in the message.
    EXPECT_EQ(alert.message, QStringLiteral("Delete \u201CUntitled\u201D?"));
    EXPECT_EQ(alert.informativeText, "This can't be undone.");
    // Answer 1 leaves the note, and only answer 0 runs the delete callback.
    alert.answer(1);
    EXPECT_EQ(deleted, 0);
    alert.answer(0);
    EXPECT_EQ(deleted, 1);
}

TEST(StatusInfoTest, countsByKind) {
    Note checklist(NoteKind::checklist);
    checklist.checklist.clear();
    for (int i = 0; i < 5; ++i)
        checklist.checklist.append({QUuid::createUuid(), QStringLiteral("item"), i < 2});
    // Two of the five items are done, since only i = 0 and 1 pass i < 2.
    EXPECT_EQ(StatusInfo::info(checklist), "2 of 5 done");
    EXPECT_EQ(StatusInfo::info(Note(NoteKind::text)), "0 words · 0 characters");
    // The double space still counts as two words, and the 11 characters are 3 + 2 spaces + 5 + the
    // newline.
    EXPECT_EQ(StatusInfo::info(textNote("", "two  words\n")), "2 words · 11 characters");
}

TEST(StatusInfoTest, editedInNamedWords) {
    const QDateTime now(QDate(2026, 12, 14), QTime(15, 30));
    const auto edited = [&](QDateTime when) { return StatusInfo::edited(Dates::fromDateTime(when), now); };
    // Ten seconds back still reads as now, and 300 seconds reads as 5 minutes.
    EXPECT_EQ(edited(now.addSecs(-10)), "Edited now");
    EXPECT_EQ(edited(now.addSecs(-300)), "Edited 5 minutes ago");
    EXPECT_EQ(edited(now.addDays(-1)), "Edited yesterday");
    EXPECT_EQ(edited(now.addDays(-3)), "Edited 3 days ago");
}

TEST(EditorToolbarTest, layoutByWidth) {
    struct Case {
        int width;
        bool leading;
        bool separate, inlineSearch, scrolls;
    };
    // Without leading space, inline search needs 676; with it, 810. Separate insert buttons need
    // 532, and the toolbar scrolls at 450 and below.
    const std::vector<Case> cases = {
        {676, false, true, true, false},   {675, false, true, false, false},
        {810, true, true, true, false},    {809, true, true, false, false},
        {532, false, true, false, false},  {531, false, false, false, false},
        {451, false, false, false, false}, {450, false, false, false, true},
    };
    for (const Case& c : cases) {
        const auto layout = EditorToolbar::layoutFor(c.width, c.leading);
        EXPECT_EQ(layout.separateInsertButtons, c.separate) << c.width;
        EXPECT_EQ(layout.inlineSearch, c.inlineSearch) << c.width;
        EXPECT_EQ(layout.scrolls, c.scrolls) << c.width;
    }
}

} // namespace
