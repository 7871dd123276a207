#include "platform/FilePieces.h"

#include "platform/FolderHandle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace nimbral;

namespace {

// A source file holding `bytes` under `folder`, kept open as a writer keeps the file it wrote.
std::shared_ptr<const FileSource> sourceIn(const QString& folder, const QByteArray& bytes) {
    const auto handle = FolderHandle::open(folder, FolderHandle::Links::refuse);
    std::optional<FileSource> written;
    EXPECT_FALSE(handle->write(QStringLiteral("source"), FilePieces(bytes), &written));
    return std::make_shared<const FileSource>(std::move(*written));
}

} // namespace

// Held bytes and copied ranges come out in order, whether the kernel copies between the two files
// itself (same file system) or the bytes pass through memory (another one, where /dev/shm exists).
TEST(FilePieces, writesHeldBytesAndCopiedRangesInOrder) {
    QTemporaryDir target;
    QList<QString> sourceFolders = {target.path()};
    QTemporaryDir elsewhere(QStringLiteral("/dev/shm/nimbral-test-XXXXXX"));
    if (elsewhere.isValid()) sourceFolders.append(elsewhere.path());
    QByteArray big(3 << 20, 'x'); // larger than one buffer of the copy through memory
    big[1 << 20] = 'y';
    const QByteArray sourceBytes = "0123456789" + big;
    for (const QString& folder : sourceFolders) {
        SCOPED_TRACE(folder.toStdString());
        FilePieces pieces(sourceIn(folder, sourceBytes));
        pieces.append("[");
        pieces.copy(2, 3);
        pieces.copy(5, 2); // joins the range before
        pieces.appendWith([](QByteArray& out) { out.append("held"); });
        pieces.append("!");
        pieces.copy(10, big.size());
        EXPECT_EQ(pieces.count(), 4);
        EXPECT_EQ(pieces.size(), 1 + 5 + 5 + big.size());

        const auto handle = FolderHandle::open(target.path(), FolderHandle::Links::refuse);
        ASSERT_FALSE(handle->write(QStringLiteral("out"), pieces));
        QFile out(target.filePath(QStringLiteral("out")));
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        EXPECT_EQ(out.readAll(), "[23456held!" + big);
    }
}

// Pieces copying from a file that was written into since, or that has no file, refuse to be written.
TEST(FilePieces, refusesASourceWrittenIntoOrMissing) {
    QTemporaryDir dir;
    const auto source = sourceIn(dir.path(), "abcdef");
    FilePieces pieces(source);
    pieces.copy(0, 3);
    {
        QFile file(dir.filePath(QStringLiteral("source")));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("g");
    }
    const int fd = ::open(QFile::encodeName(dir.filePath(QStringLiteral("out"))).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    errno = 0;
    EXPECT_FALSE(pieces.writeTo(fd));
    EXPECT_EQ(errno, ESTALE);
    FilePieces noSource;
    noSource.copy(0, 1);
    errno = 0;
    EXPECT_FALSE(noSource.writeTo(fd));
    EXPECT_EQ(errno, ESTALE);
    ::close(fd);
}
