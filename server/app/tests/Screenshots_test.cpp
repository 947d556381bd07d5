// Pictures of the server window's pages and its dialogs, written to the build folder
// (screenshots/server_*.png) so that a person can look at them.

#include "server/app/UpdateForm.h"
#include "server/app/ZangTaoXinXi.h"
#include "server/app/tests/WindowFixture.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using namespace servertest;

QString pictureFile(const QString& name)
{
    QDir dir(QStringLiteral(STOCK_BINARY_DIR));
    dir.mkpath(QStringLiteral("screenshots"));
    return dir.filePath(QStringLiteral("screenshots/") + name);
}

void save(QWidget& widget, const QString& name)
{
    const QImage picture = widget.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(pictureFile(name))) << name.toStdString();
}

TEST_F(ServerWindowTest, PicturesOfThePagesAndDialogs)
{
    TFrmZck_JxcS_201312071006& w = open();
    ASSERT_TRUE(stocktest::waitUntil([&] { return w.lbl8->text() == QStringLiteral("公网IP：203.0.113.9"); }));
    save(w, QStringLiteral("server_service_page.png"));

    for (const auto& [name, folder, remark] : {std::tuple{"华东分公司", "huadong", "2024年起的账"},
                                               std::tuple{"总公司", "zong", "主账套"},
                                               std::tuple{"测试账套", "test01", "培训用"}}) {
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

} // namespace
