#include "store/MappedFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace nimbral;

namespace {

constexpr qsizetype padding = 64;

QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("file"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace

// The padding behind the file must be readable zeros whatever the file's size, and above all when
// the file fills its last page exactly: there a plain mapping ends and reading on would fault.
TEST(MappedFile, theFileIsFollowedByReadableZeros) {
    const qsizetype page = qsizetype(sysconf(_SC_PAGESIZE));
    for (const qsizetype size : {qsizetype(1), page - padding, page - 1, page, 3 * page}) {
        QTemporaryDir dir;
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char('a' + i % 26);
        const auto mapped = MappedFile::open(writeFile(dir, bytes), padding);
        ASSERT_TRUE(mapped) << size;
        EXPECT_EQ(mapped->size(), size);
        EXPECT_GE(mapped->capacity(), size + padding);
        EXPECT_EQ(QByteArray(mapped->data(), size), bytes) << size;
        EXPECT_EQ(QByteArray(mapped->data() + size, padding), QByteArray(padding, '\0')) << size;
    }
}

TEST(MappedFile, givesNothingForWhatCannotBeMapped) {
    QTemporaryDir dir;
    EXPECT_FALSE(MappedFile::open(dir.filePath(QStringLiteral("missing")), padding));
    EXPECT_FALSE(MappedFile::open(writeFile(dir, {}), padding));
    EXPECT_FALSE(MappedFile::open(dir.path(), padding));
}
