/*
 * Tests PrivateFolder::make, which returns the path of a folder for the given name. The folder is
 * under XDG_RUNTIME_DIR, or, when that is unset, under the temporary directory with the user id
 * appended to the name. The fixture points TMPDIR at a test folder in SetUp and restores both
 * variables in TearDown, and each test sets or unsets XDG_RUNTIME_DIR itself. The checks cover the
 * location, the 0700 mode, reuse on a second call, and refusal of an open folder or a link.
 */
#include "platform/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nimbral {
namespace {

// Points XDG_RUNTIME_DIR and the temporary directory at folders of the test, and puts them back.
class PrivateFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_runtime = qgetenv("XDG_RUNTIME_DIR");
        m_tmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    }
    void TearDown() override {
        qputenv("XDG_RUNTIME_DIR", m_runtime);
        qputenv("TMPDIR", m_tmp);
    }
    // lstat reports a link itself rather than its target, and only the permission bits are kept.
    static mode_t mode(const QString& path) {
        struct stat info {};
        EXPECT_EQ(lstat(QFile::encodeName(path).constData(), &info), 0);
        return info.st_mode & 0777;
    }

    QTemporaryDir runtime, tmp;

private:
    QByteArray m_runtime, m_tmp;
};

TEST_F(PrivateFolderTest, madeInTheRuntimeFolderElseAFolderOfTheUserUnderTmp) {
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const auto inRuntime = PrivateFolder::make(QStringLiteral("NimbralShare"));
    ASSERT_TRUE(inRuntime);
    EXPECT_EQ(*inRuntime, runtime.filePath(QStringLiteral("NimbralShare")));
    EXPECT_EQ(mode(*inRuntime), 0700u);
    // A second call with the folder already present returns the same path.
    EXPECT_EQ(PrivateFolder::make(QStringLiteral("NimbralShare")), inRuntime); // made once, then reused

    qunsetenv("XDG_RUNTIME_DIR");
    const auto inTmp = PrivateFolder::make(QStringLiteral("NimbralShare"));
    ASSERT_TRUE(inTmp);
    EXPECT_EQ(*inTmp, tmp.filePath(QStringLiteral("NimbralShare-%1").arg(getuid())));
    EXPECT_EQ(mode(*inTmp), 0700u);
}

// A folder someone made in the shared temporary directory before us is not written into.
TEST_F(PrivateFolderTest, refusesAFolderOthersCanEnterOrALink) {
    qunsetenv("XDG_RUNTIME_DIR");
    const QString expected = tmp.filePath(QStringLiteral("NimbralShare-%1").arg(getuid()));
    ASSERT_TRUE(QDir().mkdir(expected));
    // Mode 0777 lets any user enter and write, so make must refuse the folder.
    ASSERT_EQ(chmod(QFile::encodeName(expected).constData(), 0777), 0);
    EXPECT_FALSE(PrivateFolder::make(QStringLiteral("NimbralShare")));

    ASSERT_TRUE(QDir(expected).removeRecursively());
    // A link at the expected name, here pointing to another folder, is refused too.
    ASSERT_TRUE(QFile::link(runtime.path(), expected));
    EXPECT_FALSE(PrivateFolder::make(QStringLiteral("NimbralShare")));
}

} // namespace
} // namespace nimbral
