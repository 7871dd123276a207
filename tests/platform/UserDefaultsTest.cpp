/*
 * Checks that UserDefaults keeps typed values in a JSON file at the path it is given. A second
 * instance on the same path reads each type back, and asking for a different type gives nullopt.
 * Restoring an absent value deletes the key on disk. An unparsable file's bytes are kept beside it
 * with ".bad" appended, and the defaults start empty.
 */
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace nimbral;

namespace {

// The Nimbral folder is not made here, so the round-trip case also needs writing to create it.
QString defaultsPath(const QTemporaryDir& dir) {
    return dir.filePath(QStringLiteral("Nimbral/defaults.json"));
}

} // namespace

TEST(UserDefaults, typesSurviveARoundTripThroughTheFile) {
    QTemporaryDir dir;
    {
        // Scoped so this instance is gone before the reread, and the values must then come from
        // the file.
        UserDefaults defaults(defaultsPath(dir));
        defaults.set(QStringLiteral("flag"), true);
        defaults.set(QStringLiteral("count"), qint64(7));
        defaults.set(QStringLiteral("opacity"), 1.0);
        defaults.set(QStringLiteral("name"), QStringLiteral("a/b \"c\""));
        // The explicit length keeps the leading NUL byte in the array.
        defaults.set(QStringLiteral("blob"), QByteArray("\x00\xff/x", 4));
    }
    UserDefaults reread(defaultsPath(dir));
    EXPECT_EQ(reread.get<bool>(QStringLiteral("flag")), true);
    EXPECT_EQ(reread.get<qint64>(QStringLiteral("count")), 7);
    // 1.0 stays a double, not an integer: a reader asking for a double gets it back.
    EXPECT_EQ(reread.get<double>(QStringLiteral("opacity")), 1.0);
    EXPECT_EQ(reread.get<qint64>(QStringLiteral("opacity")), std::nullopt);
    EXPECT_EQ(reread.get<QString>(QStringLiteral("name")), QStringLiteral("a/b \"c\""));
    EXPECT_EQ(reread.get<QByteArray>(QStringLiteral("blob")), QByteArray("\x00\xff/x", 4));
    EXPECT_EQ(reread.get<QString>(QStringLiteral("flag")), std::nullopt);
}

TEST(UserDefaults, removeAndRestoreAbsentValue) {
    QTemporaryDir dir;
    UserDefaults defaults(defaultsPath(dir));
    defaults.set(QStringLiteral("k"), QStringLiteral("v"));
    // Reading a missing key gives the absent marker. Restoring it onto "k" removes "k", and the
    // reread shows that the removal reached the file.
    const auto absent = defaults.value(QStringLiteral("missing"));
    defaults.restore(QStringLiteral("k"), absent);
    EXPECT_FALSE(defaults.contains(QStringLiteral("k")));
    UserDefaults reread(defaultsPath(dir));
    EXPECT_FALSE(reread.contains(QStringLiteral("k")));
}

TEST(UserDefaults, unreadableFileIsKeptAsideAndDefaultsStartEmpty) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Nimbral"));
    QFile file(defaultsPath(dir));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{not json");
    file.close();

    UserDefaults defaults(defaultsPath(dir));
    EXPECT_FALSE(defaults.contains(QStringLiteral("not json")));
    QFile aside(defaultsPath(dir) + QStringLiteral(".bad"));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), QByteArray("{not json"));
}
