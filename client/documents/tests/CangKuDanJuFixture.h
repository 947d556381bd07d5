#pragma once
// A logged-in client on the real server core with goods in stock, and what the tests of the
// warehouse and assembly entry forms do with them: open a form of a registered class as a list
// opens it, type into its grids, press its buttons, un-approve or delete a document as its
// list would, and read the boxes, the stock and the movement log back.

#include "client/core/FormOpener.h"
#include "client/core/tests/DialogScript.h"
#include "client/documents/CangKuDanJuForms.h"
#include "client/documents/DanJuXinXiBase.h"
#include "client/documents/tests/DanJuXinXiFixture.h"
#include "common/CmdIds.h"
#include "common/MyStringGrid2.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

class CangKuDanJuFixture : public DanJuXinXiFixture {
protected:
    void SetUp() override
    {
        DanJuXinXiFixture::SetUp();
        if (HasFatalFailure())
            return;
        run({QStringLiteral("insert into spzl (id, spmc, xhgg, dw, kcs, jm, bz) values ('G1', '扳手', '10寸', '把', 50, 'bs', '铬钒钢')"),
             QStringLiteral("insert into spzl (id, spmc, xhgg, dw, kcs, jm) values ('G2', '螺钉', 'M6', '个', 1000, 'ld')")});
        RegisterCangKuDanJuForms(registry);
    }

    // A form of `className` as a list opens it: mode, serial, ChuShiZhi, shown, loaded.
    template <class F>
    std::unique_ptr<F> open(const QString& className, uint8_t mode, const QString& lsh = {})
    {
        TFormArgs args;
        args.DanJuXianShiFangShi = mode;
        args.CmdFormHwnd = ListHandle;
        std::unique_ptr<QDialog> created(registry.Create(className, nullptr, args));
        auto* form = dynamic_cast<F*>(created.get());
        EXPECT_NE(form, nullptr) << className.toStdString();
        if (!form)
            return nullptr;
        created.release();
        std::unique_ptr<F> owned(form);
        ShowAsCreatorDoes(form, mode, lsh);
        return owned;
    }

    static void press(TFrmDanJuXinXiBase& form, QPushButton* button) { PressAndWait(form, button); }

    // Goods lines from row 1: name, model, unit, quantity.
    static void fillLines(TMyStringGrid2& grid, const QString& slCaption,
                          std::initializer_list<std::array<const char*, 4>> lines, int firstRow = 1)
    {
        int row = firstRow;
        for (const auto& line : lines) {
            grid.SetCellValue(QStringLiteral("商品名称"), row, QString::fromUtf8(line[0]));
            grid.SetCellValue(QStringLiteral("型号规格"), row, QString::fromUtf8(line[1]));
            grid.SetCellValue(QStringLiteral("单位"), row, QString::fromUtf8(line[2]));
            grid.SetCellValue(slCaption, row, QString::fromUtf8(line[3]));
            ++row;
        }
    }

    // Types `text` into the cell under `caption` of `row` as a person does: the first key opens
    // the editor, the others go to it.
    static void typeIntoCell(TMyStringGrid2& grid, const QString& caption, int row, const QString& text)
    {
        grid.window()->activateWindow();  // a modal picker that closed may have taken the activation along
        EXPECT_TRUE(stocktest::waitUntil([&grid] { return grid.window()->isActiveWindow(); }));
        grid.setFocus();
        grid.setCurrentCell(grid.ColOfCaption(caption), row);
        for (const QChar c : text) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &grid;
            if (c.unicode() < 0x80) {
                QTest::keyClick(target, c.toLatin1());
            } else {
                QInputMethodEvent composed;
                composed.setCommitString(QString(c));
                QApplication::sendEvent(target, &composed);
            }
        }
    }

    QStringList infoTexts() const
    {
        QStringList list;
        for (const RecordedMessage& m : presenter.messages())
            list << m.text;
        return list;
    }

    // Un-approves or deletes as the document list does; false with the server's text in reStr.
    bool unApprove(const QString& table, const QString& lsh, uint8_t right, QString& reStr)
    {
        return approve(table, table, lsh, right, false, reStr);
    }
    bool remove(const QString& table, const QString& lsh, uint8_t right, QString& reStr)
    {
        return DanJuXinXiFixture::remove(table, table, lsh, right, reStr);
    }

    std::vector<coretest::Row> stock()
    {
        return rows(QStringLiteral("select id, kcs from spzl order by id"));
    }

    std::vector<coretest::Row> movements(const QString& lsh)
    {
        return rows(QStringLiteral("select spid, djlx, bds from spcrkjl where djlsh = '%1' order by spid, bds").arg(lsh));
    }

    TFormRegistry registry;
};
