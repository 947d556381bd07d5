// The local account-set folders: which names may be folders, the removal of folders the server
// no longer lists, and the copy of the template folder.

#include "client/core/LocalZtFolders.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Tests the folder functions on real files in temporary folders, each removed when its test ends.
// This helper creates missing parent folders, so a test can lay out a tree by naming its files.
// The tests then call one function and look at the disk as well as the result: what was deleted,
// what was copied, and what a failure left behind.
void writeFile(const QString& path, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(LocalZtFolders, OnlyOnePlainNameIsAFolderName)
{
    // Only ASCII letters and digits pass, which rules out separators, dots and blanks, and so any
    // path leading out of the data folder. The name ending in a line break is there because a
    // pattern ending in "$" can match before a final line break.
    const std::pair<const char*, bool> cases[] = {
        {"zt01", true}, {"ZT2024abc", true}, {"", false}, {"..", false}, {"../zt01", false}, {"zt/01", false},
        {"zt 01", false}, {"zt.01", false}, {"/tmp", false}, {"zt_01", false}, {"账套", false}, {"zt01\n", false},
    };
    for (const auto& [name, plain] : cases)
        EXPECT_EQ(IsPlainFolderName(QString::fromUtf8(name)), plain) << name;
}

TEST(LocalZtFolders, UnlistedFoldersGoButLinksAndFilesStay)
{
    QTemporaryDir home;
    const QString data = home.filePath(QStringLiteral("data"));
    const QString outside = home.filePath(QStringLiteral("outside"));
    writeFile(data + "/zt01/Set.Ini");
    writeFile(data + "/ZT02/dymb.mdb");
    writeFile(data + "/zt09/sub/deep.db");
    writeFile(data + "/zt01.part/half");
    writeFile(data + "/notes.txt");
    writeFile(outside + "/precious.db");
    ASSERT_TRUE(QFile::link(outside, data + "/linked"));
    // This link lies inside a folder that will be deleted, so the recursive removal meets it and
    // must remove the link itself without entering its target.
    ASSERT_TRUE(QFile::link(outside, data + "/zt09/sub/link"));

    // "zt03" is listed but has no folder, which is no error. "zt01.part" is not covered by the
    // listed "zt01", because whole names are compared, so a half-made copy goes too.
    const QStringList removed = RemoveUnlistedFolders(data + "/", {"zt01", "zt02", "zt03"});

    EXPECT_EQ(removed, QStringList({"zt01.part", "zt09"}));
    EXPECT_TRUE(QFile::exists(data + "/zt01/Set.Ini"));
    EXPECT_TRUE(QFile::exists(data + "/ZT02/dymb.mdb"));  // names compare ignoring case
    EXPECT_FALSE(QFileInfo::exists(data + "/zt09"));
    EXPECT_TRUE(QFileInfo(data + "/linked").isSymLink());
    EXPECT_TRUE(QFile::exists(data + "/notes.txt"));
    EXPECT_TRUE(QFile::exists(outside + "/precious.db"));  // never deleted through a link
}

TEST(LocalZtFolders, AMissingDataFolderRemovesNothing)
{
    QTemporaryDir home;
    // With an empty list no folder would count as listed, so the missing data folder is what
    // leaves nothing to remove here.
    EXPECT_TRUE(RemoveUnlistedFolders(home.filePath(QStringLiteral("none")), {}).isEmpty());
}

TEST(LocalZtFolders, TheTemplateIsCopiedWholeAndWritable)
{
    QTemporaryDir home;
    const QString templ = home.filePath(QStringLiteral("defzt"));
    writeFile(templ + "/dymb.mdb", "cache");
    writeFile(templ + "/layouts/XsdGlSname_db1.db", "layout");
    // QFile::copy carries permissions over, so a plain copy of this file would be read-only too
    // and opening it with ReadWrite below would fail.
    QFile::setPermissions(templ + "/dymb.mdb", QFileDevice::ReadOwner);
    // The closing slash is deliberate: the temporary name must still be "zt01.part" beside the
    // folder, not ".part" inside it. The test for a failed copy passes the path without a slash.
    const QString target = home.filePath(QStringLiteral("data/zt01/"));
    QDir().mkpath(home.filePath(QStringLiteral("data")));

    ASSERT_TRUE(CopyTemplateFolder(templ, target));

    QFile copy(target + "dymb.mdb");
    ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
    EXPECT_EQ(copy.readAll(), QByteArray("cache"));
    EXPECT_TRUE(QFile::exists(target + "layouts/XsdGlSname_db1.db"));
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("data/zt01.part"))));
    EXPECT_FALSE(CopyTemplateFolder(templ, target));  // the folder exists already
}

TEST(LocalZtFolders, AFailedCopyLeavesNoFolder)
{
    QTemporaryDir home;
    QDir().mkpath(home.filePath(QStringLiteral("data")));
    const QString target = home.filePath(QStringLiteral("data/zt01"));
    // The template folder does not exist yet at this point, so the copy fails before there is
    // anything to copy.
    EXPECT_FALSE(CopyTemplateFolder(home.filePath(QStringLiteral("defzt")), target));
    EXPECT_FALSE(QFileInfo::exists(target));

    // A template holding a socket, which no one can copy, after a file that copies well.
    const QString templ = home.filePath(QStringLiteral("defzt"));
    writeFile(templ + "/a/file.db");
    // Must stay in scope until the copy has been tried, because closing the server removes the
    // socket from the template.
    QLocalServer socket;
    socket.setSocketOptions(QLocalServer::UserAccessOption);
    ASSERT_TRUE(socket.listen(templ + "/b"));
    EXPECT_FALSE(CopyTemplateFolder(templ, target));
    EXPECT_FALSE(QFileInfo::exists(target));
    // Neither the final name nor the temporary one may remain, since an existing target would make
    // the next copy fail.
    EXPECT_FALSE(QFileInfo::exists(target + ".part"));
}

} // namespace
