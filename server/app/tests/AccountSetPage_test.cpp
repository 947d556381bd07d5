// The account-set management page, driven as a person would with scripted boxes and file
// dialogs: the password gate, a new account set (and a login to it through the transport),
// the dialog's checks, deleting, backing up and restoring with identical contents afterwards.

#include "server/app/AccountSetAdmin.h"
#include "server/app/ManagementPassword.h"
#include "server/app/ZangTaoXinXi.h"
#include "server/app/WindowSettings.h"
#include "server/app/tests/WindowFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace servertest;

// The wording of the password box. Comparing it with the first recorded prompt shows that the gate
// came before any other input was asked for.
const QString kGatePrompt = QStringLiteral("请输入管理密码(默认密码为“admin”)：");

// What a person would type, unprepared: capitals, blanks and forbidden characters reach the dialog
// as given, so its own checks and conversions are what gets tested.
struct NewSet {
    QString name, folder, remark;
};

void click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Fills the information dialog once it is shown and confirms it; a dialog that stays open
// (the entries were refused) is cancelled.
void answerInformationDialog(const NewSet& entries)
{
    // The entries are captured by value because the handler runs only after this function has
    // returned: create() calls this first and then makes the click that opens the dialog.
    whenModal<TFrmZangTaoXinXi>([entries](TFrmZangTaoXinXi* d) {
        typeText(d->Edtztm, entries.name);
        typeText(d->EdtZtwjj, entries.folder);
        typeText(d->EdtBeiZu, entries.remark);
        click(d->btn1);
        // An accepted dialog has closed itself by the time the click returns. A refused one is
        // still visible, and without the cancel its modal loop would not end, so create() would
        // hang.
        if (d->isVisible())
            click(d->btn2);
    });
}

// The rows of a few tables of an account-set database, in a fixed order, as text.
QStringList contentsOf(const QString& databaseFile)
{
    fb::ConnectParams params;
    params.database = databaseFile;
    fb::Database db = fb::Database::attach(params);
    QStringList rows;
    // One snapshot covers all three queries, so the rows belong together even if the server writes
    // in between.
    fb::Transaction tr = db.startTransaction({fb::Isolation::Snapshot, true});
    // Each query sorts by its first column because SQL promises no order without it, and two
    // results are compared row by row as lists. A table added here needs a fixed order too.
    for (const char* sql : {"select id, ygxm, kdl, qx from ygzl order by id", "select stm, qz, bhw from bhgz order by stm",
                            "select id, spmc, xhgg, dw, jj, sj from spzl order by id"}) {
        fb::Statement st = tr.prepare(QString::fromLatin1(sql));
        fb::ResultSet rs = st.openCursor();
        while (rs.next()) {
            QStringList cells;
            for (int i = 0; i < rs.columnCount(); ++i) {
                const FieldValue v = rs.value(i);
                // Text, whole numbers and money are written out; any other kind of value becomes a
                // question mark. Two different values of such a kind would compare equal, so a new
                // column of another type needs its own branch before a comparison says anything
                // about it.
                cells.append(std::visit([](const auto& x) -> QString {
                    using T = std::decay_t<decltype(x)>;
                    if constexpr (std::is_same_v<T, QString>) return x;
                    else if constexpr (std::is_same_v<T, int64_t>) return QString::number(x);
                    else if constexpr (std::is_same_v<T, Currency>) return x.toString();
                    else return QStringLiteral("?");
                }, v));
            }
            rows.append(cells.join(u'|'));
        }
    }
    tr.commit();
    return rows;
}

// Changes the set's database over a separate connection, behind the window's back. The connection
// object is local, so it does not outlive the call.
void execute(const QString& databaseFile, const QString& sql)
{
    fb::ConnectParams params;
    params.database = databaseFile;
    fb::Database db = fb::Database::attach(params);
    db.execute(sql);
}

// Drives the page through real button clicks. A click returns only when the whole command is over,
// boxes and dialogs included, so inputs, answers and the chosen file must be set up before it, in
// the order the command asks for them.
class AccountSetPageTest : public ServerWindowTest {
protected:
    // Creates a set through the page; the boxes of this run.
    QStringList create(const NewSet& entries, const QString& password = QStringLiteral("admin"))
    {
        // The recorded messages pile up over the whole test. Remembering the count first lets the
        // result hold only what this run showed: with 3 boxes recorded earlier, it starts at index
        // 3.
        const size_t before = boxes.messages().size();
        boxes.queueInput(password);
        answerInformationDialog(entries);
        click(window->btnBtn5);
        return boxTextsFrom(before);
    }

    // Moves the list's cursor to the set with that folder.
    void select(const QString& folder)
    {
        // Moving the cursor changes the data set, while the window hands it out as const. The
        // cursor decides which set the delete, backup and restore buttons work on.
        ds::DataSet& rows = const_cast<ds::DataSet&>(window->AccountSetRows());
        ASSERT_TRUE(rows.locate(QStringLiteral("ZTDIR"), FieldValue(folder)));
    }

    // Returns all rows instead of one value because the number of rows matters as well: the gate
    // works with exactly one. A value that is not text would make std::get throw.
    QStringList storedPasswords()
    {
        return window->AccountSets().Use([](fb::Database& db) {
            QStringList values;
            fb::Transaction tr = db.startTransaction();
            fb::Statement st = tr.prepare(QStringLiteral("select mm from ztglmm"));
            fb::ResultSet rs = st.openCursor();
            while (rs.next())
                values.append(std::get<QString>(rs.value(0)));
            tr.commit();
            return values;
        });
    }

    QString databaseOf(const QString& folder) const { return AccountSetDatabaseFile(dataPath(), folder); }
};

TEST_F(AccountSetPageTest, NewAccountSetIsMadeFromTheTemplateAndClientsCanLogIn)
{
    TFrmZck_JxcS_201312071006& w = open();
    EXPECT_EQ(create({QStringLiteral("测试账套"), QStringLiteral("ZT01"), QStringLiteral("第一套")}),
              QStringList{QStringLiteral("创建成功！")});
    EXPECT_EQ(prompts().front(), kGatePrompt);
    EXPECT_EQ(boxes.inputs().front().request.passwordChar, QLatin1Char('*'));

    ASSERT_EQ(w.AccountSetRows().recordCount(), 1);
    select(QStringLiteral("zt01"));  // stored in lower case
    // This is the same data set whose cursor select() has just moved, so the fields below are
    // those of the new row.
    ds::DataSet& rows = const_cast<ds::DataSet&>(w.AccountSetRows());
    EXPECT_EQ(rows.fieldByName(QStringLiteral("ZTM")).asString(), QStringLiteral("测试账套"));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("BZ")).asString(), QStringLiteral("第一套"));
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("JLRQ")).asDateTime().isValid());
    EXPECT_TRUE(QFile::exists(databaseOf(QStringLiteral("zt01"))));

    bool loggedIn = false;
    // An empty text goes with a successful login; the flag is checked as well, so that silence
    // alone does not count as success.
    EXPECT_EQ(logIn(QStringLiteral("zt01"), &loggedIn), QString());
    EXPECT_TRUE(loggedIn);

    // The installation's password was kept in clear; once it has matched it is a digest.
    const QStringList stored = storedPasswords();
    // Must stop the test on a wrong count, since the next lines index the first row.
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(IsStoredAsDigest(stored[0]));
    EXPECT_TRUE(ManagementPasswordMatches(QStringLiteral("admin"), stored[0]));
}

TEST_F(AccountSetPageTest, InformationDialogAndListRefuseBadOrTakenNames)
{
    open();
    ASSERT_EQ(create({QStringLiteral("测试账套"), QStringLiteral("zt01"), QString()}), QStringList{QStringLiteral("创建成功！")});
    // Each case has a single fault, so the expected message can come from one check only. The
    // first pairs a blank name with a free folder; the last pairs a free name with ZT01, and its
    // message says zt01, which shows that the folder is lowered before it is compared.
    const struct {
        NewSet entries;
        const char* message;
    } cases[] = {
        {{QStringLiteral("  "), QStringLiteral("zt02"), QString()}, "账套名不能为空！"},
        {{QStringLiteral("二号"), QStringLiteral(" "), QString()}, "账套文件夹不能为空！"},
        {{QStringLiteral("二号"), QStringLiteral("zt-02"), QString()}, "账套文件夹只能使用a-z字母加0-9数字组成，大小写不限！"},
        {{QStringLiteral("二号"), QStringLiteral("账套二"), QString()}, "账套文件夹只能使用a-z字母加0-9数字组成，大小写不限！"},
        {{QStringLiteral("二号"), QStringLiteral("../x"), QString()}, "账套文件夹只能使用a-z字母加0-9数字组成，大小写不限！"},
        {{QStringLiteral("测试账套"), QStringLiteral("zt02"), QString()}, "已存在名为：测试账套 的账套！"},
        {{QStringLiteral("二号"), QStringLiteral("ZT01"), QString()}, "文件夹：zt01 已被其他账套占用！"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(create(c.entries), QStringList{QString::fromUtf8(c.message)}) << c.message;
        EXPECT_EQ(window->AccountSetRows().recordCount(), 1) << c.message;
    }
    // Two of the cases, the blank name and the taken name, gave zt02 as a valid folder. Nothing
    // may be made on disk before all checks have passed.
    EXPECT_FALSE(QDir(dataPath() + QStringLiteral("zt02")).exists());
}

TEST_F(AccountSetPageTest, FolderLeftOnDiskByAnEarlierAttemptIsTakenOver)
{
    QDir().mkpath(dataPath() + QStringLiteral("zt03"));
    // The junk has the exact name the new database will get, so creation has to replace the file
    // and not merely accept an existing folder.
    QFile junk(databaseOf(QStringLiteral("zt03")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a database");
    junk.close();
    open();
    EXPECT_EQ(create({QStringLiteral("三号"), QStringLiteral("zt03"), QString()}), QStringList{QStringLiteral("创建成功！")});
    // The success box alone would not show that the junk is gone; a login needs a working database
    // in its place.
    bool loggedIn = false;
    logIn(QStringLiteral("zt03"), &loggedIn);
    EXPECT_TRUE(loggedIn);
}

TEST_F(AccountSetPageTest, ManagementPasswordGate)
{
    TFrmZck_JxcS_201312071006& w = open();
    // Case-sensitive, untrimmed; cancelling asks nothing further.
    for (const QString& wrong : {QStringLiteral("Admin"), QStringLiteral("admin "), QString()}) {
        const size_t before = boxes.messages().size();
        boxes.queueInput(wrong);
        click(w.btn5);
        EXPECT_EQ(boxTextsFrom(before), QStringList{QStringLiteral("输入密码错误！")}) << wrong.toStdString();
    }
    const size_t inputsBefore = boxes.inputs().size();
    // No value stands for the cancel button, while the empty string in the loop above is an entry
    // that was confirmed and found wrong. One more input and no dialog handler set up: the command
    // must end at the gate.
    boxes.queueInput(std::nullopt);
    click(w.btnBtn5);
    EXPECT_EQ(boxes.inputs().size(), inputsBefore + 1);
    // Still in clear: only a matching password turns the stored value into a digest, and neither
    // wrong entries nor a cancel have touched it.
    EXPECT_EQ(storedPasswords(), QStringList{QStringLiteral("admin")});

    // A second row means someone changed the list: every command refuses.
    w.AccountSets().Use([](fb::Database& db) { db.execute(QStringLiteral("insert into ztglmm(mm) values ('x')")); });
    const size_t before = boxes.messages().size();
    // The password is the right one, so the refusal can only come from the second row.
    boxes.queueInput(QStringLiteral("admin"));
    click(w.btnBtn5);
    EXPECT_EQ(boxTextsFrom(before), QStringList{QStringLiteral("由于软件被非法更改，密码验证出错！")});
}

TEST_F(AccountSetPageTest, ManagementPasswordChange)
{
    TFrmZck_JxcS_201312071006& w = open();
    // The three inputs are used up in order: the current password, the new one and its repetition.
    for (const char* answer : {"admin", "new1", "new2"})
        boxes.queueInput(QString::fromUtf8(answer));
    click(w.btn5);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("您两次输入的密码不一致!")});

    // The blanks around the first entry are dropped before the two are compared, so these count as
    // equal. The gate itself does not trim, as "admin " shows in the test above.
    for (const char* answer : {"admin", " 新密码 ", "新密码"})
        boxes.queueInput(QString::fromUtf8(answer));
    click(w.btn5);
    EXPECT_EQ(boxTexts().back(), QStringLiteral("密码修改成功！"));
    // The first attempt used prompts 0 to 2 and this one 3 to 5, so the two from index 4 are the
    // questions for the new password and its repetition.
    EXPECT_EQ(prompts().mid(4, 2), (QStringList{QStringLiteral("请输入新的密码："), QStringLiteral("请再次确认您的新密码：")}));
    EXPECT_FALSE(storedPasswords().front().contains(QStringLiteral("新密码")));

    // The gate is called directly here: the old password must have stopped working, and the new
    // one counts in its trimmed form.
    boxes.queueInput(QStringLiteral("admin"));
    EXPECT_FALSE(w.ZangTaoGuanLiMiMaYanZen());
    boxes.queueInput(QStringLiteral("新密码"));
    EXPECT_TRUE(w.ZangTaoGuanLiMiMaYanZen());
}

TEST_F(AccountSetPageTest, DeleteNeedsTheStoppedServiceAndThenRemovesRowAndFolder)
{
    TFrmZck_JxcS_201312071006& w = open();
    // With an empty list the command ends at once, before it looks at the service or asks for the
    // password.
    click(w.btnBtn6);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("没有可供操作的账套！")});
    ASSERT_EQ(create({QStringLiteral("待删"), QStringLiteral("zt09"), QString()}), QStringList{QStringLiteral("创建成功！")});
    bool loggedIn = false;
    logIn(QStringLiteral("zt09"), &loggedIn);  // the pool now holds the set's database open
    ASSERT_TRUE(loggedIn);

    size_t before = boxes.messages().size();
    const size_t inputsBefore = boxes.inputs().size();
    click(w.btnBtn6);
    EXPECT_EQ(boxTextsFrom(before), QStringList{QStringLiteral(
        "此操作必须先停止服务器工作，无客户端连接的情况下进行操作！在“状态”标签停止服务器。")});
    EXPECT_EQ(boxes.inputs().size(), inputsBefore);  // refused before the password is asked

    // Stops the service. From here on the command gets past its first check and goes on to the
    // password and the warning.
    click(w.btn7);
    before = boxes.messages().size();
    boxes.queueInput(QStringLiteral("admin"));
    boxes.queueAnswer(MessageResult::No);
    click(w.btnBtn6);
    EXPECT_EQ(boxTextsFrom(before), QStringList{QStringLiteral("此操作将会彻底删除所选择账套的一切数据，且不可撤消，请谨慎操作！！")});
    EXPECT_EQ(w.AccountSetRows().recordCount(), 1);

    boxes.queueInput(QStringLiteral("admin"));
    boxes.queueAnswer(MessageResult::Yes);
    click(w.btnBtn6);
    EXPECT_EQ(w.AccountSetRows().recordCount(), 0);
    EXPECT_FALSE(QDir(dataPath() + QStringLiteral("zt09")).exists());
    // These two files lie directly in the data folder, beside the folders of the sets, and must
    // survive the removal of one set.
    EXPECT_TRUE(QFile::exists(dataPath() + QStringLiteral("data.mdb")));
    EXPECT_TRUE(QFile::exists(dataPath() + QStringLiteral("main.mdb")));
}

TEST_F(AccountSetPageTest, DeleteLeavesEverythingWhenTheListNamesNoPlainFolder)
{
    TFrmZck_JxcS_201312071006& w = open();
    // The service is stopped first, since the command would otherwise be refused before it ever
    // looked at the folder name.
    click(w.btn7);
    // A row that an older program or a hand edit left with an empty folder name would name the
    // data folder itself.
    w.AccountSets().Use([](fb::Database& db) {
        db.execute(QStringLiteral("insert into ztlb(ztm, ztdir) values ('坏行', '')"));
    });
    // The row was written straight into the database, so the window does not show it until the
    // list is loaded again.
    ASSERT_TRUE(w.LoadAccountSetList());
    boxes.queueInput(QStringLiteral("admin"));
    boxes.queueAnswer(MessageResult::Yes);
    click(w.btnBtn6);
    // Message 0 is the warning that was answered with Yes, message 1 the error. The count is
    // asserted because index 1 is read next.
    ASSERT_EQ(boxes.messages().size(), 2u);
    EXPECT_EQ(boxes.messages()[1].caption, QStringLiteral("软件出错："));
    EXPECT_TRUE(boxes.messages()[1].text.startsWith(QStringLiteral("删除账套失败！")));
    // The row stays as well: a set whose folder could not be removed is not dropped from the list.
    EXPECT_EQ(w.AccountSetRows().recordCount(), 1);
    EXPECT_TRUE(QFile::exists(dataPath() + QStringLiteral("data.mdb")));
    EXPECT_TRUE(QFile::exists(dataPath() + QStringLiteral("main.mdb")));
}

TEST_F(AccountSetPageTest, BackupAndRestoreGiveBackTheSameContents)
{
    const QString workingFolder = QDir::currentPath();
    TFrmZck_JxcS_201312071006& w = open();
    ASSERT_EQ(create({QStringLiteral("备份测试"), QStringLiteral("zt05"), QString()}), QStringList{QStringLiteral("创建成功！")});
    const QString database = databaseOf(QStringLiteral("zt05"));
    execute(database, QStringLiteral("insert into spzl (id, spmc, xhgg, dw, jj, sj) values ('G1', '扳手', '10寸', '把', 12.5, 20)"));
    const QStringList original = contentsOf(database);
    // Guards the comparison at the end, which two empty lists would pass without proving anything.
    ASSERT_FALSE(original.isEmpty());

    // The backup runs while clients work.
    QTemporaryDir backups;
    // Chosen without an extension; the command adds .QvBak itself, so the file to look for is
    // copy.QvBak.
    chosenFile = backups.filePath(QStringLiteral("copy"));
    const QString backupFile = backups.filePath(QStringLiteral("copy.QvBak"));
    size_t before = boxes.messages().size();
    boxes.queueInput(QStringLiteral("admin"));
    click(w.btnBtn8);
    EXPECT_EQ(boxTextsFrom(before), QStringList{QStringLiteral("账套数据备份成功！")});
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_TRUE(fileRequests[0].save);
    EXPECT_EQ(fileRequests[0].title, QStringLiteral("请输入备份文件名及备份位置"));
    EXPECT_EQ(fileRequests[0].proposedName, ProposedBackupName(QStringLiteral("zt05"), QDate::currentDate()));
    // The first backup starts in the user's documents folder, not in the program's working folder.
    EXPECT_EQ(fileRequests[0].folder, BackupDialogFolder(setPath() + QStringLiteral("no.ini")));
    EXPECT_NE(fileRequests[0].folder, workingFolder);
    EXPECT_TRUE(QFile::exists(backupFile));

    // The same name again: asked first; No keeps the file.
    before = boxes.messages().size();
    // The chosen name is still the bare "copy", so the question about overwriting shows that the
    // check is made on the name with its extension added.
    boxes.queueInput(QStringLiteral("admin"));
    boxes.queueAnswer(MessageResult::No);
    click(w.btnBtn8);
    EXPECT_EQ(boxTextsFrom(before), (QStringList{QStringLiteral("文件已存在，确认覆盖目标文件吗？"),
                                                 QStringLiteral("账套数据备份失败！")}));

    // One table loses its rows and another has a value overwritten, so the restore must bring back
    // both missing and changed data.
    execute(database, QStringLiteral("delete from spzl"));
    execute(database, QStringLiteral("update ygzl set ygxm = '改名'"));
    ASSERT_NE(contentsOf(database), original);

    before = boxes.messages().size();
    chosenFile = backupFile;
    click(w.btnBtn10);
    EXPECT_EQ(boxTextsFrom(before), QStringList{QStringLiteral("此操作必须先停止服务器工作！在“状态”标签停止服务器。")});

    click(w.btn7);
    before = boxes.messages().size();
    boxes.queueInput(QStringLiteral("admin"));
    // One Yes for the warning and one for the question that repeats the set's name; the success
    // box at the end needs no queued answer.
    boxes.queueAnswer(MessageResult::Yes);
    boxes.queueAnswer(MessageResult::Yes);
    click(w.btnBtn10);
    EXPECT_EQ(boxTextsFrom(before), (QStringList{QStringLiteral("此操作将会完全覆盖所选择的账套数据库，此操作不可挽回，请谨慎操作！"),
                                                 QStringLiteral("请再次确认，您要将要恢复的账套名为：备份测试"),
                                                 QStringLiteral("账套数据恢复成功！")}));
    EXPECT_EQ(contentsOf(database), original);
    EXPECT_FALSE(QFile::exists(database + QStringLiteral(".restoring")));
    EXPECT_EQ(QDir::currentPath(), workingFolder);  // the server never changes it
    // The later dialogs start where the backup went.
    ASSERT_EQ(fileRequests.size(), 3u);
    // Request 0 was the first backup, 1 the repeated one and 2 the restore. The restore refused
    // while the service was running opened no dialog, which is why there are three and not four.
    for (size_t i = 1; i < fileRequests.size(); ++i)
        EXPECT_EQ(fileRequests[i].folder, backups.path()) << i;
    EXPECT_FALSE(fileRequests[2].save);
}

TEST_F(AccountSetPageTest, FailedRestoreLeavesTheDatabaseAndFailedBackupTheOldFile)
{
    TFrmZck_JxcS_201312071006& w = open();
    ASSERT_EQ(create({QStringLiteral("恢复失败"), QStringLiteral("zt06"), QString()}), QStringList{QStringLiteral("创建成功！")});
    const QString database = databaseOf(QStringLiteral("zt06"));
    const QStringList original = contentsOf(database);
    click(w.btn7);

    QTemporaryDir files;
    chosenFile = files.filePath(QStringLiteral("garbage.QvBak"));
    QFile garbage(chosenFile);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'g'));
    garbage.close();

    size_t before = boxes.messages().size();
    boxes.queueInput(QStringLiteral("admin"));
    // Both questions are answered with Yes, so the failure comes from the contents of the file and
    // not from a refusal.
    boxes.queueAnswer(MessageResult::Yes);
    boxes.queueAnswer(MessageResult::Yes);
    click(w.btnBtn10);
    EXPECT_EQ(boxTextsFrom(before).last(), QStringLiteral("账套数据恢复失败！"));
    // Reading the rows also shows that the database can still be opened after the failed attempt.
    EXPECT_EQ(contentsOf(database), original);

    before = boxes.messages().size();
    chosenFile = files.filePath(QStringLiteral("missing.QvBak"));
    boxes.queueInput(QStringLiteral("admin"));
    boxes.queueAnswer(MessageResult::Yes);
    click(w.btnBtn10);
    EXPECT_EQ(boxTextsFrom(before).last(), QStringLiteral("备份文件不存在！"));

    // A backup of a database that is gone fails; the backup already at the target stays.
    const QString target = files.filePath(QStringLiteral("old.QvBak"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older backup");
    old.close();
    // The set stays in the list while its file is gone, so the backup starts normally and fails
    // only when it needs the database.
    ASSERT_TRUE(QFile::rename(database, database + QStringLiteral(".away")));
    before = boxes.messages().size();
    chosenFile = target;
    boxes.queueInput(QStringLiteral("admin"));
    // Overwriting is allowed here, so the old backup survives because of how a failure is handled,
    // not because the user said No.
    boxes.queueAnswer(MessageResult::Yes);
    click(w.btnBtn8);
    EXPECT_EQ(boxTextsFrom(before).last(), QStringLiteral("账套数据备份失败！"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("older backup"));
}

} // namespace
