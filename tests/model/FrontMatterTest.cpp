/*
 * Tests FrontMatter's header: what it writes splits back into equal fields and the body, and
 * headers written by other programs give their title, created time and body. Each case row gives
 * the text, the title expected, whether a created time is read and the body left after the header.
 */
#include "model/FrontMatter.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace nimbral;

TEST(FrontMatter, readsBackWhatItWrites) {
    FrontMatter fields;
    fields.id = QStringLiteral("6f1e2d3c-0000-4000-8000-000000000001");
    // Quotes, a backslash and a colon in the title test that writing escapes them and reading
    // undoes it.
    fields.title = QStringLiteral("Say \"hi\" \\ bye: now");
    fields.created = 12345.5;
    fields.updated = 67890.25;
    fields.pinned = true;
    fields.kind = QStringLiteral("board");
    const FrontMatter::Split split = FrontMatter::split(fields.text() + QStringLiteral("# Body\n"));
    EXPECT_EQ(split.fields, fields);
    EXPECT_EQ(split.body, QStringLiteral("# Body\n"));
}

TEST(FrontMatter, readsOtherProgramsFrontMatterAndLeavesTextWithoutOneAlone) {
    const struct {
        QString text;
        QString title;
        std::optional<QDateTime> created;
        QString body;
    } cases[] = {
        {QStringLiteral("---\r\ntitle: 'It''s'\r\ndate: 2024-05-01T09:30:00+02:00\r\ntags: [a, b]\r\n---\r\nText"),
         QStringLiteral("It's"), QDateTime(QDate(2024, 5, 1), QTime(7, 30), Qt::UTC), QStringLiteral("Text")},
        {QStringLiteral("---\ncreated: 2024-05-02 08:00:00Z\naliases:\n  - x: y\n---\n\nText"), QString(),
         QDateTime(QDate(2024, 5, 2), QTime(8, 0), Qt::UTC), QStringLiteral("Text")},
        {QStringLiteral("---\nno closing line\nText"), QString(), std::nullopt,
         QStringLiteral("---\nno closing line\nText")},
        {QStringLiteral("---\ntitle: x\n----\nText"), QString(), std::nullopt, QStringLiteral("---\ntitle: x\n----\nText")},
        {QStringLiteral("Text\n---\ntitle: x\n---\n"), QString(), std::nullopt, QStringLiteral("Text\n---\ntitle: x\n---\n")},
    };
    for (const auto& c : cases) {
        const FrontMatter::Split split = FrontMatter::split(c.text);
        EXPECT_EQ(split.fields.title, c.title) << c.text.toStdString();
        EXPECT_EQ(split.fields.created.has_value(), c.created.has_value()) << c.text.toStdString();
        // Only compared when both exist; whether they exist is checked just above.
        if (c.created && split.fields.created) {
            EXPECT_EQ(Dates::toDateTime(*split.fields.created), *c.created);
        }
        EXPECT_EQ(split.body, c.body);
    }
}
