/*
 * Checks ListSubFolders and DeleteFolder against real directories on disk. Each test runs on a
 * fresh fixture with its own temporary directory, fills it through QDir and makeFile, then
 * compares what the two functions return, remove or throw. QTemporaryDir removes the directory
 * when the fixture goes away, so the tests share no state and may run in any order.
 */
#include "common/Folders.h"

#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void makeFile(const QString& path)
{
    QFile f(path);
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("x");
}

class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
    QString path(const QString& relative) const { return tmp.path() + u'/' + relative; }

    QTemporaryDir tmp;
};

TEST_F(FoldersTest, ListsEverySubFolderWithItsFullPath)
{
    const QDir root(tmp.path());
    for (const char* name : {"a", "b", ".hidden", "账套一", "a/inner"})
        ASSERT_TRUE(root.mkpath(QString::fromUtf8(name)));
    // A plain file next to the folders, which the list must leave out.
    makeFile(path("file.txt"));

    // The comparison covers order as well as content. "a/inner" is absent because only direct
    // children are listed, and ".hidden" has to be present.
    const QStringList expected = {path(".hidden"), path("a"), path("b"), path(QString::fromUtf8("账套一"))};
    EXPECT_EQ(ListSubFolders(tmp.path()), expected);
    EXPECT_EQ(ListSubFolders(tmp.path() + u'/'), expected);
}

TEST_F(FoldersTest, ListingAnEmptyOrMissingFolderGivesNothing)
{
    EXPECT_TRUE(ListSubFolders(tmp.path()).isEmpty());
    EXPECT_TRUE(ListSubFolders(path("missing")).isEmpty());
}

TEST_F(FoldersTest, DeletesAFolderWithAllItsContents)
{
    ASSERT_TRUE(QDir(tmp.path()).mkpath("set/data/deep"));
    makeFile(path("set/Set.Ini"));
    makeFile(path("set/data/deep/.hidden"));
    ASSERT_TRUE(QDir(tmp.path()).mkpath("keep"));

    DeleteFolder(path("set"));
    EXPECT_FALSE(QFileInfo::exists(path("set")));
    EXPECT_TRUE(QFileInfo::exists(path("keep")));

    EXPECT_NO_THROW(DeleteFolder(path("set"))); // already gone
}

TEST_F(FoldersTest, DeletingALinkLeavesItsTargetAlone)
{
    ASSERT_TRUE(QDir(tmp.path()).mkpath("elsewhere"));
    makeFile(path("elsewhere/precious.txt"));
    ASSERT_TRUE(QDir(tmp.path()).mkpath("data"));
    ASSERT_TRUE(QFile::link(path("elsewhere"), path("data/link")));

    DeleteFolder(path("data/link"));
    // isSymLink looks at the link itself, whereas exists would follow it to the target.
    EXPECT_FALSE(QFileInfo(path("data/link")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(path("elsewhere/precious.txt")));
}

TEST_F(FoldersTest, FailureRaisesTheDeleteError)
{
    makeFile(path("plain.txt"));
    for (const QString& bad : {QString(), QStringLiteral("  "), path("plain.txt")}) {
        try {
            DeleteFolder(bad);
            ADD_FAILURE() << "no error for \"" << bad.toStdString() << '"';
        } catch (const FolderDeleteError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("文件夹删除失败！"));
            // The error carries the argument unchanged, so the two blanks come back untrimmed.
            EXPECT_EQ(e.folder(), bad);
        }
    }
    EXPECT_TRUE(QFileInfo::exists(path("plain.txt")));
}

} // namespace
