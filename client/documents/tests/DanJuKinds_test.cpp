// The table of the twelve document kinds, held against what the rest of the system names for
// them: the rights' names, the column presets, and the look-ups by view, class and code.

#include "client/documents/DanJuKinds.h"
#include "common/PermissionNames.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(DanJuKinds, EveryKindSitsAtItsOwnIndexAndHasUniqueKeys)
{
    ASSERT_EQ(DanJuKinds().size(), size_t(DanJuKindCount));
    std::set<QString> views, entries, lists, prints, entryKeys, listKeys, templates, prefixes;
    for (size_t i = 0; i < DanJuKinds().size(); ++i) {
        const TDanJuKindInfo& k = DanJuKinds()[i];
        EXPECT_EQ(size_t(k.Kind), i) << k.Name;
        EXPECT_EQ(&DanJuKindInfo(k.Kind), &k);
        views.insert(QString::fromUtf8(k.ZSt));
        entries.insert(QString::fromUtf8(k.EntryClass));
        lists.insert(QString::fromUtf8(k.ListClass));
        prints.insert(QString::fromUtf8(k.PrintClass));
        entryKeys.insert(QString::fromUtf8(k.EntrySName));
        listKeys.insert(QString::fromUtf8(k.ListSName));
        templates.insert(QString::fromUtf8(k.MuBanLeiXin));
        prefixes.insert(QString::fromUtf8(k.BianHaoQianZhui));
        // The views are sent as numbering keys exactly as the rules store them: lower case.
        EXPECT_EQ(QString::fromUtf8(k.ZSt), QString::fromUtf8(k.ZSt).toLower());
        EXPECT_EQ(QString::fromUtf8(k.CSt), QString::fromUtf8(k.CSt).toLower());
        EXPECT_EQ(k.HasLines(), QString::fromUtf8(k.CTb).size() > 0) << k.Name;
        EXPECT_NE(k.ZbzdSetPro, nullptr);
        EXPECT_NE(k.CbzdSetPro, nullptr);
        if (!k.HasLines()) {
            EXPECT_EQ(k.CbzdSetPro, k.ZbzdSetPro) << "a kind without lines gives its header preset twice";
        }
    }
    for (const auto* set : {&views, &entries, &lists, &prints, &entryKeys, &listKeys, &templates, &prefixes})
        EXPECT_EQ(set->size(), size_t(DanJuKindCount));
}

TEST(DanJuKinds, TheSixRightsAreNamedAfterTheKind)
{
    const char* const actions[] = {"添加", "修改", "删除", "审核", "反审", "打印"};
    for (const TDanJuKindInfo& k : DanJuKinds()) {
        const uint8_t rights[] = {k.Qx.TianJia, k.Qx.XiuGai, k.Qx.ShanChu, k.Qx.SenHe, k.Qx.FanSen, k.Qx.DaYin};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(PermissionName(rights[i]), k.KindName() + QString::fromUtf8(actions[i]))
                << k.Name << " right " << int(rights[i]);
    }
}

TEST(DanJuKinds, LookUpsIgnoreLetterCaseAndKnowOnlyHeaderCodes)
{
    EXPECT_EQ(FindDanJuKindByZSt(QStringLiteral("XSTHDZBST")), &DanJuKindInfo(TDanJuKind::XiaoSouTuiHuoDan));
    EXPECT_EQ(FindDanJuKindByZSt(QStringLiteral("xsdzb")), nullptr);  // a table is not a kind's key
    EXPECT_EQ(FindDanJuKindByEntryClass(QStringLiteral("TFrmZhiChuDanXinXi")), &DanJuKindInfo(TDanJuKind::ZhiChuDan));
    EXPECT_EQ(FindDanJuKindByEntryClass(QStringLiteral("TFrmNothing")), nullptr);

    const struct {
        int djlx;
        const TDanJuKindInfo* kind;
    } codes[] = {
        {1, &DanJuKindInfo(TDanJuKind::CaiGouRuKuDan)},  {2, &DanJuKindInfo(TDanJuKind::CaiGouTuiHuoDan)},
        {3, &DanJuKindInfo(TDanJuKind::ZhiChuDan)},      {4, &DanJuKindInfo(TDanJuKind::XiaoSouDan)},
        {5, &DanJuKindInfo(TDanJuKind::XiaoSouTuiHuoDan)}, {6, &DanJuKindInfo(TDanJuKind::SouRuDan)},
        {0, nullptr}, {7, nullptr}, {10, nullptr},  // stock log codes are not header codes
    };
    for (const auto& c : codes)
        EXPECT_EQ(FindDanJuKindByHeaderDjlx(c.djlx), c.kind) << c.djlx;
}

}  // namespace
