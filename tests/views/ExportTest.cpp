/*
 * Checks Markdown export and the export menu items. writeMarkdown is expected to write each
 * drawing block as a PNG beside the chosen file, named from its base name with a number, and to
 * link each PNG. It must skip names already taken, whether by files or by symbolic links,
 * including dangling ones. It must fail when the folder does not exist. NoteMenu must offer
 * Markdown export, after Text and RTF, only for text notes.
 */
#include "store/StoreFixture.h"
#include "views/NoteActions.h"
#include "views/NoteMenu.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace nimbral {
namespace {

// A note of two drawings of a red line.
Note twoDrawings() {
    Note note(NoteKind::text);
    Block drawing(BlockKind::drawing);
    // Each drawing holds one stroke from (5, 5) to (40, 30) in opaque red, width 4; the same block
    // is added twice, giving two pictures.
    drawing.strokes = {{QUuid::createUuid(), {{5, 5}, {40, 30}}, {1, 0, 0, 1}, 4, false}};
    note.blocks += {drawing, drawing};
    return note;
}

TEST(ExportMarkdown, writesDrawingsAsPicturesBesideTheFileAndLinksThem) {
    const Note note = twoDrawings();
    QTemporaryDir dir;
    ASSERT_TRUE(NoteActions::writeMarkdown(note, dir.filePath(QStringLiteral("My trip.md"))));

    QFile markdown(dir.filePath(QStringLiteral("My trip.md")));
    ASSERT_TRUE(markdown.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(markdown.readAll());
    // The space in the file name is percent-encoded in the link, and pictures are numbered from 1.
    EXPECT_TRUE(text.contains(QStringLiteral("![Drawing](My%20trip-1.png)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("![Drawing](My%20trip-2.png)"))) << text.toStdString();
    const QImage picture(dir.filePath(QStringLiteral("My trip-2.png")));
    ASSERT_FALSE(picture.isNull());
    // The red line crosses the middle of its run; the corner far from it stays clear.
    EXPECT_GT(qAlpha(picture.pixel(2 * 22, 2 * 17)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(picture.width() - 1, 0)), 0);
}

// Files beside the chosen one are never replaced: pictures take the free numbers, and the Markdown
// links the pictures written.
TEST(ExportMarkdown, picturesTakeFreeNamesAndLeaveOtherFilesAlone) {
    const Note note = twoDrawings();
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    // Names 1, 2 and 4 are taken: trip-1.png is a plain file, trip-2.png a link to outside.txt,
    // and trip-4.png a link to the missing "gone". So the first free numbers are 3 and 5.
    ASSERT_TRUE(write(QStringLiteral("trip-1.png"), "holiday photo"));
    ASSERT_TRUE(write(QStringLiteral("outside.txt"), "private"));
    ASSERT_TRUE(
        QFile::link(dir.filePath(QStringLiteral("outside.txt")), dir.filePath(QStringLiteral("trip-2.png"))));
    ASSERT_TRUE(
        QFile::link(dir.filePath(QStringLiteral("gone")), dir.filePath(QStringLiteral("trip-4.png"))));
    ASSERT_TRUE(NoteActions::writeMarkdown(note, dir.filePath(QStringLiteral("trip.md"))));

    const auto read = [&](const QString& name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_EQ(read(QStringLiteral("trip.md")), "![Drawing](trip-3.png)\n\n![Drawing](trip-5.png)\n");
    for (const QString& name : {QStringLiteral("trip-3.png"), QStringLiteral("trip-5.png")})
        EXPECT_FALSE(QImage(dir.filePath(name)).isNull()) << name.toStdString();
    EXPECT_EQ(read(QStringLiteral("trip-1.png")), "holiday photo");
    EXPECT_EQ(read(QStringLiteral("outside.txt")), "private");
    // No link was followed: trip-4.png is still a symbolic link, and nothing was created at its
    // missing target.
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("trip-4.png"))).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("gone"))));
}

TEST(ExportMarkdown, failsWhenTheFolderCannotBeWritten) {
    Note note(NoteKind::text);
    // The directory does not exist, so the write is expected to fail and return false.
    EXPECT_FALSE(NoteActions::writeMarkdown(note, QStringLiteral("/nonexistent/folder/n.md")));
}

class NoteMenuItems : public test::StoreFixture {};

TEST_F(NoteMenuItems, markdownFollowsRtfForTextNotesOnly) {
    // The alert callback answers 1 at once; the test only reads the menu and never triggers an
    // alert.
    const NoteMenu menu{*store, settings.prefs, [](const Alert&) { return qsizetype(1); }};
    const auto exports = [&](NoteKind kind) {
        QMenu shown;
        menu.fill(shown, Note(kind));
        QStringList texts;
        for (const QAction* action : shown.actions())
            if (action->text().startsWith(QStringLiteral("Export"))) texts.append(action->text());
        return texts;
    };
    EXPECT_EQ(exports(NoteKind::text),
              (QStringList{QStringLiteral("Export as Text…"), QStringLiteral("Export as RTF…"),
                           QStringLiteral("Export as Markdown…")}));
    EXPECT_EQ(exports(NoteKind::board), QStringList{QStringLiteral("Export as Text…")});
}

} // namespace
} // namespace nimbral
