// The client's last guard against failures that nothing else caught: an exception that escapes
// an event handler is shown in the error box and logged, and the program goes on. The client's
// application object needs a process of its own, so a small program (NotifyGuardProbe) runs it.

#include "tests/support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(StockClientApplication, AnEscapedExceptionIsShownLoggedAndTheProgramGoesOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString log = dir.filePath(QStringLiteral("Log.txt"));

    QProcess probe;
    probe.start(QStringLiteral(NOTIFY_GUARD_PROBE), {log});
    ASSERT_TRUE(probe.waitForFinished(stocktest::WaitMs)) << probe.errorString().toStdString();
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();

    const QString shown = QString::fromUtf8(probe.readAllStandardOutput());
    EXPECT_EQ(shown.split(u'\n', Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("软件出错：|程序出现意外错误：处理程序出错错误号为：201703161050"),
                           QStringLiteral("软件出错：|程序出现意外错误：未知错误错误号为：201703161050"),
                           QStringLiteral("went on")}));

    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(file.readAll());
    EXPECT_EQ(logged.count(QStringLiteral("错误号：201703161050")), 2) << logged.toStdString();
    EXPECT_TRUE(logged.contains(QStringLiteral("处理程序出错")));
}

} // namespace
