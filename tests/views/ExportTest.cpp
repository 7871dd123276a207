#include "store/StoreFixture.h"
#include "views/NoteActions.h"
#include "views/NoteMenu.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace nimbral {
namespace {

TEST(ExportMarkdown, writesDrawingsAsPicturesBesideTheFileAndLinksThem) {
    Note note(NoteKind::text);
    Block drawing(BlockKind::drawing);
    drawing.strokes = {{QUuid::createUuid(), {{5, 5}, {40, 30}}, {1, 0, 0, 1}, 4, false}};
    note.blocks += {drawing, drawing};
    QTemporaryDir dir;
    ASSERT_TRUE(NoteActions::writeMarkdown(note, dir.filePath(QStringLiteral("My trip.md"))));

    QFile markdown(dir.filePath(QStringLiteral("My trip.md")));
    ASSERT_TRUE(markdown.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(markdown.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("![Drawing](My%20trip-1.png)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("![Drawing](My%20trip-2.png)"))) << text.toStdString();
    const QImage picture(dir.filePath(QStringLiteral("My trip-2.png")));
    ASSERT_FALSE(picture.isNull());
    // The red line crosses the middle of its run; the corner far from it stays clear.
    EXPECT_GT(qAlpha(picture.pixel(2 * 22, 2 * 17)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(picture.width() - 1, 0)), 0);
}

TEST(ExportMarkdown, failsWhenTheFolderCannotBeWritten) {
    Note note(NoteKind::text);
    EXPECT_FALSE(NoteActions::writeMarkdown(note, QStringLiteral("/nonexistent/folder/n.md")));
}

class NoteMenuItems : public test::StoreFixture {};

TEST_F(NoteMenuItems, markdownFollowsRtfForTextNotesOnly) {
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
