/*
 * Checks PortableFileName::of, which turns a note title into a file-name stem that common file
 * systems accept, and unique, which adds a counter until a name is free. of maps reserved
 * characters to hyphens and drops leading dots and trailing dots or spaces. It collapses
 * whitespace runs, appends "_" to reserved device names even when an extension follows, falls back
 * to the given default when nothing remains, and caps the UTF-8 byte length. unique compares names
 * through the caller's predicate, so case handling is up to the caller.
 */
#include "model/PortableFileName.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace nimbral;

TEST(PortableFileName, makesTitlesIntoNamesEveryFileSystemTakes) {
    const struct {
        QString title;
        QString name;
    } cases[] = {
        {QStringLiteral("Plan"), QStringLiteral("Plan")},
        {QStringLiteral("a/b\\c:d*e?f\"g<h>i|j"), QStringLiteral("a-b-c-d-e-f-g-h-i-j")},
        {QStringLiteral("...hidden"), QStringLiteral("hidden")},
        {QStringLiteral("trailing. . "), QStringLiteral("trailing")},
        {QStringLiteral("  two\n lines\t"), QStringLiteral("two lines")},
        {QStringLiteral("con"), QStringLiteral("con_")},
        {QStringLiteral("LPT1.txt"), QStringLiteral("LPT1.txt_")},
        {QStringLiteral("CONSOLE"), QStringLiteral("CONSOLE")},
        {QStringLiteral("..."), QStringLiteral("Note")},
        {QString(), QStringLiteral("Note")},
        {QString(300, u'\u00e9'), QString(123, u'\u00e9')}, // 2 bytes each: 255 - 3 - 6 leaves 246
    };
    // The fallback "Note" is used for both the empty title and the all-dot title.
    for (const auto& c : cases)
        EXPECT_EQ(PortableFileName::of(c.title, QStringLiteral(".md"), QStringLiteral("Note")), c.name)
            << c.title.toStdString();
    // A character outside the basic plane is never cut in half.
    const QString faces = QString(100, u'x') + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(60);
    const QString clipped = PortableFileName::of(faces, QStringLiteral(".md"), QStringLiteral("Note"));
    EXPECT_LE(clipped.toUtf8().size(), 255 - 3 - 6);
    EXPECT_FALSE(clipped.back().isHighSurrogate());
}

TEST(PortableFileName, uniqueNamesCountUpIgnoringCase) {
    const QSet<QString> taken{QStringLiteral("plan.md"), QStringLiteral("Plan 2.md")};
    // "plan.md" matches "Plan.md" without regard to case, and "Plan 2.md" is taken as well, so the
    // first free name is "Plan 3.md".
    const auto isTaken = [&](const QString& name) {
        return std::any_of(taken.cbegin(), taken.cend(),
                           [&](const QString& t) { return t.compare(name, Qt::CaseInsensitive) == 0; });
    };
    EXPECT_EQ(PortableFileName::unique(QStringLiteral("Plan"), QStringLiteral(".md"), isTaken), QStringLiteral("Plan 3.md"));
    EXPECT_EQ(PortableFileName::unique(QStringLiteral("Other"), QStringLiteral(".md"), isTaken), QStringLiteral("Other.md"));
}
