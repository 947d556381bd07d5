// Pictures of the input dialog and a filled entry grid, written to the build folder so that
// a person can look at them.
#include "common/ColsQv.h"
#include "common/MyStringGrid2.h"
#include "platform/ui/InputTextDialog.h"

#include "tests/support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString pictureFile(const QString& name)
{
    QDir dir(STOCK_BINARY_DIR);
    dir.mkpath("screenshots");
    return dir.filePath("screenshots/" + name);
}

void saveAndCheck(QWidget& widget, const QString& name)
{
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget, stocktest::WaitMs));
    const QImage picture = widget.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), widget.size() * widget.devicePixelRatio());
    EXPECT_TRUE(picture.save(pictureFile(name)));
}

TEST(Screenshots, InputDialog)
{
    InputTextDialog dialog({"友情提示", "请输入新的账套名称（不能与已有的账套重复）：", QChar(), 0}, "示例账套");
    saveAndCheck(dialog, "input_dialog.png");
}

TEST(Screenshots, FilledEntryGrid)
{
    TCols_qv lines;
    const struct {
        const char* field;
        const char* caption;
        TAlignment align;
        int width;
    } columns[] = {
        {"spmc", "商品名称", taLeftJustify, 140}, {"xhgg", "型号规格", taLeftJustify, 90},
        {"dw", "单位", taCenter, 50},             {"dj", "单价", taRightJustify, 80},
        {"sl", "数量", taRightJustify, 70},       {"je", "金额", taRightJustify, 90},
    };
    for (const auto& c : columns)
        lines.ColInfos.push_back({.DbZdm = c.field, .CxXsm = c.caption, .Lk = c.width, .Dqfs = c.align,
                                  .TXfs = ltxBiTian});
    TMyStringGrid2 grid;
    grid.setXuHaoLieBiaoTi("序号");
    lines.FillStrGrdCol(&grid);
    grid.setRowCount(6);
    const QStringList rows[] = {{"螺丝钉", "M6×20", "盒", "12.5", "4", "50"},
                                {"六角螺母", "M6", "袋", "3.2", "10", "32"},
                                {"平垫圈", "Φ6", "袋", "1.75", "8", "14"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c)
            grid.setCells(c + 1, r + 1, rows[r][c]);
    grid.setCells(0, 5, "合计");
    grid.SetCellValue("金额", 5, Currency::fromInt(96));
    grid.resize(640, 200);
    saveAndCheck(grid, "entry_grid.png");
}

} // namespace
