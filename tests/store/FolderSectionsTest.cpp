/*
 * Checks how the store groups listed notes into sections. When the filter is a folder that has
 * subfolders, every folder in that subtree holding notes gets one section, titled by its path
 * below the filtered folder. Other filters group notes by date, with pinned notes in a section of
 * their own. The layout() helper flattens listSections() into "title=note,note" strings for
 * comparison. Filter changes can also clear the search query and change the selection.
 */
#include "store/FolderSections.h"

#include "StoreFixture.h"
#include "model/Uuid.h"

using namespace nimbral;
using nimbral::test::StoreFixture;
using nimbral::test::titles;

namespace {

class ListSections : public StoreFixture {
protected:
    QStringList layout() const {
        QStringList out;
        for (const NoteSection& section : store->listSections())
            out.append(section.title + u'=' + titles(section.notes).join(u','));
        return out;
    }
};

TEST_F(ListSections, aFolderWithSubfoldersIsSectionedByFolder) {
    const Library l = addLibrary();
    const Date now = Dates::now();
    // Ages are in seconds and 86'400 is one day, so this note is 100 days old.
    addNote(QStringLiteral("work old"), l.work, now - 100 * 86'400.0);
    addNote(QStringLiteral("acme"), l.acme, now - 50);
    addNote(QStringLiteral("work pinned"), l.work, now - 400 * 86'400.0, true);
    addNote(QStringLiteral("work new"), l.work, now);
    // This note is unfiled, so it lies outside Work's subtree and appears in no section.
    addNote(QStringLiteral("elsewhere"), std::nullopt, now);
    store->setFolderFilter(FolderFilter::folder(l.work));

    const QList<NoteSection> sections = store->listSections();
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections[0].id, uuidString(l.work));
    EXPECT_EQ(sections[1].id, uuidString(l.acme));
    // Work's own section puts the pinned note first despite its age of 400 days, then the rest
    // newest to oldest. Acme's section is titled by its path from Work. Clients holds no notes, so
    // it gets no section.
    EXPECT_EQ(layout(), (QStringList{"Work=work pinned,work new,work old", "Clients \u203A Acme=acme"}));
    // Changing the filter selected the first listed note.
    EXPECT_EQ(store->selectedID(), sections[0].notes.first().id);
}

TEST_F(ListSections, notesOfCollapsedAndDeepFoldersGetTheirPath) {
    const Library l = addLibrary();
    addNote(QStringLiteral("deep"), l.notes);
    store->setFolderFilter(FolderFilter::folder(l.clients));
    // Clients' only note sits two levels down, so its section title is the path from Clients,
    // "Acme › Notes".
    EXPECT_EQ(layout(), (QStringList{"Acme \u203A Notes=deep"}));
}

TEST_F(ListSections, otherFiltersAreSectionedByDate) {
    const Library l = addLibrary();
    const Date now = Dates::now();
    addNote(QStringLiteral("leaf note"), l.notes, now);
    addNote(QStringLiteral("loose"), std::nullopt, now - 86'400 * 400.0);
    addNote(QStringLiteral("pinned loose"), std::nullopt, now - 86'400 * 400.0, true);

    store->setFolderFilter(FolderFilter::folder(l.notes));
    // Notes has no subfolders, so its note is sectioned by date, and that section's id is its
    // title.
    EXPECT_EQ(layout(), QStringList{"Today=leaf note"});
    EXPECT_EQ(store->listSections().first().id, QStringLiteral("Today"));

    store->setFolderFilter(FolderFilter::unfiled());
    // The unfiled filter lists the two loose notes: the pinned one in a "Pinned" section that
    // comes first, the other in a date section for 400 days ago.
    ASSERT_EQ(layout().size(), 2);
    EXPECT_EQ(layout().first(), QStringLiteral("Pinned=pinned loose"));

    store->setFolderFilter(FolderFilter::all());
    // All adds the leaf note's "Today" section, which makes three.
    EXPECT_EQ(layout().size(), 3);
}

TEST_F(ListSections, aFilterChangeKeepsTheSelectionOnlyWhenItIsListed) {
    const Library l = addLibrary();
    const Date now = Dates::now();
    const QUuid inAcme = addNote(QStringLiteral("acme"), l.acme, now - 10);
    const QUuid inWork = addNote(QStringLiteral("work"), l.work, now - 20);
    store->setSelectedID(inAcme);

    // Work's folder sections list Acme's notes, so the selection stays.
    store->setFolderFilter(FolderFilter::folder(l.work));
    EXPECT_EQ(store->selectedID(), inAcme);
    // Setting the filter again clears the search query.
    store->setSearchQuery(QStringLiteral("acme"));
    store->setFolderFilter(FolderFilter::folder(l.work));
    EXPECT_EQ(store->searchQuery(), QString());

    store->setFolderFilter(FolderFilter::unfiled());
    // Unfiled lists neither note, so the selection is cleared.
    EXPECT_EQ(store->selectedID(), std::nullopt);
    store->setFolderFilter(FolderFilter::folder(l.work));
    // With nothing selected, the first note of the first section is chosen: Work's own note, even
    // though the Acme note is newer.
    EXPECT_EQ(store->selectedID(), inWork);
}

TEST(FolderSections, foldersWithoutNotesGiveNoSection) {
    const Folder top{QUuid::createUuid(), QStringLiteral("Top"), std::nullopt, 0, true};
    const Folder empty{QUuid::createUuid(), QStringLiteral("Empty"), top.id, 0, true};
    const QList<Folder> folders = {top, empty};
    // With no notes, even existing folders produce no sections.
    EXPECT_TRUE(folderSections({}, FolderTree(folders), top.id).isEmpty());
}

} // namespace
