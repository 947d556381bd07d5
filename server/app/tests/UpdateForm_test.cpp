// The online upgrade against an update server on loopback: the version check's answers, the
// package format, the client package cut into parts, and the digest that must match before the
// program file is replaced.

#include "platform/ui/RecordingMessagePresenter.h"
#include "server/app/UpdateForm.h"
#include "server/app/UpdatePackage.h"
#include "tests/support/StubHttpServer.h"
#include "tests/support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The package format: the unpacked length as 8 little-endian bytes, then a zlib stream.
QByteArray makePackage(const QByteArray& data)
{
    QByteArray header(8, '\0');
    // A length of 300000, for example, is written as the bytes E0 93 04 00 00 00 00 00.
    qToLittleEndian<quint64>(quint64(data.size()), header.data());
    return header + qCompress(data).mid(4);  // qCompress puts its own 4-byte length first
}

// The digest in lowercase hex, two blanks and a file name, as sha256sum prints it. The reader has
// to pick out the first word.
QByteArray sha256Text(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + "  server.pkg\n";
}

QByteArray readFile(const QString& name)
{
    QFile f(name);
    // The marker text keeps a missing file apart from an empty one in the comparisons.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Gives the same bytes on each run; with seed 'a' they begin a, h, o. The values repeat every 97
// bytes and a part of 10240 bytes is not a multiple of that, so swapped parts would show when
// joined.
QByteArray pattern(int size, char seed)
{
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        b[i] = char(seed + (i * 7) % 97);
    return b;
}

TEST(UpgradePackage, UnpacksOnlyAWholePackage)
{
    QTemporaryDir dir;
    const QString pkg = dir.filePath(QStringLiteral("p")), out = dir.filePath(QStringLiteral("o"));
    const QByteArray data = pattern(300000, 'a');
    const QByteArray good = makePackage(data);

    ASSERT_TRUE(writeFile(pkg, good));
    ASSERT_TRUE(UnpackUpgradePackage(pkg, out));
    EXPECT_EQ(readFile(out), data);

    QByteArray wrongLength = good;
    // The first byte is the lowest one, so the header now announces 300001 bytes while the stream
    // still holds 300000.
    wrongLength[0] = char(wrongLength[0] + 1);
    const std::pair<const char*, QByteArray> bad[] = {
        {"cut short", good.left(good.size() - 10)},
        {"announces another length", wrongLength},
        {"bytes after the stream", good + "x"},
        {"no stream", good.left(8)},
        {"not a package", QByteArray("hello world, hello world")},
    };
    for (const auto& [what, bytes] : bad) {
        // The target already exists, so the last check of each row shows that a refused package
        // leaves an earlier file untouched.
        ASSERT_TRUE(writeFile(out, "previous"));
        ASSERT_TRUE(writeFile(pkg, bytes));
        EXPECT_FALSE(UnpackUpgradePackage(pkg, out)) << what;
        EXPECT_EQ(readFile(out), QByteArray("previous")) << what;
    }
}

TEST(UpgradePackage, ClientPackageIsCutIntoPartsOfTenKilobytes)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("app2.tmp"));
    const QString folder = dir.filePath(QStringLiteral("clientUp/"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // A file from an earlier run must not end up among the parts, so splitting has to clear the
    // folder first.
    ASSERT_TRUE(writeFile(folder + QStringLiteral("stale.txt"), "left from before"));
    const QByteArray data = pattern(25000, 'k');
    ASSERT_TRUE(writeFile(source, data));

    QStringList parts;
    ASSERT_TRUE(SplitIntoParts(source, folder, ClientPartSize, &parts));
    ASSERT_EQ(parts.size(), 3);
    QByteArray joined;
    // 25000 bytes make two full parts of 10240 and a rest of 4520.
    const qint64 sizes[] = {10240, 10240, 4520};
    for (int i = 0; i < 3; ++i) {
        // Parts are numbered from 0, and the list gives them in the order in which they must be
        // joined.
        EXPECT_EQ(QFileInfo(parts[i]).fileName(), QStringLiteral("app2.tmp.%1").arg(i));
        EXPECT_EQ(QFileInfo(parts[i]).size(), sizes[i]);
        joined += readFile(parts[i]);
    }
    EXPECT_EQ(joined, data);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("stale.txt")));

    // An empty source counts as success with no parts, and the three parts of the first run are
    // removed.
    ASSERT_TRUE(writeFile(source, QByteArray()));
    parts.clear();
    ASSERT_TRUE(SplitIntoParts(source, folder, ClientPartSize, &parts));
    EXPECT_TRUE(parts.isEmpty());
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST(UpgradePackage, PublishedDigestIsTheFirstWordWhenItIsSha256Hex)
{
    const QString hex = QString(64, QLatin1Char('A'));
    // The result is lowercase whatever the published text uses, so it can be compared directly
    // with the output of toHex.
    EXPECT_EQ(PublishedDigest(hex + QStringLiteral("  server.pkg\n")), hex.toLower());
    EXPECT_EQ(PublishedDigest(QStringLiteral(" \n") + hex), hex.toLower());
    // With 63 digits the word is not a whole digest; the result is empty and not a shortened
    // digest that could be compared.
    EXPECT_EQ(PublishedDigest(hex.left(63)), QString());
    EXPECT_EQ(PublishedDigest(QStringLiteral("<html>not found</html>")), QString());
}

TEST(UpgradePackage, ProgramFileIsNeverLeftMissing)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("stockserver"));
    const QString fresh = dir.filePath(QStringLiteral("app.tmp"));
    ASSERT_TRUE(writeFile(program, "old"));
    // The old program may be executed by its owner, while the new file is written below without
    // asking for that right. The last check shows that the replacement ends up executable.
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // The new file is missing: the second rename fails and the old program goes back.
    EXPECT_EQ(ReplaceProgramFile(program, fresh), QStringLiteral("文件更新失败！2"));
    EXPECT_EQ(readFile(program), QByteArray("old"));

    ASSERT_TRUE(writeFile(fresh, "new"));
    // An empty string means success. The old program is kept beside the new one as app.tmp4.
    EXPECT_EQ(ReplaceProgramFile(program, fresh), QString());
    EXPECT_EQ(readFile(program), QByteArray("new"));
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("app.tmp4"))), QByteArray("old"));
    EXPECT_TRUE(QFile::permissions(program) & QFileDevice::ExeOwner);
}

// An update server on loopback, a "set" folder and a program file to replace.
class UpgradeFormTest : public ::testing::Test {
protected:
    UpgradeFormTest()
    {
        // The slash at the end matters, since the tests append file names directly to setPath.
        setPath = dir.filePath(QStringLiteral("set/"));
        QDir().mkpath(setPath);
        QDir().mkpath(dir.filePath(QStringLiteral("bin")));
        program = dir.filePath(QStringLiteral("bin/stockserver"));
        // The constructor leaves /ver.txt unset; each test supplies the version text that decides
        // how far the upgrade goes.
        writeFile(program, oldProgram);
        web.setPage(QStringLiteral("/server.pkg"), makePackage(newProgram));
        web.setPage(QStringLiteral("/server.pkg.sha256"), sha256Text(makePackage(newProgram)));
        web.setPage(QStringLiteral("/client.pkg"), pattern(25000, 'c'));
    }

    // Runs the check as the button does; the boxes go to `boxes`.
    void runUpgrade(TFrmUpdateForm& form)
    {
        form.UpdateConfig = web.url(QStringLiteral("/ver.txt"));
        form.UpdateServerFile = web.url(QStringLiteral("/server.pkg"));
        form.UpdateClientFile = web.url(QStringLiteral("/client.pkg"));
        form.SetPath = setPath;
        form.ProgramFile = program;
        form.show();
        // The tests look at the results as soon as this click returns, so the answer to the
        // upgrade question must be queued before runUpgrade is called.
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btn1")), Qt::LeftButton);
    }

    // Sees only the fixture's recorder. Tests that install their own recorder for a row have to
    // read that one.
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const RecordedMessage& m : boxes.messages())
            texts.append(m.text);
        return texts;
    }

    QTemporaryDir dir;
    QString setPath;
    QString program;
    const QByteArray oldProgram = "old program";
    const QByteArray newProgram = pattern(70000, 'n');
    StubHttpServer web;
    RecordingMessagePresenter boxes;
    // Declared after boxes, so it is destroyed first and does not outlast the recorder it refers
    // to.
    ScopedMessagePresenter useBoxes{boxes};
};

TEST_F(UpgradeFormTest, VersionCheckAnswers)
{
    // 201203120946 and anything lower count as up to date, while 201901010000 in the tests below
    // counts as newer. A line break after the number is ignored.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "服务器忙，请稍候再试！"},
        {"201203120946", "当前已是最新版本！"},
        {"201001010000\r\n", "当前已是最新版本！"},
        {"abc", "'abc' is not a valid integer value"},
        {nullptr, "检测新版本时失败！请确认您的电脑可以正常访问互联网"},  // no version text: 404
    };
    for (const auto& [version, message] : cases) {
        // A recorder for each row keeps the boxes apart, so exactly one message can be expected
        // each time.
        RecordingMessagePresenter caseBoxes;
        ScopedMessagePresenter use(caseBoxes);
        if (version)
            web.setPage(QStringLiteral("/ver.txt"), version);
        else
            web.removePage(QStringLiteral("/ver.txt"));
        TFrmUpdateForm form;
        runUpgrade(form);
        ASSERT_EQ(caseBoxes.messages().size(), 1u) << message;
        EXPECT_EQ(caseBoxes.messages()[0].text, QString::fromUtf8(message));
        EXPECT_FALSE(form.HasUpdate);
        EXPECT_EQ(readFile(program), oldProgram);
    }
}

TEST_F(UpgradeFormTest, NewerVersionIsInstalledWhenThePackageMatchesItsDigest)
{
    web.setPage(QStringLiteral("/ver.txt"), "201901010000");
    boxes.queueAnswer(MessageResult::Yes);  // "检测到新版本，是否升级？"
    TFrmUpdateForm form;
    runUpgrade(form);

    EXPECT_EQ(boxTexts(), QStringList({QStringLiteral("检测到新版本，是否升级？"),
                                       QStringLiteral("软件升级成功，软件将自动关闭！")}));
    EXPECT_TRUE(form.HasUpdate);
    EXPECT_EQ(readFile(program), newProgram);
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("bin/app.tmp4"))), oldProgram);
    // The 25000 bytes of the client package arrive as three parts, and the file they were cut from
    // is gone afterwards.
    EXPECT_EQ(QDir(setPath + QStringLiteral("clientUp")).entryList(QDir::Files),
              QStringList({QStringLiteral("app2.tmp.0"), QStringLiteral("app2.tmp.1"), QStringLiteral("app2.tmp.2")}));
    EXPECT_FALSE(QFileInfo::exists(setPath + QStringLiteral("app2.tmp")));
}

TEST_F(UpgradeFormTest, PackageThatDoesNotMatchItsDigestLeavesTheProgramAlone)
{
    web.setPage(QStringLiteral("/ver.txt"), "201901010000");
    // A valid digest of other bytes and a page that holds no digest at all must end alike: without
    // a match nothing is installed.
    const std::pair<const char*, QByteArray> digests[] = {
        {"digest of another package", sha256Text(makePackage("something else"))},
        {"no digest text", QByteArray("<html>file not found</html>")},
    };
    for (const auto& [what, digest] : digests) {
        RecordingMessagePresenter caseBoxes;
        ScopedMessagePresenter use(caseBoxes);
        caseBoxes.queueAnswer(MessageResult::Yes);
        web.setPage(QStringLiteral("/server.pkg.sha256"), digest);
        TFrmUpdateForm form;
        runUpgrade(form);
        ASSERT_FALSE(caseBoxes.messages().empty()) << what;
        EXPECT_EQ(caseBoxes.messages().back().text, QStringLiteral("文件较验失败！")) << what;
        EXPECT_FALSE(form.HasUpdate) << what;
        EXPECT_EQ(readFile(program), oldProgram) << what;
        // Without app.tmp4 the old program was not even moved aside, so the digest was checked
        // before the replacement began.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("bin/app.tmp4")))) << what;
    }
}

TEST_F(UpgradeFormTest, MissingPackageStopsTheUpgrade)
{
    web.setPage(QStringLiteral("/ver.txt"), "201901010000");
    boxes.queueAnswer(MessageResult::Yes);
    TFrmUpdateForm form;
    form.show();
    form.UpdateConfig = web.url(QStringLiteral("/ver.txt"));
    // No page is set under this name, so the download fails after the question was answered with
    // Yes. That makes two boxes: the question and the error.
    form.UpdateServerFile = web.url(QStringLiteral("/nothing.pkg"));
    form.UpdateClientFile = web.url(QStringLiteral("/client.pkg"));
    form.SetPath = setPath;
    form.ProgramFile = program;
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btn1")), Qt::LeftButton);
    ASSERT_EQ(boxes.messages().size(), 2u);
    EXPECT_TRUE(boxes.messages()[1].text.startsWith(QStringLiteral("出现意外错误，升级停止！")));
    EXPECT_EQ(readFile(program), oldProgram);
    // The button shows its usual caption again, so the check can be repeated after the failure.
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("btn1"))->text(), QStringLiteral("检测更新"));
}

} // namespace
