// The desktop as both programs set it up before their first window (the test main does the
// same): Qt's own texts in Chinese, and an interface font in which dates and times fit the
// 80-pixel columns of the column presets.

#include "platform/ui/ChineseDesktop.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/ui/QtMessagePresenter.h"

#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The texts of the buttons of the next message box, which is then closed with its last button.
QStringList buttonsOfNextBox(const std::function<void()>& show)
{
    QStringList texts;
    QTimer::singleShot(0, [&texts] {
        QMessageBox* box = nullptr;
        ASSERT_TRUE(stocktest::waitUntil([&] { return (box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())); }));
        for (QAbstractButton* b : box->buttons())
            texts << b->text();
        box->buttons().last()->click();
    });
    show();
    return texts;
}

// A button text without its keyboard accelerator: "是(&Y)" reads 是.
QString shown(QString text)
{
    static const QRegularExpression accelerator(QStringLiteral("\\(&.\\)|&"));
    return text.remove(accelerator);
}

QStringList shownAll(const QStringList& texts)
{
    QStringList out;
    for (const QString& t : texts)
        out << shown(t);
    out.sort();
    return out;
}

TEST(ChineseDesktop, MessageBoxesOfTheRealPresenterHaveChineseButtons)
{
    ASSERT_NE(dynamic_cast<QtMessagePresenter*>(&MessagePresenter::current()), nullptr);
    const struct {
        MessageButtons buttons;
        QStringList expected;
    } cases[] = {
        {MessageButtons::Ok, {QStringLiteral("确定")}},
        {MessageButtons::YesNo, {QStringLiteral("否"), QStringLiteral("是")}},
    };
    for (const auto& c : cases) {
        const QStringList texts = buttonsOfNextBox([&] {
            MessagePresenter::current().showMessage(MessageKind::Question, QStringLiteral("友情提示："),
                                                    QStringLiteral("确定要退出本软件吗？"), c.buttons, MessageIcon::None);
        });
        EXPECT_EQ(shownAll(texts), c.expected);
    }
    QMessageBox cancel(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Cancel);
    EXPECT_EQ(shown(cancel.button(QMessageBox::Cancel)->text()), QStringLiteral("取消"));
}

TEST(ChineseDesktop, TheFileDialogSpeaksChinese)
{
    QFileDialog dialog(nullptr, QStringLiteral("请选择备份文件"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const struct {
        const char* label;
        const char* english;
    } labels[] = {{"lookInLabel", "Look in:"}, {"fileNameLabel", "File &name:"}, {"fileTypeLabel", "Files of type:"}};
    for (const auto& l : labels) {
        auto* label = dialog.findChild<QLabel*>(QLatin1String(l.label));
        ASSERT_NE(label, nullptr) << l.label;
        EXPECT_NE(label->text(), QLatin1String(l.english)) << l.label;
        EXPECT_TRUE(label->text().contains(QRegularExpression(QStringLiteral("\\p{Han}")))) << label->text().toStdString();
    }
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(shown(buttons->button(QDialogButtonBox::Cancel)->text()), QStringLiteral("取消"));
    EXPECT_EQ(shown(buttons->button(QDialogButtonBox::Save)->text()), QStringLiteral("保存"));
}

TEST(ChineseDesktop, MissingTranslationsAreReportedAndLeaveTheLoadedOnesInPlace)
{
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg)
            warnings << text;
    });
    QTemporaryDir empty;
    const bool loaded = LoadQtChineseTranslations(empty.path());
    qInstallMessageHandler(previous);
    EXPECT_FALSE(loaded);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("qtbase_zh_CN.qm"))) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains(empty.path()));
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Ok);
    EXPECT_EQ(shown(box.button(QMessageBox::Ok)->text()), QStringLiteral("确定"));

    EXPECT_TRUE(LoadQtChineseTranslations());  // loading again replaces, it does not stack
}

TEST(ChineseDesktop, AWholeDateAndTimeFitTheEightyPixelColumnsInTheInterfaceFont)
{
    const QFont font = QApplication::font();
    EXPECT_EQ(QFontInfo(font).family(), QLatin1String(InterfaceFontFamily));
    EXPECT_EQ(font.pointSize(), InterfaceFontPointSize);
    // An item view keeps this margin on either side of a cell's text, and a grid line takes a
    // pixel of the column.
    const int margin = QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    const QFontMetrics metrics(font);
    for (const char* text : {"2026-12-31", "2088-08-28", "23:59:59", "08:08:08"})
        EXPECT_LE(metrics.horizontalAdvance(QLatin1String(text)) + 2 * margin + 1, 80) << text;
}

} // namespace
