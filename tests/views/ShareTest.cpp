/*
 * Checks where and how notes are written out for sharing, and how the mail command's arguments are
 * built. The fixture points XDG_RUNTIME_DIR at a fresh temporary folder before each test and
 * restores the old value after it, so NoteActions::shareFile writes into a NimbralShare folder
 * under that folder. The mail test needs no folder.
 */
#include "views/NoteActions.h"
#include "views/ShareMenu.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace nimbral {
namespace {

class ShareFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved so TearDown can put the variable back for later tests in the same process.
        m_runtime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", m_runtime); }

    // Created with the fixture, so each test gets its own empty folder.
    QTemporaryDir runtime;

private:
    QByteArray m_runtime;
};

TEST_F(ShareFile, writesTextNotesAsRtfAndOthersAsTextInThePrivateFolder) {
    Note text(NoteKind::text);
    text.title = QStringLiteral("a/b ");
    // The title "a/b " becomes the file name a-b: the slash turns into a dash and the trailing
    // space is dropped.
    const auto rtf = NoteActions::shareFile(text, 13);
    ASSERT_TRUE(rtf);
    EXPECT_EQ(*rtf, runtime.filePath(QStringLiteral("NimbralShare/a-b.rtf")));
    QFile written(*rtf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("{\\rtf1"));

    Note list(NoteKind::checklist);
    list.title.clear();
    list.checklist = {{QUuid::createUuid(), QStringLiteral("milk"), false}};
    const auto txt = NoteActions::shareFile(list, 13);
    ASSERT_TRUE(txt);
    EXPECT_EQ(QFileInfo(*txt).fileName(), QStringLiteral("Note.txt"));
    QFile shared(*txt);
    ASSERT_TRUE(shared.open(QIODevice::ReadOnly));
    // Without a title, just the text is shared.
    EXPECT_EQ(QString::fromUtf8(shared.readAll()), list.plainText());
}

TEST_F(ShareFile, failsWhenTheFolderIsNotPrivate) {
    // A symbolic link stands where the share folder should be, and shareFile then yields no path.
    ASSERT_TRUE(QFile::link(QStringLiteral("/tmp"), runtime.filePath(QStringLiteral("NimbralShare"))));
    EXPECT_FALSE(NoteActions::shareFile(Note(NoteKind::checklist), 13));
}

TEST(ShareMenu, mailsTheTitleAndTextAndAttachesTheFileWhenThereIsOne) {
    Note note(NoteKind::checklist);
    note.title = QStringLiteral("Trip; rm -rf ~");
    note.checklist = {{QUuid::createUuid(), QStringLiteral("passport"), false}};
    // The title, with its semicolon, stays one whole argument after --subject.
    const QStringList base{QStringLiteral("--utf8"), QStringLiteral("--subject"), note.title,
                           QStringLiteral("--body"), NoteActions::shareText(note)};
    EXPECT_EQ(ShareMenu::mailArguments(note, std::nullopt), base);
    EXPECT_EQ(
        ShareMenu::mailArguments(note, QStringLiteral("/run/x/NimbralShare/Trip.txt")),
        (base + QStringList{QStringLiteral("--attach"), QStringLiteral("/run/x/NimbralShare/Trip.txt")}));
}

} // namespace
} // namespace nimbral
