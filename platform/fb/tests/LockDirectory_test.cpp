// The embedded engine's lock files go to a directory of the process's own user when the default
// one belongs to another user. Runs in a child process that has not used the engine yet.

#include "platform/fb/tests/FbTestDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

// Child exit codes, so a failure says which step went wrong.
enum ChildResult { Ok = 0, CannotDropRights = 10, VariableNotSet = 11, WrongDirectory = 12, EngineFailed = 13 };

int childWork(const QString& folder)
{
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        return CannotDropRights;
    try {
        fb::ConnectParams p;
        p.database = folder + QStringLiteral("/nobody.fdb");
        fb::Database db = fb::Database::create(p);
        db.execute("create table t (x integer)");
        db.close();
    } catch (const fb::Error&) {
        return EngineFailed;
    }
    const QByteArray lockDir = qgetenv("FIREBIRD_LOCK");
    if (lockDir.isEmpty())
        return VariableNotSet;
    if (!QFileInfo(QFile::decodeName(lockDir)).isDir() || !lockDir.startsWith(QFile::encodeName(folder)))
        return WrongDirectory;
    return Ok;
}

TEST(FbLockDirectory, AnotherUsersDefaultDirectoryIsAvoided)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    // The default directory, made by root the way the engine makes it: not writable for others.
    ::mkdir("/tmp/firebird", 0770);
    struct stat info{};
    ASSERT_EQ(::stat("/tmp/firebird", &info), 0);
    if (info.st_uid == kNobody || (info.st_mode & S_IWOTH))
        GTEST_SKIP() << "the default directory is writable for the test user";

    fbtest::TempDatabases dbs;
    const QString folder = QFileInfo(dbs.path("x")).absolutePath();
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::unsetenv("FIREBIRD_LOCK");
        ::setenv("TMPDIR", QFile::encodeName(folder).constData(), 1);
        ::_exit(childWork(folder));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), Ok);
}

} // namespace
