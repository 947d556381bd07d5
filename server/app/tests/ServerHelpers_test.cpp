// The window's helpers without a window: the name-service answers and requests, the public
// address in a page, the protected settings, the management password digest and the names of
// account-set folders and backups.

#include "common/Aes.h"
#include "server/app/AccountSetAdmin.h"
#include "server/app/AddressServices.h"
#include "server/app/ManagementPassword.h"
#include "server/app/WindowSettings.h"
#include "server/core/ServerSettings.h"
#include "tests/support/TestSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// Checks the window's helper functions by calling them directly, without a window or a network
// request. Several tests walk a table of inputs and expected results and print the input on
// failure, so that the failing row can be found; AnswerCase is the row type for the name-service
// answers. The settings tests write real ini files instead, and read them back both through the
// settings functions and as raw bytes or permissions. Each of those tests has its own temporary
// folder, so they share no state.
struct AnswerCase {
    const char* answer;
    NameServiceCall call;
    int result;
    const char* text;
};

// The digit after the marker becomes the result and -1 stands for an answer without one. The call
// decides the wording: digit 1 reads 密码错误！ when reporting an address but 旧密码错误！ when changing a
// password. The end date is shown only for a report.
TEST(NameService, AnswersAreJudgedByTheirFirstMarker)
{
    const auto R = NameServiceCall::ReportAddress;
    const auto C = NameServiceCall::ChangePassword;
    const AnswerCase cases[] = {
        {"JieGuo:3|EndDate:2025-12-31", R, 3, "账号有效期至：2025-12-31"},
        {"JieGuo:3", C, 3, "密码修改成功！"},
        {"JieGuo:0", R, 0, "账号不存在！"},
        {"JieGuo:0", C, 0, "账号不存在！"},
        {"JieGuo:1", R, 1, "密码错误！"},
        {"JieGuo:1", C, 1, "旧密码错误！"},
        {"JieGuo:2", R, 2, "服务到期！"},
        {"JieGuo:2", C, 2, "服务已到期！"},
        {"<html>Internal error</html>", R, -1, "服务器故障！"},
        {"", C, -1, "未知错误！2"},
        // "JieGuo:3" is looked for first, wherever it stands.
        {"JieGuo:1 JieGuo:3 EndDate:2030-01-01", R, 3, "账号有效期至：2030-01-01"},
    };
    for (const AnswerCase& c : cases) {
        const NameServiceVerdict v = JudgeNameServiceAnswer(QString::fromUtf8(c.answer), c.call);
        EXPECT_EQ(v.result, c.result) << c.answer;
        EXPECT_EQ(v.text, QString::fromUtf8(c.text)) << c.answer;
    }
}

TEST(NameService, RequestCarriesTheParametersEncipheredWithTheKey)
{
    // The text holds "&" and "=" of its own. It travels enciphered as the one query item "url", so
    // these signs do not split the outer query.
    const QString parameters = QStringLiteral("userid=1001&userpass=秘密&newIp=203.0.113.7");
    const QUrl url = NameServiceRequestUrl(QStringLiteral("http://127.0.0.1:9/base"), NameServiceCall::ReportAddress,
                                           parameters, QStringLiteral("QmRbtLvN"));
    EXPECT_EQ(url.path(), QStringLiteral("/base/qvyumin/UpdateIP.asp"));
    const QString cipher = QUrlQuery(url).queryItemValue(QStringLiteral("url"));
    EXPECT_FALSE(cipher.contains(QStringLiteral("秘密")));
    // Deciphering what was taken out of the finished address shows that the cipher text also
    // survives the encoding in the query.
    EXPECT_EQ(TAes().DecryptString(cipher, QStringLiteral("QmRbtLvN"), 128), parameters);

    // The base address may end in a slash or not: "/base" gave "/base/qvyumin/UpdateIP.asp" above,
    // and "/" gives "/qvyumin/ChangePass.asp" here, with a single slash at the join in both cases.
    const QUrl change = NameServiceRequestUrl(QStringLiteral("http://127.0.0.1:9/"), NameServiceCall::ChangePassword,
                                              parameters, QStringLiteral("QmRbtLvN"));
    EXPECT_EQ(change.path(), QStringLiteral("/qvyumin/ChangePass.asp"));
}

TEST(PublicAddress, FirstDottedQuadOfThePage)
{
    // "1.2.3" is passed over because it has only three numbers, and of two full addresses the
    // first wins. A page without an address gives an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"<p>您的IP是：[203.0.113.7] 来自：某地</p>", "203.0.113.7"},
        {"version 1.2.3, address 10.0.0.1 and 10.0.0.2", "10.0.0.1"},
        {"no address here", ""},
        {"", ""},
    };
    for (const auto& [page, address] : cases)
        EXPECT_EQ(FindIPv4(QString::fromUtf8(page)), QString::fromUtf8(address)) << page;
}

TEST(Settings, NumberAccountPasswordIsStoredProtectedAndOlderClearValuesStillRead)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Set.Ini"));

    // The ini file does not exist yet, so these values are the defaults.
    TServerWindowSettings settings = ReadServerWindowSettings(ini);
    EXPECT_FALSE(settings.ChkYuMinChecked);  // the address report is off unless turned on
    EXPECT_EQ(settings.EdtSuZiZangHaoTxt, QStringLiteral("0"));
    EXPECT_EQ(settings.NameServiceKey, QStringLiteral("QmRbtLvN"));

    settings.ChkYuMinChecked = true;
    settings.EdtSuZiZangHaoTxt = QStringLiteral("1001");
    settings.EdtSuZiZangHaoMiMaTxt = QStringLiteral("pa55word");
    WriteAddressReportSettings(ini, settings);
    // The raw bytes are examined because ReadServerWindowSettings gives the password back in clear
    // and so could not show how it is stored.
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_FALSE(content.contains("pa55word")) << content.toStdString();
    EXPECT_TRUE(content.contains("EdtSuZiZangHaoMiMaTxt=aes:"));
    const TServerWindowSettings back = ReadServerWindowSettings(ini);
    EXPECT_TRUE(back.ChkYuMinChecked);
    EXPECT_EQ(back.EdtSuZiZangHaoTxt, QStringLiteral("1001"));
    EXPECT_EQ(back.EdtSuZiZangHaoMiMaTxt, QStringLiteral("pa55word"));

    EXPECT_EQ(RevealSetting(QStringLiteral("written-in-clear"), QStringLiteral("QmRbtLvN")),
              QStringLiteral("written-in-clear"));
    // A protected value opened with a different key gives an empty string, not garbage that might
    // be taken for a password.
    EXPECT_EQ(RevealSetting(ProtectSetting(QStringLiteral("x"), QStringLiteral("QmRbtLvN")), QStringLiteral("OtherKey")),
              QString());
}

TEST(Settings, BackupDialogsStartWhereTheLastBackupWentWhileThatFolderExists)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Set.Ini"));
    // The expected folder depends on the machine, so the test works it out: the documents folder
    // if it exists, otherwise the home folder.
    QString fallback = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (fallback.isEmpty() || !QFileInfo(fallback).isDir())
        fallback = QDir::homePath();
    EXPECT_EQ(BackupDialogFolder(ini), fallback);  // nothing remembered yet

    const QString backups = dir.filePath(QStringLiteral("备份"));
    ASSERT_TRUE(QDir().mkpath(backups));
    // The whole path of the backup file is handed over, but only its folder is remembered.
    WriteBackupDialogFolder(ini, backups + QStringLiteral("/zt01 2026-12-31 备份.QvBak"));
    EXPECT_EQ(BackupDialogFolder(ini), backups);

    ASSERT_TRUE(QDir(backups).removeRecursively());
    EXPECT_EQ(BackupDialogFolder(ini), fallback);  // a folder that is gone is not offered
}

TEST(Settings, FileWithSecretsIsReadableByItsOwnerOnlyAndStaysSo)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Set.Ini"));
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Permissions are compared through these masks, so execute bits and the separate flags that Qt
    // reports for the current user do not disturb the result.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                        | QFileDevice::WriteOther;

    WriteDataPort(ini, 8080);
    EXPECT_EQ(QFile::permissions(ini) & others, QFileDevice::Permissions());
    EXPECT_EQ(QFile::permissions(ini) & ownerOnly, ownerOnly);
    EXPECT_EQ(ReadServerSettings(ini).DataPort, 8080);

    TServerWindowSettings settings;
    WriteAddressReportSettings(ini, settings);  // rewritten through a temporary file
    EXPECT_EQ(QFile::permissions(ini) & others, QFileDevice::Permissions());
    // Writing the address report's settings must keep keys that belong to others, here the port
    // from the first write.
    EXPECT_EQ(ReadServerSettings(ini).DataPort, 8080);

    // A file that an installation script wrote first, readable by everyone, is narrowed too.
    const QString written = dir.filePath(QStringLiteral("Written.Ini"));
    QFile script(written);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("[FrmZck_JxcS_201312071006]\r\nDataPort=1688\r\n");
    script.close();
    ASSERT_TRUE(script.setPermissions(ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    EXPECT_TRUE(EnsurePrivateSettingsFile(written));
    EXPECT_EQ(QFile::permissions(written) & others, QFileDevice::Permissions());
    EXPECT_EQ(QFile::permissions(written) & ownerOnly, ownerOnly);
    // Narrowing the permissions leaves the content as it was, so the port from the script is still
    // read.
    EXPECT_EQ(ReadServerSettings(written).DataPort, 1688);
}

TEST(ManagementPasswordDigest, VerifiesOnlyTheSamePasswordAndFitsTheListColumn)
{
    const QString stored = HashManagementPassword(QStringLiteral("Admin管理"));
    EXPECT_TRUE(IsStoredAsDigest(stored));
    EXPECT_LE(stored.size(), 100);
    EXPECT_FALSE(stored.contains(QStringLiteral("Admin")));
    EXPECT_TRUE(ManagementPasswordMatches(QStringLiteral("Admin管理"), stored));
    // Case counts, and so does the trailing blank in the next check: the password is neither
    // folded nor trimmed before it is compared.
    EXPECT_FALSE(ManagementPasswordMatches(QStringLiteral("admin管理"), stored));
    EXPECT_FALSE(ManagementPasswordMatches(QStringLiteral("Admin管理 "), stored));
    // Two digests of one password differ, so a password can be checked only with
    // ManagementPasswordMatches, not by comparing digests as text.
    EXPECT_NE(HashManagementPassword(QStringLiteral("Admin管理")), stored);  // a new salt each time

    // A password an older list kept in clear: compared exactly.
    EXPECT_FALSE(IsStoredAsDigest(QStringLiteral("888888")));
    EXPECT_TRUE(ManagementPasswordMatches(QStringLiteral("888888"), QStringLiteral("888888")));
    EXPECT_FALSE(ManagementPasswordMatches(QStringLiteral("888888 "), QStringLiteral("888888")));
    // An entry without a password accepts the empty password.
    EXPECT_TRUE(ManagementPasswordMatches(QString(), QString()));
}

TEST(AccountSetNames, FolderNamesAreAsciiLettersAndDigits)
{
    for (const char* good : {"zt01", "ZT01", "a", "2024"})
        EXPECT_TRUE(IsAccountSetFolderName(QString::fromUtf8(good))) << good;
    // "zé" is refused because a letter must be ASCII, not merely a letter in Unicode. The
    // separators, ".." and "c:" would change the meaning of a path built from the name.
    for (const char* bad : {"", "zt-01", "zt 01", "账套", "..", "a/b", "a\\b", "c:", "zt_01", "zé"})
        EXPECT_FALSE(IsAccountSetFolderName(QString::fromUtf8(bad))) << bad;
}

TEST(AccountSetNames, BackupFileNames)
{
    // Month and day are padded to two digits, so the backups of one account set sort by date when
    // sorted by name.
    EXPECT_EQ(ProposedBackupName(QStringLiteral("zt01"), QDate(2024, 3, 5)), QStringLiteral("zt01 2024-03-05 备份.QvBak"));
    // A different extension is replaced, not added to, and only a dot in the file name counts: the
    // one in "/b.d/" leaves "copy" without an extension.
    const std::pair<const char*, const char*> cases[] = {
        {"/b/zt01 2024-03-05 备份.QvBak", "/b/zt01 2024-03-05 备份.QvBak"},
        {"/b/copy", "/b/copy.QvBak"},
        {"/b/copy.fbk", "/b/copy.QvBak"},
        {"/b.d/copy", "/b.d/copy.QvBak"},
    };
    for (const auto& [chosen, used] : cases)
        EXPECT_EQ(WithBackupExtension(QString::fromUtf8(chosen)), QString::fromUtf8(used)) << chosen;
}

} // namespace
