// The column presets: every preset's name, length and sort; the rules every preset keeps; the
// columns that forms and print templates address; decimals that follow the settings; and
// writing by position over a set that was filled before.

#include "client/core/DefaultColInfos.h"
#include "client/core/ClientGlobals.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

// One expected preset: its procedure and registered name, the number of columns it leaves, and its
// sort, where both sort fields are null together.
struct PresetCase {
    TLbzdSetProcedure procedure;
    const char* name;
    int columns;
    const char* sortField;  // nullptr: the preset has no sort
    const char* sortValue;
};

// Has to list every registered preset, as the first test compares the counts. Among the rows with
// a sort, those sorted by XH run ascending and all others descending.
const PresetCase AllPresets[] = {
    {DefColsZtxz, "DefColsZtxz", 4, "ZTM", "DESC"},
    {DefColsSpzl, "DefColsSpzl", 10, "SPMC", "DESC"},
    {DefColsWldwzl, "DefColsWldwzl", 15, "DWMC", "DESC"},
    {DefColsYgzl, "DefColsYgzl", 14, "YGXM", "DESC"},
    {DefColsXsdZb, "DefColsXsdZb", 29, "DJBH", "DESC"},
    {DefColsXsdCb, "DefColsXsdCb", 10, "XH", "ASC"},
    {DefColsXsThdZb, "DefColsXsThdZb", 29, "DJBH", "DESC"},
    {DefColsXsThdCb, "DefColsXsThdCb", 10, "XH", "ASC"},
    {DefColsCgdZb, "DefColsCgdZb", 29, "DJBH", "DESC"},
    {DefColsCgdCb, "DefColsCgdCb", 9, "XH", "ASC"},
    {DefColsCgThdZb, "DefColsCgThdZb", 29, "DJBH", "DESC"},
    {DefColsCgThdCb, "DefColsCgThdCb", 9, "XH", "ASC"},
    {DefColsSkdZb, "DefColsSkdZb", 18, "DJBH", "DESC"},
    {DefColsSkdCb, "DefColsSkdCb", 11, nullptr, nullptr},
    {DefColsFkdZb, "DefColsFkdZb", 18, "DJBH", "DESC"},
    {DefColsFkdCb, "DefColsFkdCb", 11, nullptr, nullptr},
    {DefColsSpCkdZb, "DefColsSpCkdZb", 14, "DJBH", "DESC"},
    {DefColsSpCkdCb, "DefColsSpCkdCb", 7, "XH", "ASC"},
    {DefColsSpRkdZb, "DefColsSpRkdZb", 14, "DJBH", "DESC"},
    {DefColsSpRkdCb, "DefColsSpRkdCb", 7, "XH", "ASC"},
    {DefColsCkPddZb, "DefColsCkPddZb", 14, "DJBH", "DESC"},
    {DefColsCkPddCb, "DefColsCkPddCb", 7, "XH", "ASC"},
    {DefColsSpCzdZb, "DefColsSpCzdZb", 13, "DJBH", "DESC"},
    {DefColsSpCzdCb, "DefColsSpCzdCb", 9, "XH", "ASC"},
    {DefColsSrdZb, "DefColsSrdZb", 18, "DJBH", "DESC"},
    {DefColsZcdZb, "DefColsZcdZb", 18, "DJBH", "DESC"},
    {DefColsYsdjXz, "DefColsYsdjXz", 15, "DJBH", "DESC"},
    {DefColsYfdjXz, "DefColsYfdjXz", 15, "DJBH", "DESC"},
    {DefColsYsJsdz, "DefColsYsJsdz", 14, "DJBH", "DESC"},
    {DefColsYfJsdz, "DefColsYfJsdz", 14, "DJBH", "DESC"},
    {DefColsYsYfTj, "DefColsYsYfTj", 3, "WLDW", "DESC"},
    {DefColsXsMxDz, "DefColsXsMxDz", 17, "DJBH", "DESC"},
    {DefColsCgMxDz, "DefColsCgMxDz", 16, "DJBH", "DESC"},
    {DefColsSkDjDz, "DefColsSkDjDz", 14, "DJBH", "DESC"},
    {DefColsFkDjDz, "DefColsFkDjDz", 14, "DJBH", "DESC"},
    {DefColsSpCrkTj, "DefColsSpCrkTj", 10, "SPMC", "DESC"},
    {DefColsSkQkTjAnSj, "DefColsSkQkTjAnSj", 4, nullptr, nullptr},
    {DefColsSkQkTjAnDw, "DefColsSkQkTjAnDw", 4, nullptr, nullptr},
    {DefColsSkQkTjAnJsr, "DefColsSkQkTjAnJsr", 4, nullptr, nullptr},
    {DefColsFkQkTjAnSj, "DefColsFkQkTjAnSj", 4, nullptr, nullptr},
    {DefColsFkQkTjAnDw, "DefColsFkQkTjAnDw", 4, nullptr, nullptr},
    {DefColsFkQkTjAnJsr, "DefColsFkQkTjAnJsr", 4, nullptr, nullptr},
    {DefColsSrQkTjAnSj, "DefColsSrQkTjAnSj", 2, nullptr, nullptr},
    {DefColsSrQkTjAnDw, "DefColsSrQkTjAnDw", 2, nullptr, nullptr},
    {DefColsSrQkTjAnJsr, "DefColsSrQkTjAnJsr", 2, nullptr, nullptr},
    {DefColsZcQkTjAnSj, "DefColsZcQkTjAnSj", 2, nullptr, nullptr},
    {DefColsZcQkTjAnDw, "DefColsZcQkTjAnDw", 2, nullptr, nullptr},
    {DefColsZcQkTjAnJsr, "DefColsZcQkTjAnJsr", 2, nullptr, nullptr},
    {DefColsSpXsQkTjAnSj, "DefColsSpXsQkTjAnSj", 4, nullptr, nullptr},
    {DefColsSpXsQkTjAnSp, "DefColsSpXsQkTjAnSp", 4, nullptr, nullptr},
    {DefColsSpCgQkTjAnSj, "DefColsSpCgQkTjAnSj", 4, nullptr, nullptr},
    {DefColsSpCgQkTjAnSp, "DefColsSpCgQkTjAnSp", 4, nullptr, nullptr},
    {DefColsYyllTj, "DefColsYyllTj", 2, "SZLX", "DESC"},
    {DefColsSpjcbb, "DefColsSpjcbb", 8, "spmc", "DESC"},
};

// The document line presets: every column is always or never in the entry grid.
const std::set<std::string> LinePresets = {
    "DefColsXsdCb",   "DefColsXsThdCb", "DefColsCgdCb",   "DefColsCgThdCb", "DefColsSkdCb",
    "DefColsFkdCb",   "DefColsSpCkdCb", "DefColsSpRkdCb", "DefColsCkPddCb", "DefColsSpCzdCb",
};

// Decimals in the settings that tell the three sources apart.
TXtszInfo distinctDecimals()
{
    // The three values differ from each other and from the -1 and 0 that other columns carry, so a
    // column that takes its decimals from the wrong setting gives a wrong number.
    TXtszInfo s;
    s.DanJiaXiaoSu = 1;
    s.SuLiangXiaoSu = 3;
    s.JinEXiaoSu = 4;
    return s;
}

// The presets as procedures read the session's settings; each test starts from known ones
// and gives the session its own back.
class DefaultColInfosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before it is overwritten. TearDown runs even when an ASSERT ends a test early, so
        // changed settings do not leak into the next test.
        saved = XtszInfo;
        XtszInfo = distinctDecimals();
    }
    void TearDown() override { XtszInfo = saved; }

    // Starts from a default set, so whatever differs from the defaults was written by the preset.
    // The decimals are those of XtszInfo at the moment of the call.
    static TCols_qv filled(TLbzdSetProcedure preset)
    {
        TCols_qv set;
        preset(set);
        return set;
    }

    TXtszInfo saved;
};

TEST_F(DefaultColInfosTest, EveryPresetHasItsNameLengthAndSort)
{
    // Together with the checks for distinct names and for each name being found, equal counts
    // prove that the registry and the table hold the same presets, with none extra on either side.
    ASSERT_EQ(ColPresets().size(), std::size(AllPresets));
    std::set<std::string> names;
    for (const PresetCase& c : AllPresets) {
        SCOPED_TRACE(c.name);
        // insert reports false for a name already present, which catches a row entered twice in
        // the table.
        EXPECT_TRUE(names.insert(c.name).second);

        // Kept in a local variable so that begin, end and the iterator found all belong to the
        // same container.
        const auto presets = ColPresets();
        // The conversion to std::string compares the text; comparing the two char pointers would
        // only compare addresses.
        const auto entry = std::find_if(presets.begin(), presets.end(),
                                        [&](const TColPreset& p) { return std::string(p.Name) == c.name; });
        // Ends the test before a missing entry is dereferenced below.
        ASSERT_NE(entry, presets.end());
        // Catches a name registered with the procedure of a different preset.
        EXPECT_EQ(entry->Procedure, c.procedure);

        const TCols_qv set = filled(c.procedure);
        EXPECT_EQ(set.ColCount(), c.columns);
        // The locked count and the order numbers are not written by presets, so a fresh set still
        // shows zero for both.
        EXPECT_EQ(set.SuoDinLieSu(), 0);
        for (const TColInfo_qv& col : set.ColInfos)
            EXPECT_EQ(col.Xh, 0) << col.DbZdm.toStdString();
        // Holds for presets without a sort as well, where it is the default of a fresh set.
        EXPECT_EQ(set.SortType, SingleFieldSort);
        // A sort is stored twice, as a single field with its value and as lists of one element;
        // both forms have to agree.
        if (c.sortField) {
            EXPECT_EQ(set.SortField, QString::fromUtf8(c.sortField));
            EXPECT_EQ(set.SortValue, QString::fromUtf8(c.sortValue));
            EXPECT_EQ(set.SortFields, QStringList{QString::fromUtf8(c.sortField)});
            EXPECT_EQ(set.SortValues, QStringList{QString::fromUtf8(c.sortValue)});
            // The lookup ignores case, which the stock balance report needs: it sorts by spmc
            // while its column is named SPMC.
            EXPECT_GE(set.IndexOfDbZdm(set.SortField), 0);  // the sort column is one of the set's
        } else {
            // A preset without a sort writes neither form, so a fresh set stays empty in both.
            EXPECT_TRUE(set.SortField.isEmpty());
            EXPECT_TRUE(set.SortValue.isEmpty());
            EXPECT_TRUE(set.SortFields.isEmpty());
            EXPECT_TRUE(set.SortValues.isEmpty());
        }
    }
}

// What holds for every column of every preset, with the few exceptions named.
TEST_F(DefaultColInfosTest, EveryColumnKeepsTheCommonRules)
{
    // Has to match the values in distinctDecimals.
    const std::set<int> fromSettings = {1, 3, 4};
    for (const PresetCase& c : AllPresets) {
        const TCols_qv set = filled(c.procedure);
        const bool linePreset = LinePresets.count(c.name) > 0;
        // Header presets are recognised by their ending: DefColsXsdZb counts as a document preset,
        // DefColsYsdjXz does not. Line presets come from the list above.
        const bool documentPreset = linePreset || QString::fromUtf8(c.name).endsWith(QStringLiteral("Zb"));
        for (const TColInfo_qv& col : set.ColInfos) {
            // Serves both as the trace text and as the key for the exceptions below, so those must
            // spell preset and field exactly as the preset does.
            const std::string where = std::string(c.name) + " " + col.DbZdm.toStdString();
            SCOPED_TRACE(where);
            EXPECT_FALSE(col.DbZdm.isEmpty());
            EXPECT_FALSE(col.CxXsm.isEmpty());
            EXPECT_EQ(col.Lk, 80);
            EXPECT_EQ(col.Dqfs, where == "DefColsZtxz BZ" ? taLeftJustify : taCenter);

            // Tested before the general decimal rule, because KDL has the decimal type too and
            // would fail there with its -1.
            if (where == "DefColsYgzl KDL") {
                EXPECT_EQ(col.XSWS, -1);  // a decimal column without decimals
            } else if (col.Sjlx == sjlxXs) {
                // Accepts any of the three sources; which one a column should use is checked for
                // selected columns in SingledOutColumns.
                EXPECT_TRUE(fromSettings.count(col.XSWS)) << col.XSWS;
            } else {
                EXPECT_EQ(col.XSWS, where == "DefColsSpCzdCb LX" ? 0 : -1);
            }

            if (linePreset) {
                // The line presets never use the third mode, ltxTianXie, which is common in the
                // lists.
                EXPECT_TRUE(col.TXfs == ltxBiTian || col.TXfs == ltxBiBuTian);
            }
            // The presets spell the serial column both lsh and LSH, so the comparison is made in
            // upper case.
            const QString key = col.DbZdm.toUpper();
            // The ID suffix also covers names such as SPID. The type fields are compared whole, so
            // DJLX2, the visible text column beside the hidden DJLX, does not count as a key.
            const bool keyColumn = key == "LSH" || key.endsWith("ID") || key == "XSDLSH" || key == "CGDLSH"
                                   || key == "DJLX" || key == "LX";
            if (documentPreset && keyColumn) {
                EXPECT_EQ(col.XSFS, lxsBiYin);
            }
        }
    }
}

// The columns that entry forms, lists and templates rely on, by position (1-based), with the
// decimals they get from distinctDecimals(): unit prices 1, quantities 3, amounts 4.
struct ColumnCase {
    // Expected values for one column of one preset, compared attribute by attribute.
    TLbzdSetProcedure preset;
    // Used for the trace only, and written without the DefCols prefix.
    const char* presetName;
    int position;
    const char* DbZdm;
    const char* CxXsm;
    TSuJuLeiXin_qv Sjlx;
    TLieXianShiFangShi XSFS;
    TLieTianXieFangShi TXfs;
    bool SFZD;
    int XSWS;
};

// Many rows pin differences between similar presets: YJJE at position 27 is captioned as received,
// returned or paid, depending on the document. PJJ is an average price but expects 3, the quantity
// decimals, and not the 1 of unit prices.
const ColumnCase SingledOutColumns[] = {
    {DefColsZtxz, "Ztxz", 1, "ZTM", "账套名", sjlxWb, lxsXianShi, ltxTianXie, false, -1},
    {DefColsZtxz, "Ztxz", 2, "ZTDIR", "账套文件夹", sjlxWb, lxsXianShi, ltxTianXie, false, -1},
    {DefColsZtxz, "Ztxz", 3, "JLRQ", "建立时间", sjlxRqsj, lxsXianShi, ltxTianXie, false, -1},
    {DefColsZtxz, "Ztxz", 4, "BZ", "备注", sjlxWb, lxsXianShi, ltxTianXie, false, -1},
    {DefColsSpzl, "Spzl", 1, "SPMC", "商品名称", sjlxWb, lxsBiXian, ltxTianXie, false, -1},
    {DefColsSpzl, "Spzl", 4, "JJ", "进价", sjlxXs, lxsXianShi, ltxTianXie, false, 1},
    {DefColsSpzl, "Spzl", 9, "ID", "ID", sjlxWb, lxsBiYin, ltxTianXie, false, -1},
    {DefColsSpzl, "Spzl", 10, "KCS", "库存", sjlxXs, lxsXianShi, ltxTianXie, false, 3},
    {DefColsWldwzl, "Wldwzl", 15, "YFYE", "应付余额", sjlxXs, lxsXianShi, ltxTianXie, false, 4},
    {DefColsYgzl, "Ygzl", 4, "RQRQ", "入企日期", sjlxRq, lxsXianShi, ltxTianXie, false, -1},
    {DefColsYgzl, "Ygzl", 11, "KDL", "可登录", sjlxXs, lxsBiYin, ltxTianXie, false, -1},
    {DefColsYgzl, "Ygzl", 12, "MM", "密码", sjlxWb, lxsBiYin, ltxTianXie, false, -1},
    {DefColsXsdZb, "XsdZb", 18, "WLXX", "WLXX", sjlxLj, lxsBiYin, ltxBiBuTian, false, -1},
    {DefColsXsdZb, "XsdZb", 20, "YSH", "已审核", sjlxLj, lxsXianShi, ltxTianXie, false, -1},
    {DefColsXsdZb, "XsdZb", 27, "YJJE", "已收金额", sjlxXs, lxsXianShi, ltxTianXie, false, 4},
    {DefColsXsThdZb, "XsThdZb", 27, "YJJE", "已退金额", sjlxXs, lxsXianShi, ltxTianXie, false, 4},
    {DefColsCgdZb, "CgdZb", 27, "YJJE", "已付金额", sjlxXs, lxsXianShi, ltxTianXie, false, 4},
    {DefColsCgThdZb, "CgThdZb", 27, "YJJE", "已退金额", sjlxXs, lxsXianShi, ltxTianXie, false, 4},
    {DefColsXsdCb, "XsdCb", 1, "lsh", "lsh", sjlxWb, lxsBiYin, ltxBiBuTian, false, -1},
    {DefColsXsdCb, "XsdCb", 2, "XH", "序号", sjlxZs, lxsXianShi, ltxBiBuTian, false, -1},
    {DefColsXsdCb, "XsdCb", 7, "DJ", "单价", sjlxXs, lxsXianShi, ltxBiTian, false, 1},
    {DefColsXsdCb, "XsdCb", 8, "SL", "数量", sjlxXs, lxsXianShi, ltxBiTian, false, 3},
    {DefColsXsdCb, "XsdCb", 9, "JE", "金额", sjlxXs, lxsXianShi, ltxBiTian, true, 4},
    {DefColsXsThdCb, "XsThdCb", 10, "SPID", "SPID", sjlxWb, lxsBiYin, ltxBiBuTian, false, -1},
    {DefColsCgdCb, "CgdCb", 1, "lsh", "lsh", sjlxWb, lxsBiYin, ltxBiBuTian, false, -1},
    {DefColsCgThdCb, "CgThdCb", 1, "LSH", "LSH", sjlxWb, lxsBiYin, ltxBiBuTian, false, -1},
    {DefColsCgThdCb, "CgThdCb", 8, "JE", "金额", sjlxXs, lxsXianShi, ltxBiTian, true, 4},
    {DefColsSkdCb, "SkdCb", 3, "SKJE", "本次收款", sjlxXs, lxsXianShi, ltxBiTian, false, 4},
    {DefColsSkdCb, "SkdCb", 7, "DJLX2", "单据类型", sjlxWb, lxsXianShi, ltxBiTian, true, -1},
    {DefColsSkdCb, "SkdCb", 10, "YJYE", "应收余额", sjlxXs, lxsBiYin, ltxBiTian, true, 4},
    {DefColsFkdCb, "FkdCb", 2, "CGDLSH", "业务流水号", sjlxWb, lxsBiYin, ltxBiBuTian, false, -1},
    {DefColsFkdCb, "FkdCb", 8, "DJJE", "应付金额", sjlxXs, lxsBiYin, ltxBiTian, true, 4},
    {DefColsFkdCb, "FkdCb", 11, "DJLX", "DJLX", sjlxZs, lxsBiYin, ltxBiBuTian, false, -1},
    {DefColsSpCkdZb, "SpCkdZb", 8, "CKSM", "出库说明", sjlxWb, lxsXianShi, ltxTianXie, false, -1},
    {DefColsSpRkdZb, "SpRkdZb", 8, "RKSM", "入库说明", sjlxWb, lxsXianShi, ltxTianXie, false, -1},
    {DefColsCkPddCb, "CkPddCb", 6, "SYSL", "损溢数量", sjlxXs, lxsXianShi, ltxBiTian, false, 3},
    {DefColsSpCzdCb, "SpCzdCb", 1, "LSH", "lsh", sjlxWb, lxsBiYin, ltxBiBuTian, false, -1},
    {DefColsSpCzdCb, "SpCzdCb", 7, "LX", "LX", sjlxZs, lxsBiYin, ltxBiBuTian, false, 0},
    {DefColsSpCzdCb, "SpCzdCb", 9, "FX", "方向", sjlxWb, lxsXianShi, ltxBiBuTian, false, -1},
    {DefColsSrdZb, "SrdZb", 18, "YJJE", "已收金额", sjlxXs, lxsXianShi, ltxTianXie, false, 4},
    {DefColsZcdZb, "ZcdZb", 18, "YJJE", "已付金额", sjlxXs, lxsXianShi, ltxTianXie, false, 4},
    {DefColsYsdjXz, "YsdjXz", 15, "DJLX", "单据类型", sjlxZs, lxsBiYin, ltxBiBuTian, false, -1},
    {DefColsYfdjXz, "YfdjXz", 8, "YJYE", "应付余额", sjlxXs, lxsXianShi, ltxTianXie, false, 4},
    {DefColsYsJsdz, "YsJsdz", 13, "DJLX", "DJLX", sjlxWb, lxsBiYin, ltxBiBuTian, false, -1},
    {DefColsYsJsdz, "YsJsdz", 14, "DJLX2", "单据类型", sjlxWb, lxsBiXian, ltxTianXie, false, -1},
    {DefColsYfJsdz, "YfJsdz", 1, "LSH", "流水号", sjlxWb, lxsBiYin, ltxBiBuTian, false, -1},
    {DefColsXsMxDz, "XsMxDz", 6, "DJLX", "DJLX", sjlxWb, lxsBiYin, ltxTianXie, false, -1},
    {DefColsCgMxDz, "CgMxDz", 4, "DJLX2", "单据类型", sjlxWb, lxsXianShi, ltxTianXie, false, -1},
    {DefColsFkDjDz, "FkDjDz", 3, "SFJE", "实付金额", sjlxXs, lxsXianShi, ltxTianXie, false, 4},
    {DefColsSpCrkTj, "SpCrkTj", 5, "DJLX", "DJLX", sjlxZs, lxsBiYin, ltxBiBuTian, false, -1},
    {DefColsSpCrkTj, "SpCrkTj", 7, "BDS", "库存变动", sjlxXs, lxsXianShi, ltxTianXie, false, 3},
    {DefColsSkQkTjAnSj, "SkQkTjAnSj", 1, "RQ", "日期", sjlxWb, lxsBiXian, ltxTianXie, false, -1},
    {DefColsFkQkTjAnJsr, "FkQkTjAnJsr", 2, "SFJE1", "实付金额", sjlxXs, lxsXianShi, ltxTianXie, false, 4},
    {DefColsZcQkTjAnDw, "ZcQkTjAnDw", 2, "ZCJE", "应付金额", sjlxXs, lxsXianShi, ltxTianXie, false, 4},
    {DefColsSpXsQkTjAnSj, "SpXsQkTjAnSj", 3, "PJJ", "销售平均价", sjlxXs, lxsXianShi, ltxTianXie, false, 3},
    {DefColsSpCgQkTjAnSp, "SpCgQkTjAnSp", 1, "SP", "商品", sjlxWb, lxsBiXian, ltxTianXie, false, -1},
    {DefColsSpCgQkTjAnSp, "SpCgQkTjAnSp", 3, "PJJ", "采购平均价", sjlxXs, lxsXianShi, ltxTianXie, false, 3},
    {DefColsYyllTj, "YyllTj", 2, "SZJE", "收支金额", sjlxXs, lxsXianShi, ltxTianXie, false, 4},
    {DefColsSpjcbb, "Spjcbb", 1, "SPID", "spid", sjlxZs, lxsBiYin, ltxTianXie, false, -1},
    {DefColsSpjcbb, "Spjcbb", 8, "JCS", "结存数", sjlxXs, lxsXianShi, ltxTianXie, false, 3},
};

TEST_F(DefaultColInfosTest, SingledOutColumnsHaveTheirNamesCaptionsAndModes)
{
    for (const ColumnCase& c : SingledOutColumns) {
        SCOPED_TRACE(std::string(c.presetName) + " #" + std::to_string(c.position));
        const TCols_qv set = filled(c.preset);
        // Guards the index below: a preset that has become shorter ends the test here instead of
        // reading past its columns.
        ASSERT_LE(c.position, set.ColCount());
        // Positions in the table count from 1, the column list from 0.
        const TColInfo_qv& col = set.ColInfos[c.position - 1];
        // This comparison is case-sensitive, so the table keeps lsh for the purchase lines and LSH
        // for the purchase return lines.
        EXPECT_EQ(col.DbZdm, QString::fromUtf8(c.DbZdm));
        EXPECT_EQ(col.CxXsm, QString::fromUtf8(c.CxXsm));
        EXPECT_EQ(col.Sjlx, c.Sjlx);
        EXPECT_EQ(col.XSFS, c.XSFS);
        EXPECT_EQ(col.TXfs, c.TXfs);
        EXPECT_EQ(col.SFZD, c.SFZD);
        EXPECT_EQ(col.XSWS, c.XSWS);
    }
}

// Select lists follow the preset's order; these are the presets whose order differs from a
// neighbour's.
TEST_F(DefaultColInfosTest, SelectListsFollowThePresetOrder)
{
    // The two sales line presets show why order is tested: they hold the same fields, but SPID
    // comes third in one and last in the other. Hidden columns such as lsh and SPID belong to the
    // select list as well.
    const struct {
        TLbzdSetProcedure preset;
        const char* sql;
    } cases[] = {
        {DefColsXsdCb, "select lsh,XH,SPID,SPMC,XHGG,DW,DJ,SL,JE,BZ"},
        {DefColsXsThdCb, "select lsh,XH,SPMC,XHGG,DW,DJ,SL,JE,BZ,SPID"},
        {DefColsSpCzdCb, "select LSH,XH,SPMC,XHGG,DW,SL,LX,BZ,FX"},
        {DefColsSkdCb, "select LSH,XSDLSH,SKJE,BZ,XH,XSDH,DJLX2,DJJE,YJJE,YJYE,DJLX"},
        {DefColsCgMxDz, "select LSH,DJBH,YWRQ,DJLX2,YSH,DJLX,XH,SPMC,XHGG,DW,DJ,SL,JE,BZ,WLDW,JSR"},
        {DefColsSpjcbb, "select SPID,SPMC,XHGG,DW,QCS,RKS,CKS,JCS"},
        {DefColsYsYfTj, "select WLDW,YSYE,YFYE"},
    };
    // GetSql yields the list up to the last column, with no from clause, so the whole text can be
    // compared.
    for (const auto& c : cases)
        EXPECT_EQ(filled(c.preset).GetSql(), QString::fromUtf8(c.sql));
}

// Entry forms find line cells by caption and everything else by field name, ignoring case.
TEST_F(DefaultColInfosTest, LookupsFindTheColumnsFormsAskFor)
{
    // DJLX at position 15 has the same caption, so the lookup has to return the first match, which
    // is index 10 counted from 0.
    EXPECT_EQ(filled(DefColsYsdjXz).IndexOfCxXsm(QStringLiteral("单据类型")), 10);  // DJLX2, not DJLX
    EXPECT_EQ(filled(DefColsYfdjXz).IndexOfCxXsm(QStringLiteral("单据类型")), 10);
    // This preset spells the field lsh and is asked for LSH; the next line asks the other way
    // round.
    EXPECT_EQ(filled(DefColsCgdCb).IndexOfDbZdm(QStringLiteral("LSH")), 0);
    EXPECT_EQ(filled(DefColsCgThdCb).IndexOfDbZdm(QStringLiteral("lsh")), 0);
    const TCols_qv stock = filled(DefColsSpjcbb);
    // The sort field spmc has to lead to SPMC, the second column and thus index 1.
    EXPECT_EQ(stock.IndexOfDbZdm(stock.SortField), 1);
    EXPECT_EQ(filled(DefColsXsdCb).IndexOfCxXsm(QStringLiteral("金额")), 8);
}

// The import flag is written only by the basic-data presets (every column) and the stock
// balance report (all but the first); other presets keep what the set held.
TEST_F(DefaultColInfosTest, OnlyFourPresetsWriteTheImportFlag)
{
    // Each string has one character per column, so its length must equal the preset's column
    // count. In DefColsSpzl the zeros at positions 9 and 10 belong to ID and the stock quantity
    // KCS.
    const std::map<std::string, std::string> written = {  // per column: 1 on, 0 off, - kept
        {"DefColsSpzl", "1111110100"},
        {"DefColsWldwzl", "111111111010100"},
        {"DefColsYgzl", "11111111010000"},
        {"DefColsSpjcbb", "-1111111"},
    };
    // One starting value cannot tell a kept flag from one written with that same value: over clear
    // flags, writing 0 looks like keeping. Running over both values separates the two.
    for (const bool before : {false, true}) {
        for (const PresetCase& c : AllPresets) {
            SCOPED_TRACE(std::string(c.name) + (before ? " over set flags" : " over clear flags"));
            TCols_qv set;
            // 30 is more than the longest preset's 29 columns, so each column exists and carries
            // the starting flag before the preset runs; a column added by the preset would bring
            // its default instead.
            set.ColInfos.resize(30);
            for (TColInfo_qv& col : set.ColInfos)
                col.CanInport = before;
            c.procedure(set);

            const auto it = written.find(c.name);
            // A preset missing from the map is expected to keep every flag. The dashes are counted
            // after the run, when the set has the preset's length.
            const std::string expected = it != written.end() ? it->second : std::string(set.ColCount(), '-');
            std::string actual;
            for (int i = 0; i < set.ColCount(); ++i) {
                const bool flag = set.ColInfos[i].CanInport;
                if (expected[i] == '-')
                    actual += flag == before ? '-' : '?';
                else
                    actual += flag ? '1' : '0';
            }
            EXPECT_EQ(actual, expected);
        }
    }
}

// Decimals are read from the settings when a preset runs: the procedures read the session's,
// ApplyColPreset the ones it is given. A set filled earlier keeps what it got.
TEST_F(DefaultColInfosTest, DecimalsFollowTheSettingsWhenThePresetRuns)
{
    // The index goes straight into the column list, so callers must name a field that the preset
    // has.
    const auto decimals = [](const TCols_qv& set, const char* field) {
        return set.ColInfos[set.IndexOfDbZdm(QString::fromUtf8(field))].XSWS;
    };
    // Both sets are filled under 1, 3 and 4, before the settings change.
    TCols_qv lines;
    DefColsXsdCb(lines);
    TCols_qv goodsSales;
    DefColsSpXsQkTjAnSp(goodsSales);

    // Three different values again, so a mix-up of the sources would still show after the change.
    XtszInfo.DanJiaXiaoSu = 4;
    XtszInfo.SuLiangXiaoSu = 0;
    XtszInfo.JinEXiaoSu = 2;
    EXPECT_EQ(decimals(lines, "DJ"), 1);  // not run again yet
    // Filling the same set again is enough to bring in the new decimals; it does not have to be
    // emptied first.
    DefColsXsdCb(lines);
    DefColsSpXsQkTjAnSp(goodsSales);
    EXPECT_EQ(decimals(lines, "DJ"), 4);
    EXPECT_EQ(decimals(lines, "SL"), 0);
    EXPECT_EQ(decimals(lines, "JE"), 2);
    EXPECT_EQ(decimals(goodsSales, "PJJ"), 0);  // the average price has the quantity decimals

    // Only the unit-price setting moves, from 4 to 2, while the quantity setting stays 0. An
    // average price that followed unit prices would now give 2.
    XtszInfo.DanJiaXiaoSu = 2;
    DefColsSpXsQkTjAnSp(goodsSales);
    EXPECT_EQ(decimals(goodsSales, "PJJ"), 0);  // unit-price decimals do not reach it

    const auto presets = ColPresets();
    // ApplyColPreset takes the registry entry, not the procedure, so the entry is found by its
    // procedure pointer.
    const auto salesLines = std::find_if(presets.begin(), presets.end(),
                                         [](const TColPreset& p) { return p.Procedure == &DefColsXsdCb; });
    ASSERT_NE(salesLines, presets.end());
    ApplyColPreset(lines, *salesLines, distinctDecimals());  // the session still holds 2, 0, 2
    // These are the values passed in; had the session been read, the three results would be 2, 0
    // and 2.
    EXPECT_EQ(decimals(lines, "DJ"), 1);
    EXPECT_EQ(decimals(lines, "SL"), 3);
    EXPECT_EQ(decimals(lines, "JE"), 4);
}

// Running a preset over a used set writes by position: order numbers and the locked count stay,
// the length becomes the preset's, a preset with a sort resets it to its single sort and one
// without keeps the set's.
TEST_F(DefaultColInfosTest, RunningAgainWritesByPosition)
{
    TCols_qv set;
    // Leaves 29 columns, which the loop numbers 100 to 128, so each position can be recognised
    // after later runs.
    DefColsXsdZb(set);
    for (int i = 0; i < set.ColCount(); ++i)
        set.ColInfos[i].Xh = 100 + i;
    // The counterpart to the order numbers: width and display mode belong to the preset, so the
    // next run has to put back 80 and the preset's own mode.
    set.ColInfos[0].Lk = 300;
    set.ColInfos[0].XSFS = lxsYinCang;
    set.setSuoDinLieSu(3);
    // A sort over two fields, to show that a preset with its own sort replaces the type and both
    // lists and does not add to them.
    set.SortType = MuiltFieldSort;
    set.SortFields = {QStringLiteral("DJBH"), QStringLiteral("YWRQ")};
    set.SortValues = {QStringLiteral("asc"), QStringLiteral("desc")};

    // Shortens the set from 29 to 10 columns; the columns behind the tenth are dropped with their
    // numbers.
    DefColsXsdCb(set);
    ASSERT_EQ(set.ColCount(), 10);
    EXPECT_EQ(set.ColInfos[0].DbZdm, QStringLiteral("lsh"));
    EXPECT_EQ(set.ColInfos[0].Lk, 80);
    EXPECT_EQ(set.ColInfos[0].XSFS, lxsBiYin);
    EXPECT_EQ(set.ColInfos[9].DbZdm, QStringLiteral("BZ"));
    // The tenth position had 100 + 9 = 109, and keeps it although another field now stands there.
    EXPECT_EQ(set.ColInfos[9].Xh, 109);
    EXPECT_EQ(set.SuoDinLieSu(), 3);
    EXPECT_EQ(set.SortType, SingleFieldSort);
    EXPECT_EQ(set.SortFields, QStringList{QStringLiteral("XH")});
    EXPECT_EQ(set.SortValues, QStringList{QStringLiteral("ASC")});

    // Changes the single sort but not the lists, which still hold XH and ASC, so the next run can
    // show that each form is kept as it was.
    set.SortField = QStringLiteral("BZ");
    set.SortValue = QStringLiteral("desc");
    // Lengthens the set from 10 to 11 columns.
    DefColsSkdCb(set);  // no sort of its own
    ASSERT_EQ(set.ColCount(), 11);
    EXPECT_EQ(set.ColInfos[9].DbZdm, QStringLiteral("YJYE"));
    EXPECT_EQ(set.ColInfos[9].Xh, 109);
    EXPECT_EQ(set.ColInfos[10].DbZdm, QStringLiteral("DJLX"));
    // Position 10 had number 110 in the first set, but that column was dropped when the set
    // shrank, so the new one starts at 0.
    EXPECT_EQ(set.ColInfos[10].Xh, 0);  // added by the preset
    EXPECT_EQ(set.SortField, QStringLiteral("BZ"));
    EXPECT_EQ(set.SortValue, QStringLiteral("desc"));
    // Still XH beside a single sort of BZ: without a sort of its own, the preset does not bring
    // the two forms into line.
    EXPECT_EQ(set.SortFields, QStringList{QStringLiteral("XH")});
}

} // namespace
