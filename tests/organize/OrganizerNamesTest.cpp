/*
 * Checks Organizer's pure helpers. group turns note-to-topic and topic-to-folder maps into groups;
 * titled, normalized and isVague rewrite and judge names. OrganizerPrompts builds the hint line
 * and the one-line snippet of a note. No server is involved, so each case maps inputs straight to
 * expected values.
 */
#include "organize/Organizer.h"
#include "organize/OrganizerPrompts.h"

#include <gtest/gtest.h>

using namespace nimbral;

namespace {

struct GroupCase {
    const char* name;
    int maxFolders;
    // Each group is a folder name and the positions in ids of its notes, in order.
    QList<std::pair<QString, QList<int>>> groups; // name and indices into the ids
};

class Grouping : public testing::TestWithParam<GroupCase> {
protected:
    // id8 has no topic and id9's topic has no folder; both stay out of every group.
    Grouping() {
        // Ten ids: 0 to 7 get the topics below, 9 gets "cooking", and 8 gets none.
        for (int i = 0; i < 10; ++i)
            ids.append(QUuid::createUuid());
        const char* topics[] = {"church", "bible", "finance", "church", "gym", "bills", "travel", "travel"};
        for (int i = 0; i < 8; ++i)
            topicOf.insert(ids[i], QString::fromLatin1(topics[i]));
        topicOf.insert(ids[9], QStringLiteral("cooking"));
        // "faith." and "money" differ from "Faith" and "Money" only by case and punctuation, so
        // they fall into the same folders.
        folderOf = {{"church", "Faith"}, {"bible", "faith."}, {"finance", "Money"},
                    {"bills", "money"},  {"gym", "health"},   {"travel", "Travel"}};
    }

    QList<QUuid> ids;
    Organizer::TopicMap topicOf;
    Organizer::FolderMap folderOf;
};

// Folders with one note are dropped, and the rest are ordered by size, largest first, up to
// maxFolders. Here Faith holds 3 notes, Money and Travel 2 each, and health 1.
TEST_P(Grouping, keepsFoldersOfTwoOrMoreNotesLargestFirst) {
    QList<OrganizeGroup> expected;
    for (const auto& [name, indices] : GetParam().groups) {
        OrganizeGroup group{name, {}};
        for (int i : indices)
            group.ids.append(ids[i]);
        expected.append(group);
    }
    EXPECT_EQ(Organizer::group(ids, topicOf, folderOf, GetParam().maxFolders), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Organizer, Grouping,
    testing::Values(
        // "faith." joins "Faith": the first spelling names the group.
        GroupCase{"twoFolders", 2, {{"Faith", {0, 1, 3}}, {"Money", {2, 5}}}},
        // "health" holds one note; "Money" and "Travel" tie and keep the order first seen.
        GroupCase{"roomForMore", 9, {{"Faith", {0, 1, 3}}, {"Money", {2, 5}}, {"Travel", {6, 7}}}},
        GroupCase{"noFolders", 0, {}}, GroupCase{"negativeLimit", -1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Organizer, groupNamesTheFolderInTitleFormFromItsFirstSpelling) {
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
    // " home OFFICE!" is seen first, so it names the group after titling, which keeps the inner
    // capitals and drops the "!".
    const QList<OrganizeGroup> groups =
        Organizer::group({a, b}, {{a, "x"}, {b, "y"}}, {{"x", " home OFFICE!"}, {"y", "Home Office"}}, 5);
    EXPECT_EQ(groups, (QList<OrganizeGroup>{{"Home OFFICE", {a, b}}}));
}

TEST(Organizer, titled) {
    // titled trims, strips surrounding punctuation and capitalizes only the first letter of each
    // word. Runs of spaces become one, but a tab between words is kept. A leading ß upper-cases to
    // "SS", and all-punctuation input gives "".
    const std::pair<QString, QString> cases[] = {
        {" personal finance.", "Personal Finance"},
        {"SQL", "SQL"},
        {"  home   and\tgarden ", "Home And\tgarden"},
        {"iPhone apps", "IPhone Apps"},
        {"«straße»", "Straße"},
        {"ßtraße", "SStraße"},
        {"élan vital!", "Élan Vital"},
        {"c++ tips", "C++ Tips"},
        {"\"Q&A\"\n", "Q&A"},
        {"...", ""},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Organizer::titled(text), expected) << text.toStdString();
}

TEST(Organizer, normalizedAndVague) {
    // normalized lower-cases, trims and strips surrounding punctuation, including "¿" and "…",
    // while "$" and an emoji stay. isVague flags catch-all names such as "Misc", "OTHERS" and
    // "Notes", but not "My notes".
    const std::tuple<QString, QString, bool> cases[] = {
        {" Church. ", "church", false}, {"¿Qué?", "qué", false},         {"$money", "$money", false},
        {"📚 Books…", "📚 books", false}, {"Misc.", "misc", true},         {"\nOTHERS!", "others", true},
        {"Notes", "notes", true},       {"My notes", "my notes", false},
    };
    for (const auto& [text, normal, vague] : cases) {
        EXPECT_EQ(Organizer::normalized(text), normal) << text.toStdString();
        EXPECT_EQ(Organizer::isVague(text), vague) << text.toStdString();
    }
}

TEST(OrganizerPrompts, hintLineOnlyForAHintWithMoreThanSpacesAndTabs) {
    // Spaces, tabs and no-break spaces alone give no line. Otherwise the hint is appended
    // unchanged, so a leading space shows as a double space, and a lone newline counts as content.
    const std::pair<QString, QString> cases[] = {
        {"", ""},
        {" \t\u00a0", ""},
        {" by client ", "\nThe person wants them grouped this way:  by client "},
        {"\n", "\nThe person wants them grouped this way: \n"},
    };
    for (const auto& [hint, line] : cases)
        EXPECT_EQ(OrganizerPrompts::hintLine(hint), line) << hint.toStdString();
}

// The first line is dropped only when it equals the title; the remaining lines are joined by
// spaces and trimmed. "T " plus 159 "a" plus a decomposed é is 160 characters, so "zz" is cut, and
// the é is never split from its accent.
TEST(OrganizerPrompts, snippetIsTheTextAfterTheTitleOnOneLineCutTo160Characters) {
    const QString decomposedE = QStringLiteral("e\u0301");
    const struct {
        QString title;
        QString text;
        QString snippet;
    } cases[] = {
        {"Groceries", "Groceries\nMilk, eggs\nbread ", "Milk, eggs bread"},
        {"Plan", "Plan\n\n  steps", "steps"},
        {"Other title", "Body first\nthen more", "Body first then more"},
        {"T", "T " + QString(159, u'a') + decomposedE + "zz", QString(159, u'a') + decomposedE},
    };
    for (const auto& c : cases) {
        Note note(NoteKind::text);
        note.blocks.first().preview = c.text;
        note.title = c.title;
        EXPECT_EQ(OrganizerPrompts::snippet(note), c.snippet) << c.text.toStdString();
    }
}

} // namespace
