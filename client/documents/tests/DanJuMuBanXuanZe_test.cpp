// The template chooser against the real server core and the local template cache: the list of
// one kind, the answers with the file they write and the choice they remember, the printer
// list, and adding, deleting and renaming templates on the server, in the cache and in the list.

#include "client/basedata/tests/ProgramSessionFixture.h"
#include "client/core/TemplateCache.h"
#include "client/core/tests/DialogScript.h"
#include "client/documents/DaYinBase.h"
#include "client/documents/DanJuMuBanXuanZe.h"
#include "client/documents/tests/PrintTestSupport.h"
#include "common/IniHelpers.h"
#include "platform/grid/DataGrid.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QAbstractItemView>
#include <QTableView>

namespace {

using coretest::Row;
using coretest::Text;
using printtest::PdfPrinters;

const QString Kind = QStringLiteral("XsdMb");

class MuBanXuanZeTest : public ProgramSessionFixture {
protected:
    void SetUp() override
    {
        ProgramSessionFixture::SetUp();
        if (HasFatalFailure())
            return;
        usePrinters({QStringLiteral("前台打印机"), QStringLiteral("仓库打印机")}, QStringLiteral("前台打印机"));
        // The cases start from a kind without templates: the account set's starter ones go.
        run({QStringLiteral("delete from dymb")});
        syncCache();
        templateA = writeTemplate(QStringLiteral("甲.fr3"), QStringLiteral("甲"));  // 乙 sorts before 甲
        templateB = writeTemplate(QStringLiteral("乙.fr3"), QStringLiteral("乙"));
    }

    void TearDown() override
    {
        printers.reset();
        ProgramSessionFixture::TearDown();
    }

    void usePrinters(const QStringList& names, const QString& defaultName)
    {
        printers.reset();
        printers = std::make_unique<printtest::ScopedPrinters>(
            std::make_unique<PdfPrinters>(names, defaultName, dir.filePath(QStringLiteral("out.pdf"))));
    }

    // The start-up step that brings the local cache in line with the server.
    void syncCache()
    {
        RecordingBusyPanel panel;
        ASSERT_TRUE(GetDyMb(*dm, ProgramSession, panel)) << boxes().join(u'\n').toStdString();
    }

    // A template file whose title is `title`.
    QString writeTemplate(const QString& fileName, const QString& title)
    {
        const QString path = dir.filePath(fileName);
        printtest::writeTemplateText(
            path, QStringLiteral("<bandReport version=\"1\"><page><reportTitle height=\"10\"><text left=\"0\" top=\"0\" "
                                 "width=\"50\" height=\"8\">%1</text></reportTitle></page></bandReport>")
                      .arg(title));
        return path;
    }

    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A template stored on the server as another client would store it; the key.
    QString addOnServer(const QString& name, const QString& file, const QString& kind = Kind)
    {
        QDateTime xgsj;
        QString bh;
        QString reStr;
        EXPECT_TRUE(dm->dmMbJr(kind, name, xgsj, bh, reStr, 8, MuBanPacket(bytesOf(file))))
            << reStr.toStdString();
        return bh;
    }

    std::vector<Row> local(const QString& sql)
    {
        return coretest::selectAll(dm->SqlConXiangGuanSeZhi, sql);
    }

    // The dialog as the printing forms make it, shown until its list and printers are in.
    std::unique_ptr<TfrmDanJuMuBanXuanZe> open()
    {
        auto dialog = std::make_unique<TfrmDanJuMuBanXuanZe>();
        dialog->MuBanLeiXin = Kind;
        dialog->show();
        TfrmDanJuMuBanXuanZe* shown = dialog.get();
        EXPECT_TRUE(stocktest::waitUntil([shown] { return shown->isVisible() && !shown->tmr1.isActive(); }));
        EXPECT_FALSE(dialog->pnl1->isVisible());
        return dialog;
    }

    static QStringList names(const TfrmDanJuMuBanXuanZe& dialog)
    {
        QStringList list;
        for (int row = 0; row < dialog.Cds1.recordCount(); ++row)
            list << dialog.Cds1.displayTextAt(row, dialog.Cds1.fieldIndex(QStringLiteral("mbm")));
        return list;
    }

    static QString currentName(TfrmDanJuMuBanXuanZe& dialog)
    {
        return dialog.Cds1.isEmpty() ? QString() : dialog.Cds1.fieldByName(QStringLiteral("mbm")).asString();
    }

    // Adds `file` through "加入模板" and its file dialog.
    void addThroughDialog(TfrmDanJuMuBanXuanZe& dialog, const QString& file)
    {
        DialogScript script;
        script.then<QFileDialog>([file](QFileDialog& d) {
            // The file's folder, then its name in the name box in place of the one chosen
            // the time before.
            for (QAbstractItemView* view : d.findChildren<QAbstractItemView*>())
                view->clearSelection();
            d.setDirectory(QFileInfo(file).absolutePath());
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QFileInfo(file).fileName());
            static_cast<QDialog&>(d).accept();  // as its open button does
        });
        script.failAfter();
        dialog.btn5->click();
        EXPECT_TRUE(script.finished());
        EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u',').toStdString();
    }

    QStringList texts() const
    {
        QStringList list;
        for (const RecordedMessage& m : presenter.messages())
            list << m.text;
        return list;
    }

    std::unique_ptr<printtest::ScopedPrinters> printers;
    QString templateA;
    QString templateB;
};

TEST(MuBanNameForFile, TheFileNameWithoutItsExtensionMadeUniqueByACounter)
{
    const struct {
        const char* file;
        QStringList taken;
        const char* name;
    } cases[] = {
        {"/模板/发货单.fr3", {}, "发货单"},
        {"/模板/发货单.fr3", {"发货单"}, "发货单(1)"},
        {"/模板/发货单.fr3", {"发货单", "发货单(1)"}, "发货单(2)"},
        {"/模板/发货单.fr3", {"发货单", "发货单(2)"}, "发货单(1)"},
        {"/模板/FaHuo.fr3", {"fahuo", "FAHUO"}, "FaHuo"},
        {"/模板/单.fr3.备份.fr3", {}, "单.备份"},
        {"/模板/无扩展名", {"无扩展名"}, "无扩展名(1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(TfrmDanJuMuBanXuanZe::MuBanNameForFile(QString::fromUtf8(c.file), c.taken), QString::fromUtf8(c.name));
    }
}

TEST_F(MuBanXuanZeTest, AKindWithoutTemplatesSaysSoAndAddingFillsTheList)
{
    auto dialog = open();
    EXPECT_EQ(texts(), QStringList{QStringLiteral("没有可用打印模板！")});
    dialog->btn1->click();
    dialog->btn3->click();
    const auto& shown = presenter.messages();
    ASSERT_EQ(shown.size(), 3u);
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(shown[i].caption, QStringLiteral("提示"));
        EXPECT_EQ(shown[i].text, QStringLiteral("请选择一个模板"));
        EXPECT_EQ(shown[i].icon, MessageIcon::Information);
    }
    EXPECT_TRUE(dialog->isVisible());

    const QString file = writeTemplate(QStringLiteral("发货单.fr3"), QStringLiteral("发货单"));
    for (int i = 0; i < 3; ++i)
        addThroughDialog(*dialog, file);
    EXPECT_EQ(names(*dialog), (QStringList{"发货单", "发货单(1)", "发货单(2)"}));
    EXPECT_EQ(currentName(*dialog), QStringLiteral("发货单(2)"));
    EXPECT_EQ(texts().size(), 3);

    // The server and the cache hold the same rows, the file whole.
    const std::vector<Row> onServer = rows(QStringLiteral("select bh, xgsj, mblx, mbm, mb from dymb order by mbm"));
    const std::vector<Row> inCache = local(QStringLiteral("select bh, xgsj, mblx, mbm, mb from dymb order by mbm"));
    ASSERT_EQ(onServer.size(), 3u);
    EXPECT_EQ(inCache, onServer);
    EXPECT_EQ(onServer[1][3], Text("发货单(1)"));
    EXPECT_EQ(onServer[1][2], FieldValue(Kind));
    EXPECT_EQ(onServer[1][4], FieldValue(bytesOf(file)));
    dialog->reject();
}

TEST_F(MuBanXuanZeTest, TheAnswersWriteTheChosenTemplateAndRememberTheChoice)
{
    const QString bhA = addOnServer(QStringLiteral("甲"), templateA);
    const QString bhB = addOnServer(QStringLiteral("乙"), templateB);
    addOnServer(QStringLiteral("别的种类"), templateA, QStringLiteral("CgdMb"));
    syncCache();

    auto dialog = open();
    EXPECT_EQ(names(*dialog), (QStringList{"乙", "甲"}));  // the kind's templates, by name
    EXPECT_EQ(currentName(*dialog), QStringLiteral("乙"));   // nothing remembered yet: the first
    EXPECT_EQ(dialog->Cbb1->currentText(), QStringLiteral("前台打印机"));
    EXPECT_EQ(dialog->XuanZeJieGuo, MbXzQx);

    dialog->Cds1.locate(QStringLiteral("bh"), bhA);
    dialog->Cbb1->setCurrentText(QStringLiteral("仓库打印机"));
    dialog->btn1->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->XuanZeJieGuo, MbXzDy);
    EXPECT_EQ(dialog->MuBanMin, bhA);
    EXPECT_EQ(dialog->MubanFileName, ZtInfo.Path + QStringLiteral("temp.fr3"));
    EXPECT_EQ(bytesOf(dialog->MubanFileName), bytesOf(templateA));
    EXPECT_EQ(report::Printers::currentPrinter(), QStringLiteral("仓库打印机"));
    EXPECT_EQ(IniReadString(QStringLiteral("Cbb1Text"), QStringLiteral("frmDanJuMuBanXuanZe"), ZtInfo.IniFile, {}),
              QStringLiteral("仓库打印机"));
    EXPECT_EQ(IniReadString(QStringLiteral("XsdMbLastTemp"), QStringLiteral("frmDanJuMuBanXuanZe"), ZtInfo.IniFile, {}), bhA);

    // Opened again: the remembered template and printer; Enter in the list answers "打印".
    report::Printers::setCurrentPrinter(QString());
    dialog = open();
    EXPECT_EQ(currentName(*dialog), QStringLiteral("甲"));
    EXPECT_EQ(dialog->Cbb1->currentText(), QStringLiteral("仓库打印机"));
    QTest::keyClick(dialog->DbGrd1->view(), Qt::Key_Return);
    EXPECT_EQ(dialog->XuanZeJieGuo, MbXzDy);

    // The remembered template is gone and the remembered printer too: the first template and
    // the program's current printer.
    run({QStringLiteral("delete from dymb where bh = ") + QuotedStr(bhA)});
    syncCache();
    usePrinters({QStringLiteral("前台打印机"), QStringLiteral("办公室打印机")}, QStringLiteral("前台打印机"));
    report::Printers::setCurrentPrinter(QStringLiteral("办公室打印机"));
    dialog = open();
    EXPECT_EQ(currentName(*dialog), QStringLiteral("乙"));
    EXPECT_EQ(dialog->Cbb1->currentText(), QStringLiteral("办公室打印机"));
    dialog->btn3->click();
    EXPECT_EQ(dialog->XuanZeJieGuo, MbXzYl);
    EXPECT_EQ(dialog->MuBanMin, bhB);
    EXPECT_EQ(bytesOf(dialog->MubanFileName), bytesOf(templateB));
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'\n').toStdString();
}

TEST_F(MuBanXuanZeTest, CancellingOrClosingAnswersCancelled)
{
    addOnServer(QStringLiteral("甲"), templateA);
    syncCache();
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton);
        auto dialog = open();
        if (byButton)
            dialog->btn2->click();
        else
            dialog->close();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->XuanZeJieGuo, MbXzQx);
        EXPECT_TRUE(dialog->MubanFileName.isEmpty());
        EXPECT_TRUE(dialog->MuBanMin.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(ZtInfo.Path + QStringLiteral("temp.fr3")));
}

TEST_F(MuBanXuanZeTest, WithoutPrintersOnlyThePreviewNeedsNoPrinterChosen)
{
    addOnServer(QStringLiteral("甲"), templateA);
    syncCache();
    usePrinters({}, QString());
    auto dialog = open();
    EXPECT_EQ(texts(), QStringList{QStringLiteral("您电脑未安装打印机！")});
    dialog->btn1->click();
    dialog->btn3->click();
    EXPECT_EQ(texts().mid(1), (QStringList{"本电脑没有安装打印机！", "本电脑没有安装打印机！"}));
    EXPECT_EQ(dialog->XuanZeJieGuo, MbXzQx);
    dialog->reject();

    // Printers but none chosen: "打印" asks for one, "预览" goes on with the default printer.
    usePrinters({QStringLiteral("前台打印机")}, QString());
    dialog = open();
    EXPECT_EQ(dialog->Cbb1->currentIndex(), -1);
    dialog->btn1->click();
    EXPECT_EQ(texts().last(), QStringLiteral("请选择打印机!"));
    EXPECT_TRUE(dialog->isVisible());
    dialog->btn3->click();
    EXPECT_EQ(dialog->XuanZeJieGuo, MbXzYl);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(MuBanXuanZeTest, DeletingAndRenamingChangeTheServerTheCacheAndTheList)
{
    const QString bhA = addOnServer(QStringLiteral("甲"), templateA);
    const QString bhB = addOnServer(QStringLiteral("乙"), templateB);
    syncCache();
    auto dialog = open();
    const QString all = QStringLiteral("select bh, mbm from dymb order by bh");

    // Delete, answered No, then Yes.
    dialog->Cds1.locate(QStringLiteral("bh"), bhA);
    dialog->btn4->click();
    EXPECT_EQ(texts(), QStringList{QStringLiteral("模板被删除后将无法恢复，确认删除吗？")});
    EXPECT_EQ(rows(all).size(), 2u);
    presenter.queueAnswer(MessageResult::Yes);
    dialog->btn4->click();
    EXPECT_EQ(rows(all), (std::vector<Row>{{FieldValue(bhB), Text("乙")}}));
    EXPECT_EQ(local(all), rows(all));
    EXPECT_EQ(names(*dialog), QStringList{QStringLiteral("乙")});

    // Rename: cancelled, then confirmed; the box offers the name and ten characters.
    dialog->btn6->click();
    ASSERT_EQ(presenter.inputs().size(), 1u);
    EXPECT_EQ(presenter.inputs()[0].request.prompt, QStringLiteral("请输入新的模板名："));
    EXPECT_EQ(presenter.inputs()[0].request.maxLength, 10);
    EXPECT_EQ(presenter.inputs()[0].value, QStringLiteral("乙"));
    EXPECT_EQ(rows(all)[0][1], Text("乙"));
    presenter.queueInput(QStringLiteral("O'Neil 发货"));
    dialog->btn6->click();
    EXPECT_EQ(rows(all), (std::vector<Row>{{FieldValue(bhB), Text("O'Neil 发货")}}));
    EXPECT_EQ(local(all), rows(all));
    EXPECT_EQ(names(*dialog), QStringList{QStringLiteral("O'Neil 发货")});
    EXPECT_EQ(texts().size(), 2);
    dialog->reject();

    // An operator without the right to manage templates is refused by the server.
    loginProgramSession("李四", "pw2");
    syncCache();
    dialog = open();
    presenter.queueAnswer(MessageResult::Yes);
    dialog->btn4->click();
    presenter.queueInput(QStringLiteral("新名"));
    dialog->btn6->click();
    addThroughDialog(*dialog, templateA);
    const QString refused = QStringLiteral("该操作需要：打印模板管理 权限");
    EXPECT_EQ(texts().mid(2), (QStringList{"模板被删除后将无法恢复，确认删除吗？", "删除模板的操作失败！" + refused,
                                           "修改模板名称的操作失败！" + refused, "保存模板失败！" + refused}));
    EXPECT_EQ(rows(all), (std::vector<Row>{{FieldValue(bhB), Text("O'Neil 发货")}}));
    EXPECT_EQ(names(*dialog), QStringList{QStringLiteral("O'Neil 发货")});
}

TEST_F(MuBanXuanZeTest, WhatCannotBeAddedOrFoundIsReported)
{
    const QString bhA = addOnServer(QStringLiteral("甲"), templateA);
    syncCache();
    auto dialog = open();

    // A file that is no template.
    const QString foreign = dir.filePath(QStringLiteral("外来.fr3"));
    QFile out(foreign);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<?xml version=\"1.0\"?><TfrxReport/>");
    out.close();
    addThroughDialog(*dialog, foreign);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("此文件不是合法的打印模板文件！")});

    // A name another client took after this client's start is refused by the server.
    addOnServer(QStringLiteral("乙"), templateA);
    addThroughDialog(*dialog, templateB);
    EXPECT_EQ(texts().last(), QStringLiteral("保存模板失败！存在相同名称的模板！"));
    EXPECT_EQ(names(*dialog), QStringList{QStringLiteral("甲")});

    // A template gone from the cache since the list was read.
    coretest::runAll(dm->SqlConXiangGuanSeZhi, {QStringLiteral("delete from dymb where bh = ") + QuotedStr(bhA)});
    dialog->btn3->click();
    EXPECT_EQ(texts().last(), QStringLiteral("打印模板不存在！"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->XuanZeJieGuo, MbXzQx);
    dialog->reject();
}

TEST_F(MuBanXuanZeTest, TheDialogLooksFinished)
{
    addOnServer(QStringLiteral("销售出库单（标准）"), templateA);
    addOnServer(QStringLiteral("销售出库单（简易）"), templateB);
    syncCache();
    auto dialog = open();
    dialog->grab().save(printtest::outputDir() + QStringLiteral("/template-chooser.png"));
    dialog->reject();
}

} // namespace
