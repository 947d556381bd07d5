// Pictures of the server window's pages and its dialogs, written to the build folder
// (screenshots/server_*.png) so that a person can look at them.

#include "server/app/AccountSetAdmin.h"
#include "server/app/UpdateForm.h"
#include "server/app/ZangTaoXinXi.h"
#include "server/app/tests/WindowFixture.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using namespace servertest;

// Brings the server window and its dialogs into chosen states and stores what they draw as PNG
// files. Both tests end in save, which grabs a widget and writes it under the path that
// pictureFile builds after making the folder. The first test takes one window through its states
// in turn, so the order of its steps decides what each picture shows. The second runs a modal file
// dialog, whose callback takes the picture, notes what was shown and dismisses the dialog.
QString pictureFile(const QString& name)
{
    QDir dir(QStringLiteral(STOCK_BINARY_DIR));
    dir.mkpath(QStringLiteral("screenshots"));
    return dir.filePath(QStringLiteral("screenshots/") + name);
}

void save(QWidget& widget, const QString& name)
{
    const QImage picture = widget.grab().toImage();
    // A fatal assertion leaves only save, not the test that called it, so the next pictures are
    // still taken.
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(pictureFile(name))) << name.toStdString();
}

TEST_F(ServerWindowTest, PicturesOfThePagesAndDialogs)
{
    TFrmZck_JxcS_201312071006& w = open();
    // The public address arrives some time after the window opens; without the wait the picture
    // could show the interim text.
    ASSERT_TRUE(stocktest::waitUntil([&] { return w.lbl8->text() == QStringLiteral("公网IP：203.0.113.9"); }));
    save(w, QStringLiteral("server_service_page.png"));

    for (const auto& [name, folder, remark] : {std::tuple{"华东分公司", "huadong", "2024年起的账"},
                                               std::tuple{"总公司", "zong", "主账套"},
                                               std::tuple{"测试账套", "test01", "培训用"}}) {
        // The typed answer and the dialog handler are both prepared first, because btnBtn5Click
        // below handles them before it returns.
        boxes.queueInput(QStringLiteral("admin"));
        whenModal<TFrmZangTaoXinXi>([name, folder, remark](TFrmZangTaoXinXi* d) {
            d->Edtztm->setText(QString::fromUtf8(name));
            d->EdtZtwjj->setText(QString::fromUtf8(folder));
            d->EdtBeiZu->setText(QString::fromUtf8(remark));
            d->btn1->click();
        });
        w.btnBtn5Click();
    }
    ASSERT_EQ(w.AccountSetRows().recordCount(), 3);
    w.pgc1->setCurrentWidget(w.ts2);
    save(w, QStringLiteral("server_account_sets_page.png"));

    w.btn7Click();
    w.pgc1->setCurrentWidget(w.ts1);
    save(w, QStringLiteral("server_service_stopped.png"));

    TFrmZangTaoXinXi info(&w);
    info.Edtztm->setText(QStringLiteral("新账套"));
    info.EdtZtwjj->setText(QStringLiteral("zt2024"));
    info.show();
    save(info, QStringLiteral("server_account_set_dialog.png"));

    TFrmUpdateForm upgrade(&w);
    upgrade.show();
    save(upgrade, QStringLiteral("server_upgrade_dialog.png"));
}

TEST_F(ServerWindowTest, PictureOfTheBackupDialogInTheFolderOfTheLastBackup)
{
    TFrmZck_JxcS_201312071006& w = open();
    QTemporaryDir backups;
    for (const char* name : {"zt01 2026-12-29 备份.QvBak", "zt01 2026-12-30 备份.QvBak"}) {
        QFile file(backups.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString proposed = ProposedBackupName(QStringLiteral("zt01"), QDate(2026, 12, 31));
    QString shownFolder, shownName;
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
        dialog->resize(720, 420);
        auto* files = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        ASSERT_NE(files, nullptr);
        // The file dialog fills its list in the background, so a picture taken at once could show
        // an empty folder.
        EXPECT_TRUE(stocktest::waitUntil([&] { return files->model()->rowCount(files->rootIndex()) == 2; }));
        save(*dialog, QStringLiteral("server_backup_dialog.png"));
        shownFolder = dialog->directory().absolutePath();
        shownName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        dialog->reject();
    });
    const QString chosen = ChooseFileInDialog(&w, {true, QStringLiteral("请输入备份文件名及备份位置"),
                                                   QStringLiteral("备份文件(.QvBak) (*.QvBak)"), proposed, backups.path()});
    // Rejecting the dialog has to come back as an empty path, not as the proposed name.
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(shownFolder, QDir(backups.path()).absolutePath());
    EXPECT_EQ(shownName, proposed);
}

} // namespace
